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
    Free();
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

KWRESULT KwMakeHuffmanTree(KwHuffmanTree &tree, int count, const int *lengths,
                           const unsigned int *codes)
{
    tree.Free();
    for (int i = 0; i < count; ++i) {
        if (lengths[i] < 0 || lengths[i] > KWHUFFMAN_MAX_BITS) {
            return KWERR;
        }
    }
    int bound = NodeBound(count, lengths);
    tree.nodes = new (std::nothrow) KwHuffmanTreeNode[bound];
    if (tree.nodes == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwMakeHuffmanTree()");
        return KWERR;
    }
    tree.nodeCapacity = bound;
    tree.nodeCount = 1;
    for (int i = 0; i < count; ++i) {
        if (lengths[i] != 0 && tree.Insert(i, lengths[i], codes[i]) != KWOK) {
            tree.Free();
            return KWERR;
        }
    }
    if (tree.nodes->IsLeaf()) {
        return KWOK;  // no codes: every entry stays missing
    }
    tree.FillTable(tree.nodes, 0, 0);
    return KWOK;
}
