/*
 * Ties the root class record's counts to object lifetimes, one creation and one release per
 * object.
 */
#include "core/kwbaseclass.h"

KwBaseClass::KwBaseClass()
{
    KwCountClassCreation(kwClassRecordOfBaseClass, "KwBaseClass", nullptr);
}

// Delegating counts the copy as a creation, which balances the release in its destructor.
KwBaseClass::KwBaseClass(const KwBaseClass &) : KwBaseClass()
{
}

KwBaseClass::~KwBaseClass()
{
    KwCountClassRelease(kwClassRecordOfBaseClass);
}

const char *KwBaseClass::ClassName() const
{
    return "KwBaseClass";
}

KwClassRecord *KwBaseClass::ClassInfo() const
{
    return kwClassRecordOfBaseClass;
}

KwClassRecord *KwBaseClass::ClassRecord()
{
    return kwClassRecordOfBaseClass;
}
