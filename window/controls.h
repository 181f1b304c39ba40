#pragma once
// The main window's 37 controls as stored: one row each, in creation order.

#include <array>
#include <cstddef>
#include <string_view>

namespace window {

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

using Kind = ControlKind;
inline constexpr std::array<ControlSpec, kControlCount> kControls{{
    {"ImageV", Kind::Image, 211, 51, 857, 857, "", true, -1},
    {"Image100", Kind::Image, 8, 8, 105, 105, "", false, -1},
    {"Image60", Kind::Image, 8, 119, 105, 105, "", false, -1},
    {"Image55", Kind::Image, 8, 230, 105, 105, "", false, -1},
    {"Image50", Kind::Image, 8, 341, 105, 105, "", false, -1},
    {"Image45", Kind::Image, 8, 452, 105, 105, "", false, -1},
    {"Image40", Kind::Image, 8, 563, 105, 105, "", false, -1},
    {"Image35", Kind::Image, 8, 674, 105, 105, "", false, -1},
    {"Image30", Kind::Image, 8, 785, 105, 105, "", false, -1},
    {"Image25", Kind::Image, 119, 8, 105, 105, "", false, -1},
    {"Image20", Kind::Image, 119, 119, 105, 105, "", false, -1},
    {"Image15", Kind::Image, 119, 230, 105, 105, "", false, -1},
    {"Image10", Kind::Image, 119, 341, 105, 105, "", false, -1},
    {"Image05", Kind::Image, 119, 452, 105, 105, "", false, -1},
    {"Image00", Kind::Image, 119, 563, 105, 105, "", false, -1},
    {"Label1", Kind::Label, 368, 951, 31, 13, "Label1", true, -1},
    {"Label2", Kind::Label, 405, 950, 31, 13, "Label2", true, -1},
    {"Label3", Kind::Label, 445, 950, 31, 13, "Label3", true, -1},
    {"Label4", Kind::Label, 482, 950, 31, 13, "Label4", true, -1},
    {"Label5", Kind::Label, 519, 950, 31, 13, "Label5", true, -1},
    {"Label6", Kind::Label, 556, 950, 31, 13, "Label6", true, -1},
    {"Label7", Kind::Label, 593, 950, 31, 13, "Label7", true, -1},
    {"Label8", Kind::Label, 630, 950, 31, 13, "Label8", true, -1},
    {"Label9", Kind::Label, 667, 950, 31, 13, "Label9", true, -1},
    {"Label10", Kind::Label, 704, 950, 37, 13, "Label10", true, -1},
    {"Label11", Kind::Label, 747, 950, 37, 13, "Label11", true, -1},
    {"Label12", Kind::Label, 790, 950, 37, 13, "Label12", true, -1},
    {"Label13", Kind::Label, 833, 950, 37, 13, "Label13", true, -1},
    {"Label14", Kind::Label, 211, 914, 6, 13, "0", true, -1},
    {"Label15", Kind::Label, 8, 8, 278, 13, "イチゴが赤紫色に見える場合は、 Y　のキーを押して下さい。", true, -1},
    {"Label16", Kind::Label, 8, 27, 290, 13, "イチゴが赤紫色に見えない場合は、 N　のキーを押して下さい。", true, -1},
    {"Label17", Kind::Label, 570, 992, 91, 13, "自動保存機能なし", true, -1},
    {"BitBtn1", Kind::BitmapButton, 1168, 951, 75, 35, "閉じる(&C)", true, 0}, // the close kind's caption
    {"BitBtn2", Kind::BitmapButton, 38, 945, 91, 41, "試行スタート", true, 1},
    {"Button1", Kind::PushButton, 38, 896, 91, 25, "刺激のリセット", false, 2},
    {"StringGrid1", Kind::StringGrid, 328, 935, 597, 51, "", true, 3},
    {"BitBtn3", Kind::BitmapButton, 38, 942, 91, 44, "次の試行をやる", false, 4},
}};

inline constexpr std::string_view kWindowCaption =
    "イチゴの色の恒常性の錯視の閾値の測定プログラム（恒常法）（赤紫色に見えるイチゴ用）　Merovane 2017/4/16";

inline constexpr int kWindowWidth = 1280;  // frame included
inline constexpr int kWindowHeight = 1048;

// Buttons and the grid are windows of their own and lie above every image and label; among
// themselves, as among the others, the one created later lies on top.
constexpr bool isWindowed(ControlKind kind) {
    return kind == ControlKind::BitmapButton || kind == ControlKind::PushButton || kind == ControlKind::StringGrid;
}

constexpr bool isButton(ControlKind kind) {
    return kind == ControlKind::BitmapButton || kind == ControlKind::PushButton;
}

// Position in the table; kControlCount for a name that is not there.
constexpr std::size_t controlIndex(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) {
            return i;
        }
    }
    return kControls.size();
}

constexpr const ControlSpec& control(std::string_view name) { return kControls[controlIndex(name)]; }

// The control the display shows pictures in, and the close button, by name.
inline constexpr std::string_view kDisplay = "ImageV";
inline constexpr std::string_view kCloseButton = "BitBtn1";
inline constexpr std::string_view kResponseTable = "StringGrid1";

} // namespace window
