#ifndef KWCLASSMANAGER_H
#define KWCLASSMANAGER_H

// The class manager: one KwClassRecord per taking-part class, in a tree that
// follows the class hierarchy. Every construction and destruction of an
// object is counted in the record of its own class and of every class above
// it, so that reports show which classes leak objects.
//
// A record is made on the heap and linked under its parent when the first
// object of its class is constructed; records live until the process ends
// and their counts are never reset. Children appear in the order in which
// their classes were first used.
//
// The manager's reports go to the log at the info level, its null-parent
// report at the warning level; they do not depend on the verbose channel.
// Nothing is locked.

class KwClassRecord
{
public:
    KwClassRecord *parent;       // null for the root
    KwClassRecord *nextSibling;
    KwClassRecord *firstChild;
    const char *className;       // not owned
    int created;
    int released;
    int remaining;               // created - released
    int maximum;                 // largest value remaining has reached

    KwClassRecord();  // every field zero or null

    // Sets the parent and appends this record as the parent's last child. A
    // null parent is reported and leaves the record outside the tree.
    void LinkToParent(KwClassRecord *parent);
    void CountCreation();
    void CountRelease();

    // This record, its following siblings and their descendants, with their
    // counts; call with indent 0 (prints the header).
    void PrintHierarchy(int indent) const;
    // The chain from this record up to the root; call with indent 0.
    void PrintBackTrack(int indent) const;
    // 1 when this record's class is named name, 2 for its parent, 3 for the
    // grandparent and so on; 0 when no record up to the root has that name.
    // Exact, case-sensitive comparison.
    int IsKindOf(const char *name) const;
};

// The root's record, made by the first KwBaseClass construction.
extern KwClassRecord *kwClassRecordOfBaseClass;

// The constructor's half of taking part, for class X with record pointer
// xRecord: on first use, makes X's record named name and links it under
// parent (the record of X's direct base, already made by the base
// constructor; the root alone has none and is not linked); then counts one
// creation. Returns the record, which stays
// null when it cannot be allocated (the error hook is told, nothing counted).
KwClassRecord *KwCountClassCreation(KwClassRecord *&record, const char *name,
                                    KwClassRecord *parent);
// The destructor's half: counts one release (nothing for a null record).
void KwCountClassRelease(KwClassRecord *record);

#endif
