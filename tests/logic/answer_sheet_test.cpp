// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's answer sheet that the build wrote, read back against the question bank: each
// question once, under its number, with the text of its right answer under it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "question_bank.h"

namespace {

// Reads the sheet as raw bytes, cuts it into lines and gathers the numbered questions with their
// answers for comparison with the bank. The byte-level test checks the encoding mark and line
// ends, which the line splitting drops. Each test reads the file anew, so none depends on another
// having run.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
// The leading spaces belong to the match; a line without them is not taken as an answer.
constexpr std::string_view kAnswerLead = "   Верный ответ: ";

// Binary mode keeps each CRLF as it stands in the file. A file that cannot be opened gives an
// empty string, which the first test reports with the path.
std::string SheetBytes() {
    const std::ifstream file(BITOVED_ANSWER_SHEET, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The lines of the sheet after its byte-order mark, split at CRLF.
std::vector<std::string> SheetLines() {
    const std::string bytes = SheetBytes();
    // A view into bytes, which must outlive it; the lines are stored as copies and may be
    // returned.
    std::string_view text = bytes;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> lines;
    // Text after the last CRLF is dropped: "a", CRLF, "b" gives only "a".
    for (auto end = text.find(kLineEnd); end != std::string_view::npos; end = text.find(kLineEnd)) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + kLineEnd.size());
    }
    return lines;
}

struct Entry {
    int Number = 0;
    std::string Question;
    std::string Answer;
};

// Each line "N. question" with the answer line under it; a missing answer line leaves the
// answer empty.
std::vector<Entry> SheetEntries() {
    const std::vector<std::string> lines = SheetLines();
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto dot = line.find(". ");
        // Only digits may stand before the first ". ". In "12. Text" both positions are 2, while
        // "3a. Text" has 1 against 2 and is skipped. The test for 0 keeps an empty number from
        // std::stoi, which would throw.
        if (dot == 0 || dot == std::string::npos || line.find_first_not_of("0123456789") != dot) {
            continue;
        }
        Entry entry{std::stoi(line.substr(0, dot)), line.substr(dot + 2), {}};
        if (i + 1 < lines.size() && lines[i + 1].starts_with(kAnswerLead)) {
            entry.Answer = lines[i + 1].substr(kAnswerLead.size());
        }
        entries.push_back(entry);
    }
    return entries;
}

TEST(AnswerSheet, IsUtf8TextWithCrlfLineEnds) {
    const std::string bytes = SheetBytes();
    ASSERT_TRUE(bytes.starts_with(kByteOrderMark)) << "no sheet at " << BITOVED_ANSWER_SHEET;
    EXPECT_TRUE(bytes.ends_with(kLineEnd));
    // Steps over both characters of a pair; a lone CR or LF, or the two in reverse order, fails
    // the comparison.
    for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos;
         at = bytes.find_first_of("\r\n", at + 2)) {
        ASSERT_EQ(bytes.compare(at, kLineEnd.size(), kLineEnd), 0) << "a lone line end at " << at;
    }
}

// Catches surplus entries, which the test of each question would pass over because it looks only
// for its own text.
TEST(AnswerSheet, HoldsTheTenQuestionsAlone) {
    EXPECT_EQ(SheetEntries().size(), static_cast<std::size_t>(quiz::kQuestionCount));
}

class AnswerSheetQuestion : public ::testing::TestWithParam<int> {};

TEST_P(AnswerSheetQuestion, StandsOnceUnderItsNumberWithItsRightAnswer) {
    const quiz::Question& question = *quiz::FindQuestion(GetParam());
    std::vector<Entry> found;
    for (const Entry& entry : SheetEntries()) {
        // Matches by text alone, so a question under a wrong number is still found and fails on
        // the number below.
        if (entry.Question == question.Text) {
            found.push_back(entry);
        }
    }
    ASSERT_EQ(found.size(), 1U) << "the question stands " << found.size() << " times";
    EXPECT_EQ(found[0].Number, GetParam());
    // Slots count from 1 and the texts from 0, so slot 1 reads index 0.
    const auto slot = static_cast<std::size_t>(question.CorrectSlot - 1);
    EXPECT_EQ(found[0].Answer, question.OptionTexts.at(slot));
}

// Range leaves out its end, so the + 1 brings in the last question.
INSTANTIATE_TEST_SUITE_P(EachBankQuestion, AnswerSheetQuestion,
                         ::testing::Range(1, quiz::kQuestionCount + 1),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Question" + std::to_string(row.param);
                         });

}  // namespace
