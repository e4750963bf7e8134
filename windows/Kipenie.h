#pragma once
// The boiling-point window (Form8): the still's thermometers read as strengths at the day's
// pressure, from a boiling temperature or from a liquid's strength.

#include "FixedWindow.h"
#include "ResultLabels.h"

#include <QChar>
#include <memory>

namespace Ui {
class TForm8;
}

class TForm8 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    void Button1Click(); // "Рассчитать" by temperature
    void Button2Click(); // "Рассчитать" by strength
    void Button3Click(); // "Закрыть"

    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);

private:
    std::unique_ptr<Ui::TForm8> ui;
    ResultLabels resultLabels_; // never cut off
};
