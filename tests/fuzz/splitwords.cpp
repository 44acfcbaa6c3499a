// Splits the input (after a first byte that picks the comma set) as a line of
// exactly its length with no terminator behind it; every word must be a run
// of the line's bytes, without zeros.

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
    const char *comma = (data[0] & 1) ? "," : "";
    std::vector<char> line(data + 1, data + size);
    int length = (int)line.size();
    KwArray<KwString, 16> words;
    KwSplitWords(words, line.data(), length, " \t", comma);
    for (int i = 0; i < words.GetN(); ++i) {
        const KwString &w = words[i];
        int n = w.Strlen();
        if (n > length || (int)strlen(w.GetArray()) != n) {
            abort();
        }
        if (n > 0 && memmem(line.data(), line.size(), w.GetArray(), (size_t)n) == nullptr) {
            abort();
        }
    }
    return 0;
}
