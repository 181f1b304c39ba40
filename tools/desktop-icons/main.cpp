// desktop-icons ICO OUTDIR: the program's icon as the PNG files a Linux desktop looks up,
// OUTDIR/hicolor/<n>x<n>/apps/measure.png, one per 32-bit image of the icon file.
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: desktop-icons ICO OUTDIR\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    int written = 0;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.isNull() || !image.hasAlphaChannel()) {
            continue; // the palette images repeat the 32-bit ones at lower depth
        }
        const QString size = QStringLiteral("%1x%1").arg(image.width());
        const QString folder = QStringLiteral("%1/hicolor/%2/apps").arg(QString::fromLocal8Bit(argv[2]), size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/measure.png"), "PNG")) {
            std::fprintf(stderr, "desktop-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "desktop-icons: no 32-bit image in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
