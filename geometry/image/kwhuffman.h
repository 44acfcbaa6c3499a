#ifndef KWHUFFMAN_H
#define KWHUFFMAN_H

// Huffman codes of the inflater: canonical code assignment from code
// lengths (the DEFLATE rule), the decoding tree, and a lookup table over the
// tree's first KWHUFFMAN_TABLE_BITS levels that decodes most symbols with
// one index instead of one step per bit. A literal tree's table may also
// hold pairs: where the bits of an index hold a literal's whole code and
// then another literal's, the entry gives both.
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
//   is counted in KwHuffmanTreeLeakTracker. For a complete code in canonical
//   form (every path ends in a symbol: what DEFLATE's encoders write) the
//   nodes hold only the codes longer than the table, which decodes the rest;
//   the table and the decoding are those of the whole tree.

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
    enum { MISSING = 0, LEAF = 1, SUBTREE = 2, PAIR = 3 };
    // The kind is in the low three bits. In a literal tree's table, the
    // entries of one literal (a leaf below 256) and of a pair carry the
    // LITERALS mark; a pair keeps its first code's length above it.
    enum { KIND = 7, LITERALS = 8 };
    // LEAF: the symbol; SUBTREE: the node's index in the block; PAIR: the
    // first literal in the low byte, the second in the high one.
    uint16_t value;
    // LEAF: code length; PAIR: both codes' lengths; MISSING: bits up to the
    // missing child.
    uint8_t bits;
    uint8_t kind;

    int Kind() const
    {
        return kind & KIND;
    }
    bool IsPair() const
    {
        return Kind() == PAIR;
    }
    bool IsLiterals() const  // one literal or a pair
    {
        return (kind & LITERALS) != 0;
    }
    int LiteralCount() const
    {
        return IsPair() ? 2 : 1;
    }
    int FirstBits() const  // PAIR: the first literal's code length
    {
        return kind >> 4;
    }
};

class KwHuffmanTree
{
public:
    KwHuffmanTree();
    ~KwHuffmanTree();
    KwHuffmanTree(const KwHuffmanTree &) = delete;
    KwHuffmanTree &operator=(const KwHuffmanTree &) = delete;

    void Free();  // back to an empty tree
    // Marks the entries of a literal (symbol below 256), and turns those
    // whose bits hold two whole literal codes into pairs.
    void MarkLiterals();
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

    // The two ways of making the tree and its table (KwMakeHuffmanTree).
    void DropNodes();
    KWRESULT MakeComplete(int count, const int *lengths, const unsigned int *codes);
    KWRESULT MakeGeneral(int count, const int *lengths, const unsigned int *codes);

private:
    KwHuffmanTreeNode *nodes;  // nodes[0] is the root
    int nodeCount;
    int nodeCapacity;
    KwHuffmanTableEntry table[1 << KWHUFFMAN_TABLE_BITS];

    KwHuffmanTreeNode *NewNode();
    KWRESULT NewNodes(int bound);
    KWRESULT Insert(int symbol, int length, unsigned int code);
    void FillTable(const KwHuffmanTreeNode *node, int depth, uint32_t prefix);
    void FillEntries(uint32_t prefix, int depth, const KwHuffmanTableEntry &entry);
    void FillSubtrees(const KwHuffmanTreeNode *node, int depth, uint32_t prefix);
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
// The same for codes that KwMakeHuffmanCode gave for the lengths, which
// saves finding out whether they are canonical.
KWRESULT KwMakeCanonicalHuffmanTree(KwHuffmanTree &tree, int count, const int *lengths,
                                    const unsigned int *codes);

#endif
