// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 of the Windows program in this process, under Wine on a display of its own: every
// control against its row of the design table, the wiring, the boxes and the keyboard.
#include "windows_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "box_watcher.h"
#include "design_font.h"
#include "form1_design.h"
#include "form1_window.h"
#include "form1_window_fixture.h"
#include "photograph.h"
#include "question_bank.h"
#include "scripted_random.h"
#include "text_contrast.h"
#include "twips.h"
#include "wide_text.h"
#include "window_pixels.h"

namespace wine_test {
namespace {

using form1::ControlDesign;
using form1::ControlType;
using quiz::Control;

std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

// The width of an icon's image, 0 for no icon.
int IconSide(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) {
        return 0;
    }
    BITMAP image{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(image), &image);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image.bmWidth;
}

// The outer rectangle of a control within the inside of its container.
RECT PlaceIn(HWND control, HWND container) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, container, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The inside at 174,120 and 585 x 403 on a 96-dpi screen, scaled on another; a dialog frame with
// the close control only.
TEST_F(Form1WindowTest, TheWindowIsAtItsPlaceWithItsFrame) {
    const int dpi = window_.Dpi();
    EXPECT_EQ(dpi, Dpi());
    // The run at another dpi names it; the window must have taken it.
    std::array<wchar_t, 8> runDpi{};
    if (GetEnvironmentVariableW(L"BITOVED_WINE_DPI", runDpi.data(),
                                static_cast<DWORD>(runDpi.size())) > 0) {
        EXPECT_EQ(dpi, std::stoi(runDpi.data()));
    }
    HWND form = Handle(Control::Form1);
    RECT inside{};
    GetClientRect(form, &inside);
    POINT corner{0, 0};
    ClientToScreen(form, &corner);
    EXPECT_EQ(corner.x, form1::TwipsToPixels(form1::Form1Design.Left, dpi));
    EXPECT_EQ(corner.y, form1::TwipsToPixels(form1::Form1Design.Top, dpi));
    EXPECT_EQ(inside.right, form1::TwipsToPixels(form1::Form1Design.Width, dpi));
    EXPECT_EQ(inside.bottom, form1::TwipsToPixels(form1::Form1Design.Height, dpi));
    if (dpi == form1::kLogicalDpi) {
        EXPECT_EQ(corner.x, 174);
        EXPECT_EQ(corner.y, 120);
        EXPECT_EQ(inside.right, 585);
        EXPECT_EQ(inside.bottom, 403);
    }
    EXPECT_EQ(TextOf(form), "Битовед");
    const auto style = static_cast<DWORD>(GetWindowLongW(form, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), DWORD{WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0U);
    const auto extended = static_cast<DWORD>(GetWindowLongW(form, GWL_EXSTYLE));
    EXPECT_EQ(extended & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW), 0U);
    // Owned by a hidden window: no taskbar button.
    HWND owner = GetWindow(form, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    // The window's icons, from its class: the design's 48 px image and the system's small size.
    EXPECT_EQ(IconSide(reinterpret_cast<HICON>(GetClassLongPtrW(form, GCLP_HICON))), 48);
    EXPECT_EQ(IconSide(reinterpret_cast<HICON>(GetClassLongPtrW(form, GCLP_HICONSM))),
              GetSystemMetrics(SM_CXSMICON));
}

// Every control is a child window of its container with its row's class, caption, place,
// visibility, tab stop and font.
TEST_F(Form1WindowTest, EveryControlHasItsDesignState) {
    const int dpi = window_.Dpi();
    for (const ControlDesign& design : form1::Form1Controls) {
        SCOPED_TRACE(std::string(quiz::ControlName(design.Name)));
        HWND control = Handle(design.Name);
        HWND container = Handle(design.Container);
        EXPECT_EQ(GetParent(control), container);
        const bool isStatic =
            design.Type == ControlType::Label || design.Type == ControlType::PictureBox;
        EXPECT_EQ(ClassOf(control), isStatic ? L"Static" : L"Button");
        EXPECT_EQ(Text(design.Name), std::string(design.Caption));

        const RECT place = PlaceIn(control, container);
        EXPECT_EQ(place.left, form1::TwipsToPixels(design.Left, dpi));
        EXPECT_EQ(place.top, form1::TwipsToPixels(design.Top, dpi));
        EXPECT_EQ(place.right - place.left, form1::TwipsToPixels(design.Width, dpi));
        EXPECT_EQ(place.bottom - place.top, form1::TwipsToPixels(design.Height, dpi));
        EXPECT_EQ(Visible(design.Name), design.Visible);

        const bool tabStop = design.Type == ControlType::CommandButton ||
                             design.Type == ControlType::OptionButton ||
                             design.Type == ControlType::PictureBox;
        EXPECT_EQ((GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0, tabStop);

        auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        if (!design.Font) {
            EXPECT_EQ(font, nullptr);
            continue;
        }
        ASSERT_NE(font, nullptr);
        LOGFONTW asked{};
        GetObjectW(font, sizeof(asked), &asked);
        EXPECT_EQ(win32::ToUtf8(asked.lfFaceName), std::string(form1::fonts::Family));
        // At 96 dpi the form's own size, whose sample is as wide as the design's; on a scaled
        // screen a size up to the form's points, larger than at 96 dpi.
        if (dpi == form1::kLogicalDpi) {
            EXPECT_EQ(asked.lfHeight, -form1::FontPixels(design.Font->QuarterPoints));
            EXPECT_EQ(win32::SampleWidth(font), win32::DesignSampleWidth(*design.Font));
        } else {
            EXPECT_LE(-asked.lfHeight, form1::FontPixels(design.Font->QuarterPoints, dpi));
            EXPECT_GT(-asked.lfHeight, form1::FontPixels(design.Font->QuarterPoints));
        }
        EXPECT_EQ(asked.lfWeight, design.Font->Weight);
        EXPECT_EQ(asked.lfCharSet, RUSSIAN_CHARSET);
        EXPECT_FALSE(asked.lfItalic || asked.lfUnderline || asked.lfStrikeOut);
        // The face really used has Cyrillic letters. At 96 dpi it is the bitmap "MS Sans Serif"
        // itself (Wine's own, from fonts-wine), which has no larger sizes; at another dpi Windows
        // and Wine take a TrueType face in its place.
        HDC context = GetDC(control);
        HGDIOBJ previous = SelectObject(context, font);
        std::array<wchar_t, LF_FACESIZE> used{};
        GetTextFaceW(context, static_cast<int>(used.size()), used.data());
        const int charset = GetTextCharset(context);
        SelectObject(context, previous);
        ReleaseDC(control, context);
        EXPECT_EQ(charset, RUSSIAN_CHARSET);
        if (dpi == form1::kLogicalDpi) {
            EXPECT_EQ(win32::ToUtf8(used.data()), std::string(form1::fonts::Family));
        }
    }
}

// Siblings are stacked in layout order, the first in front.
TEST_F(Form1WindowTest, ControlsAreStackedInLayoutOrder) {
    for (const Control container : {Control::Form1, Control::Frame1}) {
        std::vector<HWND> designed;
        for (const ControlDesign& design : form1::Form1Controls) {
            if (design.Container == container) {
                designed.push_back(Handle(design.Name));
            }
        }
        std::vector<HWND> stacked;
        for (HWND child = GetWindow(Handle(container), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            stacked.push_back(child);
        }
        EXPECT_EQ(stacked, designed) << quiz::ControlName(container);
    }
}

TEST_F(Form1WindowTest, TheStartShowsQuestionOne) {
    Click(Control::Command1);
    // The window's start takes its numbers from the source it was given, seeded once.
    EXPECT_EQ(cycle_.Seedings(), 1);
    EXPECT_GT(cycle_.Draws(), 0U);
    EXPECT_EQ(Session().QuestionNo, 1);
    EXPECT_EQ(Text(Control::Label6), "1");
    EXPECT_EQ(Text(Control::Label8), "из 10");
    EXPECT_FALSE(Visible(Control::Command1));
    EXPECT_TRUE(Visible(Control::Command4));
    EXPECT_EQ(PlaceIn(Handle(Control::Picture1), Handle(Control::Form1)).left,
              form1::TwipsToPixels(quiz::OffScreen.Left, window_.Dpi()));
    const quiz::Question& first = *quiz::FindQuestion(Session().Order[1]);
    EXPECT_EQ(Text(Control::Label1), std::string(first.Text));
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(Visible(quiz::OptionButton(slot)));
        EXPECT_EQ(Text(quiz::OptionButton(slot)),
                  std::string(first.OptionTexts.at(static_cast<std::size_t>(slot - 1))));
    }
    // The keyboard focus was on Command1, which is gone; it is on a control that can be seen.
    EXPECT_TRUE(Visible(Focused()));
}

// A whole run through the window's buttons: the three boxes of the test, each titled
// "Внимание!" with the question icon, modal to Form1; the second exit ends the program.
TEST_F(Form1WindowTest, AWholeRunShowsTheThreeBoxesAndEnds) {
    BoxWatcher watcher;
    Click(Control::Command1);
    Click(Control::Command2);  // nothing selected
    Click(Control::Command3);  // a question waits to be graded
    for (int question = 1; question <= 10; ++question) {
        ASSERT_EQ(Session().QuestionNo, question);
        Answer(question % 3 != 0);
        Click(Control::Command2);
        Click(Control::Command4);
    }
    EXPECT_EQ(Session().QuestionNo, 10);
    EXPECT_EQ(Text(Control::Label4), "3");
    Click(Control::Command3);
    EXPECT_FALSE(window_.Ended());
    Click(Control::Command3);
    EXPECT_TRUE(window_.Ended());
    EXPECT_FALSE(IsWindowVisible(Handle(Control::Form1)));

    const std::vector<SeenBox> seen = watcher.Seen();
    const std::vector<std::string> expected{"Выберите ответ", "Нажмите кнопку ПРОВЕРИТЬ",
                                            "Покажите результат учителю"};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t box = 0; box < seen.size(); ++box) {
        SCOPED_TRACE(expected.at(box));
        EXPECT_EQ(seen.at(box).Text, expected.at(box));
        EXPECT_EQ(seen.at(box).Title, "Внимание!");
        EXPECT_TRUE(seen.at(box).QuestionIcon);
        EXPECT_EQ(seen.at(box).Owner, Handle(Control::Form1));
        EXPECT_FALSE(seen.at(box).OwnerEnabled);
    }
}

// A close sent by another program while a box is open ends the program at once, box and all;
// the window's own close control is out of reach then, as the box disables the window. The
// window is hidden by the time the close returns, while the box is still unanswered; the box
// itself then goes with the program's end, on the window's thread, whenever that thread runs.
TEST_F(Form1WindowTest, ACloseWhileABoxIsOpenEndsTheProgramAtOnce) {
    HWND form = Handle(Control::Form1);
    std::atomic<bool> endedInTheBox = false;
    std::size_t boxes = 0;
    {
        const BoxWatcher watcher([form, &endedInTheBox](HWND /*box*/) {
            SendMessageW(form, WM_CLOSE, 0, 0);
            endedInTheBox = IsWindowVisible(form) == FALSE;
        });
        Click(Control::Command1);
        Click(Control::Command2);  // nothing selected
        boxes = watcher.Seen().size();
    }
    // The box ends while the close is handled, so the clicks may return before the watcher's
    // thread has noted what it saw; the watcher, gone, has waited for that thread.
    EXPECT_TRUE(endedInTheBox);
    EXPECT_TRUE(window_.Ended());
    EXPECT_EQ(boxes, 1U);
    EXPECT_EQ(Session().QuestionNo, 1);
}

// A hidden or off-screen button cannot be clicked, by the mouse path or by BM_CLICK; only the
// logic's own press of the hidden Command4 runs.
TEST_F(Form1WindowTest, HiddenAndOffScreenButtonsRefuseClicks) {
    Click(Control::Command4);
    EXPECT_EQ(Session(), quiz::TestSession{});
    Click(Control::Command1);
    const quiz::TestSession started = Session();
    Click(Control::Command1);  // hidden now: a second start changes nothing
    EXPECT_EQ(Session(), started);
    for (int question = 1; question <= 10; ++question) {
        Answer(true);
        Click(Control::Command2);
        Click(Control::Command4);
    }
    ASSERT_EQ(PlaceIn(Handle(Control::Command4), Handle(Control::Form1)).left,
              form1::TwipsToPixels(quiz::OffScreen.Left, window_.Dpi()));
    Click(Control::Command4);
    EXPECT_EQ(Session().QuestionNo, 10);
}

// A quick second click on an owner-drawn button comes as a double click; it is a click too.
TEST_F(Form1WindowTest, AQuickSecondClickIsAClick) {
    BoxWatcher watcher;
    Click(Control::Command1);
    Answer(true);
    Click(Control::Command2);
    HWND next = Handle(Control::Command4);
    for (const UINT message :
         {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}, UINT{WM_LBUTTONDBLCLK}, UINT{WM_LBUTTONUP}}) {
        SendMessageW(next, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    }
    Pump();
    EXPECT_EQ(Session().QuestionNo, 2);
    const std::vector<SeenBox> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen.front().Text, "Нажмите кнопку ПРОВЕРИТЬ");
}

// Minimised by a system command or from outside, the window is back at once.
TEST_F(Form1WindowTest, TheWindowComesBackWhenMinimised) {
    HWND form = Handle(Control::Form1);
    SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(IsIconic(form));
    ShowWindow(form, SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(IsIconic(form));
    EXPECT_TRUE(IsWindowVisible(form));
}

// Each of the three boxes, minimised from outside as a shell minimises a window, comes back at
// once: Form1 behind it is disabled, so a box out of sight would leave nothing to answer.
TEST_F(Form1WindowTest, EachBoxMinimisedComesBack) {
    constexpr auto kLimit = std::chrono::seconds(20);
    std::vector<bool> back;
    {
        BoxWatcher watcher([&back, kLimit](HWND box) {
            ShowWindowAsync(box, SW_MINIMIZE);
            // Handled in turn after the minimise: when it returns, the minimise is done.
            SendMessageW(box, WM_NULL, 0, 0);
            const auto limit = std::chrono::steady_clock::now() + kLimit;
            const auto shown = [box] {
                return IsIconic(box) == FALSE && IsWindowVisible(box) != FALSE;
            };
            while (!shown() && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            back.push_back(shown());
        });
        Click(Control::Command1);
        Click(Control::Command2);  // nothing selected
        Click(Control::Command3);  // a question waits to be graded
        for (int question = 1; question <= 10; ++question) {
            Answer(true);
            Click(Control::Command2);
            Click(Control::Command4);
        }
        Click(Control::Command3);
        EXPECT_EQ(watcher.Seen().size(), 3U);
    }
    EXPECT_EQ(back, (std::vector<bool>{true, true, true}));
}

TEST_F(Form1WindowTest, TheCloseControlEndsTheProgram) {
    SendMessageW(Handle(Control::Form1), WM_CLOSE, 0, 0);
    EXPECT_TRUE(window_.Ended());
    EXPECT_FALSE(IsWindowVisible(Handle(Control::Form1)));
}

// Tab and Shift+Tab in tab index order among the visible stops; Space presses; Enter and Esc
// do nothing.
TEST_F(Form1WindowTest, TheKeyboardFollowsTheTabOrder) {
    EXPECT_EQ(Focused(), Control::Command1);
    std::vector<Control> forward;
    for (int press = 0; press < 4; ++press) {
        PressKey(VK_TAB);
        forward.push_back(Focused());
    }
    EXPECT_EQ(forward, (std::vector<Control>{Control::Command2, Control::Command3,
                                             Control::Picture1, Control::Command1}));
    std::vector<Control> backward;
    for (int press = 0; press < 4; ++press) {
        PressKey(VK_TAB, true);
        backward.push_back(Focused());
    }
    EXPECT_EQ(backward, (std::vector<Control>{Control::Picture1, Control::Command3,
                                              Control::Command2, Control::Command1}));
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Session(), quiz::TestSession{});
    EXPECT_FALSE(window_.Ended());
    PressKey(VK_SPACE);
    EXPECT_EQ(Session().QuestionNo, 1);
}

// After the start the option group is one stop, and the arrow keys walk it from the top row to
// the bottom one, selecting as they go.
TEST_F(Form1WindowTest, TheArrowKeysMoveInsideTheOptionGroup) {
    Click(Control::Command1);
    SetFocus(Handle(Control::Command4));
    PressKey(VK_TAB);
    const Control group = Focused();
    ASSERT_EQ(form1::DesignOf(group).Type, ControlType::OptionButton);
    for (int step = 0; step < 3; ++step) {
        PressKey(VK_UP);
    }
    std::vector<LONG> rows{PlaceIn(GetFocus(), Handle(Control::Frame1)).top};
    for (int step = 0; step < 3; ++step) {
        PressKey(VK_DOWN);
        rows.push_back(PlaceIn(GetFocus(), Handle(Control::Frame1)).top);
        EXPECT_TRUE(Checked(Focused()));
    }
    const int dpi = window_.Dpi();
    EXPECT_EQ(rows, (std::vector<LONG>{
                        form1::TwipsToPixels(360, dpi), form1::TwipsToPixels(900, dpi),
                        form1::TwipsToPixels(1500, dpi), form1::TwipsToPixels(2100, dpi)}));
    PressKey(VK_TAB);
    EXPECT_EQ(Focused(), Control::Command2);
}

// The keyboard's way into the option group leaves the answer as the pupil left it: no option
// chosen stays so, and a chosen one stays chosen when the focus comes back into the group.
TEST_F(Form1WindowTest, TabbingIntoTheOptionGroupLeavesTheAnswerAsItWas) {
    const auto chosen = [this] {
        std::vector<Control> options;
        for (int slot = 1; slot <= 4; ++slot) {
            const Control option = quiz::OptionButton(slot);
            if (Checked(option)) {
                options.push_back(option);
            }
        }
        return options;
    };
    Click(Control::Command1);
    SetFocus(Handle(Control::Command4));
    PressKey(VK_TAB);
    ASSERT_EQ(form1::DesignOf(Focused()).Type, ControlType::OptionButton);
    EXPECT_EQ(chosen(), std::vector<Control>{});
    PressKey(VK_DOWN);
    const std::vector<Control> answer = chosen();
    ASSERT_EQ(answer.size(), 1U);
    PressKey(VK_TAB);
    ASSERT_EQ(Focused(), Control::Command2);
    PressKey(VK_TAB, true);
    ASSERT_EQ(form1::DesignOf(Focused()).Type, ControlType::OptionButton);
    EXPECT_EQ(chosen(), answer);
}

// Show paints the start screen before any message is handled, the photograph in it: the decoding
// thread is waited for at Picture1's first paint. What Picture1 shows then is the photograph, one
// image pixel a logical pixel from its top left corner, as a photograph decoded here draws it
// (smoothed alike on a screen of another dpi).
using Form1WindowLifetime = AccessViolationGuard;

// Destroyed, Form1 takes its windows with it, the hidden owner included.
TEST_F(Form1WindowLifetime, TheWindowLeavesNoWindowBehind) {
    HWND form = nullptr;
    HWND owner = nullptr;
    {
        testing_model::ScriptedRandom random;
        win32::Form1Window window(GetModuleHandleW(nullptr), random);
        window.Show();
        form = window.Handle(Control::Form1);
        owner = GetWindow(form, GW_OWNER);
        ASSERT_NE(owner, nullptr);
    }
    EXPECT_FALSE(IsWindow(form));
    EXPECT_FALSE(IsWindow(owner));
}

using Form1WindowFirstPaint = AccessViolationGuard;

TEST_F(Form1WindowFirstPaint, Picture1ShowsThePhotograph) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    testing_model::ScriptedRandom random;
    win32::Form1Window window(instance, random);
    window.Show();
    HWND picture = window.Handle(Control::Picture1);
    RECT inside{};
    GetClientRect(picture, &inside);
    const SIZE size{inside.right, inside.bottom};

    const std::vector<std::uint32_t> shown = ShownPixels(picture, size);

    win32::Photograph photograph(instance);
    ASSERT_NE(photograph.Bitmap(), nullptr);
    const SIZE image = photograph.Size();
    const int dpi = window.Dpi();
    const std::vector<std::uint32_t> expected =
        PixelsDrawnBy(size, [&photograph, image, size, dpi](HDC target) {
            RECT all{0, 0, size.cx, size.cy};
            FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            HDC source = CreateCompatibleDC(target);
            HGDIOBJ previous = SelectObject(source, photograph.Bitmap());
            if (dpi == form1::kLogicalDpi) {
                BitBlt(target, 0, 0, image.cx, image.cy, source, 0, 0, SRCCOPY);
            } else {
                SetStretchBltMode(target, HALFTONE);
                StretchBlt(target, 0, 0, MulDiv(image.cx, dpi, form1::kLogicalDpi),
                           MulDiv(image.cy, dpi, form1::kLogicalDpi), source, 0, 0, image.cx,
                           image.cy, SRCCOPY);
            }
            SelectObject(source, previous);
            DeleteDC(source);
        });
    const auto white =
        static_cast<std::ptrdiff_t>(std::ranges::count(expected, std::uint32_t{0x00FFFFFFU}));
    // The photograph fills most of the box; the check would pass on a white box otherwise.
    ASSERT_LT(white, std::ssize(expected) / 2);
    EXPECT_EQ(shown, expected);
}

// The system text colours of the prefix the suite runs in (BITOVED_WINE_SCHEME), and the colour
// that the texts in the platform's colour are drawn in on the design's light back colours.
struct TextScheme {
    const char* Name;
    COLORREF WindowText;
    COLORREF ButtonText;
    COLORREF Drawn;
};

constexpr std::array<TextScheme, 2> kTextSchemes{{
    {"", RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
    {"white-text", RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
}};

int Distance(std::uint32_t pixel, COLORREF colour) {
    // A DIB pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    return std::abs(static_cast<int>((pixel >> 16) & 0xFFU) - GetRValue(colour)) +
           std::abs(static_cast<int>((pixel >> 8) & 0xFFU) - GetGValue(colour)) +
           std::abs(static_cast<int>(pixel & 0xFFU) - GetBValue(colour));
}

COLORREF AsColour(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFFU, (pixel >> 8) & 0xFFU, pixel & 0xFFU);
}

// The back colour of a picture of a text: its most common colour.
COLORREF MostCommon(const std::vector<std::uint32_t>& pixels) {
    std::map<std::uint32_t, int> counts;
    for (const std::uint32_t pixel : pixels) {
        ++counts[pixel];
    }
    const auto most = std::ranges::max_element(
        counts, {}, [](const std::pair<const std::uint32_t, int>& count) { return count.second; });
    return most == counts.end() ? CLR_INVALID : AsColour(most->first);
}

class Form1WindowText : public Form1WindowTest {
  protected:
    // Checks every shown control with text in the platform's colour; returns how many there were.
    int CheckShownTexts(COLORREF expected) {
        RedrawWindow(Handle(Control::Form1), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        int checked = 0;
        for (const ControlDesign& design : form1::Form1Controls) {
            if (design.TextColour || !Visible(design.Name) || Text(design.Name).empty()) {
                continue;
            }
            const std::optional<RECT> box = TextBox(design);
            if (!box) {
                continue;
            }
            SCOPED_TRACE(std::string(quiz::ControlName(design.Name)));
            CheckText(design.Name, *box, expected);
            ++checked;
        }
        return checked;
    }

  private:
    // The part of a control's inside that its text is drawn in and that shows in its container:
    // a button's inside less its edge and focus rectangle, an option's band beside its circle,
    // a label's whole inside; none for a control out of sight.
    std::optional<RECT> TextBox(const ControlDesign& design) const {
        HWND control = Handle(design.Name);
        RECT inside{};
        GetClientRect(control, &inside);
        if (design.Type == ControlType::CommandButton) {
            InflateRect(&inside, -5, -5);
        } else if (design.Type == ControlType::OptionButton) {
            inside.left += inside.bottom;
        }
        RECT container{};
        GetClientRect(Handle(design.Container), &container);
        MapWindowPoints(Handle(design.Container), control, reinterpret_cast<POINT*>(&container), 2);
        RECT shown{};
        if (IntersectRect(&shown, &inside, &container) == FALSE) {
            return std::nullopt;
        }
        return shown;
    }

    void CheckText(Control name, const RECT& box, COLORREF expected) const {
        HWND control = Handle(name);
        const SIZE size{box.right - box.left, box.bottom - box.top};
        const std::vector<std::uint32_t> pixels =
            PixelsDrawnBy(size, [control, &box, size](HDC target) {
                HDC screen = GetDC(control);
                BitBlt(target, 0, 0, size.cx, size.cy, screen, box.left, box.top, SRCCOPY);
                ReleaseDC(control, screen);
            });
        const COLORREF back = MostCommon(pixels);
        const auto farthest = std::ranges::max_element(
            pixels, {}, [back](std::uint32_t pixel) { return Distance(pixel, back); });
        ASSERT_NE(farthest, pixels.end());
        const COLORREF shown = AsColour(*farthest);
        constexpr int kTolerance = 16;
        EXPECT_LE(std::abs(GetRValue(shown) - GetRValue(expected)), kTolerance)
            << std::hex << shown;
        EXPECT_LE(std::abs(GetGValue(shown) - GetGValue(expected)), kTolerance)
            << std::hex << shown;
        EXPECT_LE(std::abs(GetBValue(shown) - GetBValue(expected)), kTolerance)
            << std::hex << shown;
        EXPECT_GE(form1::ContrastRatio(shown, back), form1::kReadableContrast)
            << std::hex << shown << " on " << back;
    }
};

// Every text in the platform's colour reads on its back colour in the pixels painted: on Wine's
// own colours it is drawn in them, on white system text colours black.
TEST_F(Form1WindowText, PlatformColouredTextReadsOnItsBackColour) {
    const char* asked = std::getenv("BITOVED_WINE_SCHEME");
    const std::string_view name = asked != nullptr ? asked : "";
    const auto* const scheme =
        std::ranges::find_if(kTextSchemes, [name](const TextScheme& s) { return s.Name == name; });
    ASSERT_NE(scheme, kTextSchemes.end()) << "no such scheme: " << name;
    ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), scheme->WindowText);
    ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), scheme->ButtonText);

    EXPECT_GE(CheckShownTexts(scheme->Drawn), 5) << "the start";
    Click(Control::Command1);
    EXPECT_GE(CheckShownTexts(scheme->Drawn), 9) << "question 1";
    Answer(false);
    Click(Control::Command2);
    EXPECT_GE(CheckShownTexts(scheme->Drawn), 10) << "question 1 graded";
}

}  // namespace
}  // namespace wine_test
