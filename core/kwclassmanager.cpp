/*
 * Counts the objects made and released for each class and reports the counts along the class tree.
 * KwCountClassCreation makes and links a class's record on first use, then counts on it. Those
 * links are what PrintHierarchy follows down and PrintBackTrack and IsKindOf follow up, so a
 * base's record must exist before a derived one's.
 */
#include "core/kwclassmanager.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"

KwClassRecord *kwClassRecordOfBaseClass = nullptr;

namespace {
// The counts start in column 33 of a hierarchy line.
const int kCountColumn = 32;

const char *NameOf(const KwClassRecord *r)
{
    return r->className != nullptr ? r->className : "";
}
}  // namespace

KwClassRecord::KwClassRecord()
    : parent(nullptr), nextSibling(nullptr), firstChild(nullptr), className(nullptr),
      created(0), released(0), remaining(0), maximum(0)
{
}

void KwClassRecord::LinkToParent(KwClassRecord *newParent)
{
    if (newParent == nullptr) {
        KwLog(KWLOG_WARNING, "Kw Class Manager :\n    NULL Parent Class Is Detected\n"
                             "    In intializing class [%s]\n", NameOf(this));
        return;
    }
    parent = newParent;
    if (newParent->firstChild == nullptr) {
        newParent->firstChild = this;
        return;
    }
    KwClassRecord *last = newParent->firstChild;
    while (last->nextSibling != nullptr) {
        last = last->nextSibling;
    }
    last->nextSibling = this;
}

void KwClassRecord::CountCreation()
{
    ++created;
    ++remaining;
    if (remaining > maximum) {
        maximum = remaining;
    }
}

void KwClassRecord::CountRelease()
{
    ++released;
    --remaining;
}

void KwClassRecord::PrintHierarchy(int indent) const
{
    for (const KwClassRecord *r = this; r != nullptr; r = r->nextSibling) {
        if (indent == 0) {
            KwLog(KWLOG_INFO, "Top Down Hierarchy\n"
                              "[CLASSNAME]                     (   Created   Released     Remain        Max)\n");
            // A nonzero indent also marks the header as printed, so siblings and children do not
            // repeat it.
            indent = 2;
        }
        // The name is padded to the count column; a longer one pushes the
        // counts right.
        int width = kCountColumn - indent > 0 ? kCountColumn - indent : 0;
        char name[KWLOG_TEXT_SIZE];
        snprintf(name, sizeof(name), "[%s]", NameOf(r));
        // The empty string padded to indent gives the leading spaces. At indent 4 the width is 28,
        // so the counts still start after 32 characters.
        KwLog(KWLOG_INFO, "%*s%-*s(%10d %10d %10d %10d)\n", indent, "", width, name, r->created,
              r->released, r->remaining, r->maximum);
        if (r->firstChild != nullptr) {
            r->firstChild->PrintHierarchy(indent + 2);
        }
    }
}

void KwClassRecord::PrintBackTrack(int indent) const
{
    if (indent == 0) {
        KwLog(KWLOG_INFO, "BackTrack[%s]\n", NameOf(this));
        indent = 2;
    }
    for (const KwClassRecord *r = this; r != nullptr; r = r->parent, indent += 2) {
        KwLog(KWLOG_INFO, "%*s%s\n", indent, "", NameOf(r));
    }
}

int KwClassRecord::IsKindOf(const char *name) const
{
    int generation = 1;
    for (const KwClassRecord *r = this; r != nullptr; r = r->parent, ++generation) {
        // A null on either side never matches and never reaches strcmp, but a nameless record
        // still counts as a generation.
        if (r->className != nullptr && name != nullptr && strcmp(r->className, name) == 0) {
            return generation;
        }
    }
    return 0;
}

KwClassRecord *KwCountClassCreation(KwClassRecord *&record, const char *name,
                                    KwClassRecord *parent)
{
    if (record == nullptr) {
        KwClassRecord *made = new (std::nothrow) KwClassRecord;
        if (made == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, name);
            return nullptr;
        }
        // Only the pointer is kept, so the text must outlive the record.
        made->className = name;
        // The root is known by the address of its pointer, as the pointer's value is null for
        // every class at this point.
        if (&record != &kwClassRecordOfBaseClass) {
            made->LinkToParent(parent);
        }
        // Stored even after a null parent was reported, so the warning comes once per class and
        // counting goes on.
        record = made;
    }
    record->CountCreation();
    return record;
}

void KwCountClassRelease(KwClassRecord *record)
{
    if (record != nullptr) {
        record->CountRelease();
    }
}
