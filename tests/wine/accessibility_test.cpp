// SPDX-License-Identifier: GPL-3.0-or-later
// What a Windows screen reader reads of Form1 through Microsoft Active Accessibility, asked in
// this process as a screen reader asks from its own: every control's name, role, states and
// description, the events that tell of changes, and the objects' lifetime.
#include "windows_api.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form1_design.h"
#include "form1_window.h"
#include "scripted_random.h"
#include "wide_text.h"
#include "window_access.h"

namespace wine_test {
namespace {

using form1::ControlDesign;
using quiz::Control;

// Written out here rather than taken from a library, so that a wrong identifier anywhere shows.
constexpr GUID kAccessibleInterface{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A limit that only a hang reaches.
constexpr auto kPatience = std::chrono::seconds(20);

VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A COM pointer released when it goes.
class Accessible {
  public:
    explicit Accessible(IAccessible* pointer = nullptr) : pointer_(pointer) {}
    ~Accessible() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    IAccessible* operator->() const { return pointer_; }
    [[nodiscard]] IAccessible* Get() const { return pointer_; }
    // Hands the reference over to the caller.
    IAccessible* Take() { return std::exchange(pointer_, nullptr); }

  private:
    IAccessible* pointer_;
};

IAccessible* ObjectOf(HWND window, LONG part = OBJID_CLIENT) {
    void* object = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(part), kAccessibleInterface, &object);
    return SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr;
}

// A text of the object, with the call's result; an absent text reads as empty.
struct Read {
    HRESULT Result;
    std::string Text;
};

// A text that the object allocated, freed when it goes.
class ObjectText {
  public:
    ObjectText() = default;
    ~ObjectText() { SysFreeString(text_); }
    ObjectText(const ObjectText&) = delete;
    ObjectText& operator=(const ObjectText&) = delete;

    BSTR* Out() { return &text_; }
    [[nodiscard]] std::string Utf8() const {
        return text_ != nullptr ? win32::ToUtf8(text_) : std::string();
    }

  private:
    BSTR text_ = nullptr;
};

template <typename Getter>
Read TextOf(IAccessible& object, Getter getter) {
    ObjectText text;
    const HRESULT result = (object.*getter)(Self(), text.Out());
    return {result, text.Utf8()};
}

long NumberOf(IAccessible& object,
              HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*)) {
    VARIANT number{};
    const HRESULT result = (object.*getter)(Self(), &number);
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(number.vt, VT_I4);
    return number.vt == VT_I4 ? number.lVal : -1;
}

std::string WindowText(HWND window) {
    std::array<wchar_t, 512> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return win32::ToUtf8(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

class WindowsAccessibilityTest : public testing::Test {
  public:
    WindowsAccessibilityTest() {
        window_->Show();
        Pump();
    }

    void Pump() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            if (message.message == WM_QUIT || window_->HandleKey(message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Handles messages as they come until the condition holds, or a hang is plain.
    template <typename Condition>
    bool PumpUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Pump();
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            Pump();
        }
        return true;
    }

    void Click(Control control) {
        SendMessageW(Handle(control), BM_CLICK, 0, 0);
        Pump();
    }

    // Tab as the pupil presses it, Shift up.
    void PressTab() {
        std::array<BYTE, 256> keys{};
        GetKeyboardState(keys.data());
        keys.at(VK_SHIFT) = 0;
        SetKeyboardState(keys.data());
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_TAB, static_cast<LPARAM>(1 | (3U << 30)));
        Pump();
    }

    HWND Handle(Control control) const { return window_->Handle(control); }

  protected:
    // COM for this thread, before the window's first answer.
    struct Apartment {
        Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
        ~Apartment() { CoUninitialize(); }
        Apartment(const Apartment&) = delete;
        Apartment& operator=(const Apartment&) = delete;
    } apartment_;
    // One widget operation, round Form1Run.
    form1::Form1Widgets& Widgets() { return win32::WindowAccess::Widgets(*window_); }

    testing_model::ScriptedRandom random_{{},
                                          testing_model::ScriptedRandom::WhenSpent::CycleTenths};
    std::unique_ptr<win32::Form1Window> window_ =
        std::make_unique<win32::Form1Window>(GetModuleHandleW(nullptr), random_);
};

// Each control's role and its states, the focus aside, on the start screen and on the first
// question. The picture box moves away at the start; the start button hides.
struct ControlCase {
    Control Name;
    long Role;
    long StartStates;
    long QuestionStates;
};

constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr long kOutOfReach = STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE | kFocusable;

constexpr std::array<ControlCase, 18> kControls{{
    {Control::Command1, ROLE_SYSTEM_PUSHBUTTON, kFocusable, kOutOfReach},
    {Control::Command2, ROLE_SYSTEM_PUSHBUTTON, kFocusable, kFocusable},
    {Control::Command3, ROLE_SYSTEM_PUSHBUTTON, kFocusable, kFocusable},
    {Control::Command4, ROLE_SYSTEM_PUSHBUTTON, kOutOfReach, kFocusable},
    {Control::Option1, ROLE_SYSTEM_RADIOBUTTON, kOutOfReach, kFocusable},
    {Control::Option2, ROLE_SYSTEM_RADIOBUTTON, kOutOfReach, kFocusable},
    {Control::Option3, ROLE_SYSTEM_RADIOBUTTON, kOutOfReach, kFocusable},
    {Control::Option4, ROLE_SYSTEM_RADIOBUTTON, kOutOfReach, kFocusable},
    {Control::Frame1, ROLE_SYSTEM_GROUPING, 0, 0},
    {Control::Picture1, ROLE_SYSTEM_GRAPHIC, kFocusable, 0},
    {Control::Label1, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label2, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label3, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label4, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label5, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label6, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label7, ROLE_SYSTEM_STATICTEXT, 0, 0},
    {Control::Label8, ROLE_SYSTEM_STATICTEXT, 0, 0},
}};

TEST_F(WindowsAccessibilityTest, EveryControlReadsAsShown) {
    for (const bool onQuestion : {false, true}) {
        if (onQuestion) {
            Click(Control::Command1);
        }
        for (const ControlCase& c : kControls) {
            SCOPED_TRACE(std::string(quiz::ControlName(c.Name)) +
                         (onQuestion ? " on a question" : " on the start screen"));
            HWND window = Handle(c.Name);
            Accessible object(ObjectOf(window));
            ASSERT_NE(object.Get(), nullptr);
            EXPECT_EQ(NumberOf(*object.Get(), &IAccessible::get_accRole), c.Role);
            const long states = NumberOf(*object.Get(), &IAccessible::get_accState);
            EXPECT_EQ(states & ~STATE_SYSTEM_FOCUSED,
                      onQuestion ? c.QuestionStates : c.StartStates);
            EXPECT_EQ((states & STATE_SYSTEM_FOCUSED) != 0, GetFocus() == window);

            const Read name = TextOf(*object.Get(), &IAccessible::get_accName);
            const Read description = TextOf(*object.Get(), &IAccessible::get_accDescription);
            if (c.Name == Control::Picture1) {
                EXPECT_EQ(name.Text, std::string(form1::Picture1Description.Name));
                EXPECT_EQ(description.Text, std::string(form1::Picture1Description.Description));
                EXPECT_EQ(description.Result, S_OK);
            } else {
                EXPECT_EQ(name.Text, WindowText(window));
                EXPECT_EQ(name.Result, name.Text.empty() ? S_FALSE : S_OK);
                EXPECT_EQ(description.Result, S_FALSE);
                EXPECT_EQ(description.Text, "");
            }
            if (!onQuestion) {
                EXPECT_EQ(name.Text, std::string(c.Name == Control::Picture1
                                                     ? form1::Picture1Description.Name
                                                     : form1::DesignOf(c.Name).Caption));
            }
            if ((states & STATE_SYSTEM_FOCUSABLE) != 0 && (states & STATE_SYSTEM_INVISIBLE) == 0) {
                EXPECT_FALSE(name.Text.empty()) << "a control the focus reaches has no name";
            }
        }
    }
}

// The program answers for the inside of each control; the control's window, which a screen
// reader passes on its way there, is the system's own object.
TEST_F(WindowsAccessibilityTest, EachControlsWindowIsTheSystemsObject) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(std::string(quiz::ControlName(c.Name)));
        Accessible window(ObjectOf(Handle(c.Name), OBJID_WINDOW));
        ASSERT_NE(window.Get(), nullptr);
        // Windows reads it as a window; Wine's object has no role for it at all.
        VARIANT role{};
        const HRESULT result = window.Get()->get_accRole(Self(), &role);
        EXPECT_TRUE(result == E_NOTIMPL ||
                    (result == S_OK && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_WINDOW))
            << "result " << result << ", role " << role.lVal;
    }
}

// An option's selection is its checked state; a caption with "&" is read as it shows.
TEST_F(WindowsAccessibilityTest, ASelectionAndAnAmpersandReadAsShown) {
    Click(Control::Command1);
    Click(Control::Option2);
    for (int slot = 1; slot <= 4; ++slot) {
        Accessible option(ObjectOf(Handle(quiz::OptionButton(slot))));
        ASSERT_NE(option.Get(), nullptr);
        EXPECT_EQ((NumberOf(*option.Get(), &IAccessible::get_accState) & STATE_SYSTEM_CHECKED) != 0,
                  slot == 2)
            << slot;
    }
    for (const Control control :
         {Control::Option1, Control::Frame1, Control::Command3, Control::Label1}) {
        SCOPED_TRACE(std::string(quiz::ControlName(control)));
        Widgets().SetCaption(control, "Чёрное & белое &x");
        Accessible object(ObjectOf(Handle(control)));
        ASSERT_NE(object.Get(), nullptr);
        EXPECT_EQ(TextOf(*object.Get(), &IAccessible::get_accName).Text, "Чёрное & белое &x");
    }
}

// The events a screen reader follows the window by, each from the control it concerns.
struct SeenEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
    friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
};

std::vector<SeenEvent>* seenEvents = nullptr;

void CALLBACK RecordEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                          DWORD /*thread*/, DWORD /*time*/) {
    if (seenEvents != nullptr) {
        seenEvents->push_back({event, window, object, child});
    }
}

class EventRecorder {
  public:
    EventRecorder()
        : hook_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, &RecordEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
        seenEvents = &seen_;
    }
    ~EventRecorder() {
        seenEvents = nullptr;
        UnhookWinEvent(hook_);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    [[nodiscard]] bool Hooked() const { return hook_ != nullptr; }
    [[nodiscard]] bool Saw(const SeenEvent& event) const {
        return std::ranges::find(seen_, event) != seen_.end();
    }
    void Forget() { seen_.clear(); }

  private:
    std::vector<SeenEvent> seen_;
    HWINEVENTHOOK hook_;
};

TEST_F(WindowsAccessibilityTest, ChangesAreToldAsTheyHappen) {
    struct EventCase {
        const char* Change;
        void (*Make)(WindowsAccessibilityTest&);
        DWORD Event;
        Control Control;
    };
    using T = WindowsAccessibilityTest;
    const EventCase cases[] = {
        {"Tab moves the focus", [](T& t) { t.PressTab(); }, EVENT_OBJECT_FOCUS, Control::Command2},
        {"the start names the question", [](T& t) { t.Click(Control::Command1); },
         EVENT_OBJECT_NAMECHANGE, Control::Label1},
        {"the start names an option", [](T& /*t*/) {}, EVENT_OBJECT_NAMECHANGE, Control::Option3},
        {"the start shows an option", [](T& /*t*/) {}, EVENT_OBJECT_STATECHANGE, Control::Option1},
        {"the start hides its button", [](T& /*t*/) {}, EVENT_OBJECT_STATECHANGE,
         Control::Command1},
        {"the start moves the picture away", [](T& /*t*/) {}, EVENT_OBJECT_STATECHANGE,
         Control::Picture1},
        {"a selection", [](T& t) { t.Click(Control::Option2); }, EVENT_OBJECT_STATECHANGE,
         Control::Option2},
        {"a grading names its result", [](T& t) { t.Click(Control::Command2); },
         EVENT_OBJECT_NAMECHANGE, Control::Label7},
        {"the next question clears the selection", [](T& t) { t.Click(Control::Command4); },
         EVENT_OBJECT_STATECHANGE, Control::Option2},
    };
    EventRecorder recorder;
    ASSERT_TRUE(recorder.Hooked());
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.Change);
        c.Make(*this);
        const SeenEvent expected{c.Event, Handle(c.Control), OBJID_CLIENT, CHILDID_SELF};
        EXPECT_TRUE(PumpUntil([&] { return recorder.Saw(expected); }));
    }
    // A caption set again as it was is no change; the events come in order, so once the later
    // change is told, an event of the first would have come before it.
    Widgets().SetCaption(Control::Label5, form1::DesignOf(Control::Label5).Caption);
    Widgets().SetCaption(Control::Label2, "Школа");
    EXPECT_TRUE(PumpUntil([&] {
        return recorder.Saw(
            {EVENT_OBJECT_NAMECHANGE, Handle(Control::Label2), OBJID_CLIENT, CHILDID_SELF});
    }));
    EXPECT_FALSE(recorder.Saw(
        {EVENT_OBJECT_NAMECHANGE, Handle(Control::Label5), OBJID_CLIENT, CHILDID_SELF}));
    // So is an option unchecked that was not checked.
    recorder.Forget();
    Widgets().SetValueFalse(Control::Option1);
    Click(Control::Option3);
    EXPECT_TRUE(PumpUntil([&] {
        return recorder.Saw(
            {EVENT_OBJECT_STATECHANGE, Handle(Control::Option3), OBJID_CLIENT, CHILDID_SELF});
    }));
    EXPECT_FALSE(recorder.Saw(
        {EVENT_OBJECT_STATECHANGE, Handle(Control::Option1), OBJID_CLIENT, CHILDID_SELF}));
}

// A call with no place for its answer, or about a child that the control does not have, is
// refused rather than answered about the control itself.
TEST_F(WindowsAccessibilityTest, CallsWithoutAPlaceOrForAStrangeChildAreRefused) {
    for (const Control control : {Control::Picture1, Control::Command1, Control::Label2}) {
        SCOPED_TRACE(std::string(quiz::ControlName(control)));
        Accessible object(ObjectOf(Handle(control)));
        ASSERT_NE(object.Get(), nullptr);
        EXPECT_EQ(object->get_accName(Self(), nullptr), E_POINTER);
        EXPECT_EQ(object->get_accDescription(Self(), nullptr), E_POINTER);
        EXPECT_EQ(object->get_accRole(Self(), nullptr), E_POINTER);
        EXPECT_EQ(object->get_accState(Self(), nullptr), E_POINTER);
        VARIANT stranger = Self();
        stranger.lVal = 7;
        ObjectText name;
        EXPECT_TRUE(FAILED(object->get_accName(stranger, name.Out())));
        EXPECT_EQ(name.Utf8(), "");
        ObjectText description;
        EXPECT_TRUE(FAILED(object->get_accDescription(stranger, description.Out())));
        EXPECT_EQ(description.Utf8(), "");
        VARIANT role{};
        EXPECT_TRUE(FAILED(object->get_accRole(stranger, &role)));
        EXPECT_TRUE(FAILED(object->accDoDefaultAction(stranger)));
    }
    EXPECT_EQ(window_->Session(), quiz::TestSession{});
}

// A screen reader's press of a button is the pupil's click: it runs only where the pupil could
// click, and the call returns before what it starts is over.
TEST_F(WindowsAccessibilityTest, TheDefaultActionPressesAButtonWithinReach) {
    Accessible hidden(ObjectOf(Handle(Control::Command4)));
    ASSERT_NE(hidden.Get(), nullptr);
    EXPECT_TRUE(FAILED(hidden->accDoDefaultAction(Self())));
    Accessible label(ObjectOf(Handle(Control::Label2)));
    ASSERT_NE(label.Get(), nullptr);
    EXPECT_TRUE(FAILED(label->accDoDefaultAction(Self())));

    Accessible start(ObjectOf(Handle(Control::Command1)));
    ASSERT_NE(start.Get(), nullptr);
    EXPECT_EQ(start->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return window_->Session().QuestionNo == 1; }));
    Accessible option(ObjectOf(Handle(Control::Option3)));
    ASSERT_NE(option.Get(), nullptr);
    EXPECT_EQ(option->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return Widgets().GetValue(Control::Option3); }));
}

// A screen reader may hold an object after the window is gone: every call then fails, none
// crashes, and its last release frees it.
TEST_F(WindowsAccessibilityTest, AnObjectOutlivesItsWindow) {
    std::vector<IAccessible*> held;
    for (const ControlDesign& design : form1::Form1Controls) {
        Accessible first(ObjectOf(Handle(design.Name)));
        ASSERT_NE(first.Get(), nullptr);
        // The same object each time it is asked for.
        Accessible again(ObjectOf(Handle(design.Name)));
        EXPECT_EQ(again.Get(), first.Get());
        held.push_back(first.Take());
    }
    window_.reset();
    for (IAccessible* object : held) {
        EXPECT_TRUE(FAILED(TextOf(*object, &IAccessible::get_accName).Result));
        VARIANT role{};
        EXPECT_TRUE(FAILED(object->get_accRole(Self(), &role)));
        IDispatch* parent = nullptr;
        EXPECT_TRUE(FAILED(object->get_accParent(&parent)));
        EXPECT_TRUE(FAILED(object->accDoDefaultAction(Self())));
        EXPECT_EQ(object->Release(), 0U);
    }
}

}  // namespace
}  // namespace wine_test
