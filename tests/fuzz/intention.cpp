// Fuzz target of the intention-block reader: each input is read as the lines
// after "INTENTIO"; an autopilot it makes is written out and must read back
// to the same block.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "tests/fuzz/fuzzlog.h"
#include "world/airplane/avautopilot.h"

namespace {

// The block an autopilot writes, through a memory file.
std::string Written(const AvAutopilot &a)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    if (fp == nullptr) {
        return std::string();
    }
    a.SaveIntentionBlock(fp, nullptr);
    fclose(fp);
    std::string s(text, size);
    free(text);
    return s;
}

AvAutopilot *ReadBlock(const void *data, size_t size)
{
    FILE *fp = fmemopen(const_cast<void *>(data), size, "rb");
    if (fp == nullptr) {
        return nullptr;
    }
    int lineNo = 0;
    AvAutopilot *made = nullptr;
    AvAutopilot::ReadIntention(made, fp, "fuzz", lineNo);
    fclose(fp);
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceLog();
    if (size == 0) {
        return 0;
    }
    AvAutopilot *made = ReadBlock(data, size);
    if (made == nullptr) {
        return 0;
    }
    const std::string block = Written(*made);
    delete made;
    // The writer's block begins with "INTENTIO", which the reader's caller
    // takes.
    const std::string body = block.substr(block.find('\n') + 1);
    AvAutopilot *back = ReadBlock(body.data(), body.size());
    if (back == nullptr || Written(*back) != block) {
        fprintf(stderr, "block does not read back:\n%s", block.c_str());
        abort();
    }
    delete back;
    return 0;
}
