// Cuts the input (after a first byte that gives the word limit) in place as a
// terminated line; the words must point into the line, be at most the limit
// in number and be followed by a null entry.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "core/kwsplit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096) {
        return 0;
    }
    int max = data[0] % 24;
    std::vector<char> line(data + 1, data + size);
    line.push_back(0);
    std::vector<char *> words((size_t)max + 1);
    int count = -1;
    if (KwTokenizeLine(count, words.data(), max, line.data()) != 1) {
        abort();
    }
    if (count < 0 || count > max || words[(size_t)count] != nullptr) {
        abort();
    }
    const char *begin = line.data();
    const char *end = begin + line.size();
    for (int i = 0; i < count; ++i) {
        if (words[i] < begin || words[i] >= end || words[i] + strlen(words[i]) >= end) {
            abort();
        }
    }
    return 0;
}
