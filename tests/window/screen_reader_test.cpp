// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "message_box_answerer.h"

namespace {

// Checks the window and its message boxes through Qt's accessibility interfaces, the way a screen
// reader meets them. A table pairs control names with expected roles; a walk of the accessibility
// tree gives the interface for each widget, whose role and name are then compared with the table
// and with the text on screen. The same walk serves the message boxes, which are inspected from a
// callback while they are open.
struct ControlRole {
    const char* Name;
    QAccessible::Role Role;
};

// Each control a pupil meets with the role a screen reader announces it by.
const ControlRole kControlRoles[] = {
    {"Command1", QAccessible::Button},     {"Command2", QAccessible::Button},
    {"Command3", QAccessible::Button},     {"Command4", QAccessible::Button},
    {"Option1", QAccessible::RadioButton}, {"Option2", QAccessible::RadioButton},
    {"Option3", QAccessible::RadioButton}, {"Option4", QAccessible::RadioButton},
    {"Frame1", QAccessible::Grouping},     {"Picture1", QAccessible::Graphic},
    {"Label1", QAccessible::StaticText},   {"Label2", QAccessible::StaticText},
    {"Label3", QAccessible::StaticText},   {"Label4", QAccessible::StaticText},
    {"Label5", QAccessible::StaticText},   {"Label6", QAccessible::StaticText},
    {"Label7", QAccessible::StaticText},   {"Label8", QAccessible::StaticText},
};

// The text the control shows on the screen.
QString ShownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        return frame->title();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    // An empty result tells the caller there is no shown text to compare the accessible name with.
    return {};
}

// Every interface below root in the accessibility tree, by the object it stands for.
std::map<QObject*, QAccessibleInterface*> Tree(QAccessibleInterface* root) {
    std::map<QObject*, QAccessibleInterface*> found;
    // Walks the tree with an explicit stack instead of recursion. The root is pushed first, so it
    // gets an entry of its own too.
    std::vector<QAccessibleInterface*> pending{root};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        // Interfaces that stand for no object share the null key, so the last one visited replaces
        // the others.
        found[node->object()] = node;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) {
                pending.push_back(child);
            }
        }
    }
    return found;
}

class Accessibility : public window_test::Form1Fixture {
  protected:
    // Checks what a screen reader reads of every control, as the window is now.
    void ExpectEveryControlReadable() {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&Form());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Битовед"));
        EXPECT_EQ(root->role(), QAccessible::Window);
        // Looking widgets up in the walked tree, not querying each directly, proves that a reader
        // starting at the window can get to them.
        const auto tree = Tree(root);
        for (const ControlRole& control : kControlRoles) {
            SCOPED_TRACE(control.Name);
            QWidget& widget = Find(control.Name);
            const auto node = tree.find(&widget);
            // A failed ASSERT returns from this helper, so the controls after the missing one go
            // unchecked in that call.
            ASSERT_NE(node, tree.end()) << "not in the window's accessibility tree";
            QAccessibleInterface* iface = node->second;
            EXPECT_EQ(iface->role(), control.Role);
            const QString name = iface->text(QAccessible::Name);
            if (!ShownText(widget).isEmpty()) {
                EXPECT_EQ(name, ShownText(widget));
            }
            // Visibility is taken relative to the form, so the form's own state does not matter. A
            // focusable control without text must still have some name.
            if (widget.isVisibleTo(&Form()) && widget.focusPolicy() != Qt::NoFocus) {
                EXPECT_FALSE(name.isEmpty()) << "a control the focus reaches has no name";
            }
        }
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&Find("Picture1"));
        EXPECT_FALSE(picture->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(picture->text(QAccessible::Description).isEmpty());
    }

    // Answers questions with Option1 up to and including the tenth.
    void AnswerAllQuestions() {
        // Expects the test to be started already. Command4 is pressed nine times for ten answers,
        // which leaves question 10 graded and still on screen.
        for (int question = 1; question <= 10; ++question) {
            Press("Option1");
            Press("Command2");
            if (question < 10) {
                Press("Command4");
            }
        }
    }
};

TEST_F(Accessibility, EveryControlReadsAsShownOnTheStartScreen) { ExpectEveryControlReadable(); }

TEST_F(Accessibility, EveryControlReadsAsShownOnAQuestion) {
    Press("Command1");
    ExpectEveryControlReadable();
}

struct MessageBoxCase {
    const char* Title;
    // When true, ten questions are answered before Button is pressed. Command3 brings up a
    // different text then than it does right after the start.
    bool AnswerAllFirst;
    const char* Button;
    const char* Text;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const MessageBoxCase& box, std::ostream* out) { *out << box.Title; }

class MessageBoxAccessibility : public Accessibility,
                                public ::testing::WithParamInterface<MessageBoxCase> {};

TEST_P(MessageBoxAccessibility, ReadsItsTitleTextAndButton) {
    // Has to exist before the press that opens the box, since its callback does the checks and
    // closes the box.
    const window_test::MessageBoxAnswerer answerer([](QMessageBox& box) {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&box);
        EXPECT_EQ(root->role(), QAccessible::AlertMessage);
        EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Внимание!"));
        std::vector<std::pair<QAccessible::Role, QString>> read;
        for (const auto& [object, node] : Tree(root)) {
            read.emplace_back(node->role(), node->text(QAccessible::Name));
        }
        // Matches role and name as a pair, so the right text under the wrong role does not count.
        const auto has = [&read](QAccessible::Role role, const QString& name) {
            return std::ranges::find(read, std::pair{role, name}) != read.end();
        };
        EXPECT_TRUE(has(QAccessible::StaticText, QString::fromUtf8(GetParam().Text)));
        EXPECT_TRUE(has(QAccessible::Button, QStringLiteral("OK")));
        box.accept();
    });
    Press("Command1");
    if (GetParam().AnswerAllFirst) {
        AnswerAllQuestions();
    }
    Press(GetParam().Button);
    // The answerer also lives through the answering of the ten questions, so an extra box there
    // would raise the count above one.
    EXPECT_EQ(answerer.Seen().size(), 1U);
}

// Each Title becomes part of a test name, so it must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxAccessibility,
    ::testing::Values(
        MessageBoxCase{"CheckWithoutAnAnswer", false, "Command2", "Выберите ответ"},
        MessageBoxCase{"ExitBeforeTheCheck", false, "Command3", "Нажмите кнопку ПРОВЕРИТЬ"},
        MessageBoxCase{"ExitAfterTheTenth", true, "Command3", "Покажите результат учителю"}),
    [](const ::testing::TestParamInfo<MessageBoxCase>& param) { return param.param.Title; });

}  // namespace
