// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage-guided search for a sequence of acts on which the test logic departs from the
// reference. The input is read as:
//   byte 0             the count n of random numbers (modulo 48) for the start to draw;
//   the next 2n bytes  those numbers, each a 16-bit r * 65536, so that the edges are reachable;
//   every further byte an act: its value modulo 9 names the PupilAct, and an act that is not
//                      open on the screen is skipped; a byte from 0xF0 up repeats the next act
//                      32 to 512 times.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "logic_sequence.h"

namespace {

using reference_model::PupilAct;

constexpr std::size_t kMostNumbers = 48;
constexpr int kActs = 9;
constexpr std::uint8_t kRepeatMark = 0xF0;
constexpr int kRepeatUnit = 32;
constexpr long kMostSteps = 1024;

bool Open(const std::vector<PupilAct>& available, PupilAct act) {
    for (PupilAct each : available) {
        if (each == act) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void Report(const reference_model::Findings& findings, long step, PupilAct act) {
    std::fprintf(stderr, "step %ld (%.*s) departs from the reference:\n", step,
                 static_cast<int>(reference_model::ActName(act).size()),
                 reference_model::ActName(act).data());
    for (const std::string& finding : findings) {
        std::fprintf(stderr, "  %s\n", finding.c_str());
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const std::size_t count = size == 0 ? 0 : data[at++] % kMostNumbers;
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count && at + 1 < size; ++i, at += 2) {
        const auto bits = static_cast<unsigned>(data[at] << 8U) | data[at + 1];
        numbers.push_back(static_cast<double>(bits) / 65536.0);
    }

    reference_model::LogicSequence sequence(numbers);
    long step = 0;
    while (at < size && !sequence.Finished() && step < kMostSteps) {
        int repeats = 1;
        if (data[at] >= kRepeatMark && at + 1 < size) {
            repeats = (data[at] - kRepeatMark + 1) * kRepeatUnit;
            ++at;
        }
        const auto act = static_cast<PupilAct>(data[at++] % kActs);
        for (int i = 0; i < repeats && !sequence.Finished(); ++i) {
            if (!Open(sequence.Available(), act)) {
                continue;
            }
            ++step;
            const reference_model::Findings findings = sequence.Do(act);
            if (!findings.empty()) {
                Report(findings, step, act);
            }
        }
    }
    return 0;
}
