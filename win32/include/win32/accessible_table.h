#pragma once
// What a screen reader is told of the response table: a table of two rows of 14 cells, each
// cell's text its name, row 0 the column headings and cell (0, 1) the row heading.

#include "win32/accessible_object.h"

namespace win32 {

class ResponseTable;

// Reference counted as COM wants; the table it describes may go first.
class AccessibleTable final : public AccessibleObject {
public:
    explicit AccessibleTable(const ResponseTable& table);
    // The table's window is being destroyed: every later query fails.
    void tableGone();
    const ResponseTable* table() const { return table_; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;

private:
    ~AccessibleTable() override;

    const ResponseTable* table_;
    AccessibleObject* rows_[2] = {};
};

} // namespace win32
