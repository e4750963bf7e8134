#pragma once
// The sugar mash settings window (Form3): the five quantities per kilogram of sugar as free
// text, read from section Options when the window is created and written back on "Сохранить".

#include "SettingsFields.h"

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public SettingsWindow {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};
