// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QLabel>

#include "form1_fixture.h"

namespace window_test {
namespace {

using LabelTextTest = Form1Fixture;

// The span of rows and columns of a label's image that hold ink, that is, differ from its back
// colour.
struct Ink {
    int Left = -1;
    int Right = -1;
    int Top = -1;
    int Bottom = -1;
};

Ink InkOf(QLabel& label) {
    const QImage image = label.grab().toImage();
    const QRgb back = label.palette().color(QPalette::Window).rgb();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == back) {
                continue;
            }
            ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = ink.Top < 0 ? y : ink.Top;
            ink.Bottom = y;
        }
    }
    return ink;
}

struct WidthCase {
    const char* What;
    const char* Text;
};

// Texts are plain: signs that look like markup are drawn, and runs of spaces keep their width.
TEST_F(LabelTextTest, TextsAreDrawnCharacterForCharacter) {
    const WidthCase cases[] = {
        {"angle brackets", "Он ответил: <<НЕТ>>."},
        {"a tag-like word", "<b>ДА</b> или <<ДА>>"},
        {"a run of sixteen spaces", "вверх;                2)"},
        {"an ampersand", "Чёрное & белое"},
    };
    QLabel& label = Find<QLabel>("Label1");
    const QFontMetrics metrics(label.font());
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString text = QString::fromUtf8(c.Text);
        Widgets().SetCaption(quiz::Control::Label1, c.Text);
        const Ink ink = InkOf(label);
        ASSERT_GE(ink.Left, 0);
        EXPECT_NEAR(ink.Right + 1 - ink.Left, metrics.horizontalAdvance(text), 4);
    }
}

// A long text wraps at word boundaries from the top of the box down, and what does not fit is
// cut at the bottom edge.
TEST_F(LabelTextTest, LongTextsWrapFromTheTopAndAreCutAtTheBottom) {
    QLabel& label = Find<QLabel>("Label1");
    QString text;
    for (int word = 0; word < 80; ++word) {
        text += QStringLiteral("информация ");
    }
    Widgets().SetCaption(quiz::Control::Label1, text.trimmed().toStdString());
    const Ink ink = InkOf(label);
    EXPECT_LE(ink.Top, 4);
    EXPECT_GE(ink.Bottom, label.height() - 4);
    EXPECT_LE(ink.Right, label.width() - 1);

    Widgets().SetCaption(quiz::Control::Label1, "Какова мощность алфавита Windows?");
    const Ink oneLine = InkOf(label);
    EXPECT_LE(oneLine.Top, 4);
    EXPECT_LT(oneLine.Bottom, QFontMetrics(label.font()).height() + 2);
}

TEST_F(LabelTextTest, TheSchoolLineTakesTwoLinesInsideItsBox) {
    QLabel& school = Find<QLabel>("Label2");
    const Ink ink = InkOf(school);
    const int lineHeight = QFontMetrics(school.font()).height();
    EXPECT_GT(ink.Bottom - ink.Top, lineHeight);
    EXPECT_LT(ink.Bottom, school.height());
}

}  // namespace
}  // namespace window_test
