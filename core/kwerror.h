#ifndef KWERROR_H
#define KWERROR_H

// The library's error hook. Every allocation failure calls KwNotifyError with
// code 1 and the failing function's name as that function prints it (for
// example "KwArray::Alloc()"), before printing its own message.

enum { KWERROR_OUT_OF_MEMORY = 1 };

class KwErrorHandler
{
public:
    virtual void Notify(int code, const char *function);  // base: nothing
};

extern KwErrorHandler *kwErrorHandler;  // null: nothing is registered

void KwNotifyError(int code, const char *function);
void KwRegisterErrorHandler(KwErrorHandler *handler);  // replaces any earlier one

#endif
