#include "ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, clock, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != before.data() && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("WhenModalShown: no modal window appeared");
        }
    });
    timer->start();
}

namespace {

QString openChain(QList<QWidget*> chain, QStringList buttons,
                  const std::function<void(const QList<QWidget*>&)>& atEnd)
{
    if (buttons.isEmpty()) {
        atEnd(chain);
        return {};
    }
    const QString button = buttons.takeFirst();
    auto* pressed = chain.last()->findChild<QPushButton*>(button);
    auto* item = chain.last()->findChild<QAction*>(button);
    if (pressed == nullptr && item == nullptr)
        return QStringLiteral("no button or menu item %1 in %2").arg(button, chain.last()->objectName());
    bool shown = false;
    QString further;
    WhenModalShown([&shown, &further, chain, buttons, &atEnd](QWidget* modal) {
        shown = true;
        const auto close = qScopeGuard([modal] { modal->close(); });
        QList<QWidget*> longer = chain;
        longer.append(modal);
        further = openChain(longer, buttons, atEnd);
    });
    if (pressed != nullptr)
        QTest::mouseClick(pressed, Qt::LeftButton);
    else
        item->trigger();
    if (!shown)
        return QStringLiteral("%1 of %2 opened no window").arg(button, chain.last()->objectName());
    return further;
}

} // namespace

QString ThroughWindows(QWidget* first, const QStringList& buttons,
                       const std::function<void(const QList<QWidget*>& chain)>& atEnd)
{
    return openChain({first}, buttons, atEnd);
}

struct ModalWatchdog::State {
    QTimer timer;
    QStringList failures;
    QPointer<QWidget> current;
    QElapsedTimer openFor;
};

ModalWatchdog::ModalWatchdog(int timeoutMs) : state_(new State)
{
    state_->timer.setInterval(50);
    QObject::connect(&state_->timer, &QTimer::timeout, [this, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            state_->current = nullptr;
            return;
        }
        if (modal != state_->current.data()) {
            state_->current = modal;
            state_->openFor.start();
            return;
        }
        if (state_->openFor.elapsed() > timeoutMs) {
            state_->failures.append(QStringLiteral("modal window left open: %1 (%2)")
                                        .arg(modal->objectName(), modal->windowTitle()));
            modal->close();
            state_->current = nullptr;
        }
    });
    state_->timer.start();
}

ModalWatchdog::~ModalWatchdog() { delete state_; }

QStringList ModalWatchdog::failures() const { return state_->failures; }

QStringList focusChain(QWidget* first, int count)
{
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < count; ++i) {
        names.append(w->objectName());
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
    }
    return names;
}
