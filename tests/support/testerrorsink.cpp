#include "tests/support/testerrorsink.h"

#include <gtest/gtest.h>

#include "platform/avstdsink.h"

namespace aerotest {

class CaptureErrors::Sink final : public KwPrintf
{
public:
    std::string text;
    void Output(const char *t) override
    {
        text += t;
    }
};

CaptureErrors::CaptureErrors() : sink(new Sink), saved(avStderrDivert)
{
    avStderrDivert = sink;
}

CaptureErrors::~CaptureErrors()
{
    avStderrDivert = saved;
    delete sink;
}

std::string CaptureErrors::Take()
{
    std::string t;
    t.swap(sink->text);
    return t;
}

const std::string &CaptureErrors::Text() const
{
    return sink->text;
}

namespace {

// Fails the running test on any error that no CaptureErrors expects.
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
