// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_watcher.h"

#include <array>
#include <chrono>

#include "wide_text.h"

namespace wine_test {

namespace {

// The class of dialog boxes, and the control of a message box that holds its text.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kBoxTextId = 0xFFFF;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// How long a box's thread may take to reach the box's loop: far past a loaded machine, a hang.
constexpr UINT kBoxLoopLimitMs = 60'000;

std::string TextOf(HWND window) {
    std::array<wchar_t, 512> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return win32::ToUtf8(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

// A search of the windows of one process for its first visible dialog box.
struct BoxSearch {
    DWORD Process;
    HWND Found;
};

// EnumWindows calls it with Windows' calling convention, which a lambda does not have on 32 bits.
BOOL CALLBACK StopAtOpenBox(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<BoxSearch*>(data);
    std::array<wchar_t, 16> className{};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    GetClassNameW(window, className.data(), static_cast<int>(className.size()));
    if (process == search.Process && IsWindowVisible(window) != FALSE &&
        std::wstring_view(className.data()) == kDialogClass) {
        search.Found = window;
        return FALSE;
    }
    return TRUE;
}

// The first visible dialog box of this process.
HWND FindOpenBox() {
    BoxSearch search{GetCurrentProcessId(), nullptr};
    EnumWindows(&StopAtOpenBox, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Whether one of the box's icon statics shows the icon.
bool ShowsIcon(HWND box, HICON icon) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == icon) {
            return true;
        }
    }
    return false;
}

}  // namespace

BoxWatcher::BoxWatcher(WhileOpen whileOpen)
    : whileOpen_(std::move(whileOpen)), thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> BoxWatcher::Seen() const {
    const std::lock_guard lock(mutex_);
    return seen_;
}

void BoxWatcher::Watch() {
    HICON question = LoadIconW(nullptr, IDI_QUESTION);
    while (!stop_) {
        HWND box = FindOpenBox();
        if (box == nullptr) {
            std::this_thread::sleep_for(kPollInterval);
            continue;
        }
        // Read once the window's thread has done making the box: a message sent to the box is
        // handled only when that thread waits in the box's own loop.
        SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_NORMAL, kBoxLoopLimitMs, nullptr);
        SeenBox seen;
        seen.Title = TextOf(box);
        seen.Text = TextOf(GetDlgItem(box, kBoxTextId));
        seen.QuestionIcon = ShowsIcon(box, question);
        seen.Owner = GetWindow(box, GW_OWNER);
        seen.OwnerEnabled = seen.Owner != nullptr && IsWindowEnabled(seen.Owner) != FALSE;
        {
            const std::lock_guard lock(mutex_);
            seen_.push_back(seen);
        }
        if (whileOpen_) {
            whileOpen_(box);
        }
        // The OK button, as a click on it reports itself to the box.
        HWND ok = GetDlgItem(box, IDOK);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
        while (!stop_ && IsWindow(box) != FALSE && IsWindowVisible(box) != FALSE) {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
}

}  // namespace wine_test
