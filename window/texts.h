#pragma once
// The texts of the platform's own boxes, which this program words itself: in Japanese, like the
// rest of the window.

#include <string_view>

namespace window {

inline constexpr std::string_view kOutOfMemory = "メモリが不足しています";
inline constexpr std::string_view kUnknownError = "不明なエラーが発生しました";
// The fatal box of a start-up that cannot build its window: this, a blank line, then why.
inline constexpr std::string_view kCannotCreateWindow = "メインウィンドウを作成できませんでした。";
inline constexpr std::string_view kCannotReadPictures = "埋め込まれた刺激画像を読み込めません。";
inline constexpr std::string_view kOutOfMemoryBuilding = "メインウィンドウを作成する途中でメモリが不足しました。";

} // namespace window
