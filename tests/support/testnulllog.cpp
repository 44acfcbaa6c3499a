/*
 * Filters the null layer's log by exact function name, comparing characters rather than pointers;
 * with no match the list is empty.
 */
#include "tests/support/testnulllog.h"

#include "platform/null/avnulllog.h"

namespace aerotest {

std::vector<std::string> NullCalls(const char *function)
{
    std::vector<std::string> out;
    for (int i = 0; i < AvNullLogCount(); ++i) {
        const AvNullCall *c = AvNullLogGet(i);
        if (c != nullptr && std::string(c->function) == function) {
            out.push_back(c->detail);
        }
    }
    return out;
}

}  // namespace aerotest
