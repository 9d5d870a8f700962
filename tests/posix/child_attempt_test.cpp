/*
 * Runs small callables through SucceedsInChild, checking the verdict and the standard error text
 * it hands back, and that a callable's writes to captured variables stay out of the calling
 * process.
 */
#include "posix/child_attempt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace qorvex {
namespace {

TEST(SucceedsInChildTest, OnlyAnAttemptThatReturnsSucceeds) {
  struct Case {
    const char* name;
    std::function<void()> attempt;
    bool succeeds;
    std::string errors;
  } cases[] = {
      {"returns", [] { std::fputs("a warning\n", stderr); }, true, "a warning\n"},
      {"aborts", [] { std::fputs("fatal\n", stderr), std::abort(); }, false, "fatal\n"},
      {"exits with a status of its own", [] { std::exit(1); }, false, ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that appending would show: the exit case prints nothing and must leave
    // this empty.
    std::string errors = "left over";
    EXPECT_EQ(SucceedsInChild(c.attempt, &errors), c.succeeds) << c.name;
    EXPECT_EQ(errors, c.errors) << c.name;
  }
}

TEST(SucceedsInChildTest, TheAttemptChangesNothingInTheProgram) {
  int touched = 0;
  std::string errors;
  // Success is asserted first, since an attempt that never ran would also leave touched at 0.
  ASSERT_TRUE(SucceedsInChild([&] { touched = 1; }, &errors));
  EXPECT_EQ(touched, 0) << "the attempt ran in another process";
}

}  // namespace
}  // namespace qorvex
