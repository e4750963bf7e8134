#pragma once
// The temperature correction window (Form7): an alcoholometer's reading, the spirit's
// temperature and volume in; the strength, volume and absolute alcohol at 20 °C out.

#include "FixedWindow.h"
#include "ResultLabels.h"

#include <QChar>
#include <memory>

namespace Ui {
class TForm7;
}

class TForm7 : public FixedDialog {
    Q_OBJECT

public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    void Button1Click(); // "Рассчитать"
    void Button2Click(); // "Закрыть"

    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);

private:
    std::unique_ptr<Ui::TForm7> ui;
    ResultLabels resultLabels_; // never cut off
};
