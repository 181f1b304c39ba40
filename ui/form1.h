#pragma once
// TForm1, the program's one window: its 37 controls, the procedure's window operations and the
// keyboard routing that feeds the handlers.

#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

#include "stimulus_images.h"
#include "trial/procedure.h"
#include "window/controls.h"
#include "window/handler_errors.h"
#include "window/key_actions.h"

class QPushButton;
class QScrollArea;
class ResponseTable;

namespace ui {

class Display;
class KeyboardRouter;
class PictureHolder;

class TForm1 final : public QWidget, public trial::TrialProcedure, public window::KeyboardTarget {
public:
    explicit TForm1(const StimulusImages& pictures,
                    std::unique_ptr<trial::RandomSource> random = std::make_unique<trial::ClockSeededRandom>());
    ~TForm1() override;

    // The control of that name in the stored table; nullptr for any other name.
    QWidget* control(std::string_view name) const;
    Display* ImageV() const;
    ResponseTable* StringGrid1() const;
    QScrollArea* scrollArea() const { return scrollArea_; }

    // Where an error escaping a handler goes; the application puts its error box here.
    void setErrorReporter(window::ErrorReporter reporter) { reportError_ = std::move(reporter); }
    const window::ErrorReporter& errorReporter() const { return reportError_; }

    // What the keyboard rules do to the window.
    window::FocusKind focusKind() const override;
    void moveFocus(bool forward) override;
    void clickFocusedButton() override;
    void closeByAccessKey() override;
    void closeWindow() override { close(); }
    void copyAnswers() override;
    void typeCharacter(char16_t unit) override;

protected:
    void setCaption(std::string_view control, std::string_view text) override;
    void setShown(std::string_view control, bool shown) override;
    void makeActive(std::string_view control) override;
    void setCell(int column, int row, std::string_view text) override;
    void showLevel(std::int32_t levelIndex) override;
    void showUnfiltered() override;

    bool event(QEvent* event) override;

private:
    QWidget* createControl(const window::ControlSpec& entry, const StimulusImages& pictures, QWidget* surface);
    void showHolder(std::string_view holder);
    void fitFrameOnce();
    void guarded(const std::function<void()>& handler) const { window::runGuarded(reportError_, handler); }

    std::array<QWidget*, window::kControlCount> controls_{};
    QScrollArea* scrollArea_ = nullptr;
    KeyboardRouter* keyboard_ = nullptr;
    bool frameFitted_ = false;
    window::ErrorReporter reportError_;
};

} // namespace ui
