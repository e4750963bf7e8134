#pragma once
// The grain mash calculator window: no fields of its own; each "Расчитать" reads the four
// quantities of section Options_1 afresh and shows the recipe and the yield.

#include "FixedWindow.h"
#include "GrainMash.h"
#include "ResultLabels.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm5;
}

// The four texts of the last successful reading of section Options_1. Empty at program start,
// replaced as a whole at each "Расчитать" that finds the settings file, and outliving every
// window, so a missing file later in the run still calculates from them.
GrainSettings& KeptGrainSettings();

class TForm5 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

private:
    void Button1Click(); // "Расчитать"
    void BitBtn1Click(); // "Настройка данных"
    void Button2Click(); // "Закрыть"

    std::unique_ptr<Ui::TForm5> ui;
    ResultLabels resultLabels_;
};
