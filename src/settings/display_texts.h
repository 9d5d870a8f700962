// The texts that the settings dialog shows for each setting: the labels
// beside its boxes and the fixed choices, byte for byte in CP932. The file
// and memory hold the plain values instead of the choices.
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

inline constexpr std::string_view kLabelExtensions =  // 抽出ファイルの拡張子 (Label1)
    "\x92\x8a\x8f\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8a\x67\x92\xa3\x8e\x71";
inline constexpr std::string_view kLabelAutoOpen =  // 抽出ファイルの自動表示 (Label2)
    "\x92\x8a\x8f\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8e\xa9\x93\xae\x95\x5c\x8e\xa6";
inline constexpr std::string_view kLabelString = "\x92\x8a\x8f\x6f\x95\xb6\x8e\x9a";  // 抽出文字
inline constexpr std::string_view kLabelSettei =  // 本設定画面の表示 (Label4)
    "\x96\x7b\x90\xdd\x92\xe8\x89\xe6\x96\xca\x82\xcc\x95\x5c\x8e\xa6";

}  // namespace qorvex
