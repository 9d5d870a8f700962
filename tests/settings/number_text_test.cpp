/*
 * Checks two readers that take a number from the start of a text: ReadNumber gives it as text
 * without a minus sign, ReadLeadingNumber as a signed double. Each table row holds an input and
 * the result expected for it, and a TEST_P body runs once per row. Reading stops at the first
 * character that cannot continue the number, and a text that does not begin with a number gives
 * zero.
 */
#include "settings/number_text.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace qorvex {
namespace {

using test::PrintTo;

struct NumberCase {
  // Becomes the last part of the test's name, so gtest wants letters, digits or underscores only
  // and no name twice in a suite.
  const char* name;
  std::string text;
  std::string want;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, WritesNumberWithoutSignPosition) {
  EXPECT_EQ(ReadNumber(GetParam().text), GetParam().want);
}

// The result has at most 15 significant digits. 1234567890123456 has 16 and so turns into
// 1.23456789012346E+15, while 999999999999999 stays as it is. Too large a number is held at the
// largest double, whose 15 digits are 1.79769313486232E+308, and too small a one becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberTest,
    testing::Values(
        NumberCase{"Three", "3", "3"}, NumberCase{"BlankTwelveWord", " 12abc", "12"},
        NumberCase{"BlankTwelveBlankWord", " 12 dozen", "12"}, NumberCase{"Letters", "abc", "0"},
        NumberCase{"Empty", "", "0"}, NumberCase{"MinusFourLosesSign", "-4", "4"},
        NumberCase{"Plus", "+5", "5"}, NumberCase{"TwoBlanksSevenBlank", "  7 ", "7"},
        NumberCase{"TabBeforeNumber", "\t8", "8"}, NumberCase{"FixedChoiceNumbers", "999", "999"},
        NumberCase{"Zero", "0", "0"}, NumberCase{"MinusZero", "-0", "0"},
        NumberCase{"LeadingZeros", "007", "7"}, NumberCase{"DoubleSign", "--4", "0"},
        NumberCase{"LoneSign", "-", "0"}, NumberCase{"LonePoint", ".", "0"},
        NumberCase{"BlankInsideStops", "1 2", "1"}, NumberCase{"Fraction", "2.5", "2.5"},
        NumberCase{"FractionKeepsZero", ".5", "0.5"}, NumberCase{"TrailingPoint", "12.", "12"},
        NumberCase{"SecondPointStops", "1.2.3", "1.2"},
        NumberCase{"TrailingZerosDropped", "2.50", "2.5"},
        NumberCase{"FifteenSignificantDigits", "3.14159265358979323846", "3.14159265358979"},
        NumberCase{"WholeNumberOfFifteenDigits", "999999999999999", "999999999999999"},
        NumberCase{"SixteenDigitsInExponentForm", "1234567890123456", "1.23456789012346E+15"},
        NumberCase{"Exponent", "1e3", "1000"},
        NumberCase{"CapitalExponentWithSign", "15E+1x", "150"},
        NumberCase{"LargeExponent", "1.5E20", "1.5E+20"},
        NumberCase{"SmallFraction", "0.0001", "0.0001"},
        NumberCase{"SmallerFractionExponentForm", "0.00001", "1E-05"},
        NumberCase{"NegativeExponent", "25e-1", "2.5"},
        NumberCase{"ExponentWithoutDigitsStops", "7e", "7"},
        NumberCase{"ExponentSignWithoutDigitsStops", "7e+", "7"},
        NumberCase{"Overflow", "1e999", "1.79769313486232E+308"},
        NumberCase{"OverflowByDigits", "9" + std::string(400, '9'), "1.79769313486232E+308"},
        NumberCase{"Underflow", "1e-999", "0"},
        NumberCase{"UnderflowByZeros", "0." + std::string(400, '0') + "1", "0"},
        NumberCase{"HugeExponentOfZero", "0e99999999999999999999", "0"},
        NumberCase{"FullWidthDigitIsNoNumber", "\x82\x56", "0"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  std::string text;
  // Compared exactly, without a tolerance. That works because the table holds only values a double
  // represents exactly, such as 1.5 and DBL_MAX.
  double want;
};

class ReadLeadingNumberTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ReadLeadingNumberTest, KeepsTheSign) {
  EXPECT_EQ(ReadLeadingNumber(GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLeadingNumberTest,
    testing::Values(ValueCase{"Plain", " 12abc", 12}, ValueCase{"Minus", "-3", -3},
                    ValueCase{"PlusBeforeMinusIsNoNumber", "+-5", 0},
                    ValueCase{"Fraction", "1.5", 1.5}, ValueCase{"Infinity", "inf", 0},
                    ValueCase{"NotANumber", "nan", 0}, ValueCase{"Overflow", "1E400", DBL_MAX},
                    ValueCase{"NegativeOverflow", "-1E400", -DBL_MAX},
                    ValueCase{"Underflow", "1E-400", 0}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
