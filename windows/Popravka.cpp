/*
 * Builds the fixed temperature-correction dialog. The calculate button sends the three field texts
 * to CalculateTemperatureCorrection and delivers the result to three labels; the other button
 * closes the window. Both clicks run through Guarded. All fields filter keys as numbers, except
 * that Edit2 also lets a minus sign through.
 */
#include "Popravka.h"
#include "ui_Popravka.h"

#include "ErrorDispatch.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"
#include "LabelSize.h"
#include "TemperatureCorrection.h"

#include <QLabel>

TForm7::TForm7(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::None);
    UseButtonFace(this);

    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);
    // Only Label11, Label12 and Label13 receive results; every label was sized to its text before
    // this.
    for (QLabel* result : {ui->Label11, ui->Label12, ui->Label13})
        resultLabels_.add(result);

    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

TForm7::~TForm7() = default;

void TForm7::Button1Click()
{
    Guarded([this] {
        resultLabels_.deliver(this,
                              CalculateTemperatureCorrection(ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text()));
    });
}

void TForm7::Button2Click()
{
    Guarded([this] { close(); });
}

void TForm7::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }

// Temperatures below zero need the minus sign; the other fields never do.
void TForm7::Edit2KeyPress(QChar& key)
{
    // A '-' passes untouched wherever the caret is and however many times it is typed; every other
    // key goes through FilterNumericKey.
    if (key != QLatin1Char('-'))
        FilterNumericKey(key);
}

void TForm7::Edit3KeyPress(QChar& key) { FilterNumericKey(key); }
