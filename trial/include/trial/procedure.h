#pragma once
// The five handlers that run the experiment, written against the few window operations
// they need. The main window derives from this class and implements the operations, so
// the handlers stay methods of the window while the core runs without one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "trial/control_ids.h"
#include "trial/order.h"
#include "trial/random_source.h"

namespace trial {

// The sender of an event; every handler ignores it and passes its own on.
using Sender = const void*;

// Decimal text of an integer: no sign for positives, no leading zero.
std::string IntToStr(std::int32_t value);

class TrialProcedure {
public:
    explicit TrialProcedure(std::unique_ptr<RandomSource> random = std::make_unique<ClockSeededRandom>());
    virtual ~TrialProcedure() = default;
    TrialProcedure(const TrialProcedure&) = delete;
    TrialProcedure& operator=(const TrialProcedure&) = delete;

    void FormCreate(Sender sender);
    void Button1Click(Sender sender);
    void BitBtn2Click(Sender sender);
    void BitBtn3Click(Sender sender);
    // One UTF-16 code unit, by reference as the window delivers it; never changed here.
    void FormKeyPress(Sender sender, char16_t& Key);

    const TrialOrder& currentOrder() const { return order; }
    std::int32_t counter() const { return nn; }

protected:
    // The window operations.
    virtual void setCaption(Control control, std::string_view text) = 0;
    virtual void setShown(Control control, bool shown) = 0;
    virtual void makeActive(Control control) = 0;
    virtual void setCell(int column, int row, std::string_view text) = 0;
    virtual void showLevel(std::int32_t levelIndex) = 0;
    virtual void showUnfiltered() = 0;

private:
    void recordAnswer(std::string_view answer);

    std::unique_ptr<RandomSource> random_;
    TrialOrder order;
    std::int32_t nn = 0;
};

} // namespace trial
