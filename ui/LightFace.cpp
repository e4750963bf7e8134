#include "LightFace.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>

namespace {

// Watches the application for a palette that turned dark and puts the light one back, once the
// change has gone round (changing the palette from inside its own change notice would nest a
// second round of notices inside the first).
class LightFaceKeeper : public QObject {
public:
    explicit LightFaceKeeper(QObject* application) : QObject(application)
    {
        setObjectName(QStringLiteral("LightFaceKeeper"));
        application->installEventFilter(this);
    }

    static void apply()
    {
        if (IsDarkPalette(QApplication::palette()))
            QApplication::setPalette(LightFacePalette());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::ApplicationPaletteChange)
            QMetaObject::invokeMethod(this, &LightFaceKeeper::apply, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

bool IsDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::WindowText).lightness() >
           palette.color(QPalette::Active, QPalette::Window).lightness();
}

QPalette LightFacePalette()
{
    const QColor face(239, 239, 239);
    const QColor text(Qt::black);
    const QColor dark = face.darker(150);
    const QColor mid = face.darker(130);
    const QColor shadow = dark.darker(135);
    QPalette palette(text, face, face.lighter(150), dark, mid, text, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    QColor placeholder = text;
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);

    const QColor disabledText(190, 190, 190);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

void KeepLightFace()
{
    if (qApp == nullptr || qApp->findChild<QObject*>(QStringLiteral("LightFaceKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new LightFaceKeeper(qApp);
    LightFaceKeeper::apply();
}
