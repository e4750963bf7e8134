#pragma once
// The grain mash settings window (Form6): the four quantities of section Options_1, shown as
// they are stored and written back as they stand on "Сохранить".

#include "FixedWindow.h"

#include <QChar>
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class TForm6;
}

class QLineEdit;

class TForm6 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void Button1Click(); // "Сохранить"
    void Button2Click(); // "Отменить"
    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);
    void Edit4KeyPress(QChar& key);

    // Edit1 … Edit4, bound to V_kub, V_vod, S_dr, P_dr.
    QList<QLineEdit*> fields() const;

    std::unique_ptr<Ui::TForm6> ui;
};
