// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_session.h"

#include <limits>
#include <string>

#include "question_bank.h"

namespace quiz {

namespace {

// Grades answers and moves through the questions, with TestSession carrying the progress from one
// Click to the next. CheckPending is the gate: NextQuestion and ExitTest refuse while it is true.
// CheckAnswer lifts it by bringing CheckCount level with QuestionNo and MissedChecks back to 0,
// and NextQuestion sets it again by raising QuestionNo.
constexpr std::string_view kChooseAnswer = "Выберите ответ";
constexpr std::string_view kPressCheck = "Нажмите кнопку ПРОВЕРИТЬ";
constexpr std::string_view kShowTeacher = "Покажите результат учителю";
constexpr std::string_view kAnswerTaken = "Ответ принят";

bool AnyOptionSelected(const Controls& controls) {
    for (int slot = 1; slot <= 4; ++slot) {
        if (controls.GetValue(OptionButton(slot))) {
            return true;
        }
    }
    return false;
}

void CountMissedCheck(TestSession& session) {
    if (session.MissedChecks < std::numeric_limits<std::uint32_t>::max()) {
        ++session.MissedChecks;
    }
}

}  // namespace

bool CheckPending(const TestSession& session) {
    // A check without an answer leaves CheckCount equal to QuestionNo, so MissedChecks alone keeps
    // the question pending. Before the start both counts are 0 and nothing is pending.
    return session.MissedChecks != 0 || session.CheckCount < session.QuestionNo;
}

void CheckAnswer(TestSession& session, Controls& controls) {
    // A missed check has already counted this question; counting the retry too would make it look
    // graded below.
    if (session.MissedChecks == 0) {
        ++session.CheckCount;
    }
    // On question 3, already graded, another press makes CheckCount 4; it is put back to 3 and no
    // error is added. Before the start QuestionNo is 0 and the press ends here too, so Order is
    // not read at position 0.
    if (session.CheckCount > session.QuestionNo) {
        session.CheckCount = session.QuestionNo;
        return;
    }
    if (!AnyOptionSelected(controls)) {
        controls.MessageBox(kChooseAnswer);
        CountMissedCheck(session);
        return;
    }
    // The order is always drawn by the time a question can be graded; without one, no
    // selected option can be the right answer.
    const Question* question = FindQuestion(session.Order[session.QuestionNo]);
    if (question == nullptr || !controls.GetValue(OptionButton(question->CorrectSlot))) {
        ++session.ErrorCount;
    }
    controls.SetCaption(Control::Label4, std::to_string(session.ErrorCount));
    controls.SetCaption(Control::Label7, kAnswerTaken);
    session.MissedChecks = 0;
}

void NextQuestion(TestSession& session, Controls& controls) {
    // Once question 10 is shown there is no further question: refuse before changing anything.
    if (session.QuestionNo >= kQuestionCount) {
        return;
    }
    // These three changes happen even when the move is refused below.
    controls.SetVisible(Control::Command1, false);
    controls.SetVisible(Control::Command4, true);
    controls.SetCaption(Control::Label7, "");
    if (CheckPending(session)) {
        controls.MessageBox(kPressCheck);
        return;
    }
    for (int slot = 1; slot <= 4; ++slot) {
        controls.SetValueFalse(OptionButton(slot));
    }
    ++session.QuestionNo;
    controls.SetCaption(Control::Label6, std::to_string(session.QuestionNo));
    if (session.QuestionNo == kQuestionCount) {
        controls.Move(Control::Command4, OffScreen);
    }
    ShowQuestion(controls, session.Order[session.QuestionNo]);
}

void ExitTest(TestSession& session, Controls& controls) {
    if (CheckPending(session)) {
        controls.MessageBox(kPressCheck);
        return;
    }
    // The notice takes up one press; the next one gets past this test and ends the program.
    if (session.QuestionNo == kQuestionCount && session.NoticeShown == 0) {
        controls.MessageBox(kShowTeacher);
        ++session.NoticeShown;
        return;
    }
    controls.EndProgram();
}

}  // namespace quiz
