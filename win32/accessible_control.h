// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <cstdint>

#include "form1_design.h"

namespace win32 {

class ControlAccessible;

// Makes one of Form1's controls answer a screen reader with its own accessible object
// (WM_GETOBJECT), and tell it when the control's caption or its states change; the system itself
// tells of the focus (EVENT_OBJECT_FOCUS) as each control gets it. It lets the control's window
// go when the window is destroyed; the accessible object then stays as long as a screen reader
// holds it, and knows that the window is gone.
class AccessibleControl final {
  public:
    AccessibleControl(HWND window, const form1::ControlDesign& design);
    ~AccessibleControl();
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Answer(WPARAM wParam);
    void TellStates();
    void LetGo();

    HWND window_;
    const form1::ControlDesign& design_;
    WNDPROC previous_ = nullptr;
    ControlAccessible* object_ = nullptr;
    // The states as last told, the focus aside, which has an event of its own.
    std::uint32_t toldStates_ = 0;
};

}  // namespace win32
