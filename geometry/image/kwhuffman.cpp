#include "geometry/image/kwhuffman.h"

#include <new>

#include "core/kwassert.h"
#include "core/kwerror.h"

int KwHuffmanTreeLeakTracker = 0;

void KwMakeFixedHuffmanCodes(int *lengths)
{
    for (int i = 0; i < KWHUFFMAN_MAX_SYMBOLS; ++i) {
        lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    }
}

KWRESULT KwMakeHuffmanCode(int count, const int *lengths, unsigned int *codes)
{
    int perLength[KWHUFFMAN_MAX_BITS + 1] = {0};
    for (int i = 0; i < count; ++i) {
        if (lengths[i] < 0 || lengths[i] > KWHUFFMAN_MAX_BITS) {
            return KWERR;
        }
        ++perLength[lengths[i]];
    }
    perLength[0] = 0;  // unused symbols take no code
    // Each length doubles the room the shorter codes left; a length that
    // needs more codes than there is room for cannot be prefix-free.
    long room = 1;
    unsigned int next[KWHUFFMAN_MAX_BITS + 1] = {0};
    unsigned int code = 0;
    for (int len = 1; len <= KWHUFFMAN_MAX_BITS; ++len) {
        room = room * 2 - perLength[len];
        if (room < 0) {
            return KWERR;
        }
        code = (code + (unsigned int)perLength[len - 1]) << 1;
        next[len] = code;
    }
    for (int i = 0; i < count; ++i) {
        codes[i] = lengths[i] != 0 ? next[lengths[i]]++ : 0;
    }
    return KWOK;
}

KwHuffmanTree::KwHuffmanTree() : nodes(nullptr), nodeCount(0), nodeCapacity(0)
{
    FillEntries(0, 0, KwHuffmanTableEntry{0, 1, KwHuffmanTableEntry::MISSING});
}

KwHuffmanTree::~KwHuffmanTree()
{
    delete[] nodes;
}

void KwHuffmanTree::Free()
{
    delete[] nodes;
    nodes = nullptr;
    nodeCount = 0;
    nodeCapacity = 0;
    FillEntries(0, 0, KwHuffmanTableEntry{0, 1, KwHuffmanTableEntry::MISSING});
}

KwHuffmanTreeNode *KwHuffmanTree::NewNode()
{
    return nodeCount < nodeCapacity ? &nodes[nodeCount++] : nullptr;
}

// Walks from the root over the code's bits, from bit length-1 down to bit 0,
// creating missing nodes; the last node takes the symbol.
KWRESULT KwHuffmanTree::Insert(int symbol, int length, unsigned int code)
{
    KwHuffmanTreeNode *node = nodes;
    for (int bit = length - 1; bit >= 0; --bit) {
        if (node->symbol != INT_MAX) {
            return KWERR;  // a shorter code is a prefix of this one
        }
        KwHuffmanTreeNode *&child = ((code >> bit) & 1) != 0 ? node->one : node->zero;
        if (child == nullptr) {
            child = NewNode();
            // NodeBound sized the pool for every code that can reach each
            // depth, whatever the lengths.
            if (KW_CHECK(child != nullptr) != 1) {
                return KWERR;
            }
        }
        node = child;
    }
    if (node->symbol != INT_MAX || !node->IsLeaf()) {
        return KWERR;  // the same code twice, or a prefix of a longer one
    }
    node->symbol = symbol;
    return KWOK;
}

// Every entry whose low depth bits equal prefix.
void KwHuffmanTree::FillEntries(uint32_t prefix, int depth, const KwHuffmanTableEntry &entry)
{
    for (uint32_t i = prefix; i < (1u << KWHUFFMAN_TABLE_BITS); i += 1u << depth) {
        table[i] = entry;
    }
}

void KwHuffmanTree::FillTable(const KwHuffmanTreeNode *node, int depth, uint32_t prefix)
{
    if (node->symbol != INT_MAX) {
        FillEntries(prefix, depth,
                    KwHuffmanTableEntry{(uint16_t)node->symbol, (uint8_t)depth,
                                        KwHuffmanTableEntry::LEAF});
        return;
    }
    if (depth == KWHUFFMAN_TABLE_BITS) {
        table[prefix] = KwHuffmanTableEntry{(uint16_t)(node - nodes), (uint8_t)depth,
                                            KwHuffmanTableEntry::SUBTREE};
        return;
    }
    const KwHuffmanTreeNode *child[2] = {node->zero, node->one};
    for (uint32_t b = 0; b < 2; ++b) {
        uint32_t p = prefix | (b << depth);
        if (child[b] != nullptr) {
            FillTable(child[b], depth + 1, p);
        } else {
            FillEntries(p, depth + 1,
                        KwHuffmanTableEntry{0, (uint8_t)(depth + 1),
                                            KwHuffmanTableEntry::MISSING});
        }
    }
}

// Downward, so that the entry an index's second code is read from is still
// unmarked: it lies at the index shifted by the first code's length, below
// the index (index 0 reads itself). No pair fits when two of the shortest
// literal codes do not; the entries then only get their marks.
void KwHuffmanTree::MarkLiterals()
{
    const int size = 1 << KWHUFFMAN_TABLE_BITS;
    int shortest = KWHUFFMAN_TABLE_BITS;
    for (int i = 0; i < size; ++i) {
        const KwHuffmanTableEntry &e = table[i];
        shortest = e.kind == KwHuffmanTableEntry::LEAF && e.value <= 255 && e.bits < shortest ? e.bits : shortest;
    }
    const bool pairs = 2 * shortest <= KWHUFFMAN_TABLE_BITS;
    for (int i = size - 1; i >= 0; --i) {
        const KwHuffmanTableEntry first = table[i];
        if (first.kind != KwHuffmanTableEntry::LEAF || first.value > 255) {
            continue;
        }
        const KwHuffmanTableEntry &second = table[(uint32_t)i >> first.bits];
        if (pairs && first.bits < KWHUFFMAN_TABLE_BITS && second.kind == KwHuffmanTableEntry::LEAF &&
            second.value <= 255 && first.bits + second.bits <= KWHUFFMAN_TABLE_BITS) {
            table[i] = KwHuffmanTableEntry{
                (uint16_t)(first.value | second.value << 8), (uint8_t)(first.bits + second.bits),
                (uint8_t)(KwHuffmanTableEntry::PAIR | KwHuffmanTableEntry::LITERALS | first.bits << 4)};
        } else {
            table[i].kind = KwHuffmanTableEntry::LEAF | KwHuffmanTableEntry::LITERALS;
        }
    }
}

// No more nodes than 2^d at depth d, nor more than the codes that reach it.
static int NodeBound(int count, const int *lengths)
{
    int reaching[KWHUFFMAN_MAX_BITS + 2] = {0};
    for (int i = 0; i < count; ++i) {
        ++reaching[lengths[i]];
    }
    for (int d = KWHUFFMAN_MAX_BITS - 1; d >= 1; --d) {
        reaching[d] += reaching[d + 1];
    }
    int bound = 1;
    for (int d = 1; d <= KWHUFFMAN_MAX_BITS; ++d) {
        bound += reaching[d] < (1 << d) ? reaching[d] : (1 << d);
    }
    return bound;
}

// The lengths leave no path of the tree without a symbol (the codes that
// DEFLATE's encoders write).
static bool IsComplete(int count, const int *lengths)
{
    long room = 0;  // in units of the longest code
    for (int i = 0; i < count; ++i) {
        room += lengths[i] != 0 ? 1L << (KWHUFFMAN_MAX_BITS - lengths[i]) : 0;
    }
    return room == 1L << KWHUFFMAN_MAX_BITS;
}

static bool AreCanonical(int count, const int *lengths, const unsigned int *codes)
{
    unsigned int canonical[KWHUFFMAN_MAX_SYMBOLS];
    if (count > KWHUFFMAN_MAX_SYMBOLS || KwMakeHuffmanCode(count, lengths, canonical) != KWOK) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (lengths[i] != 0 && canonical[i] != codes[i]) {
            return false;
        }
    }
    return true;
}

// The first length bits of a code read from its most significant bit, as a
// table index: the bit read first lowest.
static uint32_t Reversed(unsigned int code, int length)
{
    struct ByteReversal {
        unsigned char of[256];
        constexpr ByteReversal() : of()
        {
            for (int b = 0; b < 256; ++b) {
                for (int i = 0; i < 8; ++i) {
                    of[b] |= (unsigned char)(((b >> i) & 1) << (7 - i));
                }
            }
        }
    };
    static constexpr ByteReversal reversal;
    uint32_t sixteen = (uint32_t)reversal.of[code & 0xFF] << 8 | reversal.of[(code >> 8) & 0xFF];
    return sixteen >> (16 - length);
}

// The table's entries below the tree's nodes at its last level: every path
// the nodes hold there leads to longer codes.
void KwHuffmanTree::FillSubtrees(const KwHuffmanTreeNode *node, int depth, uint32_t prefix)
{
    if (depth == KWHUFFMAN_TABLE_BITS) {
        table[prefix] = KwHuffmanTableEntry{(uint16_t)(node - nodes), (uint8_t)depth, KwHuffmanTableEntry::SUBTREE};
        return;
    }
    if (node->zero != nullptr) {
        FillSubtrees(node->zero, depth + 1, prefix);
    }
    if (node->one != nullptr) {
        FillSubtrees(node->one, depth + 1, prefix | (1u << depth));
    }
}

// A complete code: the table's leaves come from the codes directly, and only
// the codes longer than the table go into nodes, for the entries that lead
// below it. The table decodes as the general way's would: no entry of a
// complete code is missing, and below the table the nodes are the same.
KWRESULT KwHuffmanTree::MakeComplete(int count, const int *lengths, const unsigned int *codes)
{
    int longer[KWHUFFMAN_MAX_SYMBOLS];
    for (int i = 0; i < count; ++i) {
        longer[i] = lengths[i] > KWHUFFMAN_TABLE_BITS ? lengths[i] : 0;
    }
    if (NewNodes(NodeBound(count, longer)) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < count; ++i) {
        if (longer[i] != 0 && Insert(i, longer[i], codes[i]) != KWOK) {
            Free();
            return KWERR;
        }
        if (lengths[i] != 0 && longer[i] == 0) {
            FillEntries(Reversed(codes[i], lengths[i]), lengths[i],
                        KwHuffmanTableEntry{(uint16_t)i, (uint8_t)lengths[i], KwHuffmanTableEntry::LEAF});
        }
    }
    FillSubtrees(nodes, 0, 0);
    return KWOK;
}

// canonical: the codes are known to be KwMakeHuffmanCode's of the lengths.
static KWRESULT MakeTree(KwHuffmanTree &tree, int count, const int *lengths, const unsigned int *codes,
                         bool canonical)
{
    // Every table entry is written below (by FillTable for a tree with
    // codes, as missing otherwise), so the old nodes go without a fill.
    tree.DropNodes();
    for (int i = 0; i < count; ++i) {
        if (lengths[i] < 0 || lengths[i] > KWHUFFMAN_MAX_BITS) {
            tree.Free();
            return KWERR;
        }
    }
    if (count <= KWHUFFMAN_MAX_SYMBOLS && IsComplete(count, lengths) &&
        (canonical || AreCanonical(count, lengths, codes))) {
        return tree.MakeComplete(count, lengths, codes);
    }
    return tree.MakeGeneral(count, lengths, codes);
}

KWRESULT KwMakeHuffmanTree(KwHuffmanTree &tree, int count, const int *lengths, const unsigned int *codes)
{
    return MakeTree(tree, count, lengths, codes, false);
}

KWRESULT KwMakeCanonicalHuffmanTree(KwHuffmanTree &tree, int count, const int *lengths,
                                    const unsigned int *codes)
{
    return MakeTree(tree, count, lengths, codes, true);
}

// A block of bound nodes with the root in use; an empty tree without memory.
KWRESULT KwHuffmanTree::NewNodes(int bound)
{
    nodes = new (std::nothrow) KwHuffmanTreeNode[bound];
    if (nodes == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwMakeHuffmanTree()");
        Free();
        return KWERR;
    }
    nodeCapacity = bound;
    nodeCount = 1;
    return KWOK;
}

void KwHuffmanTree::DropNodes()
{
    delete[] nodes;
    nodes = nullptr;
    nodeCount = 0;
    nodeCapacity = 0;
}

// Every code into the tree, then the table from the tree.
KWRESULT KwHuffmanTree::MakeGeneral(int count, const int *lengths, const unsigned int *codes)
{
    if (NewNodes(NodeBound(count, lengths)) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < count; ++i) {
        if (lengths[i] != 0 && Insert(i, lengths[i], codes[i]) != KWOK) {
            Free();
            return KWERR;
        }
    }
    if (nodes->IsLeaf()) {
        FillEntries(0, 0, KwHuffmanTableEntry{0, 1, KwHuffmanTableEntry::MISSING});
        return KWOK;  // no codes: every entry is missing
    }
    FillTable(nodes, 0, 0);
    return KWOK;
}
