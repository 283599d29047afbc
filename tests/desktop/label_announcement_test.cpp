// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QLabel>
#include <algorithm>
#include <utility>
#include <vector>

#include "form1_fixture.h"

namespace {

// The name changes that reached the accessibility layer, with the name each one announced.
std::vector<std::pair<QObject*, QString>> g_nameChanges;

void RecordNameChange(QAccessibleEvent* event) {
    if (event->type() == QAccessible::NameChanged) {
        QAccessibleInterface* iface = event->accessibleInterface();
        g_nameChanges.emplace_back(event->object(),
                                   iface ? iface->text(QAccessible::Name) : QString());
    }
}

class LabelChanges : public window_test::Form1Fixture {
  protected:
    void SetUp() override {
        // The accessibility layer passes events on only while the accessibility of the desktop
        // is switched on, as a screen reader switches it on.
        ASSERT_TRUE(QTest::qWaitFor(&QAccessible::isActive, window_test::kPatienceMs))
            << "no screen reader on the accessibility bus";
        Form1Fixture::SetUp();
        g_nameChanges.clear();
        previous_ = QAccessible::installUpdateHandler(&RecordNameChange);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        Form1Fixture::TearDown();
    }

    // True when the label's change to its present text was announced.
    [[nodiscard]] bool Announced(const char* label) {
        auto& widget = *qobject_cast<QLabel*>(&Find(label));
        return std::ranges::find(g_nameChanges, std::pair<QObject*, QString>{
                                                    &widget, widget.text()}) != g_nameChanges.end();
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(LabelChanges, StartAnnouncesNumberTotalAndQuestion) {
    Press("Command1");
    EXPECT_TRUE(Announced("Label6"));
    EXPECT_TRUE(Announced("Label8"));
    EXPECT_TRUE(Announced("Label1"));
}

TEST_F(LabelChanges, CheckAnnouncesStatusAndErrorCount) {
    Press("Command1");
    Press("Option2");
    g_nameChanges.clear();
    Press("Command2");
    EXPECT_EQ(qobject_cast<QLabel*>(&Find("Label7"))->text(), QStringLiteral("Ответ принят"));
    EXPECT_TRUE(Announced("Label7"));
    EXPECT_TRUE(Announced("Label4"));
}

TEST_F(LabelChanges, NextAnnouncesTheClearedStatusAndTheNewNumber) {
    Press("Command1");
    Press("Option2");
    Press("Command2");
    g_nameChanges.clear();
    Press("Command4");
    EXPECT_TRUE(qobject_cast<QLabel*>(&Find("Label7"))->text().isEmpty());
    EXPECT_TRUE(Announced("Label7"));
    EXPECT_EQ(qobject_cast<QLabel*>(&Find("Label6"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(Announced("Label6"));
    EXPECT_TRUE(Announced("Label1"));
}

}  // namespace
