#include "tests/support/testoutput.h"

#include <stdio.h>

#include <gtest/gtest.h>

namespace aerotest {

CaptureStdout::CaptureStdout() : active(true)
{
    fflush(stdout);
    testing::internal::CaptureStdout();
}

CaptureStdout::~CaptureStdout()
{
    Take();
}

std::string CaptureStdout::Take()
{
    if (!active) {
        return std::string();
    }
    active = false;
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace aerotest
