#include "win32/accessible_object.h"

namespace win32 {

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

long childNumber(const VARIANT& child, long count) {
    return child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= count ? child.lVal : 0;
}

void setLong(VARIANT* out, long value) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
}

HRESULT textOut(const std::u16string& text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// --- IUnknown, IDispatch and the queries not answered ------------------------------------------

HRESULT AccessibleObject::QueryInterface(REFIID id, void** object) {
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) || IsEqualIID(id, __uuidof(IAccessible))) {
        AddRef();
        *object = static_cast<IAccessible*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return ULONG(InterlockedIncrement(&references_)); }

ULONG AccessibleObject::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return ULONG(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}
HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::get_accValue(VARIANT, BSTR* value) {
    *value = nullptr;
    return S_FALSE;
}
HRESULT AccessibleObject::get_accDescription(VARIANT, BSTR* description) {
    *description = nullptr;
    return S_FALSE;
}
HRESULT AccessibleObject::get_accHelp(VARIANT, BSTR* help) {
    *help = nullptr;
    return S_FALSE;
}
HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
}
HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    *shortcut = nullptr;
    return S_FALSE;
}
HRESULT AccessibleObject::get_accFocus(VARIANT* focused) {
    VariantInit(focused);
    return S_FALSE;
}
HRESULT AccessibleObject::get_accSelection(VARIANT* selected) {
    VariantInit(selected);
    return S_FALSE;
}
HRESULT AccessibleObject::get_accDefaultAction(VARIANT, BSTR* action) {
    *action = nullptr;
    return S_FALSE;
}
HRESULT AccessibleObject::accSelect(long, VARIANT) { return S_FALSE; }
HRESULT AccessibleObject::accNavigate(long, VARIANT, VARIANT* end) {
    VariantInit(end);
    return S_FALSE;
}
HRESULT AccessibleObject::accHitTest(long, long, VARIANT* child) {
    VariantInit(child);
    return S_FALSE;
}
HRESULT AccessibleObject::accDoDefaultAction(VARIANT) { return S_FALSE; }
HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

} // namespace win32
