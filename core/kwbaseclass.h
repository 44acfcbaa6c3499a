#ifndef KWBASECLASS_H
#define KWBASECLASS_H

// KwBaseClass: the root of the library's polymorphic classes. It holds no
// data; its constructors (the copy constructor too) count a creation and its
// destructor a release in the class manager's root record
// (kwClassRecordOfBaseClass, made on first construction).
//
// A taking-part derived class X keeps one static record pointer and, after
// its base constructor has run, calls
//     KwCountClassCreation(xRecord, "X", BaseOfX::ClassRecord())
// and in its destructor KwCountClassRelease(xRecord); it overrides ClassName
// and ClassInfo to give its own name and record. One object is thereby
// counted once in every record from its class up to the root.

#include "core/kwclassmanager.h"

class KwBaseClass
{
public:
    KwBaseClass();
    KwBaseClass(const KwBaseClass &);  // counts; copies nothing
    KwBaseClass &operator=(const KwBaseClass &) = default;
    virtual ~KwBaseClass();

    virtual const char *ClassName() const;   // "KwBaseClass"
    virtual KwClassRecord *ClassInfo() const;  // kwClassRecordOfBaseClass

    static KwClassRecord *ClassRecord();  // the root record (null before first use)
};

#endif
