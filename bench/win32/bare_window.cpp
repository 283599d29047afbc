// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's baseline for the Windows program: a bare Win32 window of the same size and
// place with the same eighteen controls as plain child windows of their classes, from the same
// design table, and nothing else: no colours, fonts, photograph, keyboard or logic.
#include "windows_api.h"

#include <array>

#include "form1_design.h"
#include "twips.h"
#include "wide_text.h"

namespace {

constexpr wchar_t kClass[] = L"BitovedBaseline";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Pixels(quiz::Twips twips) { return form1::TwipsToPixels(twips); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT outside{Pixels(form1::Form1Design.Left), Pixels(form1::Form1Design.Top), 0, 0};
    outside.right = outside.left + Pixels(form1::Form1Design.Width);
    outside.bottom = outside.top + Pixels(form1::Form1Design.Height);
    AdjustWindowRectEx(&outside, style, FALSE, 0);
    HWND form = CreateWindowExW(0, kClass, win32::ToWide(form1::Form1Design.Caption).c_str(), style,
                                outside.left, outside.top, outside.right - outside.left,
                                outside.bottom - outside.top, nullptr, nullptr, instance, nullptr);
    std::array<HWND, quiz::kControlCount> made{};
    made.at(static_cast<std::size_t>(quiz::Control::Form1)) = form;
    for (const form1::ControlDesign& design : form1::Form1Controls) {
        const bool isStatic = design.Type == form1::ControlType::Label ||
                              design.Type == form1::ControlType::PictureBox;
        DWORD childStyle = WS_CHILD | (design.Visible ? WS_VISIBLE : 0U);
        if (design.Type == form1::ControlType::Frame) {
            childStyle |= BS_GROUPBOX;
        } else if (design.Type == form1::ControlType::OptionButton) {
            childStyle |= BS_AUTORADIOBUTTON;
        }
        made.at(static_cast<std::size_t>(design.Name)) = CreateWindowExW(
            0, isStatic ? L"STATIC" : L"BUTTON", win32::ToWide(design.Caption).c_str(), childStyle,
            Pixels(design.Left), Pixels(design.Top), Pixels(design.Width), Pixels(design.Height),
            made.at(static_cast<std::size_t>(design.Container)), nullptr, instance, nullptr);
    }
    ShowWindow(form, SW_SHOWNORMAL);
    // Painted whole before the first message, as the program paints its start screen, so that
    // the first picture of both on the screen is the whole window with its controls.
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
