// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_in_sight.h"

#include <array>
#include <string_view>

namespace win32 {

namespace {

// The class of dialog boxes, message boxes among them.
constexpr std::wstring_view kDialogClass = L"#32770";

bool IsDialogBox(HWND window) {
    std::array<wchar_t, 16> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring_view(name.data(), static_cast<std::size_t>(length)) == kDialogClass;
}

// Sees every message sent to a window of the thread once it has been handled.
LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        HWND owner = GetWindow(message.hwnd, GW_OWNER);
        if (message.message == WM_SIZE && message.wParam == SIZE_MINIMIZED && owner != nullptr &&
            IsDialogBox(message.hwnd)) {
            PostMessageW(owner, kRestoreBoxMessage, reinterpret_cast<WPARAM>(message.hwnd), 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

BoxInSight::BoxInSight()
    : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetCurrentThreadId())) {}

BoxInSight::~BoxInSight() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

}  // namespace win32
