#pragma once
// The real main window, driven only as a user drives it: keys and clicks through the platform
// window, and read back from what its controls show.

#include <array>
#include <cstdint>
#include <memory>

#include "screen.h"
#include "ui/form1.h"
#include "user_event.h"

class QLabel;
class QPushButton;

namespace model {

// Fourteen plain pictures, each its own colour; the display is identified by which one it shares.
const ui::StimulusImages& plainPictures();

class WindowUnderTest {
public:
    // Built with a generator of this seed, prepared by FormCreate, shown and active.
    explicit WindowUnderTest(std::uint32_t seed);
    ~WindowUnderTest();

    bool active() const { return active_; }
    void send(const UserEvent& event);
    Screen screen() const;
    ui::TForm1& form() { return *form_; }

private:
    std::unique_ptr<ui::TForm1> form_;
    std::array<QLabel*, 14> labels_{}; // Label1 .. Label14
    std::array<QPushButton*, 3> buttons_{}; // BitBtn1 .. BitBtn3
    bool active_ = false;
};

} // namespace model
