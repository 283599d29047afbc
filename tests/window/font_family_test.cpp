// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QStringList>

#include "form1_fonts.h"

namespace window_test {
namespace {

struct FamilyCase {
    const char* What;
    QStringList Installed;
    const char* Chosen;
};

TEST(FontFamilyTest, TheDesignFamilyIsTakenOnlyWhereItIsInstalled) {
    const FamilyCase cases[] = {
        {"installed", {"DejaVu Sans", "MS Sans Serif", "Liberation Sans"}, "MS Sans Serif"},
        {"installed in other letter case", {"ms sans serif"}, "MS Sans Serif"},
        {"missing", {"DejaVu Sans", "Liberation Sans"}, "Liberation Sans"},
        {"only a longer name", {"MS Sans Serif Bold", "Microsoft Sans Serif"}, "Liberation Sans"},
        {"no fonts at all", {}, "Liberation Sans"},
    };
    for (const FamilyCase& familyCase : cases) {
        SCOPED_TRACE(familyCase.What);
        EXPECT_EQ(form1::ChosenFontFamily(familyCase.Installed).toStdString(), familyCase.Chosen);
    }
}

// Asked for the design family, the font machinery really uses it exactly where the window's
// choice takes it, and otherwise it draws in another family.
TEST(FontFamilyTest, TheChoiceAgreesWithTheFamilyTheFontMachineryUses) {
    const QString wanted = QStringLiteral("MS Sans Serif");
    const bool used = QFontInfo(QFont(wanted)).family().compare(wanted, Qt::CaseInsensitive) == 0;
    EXPECT_EQ(form1::ChosenFontFamily() == wanted, used);
}

}  // namespace
}  // namespace window_test
