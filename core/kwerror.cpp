/*
 * Passes error codes to the one registered handler; with none registered, a notification does
 * nothing.
 */
#include "core/kwerror.h"

KwErrorHandler *kwErrorHandler = nullptr;

void KwErrorHandler::Notify(int, const char *)
{
}

void KwNotifyError(int code, const char *function)
{
    if (kwErrorHandler != nullptr) {
        kwErrorHandler->Notify(code, function);
    }
}

void KwRegisterErrorHandler(KwErrorHandler *handler)
{
    kwErrorHandler = handler;
}
