// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes an image at build time and writes its pixels as a C++ source:
//   embed_pixels <image> <name> <output.cpp>
// The source defines bitoved::pixels::<name>, the image in QImage::Format_RGB32, so that the
// program shows it without decoding an image format at run time.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

namespace {

constexpr int kPerLine = 8;

bool WriteSource(const QImage& image, const QString& source, const QString& name,
                 const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream(stderr) << path << ": " << file.errorString() << '\n';
        return false;
    }
    QTextStream out(&file);
    out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        << "// Written by embed_pixels from " << source << ".\n"
        << "#include \"image_pixels.h\"\n\n"
        << "namespace bitoved::pixels {\n\nnamespace {\n\n"
        << "alignas(16) const std::uint32_t rows[] = {\n";
    out.setIntegerBase(16);
    out.setNumberFlags(QTextStream::ShowBase);
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << (column == 0 ? "    " : " ") << row[x] << ',';
            if (++column == kPerLine) {
                out << '\n';
                column = 0;
            }
        }
    }
    out.setIntegerBase(10);
    out.setNumberFlags({});
    out << (column == 0 ? "" : "\n") << "};\n\n}  // namespace\n\n"
        << "const ImagePixels " << name << "{" << image.width() << ", " << image.height()
        << ", rows};\n\n}  // namespace bitoved::pixels\n";
    out.flush();
    if (file.error() != QFileDevice::NoError) {
        QTextStream(stderr) << path << ": " << file.errorString() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        QTextStream(stderr) << "usage: embed_pixels <image> <name> <output.cpp>\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QImageReader reader(source);
    const QImage image = reader.read();
    if (image.isNull()) {
        QTextStream(stderr) << source << ": " << reader.errorString() << '\n';
        return 1;
    }
    const bool written =
        WriteSource(image.convertToFormat(QImage::Format_RGB32), QFileInfo(source).fileName(),
                    QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return written ? 0 : 1;
}
