/*
 * Exercises KwInflate and the Huffman code and tree functions beneath it. Streams come from the
 * test encoder, from BitWriter calls that spell out single codes, or from literal bytes.
 * InflateStream captures the trace around InflateQuietly, which runs the decoder into a Collect
 * and compares the global count of tree nodes before and after. Each case can thus be judged by
 * result, output, message and leaked nodes. The last tests skip the stream and look up bit
 * patterns directly in the trees.
 */
#include "geometry/image/kwinflate.h"

#include <limits.h>
#include <stdint.h>

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "geometry/image/kwhuffman.h"
#include "tests/geometry/image/testpngwriter.h"
#include "tests/support/testoutput.h"

namespace {

using imagetest::BitWriter;
using imagetest::Bytes;

class Collect : public KwInflateOutput
{
public:
    Bytes bytes;
    size_t refuseAfter = SIZE_MAX;
    int Output(const unsigned char *p, size_t n) override
    {
        // The bytes are kept before the limit is checked, so a refused piece is still in the
        // collection and its size can exceed refuseAfter.
        bytes.insert(bytes.end(), p, p + n);
        return bytes.size() <= refuseAfter ? 1 : 0;
    }
};

struct Inflated {
    KWRESULT result;
    Bytes bytes;
    std::string trace;
    int leaked;  // tree nodes left alive by the call
};

// Leaves standard output alone and the trace empty. Loops over many streams call this under one
// capture of their own, while InflateStream captures each call.
Inflated InflateQuietly(const Bytes &stream, size_t refuseAfter = SIZE_MAX)
{
    Collect out;
    out.refuseAfter = refuseAfter;
    // The counter is global, so only its change across the call says what this call left behind.
    int before = KwHuffmanTreeLeakTracker;
    KWRESULT r = KwInflate(stream.data(), stream.size(), out);
    return {r, out.bytes, std::string(), KwHuffmanTreeLeakTracker - before};
}

Inflated InflateStream(const Bytes &stream, size_t refuseAfter = SIZE_MAX)
{
    aerotest::CaptureStdout capture;
    Inflated got = InflateQuietly(stream, refuseAfter);
    got.trace = capture.Take();
    return got;
}

// Fixed literal/length codes as the format lists them.
void FixedSymbol(BitWriter &w, int sym)
{
    // The four ranges have their own code lengths: 'a' (97) is 0x30 + 97 = 0x91 in 8 bits, the end
    // of block 256 is 0 in 7 bits, and 280 starts again at 0xc0 in 8 bits. Literals from 144 up
    // take 9 bits.
    if (sym < 144) {
        w.Code(0x30 + sym, 8);
    } else if (sym < 256) {
        w.Code(0x190 + sym - 144, 9);
    } else if (sym < 280) {
        w.Code(sym - 256, 7);
    } else {
        w.Code(0xc0 + sym - 280, 8);
    }
}

// A dynamic block header sending all 19 code-length code lengths.
void DynamicHeader(BitWriter &w, int hLit, int hDist, const std::map<int, int> &lengthLengths)
{
    // The format sends these lengths in this order, not by symbol, so the decoder would assign
    // them to the wrong symbols if it changed.
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.Bits(1, 1);
    w.Bits(2, 2);
    // Both counts are stored less their minimum: 0 here means 257 literal/length codes, and 0 in
    // the next field means 1 distance code.
    w.Bits((uint32_t)hLit, 5);
    w.Bits((uint32_t)hDist, 5);
    // Stored less 4, so 15 announces 19 lengths. Sending them all means that any symbol in the map
    // gets its length, even 15, which is last in the order.
    w.Bits(15, 4);
    for (int s : order) {
        auto it = lengthLengths.find(s);
        w.Bits(it == lengthLengths.end() ? 0 : (uint32_t)it->second, 3);
    }
}

// Code of symbol s in the canonical code of the given lengths.
void PutCode(BitWriter &w, const std::map<int, int> &lengths, int s)
{
    // Symbols missing from the map keep length 0, which means no code. With 1, 2, 17 and 18 at two
    // bits each, the codes in symbol order are 00, 01, 10 and 11. The symbol asked for must be in
    // the map, or a code of no bits would be written.
    std::vector<int> l(19, 0);
    for (auto &e : lengths) {
        l[(size_t)e.first] = e.second;
    }
    w.Code(imagetest::CanonicalCodes(l)[(size_t)s], l[(size_t)s]);
}

Bytes Wrap(BitWriter &w)
{
    return imagetest::ZlibWrap(w.Finish(), Bytes());
}

// One item of a dynamic block's code-length sequence: a code-length symbol
// and its extra bits, or (symbol -1) a raw code of the block's data.
struct Item {
    int symbol;
    // For symbol -1 this is the code itself and extraBits its length: {-1, 3, 2} writes the two
    // bits 11.
    uint32_t extra;
    int extraBits;
};

// A final dynamic block of 257 literal/length and 1 distance code lengths.
Bytes DynamicStream(const std::map<int, int> &lengthCode, const std::vector<Item> &items)
{
    BitWriter w;
    DynamicHeader(w, 0, 0, lengthCode);
    for (const Item &item : items) {
        if (item.symbol < 0) {
            // Code sends the most significant bit first, as Huffman codes need; Bits sends plain
            // numbers from the lowest bit.
            w.Code(item.extra, item.extraBits);
            continue;
        }
        PutCode(w, lengthCode, item.symbol);
        w.Bits(item.extra, item.extraBits);
    }
    // Spare zero bits keep the input from running out at the last item, so the decoder meets the
    // intended fault and not the end of the data.
    w.Bits(0, 32);
    return Wrap(w);
}

// A fixed block: the literal 'a', one match, the end of the block.
Bytes FixedMatch(int lengthSymbol, int distanceCode)
{
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    FixedSymbol(w, 'a');
    FixedSymbol(w, lengthSymbol);
    // Fixed distance codes are plain 5-bit numbers, so the invalid 30 and 31 can be written too.
    // No extra bits follow, neither here nor after the length, so a valid match must use symbols
    // that have none, such as 257 (length 3) to 264 (length 10) and distance codes 0 to 3.
    w.Code((uint32_t)distanceCode, 5);
    FixedSymbol(w, 256);
    return Wrap(w);
}

// Header and blocks with no trailer, so the data end where the blocks do.
Bytes Bare(BitWriter &w)
{
    // The zlib header: the low half of 0x78 is method 8 (deflate), the high half 7 is a 32 KiB
    // window, and the two bytes read as one number divide by 31.
    Bytes out = {0x78, 0x01};
    Bytes bits = w.Finish();
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

Bytes Compressible(size_t n, uint32_t seed)
{
    // The seed fixes the whole sequence, so a failing case can be run again with the same bytes.
    imagetest::Rng rng(seed);
    Bytes raw;
    while (raw.size() < n) {
        int kind = rng.Below(3);
        if (kind == 0 && raw.size() > 40000) {  // a far back reference
            // The source lies at least 30000 bytes back, close to the 32768 the window allows, so
            // the output history must be kept nearly in full. The 40000 bytes required above keep
            // this subtraction from going below zero.
            size_t from = raw.size() - 30000 - (size_t)rng.Below(2000);
            for (int k = 0; k < 300; ++k) {
                raw.push_back(raw[from + (size_t)k]);
            }
        } else if (kind == 1) {  // a run
            raw.insert(raw.end(), (size_t)(1 + rng.Below(400)), (unsigned char)rng.Below(256));
        } else {
            for (int k = 0; k < 50; ++k) {
                raw.push_back((unsigned char)rng.Below(256));
            }
        }
    }
    // The last portion may overshoot n, and this trims it. For n = 0 the loop does not run and the
    // result is empty.
    raw.resize(n);
    return raw;
}

TEST(KwInflate, RoundTripsEveryBlockType)
{
    struct Row {
        size_t size;
        // A stored block can hold at most 65535 bytes because its length has 16 bits, so 70000
        // bytes need a second block. The sizes 70000 and 400000 are also the ones large enough for
        // far back references.
        size_t blockSize;
    } rows[] = {{0, 65535}, {1, 65535}, {1000, 300}, {70000, 65535}, {400000, 50000}};
    for (const Row &r : rows) {
        Bytes raw = Compressible(r.size, (uint32_t)r.size + 7);
        for (auto mode : {imagetest::DEFLATE_STORED, imagetest::DEFLATE_FIXED,
                          imagetest::DEFLATE_DYNAMIC}) {
            Inflated got = InflateStream(imagetest::Zlib(raw, mode, r.blockSize));
            EXPECT_EQ(KWOK, got.result) << r.size << " mode " << mode << "\n" << got.trace;
            EXPECT_TRUE(got.bytes == raw) << r.size << " mode " << mode;
            EXPECT_EQ(0, got.leaked);
        }
    }
}

// The stream handed out in pieces of a fixed size.
class Pieces : public KwInflateInput
{
public:
    // Keeps a reference to the stream, which must outlive this object. The size must be at least
    // 1, since pieces of 0 bytes would never reach the end.
    Pieces(const Bytes &stream, size_t size) : stream(stream), size(size)
    {
    }
    int Next(const unsigned char *&bytes, size_t &count) override
    {
        if (at >= stream.size()) {
            return 0;
        }
        bytes = stream.data() + at;
        // The last piece may be shorter: 10 bytes in pieces of 4 come as 4, 4 and 2, and the next
        // call returns 0.
        count = std::min(size, stream.size() - at);
        at += count;
        return 1;
    }

private:
    const Bytes &stream;
    size_t size;
    size_t at = 0;
};

// However the input is cut, the output is the same: pieces shorter than the
// bit reader's 8-byte loads, stored blocks running over piece ends, and
// streams cut short.
TEST(KwInflate, ReadsTheStreamInPiecesOfAnySize)
{
    Bytes raw = Compressible(70000, 5);
    aerotest::CaptureStdout capture;
    for (auto mode : {imagetest::DEFLATE_STORED, imagetest::DEFLATE_FIXED, imagetest::DEFLATE_DYNAMIC}) {
        Bytes stream = imagetest::Zlib(raw, mode, 30000);
        // Half the stream cannot hold the final end of block, so each decode of it must fail,
        // wherever the pieces end.
        Bytes cut(stream.begin(), stream.begin() + (long)stream.size() / 2);
        // 7, 8 and 9 lie on either side of the 8-byte load, and 1 makes each byte a piece of its
        // own.
        for (size_t size : {1, 2, 3, 7, 8, 9, 64, 4093, 100000}) {
            Collect whole;
            Pieces pieces(stream, size);
            EXPECT_EQ(KWOK, KwInflate(pieces, stream.size(), whole)) << "mode " << mode << " pieces of " << size;
            EXPECT_TRUE(whole.bytes == raw) << "mode " << mode << " pieces of " << size;
            Collect part;
            Pieces cutPieces(cut, size);
            EXPECT_EQ(KWERR, KwInflate(cutPieces, cut.size(), part)) << "mode " << mode << " pieces of " << size;
            // Whatever came out before the failure must be a true beginning of the data; how much
            // comes out is left open.
            EXPECT_TRUE(Bytes(raw.begin(), raw.begin() + (long)part.bytes.size()) == part.bytes);
        }
    }
}

TEST(KwInflate, TracesTheStream)
{
    Inflated got = InflateStream(imagetest::Zlib(Bytes(10, 'x'), imagetest::DEFLATE_FIXED));
    EXPECT_NE(std::string::npos, got.trace.find("Begin zLib block length="));
    // The window size follows from the header as 1 << (7 + 8) = 32768.
    EXPECT_NE(std::string::npos, got.trace.find("cInfo=7, Window Size=32768\n"));
    EXPECT_NE(std::string::npos, got.trace.find("bFinal=1 bType=1\n"));
    EXPECT_NE(std::string::npos, got.trace.find("Huffman Tree Leak Tracker = 0\n"));
    EXPECT_NE(std::string::npos, got.trace.find("Output 10 bytes.\n"));
}

// Hand-made streams the encoder would never write.
TEST(KwInflate, DecodesEdgeStreams)
{
    struct Row {
        const char *name;
        // A lambda without captures converts to this plain function pointer, so each row can build
        // its own stream.
        Bytes (*make)();
        const char *expected;
    } rows[] = {
        {"match reaching exactly the first byte",
         [] { return FixedMatch(264, 0); },  // length 10, distance 1
         "aaaaaaaaaaa"},
        {"symbols 286 and 287 skipped",
         [] {
             BitWriter w;
             w.Bits(1, 1);
             w.Bits(1, 2);
             FixedSymbol(w, 'a');
             // The fixed code has room for 286 and 287, although they stand for no length. The
             // decoder must take their 8 bits, put out nothing and go on with 'b'.
             FixedSymbol(w, 286);
             FixedSymbol(w, 287);
             FixedSymbol(w, 'b');
             FixedSymbol(w, 256);
             return Wrap(w);
         },
         "ab"},
        {"empty stored block before a fixed one",
         [] {
             BitWriter w;
             // Three zero bits mean not final and type 0, stored. The length then starts on a byte
             // boundary, followed by its complement: 0 and 0xffff.
             w.Bits(0, 3);
             w.AlignToByte();
             w.Bits(0, 16);
             w.Bits(0xffff, 16);
             w.Bits(1, 1);
             w.Bits(1, 2);
             FixedSymbol(w, 'z');
             FixedSymbol(w, 256);
             return Wrap(w);
         },
         "z"},
    };
    for (const Row &r : rows) {
        Inflated got = InflateStream(r.make());
        EXPECT_EQ(KWOK, got.result) << r.name << "\n" << got.trace;
        EXPECT_EQ(std::string(r.expected), std::string(got.bytes.begin(), got.bytes.end()))
            << r.name;
    }
}

// Code-length code of the dynamic cases below: 1, 2, 17 and 18, two bits each.
const std::map<int, int> smallLengthCode = {{1, 2}, {2, 2}, {17, 2}, {18, 2}};
// Code-length code with 1 and 16 only.
const std::map<int, int> repeatLengthCode = {{1, 1}, {16, 1}};

TEST(KwInflate, RefusesMalformedStreams)
{
    struct Row {
        const char *name;
        Bytes (*make)();
        // Part of the expected trace. A refusal for some other reason fails the row, even though
        // the result would be KWERR as well.
        const char *message;
    } rows[] = {
        {"method 9", [] { return Bytes{0x79, 0x01, 0x03, 0x00}; },
         "Unsupported compression method! (9)\n"},
        {"window of 64 KiB", [] { return Bytes{0x88, 0x01, 0x03, 0x00}; }, "Invalid window size.\n"},
        {"preset dictionary", [] { return Bytes{0x78, 0x20, 0, 0, 0, 0}; },
         "PNG is not supposed to have a preset dictionary.\n"},
        {"no block", [] { return Bytes{0x78, 0x01}; }, "Buffer overflow\n"},
        {"one byte", [] { return Bytes{0x78}; }, "Buffer overflow\n"},
        {"block type 3",
         [] {
             BitWriter w;
             // The lowest bit marks the final block and the two above it hold type 3, so 7 sets
             // all three.
             w.Bits(7, 3);
             return Wrap(w);
         },
         "Unknown compression type (bType=3)\n"},
        {"no final block", [] { return Bytes{0x78, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff}; },
         "Buffer overflow\n"},
        {"stored length past the data",
         [] { return Bytes{0x78, 0x01, 0x01, 10, 0, 0xf5, 0xff, 'a', 'b', 'c'}; },
         "Stored block length 10 runs past the data.\n"},
        {"stored lengths cut",
         [] { return Bytes{0x78, 0x01, 0x01, 10}; }, "Unexpected end of compressed data.\n"},
        {"fixed block without end",
         [] {
             BitWriter w;
             w.Bits(1, 1);
             w.Bits(1, 2);
             FixedSymbol(w, 'a');
             // Without a trailer nothing follows the literal but the padding of its last byte;
             // trailer bytes could be taken for further codes.
             return Bare(w);
         },
         "Unexpected end of compressed data.\n"},
        {"distance before the first byte",
         [] { return FixedMatch(257, 1); },
         "Distance 2 reaches before the start of the output.\n"},
        {"distance symbol 30",
         [] { return FixedMatch(257, 30); },
         "Invalid distance code 30.\n"},
        {"distance symbol 31",
         [] { return FixedMatch(257, 31); },
         "Invalid distance code 31.\n"},
        {"over-subscribed code-length code",
         [] {
             BitWriter w;
             w.Bits(1, 1);
             w.Bits(2, 2);
             w.Bits(0, 5);
             w.Bits(0, 5);
             // The count is stored less 4, so 0 announces the four lengths.
             w.Bits(0, 4);  // 4 code-length lengths follow
             for (int i = 0; i < 4; ++i) {
                 // One bit can tell only two symbols apart, so four codes of length 1 cannot exist
                 // together.
                 w.Bits(1, 3);  // 16, 17, 18 and 0 all of length 1
             }
             w.Bits(0, 32);
             return Wrap(w);
         },
         "Over-subscribed Huffman code.\n"},
        {"over-subscribed literal code",
         [] {
             std::vector<Item> items = {{1, 0, 0}};
             // Symbol 16 repeats the previous length 3 times plus its extra bits: 42 repeats of 3
             // + 3 give 252, and with the first length and the last 5 the total is exactly 258.
             // The table is thus filled correctly, and only its code is impossible.
             items.insert(items.end(), 42, {16, 3, 2});  // 252 more lengths of 1
             items.push_back({16, 2, 2});                // 5 more: 258 in all
             return DynamicStream(repeatLengthCode, items);
         },
         "Over-subscribed Huffman code.\n"},
        {"repeat without a previous length",
         [] { return DynamicStream(repeatLengthCode, {{16, 0, 2}}); },
         "Code length repeat without a previous length.\n"},
        {"repeat past the code lengths",
         // 138 zeros twice, past the 258 lengths
         [] { return DynamicStream(smallLengthCode, {{18, 127, 7}, {18, 127, 7}}); },
         "Code length repeat runs past the table.\n"},
        {"code leading to a missing node",
         [] {
             // Symbol 18 stands for 11 zeros plus its extra bits, hence the subtraction of 11. The
             // lengths add up to 97 + 1 + 138 + 20 + 1 + 1 = 258. The two literal codes are 00 and
             // 01, so the final 11 leads nowhere in the tree.
             return DynamicStream(smallLengthCode,
                                  {{18, 97 - 11, 7},   // 0..96 unused
                                   {2, 0, 0},          // 'a': 2 bits
                                   {18, 127, 7},
                                   {18, 20 - 11, 7},   // 98..255 unused
                                   {2, 0, 0},          // 256: 2 bits
                                   {1, 0, 0},          // one distance code
                                   {-1, 0, 2},         // 'a'
                                   {-1, 3, 2}});       // no symbol has code 11
         },
         "Huffman Decompression: Reached NULL node.\n"},
    };
    for (const Row &r : rows) {
        Inflated got = InflateStream(r.make());
        EXPECT_EQ(KWERR, got.result) << r.name;
        EXPECT_NE(std::string::npos, got.trace.find(r.message)) << r.name << "\n" << got.trace;
        // Some rows fail only after trees have been built, so those trees must be released on the
        // error path too.
        EXPECT_EQ(0, got.leaked) << r.name;
    }
}

TEST(KwInflate, StopsWhenTheOutputRefuses)
{
    Bytes raw = Compressible(300000, 3);
    Inflated got = InflateStream(imagetest::Zlib(raw, imagetest::DEFLATE_DYNAMIC), 100000);
    EXPECT_EQ(KWERR, got.result);
    // No exact count is expected, since Collect also keeps the piece that it refuses.
    EXPECT_LT(got.bytes.size(), raw.size());
    EXPECT_EQ(0, got.leaked);
}

TEST(KwInflate, EveryTruncationFailsCleanly)
{
    Bytes raw = Compressible(2000, 11);
    aerotest::CaptureStdout capture;
    for (auto mode : {imagetest::DEFLATE_STORED, imagetest::DEFLATE_DYNAMIC}) {
        // Small blocks put headers and block ends among the cuts. The longest cut is the size less
        // 5, which lacks just the last byte of the blocks. Adding 4 to the cut, not taking it from
        // the size, keeps the unsigned numbers from wrapping.
        Bytes stream = imagetest::Zlib(raw, mode, 700);
        // The Adler-32 trailer is not read: cut before it.
        for (size_t cut = 0; cut + 4 < stream.size(); ++cut) {
            Inflated got = InflateQuietly(Bytes(stream.begin(), stream.begin() + (long)cut));
            EXPECT_EQ(KWERR, got.result) << "cut " << cut;
            EXPECT_EQ(0, got.leaked);
        }
    }
}

TEST(KwHuffman, CanonicalCodes)
{
    // Lengths (3, 3, 3, 3, 3, 2, 4, 4) give 010, 011, 100, 101, 110, 00, 1110, 1111.
    int lengths[8] = {3, 3, 3, 3, 3, 2, 4, 4};
    unsigned int codes[8];
    ASSERT_EQ(KWOK, KwMakeHuffmanCode(8, lengths, codes));
    // Within a length the codes count up in symbol order. The single 2-bit code is 0, so the 3-bit
    // codes start at (0 + 1) * 2 = 2, and after five of them the 4-bit codes start at (2 + 5) * 2
    // = 14.
    const unsigned int expected[8] = {2, 3, 4, 5, 6, 0, 14, 15};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(expected[i], codes[i]) << i;
    }
    // Four 2-bit codes already use up every pattern, so adding a 3-bit one fails, whereas a code
    // with patterns left over passes. Length 0 means that the symbol has no code, so even a set of
    // zeros is accepted.
    struct Row {
        std::vector<int> lengths;
        KWRESULT result;
    } rows[] = {
        {{1, 1, 1}, KWERR},       // three codes of one bit
        {{2, 2, 2, 2, 3}, KWERR},
        {{1}, KWOK},              // incomplete is allowed
        {{0, 0}, KWOK},
        {{16, 1}, KWERR},         // longer than 15 bits
        {{-1}, KWERR},
    };
    for (const Row &r : rows) {
        std::vector<unsigned int> c(r.lengths.size());
        EXPECT_EQ(r.result, KwMakeHuffmanCode((int)r.lengths.size(), r.lengths.data(), c.data()))
            << r.lengths.size();
    }
}

// The symbol a tree decodes from the bits (the first to come in bit 0): the
// table's entry, and below a subtree entry one node a bit.
int DecodeBits(const KwHuffmanTree &tree, uint32_t bits)
{
    const KwHuffmanTableEntry &e = tree.Lookup(bits);
    if (e.Kind() == KwHuffmanTableEntry::LEAF) {
        return e.value;
    }
    // -1 means that no symbol was found. A PAIR entry would end here as well, so this helper is
    // for trees on which MarkLiterals has not been called.
    if (e.Kind() != KwHuffmanTableEntry::SUBTREE) {
        return -1;
    }
    const KwHuffmanTreeNode *node = tree.Node(e.value);
    // Drops the bits that the table entry has used and follows the rest from its node. INT_MAX
    // marks an inner node; a null pointer means that no code has these bits.
    for (uint32_t rest = bits >> e.bits; node != nullptr && node->symbol == INT_MAX; rest >>= 1) {
        node = (rest & 1) != 0 ? node->one : node->zero;
    }
    return node != nullptr ? node->symbol : -1;
}

TEST(KwHuffman, CompleteCodesDecodeBeyondTheTable)
{
    // Lengths 1 to 15 and a second 15: symbol k's code is k ones and a
    // zero, the last one fifteen ones; the longer codes go past the table.
    int lengths[16];
    for (int k = 0; k < 16; ++k) {
        // Symbols 14 and 15 share length 15. The shares 1/2 + 1/4 + ... + 1/32768, with the last
        // one counted twice, add up to 1, so every bit pattern starts with a code.
        lengths[k] = k < 15 ? k + 1 : 15;
    }
    unsigned int codes[16];
    ASSERT_EQ(KWOK, KwMakeHuffmanCode(16, lengths, codes));
    KwHuffmanTree tree;
    ASSERT_EQ(KWOK, KwMakeCanonicalHuffmanTree(tree, 16, lengths, codes));
    for (int k = 0; k < 16; ++k) {
        uint32_t ones = (1u << (k < 15 ? k : 15)) - 1;  // k ones, then zeros
        EXPECT_EQ(k, DecodeBits(tree, ones)) << k;
        // Sets every bit after the code: for k = 3 the ones are 7, the shift gives 0xFFFFFFF0, and
        // together they make 0xFFFFFFF7, where bit 3 remains the closing zero. What follows a code
        // must not change the symbol.
        EXPECT_EQ(k, DecodeBits(tree, ones | 0xFFFFFFFFu << (k + 1))) << "whatever follows " << k;
    }
    KwHuffmanTree general;  // the codes again, taken as any codes
    ASSERT_EQ(KWOK, KwMakeHuffmanTree(general, 16, lengths, codes));
    // Sixteen bits are one more than the longest code, so every code is compared with both values
    // of at least one bit after it.
    for (uint32_t bits = 0; bits < (1u << 16); ++bits) {
        ASSERT_EQ(DecodeBits(general, bits), DecodeBits(tree, bits)) << bits;
    }
}

TEST(KwHuffman, LiteralEntriesArePairedWhereTwoCodesFit)
{
    // 'A' 0, 'B' 10, end of block 110, length 257 111 (most significant bit
    // first); the stream's first bit is bit 0 of a table index.
    int lengths[258] = {0};
    lengths[0x41] = 1;  // 'A'
    lengths[0x42] = 2;  // 'B'
    lengths[256] = 3;
    lengths[257] = 3;
    unsigned int codes[258];
    ASSERT_EQ(KWOK, KwMakeHuffmanCode(258, lengths, codes));
    KwHuffmanTree tree;
    ASSERT_EQ(KWOK, KwMakeCanonicalHuffmanTree(tree, 258, lengths, codes));
    // Pairing works on the finished table, so it comes after the tree is built and before the
    // lookups.
    tree.MarkLiterals();
    struct Case {
        uint32_t bits;  // in stream order from bit 0
        int kind;
        int value;
        // Bits used by the whole entry, both codes together in a pair. firstBits is the share of
        // the first code alone, which is checked only for pairs.
        int codeBits;
        int firstBits;
    } cases[] = {
        {0x0, KwHuffmanTableEntry::PAIR, 'A' | 'A' << 8, 2, 1},  // 0 0
        {0x2, KwHuffmanTableEntry::PAIR, 'A' | 'B' << 8, 3, 1},  // 0 10
        {0x6, KwHuffmanTableEntry::LEAF, 'A', 1, 0},             // 0 110: the end does not pair
        {0x1, KwHuffmanTableEntry::PAIR, 'B' | 'A' << 8, 3, 2},  // 10 0
        {0x5, KwHuffmanTableEntry::PAIR, 'B' | 'B' << 8, 4, 2},  // 10 10
        {0x3, KwHuffmanTableEntry::LEAF, 256, 3, 0},             // 110
        {0x7, KwHuffmanTableEntry::LEAF, 257, 3, 0},             // 111
    };
    for (const Case &c : cases) {
        // The bits above those listed are zeros, which would decode as more 'A's, yet an entry
        // holds two literals at most. For 0x2 the bits arrive as 0, 1, 0: 'A' in one bit and 'B'
        // in two, so the value is 0x4241 and 3 bits are used.
        const KwHuffmanTableEntry &e = tree.Lookup(c.bits);
        EXPECT_EQ(c.kind, e.Kind()) << c.bits;
        EXPECT_EQ(c.value, e.value) << c.bits;
        EXPECT_EQ(c.codeBits, e.bits) << c.bits;
        // The value alone cannot tell: a pair such as 0x4141 is above 255 but consists of
        // literals, while 256 and 257 in a LEAF do not count as literals.
        EXPECT_EQ(c.value < 256 || c.kind == KwHuffmanTableEntry::PAIR, e.IsLiterals()) << c.bits;
        if (c.kind == KwHuffmanTableEntry::PAIR) {
            EXPECT_EQ(c.firstBits, e.FirstBits()) << c.bits;
        }
    }
}

}  // namespace
