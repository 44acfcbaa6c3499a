#ifndef TESTERROR_H
#define TESTERROR_H

// Captures the library's error hook: while alive, KwNotifyError calls are
// recorded here instead of going to the handler registered before, which is
// put back on destruction.

#include <string>
#include <vector>

#include "core/kwerror.h"

namespace aerotest {

class CaptureErrors : public KwErrorHandler
{
public:
    struct Call {
        int code;
        std::string function;
    };

    CaptureErrors();
    ~CaptureErrors();
    void Notify(int code, const char *function) override;

    std::vector<Call> calls;

private:
    KwErrorHandler *previous;
};

}  // namespace aerotest

#endif
