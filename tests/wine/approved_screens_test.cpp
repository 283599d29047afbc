// SPDX-License-Identifier: GPL-3.0-or-later
// The approved pictures of the Windows window's screens at the run's dpi, as the pupil sees them
// painted: the screens the Qt window has. A screen that differs fails with its picture and a diff
// beside the test's output; BITOVED_APPROVE_SCREENS=1 (scripts/approve-screens) rewrites the
// approved pictures instead. Another Wine draws otherwise: the pictures are then approved again.
#include "windows_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "box_watcher.h"
#include "find_function.h"
#include "form1_window_fixture.h"
#include "png_file.h"
#include "question_bank.h"
#include "scripted_random.h"
#include "wide_text.h"
#include "window_pixels.h"

namespace wine_test {
namespace {

using quiz::Control;
using std::filesystem::path;

constexpr auto kPaintLimit = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The Wine this runs on, with the width of this program's pointers, or nothing on Windows
// itself: Wine's 32-bit and 64-bit sides scale the photograph with their own rounding.
std::optional<std::string> WineVersion() {
    using Version = const char*(CDECL*)();
    const auto version =
        win32::FindFunction<Version>(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (version == nullptr) {
        return std::nullopt;
    }
    return std::string(version()) + (sizeof(void*) == 8 ? " (64-bit)" : " (32-bit)");
}

bool Approving() {
    std::array<wchar_t, 4> value{};
    return GetEnvironmentVariableW(L"BITOVED_APPROVE_SCREENS", value.data(),
                                   static_cast<DWORD>(value.size())) > 0 &&
           std::wstring_view(value.data()) == L"1";
}

path ApprovedDirectory() { return {win32::ToWide(BITOVED_APPROVED_SCREENS)}; }

path VersionFile() { return ApprovedDirectory() / "wine-version.txt"; }

std::string PinnedWine() {
    std::ifstream file(VersionFile());
    std::string version;
    std::getline(file, version);
    return version;
}

// Whether the window and every window inside it have painted all there is to paint.
bool Painted(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE) != FALSE) {
        return false;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!Painted(child)) {
            return false;
        }
    }
    return true;
}

// Whether a message box has its laid-out size: its inside ends a margin below its OK button,
// less than the button is high. On a loaded machine a box was seen painted at the size of its
// dialog template for a moment, its controls already in their places.
bool FitsItsButton(HWND box) {
    HWND ok = GetDlgItem(box, IDOK);
    RECT inside{};
    RECT button{};
    if (ok == nullptr || GetClientRect(box, &inside) == FALSE ||
        GetWindowRect(ok, &button) == FALSE) {
        return false;
    }
    MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&button), 2);
    return inside.bottom - button.bottom < button.bottom - button.top;
}

Picture PictureOf(HWND window) {
    RECT inside{};
    GetClientRect(window, &inside);
    const SIZE size{inside.right, inside.bottom};
    return {size.cx, size.cy, ShownPixels(window, size)};
}

// The box's inside once the window's thread has painted all of it, read from the watcher's thread.
// A control whose paint has begun has no update region left while it is still drawing; the paint
// ends before that thread handles a message sent to the box, so the picture is taken on both sides
// of one such message and the two must agree.
std::optional<Picture> SettledPicture(HWND box) {
    const auto limit = std::chrono::steady_clock::now() + kPaintLimit;
    const auto limitMs = static_cast<UINT>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kPaintLimit).count());
    while (std::chrono::steady_clock::now() < limit) {
        if (FitsItsButton(box) && Painted(box)) {
            const Picture before = PictureOf(box);
            DWORD_PTR unused = 0;
            if (SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_NORMAL, limitMs, &unused) != 0 &&
                Painted(box)) {
                Picture after = PictureOf(box);
                if (after == before) {
                    return after;
                }
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

// Unchanged pixels pale grey, changed ones red.
Picture Diff(const Picture& approved, const Picture& shown) {
    Picture diff = shown;
    const auto at = [](const Picture& picture, int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
               static_cast<std::size_t>(x);
    };
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            const std::uint32_t pixel = shown.Pixels.at(at(shown, x, y));
            const bool same = x < approved.Width && y < approved.Height &&
                              approved.Pixels.at(at(approved, x, y)) == pixel;
            const std::uint32_t grey =
                (((pixel >> 16U) & 0xFFU) + ((pixel >> 8U) & 0xFFU) + (pixel & 0xFFU)) / 12 + 160;
            diff.Pixels.at(at(shown, x, y)) =
                same ? (grey << 16U) | (grey << 8U) | grey : 0x00FF0000U;
        }
    }
    return diff;
}

struct ScreenCase;

// The numbers of the start, made before the window that draws them.
struct ScriptedStart {
    testing_model::ScriptedRandom Script;
};

// A fresh window whose start shows the questions in bank order in the case's layout.
class ApprovedScreens : private ScriptedStart,
                        public Form1WindowTest,
                        public testing::WithParamInterface<ScreenCase> {
  public:
    ApprovedScreens() : Form1WindowTest(Script) {}

    using Form1WindowTest::Click;
    using Form1WindowTest::Focused;
    using Form1WindowTest::Handle;
    using Form1WindowTest::PressKey;

    void StartWith(int layout) {
        for (int question = 0; question < quiz::kQuestionCount; ++question) {
            Script.Feed(testing_model::DrawFor(question, quiz::kQuestionCount));
        }
        Script.Feed(testing_model::DrawFor(layout, 4));
    }

    // Starts the test and answers questions 1 to n, going on to the next after each but the
    // last; every other answer wrong, or all of them.
    void AnswerUpTo(int n, bool allWrong) {
        Click(Control::Command1);
        for (int position = 1; position <= n; ++position) {
            Answer(!allWrong && position % 2 == 1);
            Click(Control::Command2);
            if (position < n) {
                Click(Control::Command4);
            }
        }
    }

    // Presses Tab until the control has the keyboard focus, as the pupil moves it there.
    void TabTo(Control control) {
        for (int press = 0; press < quiz::kControlCount && Focused() != control; ++press) {
            PressKey(VK_TAB);
        }
        ASSERT_EQ(Focused(), control) << quiz::ControlName(control) << " is never reached with Tab";
    }

    // The window's inside once everything in it is painted.
    Picture Shown() {
        Pump();
        HWND form = Handle(Control::Form1);
        RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return PictureOf(form);
    }

    void Compare(const std::string& name, const Picture& shown) const {
        const path file = ApprovedDirectory() / std::to_string(window_.Dpi()) / (name + ".png");
        if (Approving()) {
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(SavePng(file.wstring(), shown)) << file.string();
            std::ofstream(VersionFile()) << *WineVersion() << '\n';
            return;
        }
        const std::optional<Picture> approved = LoadPng(file.wstring());
        ASSERT_TRUE(approved.has_value()) << "no approved picture " << file.string();
        if (*approved == shown) {
            return;
        }
        const path output = std::filesystem::current_path() / "screens";
        std::filesystem::create_directories(output);
        const std::string stem = name + "." + std::to_string(window_.Dpi());
        const path shownFile = output / (stem + ".shown.png");
        const path diffFile = output / (stem + ".diff.png");
        SavePng(shownFile.wstring(), shown);
        SavePng(diffFile.wstring(), Diff(*approved, shown));
        ADD_FAILURE() << "the screen " << name << " differs from " << file.string() << " ("
                      << approved->Width << "x" << approved->Height << " approved, " << shown.Width
                      << "x" << shown.Height << " shown): see " << shownFile.string() << " and "
                      << diffFile.string();
    }
};

struct ScreenCase {
    const char* Name;
    int Layout;
    std::function<void(ApprovedScreens&)> Reach;
    // The press that opens the box to picture, or nothing to picture the window.
    std::optional<Control> BoxPress;
};

void Start(ApprovedScreens& t) { t.Click(Control::Command1); }

const ScreenCase kScreens[] = {
    {"start", 0, [](ApprovedScreens&) {}, std::nullopt},
    {"question1_layout1", 0, Start, std::nullopt},
    {"question1_layout2", 1, Start, std::nullopt},
    {"question1_layout3", 2, Start, std::nullopt},
    {"question1_layout4", 3, Start, std::nullopt},
    {"question1_graded_wrong", 0, [](ApprovedScreens& t) { t.AnswerUpTo(1, true); }, std::nullopt},
    {"question10_graded", 0, [](ApprovedScreens& t) { t.AnswerUpTo(10, false); }, std::nullopt},
    // Held down and not yet released, so that the press does not start the test.
    {"start_command1_held_down", 0,
     [](ApprovedScreens& t) { SendMessageW(t.Handle(Control::Command1), BM_SETSTATE, TRUE, 0); },
     std::nullopt},
    {"start_focus_on_command2", 0, [](ApprovedScreens& t) { t.TabTo(Control::Command2); },
     std::nullopt},
    {"start_focus_on_picture1", 0, [](ApprovedScreens& t) { t.TabTo(Control::Picture1); },
     std::nullopt},
    {"question1_focus_on_option", 0,
     [](ApprovedScreens& t) {
         Start(t);
         t.TabTo(Control::Command4);
         t.PressKey(VK_TAB);
         ASSERT_EQ(form1::DesignOf(t.Focused()).Type, form1::ControlType::OptionButton);
     },
     std::nullopt},
    {"box_choose_answer", 0, Start, Control::Command2},
    {"box_press_check", 0, Start, Control::Command4},
    {"box_show_teacher", 0, [](ApprovedScreens& t) { t.AnswerUpTo(10, false); }, Control::Command3},
};

TEST_P(ApprovedScreens, TheScreenLooksAsApproved) {
    const std::optional<std::string> wine = WineVersion();
    if (!wine) {
        GTEST_SKIP() << "the approved screens are Wine's drawing";
    }
    if (!Approving() && *wine != PinnedWine()) {
        GTEST_SKIP() << "the screens were approved under Wine " << PinnedWine() << ", this is Wine "
                     << *wine << ": look at them under this Wine and approve them again with "
                     << "scripts/approve-screens";
    }
    const ScreenCase& c = GetParam();
    StartWith(c.Layout);
    c.Reach(*this);
    if (!c.BoxPress) {
        Compare(c.Name, Shown());
        return;
    }
    std::optional<Picture> box;
    {
        const BoxWatcher watcher([&box](HWND open) { box = SettledPicture(open); });
        Click(*c.BoxPress);
        ASSERT_EQ(watcher.Seen().size(), 1U);
    }
    ASSERT_TRUE(box.has_value()) << "the box was never painted whole at its own size";
    Compare(c.Name, *box);
}

INSTANTIATE_TEST_SUITE_P(Screens, ApprovedScreens, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& screen) {
                             std::string name = screen.param.Name;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace wine_test
