/*
 * Checks an ordered container whose items come in blocks from an allocator that several containers
 * can share. Items go back to the allocator's free list when deleted, and a container can keep a
 * cache of positions that is valid up to a certain length. The first tests pin down single rules:
 * refused handles, cache validity, reuse order, block lifetime and lack of memory. The last one
 * runs a long random sequence and compares both containers with Model, a plain description of the
 * same behaviour, after each step.
 */
#include "core/kwlistcontainer.h"

#include <stdint.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"
#include "tests/support/testoutput.h"

namespace {

// An element that counts its live instances, so the tests see when blocks
// construct and destroy them.
struct Payload {
    // Counts the elements of whole blocks, so free items are included and a block of four adds 4
    // at once.
    static int alive;
    int value;
    Payload() : value(-1)
    {
        ++alive;
    }
    ~Payload()
    {
        --alive;
    }
    // Assignment creates no object and leaves the count alone.
    Payload &operator=(const Payload &) = default;
};
int Payload::alive = 0;

typedef KwListItem<Payload> Item;
typedef KwListContainer<Payload> Container;
typedef KwListAllocator<Payload> Allocator;

// Item i holds the value i, so after a fill the index in the returned vector, the position and the
// value agree. It relies on Create not returning null.
std::vector<Item *> Fill(Container &c, int n)
{
    std::vector<Item *> items;
    for (int i = 0; i < n; ++i) {
        Item *item = c.Create();
        item->element.value = i;
        items.push_back(item);
    }
    return items;
}

// Walks with FindNext, which starts at the first item when given null and returns null after the
// last. No position lookup is involved, so the result can serve to check the cache.
std::vector<int> Values(const Container &c)
{
    std::vector<int> v;
    for (const Item *i = c.FindNext(nullptr); i != nullptr; i = c.FindNext(i)) {
        v.push_back(i->element.value);
    }
    return v;
}

TEST(KwListContainer, MisusedHandlesAreRefused)
{
    Allocator pool(4);
    // Both containers draw from one pool, so a foreign item differs only in its owner, not in its
    // allocator.
    Container a(&pool), b(&pool);
    std::vector<Item *> mine = Fill(a, 3);
    Item *foreign = b.Create();
    foreign->element.value = 99;

    struct Row {
        const char *name;
        KWRESULT result;
        const char *message;
    };
    aerotest::CaptureStdout out;
    const Item *none = nullptr;
    // The rows are evaluated from top to bottom, which fixes the order of the messages. GetId has
    // no result code, so its -1 is turned into KWERR to fit the table.
    std::vector<Row> rows = {
        {"Delete null", a.Delete(none), "KwListContainer::Delete\n  NULL pointer is given.\n"},
        {"Delete foreign", a.Delete(foreign),
         "KwListContainer::Delete\n"
         "  Attempted to delete an item not belonging to the container.\n"},
        {"MoveItemToEnd foreign", a.MoveItemToEnd(foreign),
         "KwListContainer::MoveItemToEnd\n"
         "  Attempted to access an item that does not belong to this container.\n"},
        {"MoveItemBefore itself", a.MoveItemBefore(mine[0], mine[0]),
         "KwListContainer::MoveItemBefore\n  Invalid pointer.\n"},
        {"MoveItemBefore foreign", a.MoveItemBefore(mine[0], foreign),
         "KwListContainer::MoveItemBefore\n  Invalid pointer.\n"},
        {"Transfer null", a.Transfer(none, &b), "KwListContainer::Transfer\n  NULL pointer is given.\n"},
        {"Transfer foreign", a.Transfer(foreign, &b),
         "KwListContainer::Transfer\n"
         "  Attempted to transfer an item not belonging to this container.\n"},
        {"GetId foreign", a.GetId(foreign) == -1 ? KWERR : KWOK,
         "KwListContainer::GetId()\n  Tried to access a list item of different list.\n"},
    };
    std::string text = out.Take();
    std::string expected;
    for (const Row &r : rows) {
        EXPECT_EQ(KWERR, r.result) << r.name;
        expected += r.message;
    }
    EXPECT_EQ(expected, text);
    // The refused calls must leave both containers and the owner of the foreign item unchanged.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Values(a));
    EXPECT_EQ((std::vector<int>{99}), Values(b));
    EXPECT_EQ(&b, foreign->GetOwner());
}

TEST(KwListContainer, GetItemFromIdOutOfRange)
{
    Allocator pool(4);
    Container empty(&pool), two(&pool);
    Fill(two, 2);
    struct Row {
        const Container *c;
        int id;
    } rows[] = {{&empty, 0}, {&two, -1}, {&two, 2}};
    // Valid ids run from 0 to GetN() - 1, so an empty container has none and two items end at id
    // 1.
    for (const Row &r : rows) {
        aerotest::CaptureStdout out;
        EXPECT_EQ(nullptr, r.c->GetItemFromId(r.id));
        EXPECT_EQ("KwListContainer::GetItemFromId()\n  Index out of range.\n", out.Take());
    }
}

// Each change lowers the valid cache length to the first changed position;
// lookups below it come from the cache and beyond it from a walk, and both
// must give the true order.
TEST(KwListContainer, CacheStaysValidUpToTheFirstChange)
{
    struct Row {
        const char *name;
        void (*change)(Container &, std::vector<Item *> &);
        // The length may be lower than strictly needed: moving 8 before 5 leaves positions 0 to 4
        // as they were, yet 4 is expected. It must not be too high, since a stale cached position
        // would then be returned.
        int validLength;
    } rows[] = {
        {"delete 3", [](Container &c, std::vector<Item *> &v) { c.Delete(v[3]); }, 3},
        {"move 8 before 5", [](Container &c, std::vector<Item *> &v) { c.MoveItemBefore(v[8], v[5]); }, 4},
        {"move 2 before 7", [](Container &c, std::vector<Item *> &v) { c.MoveItemBefore(v[2], v[7]); }, 2},
        {"move 0 before 1", [](Container &c, std::vector<Item *> &v) { c.MoveItemBefore(v[0], v[1]); }, 0},
        {"move 4 to end", [](Container &c, std::vector<Item *> &v) { c.MoveItemToEnd(v[4]); }, 4},
        {"move last to end", [](Container &c, std::vector<Item *> &v) { c.MoveItemToEnd(v[9]); }, 10},
        {"create", [](Container &c, std::vector<Item *> &) { c.Create()->element.value = 10; }, 10},
        {"decache", [](Container &c, std::vector<Item *> &) { c.Decache(); }, 0},
    };
    for (const Row &r : rows) {
        // Each row gets a fresh pool and container, so ten cached items are the starting point
        // every time.
        Allocator pool(3);
        Container c(&pool);
        std::vector<Item *> items = Fill(c, 10);
        c.Encache();
        r.change(c, items);
        EXPECT_EQ(r.validLength, c.GetValidCacheLength()) << r.name;
        // The reference order comes from following the links, which does not depend on the cache
        // under test.
        std::vector<int> order = Values(c);
        for (int id = 0; id < c.GetN(); ++id) {
            const Item *item = c.GetItemFromId(id);
            ASSERT_NE(nullptr, item) << r.name;
            EXPECT_EQ(order[id], item->element.value) << r.name << " id " << id;
            EXPECT_EQ(id, c.GetId(item)) << r.name << " id " << id;
        }
        // Caching again covers all items, including one created since, and must not alter the
        // order.
        c.Encache();
        EXPECT_EQ(c.GetN(), c.GetValidCacheLength()) << r.name;
        EXPECT_EQ(order, Values(c)) << r.name;
    }
}

TEST(KwListContainer, TransferredItemIsNotCachedInItsNewContainer)
{
    Allocator pool(4);
    Container a(&pool), b(&pool);
    std::vector<Item *> fromA = Fill(a, 5);
    Fill(b, 6);
    a.Encache();
    b.Encache();
    ASSERT_EQ(KWOK, a.Transfer(fromA[1], &b));
    // The item joins the end of b, behind positions 0 to 5. If its old position were looked up in
    // the cache of b, it would meet a different item there.
    EXPECT_EQ(6, b.GetId(fromA[1]));  // its old position 1 is in b's cache range
    // Position 1 is the first one changed in a, so only position 0 stays cached, and the old item
    // 4 moves up to 3.
    EXPECT_EQ(1, a.GetValidCacheLength());
    EXPECT_EQ(4, a.GetN());
    EXPECT_EQ(7, b.GetN());
    EXPECT_EQ(3, a.GetId(fromA[4]));
}

TEST(KwListContainer, SharedAllocatorHandsOutFirstInFirstOut)
{
    Allocator pool(2);
    Container a(&pool), b(&pool);
    // Two items use up the first block of two, so the next Create has to open another.
    std::vector<Item *> items = Fill(a, 2);  // one block, now used up
    Item *b0 = b.Create();                   // from a second block, which has one more
    // The freed item joins the end of the free list, behind the spare one of the second block.
    a.Delete(items[0]);
    // The second block's spare item was freed earlier, so it comes first.
    Item *next = b.Create();
    EXPECT_NE(items[0], next);
    EXPECT_NE(b0, next);
    EXPECT_EQ(items[0], b.Create());
    // Nothing resets the element on reuse, so code that creates an item must set its content
    // itself.
    EXPECT_EQ(0, items[0]->element.value);  // a reused item keeps its element
}

TEST(KwListContainer, AllocatorMayDieBeforeItsItems)
{
    int aliveBefore = Payload::alive;
    Allocator *pool = new Allocator(4);
    Container c(pool);
    std::vector<Item *> items = Fill(c, 6);  // two blocks
    c.Delete(items[5]);
    // Blocks with items in use outlive their allocator: 2 blocks of 4 keep all 8 elements alive,
    // though only 5 items are still in use.
    delete pool;  // both blocks still have items in use
    EXPECT_EQ(aliveBefore + 8, Payload::alive);
    EXPECT_EQ(4, items[4]->element.value);
    c.Delete(items[4]);  // the last item of the second block frees it
    EXPECT_EQ(aliveBefore + 4, Payload::alive);
    // Gives back items 0 to 3, the last ones in use in the first block, which frees that block
    // too.
    c.CleanUp();
    EXPECT_EQ(aliveBefore, Payload::alive);
    EXPECT_EQ(0, c.GetN());
}

TEST(KwListContainer, CollectGarbageFreesIdleBlocks)
{
    int aliveBefore = Payload::alive;
    Allocator pool(4);
    {
        Container c(&pool);
        Fill(c, 9);
        // Nine items need three blocks of 4, or 12 elements. The ninth is alone in the third
        // block, but deleting it only makes the block idle; the memory goes when garbage is
        // collected.
        c.Delete(c.GetItemFromId(8));  // the third block is idle now
        pool.CollectGarbage();
        EXPECT_EQ(aliveBefore + 8, Payload::alive);
        // The 8 remaining items fill the two blocks left, so a new block brings the count back to
        // 12.
        Item *again = c.Create();  // a new block after the collection
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(aliveBefore + 12, Payload::alive);
    }
    // The container has gone out of scope and returned its items, so all blocks are idle and can
    // be freed.
    pool.CollectGarbage();
    EXPECT_EQ(aliveBefore, Payload::alive);
    aerotest::CaptureStdout out;
    pool.SelfDiagnostic();
    EXPECT_EQ(
        "KwListAllocator::SelfDiagnostic()\n  nUnit=4\n  0 available items.\n"
        "  0 preallocations.\n  0 used items.\n  0 total number of items.\n"
        "  nPrealloc*nUnit=0\n",
        out.Take());
}

TEST(KwListContainer, ItemsAreReusedWithoutHeapTraffic)
{
    Allocator pool(8);
    Container c(&pool);
    std::vector<Item *> items = Fill(c, 8);
    // Counting starts once the single block is full. Each round then frees one item and takes that
    // same one again, as it is the only free one.
    aerotest::CountAllocations count;
    for (int round = 0; round < 100; ++round) {
        c.Delete(c.FindNext(nullptr));
        c.Create();
    }
    EXPECT_EQ(0, count.Count());
}

TEST(KwListContainer, CreateWithoutMemoryGivesNull)
{
    Allocator pool(4);
    Container c(&pool);
    aerotest::CaptureErrors errors;
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(nullptr, c.Create());
    }
    ASSERT_EQ(1u, errors.calls.size());
    EXPECT_EQ("KwListAllocator::Create()", errors.calls[0].function);
    // A failed Create adds nothing, and the fills below show that the container works once memory
    // is back.
    EXPECT_EQ(0, c.GetN());
    Fill(c, 3);
    {
        aerotest::FailAllocations fail;
        // A missing cache costs only speed, so the result is still KWOK; the failure shows up in
        // the recorded errors, and item 2 is then found by walking.
        EXPECT_EQ(KWOK, c.Encache());  // no cache, the container keeps working
    }
    EXPECT_EQ("KwListAllocator::Encache()", errors.calls.back().function);
    EXPECT_EQ(0, c.GetValidCacheLength());
    EXPECT_EQ(2, c.GetItemFromId(2)->element.value);
}

// ---- model-based test ------------------------------------------------------

// A small deterministic generator (xorshift), the same in every build.
class Random
{
public:
    // The seed must not be 0: shifting and combining 0 gives 0 again, so the sequence would never
    // leave it.
    explicit Random(uint32_t seed) : state(seed)
    {
    }
    // Gives a number from 0 to n - 1, or 0 when n is not positive. The state advances in both
    // cases.
    int Below(int n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return n > 0 ? (int)(state % (uint32_t)n) : 0;
    }

private:
    uint32_t state;
};

// The plain reference: each container's items in order and its cursor, and
// the allocator's free list with the block of each free item. Blocks are
// arrays, so when a new block is opened the addresses of its other items are
// known from the first one.
struct Model {
    // The allocator under test is built with this same number. If they differed, the model would
    // open blocks at the wrong moments.
    static const int kUnit = 3;
    std::vector<Item *> order[2];
    // Null stands for the place before the first item, and is reached again after the last.
    Item *cursor[2] = {nullptr, nullptr};
    std::deque<std::pair<Item *, int>> freeList;  // (item, block)
    // Indexed by block number. Numbers are not reused, so a freed block keeps its entry at 0.
    std::vector<int> used;                        // per block
    // The block of every item of a live block; a freed block's addresses
    // may come back in a later one.
    std::map<const Item *, int> blockOf;

    // Called after the real Create. An empty free list means that a block had to be opened, with
    // this item as its first, so its kUnit neighbours join the list in address order before the
    // front is compared.
    void Created(int c, Item *item)
    {
        if (freeList.empty()) {
            int block = (int)used.size();
            used.push_back(0);
            for (int k = 0; k < kUnit; ++k) {
                freeList.push_back({item + k, block});
                blockOf[item + k] = block;
            }
        }
        EXPECT_EQ(freeList.front().first, item) << "free list order";
        int block = freeList.front().second;
        freeList.pop_front();
        used[block]++;
        order[c].push_back(item);
    }
    void GivenBack(Item *item)
    {
        int block = blockOf.at(item);
        used[block]--;
        // Returned items queue at the back while new ones are taken from the front, which gives
        // the first-in, first-out order.
        freeList.push_back({item, block});
    }
    // An item leaving the container moves the cursor on; a moved one keeps it.
    void Removed(int c, Item *item, bool leaves = true)
    {
        auto &o = order[c];
        auto at = std::find(o.begin(), o.end(), item);
        if (leaves && cursor[c] == item) {
            // The successor has to be read before the erase below, which closes the gap and makes
            // the iterator invalid.
            cursor[c] = at + 1 != o.end() ? *(at + 1) : nullptr;
        }
        o.erase(at);
    }
    void Collected()
    {
        std::deque<std::pair<Item *, int>> kept;
        for (auto &f : freeList) {
            // Free items of a block with nothing in use disappear with it; the others keep their
            // order in the queue.
            if (used[f.second] > 0) {
                kept.push_back(f);
            }
        }
        freeList = kept;
    }
};

// Compares one container with the model by four routes: walking forwards, by position, by item and
// walking backwards. It uses fatal checks, which only leave this function, so the caller has to
// test for them.
void ExpectSame(const Model &m, int c, const Container &container)
{
    const std::vector<Item *> &o = m.order[c];
    ASSERT_EQ((int)o.size(), container.GetN());
    ASSERT_LE(container.GetValidCacheLength(), container.GetN());
    const Item *walk = container.FindNext(nullptr);
    for (int k = 0; k < (int)o.size(); ++k, walk = container.FindNext(walk)) {
        ASSERT_EQ(o[k], walk) << "position " << k;
        ASSERT_EQ(o[k], container.GetItemFromId(k)) << "position " << k;
        ASSERT_EQ(k, container.GetId(o[k])) << "position " << k;
        ASSERT_EQ(&container, o[k]->GetOwner());
    }
    // The container must end where the model does; a further item would show up here.
    ASSERT_EQ(nullptr, walk);
    const Item *back = container.FindPrev(nullptr);
    for (int k = (int)o.size() - 1; k >= 0; --k, back = container.FindPrev(back)) {
        ASSERT_EQ(o[k], back) << "backwards " << k;
    }
}

TEST(KwListContainer, RandomOperationsOnTwoContainersMatchAPlainReference)
{
    Allocator pool(Model::kUnit);
    Container containers[2] = {Container(&pool), Container(&pool)};
    Model m;
    // The fixed seed makes each run perform the same steps, so a reported step number can be
    // reached again.
    Random random(0x2545F491u);
    int verbose = kwVerbose;  // misuse steps would print their refusals
    KwVerboseOff();
    for (int step = 0; step < 3000; ++step) {
        int c = random.Below(2);
        Container &self = containers[c];
        Container &other = containers[1 - c];
        std::vector<Item *> &o = m.order[c];
        Item *any = o.empty() ? nullptr : o[random.Below((int)o.size())];
        Item *foreign = m.order[1 - c].empty() ? nullptr
                                               : m.order[1 - c][random.Below((int)m.order[1 - c].size())];
        // Of the 12 choices, 9 to 11 create an item. Above 40 items they are left out, which keeps
        // the lists short enough to compare in full after each step.
        int op = random.Below(o.size() > 40 ? 9 : 12);
        switch (op) {
        case 0:
            if (foreign != nullptr) {
                // Refused calls have no counterpart in the model, so the comparison after the step
                // shows whether they changed anything.
                ASSERT_EQ(KWERR, self.Delete(foreign));
                ASSERT_EQ(KWERR, self.MoveItemToEnd(foreign));
                ASSERT_EQ(-1, self.GetId(foreign));
            }
            break;
        case 1:
            if (any != nullptr) {
                ASSERT_EQ(KWOK, self.Delete(any));
                m.Removed(c, any);
                m.GivenBack(any);
            }
            break;
        case 2:
            if (any != nullptr) {
                ASSERT_EQ(KWOK, self.MoveItemToEnd(any));
                // A move within the container keeps the cursor on the item, hence false; deleting
                // and transferring push it on to the successor.
                m.Removed(c, any, false);
                o.push_back(any);
            }
            break;
        case 3: {
            Item *before = o.empty() ? nullptr : o[random.Below((int)o.size())];
            if (any != nullptr && any != before) {
                ASSERT_EQ(KWOK, self.MoveItemBefore(any, before));
                m.Removed(c, any, false);
                // The target is searched for after the item was taken out, because the removal may
                // have shifted it by one position.
                o.insert(before != nullptr ? std::find(o.begin(), o.end(), before) : o.end(), any);
            }
            break;
        }
        case 4:
            if (any != nullptr) {
                ASSERT_EQ(KWOK, self.Transfer(any, &other));
                m.Removed(c, any);
                // A transferred item stays in use and keeps its block, so nothing is given back to
                // the free list.
                m.order[1 - c].push_back(any);
            }
            break;
        case 5:
            self.Encache();
            ASSERT_EQ(self.GetN(), self.GetValidCacheLength());
            break;
        case 6: {
            // The cursor goes from null to the first item, then along the order, and from the last
            // back to null. With items A and B the steps give A, B, null, A.
            Item *expected = m.cursor[c] == nullptr ? (o.empty() ? nullptr : o[0])
                                                    : (m.cursor[c] == o.back() ? nullptr
                                                       : *(std::find(o.begin(), o.end(), m.cursor[c]) + 1));
            m.cursor[c] = expected;
            ASSERT_EQ(expected, self.StepPointer());
            break;
        }
        case 7:
            // Emptying the container happens in one of eight draws on average; otherwise
            // collection would seldom meet partly used blocks.
            if (random.Below(8) == 0) {
                for (Item *item : o) {
                    // Items are queued in container order, the order in which later Create calls
                    // must hand them out again.
                    m.GivenBack(item);
                }
                o.clear();
                m.cursor[c] = nullptr;
                self.CleanUp();
            } else {
                pool.CollectGarbage();
                m.Collected();
            }
            break;
        case 8:
            // Dropping the cache changes no order, so the model has nothing to record.
            self.Decache();
            break;
        default: {
            Item *item = self.Create();
            ASSERT_NE(nullptr, item);
            m.Created(c, item);
            item->element.value = step;
            break;
        }
        }
        // Both containers are checked whichever one was used, because they share a pool and a
        // transfer changes both.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(m, 0, containers[0])) << "step " << step << " op " << op;
        ASSERT_NO_FATAL_FAILURE(ExpectSame(m, 1, containers[1])) << "step " << step << " op " << op;
    }
    // Other tests compare printed refusals, so the setting found at the start is put back.
    kwVerbose = verbose;
    // The free list the allocator reports agrees with the model.
    aerotest::CaptureStdout report;
    pool.SelfDiagnostic();
    std::string text = report.Take();
    // The number of free items depends on each earlier creation, deletion and collection, so
    // agreement here checks the bookkeeping of the whole run.
    EXPECT_NE(std::string::npos,
              text.find("  " + std::to_string(m.freeList.size()) + " available items.\n"));
    EXPECT_EQ(std::string::npos, text.find("not pointing"));
    EXPECT_EQ(std::string::npos, text.find("does not match"));
}

}  // namespace
