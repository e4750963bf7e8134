#pragma once
// The program's SVG drawings, rendered for the windows.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <initializer_list>

// The drawing scaled in proportion to fit size and centred in it; the rest is transparent.
QPixmap RenderPicture(const QString& resource, QSize size);

// The drawing at the size that fits the box, in proportion, with no margins (a label shows it
// centred).
QPixmap FittedPicture(const QString& resource, QSize box);

// An icon of the drawing at each of the square sizes, read once.
QIcon RenderIcon(const QString& resource, std::initializer_list<int> sides);
