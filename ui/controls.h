#pragma once
// The main window's 37 controls as stored: one row each, in creation order.

#include <array>
#include <string_view>

namespace ui {

enum class ControlKind { Image, Label, BitmapButton, PushButton, StringGrid };

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height; // client-area pixels; a label's size follows its text
    std::string_view caption;     // stored caption; empty where none is stored
    bool visible;
    int tabOrder;                 // -1: not a tab stop
};

inline constexpr int kControlCount = 37;

using K = ControlKind;
inline constexpr std::array<ControlSpec, kControlCount> kControls{{
    {"ImageV", K::Image, 211, 51, 857, 857, "", true, -1},
    {"Image100", K::Image, 8, 8, 105, 105, "", false, -1},
    {"Image60", K::Image, 8, 119, 105, 105, "", false, -1},
    {"Image55", K::Image, 8, 230, 105, 105, "", false, -1},
    {"Image50", K::Image, 8, 341, 105, 105, "", false, -1},
    {"Image45", K::Image, 8, 452, 105, 105, "", false, -1},
    {"Image40", K::Image, 8, 563, 105, 105, "", false, -1},
    {"Image35", K::Image, 8, 674, 105, 105, "", false, -1},
    {"Image30", K::Image, 8, 785, 105, 105, "", false, -1},
    {"Image25", K::Image, 119, 8, 105, 105, "", false, -1},
    {"Image20", K::Image, 119, 119, 105, 105, "", false, -1},
    {"Image15", K::Image, 119, 230, 105, 105, "", false, -1},
    {"Image10", K::Image, 119, 341, 105, 105, "", false, -1},
    {"Image05", K::Image, 119, 452, 105, 105, "", false, -1},
    {"Image00", K::Image, 119, 563, 105, 105, "", false, -1},
    {"Label1", K::Label, 368, 951, 31, 13, "Label1", true, -1},
    {"Label2", K::Label, 405, 950, 31, 13, "Label2", true, -1},
    {"Label3", K::Label, 445, 950, 31, 13, "Label3", true, -1},
    {"Label4", K::Label, 482, 950, 31, 13, "Label4", true, -1},
    {"Label5", K::Label, 519, 950, 31, 13, "Label5", true, -1},
    {"Label6", K::Label, 556, 950, 31, 13, "Label6", true, -1},
    {"Label7", K::Label, 593, 950, 31, 13, "Label7", true, -1},
    {"Label8", K::Label, 630, 950, 31, 13, "Label8", true, -1},
    {"Label9", K::Label, 667, 950, 31, 13, "Label9", true, -1},
    {"Label10", K::Label, 704, 950, 37, 13, "Label10", true, -1},
    {"Label11", K::Label, 747, 950, 37, 13, "Label11", true, -1},
    {"Label12", K::Label, 790, 950, 37, 13, "Label12", true, -1},
    {"Label13", K::Label, 833, 950, 37, 13, "Label13", true, -1},
    {"Label14", K::Label, 211, 914, 6, 13, "0", true, -1},
    {"Label15", K::Label, 8, 8, 278, 13, "イチゴが赤紫色に見える場合は、 Y　のキーを押して下さい。", true, -1},
    {"Label16", K::Label, 8, 27, 290, 13, "イチゴが赤紫色に見えない場合は、 N　のキーを押して下さい。", true, -1},
    {"Label17", K::Label, 570, 992, 91, 13, "自動保存機能なし", true, -1},
    {"BitBtn1", K::BitmapButton, 1168, 951, 75, 35, "閉じる(&C)", true, 0}, // the close kind's caption
    {"BitBtn2", K::BitmapButton, 38, 945, 91, 41, "試行スタート", true, 1},
    {"Button1", K::PushButton, 38, 896, 91, 25, "刺激のリセット", false, 2},
    {"StringGrid1", K::StringGrid, 328, 935, 597, 51, "", true, 3},
    {"BitBtn3", K::BitmapButton, 38, 942, 91, 44, "次の試行をやる", false, 4},
}};

inline constexpr std::string_view kWindowCaption =
    "イチゴの色の恒常性の錯視の閾値の測定プログラム（恒常法）（赤紫色に見えるイチゴ用）　Merovane 2017/4/16";

inline constexpr int kWindowWidth = 1280;  // frame included
inline constexpr int kWindowHeight = 1048;

} // namespace ui
