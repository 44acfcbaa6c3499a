#ifndef KWFIELDKEYS_H
#define KWFIELDKEYS_H

// The keyword tables of the field file, shared by its reader
// (kwfieldread.cpp) and its writer (kwfieldwrite.cpp): the keywords of the
// top level (the field's own lines and the heads of its item blocks) and
// those of the lines inside an item block. Lines are known by their first
// word, upper-cased, matched exactly.

enum KwFieldTopKeyword {
    KWFIELDTOP_FIELD, KWFIELDTOP_GND, KWFIELDTOP_SKY, KWFIELDTOP_PCK, KWFIELDTOP_PC2, KWFIELDTOP_PLT,
    KWFIELDTOP_SRF, KWFIELDTOP_TER, KWFIELDTOP_RGN, KWFIELDTOP_FLD, KWFIELDTOP_ENDF, KWFIELDTOP_GOB,
    KWFIELDTOP_PST, KWFIELDTOP_AOB, KWFIELDTOP_EXTRA, KWFIELDTOP_COUNT
};

enum KwFieldItemKeyword {
    KWFIELDITEM_FIL, KWFIELDITEM_POS, KWFIELDITEM_ID, KWFIELDITEM_TAG, KWFIELDITEM_LOD, KWFIELDITEM_ARE,
    KWFIELDITEM_NAM, KWFIELDITEM_IFF, KWFIELDITEM_PMT, KWFIELDITEM_FLG, KWFIELDITEM_MPN, KWFIELDITEM_MPS,
    KWFIELDITEM_ISLOOP, KWFIELDITEM_PNT, KWFIELDITEM_END, KWFIELDITEM_EXTRA, KWFIELDITEM_COUNT
};

// The null-terminated tables, by the enumerations above.
extern const char *const kwFieldTopKeywords[KWFIELDTOP_COUNT + 1];
extern const char *const kwFieldItemKeywords[KWFIELDITEM_COUNT + 1];

#endif
