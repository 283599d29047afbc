// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>

#include "form1_fixture.h"

namespace window_test {
namespace {

using AccessibilityTest = Form1Fixture;

// Reads the name through Qt's accessibility interface, as a screen reader would, not from the
// widget's own text. A widget without an interface gives an empty string, which fails a comparison
// with a real name instead of crashing.
QString AccessibleName(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(AccessibilityTest, EveryControlIsNamedAsInTheTestLogic) {
    const char* const names[] = {"Command1", "Command2", "Command3", "Command4", "Option1",
                                 "Option2",  "Option3",  "Option4",  "Frame1",   "Picture1",
                                 "Label1",   "Label2",   "Label3",   "Label4",   "Label5",
                                 "Label6",   "Label7",   "Label8"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Find throws for a missing control; caught here, it fails this name alone and the loop
        // goes on to the others.
        EXPECT_NO_THROW(Find(name));
    }
    // The window is checked apart, since Find searches only its children.
    EXPECT_EQ(Form().objectName(), QStringLiteral("Form1"));
}

// Pairs a control's object name with the accessible name expected of it, in UTF-8.
struct NameCase {
    const char* Control;
    const char* Name;
};

TEST_F(AccessibilityTest, ButtonsAndLabelsAreNamedByTheirCaptions) {
    const NameCase cases[] = {
        {"Command1", "Начать тест"},
        {"Command3", "Выход"},
        {"Label5", "Вопрооос:"},
        {"Label2", "Тишковинская школа, 2007-2008 уч. год"},
        {"Picture1", "Фотография: вечерний город над водой"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Control);
        EXPECT_EQ(AccessibleName(Find(c.Control)), QString::fromUtf8(c.Name));
    }
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&Find("Picture1"));
    ASSERT_NE(picture, nullptr);
    // Only the presence of a description is checked, not its wording.
    EXPECT_FALSE(picture->text(QAccessible::Description).isEmpty());
}

// A caption with "&" is shown as it is and makes no shortcut key, on an option the pupil can
// reach once the test has started.
TEST_F(AccessibilityTest, AnAmpersandMakesNoShortcutKey) {
    Press("Command1");
    // A disabled option would not react to a shortcut key, and the checks below would then pass
    // without proving anything.
    ASSERT_TRUE(Find("Option1").isEnabled());
    const struct {
        quiz::Control Control;
        const char* Name;
    } cases[] = {
        {quiz::Control::Option1, "Option1"},
        {quiz::Control::Frame1, "Frame1"},
        {quiz::Control::Label1, "Label1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One ampersand stands before a space and one before a letter; the letter is the key tried
        // with Alt below.
        Widgets().SetCaption(c.Control, "Чёрное & белое &x");
        EXPECT_EQ(AccessibleName(Find(c.Name)), QStringLiteral("Чёрное & белое &x"));
        // Only buttons have a shortcut to read; for the other controls the name above and the key
        // press below must do.
        if (auto* button = qobject_cast<QAbstractButton*>(&Find(c.Name))) {
            EXPECT_TRUE(button->shortcut().isEmpty());
        }
    }
    QTest::keyClick(&Form(), Qt::Key_X, Qt::AltModifier);
    // A shortcut sets off its button's delayed click at once: that button would be down now.
    for (const QAbstractButton* button : Form().findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(button->isDown()) << button->objectName().toStdString();
    }
    // A shortcut that reached the option could also show as a selection, so the value is checked
    // besides the buttons' down state.
    EXPECT_FALSE(Widgets().GetValue(quiz::Control::Option1));
}

}  // namespace
}  // namespace window_test
