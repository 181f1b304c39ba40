#pragma once
// TForm1 on Windows: the program's one window as native controls, its 37 controls from the
// control table, the procedure's window operations, and what the keyboard rules do to it.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "win32/win32_display.h"
#include "win32/win32_response_table.h"
#include "win32/scale.h"
#include "trial/procedure.h"
#include "window/controls.h"
#include "window/handler_errors.h"
#include "window/key_actions.h"

namespace win32 {

// The fourteen pictures the holders keep; the set they come from outlives the window.
struct StimulusPictures {
    PicturePixels unfiltered = nullptr;        // Image100
    std::array<PicturePixels, 13> levels{};    // level index 1..13 at [0..12]: Image00 ... Image60
};

class TForm1 final : public trial::TrialProcedure, public window::KeyboardTarget {
public:
    static constexpr const wchar_t* kClassName = L"TForm1";

    // Builds the window hidden, with every control; FormCreate has not run yet.
    explicit TForm1(const StimulusPictures& pictures,
                    std::unique_ptr<trial::RandomSource> random = std::make_unique<trial::ClockSeededRandom>());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    bool closed() const { return window_ == nullptr; }
    // The control of that name in the stored table; nullptr for any other name.
    HWND control(std::string_view name) const;
    // The control table's name of a window; empty for any window that is not one of the controls.
    std::string_view nameOf(HWND window) const;
    Display& ImageV() { return *display_; }
    ResponseTable& StringGrid1() { return *table_; }
    const ResponseTable& StringGrid1() const { return *table_; }
    Scale scale() const { return scale_; }

    // Where an error escaping a handler goes; the application puts its error box here.
    void setErrorReporter(window::ErrorReporter reporter) { reportError_ = std::move(reporter); }
    const window::ErrorReporter& errorReporter() const { return reportError_; }

    // The first show, as the starting process asked (SW_ values).
    void showFirst(int showCommand);

    // What the keyboard rules do to the window.
    window::FocusKind focusKind() const override;
    void moveFocus(bool forward) override;
    void clickFocusedButton() override;
    void closeByAccessKey() override;
    void closeWindow() override;
    void copyAnswers() override;
    void typeCharacter(char16_t unit) override;

protected:
    void setCaption(std::string_view control, std::string_view text) override;
    void setShown(std::string_view control, bool shown) override;
    void makeActive(std::string_view control) override;
    void setCell(int column, int row, std::string_view text) override;
    void showLevel(std::int32_t levelIndex) override;
    void showUnfiltered() override;

private:
    static void registerClasses();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(const StimulusPictures& pictures);
    void applyScale(int dpi);
    void placeControl(std::size_t index);
    void sizeLabel(std::size_t index);
    void updateScrollBars();
    void scroll(int bar, WPARAM request);
    void click(std::size_t index);
    void drawCloseButton(const DRAWITEMSTRUCT& item) const;
    void showHolder(std::string_view holder);
    void guarded(const std::function<void()>& handler) const { window::runGuarded(reportError_, handler); }

    HWND window_ = nullptr;
    std::array<HWND, window::kControlCount> controls_{};
    std::array<std::wstring, window::kControlCount> captions_; // what each control shows
    HDC measuring_ = nullptr; // a memory context with the window's font, for sizing labels
    std::array<RECT, window::kControlCount> labelPlaces_{}; // where each label was last put
    std::array<PicturePixels, window::kControlCount> holderPictures_{};
    std::unique_ptr<Display> display_;
    std::unique_ptr<ResponseTable> table_;
    HFONT font_ = nullptr;
    Scale scale_;
    POINT scrolled_{0, 0};
    bool updatingScrollBars_ = false;
    HWND focusOnActivation_ = nullptr; // the control that takes the focus when the window is activated
    window::ErrorReporter reportError_;
};

} // namespace win32
