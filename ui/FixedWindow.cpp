#include "FixedWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

// Centres its window at the first show and then goes: the user may move the window after.
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            CentreOnScreen(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void SetupFixedWindow(QWidget* window, TitleButtons buttons)
{
    // The form's own size, read before the flags change: setWindowFlags hides the window.
    const QSize clientArea = window->size();
    Qt::WindowFlags flags = qobject_cast<QDialog*>(window) != nullptr ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::CloseOnly)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(clientArea);
    window->installEventFilter(new CentreOnFirstShow(window));
}

void PlaceMenuBar(QWidget* window, QMenuBar* bar, QWidget* clientArea)
{
    clientArea->setFixedSize(clientArea->size());
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(bar);
    frame->addWidget(clientArea);
    // The window's fixed size follows the bar's, which the menus and the desktop decide.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->activate();
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void UseButtonFace(QWidget* window)
{
    QPalette background = window->palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    window->setPalette(background);
    window->setAutoFillBackground(true);
}

void CaptionsOnFrameLine(QWidget* window, std::initializer_list<QGroupBox*> boxes)
{
    if (QStyle* framed = QStyleFactory::create(QStringLiteral("Windows"))) {
        framed->setParent(window); // outlives the group boxes: deleted after them
        for (QGroupBox* box : boxes)
            box->setStyle(framed);
    }
}

void FixedDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
