#include "tests/support/testerrorsink.h"

#include <gtest/gtest.h>

#include "platform/avstdsink.h"

namespace aerotest {

class CaptureErrorPrints::Sink final : public KwPrintf
{
public:
    std::string text;
    void Output(const char *t) override
    {
        text += t;
    }
};

CaptureErrorPrints::CaptureErrorPrints() : sink(new Sink), saved(avStderrDivert)
{
    avStderrDivert = sink;
}

CaptureErrorPrints::~CaptureErrorPrints()
{
    avStderrDivert = saved;
    delete sink;
}

std::string CaptureErrorPrints::Take()
{
    std::string t;
    t.swap(sink->text);
    return t;
}

const std::string &CaptureErrorPrints::Text() const
{
    return sink->text;
}

namespace {

// Fails the running test on any error that no CaptureErrorPrints expects.
class UnexpectedErrorSink : public KwPrintf
{
public:
    void Output(const char *text) override
    {
        ADD_FAILURE() << "unexpected error print: " << text;
    }
};

class ErrorSinkEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        saved = avStderrDivert;
        avStderrDivert = &sink;
    }
    void TearDown() override
    {
        avStderrDivert = saved;
    }

private:
    UnexpectedErrorSink sink;
    KwPrintf *saved = nullptr;
};

[[maybe_unused]] const testing::Environment *const registered =
    testing::AddGlobalTestEnvironment(new ErrorSinkEnvironment);

}  // namespace

}  // namespace aerotest
