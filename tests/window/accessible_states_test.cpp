// SPDX-License-Identifier: GPL-3.0-or-later
// The roles and states the window reports to a screen reader are those of the form layer's one
// table, which the Windows window reports too.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <cstdint>
#include <string>

#include "accessible_roles.h"
#include "form1_design.h"
#include "form1_fixture.h"

namespace window_test {
namespace {

using form1::AccessibleState;

struct StateName {
    AccessibleState State;
    bool (*Reported)(const QAccessible::State&);
};

// Each state of the table and the field of Qt's state that reports it.
const StateName kStateNames[] = {
    {AccessibleState::Unavailable, [](const QAccessible::State& s) { return s.disabled != 0; }},
    {AccessibleState::Focused, [](const QAccessible::State& s) { return s.focused != 0; }},
    {AccessibleState::Checked, [](const QAccessible::State& s) { return s.checked != 0; }},
    {AccessibleState::Invisible, [](const QAccessible::State& s) { return s.invisible != 0; }},
    {AccessibleState::Focusable, [](const QAccessible::State& s) { return s.focusable != 0; }},
};

std::uint32_t Bits(const QAccessible::State& state) {
    std::uint32_t bits = 0;
    for (const StateName& name : kStateNames) {
        if (name.Reported(state)) {
            bits |= static_cast<std::uint32_t>(name.State);
        }
    }
    return bits;
}

class AccessibleStates : public Form1Fixture {
  protected:
    // What the window knows of the control, as the table's rule reads it.
    form1::ControlFacts FactsOf(const QWidget& widget) {
        const auto* button = qobject_cast<const QAbstractButton*>(&widget);
        return {!widget.isHidden(), !widget.geometry().intersects(widget.parentWidget()->rect()),
                widget.hasFocus(), button != nullptr && button->isChecked()};
    }

    void ExpectTheTablesRolesAndStates(const char* screen) {
        for (const form1::ControlDesign& design : form1::Form1Controls) {
            const std::string name(quiz::ControlName(design.Name));
            SCOPED_TRACE(name + " " + screen);
            QWidget& widget = Find(name.c_str());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(static_cast<std::uint32_t>(accessible->role()),
                      static_cast<std::uint32_t>(form1::RoleOf(design.Type)));
            EXPECT_EQ(Bits(accessible->state()), form1::StatesOf(design.Type, FactsOf(widget)));
        }
    }
};

TEST_F(AccessibleStates, EveryScreenReportsTheTablesRolesAndStates) {
    ExpectTheTablesRolesAndStates("on the start screen");
    Press("Command1");
    ExpectTheTablesRolesAndStates("on a question");
    Press("Option2");
    ExpectTheTablesRolesAndStates("with an answer");
    Press("Command2");
    ExpectTheTablesRolesAndStates("graded");
}

}  // namespace
}  // namespace window_test
