// SPDX-License-Identifier: GPL-3.0-or-later
#include "agreement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace reference_model {

namespace {

void Field(const char* name, long long shown, long long expected, Findings& findings) {
    if (shown != expected) {
        findings.push_back(std::string(name) + " is " + std::to_string(shown) + ", expected " +
                           std::to_string(expected));
    }
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

std::string Describe(const quiz::Point& place) {
    return "(" + std::to_string(place.Left) + ", " + std::to_string(place.Top) + ")";
}

void CompareMessages(const ReferenceRun& reference, const std::vector<std::string>& shown,
                     std::size_t from, Findings& findings) {
    const std::vector<std::string>& expected = reference.Messages();
    const std::size_t end = std::max(shown.size(), expected.size());
    for (std::size_t i = from; i < end; ++i) {
        const std::string got = i < shown.size() ? Quoted(shown[i]) : "nothing";
        const std::string want = i < expected.size() ? Quoted(expected[i]) : "nothing";
        if (got != want) {
            std::string finding = "message " + std::to_string(i + 1);
            finding.append(" is ").append(got).append(", expected ").append(want);
            findings.push_back(std::move(finding));
        }
    }
}

void CompareSession(const ReferenceRun& reference, const quiz::TestSession& session,
                    Findings& findings) {
    Field("QuestionNo", session.QuestionNo, reference.QuestionNo(), findings);
    Field("ErrorCount", session.ErrorCount, reference.ErrorCount(), findings);
    Field("CheckCount", session.CheckCount, reference.CheckCount(), findings);
    Field("MissedChecks", session.MissedChecks, reference.MissedChecks(), findings);
    Field("NoticeShown", session.NoticeShown, reference.NoticeShown(), findings);
    Field("LayoutDraw", session.LayoutDraw, reference.LayoutDraw(), findings);
    for (int position = 1; position <= 10; ++position) {
        if (session.Order[position] != reference.Order(position)) {
            findings.push_back("Order[" + std::to_string(position) + "] is " +
                               std::to_string(session.Order[position]) + ", expected " +
                               std::to_string(reference.Order(position)));
        }
    }
}

void CheckInvariants(const quiz::TestSession& session, Findings& findings) {
    const int question = session.QuestionNo;
    if (question < 0 || question > 10) {
        findings.push_back("QuestionNo " + std::to_string(question) + " is outside 0 to 10");
    }
    if (session.CheckCount != question && session.CheckCount != std::max(question - 1, 0)) {
        findings.push_back("CheckCount " + std::to_string(session.CheckCount) +
                           " is neither QuestionNo nor one less");
    }
    if (session.MissedChecks != 0 && (question == 0 || session.CheckCount != question)) {
        findings.push_back("MissedChecks is " + std::to_string(session.MissedChecks) +
                           " while no press is counted for the question on screen");
    }
    const int graded = session.CheckCount - (session.MissedChecks != 0 ? 1 : 0);
    if (session.ErrorCount < 0 || session.ErrorCount > graded) {
        findings.push_back("ErrorCount " + std::to_string(session.ErrorCount) + " exceeds the " +
                           std::to_string(graded) + " graded questions");
    }
    if (session.NoticeShown != 0 && (session.NoticeShown != 1 || question != 10)) {
        findings.push_back("NoticeShown is " + std::to_string(session.NoticeShown) +
                           " at question " + std::to_string(question));
    }
    std::array<int, 11> seen{};
    for (int position = 1; position <= 10; ++position) {
        const int entry = session.Order[position];
        if (entry <= 10) {
            ++seen.at(static_cast<std::size_t>(entry));
        }
    }
    const bool permutation =
        std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 1; });
    if (question >= 1 && !permutation) {
        findings.push_back("Order is not a permutation of 1 to 10 after the start");
    }
    if (question == 0 && seen.front() != 10) {
        findings.push_back("Order is drawn before the start");
    }
    const bool layoutDrawn = session.LayoutDraw >= 50 && session.LayoutDraw <= 249;
    if (question >= 1 ? !layoutDrawn : session.LayoutDraw != 0) {
        findings.push_back("LayoutDraw is " + std::to_string(session.LayoutDraw) + " at question " +
                           std::to_string(question));
    }
}

void CompareDraws(const testing_model::ScriptedRandom& program,
                  const testing_model::ScriptedRandom& reference, Findings& findings) {
    Field("numbers drawn", static_cast<long long>(program.Draws()),
          static_cast<long long>(reference.Draws()), findings);
    Field("seedings", program.Seedings(), reference.Seedings(), findings);
    Field("numbers drawn before seeding", static_cast<long long>(program.DrawsBeforeSeeding()), 0,
          findings);
}

}  // namespace reference_model
