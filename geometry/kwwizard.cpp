/*
 * Keeps the class manager's count of wizards: constructors count a creation, the destructor a
 * release, on one shared record.
 */
#include "geometry/kwwizard.h"

static KwClassRecord *kwWizardRecord = nullptr;

KwWizard::KwWizard()
{
    KwCountClassCreation(kwWizardRecord, "KwWizard", KwBaseClass::ClassRecord());
}

KwWizard::KwWizard(const KwWizard &other) : KwBaseClass(other)
{
    // A copy is released like any other wizard, so it is counted too.
    KwCountClassCreation(kwWizardRecord, "KwWizard", KwBaseClass::ClassRecord());
}

KwWizard::~KwWizard()
{
    KwCountClassRelease(kwWizardRecord);
}

const char *KwWizard::ClassName() const
{
    return "KwWizard";
}

KwClassRecord *KwWizard::ClassInfo() const
{
    return kwWizardRecord;
}

KwClassRecord *KwWizard::ClassRecord()
{
    return kwWizardRecord;
}
