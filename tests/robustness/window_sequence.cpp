// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_sequence.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <array>
#include <sstream>

#include "patience.h"

namespace robustness {

namespace {

using quiz::Control;
using reference_model::PupilAct;

struct KeyRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

constexpr std::array<KeyRow, 7> kKeys{{
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
}};

constexpr std::array<BoxClosing, 5> kClosings{BoxClosing::ClickOk, BoxClosing::Escape,
                                              BoxClosing::Enter, BoxClosing::Space,
                                              BoxClosing::CloseControl};

constexpr int kKeyPercent = 25;
constexpr int kClickBehindPercent = 15;

std::optional<Control> ControlNamed(const QString& name) {
    for (int index = 0; index < quiz::kControlCount; ++index) {
        const auto control = static_cast<Control>(index);
        if (name == QString::fromUtf8(quiz::ControlName(control))) {
            return control;
        }
    }
    return std::nullopt;
}

bool IsCommand(Control control) {
    return control >= Control::Command1 && control <= Control::Command4;
}

bool IsOption(Control control) {
    return control >= Control::Option1 && control <= Control::Option4;
}

}  // namespace

WindowSequence::WindowSequence(std::uint64_t seed)
    : seed_(seed),
      pupil_(seed),
      form_(programRandom_, [this] { ++ends_; }),
      hands_(seed ^ 0x5A17C0DEULL) {
    form_.show();
    form_.activateWindow();
    active_ = QTest::qWaitForWindowActive(&form_, window_test::kPatienceMs);
}

std::optional<std::string> WindowSequence::Run(WindowFigures& figures) {
    ++figures.Sequences;
    if (!active_) {
        return "window sequence seed " + std::to_string(seed_) + ": Form1 never became active";
    }
    std::ostringstream acts;
    bool notice = false;
    for (int step = 1; step <= pupil_.StepLimit() && !reference_.Ended(); ++step) {
        const std::uint64_t closing = hands_() % kClosings.size();
        const bool clickBehind = hands_() % 100 < kClickBehindPercent;
        const auto behind = static_cast<Control>(static_cast<int>(Control::Command1) +
                                                 static_cast<int>(hands_() % 4));
        closer_.Prepare(kClosings.at(closing), clickBehind ? std::optional(behind) : std::nullopt);
        figures.ClicksBehindBoxes += clickBehind ? 1 : 0;

        std::string name;
        if (hands_() % 100 < kKeyPercent) {
            name = Press(static_cast<PupilKey>(hands_() % kKeys.size()));
            ++figures.Keys;
        } else {
            name = Do(pupil_.Choose(reference_model::AvailableActs(screen_), reference_));
        }
        acts << "\n  " << name << " (a box closed by " << BoxClosingName(kClosings.at(closing))
             << ")";
        ++figures.Steps;
        notice = notice || reference_.State() == reference_model::RunState::NoticeShown;

        reference_model::Findings findings;
        Check(findings);
        if (!findings.empty()) {
            std::ostringstream account;
            account << "window sequence seed " << seed_ << ", step " << step
                    << "; the acts:" << acts.str() << "\nfindings:";
            for (const std::string& finding : findings) {
                account << "\n  " << finding;
            }
            return account.str();
        }
    }
    figures.Boxes += static_cast<long long>(closer_.Texts().size());
    figures.Ends += ends_;
    figures.ReachedNotice += notice ? 1 : 0;
    return std::nullopt;
}

std::string WindowSequence::Do(PupilAct act) {
    const Control target = reference_model::Target(act);
    if (act == PupilAct::CloseWindow) {
        form_.close();
        reference_.Close();
    } else if (reference_model::IsSelection(act)) {
        // On the visible band of the option near the frame's right edge, away from its circle.
        QWidget& option = *screen_.Widget(target);
        const int frameRight = screen_.Widget(Control::Frame1)->width();
        QTest::mouseClick(&option, Qt::LeftButton, {},
                          QPoint(frameRight - option.x() - 6, option.height() / 2));
        reference_.Select(target);
    } else {
        QWidget& button = *screen_.Widget(target);
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        reference_.Press(target);
    }
    return std::string("click: ") + std::string(reference_model::ActName(act));
}

std::string WindowSequence::Press(PupilKey key) {
    const KeyRow& row = kKeys.at(static_cast<std::size_t>(key));
    QWidget* focused = QApplication::focusWidget();
    // Form1 itself stands for a focus on no control of ours.
    const Control before = focused != nullptr
                               ? ControlNamed(focused->objectName()).value_or(Control::Form1)
                               : Control::Form1;
    std::optional<Control> selectedBefore;
    for (int slot = 1; slot <= 4; ++slot) {
        if (screen_.State(quiz::OptionButton(slot)).Selected) {
            selectedBefore = quiz::OptionButton(slot);
        }
    }

    QTest::keyClick(focused != nullptr ? focused : &form_, row.Key, row.Modifiers);

    if (key == PupilKey::Space && IsCommand(before)) {
        reference_.Press(before);
    } else if (key == PupilKey::Space && IsOption(before)) {
        reference_.Select(before);
    } else if (key >= PupilKey::Left && IsOption(before)) {
        // Arrows move within the group of options and may select the one they reach; where
        // that is, is the toolkit's business. Nothing else may change.
        for (int slot = 1; slot <= 4; ++slot) {
            const Control option = quiz::OptionButton(slot);
            if (screen_.State(option).Selected && option != selectedBefore) {
                reference_.Select(option);
            }
        }
    }
    return std::string("key: ") + row.Name + " on " + std::string(quiz::ControlName(before));
}

void WindowSequence::Check(reference_model::Findings& findings) {
    QApplication::processEvents();
    if (QApplication::activeModalWidget() != nullptr) {
        findings.emplace_back("a modal box is still open after the act");
    }
    for (; problemsSeen_ < closer_.Problems().size(); ++problemsSeen_) {
        findings.push_back(closer_.Problems().at(problemsSeen_));
    }
    if (ends_ > 1) {
        findings.emplace_back("the program was ended " + std::to_string(ends_) + " times");
    }
    if ((ends_ > 0) != reference_.Ended()) {
        findings.emplace_back(ends_ > 0 ? "the program ended, expected it to run on"
                                        : "the program runs on, expected it to end");
    }
    reference_model::CompareScreen(reference_, screen_, findings);
    reference_model::CompareMessages(reference_, closer_.Texts(), messagesSeen_, findings);
    messagesSeen_ = closer_.Texts().size();
    reference_model::CompareSession(reference_, form_.Session(), findings);
    reference_model::CheckInvariants(form_.Session(), findings);
    reference_model::CompareDraws(programRandom_, referenceRandom_, findings);
    CheckFocus(findings);
}

void WindowSequence::CheckFocus(reference_model::Findings& findings) const {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused == &form_ || !form_.isAncestorOf(focused)) {
        return;
    }
    const QRect inside(QPoint(0, 0), form_.size());
    const QRect place(focused->mapTo(&form_, QPoint(0, 0)), focused->size());
    if (!focused->isVisible() || focused->focusPolicy() == Qt::NoFocus ||
        !inside.contains(place.topLeft())) {
        findings.push_back("the keyboard focus is on " + focused->objectName().toStdString() +
                           ", which the pupil cannot reach");
    }
}

}  // namespace robustness
