// Where the running program lies, as the system names it.
#pragma once

#include <string>

namespace qorvex {

// The native directory of the executable, links resolved, without a trailing
// slash unless it is the root; "." when the system does not tell.
std::string ExecutableDirectory();

}  // namespace qorvex
