#pragma once
// The program's own texts and the names of the controls the procedure acts on.

#include <string_view>

namespace trial {

inline constexpr std::string_view kStatusBeforeSet = "元の画像";
inline constexpr std::string_view kStatusSetFinished = "１試行終わり"; // full-width one
inline constexpr std::string_view kStartIdle = "試行スタート";
inline constexpr std::string_view kStartRunning = "試行中";
inline constexpr std::string_view kResponseRowHeading = "反応";
inline constexpr std::string_view kAnswerYes = "Y";
inline constexpr std::string_view kAnswerNo = "N";

inline constexpr std::string_view kStatusLabel = "Label14";
inline constexpr std::string_view kStartButton = "BitBtn2";
inline constexpr std::string_view kNextSetButton = "BitBtn3";

} // namespace trial
