#pragma once
// The main window's 37 controls by the names the handlers and both windows address them with, in
// the order the window creates them. The list is written once; the ids and their names follow
// from it, so a misspelt control does not compile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trial {

// clang-format off
#define MEASURE_CONTROLS(X)                                                                         \
    X(ImageV) X(Image100) X(Image60) X(Image55) X(Image50) X(Image45) X(Image40) X(Image35)         \
    X(Image30) X(Image25) X(Image20) X(Image15) X(Image10) X(Image05) X(Image00)                    \
    X(Label1) X(Label2) X(Label3) X(Label4) X(Label5) X(Label6) X(Label7) X(Label8) X(Label9)       \
    X(Label10) X(Label11) X(Label12) X(Label13) X(Label14) X(Label15) X(Label16) X(Label17)         \
    X(BitBtn1) X(BitBtn2) X(Button1) X(StringGrid1) X(BitBtn3)
// clang-format on

enum class Control : std::uint8_t {
#define MEASURE_CONTROL_ID(name) name,
    MEASURE_CONTROLS(MEASURE_CONTROL_ID)
#undef MEASURE_CONTROL_ID
};

inline constexpr std::array<std::string_view, 37> kControlNames{{
#define MEASURE_CONTROL_NAME(name) #name,
    MEASURE_CONTROLS(MEASURE_CONTROL_NAME)
#undef MEASURE_CONTROL_NAME
}};
inline constexpr int kControlCount = int(kControlNames.size());

constexpr std::size_t indexOf(Control control) { return std::size_t(control); }
constexpr Control controlAt(std::size_t index) { return Control(std::uint8_t(index)); }
constexpr std::string_view nameOf(Control control) { return kControlNames[indexOf(control)]; }

// The order read-out label of a position 1..13: Label1 ... Label13.
constexpr Control orderReadout(int position) {
    return controlAt(indexOf(Control::Label1) + std::size_t(position - 1));
}
static_assert(orderReadout(13) == Control::Label13);

} // namespace trial
