#ifndef AVRECORD_H
#define AVRECORD_H

// AvRecord<T>: the history of one simulated thing, a time-ordered sequence
// of samples (a time in seconds and one element T) kept in a chain of blocks
// of AVRECORD_BLOCK_SIZE slots.
//
// Appending never moves earlier samples: a block that becomes full stays
// where it is and an empty block is linked behind it at once, so every block
// before the current one holds exactly AVRECORD_BLOCK_SIZE samples and the
// first-index of a block is the number of samples before it. When that new
// block cannot be allocated, the append still succeeded but AddElement
// returns 0 and the record has no current block; the next append links a new
// block at the end of the chain whose first-index is the total so far, so
// indices and the count stay right after a memory shortage.
//
// Look-ups by time answer the sample that begins the interval holding t
// (t equal to the newest sample's time included); times before the first
// sample or after the last are not found. Look-ups by index and by time start
// at the block of the last successful look-up, so sequential replay and
// writing cost nearly constant time per step.
//
// Samples must be appended in time order; the callers refuse a sample that
// is not later than the newest one. Pointers returned by the look-ups stay
// valid until the record is thinned, its old blocks are dropped, or it is
// deleted.

#include <new>

#include "core/kwlog.h"
#include "geometry/kwvec.h"

enum { AVRECORD_BLOCK_SIZE = 1024 };

template <class T>
struct AvRecordBlock
{
    int count;       // samples in this block
    int firstIndex;  // index in the whole record of slot 0
    double time[AVRECORD_BLOCK_SIZE];
    T element[AVRECORD_BLOCK_SIZE];
    AvRecordBlock *next;
    AvRecordBlock *prev;

    AvRecordBlock() : count(0), firstIndex(0), next(nullptr), prev(nullptr)
    {
    }
    double FirstTime() const
    {
        return time[0];
    }
    double LastTime() const
    {
        return time[count - 1];
    }
};

template <class T>
class AvRecord
{
public:
    typedef AvRecordBlock<T> Block;

    AvRecord() : head(nullptr), total(0), currentCount(0), current(nullptr), cache(nullptr)
    {
    }
    virtual ~AvRecord()
    {
        DeleteBlockChain(head);
    }
    AvRecord(const AvRecord &) = delete;
    AvRecord &operator=(const AvRecord &) = delete;

    // 1 on success; 0 when memory ran out (see the head of this file).
    int AddElement(const T &element, double t);
    int GetNumElement() const
    {
        return total;
    }
    // 1 and the index of the sample that begins the interval holding t; else
    // 0 and index -1.
    int GetIndexFromTime(int &index, double t);
    // The sample at index and its time; null and time 0 outside the record.
    T *GetElement(double &t, int index);
    T *GetFirstElement(double &t);
    // The time of the first sample, or 0.0 for an empty record.
    const double &GetFirstTime() const;
    T *GetLastElement(double &t);
    // When a second block exists and holds more than half a block, every
    // block but the last is dropped and the last one's samples are renumbered
    // from 0. Always 1.
    int DeleteOldBlocks();
    // Deletes the block and every block after it.
    static void DeleteBlockChain(Block *block);

private:
    Block *head;
    int total;
    int currentCount;
    Block *current;
    Block *cache;

    Block *LastBlock() const;
    int Answer(int &index, Block *b, double t);
    Block *WalkStart(double t) const;
};

template <class T>
int AvRecord<T>::AddElement(const T &element, double t)
{
    if (current == nullptr) {
        Block *b = new (std::nothrow) Block;
        if (b == nullptr) {
            return 0;
        }
        b->time[0] = t;
        b->element[0] = element;
        b->count = 1;
        b->firstIndex = total;
        Block *last = LastBlock();
        if (last == nullptr) {
            head = b;
        } else {
            last->next = b;
            b->prev = last;
        }
        current = b;
        currentCount = 1;
        ++total;
        return 1;
    }
    current->time[current->count] = t;
    current->element[current->count] = element;
    ++current->count;
    ++currentCount;
    ++total;
    if (currentCount != current->count) {
        KwLog(KWLOG_ERROR, "Error 1@AvRecord::AddElement\n");
    }
    if (current->count < AVRECORD_BLOCK_SIZE) {
        return 1;
    }
    Block *b = new (std::nothrow) Block;
    currentCount = 0;
    if (b == nullptr) {
        current = nullptr;
        return 0;
    }
    b->firstIndex = total;
    b->prev = current;
    current->next = b;
    current = b;
    return 1;
}

template <class T>
typename AvRecord<T>::Block *AvRecord<T>::LastBlock() const
{
    Block *b = current != nullptr ? current : head;
    while (b != nullptr && b->next != nullptr) {
        b = b->next;
    }
    return b;
}

// The answer of one block for t, by the rules of the walk from the head.
template <class T>
int AvRecord<T>::Answer(int &index, Block *b, double t)
{
    if (b->count == 0) {
        return 0;
    }
    if (b->FirstTime() <= t && t < b->LastTime()) {
        int lo = 0, hi = b->count - 1;
        while (hi - lo >= 2) {
            int mid = (lo + hi) / 2;
            if (t < b->time[mid]) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        index = b->firstIndex + lo;
        return 1;
    }
    const Block *n = b->next;
    if (t == b->LastTime() || (n != nullptr && n->count > 0 && b->LastTime() <= t && t < n->FirstTime())) {
        index = b->firstIndex + b->count - 1;
        return 1;
    }
    return 0;
}

// The block from which a forward walk gives the same answer as one from the
// head: back from the cache while an earlier block could still answer.
template <class T>
typename AvRecord<T>::Block *AvRecord<T>::WalkStart(double t) const
{
    Block *b = cache != nullptr ? cache : head;
    while (b != nullptr && b->prev != nullptr) {
        const Block *p = b->prev;
        int earlier = p->count > 0 && t <= p->LastTime();
        int between = b->count == 0 || t < b->FirstTime();
        if (!earlier && !between) {
            break;
        }
        b = b->prev;
    }
    return b;
}

template <class T>
int AvRecord<T>::GetIndexFromTime(int &index, double t)
{
    for (Block *b = WalkStart(t); b != nullptr; b = b->next) {
        if (Answer(index, b, t) == 1) {
            cache = b;
            return 1;
        }
    }
    index = -1;
    return 0;
}

template <class T>
T *AvRecord<T>::GetElement(double &t, int index)
{
    Block *b = cache != nullptr ? cache : head;
    while (b != nullptr && index < b->firstIndex) {
        b = b->prev;
    }
    while (b != nullptr && index >= b->firstIndex + b->count) {
        b = b->next;
    }
    if (b == nullptr || index < b->firstIndex) {
        t = 0.0;
        return nullptr;
    }
    cache = b;
    int slot = index - b->firstIndex;
    t = b->time[slot];
    return &b->element[slot];
}

template <class T>
T *AvRecord<T>::GetFirstElement(double &t)
{
    if (head == nullptr || head->count == 0) {
        t = 0.0;
        return nullptr;
    }
    t = head->time[0];
    return &head->element[0];
}

template <class T>
const double &AvRecord<T>::GetFirstTime() const
{
    static const double zero = 0.0;
    if (head == nullptr || head->count == 0) {
        return zero;
    }
    return head->time[0];
}

template <class T>
T *AvRecord<T>::GetLastElement(double &t)
{
    Block *b = LastBlock();
    if (b != nullptr && b->count == 0) {
        b = b->prev;
    }
    if (b == nullptr || b->count == 0) {
        t = 0.0;
        return nullptr;
    }
    t = b->LastTime();
    return &b->element[b->count - 1];
}

template <class T>
int AvRecord<T>::DeleteOldBlocks()
{
    if (head == nullptr || head->next == nullptr || head->next->count <= AVRECORD_BLOCK_SIZE / 2) {
        return 1;
    }
    Block *last = LastBlock();
    last->prev->next = nullptr;
    DeleteBlockChain(head);
    last->prev = nullptr;
    last->firstIndex = 0;
    head = last;
    current = last->count < AVRECORD_BLOCK_SIZE ? last : nullptr;
    currentCount = last->count;
    total = last->count;
    cache = last;
    return 1;
}

template <class T>
void AvRecord<T>::DeleteBlockChain(Block *block)
{
    // Iterative, so a long record cannot exhaust the stack.
    while (block != nullptr) {
        Block *next = block->next;
        delete block;
        block = next;
    }
}

// A copy of the source keeping only samples at least minInterval apart (the
// first and the last always); the number of samples left out. For an empty
// source, 0 and the output untouched. The output is null when memory ran
// out (the count is then still that of the samples not copied).
template <class T>
int AvThinRecord(AvRecord<T> *&out, AvRecord<T> &source, double minInterval)
{
    int n = source.GetNumElement();
    if (n == 0) {
        return 0;
    }
    AvRecord<T> *thin = new (std::nothrow) AvRecord<T>;
    out = thin;
    if (thin == nullptr) {
        return n;
    }
    double t;
    source.GetElement(t, 0);
    double threshold = t - KwTolerance;
    int kept = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const T *e = source.GetElement(t, i);
        if (t >= threshold) {
            thin->AddElement(*e, t);
            threshold = t + minInterval;
            ++kept;
        }
    }
    const T *last = source.GetElement(t, n - 1);
    thin->AddElement(*last, t);
    return n - kept - 1;
}

#endif
