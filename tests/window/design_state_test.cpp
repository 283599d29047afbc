// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "form1_design.h"
#include "form1_fixture.h"
#include "image_resources.h"

namespace window_test {
namespace {

using DesignStateTest = Form1Fixture;

// Places and sizes in logical pixels, 15 twips to the pixel, relative to the container.
struct Placement {
    const char* Name;
    const char* Container;
    // May reach past the container: the options are 793 wide in a Frame1 of 553, and Qt clips what
    // sticks out.
    QRect Geometry;
    bool Visible;
};

// The four options share one rectangle here and Command4 overlaps Command1, so which of them is
// seen depends on visibility and stacking, which StackingFollowsLayoutOrder checks.
constexpr Placement kPlacements[] = {
    {"Command4", "Form1", {200, 336, 193, 33}, false},
    {"Picture1", "Form1", {24, 64, 537, 249}, true},
    {"Command3", "Form1", {432, 336, 129, 33}, true},
    {"Command2", "Form1", {24, 336, 129, 33}, true},
    {"Command1", "Form1", {232, 336, 137, 33}, true},
    {"Frame1", "Form1", {16, 144, 553, 185}, true},
    {"Option4", "Frame1", {24, 24, 793, 25}, false},
    {"Option3", "Frame1", {24, 24, 793, 25}, false},
    {"Option2", "Frame1", {24, 24, 793, 25}, false},
    {"Option1", "Frame1", {24, 24, 793, 25}, false},
    {"Label8", "Form1", {488, 8, 57, 25}, true},
    {"Label7", "Form1", {216, 376, 153, 17}, true},
    {"Label6", "Form1", {464, 8, 41, 25}, true},
    {"Label5", "Form1", {368, 8, 89, 25}, true},
    {"Label4", "Form1", {464, 32, 41, 17}, true},
    {"Label3", "Form1", {368, 32, 89, 17}, true},
    {"Label2", "Form1", {56, 16, 137, 33}, true},
    {"Label1", "Form1", {24, 56, 545, 89}, true},
};

TEST_F(DesignStateTest, EveryControlStandsInItsContainerAtItsPlaceAndSize) {
    for (const Placement& expected : kPlacements) {
        SCOPED_TRACE(expected.Name);
        QWidget& widget = Find(expected.Name);
        // A widget's geometry is relative to its parent, so the numbers on the next line mean
        // something only once the parent is known to be the right one.
        EXPECT_EQ(widget.parentWidget()->objectName(), QString::fromLatin1(expected.Container));
        EXPECT_EQ(widget.geometry(), expected.Geometry);
        // Asks whether the widget would show if the form were shown, so the result reflects the
        // hidden state of the widget and its parents below the form, not that of the window
        // itself.
        EXPECT_EQ(widget.isVisibleTo(&Form()), expected.Visible);
    }
}

TEST_F(DesignStateTest, TheWindowIsAFixedDialogWithACloseControlOnly) {
    EXPECT_EQ(Form().geometry(), QRect(174, 120, 585, 403));
    // Equal minimum and maximum sizes are what keep the window from being resized; the geometry
    // alone would only fix its first size.
    EXPECT_EQ(Form().minimumSize(), QSize(585, 403));
    EXPECT_EQ(Form().maximumSize(), QSize(585, 403));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Битовед"));
    EXPECT_TRUE(Form().windowIcon().availableSizes().contains(QSize(48, 48)));
    const Qt::WindowFlags flags = Form().windowFlags();
    // The flags hold the window type and the hints together. The mask cuts out the type, which is
    // compared as a whole because Qt::Dialog shares a bit with the other window types.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(Form().isMinimized() || Form().isMaximized());
}

// The program names the launcher the package installs, so that a Wayland desktop shows the
// window under the launcher's name and icon.
TEST_F(DesignStateTest, TheProgramNamesItsLauncher) {
    const QString name = QGuiApplication::desktopFileName();
    // Stops here on an empty name, since the path built below would then end in a bare ".desktop".
    ASSERT_FALSE(name.isEmpty());
    const QFileInfo launcher(
        QDir(QStringLiteral(BITOVED_PACKAGING)).filePath(name + QStringLiteral(".desktop")));
    EXPECT_TRUE(launcher.isFile()) << launcher.filePath().toStdString();
}

struct CaptionCase {
    const char* Name;
    const char* Caption;
};

// Frame1 is left out because a group box is neither a label nor a button; its title is checked
// after the loop.
constexpr CaptionCase kCaptions[] = {
    {"Command4", "Следующий вопрос"},
    {"Command3", "Выход"},
    {"Command2", "Проверить"},
    {"Command1", "Начать тест"},
    {"Option4", ""},
    {"Option1", ""},
    {"Label8", ""},
    {"Label7", ""},
    {"Label6", ""},
    {"Label5", "Вопрооос:"},
    {"Label4", ""},
    {"Label3", "Ощибок:"},
    {"Label2", "Тишковинская школа, 2007-2008 уч. год"},
    {"Label1", ""},
};

TEST_F(DesignStateTest, CaptionsAreTheDesignTexts) {
    for (const CaptionCase& expected : kCaptions) {
        SCOPED_TRACE(expected.Name);
        QWidget& widget = Find(expected.Name);
        const QString caption = QString::fromUtf8(expected.Caption);
        // Labels and buttons share no base class with a text() method, so the cast picks the
        // branch. A name added to kCaptions must belong to one of the two, because the button cast
        // is used without a null check.
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            EXPECT_EQ(label->text(), caption);
            // Plain text keeps a question that contains angle brackets or tags from being laid out
            // as rich text.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        } else {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(&widget)->text(), caption);
        }
    }
    EXPECT_EQ(Find<QGroupBox>("Frame1").title(), QString());
}

struct FontCase {
    const char* Name;
    int PixelSize;
    bool Bold;
};

constexpr FontCase kFonts[] = {
    {"Command1", 16, true}, {"Command2", 16, true}, {"Command3", 16, true}, {"Command4", 16, true},
    {"Frame1", 16, true},   {"Label1", 16, true},   {"Option1", 16, false}, {"Option4", 16, false},
    {"Label3", 16, false},  {"Label4", 16, false},  {"Label5", 16, false},  {"Label6", 16, false},
    {"Label8", 16, false},  {"Label7", 13, true},   {"Label2", 13, false},
};

TEST_F(DesignStateTest, FontsHaveTheirPixelSizeWeightAndADeterminedFamily) {
    for (const FontCase& expected : kFonts) {
        SCOPED_TRACE(expected.Name);
        const QFont font = Find(expected.Name).font();
        // Qt returns -1 here for a font set in points, so this also proves that the size was given
        // in pixels and does not follow the screen's resolution.
        EXPECT_EQ(font.pixelSize(), expected.PixelSize);
        EXPECT_EQ(font.bold(), expected.Bold);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
        // QFont::family() gives the family asked for, while QFontInfo gives the one the system
        // matched. Checking the match catches a machine where neither font is installed and Qt
        // substitutes another.
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(family == QStringLiteral("MS Sans Serif") ||
                    family == QStringLiteral("Liberation Sans"))
            << family.toStdString();
    }
}

// The font must keep the school line on two lines inside its box, and the large texts inside
// the 17 px labels.
TEST_F(DesignStateTest, TextsFitTheirBoxes) {
    QLabel& school = Find<QLabel>("Label2");
    const QFontMetrics schoolMetrics(school.font());
    // Wraps the text at the label's width of 137 inside a rectangle 1000 high, so the height that
    // comes back is the one the text needs, not one limited by the box. More than one line height
    // proves that it wraps, and at most 33 that it fits.
    const QRect wrapped = schoolMetrics.boundingRect(QRect(0, 0, school.width(), 1000),
                                                     Qt::TextWordWrap, school.text());
    EXPECT_GT(wrapped.height(), schoolMetrics.height());
    EXPECT_LE(wrapped.height(), school.height());
    for (const char* name : {"Label3", "Label4"}) {
        SCOPED_TRACE(name);
        QLabel& label = Find<QLabel>(name);
        const QFontMetrics metrics(label.font());
        // One pixel of overhang is allowed, so ascent and descent may add up to 18 in a label 17
        // high. The next check is strict, but measures only the inked part of the letters and
        // digits.
        EXPECT_LE(metrics.ascent() + metrics.descent(), label.height() + 1);
        EXPECT_LE(metrics.tightBoundingRect(QStringLiteral("Ощибок:0123456789")).height(),
                  label.height());
    }
}

struct ColourCase {
    const char* What;
    QPoint Point;  // in the window's inside
    QRgb Colour;
};

// A QRgb is written as alpha, red, green, blue, so this is opaque with red 255, green 192, blue
// 255.
constexpr QRgb kLightPink = 0xFFFFC0FF;
constexpr QRgb kPink = 0xFFFF80FF;
constexpr QRgb kLightYellow = 0xFFFFFF80;

// Points away from any text; the button faces are probed near their top and bottom, so that a
// shaded face does not pass.
constexpr ColourCase kColours[] = {
    {"window", {5, 5}, kLightPink},
    {"window below the frame", {300, 332}, kLightPink},
    {"Label2", {60, 46}, kLightPink},
    {"Label5", {370, 10}, kLightPink},
    {"Label1 beside the photograph", {570, 60}, kLightPink},
    {"Frame1 below the photograph", {300, 318}, kLightPink},
    {"Command2 top", {30, 341}, kPink},
    {"Command2 bottom", {30, 364}, kPink},
    {"Command3 top", {550, 341}, kPink},
    {"Command3 bottom", {550, 364}, kPink},
    {"Command1 top", {238, 341}, kLightYellow},
    {"Command1 bottom", {362, 364}, kLightYellow},
};

TEST_F(DesignStateTest, ColoursAreExact) {
    // One grab renders the form with its visible children and serves all the probes. The points
    // are used directly as image pixels, which holds at a device pixel ratio of 1.
    const QImage screen = Form().grab().toImage();
    for (const ColourCase& expected : kColours) {
        SCOPED_TRACE(expected.What);
        // Both sides pass through QColor, whose QRgb constructor ignores alpha, so only red, green
        // and blue are compared.
        EXPECT_EQ(QColor(screen.pixel(expected.Point)), QColor(expected.Colour));
    }
}

TEST_F(DesignStateTest, TextColours) {
    struct TextColour {
        const char* Name;
        QRgb Colour;
    };
    constexpr TextColour kTextColours[] = {
        {"Label1", 0xFF000000}, {"Label7", 0xFFC00000}, {"Frame1", 0xFF800080}};
    for (const TextColour& expected : kTextColours) {
        SCOPED_TRACE(expected.Name);
        EXPECT_EQ(Find(expected.Name).palette().color(QPalette::WindowText),
                  QColor(expected.Colour));
    }
    // These controls must show the same text colour as the application's palette, whatever the
    // desktop's theme makes it, so no fixed number can be expected.
    const QColor platformText = QApplication::palette().color(QPalette::WindowText);
    for (const char* name : {"Option1", "Label3", "Label2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name).palette().color(QPalette::WindowText), platformText);
    }
}

// Shown before the start, an option button's colour fills its band up to Frame1's right edge.
TEST_F(DesignStateTest, OptionColourFillsTheVisibleBand) {
    Widgets().SetVisible(quiz::Control::Option1, true);
    const QImage screen = Form().grab().toImage();
    // Option1 starts at x 16 + 24 = 40 and would run to 833, but Frame1 ends at 16 + 553 = 569.
    // Column 566 is therefore still the option's and column 574 already the window's. Row 180 lies
    // within the option, which covers 168 to 192.
    EXPECT_EQ(QColor(screen.pixel(566, 180)), QColor(0xFFC0FFC0));
    EXPECT_EQ(QColor(screen.pixel(574, 180)), QColor(kLightPink));
}

TEST_F(DesignStateTest, PhotographIsUnscaledFromTheTopLeftOfTheInsideAndCutOff) {
    const QImage photograph(bitoved::PhotographResourcePath());
    // An image that fails to load has size 0 by 0, so this stops the test before pixels are read
    // from it.
    ASSERT_EQ(photograph.size(), QSize(540, 359));
    QWidget& picture = Find("Picture1");
    const QImage shown = picture.grab().toImage();
    // With 2 pixels of border on each side, the 537 by 249 picture has an inside of 533 by 245.
    // The last photograph pixel that shows is thus (532, 244), the third point below.
    const int border = 2;
    for (const QPoint pixel : {QPoint(0, 0), QPoint(100, 50), QPoint(532, 244)}) {
        SCOPED_TRACE(pixel.x());
        EXPECT_EQ(QColor(shown.pixel(pixel + QPoint(border, border))),
                  QColor(photograph.pixel(pixel)));
    }
    // The sunken border stays whole: the photograph does not run over its right and bottom.
    EXPECT_NE(QColor(shown.pixel(picture.width() - 1, 100)), QColor(photograph.pixel(535, 98)));
    EXPECT_NE(QColor(shown.pixel(100, picture.height() - 1)), QColor(photograph.pixel(98, 247)));
}

struct StackingCase {
    const char* What;
    // Controls shown on top of those visible from the start; an empty list leaves the initial
    // screen.
    std::vector<quiz::Control> Shown;
    QPoint Point;  // in the window's inside
    const char* InFront;
};

// Earlier in layout order lies in front; labels lie behind everything.
TEST_F(DesignStateTest, StackingFollowsLayoutOrder) {
    using quiz::Control;
    // Each point lies where the named controls overlap, unless the case is about one alone. For
    // example x 495 is inside both Label6, 464 to 504, and Label8, 488 to 544, while x 470 is
    // inside Label6 only.
    const std::vector<StackingCase> cases = {
        {"Command1 alone", {}, {240, 350}, "Command1"},
        {"Command4 over Command1", {Control::Command4}, {240, 350}, "Command4"},
        {"Picture1 over Frame1", {}, {300, 200}, "Picture1"},
        {"Picture1 over Label1", {}, {300, 100}, "Picture1"},
        {"Frame1 over Label1", {}, {20, 146}, "Frame1"},
        {"Label8 over Label6", {}, {495, 12}, "Label8"},
        {"Label6 left of Label8", {}, {470, 12}, "Label6"},
        {"Option4 in front",
         {Control::Option1, Control::Option2, Control::Option3, Control::Option4},
         {565, 180},
         "Option4"},
        {"then Option3",
         {Control::Option1, Control::Option2, Control::Option3},
         {565, 180},
         "Option3"},
        {"then Option2", {Control::Option1, Control::Option2}, {565, 180}, "Option2"},
    };
    for (const StackingCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one form, so the controls a case may show are hidden first; otherwise
        // Option4 from one case would still cover Option3 in the next.
        for (const Control option : {Control::Command4, Control::Option1, Control::Option2,
                                     Control::Option3, Control::Option4}) {
            Widgets().SetVisible(option, false);
        }
        for (const Control control : c.Shown) {
            Widgets().SetVisible(control, true);
        }
        // childAt skips hidden widgets and descends into containers, so a point over Frame1 yields
        // the option inside it when one is shown there.
        QWidget* top = Form().childAt(c.Point);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->objectName(), QString::fromLatin1(c.InFront));
    }
}

}  // namespace
}  // namespace window_test
