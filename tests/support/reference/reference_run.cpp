// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_run.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "question_bank.h"

namespace reference_model {

namespace {

constexpr quiz::Colour kLightPink = 0x00FFC0FF;
constexpr quiz::Colour kLightGreen = 0x00C0FFC0;
constexpr quiz::Point kOffScreen{14000, 10000};
constexpr int kWindowWidth = 8775;
constexpr int kWindowHeight = 6045;

constexpr std::string_view kChooseAnswer = "Выберите ответ";
constexpr std::string_view kPressCheck = "Нажмите кнопку ПРОВЕРИТЬ";
constexpr std::string_view kShowTeacher = "Покажите результат учителю";
constexpr std::string_view kAnswerTaken = "Ответ принят";
constexpr std::string_view kFrameCaption = "Выберите ответ (изменения вносите до ПРОВЕРКИ)";

// The right answer of each question, by bank number.
constexpr std::array<int, 10> kCorrectSlot{2, 2, 2, 2, 2, 3, 4, 1, 2, 2};

// The option buttons from the top row to the bottom one, by layout; the top one is not moved.
constexpr std::array<std::array<Control, 4>, 4> kRowsTopToBottom{{
    {Control::Option4, Control::Option1, Control::Option2, Control::Option3},
    {Control::Option3, Control::Option2, Control::Option4, Control::Option1},
    {Control::Option2, Control::Option3, Control::Option1, Control::Option4},
    {Control::Option1, Control::Option4, Control::Option3, Control::Option2},
}};
constexpr std::array<quiz::Point, 4> kRowPlaces{{{360, 360}, {350, 900}, {350, 1500}, {350, 2100}}};

struct DesignRow {
    Control Name;
    std::string_view Caption;
    bool Visible;
    quiz::Colour BackColour;
    quiz::Point Place;
};

// The design state of the controls the reference follows; 0 stands for a colour it does not follow.
constexpr std::array<DesignRow, 15> kDesign{{
    {Control::Command1, "Начать тест", true, 0, {3480, 5040}},
    {Control::Command2, "Проверить", true, 0, {360, 5040}},
    {Control::Command3, "Выход", true, 0, {6480, 5040}},
    {Control::Command4, "Следующий вопрос", false, 0, {3000, 5040}},
    {Control::Picture1, "", true, 0, {360, 960}},
    {Control::Frame1, "", true, 0, {240, 2160}},
    {Control::Option1, "", false, kLightGreen, {360, 360}},
    {Control::Option2, "", false, kLightGreen, {360, 360}},
    {Control::Option3, "", false, kLightGreen, {360, 360}},
    {Control::Option4, "", false, kLightPink, {360, 360}},
    {Control::Label1, "", true, 0, {360, 840}},
    {Control::Label4, "", true, 0, {6960, 480}},
    {Control::Label6, "", true, 0, {6960, 120}},
    {Control::Label7, "", true, 0, {3240, 5640}},
    {Control::Label8, "", true, 0, {7320, 120}},
}};

constexpr std::array<Control, 4> kOptions{Control::Option1, Control::Option2, Control::Option3,
                                          Control::Option4};

bool IsOption(Control control) {
    return control >= Control::Option1 && control <= Control::Option4;
}

int SlotOf(Control option) {
    return static_cast<int>(option) - static_cast<int>(Control::Option1) + 1;
}

int Whole(double r, int count) { return static_cast<int>(std::floor(r * count)); }

}  // namespace

const char* RunStateName(RunState state) {
    switch (state) {
        case RunState::BeforeStart:
            return "before start";
        case RunState::QuestionOpen:
            return "question open";
        case RunState::QuestionOpenAfterEmptyCheck:
            return "question open after an empty check";
        case RunState::QuestionGraded:
            return "question graded";
        case RunState::Question10Graded:
            return "question 10 graded";
        case RunState::NoticeShown:
            return "notice shown";
        case RunState::Ended:
            return "ended";
    }
    return "?";
}

ReferenceRun::ReferenceRun(quiz::RandomSource& random) : random_(random) {
    for (const DesignRow& row : kDesign) {
        ControlState& state = Screen(row.Name);
        state.Caption = row.Caption;
        state.Visible = row.Visible;
        state.BackColour = row.BackColour;
        state.Place = row.Place;
    }
}

const std::array<Control, 15>& ReferenceRun::TrackedControls() {
    static const std::array<Control, 15> tracked = [] {
        std::array<Control, 15> names{};
        for (std::size_t i = 0; i < kDesign.size(); ++i) {
            names.at(i) = kDesign.at(i).Name;
        }
        return names;
    }();
    return tracked;
}

const ControlState& ReferenceRun::Expected(Control control) const {
    return screen_.at(static_cast<std::size_t>(control));
}

ControlState& ReferenceRun::Screen(Control control) {
    return screen_.at(static_cast<std::size_t>(control));
}

int ReferenceRun::Order(int position) const {
    return order_.at(static_cast<std::size_t>(position - 1));
}

bool ReferenceRun::CanPress(Control button) const {
    if (Ended() || button < Control::Command1 || button > Control::Command4) {
        return false;
    }
    const ControlState& state = Expected(button);
    return state.Visible && state.Place.Left < kWindowWidth && state.Place.Top < kWindowHeight;
}

bool ReferenceRun::CanSelect(Control option) const {
    return !Ended() && IsOption(option) && Expected(option).Visible;
}

bool ReferenceRun::AnySelected() const {
    for (Control option : kOptions) {
        if (Expected(option).Selected) {
            return true;
        }
    }
    return false;
}

// The transition table of the session: one row a state, one column a button (Command2 split by
// whether an option is selected). Cannot marks a button that is out of reach in that state.
ReferenceRun::Outcome ReferenceRun::Transition(RunState state, Control button,
                                               bool optionSelected) {
    using enum Outcome;
    struct Row {
        Outcome Command1;
        Outcome Command2Selected;
        Outcome Command2NoneSelected;
        Outcome Command4;
        Outcome Command3;
    };
    static constexpr std::array<Row, 7> kTable{{
        {Start, NoChange, NoChange, Cannot, End},             // before start
        {Cannot, Grade, EmptyCheck, AskToCheck, AskToCheck},  // question open
        {Cannot, Grade, EmptyCheck, AskToCheck, AskToCheck},  // open after an empty check
        {Cannot, NoChange, NoChange, Advance, End},           // question graded (1 to 9)
        {Cannot, NoChange, NoChange, Cannot, Notice},         // question 10 graded
        {Cannot, NoChange, NoChange, Cannot, End},            // notice shown
        {Cannot, Cannot, Cannot, Cannot, Cannot},             // ended
    }};
    const Row& row = kTable.at(static_cast<std::size_t>(state));
    switch (button) {
        case Control::Command1:
            return row.Command1;
        case Control::Command2:
            return optionSelected ? row.Command2Selected : row.Command2NoneSelected;
        case Control::Command3:
            return row.Command3;
        case Control::Command4:
            return row.Command4;
        default:
            return Cannot;
    }
}

void ReferenceRun::Press(Control button) {
    if (!CanPress(button)) {
        return;
    }
    switch (Transition(state_, button, AnySelected())) {
        case Outcome::NoChange:
        case Outcome::Cannot:
            break;
        case Outcome::Start:
            Start();
            break;
        case Outcome::Grade:
            Grade();
            break;
        case Outcome::EmptyCheck:
            EmptyCheck();
            break;
        case Outcome::AskToCheck:
            AskToCheck(button);
            break;
        case Outcome::Advance:
            Advance();
            break;
        case Outcome::Notice:
            Notice();
            break;
        case Outcome::End:
            state_ = RunState::Ended;
            break;
    }
    SetCheckCountFromState();
}

void ReferenceRun::Select(Control option) {
    if (!CanSelect(option)) {
        return;
    }
    for (Control each : kOptions) {
        Screen(each).Selected = each == option;
    }
}

void ReferenceRun::Close() { state_ = RunState::Ended; }

void ReferenceRun::SetCheckCountFromState() {
    switch (state_) {
        case RunState::BeforeStart:
            checkCount_ = 0;
            break;
        case RunState::QuestionOpen:
            checkCount_ = questionNo_ - 1;
            break;
        case RunState::QuestionOpenAfterEmptyCheck:
        case RunState::QuestionGraded:
        case RunState::Question10Graded:
        case RunState::NoticeShown:
            checkCount_ = questionNo_;
            break;
        case RunState::Ended:
            break;
    }
}

void ReferenceRun::UnselectAll() {
    for (Control option : kOptions) {
        Screen(option).Selected = false;
    }
}

void ReferenceRun::ShowQuestion(int bankNumber) {
    const quiz::Question& question =
        quiz::QuestionBank.at(static_cast<std::size_t>(bankNumber - 1));
    Screen(Control::Label1).Caption = question.Text;
    for (Control option : kOptions) {
        Screen(option).Caption =
            question.OptionTexts.at(static_cast<std::size_t>(SlotOf(option) - 1));
    }
}

void ReferenceRun::Start() {
    Screen(Control::Picture1).Place = kOffScreen;
    for (Control option : {Control::Option1, Control::Option2, Control::Option3}) {
        Screen(option).BackColour = kLightPink;
    }
    Screen(Control::Label8).Caption = "из 10";
    Screen(Control::Command1).Visible = false;
    Screen(Control::Command4).Visible = true;
    random_.SeedFromClock();
    DrawOrder();
    DrawLayout();
    Screen(Control::Frame1).Caption = kFrameCaption;
    for (Control option : kOptions) {
        Screen(option).Visible = true;
    }
    UnselectAll();
    Screen(Control::Label7).Caption.clear();
    questionNo_ = 1;
    Screen(Control::Label6).Caption = "1";
    ShowQuestion(order_.front());
    state_ = RunState::QuestionOpen;
}

void ReferenceRun::DrawOrder() {
    for (int& filling : order_) {
        bool taken = true;
        int candidate = 0;
        while (taken) {
            candidate = Whole(random_.Next(), 10) + 1;
            taken = false;
            for (int entry : order_) {
                taken = taken || entry == candidate;
            }
        }
        filling = candidate;
    }
}

void ReferenceRun::DrawLayout() {
    layoutDraw_ = Whole(random_.Next(), 200) + 50;
    const auto& rows = kRowsTopToBottom.at(static_cast<std::size_t>((layoutDraw_ - 50) / 50));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Screen(rows.at(row)).Place = kRowPlaces.at(row);
    }
}

void ReferenceRun::Grade() {
    const int correct = kCorrectSlot.at(static_cast<std::size_t>(Order(questionNo_) - 1));
    if (!Expected(quiz::OptionButton(correct)).Selected) {
        ++errorCount_;
    }
    ++graded_;
    missedChecks_ = 0;
    Screen(Control::Label4).Caption = std::to_string(errorCount_);
    Screen(Control::Label7).Caption = kAnswerTaken;
    state_ = questionNo_ == 10 ? RunState::Question10Graded : RunState::QuestionGraded;
}

void ReferenceRun::EmptyCheck() {
    messages_.emplace_back(kChooseAnswer);
    if (missedChecks_ < std::numeric_limits<std::uint32_t>::max()) {
        ++missedChecks_;
    }
    state_ = RunState::QuestionOpenAfterEmptyCheck;
}

void ReferenceRun::AskToCheck(Control button) {
    // The next button hides the start button, shows itself and blanks the status line before
    // it refuses.
    if (button == Control::Command4) {
        Screen(Control::Command1).Visible = false;
        Screen(Control::Command4).Visible = true;
        Screen(Control::Label7).Caption.clear();
    }
    messages_.emplace_back(kPressCheck);
}

void ReferenceRun::Advance() {
    Screen(Control::Command1).Visible = false;
    Screen(Control::Command4).Visible = true;
    Screen(Control::Label7).Caption.clear();
    UnselectAll();
    ++questionNo_;
    Screen(Control::Label6).Caption = std::to_string(questionNo_);
    if (questionNo_ == 10) {
        Screen(Control::Command4).Place = kOffScreen;
    }
    ShowQuestion(Order(questionNo_));
    state_ = RunState::QuestionOpen;
}

void ReferenceRun::Notice() {
    messages_.emplace_back(kShowTeacher);
    noticeShown_ = 1;
    state_ = RunState::NoticeShown;
}

}  // namespace reference_model
