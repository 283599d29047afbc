// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_control.h"

#include <string>
#include <utility>
#include <vector>

#include "accessibility_library.h"
#include "accessible_roles.h"
#include "control_accessible.h"

namespace win32 {

namespace {

// The AccessibleControl of each control window of this thread, found here rather than in a
// window property, which would ask the window server at every message the control gets. A
// window's messages always come on its own thread, where it was made and hooked.
std::vector<std::pair<HWND, AccessibleControl*>>& HookedWindows() {
    thread_local std::vector<std::pair<HWND, AccessibleControl*>> hooked;
    return hooked;
}

AccessibleControl* HookOf(HWND window) {
    for (const auto& [hooked, control] : HookedWindows()) {
        if (hooked == window) {
            return control;
        }
    }
    return nullptr;
}

void Tell(DWORD event, HWND window) { NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace

AccessibleControl::AccessibleControl(HWND window, const form1::ControlDesign& design)
    : window_(window), design_(design), toldStates_(StatesBesideFocus(window, design.Type)) {
    HookedWindows().emplace_back(window_, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

AccessibleControl::~AccessibleControl() {
    if (window_ != nullptr) {
        LetGo();
    }
}

void AccessibleControl::LetGo() {
    if (object_ != nullptr) {
        object_->Disconnect();
        object_->Release();
        object_ = nullptr;
    }
    // Put back only if no later hook is on top of this one, which would still call it.
    if (GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    std::erase_if(HookedWindows(), [this](const auto& hooked) { return hooked.second == this; });
    window_ = nullptr;
}

LRESULT CALLBACK AccessibleControl::Procedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    AccessibleControl* self = HookOf(window);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT AccessibleControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = previous_;
    HWND window = window_;
    switch (message) {
        case WM_GETOBJECT:
            // Compared as a DWORD: on 64-bit Windows lParam may come sign-extended.
            if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
                const LRESULT answer = Answer(wParam);
                if (answer > 0) {
                    return answer;
                }
            }
            break;
        case WM_SETTEXT: {
            const std::wstring before = WindowText(window);
            const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
            if (WindowText(window) != before) {
                Tell(EVENT_OBJECT_NAMECHANGE, window);
            }
            return result;
        }
        case BM_SETCHECK:
        case WM_WINDOWPOSCHANGED: {
            const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
            TellStates();
            return result;
        }
        case WM_NCDESTROY:
            LetGo();
            break;
        default:
            break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

LRESULT AccessibleControl::Answer(WPARAM wParam) {
    const AccessibilityLibrary* library = LoadAccessibilityLibrary();
    if (library == nullptr) {
        return 0;
    }
    if (object_ == nullptr) {
        object_ = ControlAccessible::Create(*library, window_, design_);
        if (object_ == nullptr) {
            return 0;
        }
    }
    return library->ResultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(object_));
}

void AccessibleControl::TellStates() {
    const std::uint32_t states = StatesBesideFocus(window_, design_.Type);
    if (states != toldStates_) {
        toldStates_ = states;
        Tell(EVENT_OBJECT_STATECHANGE, window_);
    }
}

}  // namespace win32
