// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <array>
#include <memory>
#include <vector>

#include "controls.h"
#include "form1_design.h"
#include "form1_run.h"
#include "photograph.h"
#include "random_source.h"
#include "twips.h"

namespace win32 {

// Form1 on the Win32 API: the window and its eighteen controls as real child windows, built
// from the design table, with the test's actions bound to the Clicks of the four command
// buttons. The actions reach the controls through quiz::Controls.
class Form1Window final : public quiz::Controls {
  public:
    explicit Form1Window(HINSTANCE instance);
    // The same, with the random numbers of the start from the given source (the tests').
    Form1Window(HINSTANCE instance, quiz::RandomSource& random);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Shows the window, with the focus on Command1.
    void Show();
    // Handles the messages of the thread until the program ends; returns its exit status.
    int Run();
    // The window's own handling of a key before it is dispatched: Tab and Shift+Tab in tab
    // index order, the arrow keys inside the option group. True when the key was taken.
    bool HandleKey(const MSG& message);

    [[nodiscard]] HWND Handle(quiz::Control control) const;
    [[nodiscard]] int Dpi() const { return dpi_; }
    [[nodiscard]] bool Ended() const { return run_.Ended(); }
    [[nodiscard]] const quiz::TestSession& Session() const { return run_.Session(); }

    void SetCaption(quiz::Control control, std::string_view text) override;
    void SetVisible(quiz::Control control, bool visible) override;
    [[nodiscard]] bool GetValue(quiz::Control option) const override;
    void SetValueFalse(quiz::Control option) override;
    void PressCommand4() override;
    void SetBackColour(quiz::Control control, quiz::Colour colour) override;
    void Move(quiz::Control control, quiz::Point place) override;
    void MessageBox(std::string_view text) override;
    void EndProgram() override;

  private:
    static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateForm(HINSTANCE instance);
    void CreateControls(HINSTANCE instance);
    [[nodiscard]] HFONT FontOf(form1::FontForm form);
    [[nodiscard]] int Pixels(quiz::Twips twips) const;

    LRESULT OnColour(HDC context, HWND control);
    void DrawButton(const DRAWITEMSTRUCT& item) const;
    void DrawPicture(const DRAWITEMSTRUCT& item) const;

    [[nodiscard]] std::vector<quiz::Control> TabStops() const;
    void Focus(quiz::Control control) const;
    void MoveFocus(bool forward);
    void MoveInGroup(bool down);
    void FocusAwayFrom(quiz::Control control);
    [[nodiscard]] const form1::ControlDesign* FocusedDesign() const;

    std::array<HWND, quiz::kControlCount> handles_{};
    std::array<quiz::Colour, quiz::kControlCount> backColours_{};
    std::array<HBRUSH, quiz::kControlCount> brushes_{};
    std::vector<std::pair<form1::FontForm, HFONT>> fonts_;
    HWND owner_ = nullptr;
    HWND form_ = nullptr;
    WNDPROC frameDefault_ = nullptr;
    HWND focusOnLeaving_ = nullptr;
    int dpi_ = form1::kLogicalDpi;
    std::unique_ptr<Photograph> photograph_;
    quiz::ClockRandomSource clock_;
    form1::Form1Run run_;
};

}  // namespace win32
