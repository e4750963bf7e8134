#pragma once
// The wash-strength window (Form9): the wash's strength from a saccharometer or hydrometer read
// before and after fermentation (each corrected for its temperature) or from a refractometer,
// and the alcohol that the wash takes into the still.

#include "FixedWindow.h"
#include "ResultLabels.h"

#include <QChar>
#include <memory>

namespace Ui {
class TForm9;
}

class TForm9 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm9(QWidget* parent = nullptr);
    ~TForm9() override;

    void Button1Click(); // "Рассчитать" of the hydrometer
    void Button2Click(); // "Рассчитать" of the refractometer
    void Button3Click(); // "Рассчитать" of the alcohol
    void Button4Click(); // "Закрыть"
    void RadioButton2Toggled(bool checked); // the scale switched

    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);
    void Edit4KeyPress(QChar& key);
    void Edit5KeyPress(QChar& key);
    void Edit6KeyPress(QChar& key);
    void Edit7KeyPress(QChar& key);
    void Edit8KeyPress(QChar& key);
    void Edit9KeyPress(QChar& key);
    void Edit10KeyPress(QChar& key);
    void Edit11KeyPress(QChar& key);

private:
    std::unique_ptr<Ui::TForm9> ui;
    ResultLabels resultLabels_; // never cut off
};
