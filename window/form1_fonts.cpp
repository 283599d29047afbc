// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fonts.h"

#include <QFontInfo>

#include "twips.h"

namespace form1 {

namespace {

constexpr auto kSubstitute = "Liberation Sans";

}  // namespace

QString ChosenFontFamily() {
    QString wanted = QString::fromUtf8(fonts::Family);
    // Fontconfig never reports a family missing; it hands back another font, so ask which
    // family was really used.
    const QFontInfo used{QFont(wanted)};
    if (used.family().compare(wanted, Qt::CaseInsensitive) == 0) {
        return wanted;
    }
    return QString::fromLatin1(kSubstitute);
}

QFont FontFor(FontForm form) {
    static const QString family = ChosenFontFamily();
    QFont font(family);
    font.setPixelSize(FontPixels(form.QuarterPoints));
    font.setWeight(form.Weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace form1
