// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_warmup.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

namespace form1 {

void RenderGlyphs(const std::vector<DrawnText>& texts, qreal devicePixelRatio) {
    QRect bounds;
    for (const DrawnText& text : texts) {
        bounds |= text.Box;
    }
    if (bounds.isEmpty()) {
        return;
    }
    // The window's own pixel format and scale: the engines keep glyphs by both.
    const QSize size =
        (QSizeF(bounds.right() + 1, bounds.bottom() + 1) * devicePixelRatio).toSize();
    QImage scratch(size, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&scratch);
    for (const DrawnText& text : texts) {
        painter.setFont(text.Font);
        painter.drawText(text.Box, text.Flags, text.Text);
    }
}

}  // namespace form1
