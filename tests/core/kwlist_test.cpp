/*
 * Checks a doubly linked list that has no separate list object: a list is known by its top node,
 * and static functions take nodes and return the new top. Append joins lists, Detach takes one
 * node out, and Encache adds an index that Seek can use until a change drops or renumbers it.
 * ExpectConsistent compares links, top, last and cache with a plain walk, and the tests call it
 * after structural changes. Nodes come from new, so each test also deletes what it made.
 */
#include "core/kwlist.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

typedef KwList<int> Node;

// A list of fresh nodes carrying first, first + 1, ...
Node *Make(int n, int first = 0)
{
    Node *list = nullptr;
    for (int i = 0; i < n; ++i) {
        Node *node = new Node;
        node->element = first + i;
        // The first round appends to null, which makes the node itself the top; later rounds keep
        // that top.
        list = Node::Append(list, node);
    }
    return list;
}

// Reads from the given node to the end, so a middle node yields only the tail.
std::vector<int> Elements(const Node *list)
{
    std::vector<int> v;
    for (; list != nullptr; list = Node::Next(list)) {
        v.push_back(list->element);
    }
    return v;
}

// Links, top and last pointers, and the cache of a whole list, walked from
// its top: every node names the top, neighbours point at each other, and a
// cache (when Seek answers from one) agrees with the order.
void ExpectConsistent(Node *top)
{
    // A fatal failure only leaves this helper; the calling test goes on.
    ASSERT_TRUE(Node::IsTop(top));
    int k = 0;
    const Node *prev = nullptr;
    for (Node *n = top; n != nullptr; n = Node::Next(n), ++k) {
        EXPECT_EQ(top, Node::Top(n)) << k;
        EXPECT_EQ(prev, Node::Prev(n)) << k;
        EXPECT_EQ(n, Node::Seek(top, k)) << k;
        // -1 means the node is not cached. With a cache, the index must equal the position counted
        // by this walk.
        int index = Node::GetCacheIndex(n);
        EXPECT_TRUE(index == -1 || index == k) << k;
        prev = n;
    }
    EXPECT_EQ(prev, Node::Last(top));
    // k is now the length, so this asks for the position just past the end.
    EXPECT_EQ(nullptr, Node::Seek(top, k));
}

TEST(KwList, AppendJoinsWholeLists)
{
    Node *none = nullptr;
    EXPECT_EQ(nullptr, Node::Append(none, none));

    Node *a = Make(3);
    EXPECT_EQ(a, Node::Append(a, none));
    Node *b = Make(2, 10);
    EXPECT_EQ(b, Node::Append(none, b));

    // The nodes of b are linked in, not copied, and a stays the top. From here on b must not be
    // deleted on its own.
    a = Node::Append(a, b);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 10, 11}), Elements(a));
    ExpectConsistent(a);

    // A middle node stands for its whole list, and a middle target for its own.
    Node *c = Make(3, 20);
    aerotest::CaptureStdout out;
    // Neither node given is a top, yet both whole lists are joined: a warning is printed for each,
    // and the result is the top of the first list.
    a = Node::Append(Node::Seek(a, 2), Node::Next(c));
    EXPECT_EQ(
        "KwList <T>::Append()\n  WARNING:Used by a non-top node.\n"
        "KwList <T>::Append()\n  WARNING:Target node is not a top node.\n",
        out.Take());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 10, 11, 20, 21, 22}), Elements(a));
    ExpectConsistent(a);
    Node::DeleteList(a);
}

TEST(KwList, AppendToItselfChangesNothing)
{
    Node *a = Make(3);
    Node::Encache(a);
    aerotest::CaptureStdout out;
    // The last node belongs to the same list, so linking it behind itself would close a loop that
    // no walk could leave.
    EXPECT_EQ(a, Node::Append(a, Node::Last(a)));
    EXPECT_NE(std::string::npos, out.Take().find("  Two lists are identical\n"));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Elements(a));
    ExpectConsistent(a);
    Node::DeleteList(a);
}

TEST(KwList, SeekAndCount)
{
    Node *a = Make(4);
    Node *none = nullptr;
    struct Row {
        int position;
        int expect;  // element, or -1 for null
    } rows[] = {{-1, -1}, {0, 0}, {3, 3}, {4, -1}};
    // The first round has no cache and has to walk; the second repeats the same rows after
    // Encache, so both routes must agree even outside the range.
    for (int cached = 0; cached < 2; ++cached) {
        if (cached) {
            Node::Encache(a);
        }
        for (const Row &r : rows) {
            Node *n = Node::Seek(a, r.position);
            EXPECT_EQ(r.expect, n != nullptr ? n->element : -1) << r.position << " " << cached;
        }
        EXPECT_EQ(4, Node::GetNumObject(a));
    }
    EXPECT_EQ(nullptr, Node::Seek(none, 0));
    EXPECT_EQ(0, Node::GetNumObject(none));

    // Appending drops the cache: the count walks the longer list.
    a = Node::Append(a, Make(2));
    EXPECT_EQ(-1, Node::GetCacheIndex(a));
    EXPECT_EQ(6, Node::GetNumObject(a));

    aerotest::CaptureStdout out;
    // Position 4 of 6 leaves 6 - 4 = 2 nodes to count.
    EXPECT_EQ(2, Node::GetNumObject(Node::Seek(a, 4)));  // counts from the node given
    EXPECT_NE(std::string::npos, out.Take().find("KwList<T>::GetNumObject()\n"
                                                 "  WARNING:Used for non-top node.\n"));
    Node::DeleteList(a);
}

TEST(KwList, DetachEachPlace)
{
    struct Row {
        int size;
        int position;
        bool encache;
        std::vector<int> rest;
    } rows[] = {
        {1, 0, false, {}},
        {3, 0, true, {1, 2}},
        {3, 2, true, {0, 1}},
        {5, 2, true, {0, 1, 3, 4}},
        {5, 1, false, {0, 2, 3, 4}},
    };
    for (const Row &r : rows) {
        Node *a = Make(r.size);
        if (r.encache) {
            Node::Encache(a);
        }
        Node *n = Node::Seek(a, r.position);
        // Returns the top of what is left: null for a single node, the second node when the top
        // goes, and otherwise the old top.
        Node *rest = Node::Detach(n);
        EXPECT_EQ(r.rest, Elements(rest)) << r.size << "/" << r.position;
        if (rest != nullptr) {
            ExpectConsistent(rest);
            EXPECT_EQ((int)r.rest.size(), Node::GetNumObject(rest));
        }
        // The node is a one-node list of its own again.
        EXPECT_TRUE(Node::IsTop(n) && Node::IsLast(n));
        EXPECT_EQ(n, Node::Top(n));
        EXPECT_EQ(n, Node::Last(n));
        EXPECT_EQ(-1, Node::GetCacheIndex(n));
        // Detach hands the node back without freeing it, so it needs its own delete besides the
        // one for the rest.
        delete n;
        Node::DeleteList(rest);
    }
}

TEST(KwList, DetachInTheMiddleKeepsTheCache)
{
    Node *a = Make(5);
    Node::Encache(a);
    // Both nodes are fetched before the change, so the later checks can tell whether the same node
    // moved from position 4 to 3.
    Node *fifth = Node::Seek(a, 4);
    Node *third = Node::Seek(a, 2);
    EXPECT_EQ(a, Node::Detach(third));
    delete third;
    EXPECT_EQ(fifth, Node::Seek(a, 3));
    EXPECT_EQ(3, Node::GetCacheIndex(fifth));  // renumbered: the cache is still in use
    EXPECT_EQ(4, Node::GetNumObject(a));
    ExpectConsistent(a);
    Node::DeleteList(a);
}

TEST(KwList, EncacheOnAMiddleNodeCachesTheWholeList)
{
    Node *a = Make(5);
    Node::Encache(a);
    aerotest::CaptureStdout out;
    // The warning names Decache because Encache clears the old cache first, starting here from a
    // node that is not the top.
    Node::Encache(Node::Seek(a, 2));
    EXPECT_NE(std::string::npos,
              out.Take().find("KwList::Decache()\n  Decache() is used to non-top member.\n"));
    // Detaching through the cache must still renumber correctly.
    Node *second = Node::Seek(a, 1);
    // The returned top can be ignored, since the second node goes and a remains the top.
    Node::Detach(second);
    delete second;
    EXPECT_EQ((std::vector<int>{0, 2, 3, 4}), Elements(a));
    ExpectConsistent(a);
    Node::DeleteList(a);
}

TEST(KwList, EncacheWithoutMemoryStillWorks)
{
    Node *a = Make(3);
    {
        aerotest::FailAllocations fail;
        // The lack of memory is not reported here. The list merely stays without a cache, and Seek
        // falls back to walking.
        Node::Encache(a);
    }
    EXPECT_EQ(-1, Node::GetCacheIndex(a));
    ExpectConsistent(a);
    EXPECT_EQ(3, Node::GetNumObject(a));
    Node::DeleteList(a);
}

TEST(KwList, DuplicateCopiesFromTheNodeOn)
{
    Node *a = Make(3);
    Node *copy = Node::Duplicate(a);
    EXPECT_EQ(Elements(a), Elements(copy));
    // Walks both lists side by side to show that the copy shares no node with the original, which
    // is why each is deleted separately.
    for (Node *m = copy, *n = a; m != nullptr; m = Node::Next(m), n = Node::Next(n)) {
        EXPECT_NE(m, n);
    }
    ExpectConsistent(copy);
    Node::DeleteList(copy);

    // A copy started at position 1 leaves out node 0 and forms a list of two with its own top.
    Node *tail = Node::Duplicate(Node::Seek(a, 1));
    EXPECT_EQ((std::vector<int>{1, 2}), Elements(tail));
    Node::DeleteList(tail);

    aerotest::CaptureStdout out;
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(nullptr, Node::Duplicate(a));
    }
    EXPECT_EQ("KwList::Duplicate\n  LowMemoryWarning\n", out.Take());
    Node::DeleteList(a);
}

// Counts live elements, to see DeleteList destroy every node.
struct Tracked {
    // Raised by the default constructor and lowered by the destructor, so it returns to 0 once all
    // nodes are gone.
    static int alive;
    Tracked()
    {
        ++alive;
    }
    ~Tracked()
    {
        --alive;
    }
    Tracked &operator=(const Tracked &) = default;
};
int Tracked::alive = 0;

TEST(KwList, DeleteListFromAnyNodeDeletesAll)
{
    typedef KwList<Tracked> TNode;
    TNode *list = nullptr;
    for (int i = 0; i < 4; ++i) {
        list = TNode::Append(list, new TNode);
    }
    EXPECT_EQ(4, Tracked::alive);
    // Starts at position 2, yet nodes 0 and 1 must go as well.
    EXPECT_EQ(KWOK, TNode::DeleteList(TNode::Seek(list, 2)));
    EXPECT_EQ(0, Tracked::alive);
    TNode *none = nullptr;
    EXPECT_EQ(KWOK, TNode::DeleteList(none));
}

TEST(KwList, AccessorsOnOneNodeAndOnNull)
{
    Node one;
    EXPECT_TRUE(Node::IsTop(&one));
    EXPECT_TRUE(Node::IsLast(&one));
    EXPECT_EQ(&one, Node::Top(&one));
    EXPECT_EQ(&one, Node::Last(&one));
    EXPECT_EQ(nullptr, Node::Next(&one));

    Node *none = nullptr;
    EXPECT_FALSE(Node::IsTop(none));
    EXPECT_FALSE(Node::IsLast(none));
    EXPECT_EQ(nullptr, Node::Top(none));
    EXPECT_EQ(nullptr, Node::Last(none));
    EXPECT_EQ(nullptr, Node::Next(none));
    EXPECT_EQ(nullptr, Node::Prev(none));
    EXPECT_EQ(nullptr, Node::Detach(none));
    EXPECT_EQ(nullptr, Node::Duplicate(none));
    // These calls have nothing to compare; they pass by returning normally when given null.
    Node::SetNext(none, &one);
    Node::SetPrev(none, &one);
    Node::Encache(none);
    Node::Decache(none);
    Node::Isolate(none);

    // The setters touch their own link only.
    Node other;
    Node::SetNext(&one, &other);
    EXPECT_EQ(&other, Node::Next(&one));
    // Last answers from a stored pointer and does not follow the link just set, so it still names
    // the node itself.
    EXPECT_EQ(&one, Node::Last(&one));
    // Undoes the half-made link, so both local nodes stand alone again before they are destroyed.
    Node::SetNext(&one, nullptr);
}

}  // namespace
