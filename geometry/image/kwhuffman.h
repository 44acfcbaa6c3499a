#ifndef KWHUFFMAN_H
#define KWHUFFMAN_H

// Huffman codes of the inflater: canonical code assignment from code
// lengths (the DEFLATE rule), the decoding tree, and a lookup table over the
// tree's first KWHUFFMAN_TABLE_BITS levels that decodes most symbols with
// one index instead of one step per bit.
//
// Bit order: a code is followed from its most significant bit, and the bit
// read first from the stream is bit 0 of a table index.
//
// Contract:
// - KwMakeHuffmanCode refuses an over-subscribed set of lengths (more codes
//   of some length than the shorter codes leave room for) and lengths outside
//   0..15. An incomplete set is accepted; its unused paths lead to missing
//   nodes, which the decoder reports when a stream follows one.
// - KwHuffmanTree owns its nodes, which come from one block; every node alive
//   is counted in KwHuffmanTreeLeakTracker.

#include <limits.h>
#include <stdint.h>

#include "core/kwresult.h"

extern int KwHuffmanTreeLeakTracker;  // nodes alive

enum {
    KWHUFFMAN_MAX_BITS = 15,
    KWHUFFMAN_TABLE_BITS = 10,
    KWHUFFMAN_MAX_SYMBOLS = 288
};

class KwHuffmanTreeNode
{
public:
    KwHuffmanTreeNode *zero;  // child for bit 0
    KwHuffmanTreeNode *one;   // child for bit 1
    int symbol;               // INT_MAX in inner nodes

    KwHuffmanTreeNode() : zero(nullptr), one(nullptr), symbol(INT_MAX)
    {
        ++KwHuffmanTreeLeakTracker;
    }
    ~KwHuffmanTreeNode()
    {
        --KwHuffmanTreeLeakTracker;
    }
    KwHuffmanTreeNode(const KwHuffmanTreeNode &) = delete;
    KwHuffmanTreeNode &operator=(const KwHuffmanTreeNode &) = delete;

    bool IsLeaf() const
    {
        return zero == nullptr && one == nullptr;
    }
};

// One entry of the lookup table, indexed by the next KWHUFFMAN_TABLE_BITS
// bits of the stream.
struct KwHuffmanTableEntry {
    enum { MISSING = 0, LEAF = 1, SUBTREE = 2 };
    uint16_t value;  // LEAF: the symbol; SUBTREE: the node's index in the block
    uint8_t bits;    // LEAF: code length; MISSING: bits up to the missing child
    uint8_t kind;
};

class KwHuffmanTree
{
public:
    KwHuffmanTree();
    ~KwHuffmanTree();
    KwHuffmanTree(const KwHuffmanTree &) = delete;
    KwHuffmanTree &operator=(const KwHuffmanTree &) = delete;

    void Free();  // back to an empty tree
    const KwHuffmanTreeNode *Root() const
    {
        return nodes;
    }
    const KwHuffmanTreeNode *Node(int index) const
    {
        return nodes + index;
    }
    const KwHuffmanTableEntry &Lookup(uint32_t bits) const
    {
        return table[bits & ((1u << KWHUFFMAN_TABLE_BITS) - 1)];
    }

private:
    friend KWRESULT KwMakeHuffmanTree(KwHuffmanTree &, int, const int *, const unsigned int *);
    KwHuffmanTreeNode *nodes;  // nodes[0] is the root
    int nodeCount;
    int nodeCapacity;
    KwHuffmanTableEntry table[1 << KWHUFFMAN_TABLE_BITS];

    KwHuffmanTreeNode *NewNode();
    KWRESULT Insert(int symbol, int length, unsigned int code);
    void FillTable(const KwHuffmanTreeNode *node, int depth, uint32_t prefix);
    void FillEntries(uint32_t prefix, int depth, const KwHuffmanTableEntry &entry);
};

// Lengths of the fixed literal/length code: 8 for 0-143, 9 for 144-255,
// 7 for 256-279, 8 for 280-287 (lengths has room for 288).
void KwMakeFixedHuffmanCodes(int *lengths);

// Canonical codes for count symbols of the given lengths (0 = unused);
// KWERR for an over-subscribed set or a length outside 0..15.
KWRESULT KwMakeHuffmanCode(int count, const int *lengths, unsigned int *codes);

// Builds the tree and its lookup table; KWERR when the codes are not
// prefix-free or memory runs out (the tree is then empty).
KWRESULT KwMakeHuffmanTree(KwHuffmanTree &tree, int count, const int *lengths,
                           const unsigned int *codes);

#endif
