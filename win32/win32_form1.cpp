#include "win32/win32_form1.h"

#include <algorithm>

#include "win32/dpi.h"
#include "win32/win32_door_glyph.h"
#include "trial/levels.h"
#include "win32/wide.h"
#include "window/frame.h"
#include "window/tab_cycle.h"
#include "win32/window_class.h"
#include "win32/win32_window_font.h"

namespace win32 {

using window::ControlKind;
using window::ControlSpec;
using window::kControls;

namespace {

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

} // namespace

void TForm1::registerClasses() {
    static const bool registered = [] {
        // The application icon, in the title bar and on the taskbar button.
        HICON icon = LoadIconW(instance(), L"MAINICON");
        auto* smallIcon = static_cast<HICON>(LoadImageW(instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), 0));
        registerWindowClass(kClassName, windowProc, 0, GetSysColorBrush(COLOR_BTNFACE), icon, smallIcon);
        Display::registerClass();
        ResponseTable::registerClass();
        return true;
    }();
    (void)registered;
}

namespace {

PicturePixels pictureFor(std::string_view holder, const StimulusPictures& pictures) {
    for (const trial::Level& level : trial::kLevels) {
        if (level.holder == holder) {
            return pictures.levels[std::size_t(level.index - 1)];
        }
    }
    return pictures.unfiltered;
}

// A control's id in WM_COMMAND: its place in the table, from 1.
int idOf(std::size_t index) { return int(index) + 1; }

DWORD styleOf(const ControlSpec& entry) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (entry.visible ? WS_VISIBLE : 0);
    switch (entry.kind) {
    case ControlKind::Image: break;
    case ControlKind::Label: style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX; break;
    case ControlKind::BitmapButton:
    case ControlKind::PushButton:
        style |= WS_TABSTOP | (entry.name == window::kCloseButton ? BS_OWNERDRAW : BS_PUSHBUTTON);
        break;
    case ControlKind::StringGrid: style |= ResponseTable::kStyle; break;
    }
    return style;
}

const wchar_t* classOf(const ControlSpec& entry) {
    switch (entry.kind) {
    case ControlKind::Image: return entry.name == window::kDisplay ? Display::kClassName : L"STATIC";
    case ControlKind::Label: return L"STATIC";
    case ControlKind::BitmapButton:
    case ControlKind::PushButton: return L"BUTTON";
    case ControlKind::StringGrid: return ResponseTable::kClassName;
    }
    return L"STATIC";
}

} // namespace

TForm1::TForm1(const StimulusPictures& pictures, std::unique_ptr<trial::RandomSource> random)
    : trial::TrialProcedure(std::move(random)) {
    registerClasses();
    // The stored size is that of the whole window, frame included, as Windows takes it here.
    window_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, wide(window::kWindowCaption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, window::kWindowWidth,
                              window::kWindowHeight, nullptr, nullptr, instance(), this);
    if (window_ == nullptr) {
        throw std::bad_alloc();
    }
    createControls(pictures);
    const int dpi = dpiOf(window_);
    applyScale(dpi);
    if (dpi != 96) {
        SetWindowPos(window_, nullptr, 0, 0, scale_(window::kWindowWidth), scale_(window::kWindowHeight),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TForm1::~TForm1() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (measuring_ != nullptr) {
        DeleteDC(measuring_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

void TForm1::createControls(const StimulusPictures& pictures) {
    // In the stored order; afterwards the stacking: buttons and the grid above every image and
    // label, and among each kind the later one above the earlier.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlSpec& entry = kControls[i];
        controls_[i] = CreateWindowExW(0, classOf(entry), wide(entry.caption).c_str(), styleOf(entry), entry.left,
                                       entry.top, entry.width, entry.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(i))), instance(), nullptr);
        if (controls_[i] == nullptr) {
            throw std::bad_alloc();
        }
        captions_[i] = wide(entry.caption);
        if (entry.kind == ControlKind::Image && entry.name != window::kDisplay) {
            holderPictures_[i] = pictureFor(entry.name, pictures);
        }
    }
    display_ = std::make_unique<Display>(control(window::kDisplay));
    SetWindowLongPtrW(control(window::kDisplay), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(display_.get()));
    table_ = std::make_unique<ResponseTable>(control(window::kResponseTable));
    for (const bool windowed : {false, true}) {
        for (std::size_t i = 0; i < kControls.size(); ++i) {
            if (window::isWindowed(kControls[i].kind) == windowed) {
                SetWindowPos(controls_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
    }
}

// Every length but the stimulus's follows the window's resolution.
void TForm1::applyScale(int dpi) {
    scale_ = Scale(dpi);
    HFONT previous = font_;
    font_ = createWindowFont(scale_);
    if (measuring_ == nullptr) {
        measuring_ = CreateCompatibleDC(nullptr);
    }
    SelectObject(measuring_, font_);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        placeControl(i);
    }
    table_->setLook(font_, scale_);
    if (previous != nullptr) {
        DeleteObject(previous);
    }
    updateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::placeControl(std::size_t index) {
    const ControlSpec& entry = kControls[index];
    if (entry.kind == ControlKind::Label) {
        sizeLabel(index);
        return;
    }
    SetWindowPos(controls_[index], nullptr, scale_(entry.left) - scrolled_.x, scale_(entry.top) - scrolled_.y,
                 scale_(entry.width), scale_(entry.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

// A label takes the size of its text, keeping its left edge. The text is measured on a memory
// context that keeps the font, without asking the window system for the label's own.
void TForm1::sizeLabel(std::size_t index) {
    const ControlSpec& entry = kControls[index];
    const std::wstring& text = captions_[index];
    SIZE extent{};
    GetTextExtentPoint32W(measuring_, text.c_str(), int(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    const RECT place{scale_(entry.left) - scrolled_.x, scale_(entry.top) - scrolled_.y,
                     scale_(entry.left) - scrolled_.x + extent.cx, scale_(entry.top) - scrolled_.y + metrics.tmHeight};
    if (EqualRect(&place, &labelPlaces_[index])) {
        return; // the new text is as wide as the old: nothing moves (most trial numbers)
    }
    labelPlaces_[index] = place;
    SetWindowPos(controls_[index], nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

HWND TForm1::control(std::string_view name) const {
    const std::size_t i = window::controlIndex(name);
    return i < controls_.size() ? controls_[i] : nullptr;
}

std::string_view TForm1::nameOf(HWND window) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == window && window != nullptr) {
            return kControls[i].name;
        }
    }
    return {};
}

void TForm1::showFirst(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

// --- window operations -------------------------------------------------------------------

// A caption set to the text it already shows changes nothing on the screen, and costs nothing.
void TForm1::setCaption(std::string_view name, std::string_view caption) {
    const std::size_t i = window::controlIndex(name);
    std::wstring text = wide(caption);
    if (text == captions_[i]) {
        return;
    }
    captions_[i] = std::move(text);
    SetWindowTextW(controls_[i], captions_[i].c_str());
    if (kControls[i].kind == ControlKind::Label) {
        sizeLabel(i);
    }
}

void TForm1::setShown(std::string_view name, bool shown) {
    HWND c = control(name);
    if ((IsWindowVisible(c) != FALSE) == shown) {
        return;
    }
    ShowWindow(c, shown ? SW_SHOWNA : SW_HIDE);
    updateScrollBars();
}

// Before the window is shown, or while it is not active, this marks the control that gets the
// focus when the window is activated.
void TForm1::makeActive(std::string_view name) {
    focusOnActivation_ = control(name);
    if (GetActiveWindow() == window_ && IsWindowVisible(window_)) {
        SetFocus(focusOnActivation_);
    }
}

void TForm1::setCell(int column, int row, std::string_view text) { table_->setCell(column, row, window::toUtf16(text)); }

void TForm1::showLevel(std::int32_t levelIndex) {
    if (const trial::Level* level = trial::levelFor(levelIndex)) {
        showHolder(level->holder);
    }
}

void TForm1::showUnfiltered() { showHolder(trial::kUnfilteredHolder); }

void TForm1::showHolder(std::string_view holder) {
    display_->setPicture(holderPictures_[window::controlIndex(holder)]);
}

// --- keyboard ------------------------------------------------------------------------------

window::FocusKind TForm1::focusKind() const {
    const std::string_view focused = nameOf(GetFocus());
    if (focused.empty()) {
        return window::FocusKind::None;
    }
    if (focused == window::kResponseTable) {
        return window::FocusKind::Grid;
    }
    return window::isButton(window::control(focused).kind) ? window::FocusKind::Button : window::FocusKind::None;
}

void TForm1::moveFocus(bool forward) {
    const std::string_view next = window::nextInTabOrder(nameOf(GetFocus()), forward, [this](std::string_view stop) {
        HWND c = control(stop);
        return IsWindowVisible(c) && IsWindowEnabled(c);
    });
    if (!next.empty()) {
        SetFocus(control(next));
    }
}

void TForm1::clickFocusedButton() {
    if (focusKind() == window::FocusKind::Button) {
        click(window::controlIndex(nameOf(GetFocus())));
    }
}

void TForm1::closeByAccessKey() { click(window::controlIndex(window::kCloseButton)); }

void TForm1::closeWindow() {
    if (window_ != nullptr) {
        SendMessageW(window_, WM_CLOSE, 0, 0);
    }
}

void TForm1::copyAnswers() {
    const std::u16string text = table_->copiedText();
    if (!OpenClipboard(window_)) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        auto* units = static_cast<char16_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = u'\0';
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void TForm1::typeCharacter(char16_t unit) {
    char16_t key = unit;
    guarded([&] { FormKeyPress(this, key); });
}

// --- clicks --------------------------------------------------------------------------------

void TForm1::click(std::size_t index) {
    const std::string_view name = kControls[index].name;
    HWND sender = controls_[index];
    // However a button is clicked, it is up afterwards: one held down by Space comes up and its
    // release clicks nothing more.
    if ((SendMessageW(sender, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0) {
        SendMessageW(sender, BM_SETSTATE, FALSE, 0);
        if (GetCapture() == sender) {
            ReleaseCapture();
        }
    }
    if (name == window::kCloseButton) {
        closeWindow(); // the close kind: its click closes the window, no handler of ours
    } else if (name == "BitBtn2") {
        guarded([&] { BitBtn2Click(sender); });
    } else if (name == "BitBtn3") {
        guarded([&] { BitBtn3Click(sender); });
    } else if (name == "Button1") {
        guarded([&] { Button1Click(sender); });
    }
}

// The close button: the push button's face, then the glyph and the caption, 4 pixels apart and
// centred together; the focus rectangle while it has the focus.
void TForm1::drawCloseButton(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    wchar_t caption[64] = {};
    GetWindowTextW(item.hwndItem, caption, 64);
    HGDIOBJ previous = SelectObject(dc, font_);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, caption, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int glyph = scale_(kDoorGlyphSize);
    const int gap = scale_(4);
    const int shift = pushed ? 1 : 0;
    const int left = (face.left + face.right - (glyph + gap + measured.right)) / 2 + shift;
    const int middle = (face.top + face.bottom) / 2 + shift;
    drawDoorGlyph(dc, left, middle - glyph / 2, scale_(1),
                  (item.itemState & ODS_DISABLED) ? GlyphState::Disabled : GlyphState::Normal);
    RECT text{left + glyph + gap, middle - measured.bottom / 2, left + glyph + gap + measured.right,
              middle - measured.bottom / 2 + measured.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | prefix);
    SelectObject(dc, previous);
    if ((item.itemState & ODS_FOCUS) != 0 && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = face;
        InflateRect(&focus, -scale_(4), -scale_(4));
        DrawFocusRect(dc, &focus);
    }
}

// --- scrolling -----------------------------------------------------------------------------

// Scroll bars while the client is smaller than the shown controls reach; nothing moves or resizes
// but by scrolling.
void TForm1::updateScrollBars() {
    if (updatingScrollBars_ || window_ == nullptr) {
        return;
    }
    updatingScrollBars_ = true;
    window::Size extent;
    for (HWND c : controls_) {
        if (IsWindowVisible(c) || (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) != 0) {
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
            extent.width = std::max(extent.width, int(r.right) + int(scrolled_.x));
            extent.height = std::max(extent.height, int(r.bottom) + int(scrolled_.y));
        }
    }
    RECT client;
    GetClientRect(window_, &client);
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The client as it would be without either bar.
    const window::Size bare{int(client.right) + ((style & WS_VSCROLL) ? barWidth : 0),
                            int(client.bottom) + ((style & WS_HSCROLL) ? barHeight : 0)};
    const window::ScrollBars bars = window::scrollBarsFor(bare, extent, std::max(barWidth, barHeight));
    const window::Size page{bare.width - (bars.vertical ? barWidth : 0), bare.height - (bars.horizontal ? barHeight : 0)};
    // A bar is set only when it changes: showing or hiding one recalculates the whole frame.
    const auto set = [&](int bar, bool shown, int length, int pageLength, LONG& position) {
        const LONG last = shown ? length - pageLength : 0;
        const LONG kept = std::clamp<LONG>(position, 0, std::max<LONG>(last, 0));
        const bool isShown = (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
        if (!shown && !isShown) {
            return kept;
        }
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, shown ? length - 1 : 0,
                        UINT(shown ? pageLength : 0), int(kept), 0};
        SetScrollInfo(window_, bar, &info, TRUE);
        if (shown != isShown) {
            ShowScrollBar(window_, bar, shown);
        }
        return kept;
    };
    const LONG x = set(SB_HORZ, bars.horizontal, extent.width, page.width, scrolled_.x);
    const LONG y = set(SB_VERT, bars.vertical, extent.height, page.height, scrolled_.y);
    if (x != scrolled_.x || y != scrolled_.y) {
        ScrollWindowEx(window_, scrolled_.x - x, scrolled_.y - y, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        scrolled_ = {x, y};
    }
    updatingScrollBars_ = false;
}

void TForm1::scroll(int bar, WPARAM request) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    const int line = scale_(16);
    switch (LOWORD(request)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= int(info.nPage); break;
    case SB_PAGEDOWN: position += int(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - int(info.nPage) + 1));
    LONG& scrolled = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int delta = int(scrolled) - position;
    if (delta == 0) {
        return;
    }
    scrolled = position;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
    ScrollWindowEx(window_, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

// --- messages ------------------------------------------------------------------------------

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= 1 && LOWORD(wParam) <= controls_.size()) {
            click(std::size_t(LOWORD(wParam) - 1));
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.hwndItem == control(window::kCloseButton)) {
            drawCloseButton(item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (!nameOf(GetFocus()).empty()) {
                focusOnActivation_ = GetFocus();
            }
        } else if (focusOnActivation_ != nullptr && IsWindowVisible(focusOnActivation_)) {
            SetFocus(focusOnActivation_);
            return 0;
        }
        break;
    case WM_SIZE: updateScrollBars(); break;
    case WM_HSCROLL: scroll(SB_HORZ, wParam); return 0;
    case WM_VSCROLL: scroll(SB_VERT, wParam); return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        applyScale(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY: {
        HWND gone = window_;
        window_ = nullptr;
        return DefWindowProcW(gone, message, wParam, lParam);
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Nothing unwinds through the system's code: an error that got past a handler's own guard
    // is reported here.
    try {
        return self->handle(message, wParam, lParam);
    } catch (...) {
        if (self->reportError_) {
            self->reportError_(window::describeException(std::current_exception()));
        }
        return 0;
    }
}

} // namespace win32
