// The texts that the settings dialog's boxes show for the fixed choices,
// byte for byte in CP932. The file and memory hold the plain values instead.
#pragma once

#include <string_view>

namespace qorvex {

inline constexpr std::string_view kTextNone = " \x82\xc8\x82\xb5 ";  //  なし  (one blank each side)
inline constexpr std::string_view kTextOne = "  \x82\x50  ";  //   １   (two blanks each side)
inline constexpr std::string_view kTextTxt = "\x82\x73\x82\x77\x82\x73";         // ＴＸＴ
inline constexpr std::string_view kTextSub = "\x82\x72\x82\x74\x82\x61";         // ＳＵＢ
inline constexpr std::string_view kTextAll = "\x82\x60\x82\x6b\x82\x6b";         // ＡＬＬ
inline constexpr std::string_view kTextStar = "\x81\x9a";                        // ★
inline constexpr std::string_view kTextEveryStart = "\x96\x88\x95\x5c\x8e\xa6";  // 毎表示

}  // namespace qorvex
