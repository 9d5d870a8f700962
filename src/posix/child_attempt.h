// Something that may end the whole process instead of failing (a library
// that aborts when it cannot start) is tried first in a child process, so
// that the program itself can go on either way.
#pragma once

#include <functional>
#include <string>

namespace qorvex {

// Runs `attempt` in a child process that ends as soon as it returns (no
// destructor or exit handler of the program runs there). True when it
// returned; false when the child ended otherwise (an abort, a signal, an
// exit of its own with a status other than 0) or could not be started. What the child wrote on
// stderr is in *errors either way.
bool SucceedsInChild(const std::function<void()>& attempt, std::string* errors);

}  // namespace qorvex
