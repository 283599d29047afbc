// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "kept_icon_style.h"

namespace window_test {
namespace {

const QStyle::StandardPixmap kBoxIcons[] = {
    QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
    QStyle::SP_MessageBoxQuestion,    QStyle::SP_DialogOkButton,
};

// Each icon at the sizes and pixel ratios a box or a screen can ask for is drawn as the style it
// stands for draws it.
void ExpectSamePictures(const QIcon& icon, const QIcon& made) {
    for (const int side : {16, 32, 64}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << side << " px at " << ratio);
            EXPECT_EQ(icon.pixmap(QSize(side, side), ratio).toImage(),
                      made.pixmap(QSize(side, side), ratio).toImage());
        }
    }
}

QStyleOption WithDirection(Qt::LayoutDirection direction) {
    QStyleOption option;
    option.direction = direction;
    return option;
}

// A box's icon and its OK button's are made once for each direction of text and then handed out
// again, as the style it stands for makes them; a box that passes no option gets the icon of the
// application's direction.
TEST(KeptIconStyleTest, HandsOutEachBoxIconMadeOnceAsItsStyleMakesIt) {
    const form1::KeptIconStyle style(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyleOption leftToRight = WithDirection(Qt::LeftToRight);
    const QStyleOption rightToLeft = WithDirection(Qt::RightToLeft);
    ASSERT_FALSE(QGuiApplication::isRightToLeft());
    for (const QStyle::StandardPixmap which : kBoxIcons) {
        SCOPED_TRACE(which);
        const QIcon first = style.standardIcon(which, nullptr, nullptr);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(style.standardIcon(which, nullptr, nullptr).cacheKey(), first.cacheKey());
        EXPECT_EQ(style.standardIcon(which, &leftToRight, nullptr).cacheKey(), first.cacheKey());
        ExpectSamePictures(first, fusion->standardIcon(which, nullptr, nullptr));

        const QIcon mirrored = style.standardIcon(which, &rightToLeft, nullptr);
        EXPECT_NE(mirrored.cacheKey(), first.cacheKey());
        EXPECT_EQ(style.standardIcon(which, &rightToLeft, nullptr).cacheKey(), mirrored.cacheKey());
        ExpectSamePictures(mirrored, fusion->standardIcon(which, &rightToLeft, nullptr));
    }
}

// Icons other than a box's and its OK button's are made afresh as the style makes them.
TEST(KeptIconStyleTest, MakesEveryOtherIconAfresh) {
    const form1::KeptIconStyle style(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_DialogCancelButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_ArrowBack}) {
        SCOPED_TRACE(which);
        const QIcon first = style.standardIcon(which, nullptr, nullptr);
        EXPECT_NE(style.standardIcon(which, nullptr, nullptr).cacheKey(), first.cacheKey());
        ExpectSamePictures(first, fusion->standardIcon(which, nullptr, nullptr));
    }
}

// The program's style is this one, standing for Fusion.
TEST(KeptIconStyleTest, IsTheApplicationsStyleStandingForFusion) {
    const auto* style = qobject_cast<const form1::KeptIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
}

}  // namespace
}  // namespace window_test
