// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <array>
#include <string>

#include "access_violation_guard.h"
#include "form1_design.h"
#include "form1_window.h"
#include "question_bank.h"
#include "random_source.h"
#include "scripted_random.h"
#include "wide_text.h"

namespace wine_test {

inline std::string TextOf(HWND window) {
    std::array<wchar_t, 512> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return win32::ToUtf8(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

// How long a wait for a state of the window gives Wine and the window manager: far past what a
// loaded machine takes, so that only a hang reaches it.
inline constexpr ULONGLONG kPatienceMs = 60'000;

// A shown Form1 of this process, driven as the pupil drives it: clicks through the buttons' own
// handling, keys through the window's.
class Form1WindowTest : public AccessViolationGuard {
  protected:
    // The start draws through the middles of the ten tenths in turn: the same order in every run.
    Form1WindowTest() : Form1WindowTest(cycle_) {}
    // The random numbers of the start from the given source, which outlives the window.
    explicit Form1WindowTest(quiz::RandomSource& random)
        : window_(GetModuleHandleW(nullptr), random) {
        window_.Show();
    }

    // The keys of a test go to the window in front: another program of the prefix in front, or
    // a late activation, would take the focus in the middle of a key press.
    void SetUp() override {
        HWND form = Handle(quiz::Control::Form1);
        ASSERT_TRUE(PumpUntil([form] {
            return GetForegroundWindow() == form && GetActiveWindow() == form;
        })) << "Form1 never came to the front";
    }

    // Handles what is queued, keys through the window's own handling as the program's loop does.
    void Pump() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            if (message.message == WM_QUIT || window_.HandleKey(message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Handles messages as they come until reached() holds; false if it still does not after
    // kPatienceMs.
    template <typename Reached>
    bool PumpUntil(Reached reached) {
        const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
        while (true) {
            Pump();
            if (reached()) {
                return true;
            }
            if (GetTickCount64() > deadline) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }

    HWND Handle(quiz::Control control) const { return window_.Handle(control); }
    std::string Text(quiz::Control control) const { return TextOf(Handle(control)); }
    bool Visible(quiz::Control control) const { return IsWindowVisible(Handle(control)) != FALSE; }
    const quiz::TestSession& Session() const { return window_.Session(); }

    // A click as the mouse gives it, through the button's own handling.
    void Click(quiz::Control control) {
        SendMessageW(Handle(control), BM_CLICK, 0, 0);
        Pump();
    }

    void PressKey(WORD key, bool shift = false) {
        std::array<BYTE, 256> keys{};
        GetKeyboardState(keys.data());
        keys.at(VK_SHIFT) = shift ? 0x80 : 0;
        SetKeyboardState(keys.data());
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        // A release: one repeat, the key down before, going up (bits 30 and 31 of the message's
        // 32-bit flags, the sign bit of a 32-bit LPARAM).
        PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(1 | (3U << 30)));
        Pump();
        keys.at(VK_SHIFT) = 0;
        SetKeyboardState(keys.data());
    }

    quiz::Control Focused() const {
        for (const form1::ControlDesign& design : form1::Form1Controls) {
            if (Handle(design.Name) == GetFocus()) {
                return design.Name;
            }
        }
        return quiz::Control::Form1;
    }

    // Selects the right answer of the question on screen, or a wrong one.
    void Answer(bool right) {
        const quiz::Question& question = *quiz::FindQuestion(Session().Order[Session().QuestionNo]);
        const int slot = right ? question.CorrectSlot : question.CorrectSlot % 4 + 1;
        Click(quiz::OptionButton(slot));
    }

    bool Checked(quiz::Control option) const {
        return SendMessageW(Handle(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    testing_model::ScriptedRandom cycle_{{}, testing_model::ScriptedRandom::WhenSpent::CycleTenths};
    win32::Form1Window window_;
};

}  // namespace wine_test
