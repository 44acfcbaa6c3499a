#ifndef KWWIZARD_H
#define KWWIZARD_H

// KwWizard: the base of the library's small algorithm objects (box makers,
// the polygon collision tester, the slicer). It adds no data to KwBaseClass;
// it takes part in the class manager under the root record, and copying one
// wizard to another copies nothing.

#include "core/kwbaseclass.h"

class KwWizard : public KwBaseClass
{
public:
    KwWizard();
    KwWizard(const KwWizard &other);
    KwWizard &operator=(const KwWizard &)
    {
        return *this;
    }
    ~KwWizard() override;

    const char *ClassName() const override;  // "KwWizard"
    KwClassRecord *ClassInfo() const override;
    static KwClassRecord *ClassRecord();
};

#endif
