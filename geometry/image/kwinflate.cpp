#include "geometry/image/kwinflate.h"

#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <new>

#include "core/kwassert.h"
#include "core/kwerror.h"
#include "core/kwlog.h"
#include "geometry/image/kwhuffman.h"
#include "geometry/image/kwinflatebits.h"

KwInflateOutput::~KwInflateOutput()
{
}

KwInflateInput::~KwInflateInput()
{
}

bool KwInflateNextSpan(KwInflateBitStream &s)
{
    while (s.input != nullptr) {
        const unsigned char *bytes = nullptr;
        size_t count = 0;
        if (s.input->Next(bytes, count) != 1) {
            s.input = nullptr;
            return false;
        }
        if (count > 0) {
            s.spent += s.length;
            s.data = bytes;
            s.length = count;
            s.bytePtr = 0;
            return true;
        }
    }
    return false;
}

void KwInflateRefillSlowly(KwInflateBitStream &s)
{
    while (s.bitCount < 56) {
        if (s.bytePtr == s.length && !KwInflateNextSpan(s)) {
            return;
        }
        s.bitBuffer |= (uint64_t)s.data[s.bytePtr++] << s.bitCount;
        s.bitCount += 8;
    }
}

namespace {

// The sliding window: the last 32 KiB of output stay for back references
// while up to SPAN new bytes collect behind them; then the new bytes go to
// the output in one span and the last 32 KiB move to the front. SLACK leaves
// room, past LIMIT, for the literals of one bit buffer (PutLiterals: six
// bytes and one of scratch), one longest match and the 8-byte overrun of the
// chunked copy.
class InflateWindow
{
public:
    enum : size_t {
        HISTORY = 32768,
        SPAN = 2 * 32768,
        LIMIT = HISTORY + SPAN,
        SLACK = 8 + 258 + 16,
        SIZE = LIMIT + SLACK
    };

    unsigned char *buf;
    size_t pos;
    size_t flushed;   // bytes before this position went to the output
    uint64_t before;  // bytes moved out of the front by earlier slides

    explicit InflateWindow(KwInflateOutput &out)
        : buf(nullptr), pos(0), flushed(0), before(0), output(out)
    {
    }
    ~InflateWindow()
    {
        delete[] buf;
    }
    InflateWindow(const InflateWindow &) = delete;
    InflateWindow &operator=(const InflateWindow &) = delete;

    KWRESULT Allocate()
    {
        buf = new (std::nothrow) unsigned char[SIZE];
        if (buf == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwInflate()");
            return KWERR;
        }
        return KWOK;
    }
    uint64_t Total() const
    {
        return before + pos;
    }
    KWRESULT Flush()
    {
        if (pos > flushed && output.Output(buf + flushed, pos - flushed) != 1) {
            return KWERR;
        }
        flushed = pos;
        return KWOK;
    }
    KWRESULT MakeRoom()
    {
        if (Flush() != KWOK) {
            return KWERR;
        }
        if (pos > HISTORY) {
            memmove(buf, buf + pos - HISTORY, HISTORY);
            before += pos - HISTORY;
            pos = flushed = HISTORY;
        }
        return KWOK;
    }
    // Copies length bytes from distance back; distance is at most the total
    // output and at most HISTORY, so the source lies inside the buffer, and
    // MakeRoom left SLACK behind pos for the longest match and its overrun.
    KWRESULT CopyMatch(size_t distance, size_t length)
    {
        if (KW_CHECK(distance >= 1 && distance <= pos && pos + length + 8 <= SIZE) != 1) {
            return KWERR;
        }
        unsigned char *dst = buf + pos;
        const unsigned char *src = dst - distance;
        pos += length;
        if (distance >= 8) {
            // Whole 8-byte chunks; the source stays 8 or more bytes behind, so
            // a chunk never reads what it writes. Up to 7 bytes past the match
            // are scratch, overwritten later.
            unsigned char *end = dst + length;
            do {
                memcpy(dst, src, 8);
                dst += 8;
                src += 8;
            } while (dst < end);
        } else if (distance == 1) {
            memset(dst, *src, length);
        } else {
            for (size_t i = 0; i < length; ++i) {
                dst[i] = src[i];
            }
        }
        return KWOK;
    }

private:
    KwInflateOutput &output;
};

const int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int distanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                            33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Indexed by symbol - 257 and by distance symbol; an entry missing from a
// list would read as a silent 0.
static_assert(KW_COUNT_OF(lengthBase) == 29 && KW_COUNT_OF(lengthExtra) == 29, "length symbols 257 to 285");
static_assert(KW_COUNT_OF(distanceBase) == 30 && KW_COUNT_OF(distanceExtra) == 30, "distance symbols 0 to 29");

void ReportEndOfData()
{
    KwLog(KWLOG_VERBOSE, "Unexpected end of compressed data.\n");
}

// Follows the code past the lookup table, one bit a step from the table's
// last node.
int DecodeSlow(KwInflateBitStream &s, const KwHuffmanTree &tree, const KwHuffmanTableEntry &e)
{
    if (e.IsPair()) {  // the bits held cover its first literal alone at most
        if (e.FirstBits() > s.bitCount) {
            ReportEndOfData();
            return -1;
        }
        KwDropBits(s, e.FirstBits());
        return e.value & 0xFF;
    }
    if (e.bits > s.bitCount) {
        ReportEndOfData();
        return -1;
    }
    if (e.Kind() == KwHuffmanTableEntry::LEAF) {
        KwDropBits(s, e.bits);
        return e.value;
    }
    if (e.Kind() == KwHuffmanTableEntry::SUBTREE) {
        KwDropBits(s, e.bits);
        const KwHuffmanTreeNode *node = tree.Node(e.value);
        while (node != nullptr && node->symbol == INT_MAX) {
            if (s.bitCount == 0) {
                ReportEndOfData();
                return -1;
            }
            node = (s.bitBuffer & 1) != 0 ? node->one : node->zero;
            KwDropBits(s, 1);
        }
        if (node != nullptr) {
            return node->symbol;
        }
    }
    KwLog(KWLOG_VERBOSE, "Huffman Decompression: Reached NULL node.\n");
    return -1;
}

// The next symbol, or -1 (reported) at a missing node or the end of the data.
// The caller has refilled the bit buffer.
inline int DecodeSymbol(KwInflateBitStream &s, const KwHuffmanTree &tree)
{
    const KwHuffmanTableEntry &e = tree.Lookup((uint32_t)s.bitBuffer);
    if (e.Kind() == KwHuffmanTableEntry::LEAF && e.bits <= s.bitCount) {
        KwDropBits(s, e.bits);
        return e.value;
    }
    return DecodeSlow(s, tree, e);
}

// pairs: the tree of literals and lengths, whose table gets its literals
// marked and paired.
KWRESULT MakeTree(KwHuffmanTree &tree, int count, const int *lengths, bool pairs = false)
{
    unsigned int codes[KWHUFFMAN_MAX_SYMBOLS];
    if (KwMakeHuffmanCode(count, lengths, codes) != KWOK) {
        KwLog(KWLOG_VERBOSE, "Over-subscribed Huffman code.\n");
        return KWERR;
    }
    if (KwMakeCanonicalHuffmanTree(tree, count, lengths, codes) != KWOK) {
        return KWERR;
    }
    if (pairs) {
        tree.MarkLiterals();
    }
    return KWOK;
}

// Fixed distances are 5-bit codes read highest bit first, which is the
// canonical code of 32 symbols of length 5.
KWRESULT MakeFixedTrees(KwHuffmanTree &literal, KwHuffmanTree &distance)
{
    int lengths[KWHUFFMAN_MAX_SYMBOLS];
    KwMakeFixedHuffmanCodes(lengths);
    if (MakeTree(literal, KWHUFFMAN_MAX_SYMBOLS, lengths, true) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < 32; ++i) {
        lengths[i] = 5;
    }
    return MakeTree(distance, 32, lengths);
}

}  // namespace

// The code lengths of a dynamic block: HLIT + 257 literal/length and
// HDIST + 1 distance lengths, run-length coded with a code of their own.
static KWRESULT ReadCodeLengths(KwInflateBitStream &s, const KwHuffmanTree &lengthTree,
                                int *lengths, int n)
{
    int i = 0;
    while (i < n) {
        KwInflateRefill(s);
        int sym = DecodeSymbol(s, lengthTree);
        if (sym < 0) {
            return KWERR;
        }
        if (sym < 16) {
            lengths[i++] = sym;
            continue;
        }
        if (sym == 16 && i == 0) {
            KwLog(KWLOG_VERBOSE, "Code length repeat without a previous length.\n");
            return KWERR;
        }
        int value = sym == 16 ? lengths[i - 1] : 0;
        int repeat = sym == 16   ? 3 + (int)KwReadBits(s, 2)
                     : sym == 17 ? 3 + (int)KwReadBits(s, 3)
                                 : 11 + (int)KwReadBits(s, 7);
        if (s.overrun) {
            ReportEndOfData();
            return KWERR;
        }
        if (repeat > n - i) {
            KwLog(KWLOG_VERBOSE, "Code length repeat runs past the table.\n");
            return KWERR;
        }
        for (int k = 0; k < repeat; ++k) {
            lengths[i++] = value;
        }
    }
    return KWOK;
}

KWRESULT KwInflateReadDynamicHeader(KwInflateBitStream &s, KwHuffmanTree &literal,
                                    KwHuffmanTree &distance, KwHuffmanTree &lengthTree)
{
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int hLit = (int)KwReadBits(s, 5);
    int hDist = (int)KwReadBits(s, 5);
    int hCLen = (int)KwReadBits(s, 4);
    KwLog(KWLOG_VERBOSE, "hLit=%d hDist=%d hCLen=%d\n", hLit, hDist, hCLen);
    int lengthLengths[19] = {0};
    for (int i = 0; i < hCLen + 4; ++i) {
        lengthLengths[order[i]] = (int)KwReadBits(s, 3);
    }
    if (s.overrun) {
        ReportEndOfData();
        return KWERR;
    }
    int nLit = hLit + 257;
    int nDist = hDist + 1;
    int lengths[KWHUFFMAN_MAX_SYMBOLS + 32];
    if (MakeTree(lengthTree, 19, lengthLengths) != KWOK ||
        ReadCodeLengths(s, lengthTree, lengths, nLit + nDist) != KWOK) {
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Making Huffman Code from Code Lengths\n");
    KwLog(KWLOG_VERBOSE, "Making Huffman Tree\n");
    if (MakeTree(literal, nLit, lengths, true) != KWOK ||
        MakeTree(distance, nDist, lengths + nLit) != KWOK) {
        return KWERR;
    }
    return KWOK;
}

// The block loop keeps its own copy of the bit reader, which the compiler
// can hold in registers; only the calls that are not inlined get a copy of
// it in memory, and hand back what they changed.
namespace {

template <class F>
inline int WithSpilled(KwInflateBitStream &b, F f)
{
    KwInflateBitStream t = b;
    int r = f(t);
    b = t;
    return r;
}

inline void RefillLocal(KwInflateBitStream &b)
{
    if (KwInflateRefillFromSpan(b)) {
        return;
    }
    WithSpilled(b, [](KwInflateBitStream &t) {
        KwInflateRefillSlowly(t);
        return 0;
    });
}

inline int DecodeLocal(KwInflateBitStream &b, const KwHuffmanTree &tree)
{
    const KwHuffmanTableEntry &e = tree.Lookup((uint32_t)b.bitBuffer);
    if (e.Kind() == KwHuffmanTableEntry::LEAF && e.bits <= b.bitCount) {
        KwDropBits(b, e.bits);
        return e.value;
    }
    return WithSpilled(b, [&](KwInflateBitStream &t) { return DecodeSlow(t, tree, e); });
}

inline uint32_t ReadBitsLocal(KwInflateBitStream &b, int n)
{
    if (b.bitCount < n) {
        return (uint32_t)WithSpilled(b, [n](KwInflateBitStream &t) { return (int)KwReadBits(t, n); });
    }
    uint32_t v = (uint32_t)(b.bitBuffer & ((1ull << n) - 1));
    KwDropBits(b, n);
    return v;
}

// A length/distance pair after the length symbol; KWERR (reported) when the
// distance is not one the stream may use.
inline KWRESULT CopyPair(KwInflateBitStream &b, InflateWindow &w, const KwHuffmanTree &distance, int sym)
{
    int length = lengthBase[sym - 257] + (int)ReadBitsLocal(b, lengthExtra[sym - 257]);
    int dsym = DecodeLocal(b, distance);
    if (dsym < 0) {
        return KWERR;
    }
    if (dsym > 29) {
        KwLog(KWLOG_VERBOSE, "Invalid distance code %d.\n", dsym);
        return KWERR;
    }
    int dist = distanceBase[dsym] + (int)ReadBitsLocal(b, distanceExtra[dsym]);
    if (b.overrun) {
        ReportEndOfData();
        return KWERR;
    }
    if ((uint64_t)dist > w.Total()) {
        KwLog(KWLOG_VERBOSE, "Distance %d reaches before the start of the output.\n", dist);
        return KWERR;
    }
    return w.CopyMatch((size_t)dist, (size_t)length);
}

// Up to three literal entries of the table, a literal or a pair each,
// while the bits held cover them (three take 30 of the 56 a refill gives);
// how many were put, with e the entry that ended them. Both bytes of an
// entry are stored, the second for a single literal being scratch that the
// next byte overwrites, so that one literal and a pair take the same way.
// The entry and the window's place are held in registers: as far as the
// compiler knows, a byte stored into the window could be either of them.
inline int PutLiterals(KwInflateBitStream &b, InflateWindow &w, const KwHuffmanTree &literal,
                       KwHuffmanTableEntry &e)
{
    unsigned char *at = w.buf + w.pos;
    int n = 0;
    for (; n < 3; ++n) {
        e = literal.Lookup((uint32_t)b.bitBuffer);
        if (!e.IsLiterals() || e.bits > b.bitCount) {
            break;
        }
        at[0] = (unsigned char)e.value;
        at[1] = (unsigned char)(e.value >> 8);
        at += e.LiteralCount();
        KwDropBits(b, e.bits);
    }
    w.pos = (size_t)(at - w.buf);
    return n;
}

// Symbols until the end-of-block symbol 256. Any other symbol than the
// literals is read right after a refill, so that a length and its distance
// find their bits held (35 at most of the 56).
KWRESULT DecodeSymbols(KwInflateBitStream &b, InflateWindow &w, const KwHuffmanTree &literal,
                       const KwHuffmanTree &distance)
{
    for (;;) {
        if (w.pos > InflateWindow::LIMIT && w.MakeRoom() != KWOK) {
            return KWERR;
        }
        RefillLocal(b);
        KwHuffmanTableEntry e;
        if (PutLiterals(b, w, literal, e) > 0) {
            continue;
        }
        int sym;
        if (e.Kind() == KwHuffmanTableEntry::LEAF && e.bits <= b.bitCount) {
            KwDropBits(b, e.bits);
            sym = e.value;
        } else {
            sym = WithSpilled(b, [&](KwInflateBitStream &t) { return DecodeSlow(t, literal, e); });
        }
        if (sym < 256) {
            if (sym < 0) {
                return KWERR;
            }
            w.buf[w.pos++] = (unsigned char)sym;
            continue;
        }
        if (sym == 256) {
            return KWOK;
        }
        if (sym <= 285 && CopyPair(b, w, distance, sym) != KWOK) {
            return KWERR;
        }
    }
}

}  // namespace

static KWRESULT DecodeBlock(KwInflateBitStream &s, InflateWindow &w, const KwHuffmanTree &literal,
                            const KwHuffmanTree &distance)
{
    KwInflateBitStream b = s;
    KWRESULT result = DecodeSymbols(b, w, literal, distance);
    s = b;
    return result;
}

// The trees of the stream's coded blocks, kept from one block to the next:
// making a block's trees writes every entry of their tables again.
struct InflateTrees {
    KwHuffmanTree literal;
    KwHuffmanTree distance;
    KwHuffmanTree lengths;  // of a dynamic block's code lengths
};

static KWRESULT InflateCoded(KwInflateBitStream &s, InflateWindow &w, int type, InflateTrees &trees)
{
    KwHuffmanTree &literal = trees.literal;
    KwHuffmanTree &distance = trees.distance;
    KWRESULT made = type == 1 ? MakeFixedTrees(literal, distance)
                              : KwInflateReadDynamicHeader(s, literal, distance, trees.lengths);
    if (made != KWOK) {
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Huffman table paprared\n");
    return DecodeBlock(s, w, literal, distance);
}

// LEN and NLEN at the next byte boundary, then LEN bytes as they are: the
// whole bytes still held in the bit buffer first, then straight from the
// spans.
static KWRESULT InflateStored(KwInflateBitStream &s, InflateWindow &w)
{
    KwDropBits(s, s.bitCount & 7);
    size_t len = KwReadBits(s, 16);
    KwReadBits(s, 16);  // NLEN is not checked
    if (s.overrun) {
        ReportEndOfData();
        return KWERR;
    }
    size_t left = len;
    while (left > 0) {
        if (w.pos > InflateWindow::LIMIT && w.MakeRoom() != KWOK) {
            return KWERR;
        }
        if (s.bitCount >= 8) {
            w.buf[w.pos++] = (unsigned char)KwReadBits(s, 8);
            --left;
            continue;
        }
        s.bitBuffer = 0;  // no copies of the bytes about to be taken may stay
        if (s.bytePtr == s.length && !KwInflateNextSpan(s)) {
            KwLog(KWLOG_VERBOSE, "Stored block length %d runs past the data.\n", (int)len);
            return KWERR;
        }
        size_t n = InflateWindow::LIMIT + 1 - w.pos;
        n = n < left ? n : left;
        n = n < s.length - s.bytePtr ? n : s.length - s.bytePtr;
        memcpy(w.buf + w.pos, s.data + s.bytePtr, n);
        w.pos += n;
        s.bytePtr += n;
        left -= n;
    }
    return KWOK;
}

static KWRESULT ReadZlibHeader(KwInflateBitStream &s)
{
    KwInflateRefill(s);
    if (s.bitCount < 16) {
        KwLog(KWLOG_VERBOSE, "Buffer overflow\n");
        return KWERR;
    }
    int cmf = (int)KwReadBits(s, 8);
    int flg = (int)KwReadBits(s, 8);
    if ((cmf & 15) != 8) {
        KwLog(KWLOG_VERBOSE, "Unsupported compression method! (%d)\n", cmf & 15);
        return KWERR;
    }
    int cInfo = cmf >> 4;
    KwLog(KWLOG_VERBOSE, "cInfo=%d, Window Size=%d\n", cInfo, 1 << (cInfo + 8));
    if (cInfo > 7) {
        KwLog(KWLOG_VERBOSE, "Invalid window size.\n");
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "fCheck=%d fDict=%d fLevel=%d\n", flg & 15, (flg >> 5) & 1, flg >> 6);
    if ((flg & 0x20) != 0) {
        KwLog(KWLOG_VERBOSE, "PNG is not supposed to have a preset dictionary.\n");
        return KWERR;
    }
    return KWOK;
}

static int ClampToInt(uint64_t v)
{
    return v > (uint64_t)INT_MAX ? INT_MAX : (int)v;
}

// The blocks up to the final one; their trees go before the end is traced.
static KWRESULT InflateBlocks(KwInflateBitStream &s, InflateWindow &w)
{
    InflateTrees trees;
    for (uint32_t final = 0; final == 0;) {
        KwInflateRefill(s);
        if (s.bitCount == 0) {
            KwLog(KWLOG_VERBOSE, "Buffer overflow\n");
            return KWERR;
        }
        final = KwReadBit(s);
        int type = (int)KwReadBits(s, 2);
        if (s.overrun) {
            ReportEndOfData();
            return KWERR;
        }
        KwLog(KWLOG_VERBOSE, "bFinal=%d bType=%d\n", (int)final, type);
        if (type == 3) {
            KwLog(KWLOG_VERBOSE, "Unknown compression type (bType=3)\n");
            return KWERR;
        }
        if ((type == 0 ? InflateStored(s, w) : InflateCoded(s, w, type, trees)) != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

static KWRESULT Inflate(KwInflateBitStream &s, uint64_t length, KwInflateOutput &output)
{
    KwLog(KWLOG_VERBOSE, "Begin zLib block length=%d bytePtr=%d bitPtr=0x%02x\n", ClampToInt(length), 0, 1);
    InflateWindow w(output);
    if (ReadZlibHeader(s) != KWOK || w.Allocate() != KWOK || InflateBlocks(s, w) != KWOK) {
        return KWERR;
    }
    if (w.Flush() != KWOK) {
        return KWERR;
    }
    uint64_t bits = KwInflateBitsRead(s);
    KwLog(KWLOG_VERBOSE, "End zLib block length=%d bytePtr=%d bitPtr=0x%02x\n", ClampToInt(length),
          ClampToInt(bits / 8), 1 << (int)(bits % 8));
    KwLog(KWLOG_VERBOSE, "Huffman Tree Leak Tracker = %d\n", KwHuffmanTreeLeakTracker);
    KwLog(KWLOG_VERBOSE, "Output %d bytes.\n", ClampToInt(w.Total()));
    return KWOK;
}

KWRESULT KwInflate(const unsigned char *data, size_t length, KwInflateOutput &output)
{
    KwInflateBitStream s;
    KwInflateBitStreamStart(s, data, length);
    return Inflate(s, length, output);
}

KWRESULT KwInflate(KwInflateInput &input, uint64_t length, KwInflateOutput &output)
{
    KwInflateBitStream s;
    KwInflateBitStreamStart(s, nullptr, 0, &input);
    return Inflate(s, length, output);
}
