// prerender_pictures OUTPUT SVG KEY: the build's rendering of a drawing, as the windows would
// draw it (DrawPicture) at one device pixel per pixel, in the form PrerenderedPicture reads.
// KEY: "WxH", or "fit-WxH" for a drawing fitted into that box.
#include "Pictures.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: prerender_pictures OUTPUT SVG WxH|fit-WxH\n");
        return 2;
    }
    const QString key = QString::fromLocal8Bit(argv[3]);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(fit-)?(\\d+)x(\\d+)$")).match(key);
    const QString svg = QFile::decodeName(argv[2]);
    if (!match.hasMatch() || !QFile::exists(svg)) {
        std::fprintf(stderr, "prerender_pictures: no drawing %s at %s\n", argv[2], argv[3]);
        return 2;
    }
    const QImage image = DrawPicture(svg, QSize(match.captured(2).toInt(), match.captured(3).toInt()),
                                     !match.captured(1).isEmpty());
    QSaveFile out(QFile::decodeName(argv[1]));
    if (image.isNull() || !out.open(QIODevice::WriteOnly) || out.write(PrerenderedBytes(image)) < 0 || !out.commit()) {
        std::fprintf(stderr, "prerender_pictures: %s not written\n", argv[1]);
        return 1;
    }
    return 0;
}
