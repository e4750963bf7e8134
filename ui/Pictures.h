#pragma once
// The program's SVG drawings, rendered for the windows. The build renders the ones the main
// window shows at its start (DrawPicture, by prerender_pictures) into the resources under
// ":/prerendered", so that at one device pixel per pixel the start-up takes them as they are
// instead of drawing them again; every other size and ratio is drawn when asked.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <optional>

// The drawing scaled in proportion to fit size and centred in it; the rest is transparent.
QPixmap RenderPicture(const QString& resource, QSize size);

// The drawing at the size that fits the box, in proportion, with no margins (a label shows it
// centred).
QPixmap FittedPicture(const QString& resource, QSize box);

// An icon of the drawing at each of the square sizes, read once.
QIcon RenderIcon(const QString& resource, std::initializer_list<int> sides);

// How a pre-rendered picture is asked for: "WxH" as RenderPicture draws it, "fit-WxH" as
// FittedPicture does.
QString PictureKey(QSize size, bool fitted);

// The drawing of file (an SVG file or resource) as RenderPicture (fitted false) or
// FittedPicture (fitted true) draws it at one device pixel per pixel. Needs no application
// object: the build's prerender_pictures draws with it.
QImage DrawPicture(const QString& file, QSize size, bool fitted);

// The build's rendering of the resource for key, or none.
std::optional<QImage> PrerenderedPicture(const QString& resource, const QString& key);

// The form in which the build keeps a rendering: width and height (32 bits each, in this
// machine's order), then the premultiplied ARGB pixels row by row, as QImage holds them.
QByteArray PrerenderedBytes(const QImage& image);
