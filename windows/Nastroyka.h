#pragma once
// The sugar mash settings window (Form3): the five quantities per kilogram of sugar as free
// text, read from section Options when the window is created and written back on "Сохранить".

#include "FixedWindow.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class TForm3;
}

class QLineEdit;

class TForm3 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void Button1Click(); // "Сохранить"
    void Button2Click(); // "Отменить"

    // Edit1 … Edit5, bound to kolvo1 … kolvo5.
    QList<QLineEdit*> fields() const;

    std::unique_ptr<Ui::TForm3> ui;
};
