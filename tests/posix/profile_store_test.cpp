/*
 * Checks two choices that build on each other: the qorvex configuration directory, taken from
 * XDG_CONFIG_HOME or HOME, and the path of win.ini, taken from QORVEX_WININI or that directory.
 * Both are tested as pure functions of their inputs in tables, and one further test reads the real
 * environment.
 */
#include "posix/profile_store.h"
#include "fakes/case_names.h"
#include "fakes/scoped_environment.h"
#include "posix/config_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex {
namespace {

using test::PrintTo;

// configDirectory is the finished directory, already ending in qorvex; an empty one means that
// none is known.
struct PathCase {
  const char* name;
  const char* qorvexWinIni;
  std::string configDirectory;
  std::string want;
};

class WindowsProfilePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(WindowsProfilePathTest, Chooses) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ChooseWindowsProfilePath(c.qorvexWinIni, c.configDirectory), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsProfilePathTest,
    testing::Values(PathCase{"VariableNamesFile", "/etc/my win.ini", "/cfg/qorvex",
                             "/etc/my win.ini"},
                    PathCase{"RelativeVariableKept", "win.ini", "/cfg/qorvex", "win.ini"},
                    PathCase{"ConfigDirectory", nullptr, "/cfg/qorvex", "/cfg/qorvex/win.ini"},
                    PathCase{"EmptyVariableIgnored", "", "/cfg/qorvex", "/cfg/qorvex/win.ini"},
                    PathCase{"NothingKnown", nullptr, "", ""}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

struct DirectoryCase {
  const char* name;
  const char* xdgConfigHome;
  const char* home;
  std::string want;
};

class ConfigDirectoryTest : public testing::TestWithParam<DirectoryCase> {};

TEST_P(ConfigDirectoryTest, Chooses) {
  const DirectoryCase& c = GetParam();
  EXPECT_EQ(ChooseQorvexConfigDirectory(c.xdgConfigHome, c.home), c.want);
}

// Unlike QORVEX_WININI, a relative XDG_CONFIG_HOME is not used: "cfg" with home "/home/u" gives
// "/home/u/.config/qorvex".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigDirectoryTest,
    testing::Values(DirectoryCase{"XdgConfigHome", "/cfg", "/home/u", "/cfg/qorvex"},
                    DirectoryCase{"HomeConfig", nullptr, "/home/u", "/home/u/.config/qorvex"},
                    DirectoryCase{"EmptyXdgIgnored", "", "/home/u", "/home/u/.config/qorvex"},
                    DirectoryCase{"RelativeXdgIgnored", "cfg", "/home/u", "/home/u/.config/qorvex"},
                    DirectoryCase{"NothingKnown", nullptr, nullptr, ""}),
    [](const testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

TEST(WindowsProfilePathEnvTest, ReadsVariable) {
  // The guard must outlive the call below, which takes no arguments and sees only the environment.
  ScopedEnvironment variable("QORVEX_WININI", "/tmp/test-win.ini");
  EXPECT_EQ(WindowsProfilePath(), "/tmp/test-win.ini");
}

}  // namespace
}  // namespace qorvex
