/*
 * Builds PNG files in memory from arrays of samples and works out the RGBA pixels that a decoder
 * should return for them. Samples are packed into lines by PackLine, filtered by FilteredData,
 * compressed block by block in Zlib and framed by Chunk. ExpectedRgba goes back to the samples
 * themselves, so it does not depend on the packing, filtering or compression. Within Zlib one
 * BitWriter and one hash table run through the blocks, which therefore have to be written in input
 * order. Random content comes from the caller's Rng, so the order of draws decides what an image
 * looks like.
 */
#include "tests/geometry/image/testpngwriter.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <queue>

#include "tests/support/testfolder.h"

namespace imagetest {

// Xorshift step. Zero would map to zero for ever, which is why the constructor replaces a zero
// seed by 1; a non-zero state stays non-zero because each of the three steps can be undone.
uint32_t Rng::Next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// ---- bits, checksums ------------------------------------------------------

void BitWriter::Bits(uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        // Bit i of value goes to the next free bit of pending, lowest first. Bits(2, 2) on an
        // empty byte writes 0 and then 1, leaving pending at 2.
        pending |= ((value >> i) & 1u) << pendingBits;
        if (++pendingBits == 8) {
            bytes.push_back((unsigned char)pending);
            pending = 0;
            pendingBits = 0;
        }
    }
}

// Sends one bit at a time through Bits to reverse the order: code 6 (110) of length 3 on an empty
// byte leaves pending at 3.
void BitWriter::Code(uint32_t code, int length)
{
    for (int i = length - 1; i >= 0; --i) {
        Bits((code >> i) & 1u, 1);
    }
}

void BitWriter::AlignToByte()
{
    // The test matters: on a byte boundary the call would otherwise add a whole zero byte.
    if (pendingBits > 0) {
        Bits(0, 8 - pendingBits);
    }
}

// Works at any bit position, but the value fills one output byte exactly only after AlignToByte.
void BitWriter::Byte(unsigned char b)
{
    Bits(b, 8);
}

// Pads the last partial byte with zero bits. Without this, up to seven bits still in pending would
// be lost.
Bytes BitWriter::Finish()
{
    AlignToByte();
    return bytes;
}

uint32_t Crc32(const unsigned char *p, size_t n)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) {
            // The bracketed term is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

uint32_t Adler32(const Bytes &data)
{
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        // Reducing both sums at every byte keeps them below 65521, so each fits in its 16-bit half
        // of the result. Empty data gives 1.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// ---- DEFLATE ----------------------------------------------------------------

namespace {

// A literal has a byte value in literal and zeros in the other two fields; a match has a length of
// 3 to 258 and a distance of 1 to 32768.
struct Token {
    int literal;  // -1 for a match
    int length;
    int distance;
};

// Smallest length or distance of each code; the remainder above the base goes into extra bits.
// Length code i is written as symbol 257 + i. Both tables must stay ascending, because the
// searches below run down from the top.
const int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int distanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                              33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

int ExtraBits(int code, bool distance)
{
    if (distance) {
        return code < 4 ? 0 : code / 2 - 1;
    }
    // Length code 9 gives 9 / 4 - 1 = 1 bit, covering 13 and 14. Code 28 is the exception: it
    // stands for 258 alone and has no extra bits.
    return code < 8 || code == 28 ? 0 : code / 4 - 1;
}

// Finds the largest base not above length. Length 14 stops at code 9 (base 13), leaving 1 for the
// extra bit. The length must be at least 3, or the loop would run off the front of the table.
int LengthCode(int length)
{
    int c = 28;
    while (lengthBase[c] > length) {
        --c;
    }
    return c;
}

// Same search for distances, which must be at least 1. Distance 10 gives code 6 (base 9), with the
// remainder 1 in 6 / 2 - 1 = 2 extra bits.
int DistanceCode(int distance)
{
    int c = 29;
    while (distanceBase[c] > distance) {
        --c;
    }
    return c;
}

// Greedy matching against the most recent position of each 3-byte hash.
std::vector<Token> Lz77(const Bytes &raw, size_t from, size_t to, std::vector<int> &head)
{
    std::vector<Token> tokens;
    // The mask keeps the hash within the 32768 entries of head. Different byte triples can share a
    // value, so a hit is only a candidate and its bytes are compared below.
    auto hash = [&](size_t i) {
        return ((raw[i] << 10) ^ (raw[i + 1] << 5) ^ raw[i + 2]) & 0x7fff;
    };
    size_t i = from;
    while (i < to) {
        int length = 0, distance = 0;
        // The hash reads three bytes, so the last two positions of a block are not looked up and
        // become literals unless a match covers them.
        if (i + 3 <= to) {
            int h = hash(i);
            // Entries hold position + 1, so the zeros that head starts with mean no candidate. The
            // old entry has to be read before this position overwrites it.
            long cand = (long)head[h] - 1;
            head[h] = (int)i + 1;
            if (cand >= 0 && i - (size_t)cand <= 32768) {
                // A match may begin in an earlier block but must not run past the end of this one,
                // since the next block starts at to.
                size_t limit = std::min<size_t>(258, to - i);
                size_t n = 0;
                // The candidate may overlap the bytes being matched, which is how runs are coded:
                // six equal bytes become one literal and a match of length 5 at distance 1.
                while (n < limit && raw[(size_t)cand + n] == raw[i + n]) {
                    ++n;
                }
                if (n >= 3) {
                    length = (int)n;
                    distance = (int)(i - (size_t)cand);
                }
            }
        }
        if (length == 0) {
            tokens.push_back({raw[i], 0, 0});
            ++i;
            continue;
        }
        tokens.push_back({-1, length, distance});
        // Positions inside the match are entered too, so that later data can refer to them; the
        // second condition keeps the hash from reading beyond the block.
        for (size_t k = i + 1; k < i + (size_t)length && k + 3 <= to; ++k) {
            head[hash(k)] = (int)k + 1;
        }
        i += (size_t)length;
    }
    return tokens;
}

// Huffman code lengths from symbol counts, flattened until none exceeds
// maxBits. A lone symbol gets length 1.
std::vector<int> HuffmanLengths(std::vector<uint32_t> freq, int maxBits)
{
    size_t n = freq.size();
    // Each round builds a whole tree and measures its depth; if it is too deep, the counts are
    // evened out and the tree is built again. The counts were passed by value, so the caller's
    // stay as they were. Counts 5, 1, 1, 2 merge as 1+1, 2+2, 4+5 and give lengths 1, 3, 3, 2.
    for (;;) {
        std::vector<int> lengths(n, 0);
        std::vector<int> parent;
        typedef std::pair<uint64_t, int> Item;
        // Smallest count on top. Equal counts are ordered by node number, so the same counts give
        // the same lengths on every run.
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
        std::vector<int> leafNode(n, -1);
        for (size_t s = 0; s < n; ++s) {
            if (freq[s] > 0) {
                leafNode[s] = (int)parent.size();
                parent.push_back(-1);
                queue.push({freq[s], leafNode[s]});
            }
        }
        // With nothing to merge, the only leaf would be its own root at depth 0, and length 0
        // means an unused symbol.
        if (queue.size() == 1) {
            for (size_t s = 0; s < n; ++s) {
                lengths[s] = freq[s] > 0 ? 1 : 0;
            }
            return lengths;
        }
        while (queue.size() > 1) {
            Item a = queue.top();
            queue.pop();
            Item b = queue.top();
            queue.pop();
            int node = (int)parent.size();
            parent.push_back(-1);
            parent[(size_t)a.second] = node;
            parent[(size_t)b.second] = node;
            queue.push({a.first + b.first, node});
        }
        int longest = 0;
        for (size_t s = 0; s < n; ++s) {
            // The depth of a leaf is the number of steps to the root. Unused symbols start at -1
            // and keep length 0.
            for (int k = leafNode[s]; k >= 0 && parent[(size_t)k] >= 0; k = parent[(size_t)k]) {
                ++lengths[s];
            }
            longest = std::max(longest, lengths[s]);
        }
        if (longest <= maxBits) {
            return lengths;
        }
        for (uint32_t &f : freq) {
            // Rounding up keeps a used symbol at 1 or more, so it cannot lose its code. Repeated
            // halving brings the counts closer together and makes the tree shallower.
            f = f > 0 ? (f + 1) / 2 : 0;
        }
    }
}

}  // namespace

// Codes of one length are consecutive in symbol order, and each length starts after the shorter
// ones, shifted by one bit. Lengths 2, 1, 3, 3 give the codes 10, 0, 110, 111. Lengths must lie in
// 0 to 15, the range of the count table.
std::vector<uint32_t> CanonicalCodes(const std::vector<int> &lengths)
{
    int count[16] = {0};
    for (int l : lengths) {
        ++count[l];
    }
    // Unused symbols take up no code space, so they must not push up the first code of length 1.
    count[0] = 0;
    uint32_t next[16] = {0};
    uint32_t code = 0;
    for (int len = 1; len < 16; ++len) {
        code = (code + (uint32_t)count[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<uint32_t> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) {
            codes[s] = next[lengths[s]]++;
        }
    }
    return codes;
}

namespace {

// Lengths and codes for one alphabet, indexed by symbol. Make must run before Put. A symbol of
// length 0 would be written as no bits at all, so the symbol counts behind the lengths must cover
// everything that is put.
struct Code {
    std::vector<int> lengths;
    std::vector<uint32_t> codes;
    void Make(const std::vector<int> &l)
    {
        lengths = l;
        codes = CanonicalCodes(l);
    }
    void Put(BitWriter &w, int symbol) const
    {
        w.Code(codes[(size_t)symbol], lengths[(size_t)symbol]);
    }
};

void PutTokens(BitWriter &w, const std::vector<Token> &tokens, const Code &lit, const Code &dist)
{
    for (const Token &t : tokens) {
        if (t.literal >= 0) {
            lit.Put(w, t.literal);
            continue;
        }
        int lc = LengthCode(t.length);
        lit.Put(w, 257 + lc);
        // The order is fixed: length symbol, its extra bits, distance symbol, its extra bits. The
        // extra bits go out lowest first, unlike the codes around them.
        w.Bits((uint32_t)(t.length - lengthBase[lc]), ExtraBits(lc, false));
        int dc = DistanceCode(t.distance);
        dist.Put(w, dc);
        w.Bits((uint32_t)(t.distance - distanceBase[dc]), ExtraBits(dc, true));
    }
    // End-of-block symbol. The block carries no size, so a decoder stops only here; an empty token
    // list still writes it.
    lit.Put(w, 256);
}

void PutFixedBlock(BitWriter &w, const std::vector<Token> &tokens)
{
    // Symbols 286 and 287 are not written by PutTokens but must be counted: the 152 codes of
    // length 8 start at 48, so the 9-bit codes start at (48 + 152) * 2 = 400. Leaving two out
    // would shift all of those.
    std::vector<int> l(288);
    for (int i = 0; i < 288; ++i) {
        l[(size_t)i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    }
    Code lit, dist;
    lit.Make(l);
    dist.Make(std::vector<int>(30, 5));
    // Block type 1 in two bits. Zlib has already written the final-block bit that comes before it,
    // here and in the other block writers.
    w.Bits(1, 2);
    PutTokens(w, tokens, lit, dist);
}

// The code lengths, run-length coded: 16 repeats the previous length 3-6
// times, 17 and 18 give 3-10 and 11-138 zeros. Items are (symbol, extra).
std::vector<std::pair<int, int>> RunLengths(const std::vector<int> &l)
{
    std::vector<std::pair<int, int>> items;
    for (size_t i = 0; i < l.size();) {
        size_t run = 1;
        while (i + run < l.size() && l[i + run] == l[i]) {
            ++run;
        }
        size_t left = run;
        if (l[i] == 0) {
            // 140 zeros become (18, 127) for 138 of them and two plain zeros, as the remaining two
            // are too few for symbol 17.
            while (left >= 11) {
                size_t r = std::min<size_t>(left, 138);
                items.push_back({18, (int)r - 11});
                left -= r;
            }
            if (left >= 3) {
                items.push_back({17, (int)left - 3});
                left = 0;
            }
        } else {
            // The first length of a run is written out because symbol 16 can only repeat what came
            // before. Seven fives become (5, 0), (16, 3).
            items.push_back({l[i], 0});
            --left;
            while (left >= 3) {
                size_t r = std::min<size_t>(left, 6);
                items.push_back({16, (int)r - 3});
                left -= r;
            }
        }
        for (; left > 0; --left) {
            items.push_back({l[i], 0});
        }
        i += run;
    }
    return items;
}

void PutDynamicBlock(BitWriter &w, const std::vector<Token> &tokens)
{
    std::vector<uint32_t> litFreq(286, 0), distFreq(30, 0);
    for (const Token &t : tokens) {
        if (t.literal >= 0) {
            ++litFreq[(size_t)t.literal];
        } else {
            ++litFreq[257 + (size_t)LengthCode(t.length)];
            ++distFreq[(size_t)DistanceCode(t.distance)];
        }
    }
    // PutTokens ends the block with this symbol once, so it needs a code although no token stands
    // for it.
    litFreq[256] = 1;
    // Without any match the distance alphabet would be empty, yet the header describes at least
    // one distance code. Code 0 then gets length 1 and goes unused.
    if (std::count(distFreq.begin(), distFreq.end(), 0u) == 30) {
        distFreq[0] = 1;
    }
    std::vector<int> litLengths = HuffmanLengths(litFreq, 15);
    std::vector<int> distLengths = HuffmanLengths(distFreq, 15);
    size_t nLit = 286, nDist = 30;
    // Trailing unused symbols are left out of the header. The floors of 257 and 1 match the header
    // fields, which store nLit - 257 and nDist - 1.
    while (nLit > 257 && litLengths[nLit - 1] == 0) {
        --nLit;
    }
    while (nDist > 1 && distLengths[nDist - 1] == 0) {
        --nDist;
    }
    // Both alphabets form one sequence, so a run may cross from the literal lengths into the
    // distance lengths.
    std::vector<int> all(litLengths.begin(), litLengths.begin() + (long)nLit);
    all.insert(all.end(), distLengths.begin(), distLengths.begin() + (long)nDist);
    std::vector<std::pair<int, int>> items = RunLengths(all);
    std::vector<uint32_t> clFreq(19, 0);
    for (auto &it : items) {
        ++clFreq[(size_t)it.first];
    }
    Code cl;
    // The limit is 7 because these lengths are themselves sent in 3-bit fields.
    cl.Make(HuffmanLengths(clFreq, 7));
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int nCl = 19;
    // The order puts seldom used lengths last, so zeros at its end can be dropped, down to the
    // minimum of 4.
    while (nCl > 4 && cl.lengths[(size_t)order[nCl - 1]] == 0) {
        --nCl;
    }
    w.Bits(2, 2);
    w.Bits((uint32_t)(nLit - 257), 5);
    w.Bits((uint32_t)(nDist - 1), 5);
    w.Bits((uint32_t)(nCl - 4), 4);
    for (int i = 0; i < nCl; ++i) {
        w.Bits((uint32_t)cl.lengths[(size_t)order[i]], 3);
    }
    for (auto &it : items) {
        cl.Put(w, it.first);
        int extra = it.first == 16 ? 2 : it.first == 17 ? 3 : it.first == 18 ? 7 : 0;
        w.Bits((uint32_t)it.second, extra);
    }
    Code lit, dist;
    // The untrimmed lengths serve here: the symbols dropped from the header have length 0 and do
    // not affect the other codes.
    lit.Make(litLengths);
    dist.Make(distLengths);
    PutTokens(w, tokens, lit, dist);
}

void PutStoredBlock(BitWriter &w, const Bytes &raw, size_t from, size_t to)
{
    w.Bits(0, 2);
    // The length field of a stored block starts on a byte boundary, so the rest of the byte
    // holding the 3-bit block header is padded.
    w.AlignToByte();
    uint32_t len = (uint32_t)(to - from);
    w.Bits(len, 16);
    // The complement repeats the length as a check. The length must fit in 16 bits, which Zlib
    // ensures by capping blockSize at 65535.
    w.Bits(~len & 0xffffu, 16);
    for (size_t i = from; i < to; ++i) {
        w.Byte(raw[i]);
    }
}

}  // namespace

Bytes ZlibWrap(const Bytes &deflate, const Bytes &raw)
{
    Bytes out(2 + deflate.size());
    out[0] = 0x78;
    out[1] = 0x01;
    std::copy(deflate.begin(), deflate.end(), out.begin() + 2);
    // The checksum covers the uncompressed bytes, so raw must be what the blocks decode to. It is
    // stored highest byte first.
    uint32_t adler = Adler32(raw);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back((unsigned char)(adler >> shift));
    }
    return out;
}

Bytes Zlib(const Bytes &raw, DeflateMode mode, size_t blockSize)
{
    if (mode == DEFLATE_STORED) {
        blockSize = std::min<size_t>(blockSize, 65535);
    }
    BitWriter w;
    // Shared by the blocks, so a match can reach back into an earlier one.
    std::vector<int> head(1 << 15, 0);
    size_t from = 0;
    // Runs at least once, so empty input still gives one final block. 100000 bytes at the default
    // size give blocks of 65535 and 34465. blockSize must be at least 1 for from to advance.
    do {
        size_t to = std::min(raw.size(), from + blockSize);
        w.Bits(to == raw.size() ? 1 : 0, 1);
        if (mode == DEFLATE_STORED) {
            PutStoredBlock(w, raw, from, to);
        } else if (mode == DEFLATE_FIXED) {
            PutFixedBlock(w, Lz77(raw, from, to, head));
        } else {
            PutDynamicBlock(w, Lz77(raw, from, to, head));
        }
        from = to;
    } while (from < raw.size());
    return ZlibWrap(w.Finish(), raw);
}

// ---- PNG --------------------------------------------------------------------

namespace {

// First column, column step, first row, row step. Entry 0 takes the whole image for files without
// interlacing; entries 1 to 7 are the passes. Pass 3 takes columns 0, 4, 8 of rows 4, 12 and so
// on.
const int adam7[8][4] = {{0, 1, 0, 1}, {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8},
                         {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};

int Predict(int type, int a, int b, int c)
{
    switch (type) {
    case 1:
        return a;
    case 2:
        return b;
    case 3:
        return (a + b) / 2;
    case 4: {
        int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
        // Ties go to a, then b, then c, and a decoder must break them the same way. For a = 10, b
        // = 20, c = 12, p is 18, the differences are 8, 2 and 6, and b is chosen.
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default:
        return 0;
    }
}

}  // namespace

Bytes PackLine(const PngImage &img, int row, int c0, int dx)
{
    Bytes line;
    int ch = img.Channels();
    uint32_t acc = 0;
    int bits = 0;
    for (int x = c0; x < img.width; x += dx) {
        for (int c = 0; c < ch; ++c) {
            int v = img.samples[((size_t)row * (size_t)img.width + (size_t)x) * (size_t)ch + (size_t)c];
            if (img.bitDepth == 16) {
                line.push_back((unsigned char)(v >> 8));
                line.push_back((unsigned char)v);
            } else if (img.bitDepth == 8) {
                line.push_back((unsigned char)v);
            } else {
                // Samples are not masked, so each must fit the bit depth. Depths 1, 2 and 4 divide
                // 8, so bits lands exactly on 8: samples 1, 2, 3, 0 at depth 2 make 0x6c.
                acc = (acc << img.bitDepth) | (uint32_t)v;
                bits += img.bitDepth;
                if (bits == 8) {
                    line.push_back((unsigned char)acc);
                    acc = 0;
                    bits = 0;
                }
            }
        }
    }
    if (bits > 0) {
        // A partial last byte is filled from the top: samples 1, 0, 1 at depth 1 make 0xa0.
        line.push_back((unsigned char)(acc << (8 - bits)));
    }
    return line;
}

namespace {

int SampleMax(int depth)
{
    return (1 << depth) - 1;
}

}  // namespace

int PngImage::Channels() const
{
    // Indexed by colour type; the zeros at 1 and 5 fill places that PNG does not define.
    static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    return channels[colorType];
}

PngImage ImageHeader(int width, int height, int bitDepth, int colorType, int interlace)
{
    PngImage img;
    img.width = width;
    img.height = height;
    img.bitDepth = bitDepth;
    img.colorType = colorType;
    img.interlace = interlace;
    return img;
}

PngImage MakeImage(int colorType, int bitDepth, int width, int height, int interlace,
                   bool transparent, Rng &rng)
{
    PngImage img = ImageHeader(width, height, bitDepth, colorType, interlace);
    int ch = img.Channels();
    int top = SampleMax(bitDepth);
    int entries = 0;
    if (colorType == 3) {
        entries = 1 + rng.Below(top + 1);
        for (int i = 0; i < entries * 3; ++i) {
            img.palette.push_back((unsigned char)rng.Below(256));
        }
        // The palette may be shorter than the depth allows, so samples are limited to the entries
        // that exist.
        top = entries - 1;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < ch; ++c) {
                int ramp = (x * (c + 1) * 37 + y * 11 * (2 - c % 2)) * (top + 1) / 256;
                // About one sample in four gets noise. The second draw happens only then, so
                // changing this condition changes everything generated after it.
                int noise = rng.Below(4) == 0 ? rng.Below(top + 1) : 0;
                img.samples.push_back((ramp + noise) % (top + 1));
            }
        }
    }
    if (transparent && colorType == 3) {
        // May cover fewer entries than the palette has; the others count as opaque.
        int n = 1 + rng.Below(entries);
        for (int i = 0; i < n; ++i) {
            img.trns.push_back((unsigned char)rng.Below(256));
        }
    } else if (transparent && (colorType == 0 || colorType == 2)) {
        // Taking the key from a real pixel guarantees that at least one pixel turns transparent.
        // The key uses two bytes per channel at every depth.
        size_t pixel = (size_t)rng.Below(width * height);
        for (int c = 0; c < ch; ++c) {
            int v = img.samples[pixel * (size_t)ch + (size_t)c];
            img.trns.push_back((unsigned char)(v >> 8));
            img.trns.push_back((unsigned char)v);
        }
    }
    return img;
}

Bytes FilteredData(const PngImage &img)
{
    Bytes out;
    // Distance in bytes to the matching byte of the previous pixel: 6 for 16-bit truecolour, and 1
    // when several pixels share a byte.
    int bpp = std::max(1, img.Channels() * img.bitDepth / 8);
    // Carried on from pass to pass, so that small passes do not all begin with type 0.
    int filter = 0;
    for (int p = img.interlace ? 1 : 0; p <= (img.interlace ? 7 : 0); ++p) {
        const int *g = adam7[p];
        // A pass without columns must not leave filter bytes behind. A pass without rows needs no
        // test, as its loop does not run.
        if (img.width <= g[0]) {
            continue;
        }
        // Starts afresh in each pass, whose first line is predicted from zeros instead of the last
        // line of the pass before.
        Bytes above;
        for (int row = g[2]; row < img.height; row += g[3]) {
            Bytes line = PackLine(img, row, g[0], g[1]);
            if (above.empty()) {
                above.assign(line.size(), 0);
            }
            out.push_back((unsigned char)filter);
            for (size_t i = 0; i < line.size(); ++i) {
                int a = i >= (size_t)bpp ? line[i - (size_t)bpp] : 0;
                int c = i >= (size_t)bpp ? above[i - (size_t)bpp] : 0;
                // Prediction uses unfiltered bytes on both sides, and the difference wraps modulo
                // 256: 5 - 250 is stored as 11.
                out.push_back((unsigned char)(line[i] - Predict(filter, a, above[i], c)));
            }
            above = line;
            filter = (filter + 1) % 5;
        }
    }
    return out;
}

Bytes Chunk(const char *type, const Bytes &data)
{
    Bytes out;
    uint32_t n = (uint32_t)data.size();
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back((unsigned char)(n >> shift));
    }
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // Skips the four length bytes: the CRC covers the chunk type and the data only.
    uint32_t crc = Crc32(out.data() + 4, out.size() - 4);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back((unsigned char)(crc >> shift));
    }
    return out;
}

static void Append(Bytes &to, const Bytes &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

static Bytes PngFileFromPieces(const PngImage &img, const Bytes &zdata, int idatPieces)
{
    Bytes file = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes ihdr;
    for (int v : {img.width, img.height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            ihdr.push_back((unsigned char)((uint32_t)v >> shift));
        }
    }
    Bytes rest = {(unsigned char)img.bitDepth, (unsigned char)img.colorType, 0, 0,
                  (unsigned char)img.interlace};
    Append(ihdr, rest);
    Append(file, Chunk("IHDR", ihdr));
    if (!img.palette.empty()) {
        Append(file, Chunk("PLTE", img.palette));
    }
    if (!img.trns.empty()) {
        Append(file, Chunk("tRNS", img.trns));
    }
    // Rounded up, so the last chunk may be short and there may be fewer chunks than asked for: 10
    // bytes in 4 pieces give 3, 3, 3, 1, but 5 bytes give 2, 2, 1. idatPieces must be at least 1.
    size_t piece = (zdata.size() + (size_t)idatPieces - 1) / (size_t)idatPieces;
    for (size_t at = 0; at < zdata.size(); at += piece) {
        size_t end = std::min(zdata.size(), at + piece);
        Append(file, Chunk("IDAT", Bytes(zdata.begin() + (long)at, zdata.begin() + (long)end)));
    }
    Append(file, Chunk("IEND", Bytes()));
    return file;
}

// The stream goes in as given, without being checked against img, so a test can supply blocks made
// by hand.
Bytes PngFileFromData(const PngImage &img, const Bytes &zlibData)
{
    return PngFileFromPieces(img, zlibData, 1);
}

Bytes PngFile(const PngImage &img, DeflateMode mode, int idatPieces)
{
    return PngFileFromPieces(img, Zlib(FilteredData(img), mode), idatPieces);
}

Bytes ExpectedRgba(const PngImage &img)
{
    Bytes out;
    int ch = img.Channels();
    std::vector<int> key;
    if (img.colorType != 3) {
        for (size_t i = 0; i + 1 < img.trns.size(); i += 2) {
            key.push_back((img.trns[i] << 8) | img.trns[i + 1]);
        }
    }
    auto to8 = [&](int v) {
        // 16-bit samples keep their high byte; smaller depths are stretched to the full range, so
        // 2 at depth 2 becomes 2 * 255 / 3 = 170.
        return img.bitDepth == 16 ? v >> 8 : v * 255 / SampleMax(img.bitDepth);
    };
    for (size_t p = 0; p < (size_t)img.width * (size_t)img.height; ++p) {
        const int *s = &img.samples[p * (size_t)ch];
        if (img.colorType == 3) {
            out.insert(out.end(), img.palette.begin() + s[0] * 3, img.palette.begin() + s[0] * 3 + 3);
            out.push_back((size_t)s[0] < img.trns.size() ? img.trns[(size_t)s[0]] : 255);
            continue;
        }
        bool grey = ch < 3;
        for (int c = 0; c < 3; ++c) {
            out.push_back((unsigned char)to8(s[grey ? 0 : c]));
        }
        bool alpha = ch == 2 || ch == 4;
        // Compared at full depth, before to8, so 16-bit samples that differ only in the low byte
        // are not mistaken for the key.
        bool keyed = !key.empty() && std::equal(key.begin(), key.end(), s);
        out.push_back((unsigned char)(alpha ? to8(s[ch - 1]) : keyed ? 0 : 255));
    }
    return out;
}

std::string TempPath(const std::string &name)
{
    // Made on the first call and kept until the program ends, so all paths lie in the same folder.
    static const aerotest::ScratchFolder folder("image");
    return folder.File(name.c_str());
}

std::string WriteTempFile(const std::string &name, const Bytes &data)
{
    std::string path = TempPath(name);
    FILE *fp = fopen(path.c_str(), "wb");
    // If the file cannot be opened the path is returned all the same, and the caller notices only
    // when reading it.
    if (fp != nullptr) {
        if (!data.empty()) {
            fwrite(data.data(), 1, data.size(), fp);
        }
        fclose(fp);
    }
    return path;
}

// A file that cannot be opened gives the same empty result as an empty file.
Bytes ReadFileBytes(const std::string &path)
{
    Bytes data;
    FILE *fp = fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        return data;
    }
    int c;
    while ((c = fgetc(fp)) != EOF) {
        data.push_back((unsigned char)c);
    }
    fclose(fp);
    return data;
}

}  // namespace imagetest
