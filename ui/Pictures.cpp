#include "Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap Render(QSvgRenderer& renderer, QSize size)
{
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QPixmap RenderPicture(const QString& resource, QSize size)
{
    QSvgRenderer renderer(resource);
    return Render(renderer, size);
}

QPixmap FittedPicture(const QString& resource, QSize box)
{
    QSvgRenderer renderer(resource);
    return Render(renderer, renderer.defaultSize().scaled(box, Qt::KeepAspectRatio));
}

QIcon RenderIcon(const QString& resource, std::initializer_list<int> sides)
{
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const int side : sides)
        icon.addPixmap(Render(renderer, QSize(side, side)));
    return icon;
}
