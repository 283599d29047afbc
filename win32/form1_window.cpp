// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_window.h"

#include <algorithm>

#include "box_in_sight.h"
#include "captions.h"
#include "design_font.h"
#include "resource_ids.h"
#include "screen_dpi.h"
#include "start_failure.h"
#include "tab_order.h"
#include "text_contrast.h"
#include "twips.h"
#include "wide_text.h"

namespace win32 {

namespace {

using form1::ControlDesign;
using form1::ControlType;
using quiz::Control;

constexpr wchar_t kFormClass[] = L"BitovedForm1";
// Child window identifiers: the control's number past a base that no system control uses.
constexpr int kFirstControlId = 100;
// Posted by WM_SIZE: the window is put back once the minimising is over.
constexpr UINT kRestoreMessage = WM_APP + 1;
// The Form1 object of a window, kept in its user data.
constexpr int kSelfSlot = GWLP_USERDATA;
constexpr int kBigIconSide = 48;
// The inside of a command button's focus rectangle.
constexpr int kFocusInset = 4;

std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

Control ControlOfId(int id) { return static_cast<Control>(id - kFirstControlId); }

// The window class and styles of a control of each type: every one a real child window, so
// that screen readers and tests find it by its text, clipped by its siblings so that the
// stacking order of the design holds where they overlap.
struct ChildKind {
    ControlType Type;
    const wchar_t* ClassName;
    DWORD Style;
    DWORD ExtendedStyle;
};

constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
constexpr std::array<ChildKind, 5> kChildKinds{{
    {ControlType::CommandButton, L"BUTTON", kChild | WS_TABSTOP | BS_OWNERDRAW, 0},
    {ControlType::PictureBox, L"STATIC", kChild | WS_TABSTOP | SS_OWNERDRAW, WS_EX_CLIENTEDGE},
    {ControlType::Frame, L"BUTTON", kChild | WS_CLIPCHILDREN | BS_GROUPBOX, 0},
    {ControlType::OptionButton, L"BUTTON", kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {ControlType::Label, L"STATIC", kChild | SS_NOPREFIX, 0},
}};

const ChildKind& KindOf(ControlType type) {
    for (const ChildKind& kind : kChildKinds) {
        if (kind.Type == type) {
            return kind;
        }
    }
    throw std::logic_error("unknown control type");
}

DWORD LabelAlignment(form1::TextAlignment alignment) {
    switch (alignment) {
        case form1::TextAlignment::Centred:
            return SS_CENTER;
        case form1::TextAlignment::Right:
            return SS_RIGHT;
        default:
            return SS_LEFT;
    }
}

// The text a control of the type shows for a caption; statics draw an "&" as it is (SS_NOPREFIX).
std::wstring CaptionFor(ControlType type, std::string_view text) {
    return ToWide(form1::ShownCaption(type, text));
}

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExtendedStyle = WS_EX_DLGMODALFRAME;

HICON LoadIconOfSize(HINSTANCE instance, int side) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, side, side, 0));
}

// The class carries the window's icons, so that the window has them from its making: the big one
// the design's 48 px image itself, the small one the system's size. Set on the window after,
// each would make the display driver convert both icons again (Wine's does).
void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconOfSize(instance, kBigIconSide);
    windowClass.hIconSm = LoadIconOfSize(instance, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormClass;
    if (RegisterClassExW(&windowClass) != 0) {
        return;
    }
    const DWORD error = GetLastError();
    for (HICON icon : {windowClass.hIcon, windowClass.hIconSm}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    // A second window in one process (the tests) finds the class, and its icons, already there.
    if (error != ERROR_CLASS_ALREADY_EXISTS) {
        throw SystemRefusal("cannot register the window class");
    }
}

}  // namespace

Form1Window::Form1Window(HINSTANCE instance, quiz::RandomSource& random) : run_(*this, random) {
    RegisterFormClass(instance, &FormProcedure);
    backColours_.at(Index(Control::Form1)) = form1::Form1Design.BackColour;
    for (const ControlDesign& design : form1::Form1Controls) {
        backColours_.at(Index(design.Name)) =
            design.BackColour.value_or(form1::Form1Design.BackColour);
    }
    for (std::size_t control = 0; control < brushes_.size(); ++control) {
        brushes_.at(control) = CreateSolidBrush(backColours_.at(control));
    }
    CreateForm(instance);
    CreateControls(instance);
    // Each control answers a screen reader for itself.
    for (const ControlDesign& design : form1::Form1Controls) {
        accessibles_.push_back(std::make_unique<AccessibleControl>(Handle(design.Name), design));
    }
    run_.ShowReach();
}

Form1Window::~Form1Window() {
    if (form_ != nullptr) {
        SetWindowLongPtrW(form_, kSelfSlot, 0);
        DestroyWindow(form_);
    }
    if (owner_ != nullptr) {
        DestroyWindow(owner_);
    }
    for (HBRUSH brush : brushes_) {
        DeleteObject(brush);
    }
    for (const auto& [form, font] : fonts_) {
        DeleteObject(font);
    }
}

void Form1Window::CreateForm(HINSTANCE instance) {
    // A top-level window owned by a hidden one has no taskbar button and keeps its normal
    // title bar, which WS_EX_TOOLWINDOW would shrink.
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                             nullptr);
    if (owner_ == nullptr) {
        throw SystemRefusal("cannot create the owner window");
    }
    // The first window has loaded the display driver. The photograph's decoding starts now,
    // beside the making of the rest, so that the libraries it loads (the loader's lock is one
    // for the process) do not hold the driver's up.
    photograph_ = std::make_unique<Photograph>(instance);
    // The program is DPI-aware for the whole system, so its windows share one DPI: the owner's
    // gives the window its place and size as it is made.
    dpi_ = ScreenDpi(owner_);
    // The design places the inside of the window; the frame is around it.
    RECT outside{Pixels(form1::Form1Design.Left), Pixels(form1::Form1Design.Top), 0, 0};
    outside.right = outside.left + Pixels(form1::Form1Design.Width);
    outside.bottom = outside.top + Pixels(form1::Form1Design.Height);
    AdjustWindowRectEx(&outside, kFormStyle, FALSE, kFormExtendedStyle);
    form_ =
        CreateWindowExW(kFormExtendedStyle, kFormClass, ToWide(form1::Form1Design.Caption).c_str(),
                        kFormStyle, outside.left, outside.top, outside.right - outside.left,
                        outside.bottom - outside.top, owner_, nullptr, instance, this);
    if (form_ == nullptr) {
        throw SystemRefusal("cannot create the window");
    }
    handles_.at(Index(Control::Form1)) = form_;
}

void Form1Window::CreateControls(HINSTANCE instance) {
    for (const ControlDesign& design : form1::Form1Controls) {
        const ChildKind& kind = KindOf(design.Type);
        DWORD style = kind.Style | (design.Visible ? WS_VISIBLE : 0U);
        if (design.Type == ControlType::Label) {
            style |= LabelAlignment(design.Alignment.value_or(form1::TextAlignment::Left));
        }
        // The first option of the frame opens the radio group that the other three join.
        if (design.Type == ControlType::OptionButton &&
            GetWindow(Handle(design.Container), GW_CHILD) == nullptr) {
            style |= WS_GROUP;
        }
        HWND child = CreateWindowExW(
            kind.ExtendedStyle, kind.ClassName, CaptionFor(design.Type, design.Caption).c_str(),
            style, Pixels(design.Left), Pixels(design.Top), Pixels(design.Width),
            Pixels(design.Height), Handle(design.Container),
            reinterpret_cast<HMENU>(
                static_cast<INT_PTR>(kFirstControlId + static_cast<int>(design.Name))),
            instance, nullptr);
        if (child == nullptr) {
            throw SystemRefusal("cannot create a control");
        }
        handles_.at(Index(design.Name)) = child;
        if (design.Font) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*design.Font)), FALSE);
        }
        // A control earlier in layout order lies in front of every later one. A new child is
        // normally made behind its siblings already; it is moved there only where it is not.
        if (GetWindow(child, GW_HWNDNEXT) != nullptr) {
            SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    // The frame passes its options' notifications and colour requests on to the window.
    HWND frame = Handle(Control::Frame1);
    SetWindowLongPtrW(frame, kSelfSlot, reinterpret_cast<LONG_PTR>(this));
    frameDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProcedure)));
}

HFONT Form1Window::FontOf(form1::FontForm form) {
    for (const auto& [made, font] : fonts_) {
        if (made == form) {
            return font;
        }
    }
    HFONT font = CreateDesignFont(form, dpi_);
    fonts_.emplace_back(form, font);
    return font;
}

int Form1Window::Pixels(quiz::Twips twips) const { return form1::TwipsToPixels(twips, dpi_); }

HWND Form1Window::Handle(Control control) const {
    HWND handle = handles_.at(Index(control));
    if (handle == nullptr) {
        throw std::logic_error("Form1 has not made this control yet");
    }
    return handle;
}

void Form1Window::Show() {
    // Shown as ShowWindow shows it, less its erasing of the window and of every control there
    // and then: the redraw below erases and paints each of them once, so that the whole start
    // screen is drawn before the first message is handled. (Wine still puts the window's bare
    // colour on the screen a moment before: it shows each paint until the program first waits.)
    SetWindowPos(form_, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_DEFERERASE);
    RedrawWindow(form_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Focus(Control::Command1);
}

int Form1Window::Run() {
    Show();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleKey(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Form1Window::FormProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, kSelfSlot, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, kSelfSlot));
    if (self == nullptr || self->form_ != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK Form1Window::FrameProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, kSelfSlot));
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return SendMessageW(self->form_, message, wParam, lParam);
        case WM_ERASEBKGND: {
            RECT inside{};
            GetClientRect(window, &inside);
            FillRect(reinterpret_cast<HDC>(wParam), &inside,
                     self->brushes_.at(Index(Control::Frame1)));
            return 1;
        }
        default:
            return CallWindowProcW(self->frameDefault_, window, message, wParam, lParam);
    }
}

LRESULT Form1Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // An owner-drawn button reports the second click of a quick pair as a double
            // click; it is a click all the same, as the pupil made it.
            if ((HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) &&
                lParam != 0) {
                const Control control = ControlOfId(LOWORD(wParam));
                if (form1::DesignOf(control).Type == ControlType::CommandButton) {
                    run_.Click(control);
                }
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_BUTTON) {
                DrawButton(item);
            } else {
                DrawPicture(item);
            }
            return TRUE;
        }
        case WM_ERASEBKGND: {
            RECT inside{};
            GetClientRect(form_, &inside);
            FillRect(reinterpret_cast<HDC>(wParam), &inside, brushes_.at(Index(Control::Form1)));
            return 1;
        }
        case WM_SYSCOMMAND:
            // The window has no minimise control, and a minimise from elsewhere is refused.
            if ((wParam & 0xFFF0U) == SC_MINIMIZE) {
                return 0;
            }
            break;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                PostMessageW(form_, kRestoreMessage, 0, 0);
            }
            return 0;
        case kRestoreMessage:
            ShowWindow(form_, SW_RESTORE);
            return 0;
        case kRestoreBoxMessage: {
            HWND box = reinterpret_cast<HWND>(wParam);
            if (IsWindow(box) != FALSE && IsIconic(box) != FALSE) {
                ShowWindow(box, SW_RESTORE);
            }
            return 0;
        }
        case WM_ACTIVATE:
            // The window keeps its keyboard focus while a box or another window is in front,
            // as a dialog does; the default would leave it on the window itself.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(form_, focus) != FALSE) {
                    focusOnLeaving_ = focus;
                }
                return 0;
            }
            if (focusOnLeaving_ != nullptr && IsWindowVisible(focusOnLeaving_) != FALSE) {
                SetFocus(focusOnLeaving_);
                return 0;
            }
            break;
        case WM_CLOSE:
            // The close control ends the program in every state. While a message box is open
            // the window is disabled and its close control out of reach, but a close sent by
            // another program still comes, and ends the program, box and all.
            run_.Close();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(form_, message, wParam, lParam);
}

LRESULT Form1Window::OnColour(HDC context, HWND control) {
    const Control name = ControlOfId(GetDlgCtrlID(control));
    const ControlDesign& design = form1::DesignOf(name);
    SetTextColor(context, form1::DrawnTextColour(design, GetSysColor(COLOR_WINDOWTEXT),
                                                 backColours_.at(Index(name))));
    SetBkColor(context, backColours_.at(Index(name)));
    SetBkMode(context, OPAQUE);
    return reinterpret_cast<LRESULT>(brushes_.at(Index(name)));
}

void Form1Window::DrawButton(const DRAWITEMSTRUCT& item) const {
    const Control name = ControlOfId(static_cast<int>(item.CtlID));
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    RECT face = item.rcItem;
    FillRect(item.hDC, &face, brushes_.at(Index(name)));
    DrawEdge(item.hDC, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    std::array<wchar_t, 256> caption{};
    const int length =
        GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()));
    RECT text = face;
    InflateRect(&text, -kButtonTextInset, -kButtonTextInset);
    if (pressed) {
        OffsetRect(&text, 1, 1);
    }
    // Centred both ways: the height of the wrapped text is measured first.
    RECT measured = text;
    const UINT flags = DT_CENTER | DT_WORDBREAK;
    const int height = DrawTextW(item.hDC, caption.data(), length, &measured, flags | DT_CALCRECT);
    text.top += std::max(0L, (text.bottom - text.top - height) / 2);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, form1::DrawnTextColour(form1::DesignOf(name), GetSysColor(COLOR_BTNTEXT),
                                                  backColours_.at(Index(name))));
    DrawTextW(item.hDC, caption.data(), length, &text, flags);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -kFocusInset, -kFocusInset);
        DrawFocusRect(item.hDC, &focus);
    }
}

void Form1Window::DrawPicture(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The first paint waits here for the photograph's decoding, begun with the window.
    if (photograph_->Bitmap() != nullptr) {
        // One image pixel a logical pixel, from the top-left corner, cut off at the inside.
        HDC image = CreateCompatibleDC(item.hDC);
        HGDIOBJ previous = SelectObject(image, photograph_->Bitmap());
        const SIZE size = photograph_->Size();
        if (dpi_ == form1::kLogicalDpi) {
            BitBlt(item.hDC, 0, 0, size.cx, size.cy, image, 0, 0, SRCCOPY);
        } else {
            // Smoothed, so that a scaled photograph is not blocky; slow, so only when scaled.
            SetStretchBltMode(item.hDC, HALFTONE);
            StretchBlt(item.hDC, 0, 0, MulDiv(size.cx, dpi_, form1::kLogicalDpi),
                       MulDiv(size.cy, dpi_, form1::kLogicalDpi), image, 0, 0, size.cx, size.cy,
                       SRCCOPY);
        }
        SelectObject(image, previous);
        DeleteDC(image);
    }
    if (GetFocus() == item.hwndItem) {
        RECT focus = item.rcItem;
        DrawFocusRect(item.hDC, &focus);
    }
}

std::vector<Control> Form1Window::TabStops() const {
    return form1::TabStops([this](Control control) { return reachable_.at(Index(control)); },
                           [this](Control control) { return GetValue(control); });
}

const ControlDesign* Form1Window::FocusedDesign() const {
    HWND focus = GetFocus();
    for (const ControlDesign& design : form1::Form1Controls) {
        if (Handle(design.Name) == focus) {
            return &design;
        }
    }
    return nullptr;
}

void Form1Window::Focus(Control control) const {
    HWND previous = GetFocus();
    // An option that gets the focus selects itself; the keyboard's way into the group leaves
    // the answer as the pupil left it, and only the arrow keys select.
    const bool wasSelected = GetValue(control);
    SetFocus(Handle(control));
    if (form1::DesignOf(control).Type == ControlType::OptionButton && !wasSelected) {
        SendMessageW(Handle(control), BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // The picture box draws its own focus rectangle; a static is not told of the change.
    for (HWND window : {previous, Handle(Control::Picture1)}) {
        if (window != nullptr) {
            InvalidateRect(window, nullptr, FALSE);
        }
    }
}

void Form1Window::MoveFocus(bool forward) {
    const std::vector<Control> stops = TabStops();
    if (!stops.empty()) {
        Focus(form1::NextStop(stops, FocusedDesign(), forward));
    }
}

void Form1Window::MoveInGroup(bool down) {
    const ControlDesign* focused = FocusedDesign();
    // The visible options from the top row to the bottom one.
    std::vector<Control> rows;
    for (const ControlDesign& design : form1::Form1Controls) {
        if (design.Type == ControlType::OptionButton && reachable_.at(Index(design.Name))) {
            rows.push_back(design.Name);
        }
    }
    std::ranges::stable_sort(rows, {}, [this](Control option) { return run_.Place(option).Top; });
    const auto found = std::ranges::find(rows, focused->Name);
    if (found == rows.end()) {
        return;
    }
    const auto next = down ? found + 1 : found;
    if ((down && next == rows.end()) || (!down && found == rows.begin())) {
        return;
    }
    const Control target = down ? *next : *(found - 1);
    Focus(target);
    // Like the dialog manager's arrows in a radio group, the option reached is selected.
    SendMessageW(Handle(target), BM_CLICK, 0, 0);
}

bool Form1Window::HandleKey(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != form_ && IsChild(form_, message.hwnd) == FALSE)) {
        return false;
    }
    switch (message.wParam) {
        case VK_TAB:
            MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
            return true;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: {
            const ControlDesign* focused = FocusedDesign();
            if (focused == nullptr || focused->Type != ControlType::OptionButton) {
                return false;
            }
            MoveInGroup(message.wParam == VK_DOWN || message.wParam == VK_RIGHT);
            return true;
        }
        default:
            return false;
    }
}

void Form1Window::SetReachable(Control control, bool reachable) {
    reachable_.at(Index(control)) = reachable;
    // Out of sight means out of the keyboard's reach too; the focus moves on rather than stay
    // on a control nobody can see.
    if (!reachable && GetFocus() == Handle(control)) {
        MoveFocus(true);
    }
}

void Form1Window::SetCaption(Control control, std::string_view text) {
    if (control == Control::Form1) {
        SetWindowTextW(form_, ToWide(text).c_str());
        return;
    }
    HWND handle = Handle(control);
    SetWindowTextW(handle, CaptionFor(form1::DesignOf(control).Type, text).c_str());
    InvalidateRect(handle, nullptr, TRUE);
}

void Form1Window::SetVisible(Control control, bool visible) {
    ShowWindow(Handle(control), visible ? SW_SHOWNA : SW_HIDE);
}

bool Form1Window::GetValue(Control option) const {
    return SendMessageW(Handle(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form1Window::SetValueFalse(Control option) {
    SendMessageW(Handle(option), BM_SETCHECK, BST_UNCHECKED, 0);
}

void Form1Window::SetBackColour(Control control, quiz::Colour colour) {
    backColours_.at(Index(control)) = colour;
    HBRUSH& brush = brushes_.at(Index(control));
    DeleteObject(brush);
    brush = CreateSolidBrush(colour);
    InvalidateRect(Handle(control), nullptr, TRUE);
}

void Form1Window::Move(Control control, quiz::Point place) {
    SetWindowPos(Handle(control), nullptr, Pixels(place.Left), Pixels(place.Top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1Window::MessageBox(std::string_view text) {
    // Owned by Form1 the box is modal to it and has no taskbar button of its own; minimised, it
    // comes back.
    const BoxInSight inSight;
    ::MessageBoxW(form_, ToWide(text).c_str(), ToWide(form1::Form1Design.BoxTitle).c_str(),
                  MB_OK | MB_ICONQUESTION);
}

void Form1Window::EndProgram() {
    ShowWindow(form_, SW_HIDE);
    PostQuitMessage(0);
}

}  // namespace win32
