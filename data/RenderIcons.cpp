// Renders the programs' SVG icons as the PNG sizes of the hicolor theme at build time:
//   pf_render_icons OUTFOLDER SVG...
// writes OUTFOLDER/<size>x<size>/<name>.png for every size, <name> being the SVG's base name.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Nothing is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Usage: pf_render_icons OUTFOLDER SVG...\n");
        return 2;
    }
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    const QDir out(arguments[1]);
    for (const QString& svg : arguments.mid(2)) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "pf_render_icons: %s is not a picture it can read\n", qPrintable(svg));
            return 1;
        }
        for (int size : sizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
            painter.end();
            const QString folder = QString("%1x%1").arg(size);
            const QString path = out.filePath(folder + "/" + QFileInfo(svg).completeBaseName() + ".png");
            if (!out.mkpath(folder) || !image.save(path, "PNG")) {
                std::fprintf(stderr, "pf_render_icons: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
