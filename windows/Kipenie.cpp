/*
 * Builds the fixed dialog for boiling-point calculations and wires its three buttons and three
 * input fields. Each of the two calculate buttons passes the raw field texts to a calculation and
 * hands the result to the four labels registered in the constructor. Each click body runs through
 * Guarded. Every field filters keystrokes with FilterNumericKey, so no field here takes a key that
 * the temperature window lets through.
 */
#include "Kipenie.h"
#include "ui_Kipenie.h"

#include "ErrorDispatch.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"
#include "LabelSize.h"
#include "StillThermometer.h"

#include <QLabel>

TForm8::TForm8(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::None);
    UseButtonFace(this);

    CaptionsOnFrameLine(this, {ui->GroupBox1, ui->GroupBox2});

    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);
    // These four labels make up the set that deliver fills; all labels, these included, were first
    // sized to their text just above.
    for (QLabel* result : {ui->Label7, ui->Label9, ui->Label13, ui->Label15})
        resultLabels_.add(result);

    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm8::Button3Click);
}

TForm8::~TForm8() = default;

void TForm8::Button1Click()
{
    // Edit1 is shared by both calculations: here it is paired with Edit2, and in Button2Click with
    // Edit3.
    Guarded([this] { resultLabels_.deliver(this, CalculateBoilingStrength(ui->Edit1->text(), ui->Edit2->text())); });
}

void TForm8::Button2Click()
{
    Guarded([this] { resultLabels_.deliver(this, CalculateBoilingPoint(ui->Edit1->text(), ui->Edit3->text())); });
}

void TForm8::Button3Click()
{
    Guarded([this] { close(); });
}

void TForm8::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm8::Edit2KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm8::Edit3KeyPress(QChar& key) { FilterNumericKey(key); }
