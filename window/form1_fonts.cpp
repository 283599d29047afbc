// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fonts.h"

#include <QFontDatabase>

#include "twips.h"

namespace form1 {

namespace {

constexpr auto kSubstitute = "Liberation Sans";

}  // namespace

QString ChosenFontFamily(const QStringList& installed) {
    QString wanted = QString::fromUtf8(fonts::Family);
    if (installed.contains(wanted, Qt::CaseInsensitive)) {
        return wanted;
    }
    return QString::fromLatin1(kSubstitute);
}

QString ChosenFontFamily() {
    // Fontconfig never reports a family missing: asked for one, it hands back another font,
    // and a font asked for by a missing family makes Qt work out that font's own fallbacks as
    // well. The font database lists the families really installed.
    return ChosenFontFamily(QFontDatabase::families());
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
