// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_bank.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "logic_harness.h"

namespace {

using quiz::Control;
using quiz::FindQuestion;
using quiz::QuestionBank;
using testing_model::ControlModel;
using testing_model::FromOne;

// Counts Unicode characters of a UTF-8 text.
std::size_t Characters(std::string_view text) {
    // The bytes are walked one by one without decoding, so the text is taken to be well-formed
    // UTF-8.
    std::size_t count = 0;
    for (const char byte : text) {
        // A continuation byte has 10 as its top two bits and is skipped, so only the first byte of
        // a character counts. The letter "К" is 0xD0 0x9A: 0xD0 & 0xC0 is 0xC0 and counts, 0x9A &
        // 0xC0 is 0x80 and does not.
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

// What one question must hold. The start of the text and its length in characters are compared
// instead of the whole text, which keeps the table readable and still catches a cut or lengthened
// text.
struct BankRow {
    int Number;
    std::size_t TextCharacters;
    std::string_view TextStart;
    std::array<std::string_view, 4> Options;
    // Counts from 1, unlike the index into Options: in row 1 the value 2 means "128 символов",
    // which is Options[1].
    int CorrectSlot;
};

// A failing row is named by its question, not dumped byte by byte.
void PrintTo(const BankRow& row, std::ostream* out) { *out << "question " << row.Number; }

// clang-format off
const BankRow kBankRows[] = {
    {1, 72, "Какова мощность алфавита, каждый символ", {"256 символов", "128 символов", "32 символа", "65536 символов"}, 2},
    {2, 74, "Какое количество информации несёт каждый символ двоичных", {"1 байт", "1 бит", "2 байта", "4 бита"}, 2},
    {3, 58, "Какое количество информации несёт каждый символ в Windows?", {"1 бит", "1 байт", "5 битов", "8 байтов"}, 2},
    {4, 51, "Какова мощность алфавита двоичных (бинарных) кодов?", {"32 знака", "2 знака", "256 знаков", "8 знаков"}, 2},
    {5, 33, "Какова мощность алфавита Windows?", {"32 знака", "256 знаков", "128 знаков", "65536 знаков"}, 2},
    {6, 84, "Какое количество информации мы получаем при выборе одной карты", {"1 бит", "8 битов", "5 битов", "7 битов"}, 3},
    {7, 144, "В рулетке общее количество лунок равно 128.", {"1 бит", "5 битов", "5 байтов", "7 битов"}, 4},
    {8, 155, "Вы спросили, знает ли учитель,", {"1 бит", "2 бита", "10 битов", "1 байт"}, 1},
    {9, 156, "Минимальное число вопросов, подразумевающих ответ <<ДА>> или <<НЕТ>>,", {"3 вопроса", "4 вопроса", "8 вопросов", "16 вопросов"}, 2},
    {10, 219, "Даны три сообщения: 1) Монета упала решкой вверх;", {"Первое", "Второе", "Третье", "Количество информации во всех сообщениях одинаково"}, 2},
};
// clang-format on

class BankTest : public ::testing::TestWithParam<BankRow> {};

// Runs once per row and looks the question up by its number, so a question stored under another's
// number fails on its text and options.
TEST_P(BankTest, HoldsTheQuestionItsNumberNames) {
    const BankRow& row = GetParam();
    const quiz::Question* question = FindQuestion(row.Number);
    // An assertion, not an expectation: it leaves the test here, as the lines below go through the
    // pointer.
    ASSERT_NE(question, nullptr);
    // Characters and not bytes are compared. Question 5 has 33 characters but takes 55 bytes,
    // because each of its 22 Cyrillic letters takes two.
    EXPECT_EQ(Characters(question->Text), row.TextCharacters);
    EXPECT_TRUE(question->Text.starts_with(row.TextStart)) << question->Text;
    // The arrays are compared slot by slot, so the right four texts in another order fail as well.
    EXPECT_EQ(question->OptionTexts, row.Options);
    EXPECT_EQ(question->CorrectSlot, row.CorrectSlot);
}

TEST_P(BankTest, TextsAreSingleLinesWithoutOuterSpaces) {
    const quiz::Question* question = FindQuestion(GetParam().Number);
    ASSERT_NE(question, nullptr);
    // The question and its four options go into one list, so that the same checks run on all five
    // texts.
    std::vector<std::string_view> texts{question->Text};
    texts.insert(texts.end(), question->OptionTexts.begin(), question->OptionTexts.end());
    for (std::string_view text : texts) {
        EXPECT_EQ(text.find_first_of("\n\r\t"), std::string_view::npos) << text;
        // Only the two ends are looked at. Runs of spaces inside a text are allowed, and question
        // 10 depends on them.
        EXPECT_NE(text.front(), ' ') << text;
        EXPECT_NE(text.back(), ' ') << text;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTen, BankTest, ::testing::ValuesIn(kBankRows),
                         [](const auto& testInfo) {
                             // Gives names such as "Question7". GoogleTest wants these names
                             // unique and made of letters and digits, so the numbers in the table
                             // must not repeat.
                             return "Question" + std::to_string(testInfo.param.Number);
                         });

// The runs are written as counts, since 16, 11 and 4 spaces are hard to tell apart in a literal.
// The pieces add up to 49 + 16 + 53 + 11 + 35 + 4 + 51 = 219 characters, the length the table
// gives for question 10.
TEST(Bank, QuestionTenKeepsItsRunsOfSpaces) {
    EXPECT_EQ(QuestionBank.at(9).Text,
              "Даны три сообщения: 1) Монета упала решкой вверх;" + std::string(16, ' ') +
                  "2) Игральная кость упала гранью с тремя очками вверх;" + std::string(11, ' ') +
                  "3) На светофоре горит красный свет." + std::string(4, ' ') +
                  "Какое из этих сообщений содержит больше информации?");
}

TEST(Bank, QuestionsEightAndNineUseAsciiAngleBrackets) {
    // QuestionBank is indexed from 0, so at(7) is question 8 and at(8) is question 9.
    EXPECT_EQ(QuestionBank.at(7).Text,
              "Вы спросили, знает ли учитель, сколько битов информации содержит молекула ДНК. "
              "Он ответил: <<НЕТ>>. Ответ учителя содержит следующее количество информации:");
    EXPECT_EQ(QuestionBank.at(8).Text,
              "Минимальное число вопросов, подразумевающих ответ <<ДА>> или <<НЕТ>>, которое "
              "необходимо задать, чтобы выяснить на каком из 16 путей находится вагон, равно:");
    EXPECT_EQ(QuestionBank.at(7).Text.find("«"), std::string_view::npos);
}

TEST(Bank, OnlyBankNumbersNameQuestions) {
    // 0 and 11 lie directly beside the valid range of 1 to 10; -1 and 255 lie further out on
    // either side.
    for (int k : {-1, 0, 11, 255}) {
        EXPECT_EQ(FindQuestion(k), nullptr) << k;
    }
}

struct ShowCase {
    int Number;
    std::string_view Label1Start;
    std::array<std::string_view, 4> Captions;
};

// One ControlModel serves all three cases, so each question has to overwrite the captions of the
// one before. A caption left over from question 10 would show up when question 2 is checked.
TEST(ShowQuestion, WritesTheFiveCaptionsBySlotReplacingTheEarlierQuestion) {
    ControlModel controls;
    const ShowCase cases[] = {
        {10,
         "Даны три",
         {"Первое", "Второе", "Третье", "Количество информации во всех сообщениях одинаково"}},
        {2, "Какое количество", {"1 байт", "1 бит", "2 байта", "4 бита"}},
        {8, "Вы спросили", {"1 бит", "2 бита", "10 битов", "1 байт"}},
    };
    for (const ShowCase& shown : cases) {
        quiz::ShowQuestion(controls, shown.Number);
        EXPECT_TRUE(controls.Caption(Control::Label1).starts_with(shown.Label1Start));
        for (int slot = 1; slot <= 4; ++slot) {
            // Slots run from 1 to 4 here, and FromOne takes the same number for the expected
            // captions.
            EXPECT_EQ(controls.Caption(quiz::OptionButton(slot)), FromOne(shown.Captions, slot))
                << "question " << shown.Number << " slot " << slot;
        }
    }
}

TEST(ShowQuestion, ANumberOutsideTheBankChangesNothing) {
    ControlModel controls;
    quiz::ShowQuestion(controls, 4);
    // Drops the entries made by showing question 4, so that the log checked below holds only what
    // the three refused calls did.
    controls.ClearLog();
    for (int k : {0, 11, -3}) {
        quiz::ShowQuestion(controls, k);
    }
    EXPECT_TRUE(controls.Log().empty());
    // The second option of question 4 is still there, so the earlier question was not blanked
    // either.
    EXPECT_EQ(controls.Caption(quiz::Control::Option2), "2 знака");
}

TEST(ShowQuestion, TouchesNoSelectionVisibilityPlaceOrColour) {
    ControlModel controls;
    // A selection is made first, so that there is one to lose when the question is shown.
    controls.SelectByPupil(Control::Option3);
    quiz::ShowQuestion(controls, 1);
    for (const std::string& entry : controls.Log()) {
        EXPECT_TRUE(entry.starts_with("caption ")) << entry;
    }
    EXPECT_TRUE(controls.GetValue(Control::Option3));
    // Option3 was never made visible here, and showing a question must not do it: captions are its
    // whole effect.
    EXPECT_FALSE(controls.State(Control::Option3).Visible);
}

}  // namespace
