#ifndef KWRESULT_H
#define KWRESULT_H

// Result and yes/no codes of every library operation. Callers test for the
// success value (KWOK, KWTRUE); anything else is failure or "no".

typedef int KWRESULT;
#define KWOK 1
#define KWERR 0

typedef int KWBOOL;
#define KWTRUE 1
#define KWFALSE 0

#endif
