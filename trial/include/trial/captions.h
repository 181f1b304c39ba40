#pragma once
// The program's own texts that the handlers write, and the controls they name.

#include <string_view>

#include "trial/control_ids.h"

namespace trial {

inline constexpr std::string_view kStatusBeforeSet = "元の画像";
inline constexpr std::string_view kStatusSetFinished = "１試行終わり"; // full-width one
inline constexpr std::string_view kStartIdle = "試行スタート";
inline constexpr std::string_view kStartRunning = "試行中";
inline constexpr std::string_view kResponseRowHeading = "反応";
inline constexpr std::string_view kAnswerYes = "Y";
inline constexpr std::string_view kAnswerNo = "N";

// The roles of the controls the handlers act on.
inline constexpr Control kStatusLabel = Control::Label14;
inline constexpr Control kStartButton = Control::BitBtn2;
inline constexpr Control kNextSetButton = Control::BitBtn3;

} // namespace trial
