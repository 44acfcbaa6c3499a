#ifndef KWASSERT_H
#define KWASSERT_H

// Checks of invariants: a debug build stops at the first broken one, a
// release build reports it and lets the caller refuse cleanly.
//
//     if (KW_CHECK(count <= capacity) != 1) {
//         return KWERR;
//     }
//
// KW_CHECK(condition) is 1 when the condition holds. Otherwise it logs an
// error naming the condition, the source file and the line
// ("file(line): Check failed: condition"), then aborts while kwCheckAborts is
// 1 (the default of a build without NDEBUG) and else is 0. The condition is
// evaluated once, in every build.
//
// Use it for what the code itself guarantees, never for outside input: a
// bad file or argument is refused with a message, not asserted.

extern int kwCheckAborts;  // 1: a failed check aborts; 0: it returns 0

int KwCheckFailed(const char *condition, const char *file, int line);

#define KW_CHECK(condition) ((condition) ? 1 : KwCheckFailed(#condition, __FILE__, __LINE__))

// The number of elements of an array (not a pointer), for the size checks of
// tables indexed by an enumeration or a keyword's index:
//     static_assert(KW_COUNT_OF(names) == KWFILETYPE_PAR, "one name per type");
#define KW_COUNT_OF(array) (sizeof(array) / sizeof((array)[0]))

#endif
