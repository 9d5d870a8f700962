#include "text/new_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex {
namespace {

TEST(NewFileNameTest, HasOneLengthForEveryProcess) {
  EXPECT_EQ(NewFileName(1, "XXXXXX"), ".qorvex-0000000001-XXXXXX");
  EXPECT_EQ(NewFileName(4294967295u, "a1B2c3"), ".qorvex-4294967295-a1B2c3");
  EXPECT_EQ(NewFileName(1, "XXXXXX").size(), kNewFileNameLength);
}

TEST(NewFileNameTest, OnlyItsOwnFormNamesAWriter) {
  struct Case {
    const char* entry;
    std::optional<std::uint32_t> writer;
  } cases[] = {
      {".qorvex-0000012345-a1B2c3", 12345},
      {".qorvex-4294967295-zzzzzz", 4294967295u},
      {".qorvex-0000000000-a1B2c3", std::nullopt},   // no process has number 0
      {".qorvex-4294967296-a1B2c3", std::nullopt},   // past 32 bits
      {".qorvex-00000123-a1B2c3", std::nullopt},     // too few digits
      {".qorvex-0000012345-a1B2c", std::nullopt},    // too short a unique part
      {".qorvex-0000012345-a1B2c3x", std::nullopt},  // too long
      {".qorvex-0000012345_a1B2c3", std::nullopt},
      {".qorvex-00000+2345-a1B2c3", std::nullopt},
      {".qorvex-0000012345-a1B.c3", std::nullopt},
      {"ORDERS.TXT.qorvex-12-abcdef", std::nullopt},  // another program's file, or a project's
      {".QORVEX-0000012345-a1B2c3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NewFileWriter(c.entry), c.writer) << c.entry;
}

}  // namespace
}  // namespace qorvex
