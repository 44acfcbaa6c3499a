#ifndef TESTNULLLOG_H
#define TESTNULLLOG_H

// The null layer's call log read by tests: the details of the kept calls
// of one function, in call order.

#include <string>
#include <vector>

namespace aerotest {

std::vector<std::string> NullCalls(const char *function);

}  // namespace aerotest

#endif
