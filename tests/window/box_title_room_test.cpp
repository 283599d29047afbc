// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>
#include <algorithm>

#include "box_title_room.h"
#include "patience.h"

namespace window_test {
namespace {

// The room a title bar needs, measured in the bold title font of at least 11 points with every
// fallback font it may draw from: the title, and the icon and three buttons as wide as the bar is
// high plus 8 px each, with 8 px at each end.
int WidthWithFallbacks(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), qreal{11}));
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8) + 2 * 8;
}

// Whether the title font has every character or needs another font for some (a Fraktur letter
// that few fonts have), each title is given the room that the font with its fallbacks needs,
// the first time and again.
TEST(BoxTitleRoomTest, GivesTheRoomOfTheTitleFontWithItsFallbacks) {
    const QString titles[] = {
        QStringLiteral("Внимание!"),
        QStringLiteral("Attention"),
        QString::fromUtf8("Внимание \xF0\x9D\x94\x84"),
        QString(),
    };
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        const int wanted = WidthWithFallbacks(title);
        EXPECT_EQ(form1::TitleBarWidth(title), wanted);
        EXPECT_EQ(form1::TitleBarWidth(title), wanted);
    }
}

// A title measured ahead on a thread of its own is given the same room as one measured in place,
// and a title measured already is kept as it was, with no second measure.
TEST(BoxTitleRoomTest, ATitleMeasuredAheadGetsTheSameRoom) {
    const QString measuredBefore = QStringLiteral("Внимание, класс!");
    form1::TitleBarWidth(measuredBefore);
    const QString titles[] = {QStringLiteral("Внимание, ученик!"), measuredBefore};
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        form1::TitleRoomAhead ahead;
        ahead.Start(title);
        ASSERT_TRUE(QTest::qWaitFor([&ahead] { return ahead.Finish(); }, kPatienceMs));
        EXPECT_EQ(form1::TitleBarWidth(title), WidthWithFallbacks(title));
    }
}

// Before a title is started there is no width to keep.
TEST(BoxTitleRoomTest, KeepsNothingBeforeATitleIsStarted) {
    form1::TitleRoomAhead ahead;
    EXPECT_FALSE(ahead.Finish());
}

}  // namespace
}  // namespace window_test
