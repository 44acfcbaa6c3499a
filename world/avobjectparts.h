#ifndef AVOBJECTPARTS_H
#define AVOBJECTPARTS_H

// Parts that airplanes and ground objects hold alike: the history of the
// command lines an object was given, and its owned time-stamped record.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "world/avrecord.h"

class AvCommandHistory
{
public:
    void Add(const char *line)
    {
        KwString copy(line);
        lines.Append(copy);
    }
    int GetN() const
    {
        return lines.GetN();
    }
    const char *Get(int i) const  // null out of range
    {
        return (0 <= i && i < lines.GetN()) ? lines[i].GetArray() : nullptr;
    }

private:
    KwArray<KwString> lines;
};

// The record an object owns. A copy, made or assigned, starts without one:
// the record stays with the object that made it.
template <class T>
class AvOwnedRecord
{
public:
    AvOwnedRecord() = default;
    AvOwnedRecord(const AvOwnedRecord &)
    {
    }
    AvOwnedRecord &operator=(const AvOwnedRecord &other)
    {
        if (this != &other) {
            Delete();
        }
        return *this;
    }
    ~AvOwnedRecord()
    {
        Delete();
    }
    AvRecord<T> *Get() const
    {
        return record;
    }
    AvRecord<T> *Make()  // the record, made when missing
    {
        if (record == nullptr) {
            record = new AvRecord<T>;
        }
        return record;
    }
    void Delete()
    {
        delete record;
        record = nullptr;
    }

private:
    AvRecord<T> *record = nullptr;
};

#endif
