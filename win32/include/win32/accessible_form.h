#pragma once
// What a screen reader is told of the window's client area. Labels have no window of their own,
// so the window tells their role (static text), name (their caption) and place itself, as simple
// children; the buttons and the table are children with objects of their own.

#include <optional>
#include <vector>

#include "win32/accessible_object.h"
#include "window/controls.h"

namespace win32 {

class TForm1;

// Reference counted as COM wants; the window it describes may go first.
class AccessibleForm final : public AccessibleObject {
public:
    explicit AccessibleForm(const TForm1& form);
    // The window is being destroyed: every later query fails.
    void formGone() { form_ = nullptr; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

private:
    ~AccessibleForm() override = default;
    // The shown labels, buttons and table in creation order: child 1, 2, ...
    std::vector<window::Control> children() const;
    std::optional<window::Control> childControl(const VARIANT& child) const;

    const TForm1* form_;
};

} // namespace win32
