#include "Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

qreal DevicePixelRatio() { return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0; }

QImage Draw(QSvgRenderer& renderer, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QSize Fitted(const QSvgRenderer& renderer, QSize box) { return renderer.defaultSize().scaled(box, Qt::KeepAspectRatio); }

// The build's rendering, where the screen takes it pixel for pixel.
std::optional<QPixmap> Prerendered(const QString& resource, QSize size, bool fitted)
{
    if (DevicePixelRatio() != 1.0)
        return std::nullopt;
    const std::optional<QImage> image = PrerenderedPicture(resource, PictureKey(size, fitted));
    if (!image)
        return std::nullopt;
    return QPixmap::fromImage(std::move(*image));
}

} // namespace

QString PictureKey(QSize size, bool fitted)
{
    return (fitted ? QStringLiteral("fit-%1x%2") : QStringLiteral("%1x%2")).arg(size.width()).arg(size.height());
}

QImage DrawPicture(const QString& file, QSize size, bool fitted)
{
    QSvgRenderer renderer(file);
    return Draw(renderer, fitted ? Fitted(renderer, size) : size, 1.0);
}

std::optional<QImage> PrerenderedPicture(const QString& resource, const QString& key)
{
    // ":/pictures/still.svg" with "fit-241x249" is kept as ":/prerendered/pictures/still-fit-241x249.argb".
    if (!resource.startsWith(QLatin1String(":/")) || !resource.endsWith(QLatin1String(".svg")))
        return std::nullopt;
    const QResource kept(QStringLiteral(":/prerendered/") + resource.mid(2).chopped(4) + u'-' + key +
                         QStringLiteral(".argb"));
    if (!kept.isValid() || kept.compressionAlgorithm() != QResource::NoCompression || kept.size() < 8)
        return std::nullopt;
    const uchar* bytes = kept.data();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::memcpy(&width, bytes, 4);
    std::memcpy(&height, bytes + 4, 4);
    if (qint64(width) * height * 4 != kept.size() - 8)
        return std::nullopt;
    // Copied row by row: a resource's bytes need not be aligned for the pixels.
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes + 8 + qsizetype(y) * width * 4, qsizetype(width) * 4);
    return image;
}

QByteArray PrerenderedBytes(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t width = std::uint32_t(pixels.width());
    const std::uint32_t height = std::uint32_t(pixels.height());
    QByteArray bytes(8, Qt::Uninitialized);
    std::memcpy(bytes.data(), &width, 4);
    std::memcpy(bytes.data() + 4, &height, 4);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(width) * 4);
    return bytes;
}

QPixmap RenderPicture(const QString& resource, QSize size)
{
    if (std::optional<QPixmap> kept = Prerendered(resource, size, false))
        return *kept;
    QSvgRenderer renderer(resource);
    return QPixmap::fromImage(Draw(renderer, size, DevicePixelRatio()));
}

QPixmap FittedPicture(const QString& resource, QSize box)
{
    if (std::optional<QPixmap> kept = Prerendered(resource, box, true))
        return *kept;
    QSvgRenderer renderer(resource);
    return QPixmap::fromImage(Draw(renderer, Fitted(renderer, box), DevicePixelRatio()));
}

QIcon RenderIcon(const QString& resource, std::initializer_list<int> sides)
{
    std::optional<QSvgRenderer> renderer; // read once, and only for a size the build did not render
    QIcon icon;
    for (const int side : sides) {
        const QSize size(side, side);
        if (std::optional<QPixmap> kept = Prerendered(resource, size, false)) {
            icon.addPixmap(*kept);
            continue;
        }
        if (!renderer)
            renderer.emplace(resource);
        icon.addPixmap(QPixmap::fromImage(Draw(*renderer, size, DevicePixelRatio())));
    }
    return icon;
}
