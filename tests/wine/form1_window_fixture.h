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
#include "wide_text.h"

namespace wine_test {

inline std::string TextOf(HWND window) {
    std::array<wchar_t, 512> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return win32::ToUtf8(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

// A shown Form1 of this process, driven as the pupil drives it: clicks through the buttons' own
// handling, keys through the window's.
class Form1WindowTest : public AccessViolationGuard {
  protected:
    Form1WindowTest() : Form1WindowTest(clock_) {}
    // The random numbers of the start from the given source, which outlives the window.
    explicit Form1WindowTest(quiz::RandomSource& random)
        : window_(GetModuleHandleW(nullptr), random) {
        window_.Show();
        Pump();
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
        PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (3U << 30));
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

  private:
    quiz::ClockRandomSource clock_;

  protected:
    win32::Form1Window window_;
};

}  // namespace wine_test
