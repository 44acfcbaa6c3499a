/*
 * Swaps the library's error handler for this object and back, so nested captures must end in
 * reverse order.
 */
#include "tests/support/testerror.h"

namespace aerotest {

CaptureErrors::CaptureErrors() : previous(kwErrorHandler)
{
    KwRegisterErrorHandler(this);
}

CaptureErrors::~CaptureErrors()
{
    KwRegisterErrorHandler(previous);
}

void CaptureErrors::Notify(int code, const char *function)
{
    // A std::string cannot be built from a null pointer.
    calls.push_back(Call{code, function != nullptr ? function : ""});
}

}  // namespace aerotest
