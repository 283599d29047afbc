// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the teacher's answer sheet from the question bank: answer_sheet_writer OUTPUT
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>

#include "question_bank.h"

namespace {

// UTF-8 with a byte-order mark and CRLF line ends, so that Notepad on Windows 7 shows it too.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAnswerLead = "   Верный ответ: ";

constexpr std::string_view kHeading[] = {
    "«Битовед» " BITOVED_VERSION ": ответы для учителя",
    "Тест по теме «Измерение информации»",
    "",
    "Программа задаёт вопросы в случайном порядке и переставляет варианты ответа,",
    "поэтому номер вопроса на экране может не совпадать с номером здесь. Узнавайте",
    "вопрос по тексту, а верный ответ — по его словам.",
};

}  // namespace

int main(int argc, char* argv[]) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 2) {
        std::cerr << "usage: answer_sheet_writer OUTPUT\n";
        return EXIT_FAILURE;
    }
    std::ofstream sheet(arguments[1], std::ios::binary);
    sheet << kByteOrderMark;
    for (const std::string_view line : kHeading) {
        sheet << line << kLineEnd;
    }
    for (int number = 1; number <= quiz::kQuestionCount; ++number) {
        const quiz::Question& question = *quiz::FindQuestion(number);
        const auto answer = static_cast<std::size_t>(question.CorrectSlot - 1);
        sheet << kLineEnd << number << ". " << question.Text << kLineEnd << kAnswerLead
              << question.OptionTexts.at(answer) << kLineEnd;
    }
    sheet.close();
    if (!sheet) {
        std::cerr << "answer_sheet_writer: cannot write " << arguments[1] << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
