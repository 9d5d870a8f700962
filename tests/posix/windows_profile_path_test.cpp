/*
 * Checks the choice of the win.ini path from three variables at once: QORVEX_WININI, then
 * XDG_CONFIG_HOME, then HOME. The table passes the values in directly; the last test sets the real
 * variable and puts it back by hand.
 */
#include "posix/windows_profile_path.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qorvex {
namespace {

using test::PrintTo;

struct PathCase {
  const char* name;
  const char* qorvexWinIni;
  const char* xdgConfigHome;
  const char* home;
  std::string want;
};

class WindowsProfilePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(WindowsProfilePathTest, Chooses) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ChooseWindowsProfilePath(c.qorvexWinIni, c.xdgConfigHome, c.home), c.want);
}

// Each row takes away or spoils a stronger source to show the next one deciding; with all three
// null the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsProfilePathTest,
    testing::Values(
        PathCase{"VariableNamesFile", "/etc/my win.ini", "/x", "/home/u", "/etc/my win.ini"},
        PathCase{"RelativeVariableKept", "win.ini", nullptr, "/home/u", "win.ini"},
        PathCase{"XdgConfigHome", nullptr, "/cfg", "/home/u", "/cfg/qorvex/win.ini"},
        PathCase{"EmptyVariableIgnored", "", "/cfg", "/home/u", "/cfg/qorvex/win.ini"},
        PathCase{"HomeConfig", nullptr, nullptr, "/home/u", "/home/u/.config/qorvex/win.ini"},
        PathCase{"EmptyXdgIgnored", nullptr, "", "/home/u", "/home/u/.config/qorvex/win.ini"},
        PathCase{"RelativeXdgIgnored", nullptr, "cfg", "/home/u", "/home/u/.config/qorvex/win.ini"},
        PathCase{"NothingKnown", nullptr, nullptr, nullptr, ""}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(WindowsProfilePathEnvTest, ReadsVariable) {
  const char* old = std::getenv("QORVEX_WININI");
  // Copied before setenv, which may invalidate the text getenv pointed to.
  std::string saved = old ? old : "";
  setenv("QORVEX_WININI", "/tmp/test-win.ini", 1);
  EXPECT_EQ(WindowsProfilePath(), "/tmp/test-win.ini");
  // Tests the pointer, not the copy, so a variable that was set but empty is put back as empty and
  // not removed.
  if (old) {
    setenv("QORVEX_WININI", saved.c_str(), 1);
  } else {
    unsetenv("QORVEX_WININI");
  }
}

}  // namespace
}  // namespace qorvex
