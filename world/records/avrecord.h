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
// sample or after the last are not found. A directory of the blocks, which
// holds each block's first and last time beside it, makes a look-up by index
// constant time and one by time a bisection over those times (which touches
// no block) and then one inside the one block that can answer; should the
// directory ever fail to grow, look-ups walk the chain from the block of the
// last look-up instead.
//
// A block's slots for elements are raw memory until a sample is appended
// there: a sample costs the construction of its own element only, and the
// memory of a block's unused slots is not touched.
//
// Samples must be appended in time order; the callers refuse a sample that
// is not later than the newest one. Pointers returned by the look-ups stay
// valid until the record is thinned, its old blocks are dropped, or it is
// deleted.

#include <math.h>

#include <new>

#include "core/kwlog.h"
#include "geometry/kwvec.h"

enum { AVRECORD_BLOCK_SIZE = 1024 };

template <class T>
struct AvRecordBlock
{
    int count;       // samples in this block; slots 0..count-1 hold elements
    int firstIndex;  // index in the whole record of slot 0
    AvRecordBlock *next;
    AvRecordBlock *prev;
    double time[AVRECORD_BLOCK_SIZE];

    AvRecordBlock() : count(0), firstIndex(0), next(nullptr), prev(nullptr)
    {
    }
    ~AvRecordBlock()
    {
        for (int i = 0; i < count; ++i) {
            Element(i).~T();
        }
    }
    AvRecordBlock(const AvRecordBlock &) = delete;
    AvRecordBlock &operator=(const AvRecordBlock &) = delete;

    T &Element(int i)
    {
        return *std::launder(reinterpret_cast<T *>(storage + (size_t)i * sizeof(T)));
    }
    // Below AVRECORD_BLOCK_SIZE samples only.
    void Append(const T &element, double t)
    {
        new (storage + (size_t)count * sizeof(T)) T(element);
        time[count] = t;
        ++count;
    }
    double FirstTime() const
    {
        return time[0];
    }
    double LastTime() const
    {
        return time[count - 1];
    }

private:
    alignas(T) unsigned char storage[AVRECORD_BLOCK_SIZE * sizeof(T)];
};

// The last of the times lo..hi that is not after t, given time[lo] <= t <
// time[hi] and times in order. Samples mostly lie evenly (a fixed sampling
// rate), so each round probes where t falls between the two ends and the
// slot after it, which two evenly spread samples settle in one round, then
// halves what is left, so that uneven samples still take logarithmic time.
inline int AvLocateTime(const double *time, int lo, int hi, double t)
{
    while (hi - lo >= 2) {
        double f = (t - time[lo]) / (time[hi] - time[lo]);
        int guess = f >= 0.0 && f < 1.0 ? lo + (int)(f * (hi - lo)) : lo;
        guess = guess > lo ? guess : lo + 1;
        if (t < time[guess]) {
            hi = guess;
        } else {
            lo = guess;
            if (guess + 1 < hi) {
                (t < time[guess + 1] ? hi : lo) = guess + 1;
            }
        }
        if (hi - lo >= 2) {
            int mid = (lo + hi) / 2;
            (t < time[mid] ? hi : lo) = mid;
        }
    }
    return lo;
}

template <class T>
class AvRecord
{
public:
    typedef AvRecordBlock<T> Block;

    AvRecord()
        : head(nullptr), total(0), currentCount(0), current(nullptr), cache(nullptr),
          directory(nullptr), directoryCount(0), directoryCapacity(0), timeBlock(nullptr), timeFirst(NAN), timeLast(NAN)
    {
    }
    virtual ~AvRecord()
    {
        DeleteBlockChain(head);
        delete[] directory;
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
    // Frees the block directory; look-ups then walk the chain, as they do
    // when the directory could not grow.
    void DropDirectory()
    {
        delete[] directory;
        directory = nullptr;
        directoryCount = -1;
    }

private:
    // A block of the directory with its first and last time (NaN while it
    // is empty, so that no comparison takes it).
    struct Entry {
        Block *block;
        double first;
        double last;
    };

    Block *head;
    int total;
    int currentCount;
    Block *current;
    Block *cache;
    // Every block in chain order while directoryCount is not -1; block i
    // holds the samples from i * AVRECORD_BLOCK_SIZE on.
    Entry *directory;
    int directoryCount;
    int directoryCapacity;
    // The block of the last look-up by time through the directory and its
    // times then; NaN for none.
    Block *timeBlock;
    double timeFirst, timeLast;

    void Enlist(Block *b);
    void NoteTimes(Block *b);
    int FindBlockOfTime(double t) const;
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
        b->Append(element, t);
        b->firstIndex = total;
        Block *last = LastBlock();
        if (last == nullptr) {
            head = b;
        } else {
            last->next = b;
            b->prev = last;
        }
        Enlist(b);
        current = b;
        currentCount = 1;
        ++total;
        return 1;
    }
    current->Append(element, t);
    ++currentCount;
    ++total;
    NoteTimes(current);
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
    Enlist(b);
    return 1;
}

template <class T>
void AvRecord<T>::Enlist(Block *b)
{
    if (directoryCount < 0) {
        return;
    }
    if (directoryCount == directoryCapacity) {
        int capacity = directoryCapacity == 0 ? 16 : directoryCapacity * 2;
        Entry *grown = new (std::nothrow) Entry[capacity];
        if (grown == nullptr) {
            DropDirectory();  // walk from now on
            return;
        }
        for (int i = 0; i < directoryCount; ++i) {
            grown[i] = directory[i];
        }
        delete[] directory;
        directory = grown;
        directoryCapacity = capacity;
    }
    directory[directoryCount++].block = b;
    NoteTimes(b);
}

// The directory's times of the last block, which is the only one that
// changes.
template <class T>
void AvRecord<T>::NoteTimes(Block *b)
{
    if (directoryCount <= 0 || directory[directoryCount - 1].block != b) {
        return;
    }
    Entry &e = directory[directoryCount - 1];
    e.first = b->count > 0 ? b->FirstTime() : NAN;
    e.last = b->count > 0 ? b->LastTime() : NAN;
}

// The first block whose last sample is not before t; directoryCount when
// every sample is before t or the record is empty. The empty block that
// follows a full one at the end takes no part: its times are NaN, which no
// comparison takes, and a search that met it would pass over the full block
// before it. Blocks before the last hold the same number of samples, which a
// fixed sampling rate spreads evenly over time: the first probe is the block
// where t falls between the first and the last time, which mostly answers
// at once; a bisection over the directory's last times, between the probe
// and the end it points to, answers otherwise. Each bisection step selects
// rather than branches: at a random time the way is unpredictable.
template <class T>
int AvRecord<T>::FindBlockOfTime(double t) const
{
    int n = directoryCount;
    if (n > 0 && isnan(directory[n - 1].last)) {
        --n;
    }
    if (n == 0) {
        return directoryCount;
    }
    int lo = 0, length = n;  // the answer lies in lo..lo + length
    const double span = directory[n - 1].last - directory[0].first;
    const double f = span > 0.0 ? (t - directory[0].first) / span : -1.0;
    if (f >= 0.0 && f < 1.0) {
        const int probe = (int)(f * n);
        if (!(t <= directory[probe].last)) {
            lo = probe + 1;
            length = n - probe - 1;
        } else if (probe == 0 || !(t <= directory[probe - 1].last)) {
            return probe;
        } else {
            length = probe - 1;
        }
    }
    while (length > 0) {
        int half = length / 2;
        bool after = !(t <= directory[lo + half].last);
        lo = after ? lo + half + 1 : lo;
        length = after ? length - half - 1 : half;
    }
    return lo < n ? lo : directoryCount;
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
        index = b->firstIndex + AvLocateTime(b->time, 0, b->count - 1, t);
        return 1;
    }
    const Block *n = b->next;
    // The next block is looked at only for a time past this one's last.
    if (t == b->LastTime() || (b->LastTime() <= t && n != nullptr && n->count > 0 && t < n->FirstTime())) {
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
    if (directoryCount >= 0) {
        // Look-ups mostly follow the clock: the block of the last look-up
        // answers alone for a time strictly inside it, as the search below
        // would find (samples are later than the ones before them). Its
        // times are kept here, beside the rest of the record, so that a
        // look-up at random pays no memory access for the test; the last
        // time may have grown since, which only makes the test stricter.
        if (timeFirst <= t && t < timeLast) {
            index = timeBlock->firstIndex + AvLocateTime(timeBlock->time, 0, timeBlock->count - 1, t);
            return 1;
        }
        // Block i answers when t is not before its first sample; else only
        // the block before it can, with its last sample.
        int i = FindBlockOfTime(t);
        Block *candidates[2] = {nullptr, nullptr};
        if (i < directoryCount) {
            candidates[0] = directory[i].block;
            candidates[1] = t >= directory[i].first || i == 0 ? nullptr : directory[i - 1].block;
        }
        for (int k = 0; k < 2; ++k) {
            if (candidates[k] != nullptr && Answer(index, candidates[k], t) == 1) {
                cache = timeBlock = candidates[k];
                timeFirst = timeBlock->FirstTime();
                timeLast = timeBlock->LastTime();
                return 1;
            }
        }
        index = -1;
        return 0;
    }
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
    if (directoryCount >= 0) {
        int i = index >= 0 ? index / AVRECORD_BLOCK_SIZE : -1;
        Block *b = i >= 0 && i < directoryCount ? directory[i].block : nullptr;
        if (b == nullptr || index >= b->firstIndex + b->count) {
            t = 0.0;
            return nullptr;
        }
        cache = b;
        t = b->time[index - b->firstIndex];
        return &b->Element(index - b->firstIndex);
    }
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
    return &b->Element(slot);
}

template <class T>
T *AvRecord<T>::GetFirstElement(double &t)
{
    if (head == nullptr || head->count == 0) {
        t = 0.0;
        return nullptr;
    }
    t = head->time[0];
    return &head->Element(0);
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
    return &b->Element(b->count - 1);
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
    if (directoryCount >= 0) {
        directory[0].block = last;
        directoryCount = 1;
        NoteTimes(last);
    }
    current = last->count < AVRECORD_BLOCK_SIZE ? last : nullptr;
    currentCount = last->count;
    total = last->count;
    cache = last;
    timeBlock = nullptr;
    timeFirst = timeLast = NAN;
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
