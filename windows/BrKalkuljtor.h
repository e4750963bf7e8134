#pragma once
// The sugar mash calculator window (Form2) and the settings texts it keeps for the whole run.

#include "FixedWindow.h"
#include "ResultLabels.h"
#include "SugarMash.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm2;
}

// The five texts of the last successful reading of section Options. Empty at program start,
// replaced as a whole at each "Расчитать" that finds the settings file, and outliving every
// window. Tests reset them to the start-of-run state.
SugarSettings& KeptSugarSettings();

class TForm2 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    void FormCreate();
    void Button3Click(); // "Расчитать"
    void Button2Click(); // "Закрыть"
    void BitBtn1Click(); // "Настройка данных"

    std::unique_ptr<Ui::TForm2> ui;
    ResultLabels resultLabels_;
};
