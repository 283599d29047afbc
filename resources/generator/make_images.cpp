// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's images into the given folder: make_images <folder>. The window's icon is
// icon.png, the icon theme's other sizes icons/<side>.png, the Windows program's icon file
// bitoved.ico, the title photograph photograph.jpg.
// The drawing is seeded, so a run reproduces the committed files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <algorithm>
#include <iterator>

#include "icon_file.h"
#include "icon_painter.h"
#include "skyline_painter.h"

namespace {

constexpr int windowIconSide = 48;
constexpr int photographQuality = 85;
// The sides of the Windows icon file: the small and big icons of a 96-dpi screen, the window's
// own 48 px one, and the large one of Explorer's views.
constexpr int windowsIconSides[] = {16, 32, 48, 256};

bool Write(const QImage& image, const QString& path, const char* format, int quality) {
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    if (writer.write(image)) {
        return true;
    }
    QTextStream(stderr) << path << ": " << writer.errorString() << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only the fonts are needed, never a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: make_images <folder>\n";
        return 2;
    }
    const QDir folder(arguments.at(1));

    if (!folder.mkpath(QStringLiteral("icons"))) {
        QTextStream(stderr) << folder.filePath(QStringLiteral("icons")) << ": cannot create\n";
        return 1;
    }
    bool written = true;
    QList<QImage> windowsIcons;
    for (const int side : IconSides()) {
        QString error;
        const QImage icon = PaintIcon(side, error);
        if (icon.isNull()) {
            QTextStream(stderr) << "icon: " << error << '\n';
            return 1;
        }
        const QString name = side == windowIconSide ? QStringLiteral("icon.png")
                                                    : QStringLiteral("icons/%1.png").arg(side);
        written = Write(icon, folder.filePath(name), "png", -1) && written;
        if (std::ranges::find(windowsIconSides, side) != std::end(windowsIconSides)) {
            windowsIcons.append(icon);
        }
    }
    QFile icoFile(folder.filePath(QStringLiteral("bitoved.ico")));
    const QByteArray ico = IconFile(windowsIcons);
    written = !ico.isEmpty() && icoFile.open(QIODevice::WriteOnly) &&
              icoFile.write(ico) == ico.size() && written;
    written = Write(PaintSkyline(), folder.filePath(QStringLiteral("photograph.jpg")), "jpeg",
                    photographQuality) &&
              written;
    return written ? 0 : 1;
}
