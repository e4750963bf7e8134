/*
 * Runs the wash-strength window. The constructor routes key presses from eleven edits through
 * filters and connects four buttons and the scale switch. Each of the three calculate buttons
 * passes its edits' texts to a wash-strength function and hands the Outcome to resultLabels_. The
 * hydrometer and refractometer results also fill Edit10, which the alcohol calculation then reads
 * as the wash's strength.
 */
#include "Braga.h"
#include "ui_Braga.h"

#include "ErrorDispatch.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"
#include "LabelSize.h"
#include "WashStrength.h"

#include <QLabel>

TForm9::TForm9(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm9>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::None);
    UseButtonFace(this);

    CaptionsOnFrameLine(this, {ui->GroupBox1, ui->GroupBox2, ui->GroupBox3});

    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);
    // Label7 and Label9 take the hydrometer's results, Label14 and Label16 the refractometer's,
    // and Label21 and Label23 the alcohol's.
    for (QLabel* result : {ui->Label7, ui->Label9, ui->Label14, ui->Label16, ui->Label21, ui->Label23})
        resultLabels_.add(result);

    // Each handler gets the key by reference, so a filter can change the character before the edit
    // takes it.
    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    InstallKeyPressHandler(ui->Edit4, [this](QChar& key) { Edit4KeyPress(key); });
    InstallKeyPressHandler(ui->Edit5, [this](QChar& key) { Edit5KeyPress(key); });
    InstallKeyPressHandler(ui->Edit6, [this](QChar& key) { Edit6KeyPress(key); });
    InstallKeyPressHandler(ui->Edit7, [this](QChar& key) { Edit7KeyPress(key); });
    InstallKeyPressHandler(ui->Edit8, [this](QChar& key) { Edit8KeyPress(key); });
    InstallKeyPressHandler(ui->Edit9, [this](QChar& key) { Edit9KeyPress(key); });
    InstallKeyPressHandler(ui->Edit10, [this](QChar& key) { Edit10KeyPress(key); });
    InstallKeyPressHandler(ui->Edit11, [this](QChar& key) { Edit11KeyPress(key); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm9::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm9::Button4Click);
    // The toggled signal fires both when RadioButton2 gains its check and when it loses it, so
    // this one connection follows a switch in either direction.
    connect(ui->RadioButton2, &QRadioButton::toggled, this, &TForm9::RadioButton2Toggled);
}

TForm9::~TForm9() = default;

void TForm9::Button1Click()
{
    Guarded([this] {
        // This uses the same mapping as RadioButton2Toggled, so the readings converted there are
        // read on the matching scale here.
        const HydrometerScale scale =
            ui->RadioButton2->isChecked() ? HydrometerScale::Gravity : HydrometerScale::SugarPercent;
        // Edit1 and Edit3 hold the readings, Edit2 and Edit4 their temperatures, and Edit5 the
        // calibration temperature.
        resultLabels_.deliver(this, CalculateWashStrength(scale, ui->Edit1->text(), ui->Edit2->text(),
                                                          ui->Edit3->text(), ui->Edit4->text(), ui->Edit5->text()));
    });
}

void TForm9::Button2Click()
{
    Guarded([this] {
        resultLabels_.deliver(this,
                              CalculateRefractometerStrength(ui->Edit6->text(), ui->Edit7->text(), ui->Edit8->text()));
    });
}

void TForm9::Button3Click()
{
    Guarded([this] {
        // Edit10 holds whatever strength was typed there or last delivered by either strength
        // calculation.
        resultLabels_.deliver(this, CalculateWashAlcohol(ui->Edit9->text(), ui->Edit10->text(), ui->Edit11->text()));
    });
}

void TForm9::Button4Click()
{
    Guarded([this] { close(); });
}

// The two readings follow the scale; what holds no number stays as typed.
void TForm9::RadioButton2Toggled(bool checked)
{
    Guarded([this, checked] {
        const HydrometerScale to = checked ? HydrometerScale::Gravity : HydrometerScale::SugarPercent;
        // The two edits are converted separately, so one can change while the other, holding no
        // number, stays as typed.
        ui->Edit1->setText(ConvertHydrometerReading(ui->Edit1->text(), to));
        ui->Edit3->setText(ConvertHydrometerReading(ui->Edit3->text(), to));
    });
}

void TForm9::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit2KeyPress(QChar& key) { FilterNumericKey(key); }

// A finished wash reads below 0 on the sugar scale: a minus sign may start the reading, nowhere
// else, and only one.
void TForm9::Edit3KeyPress(QChar& key)
{
    // For example, with "-3.0" fully selected, the selection starts at 0 and ends at 4, nothing is
    // left after it, and the minus is accepted to replace the text.
    if (key == QLatin1Char('-')) {
        const QLineEdit& edit = *ui->Edit3;
        const qsizetype at = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        const qsizetype kept = edit.hasSelectedText() ? at + edit.selectedText().size() : at;
        // A minus typed at the start of a text that already begins with one, or typed anywhere
        // else, goes on to FilterNumericKey like any other key.
        if (at == 0 && !edit.text().mid(kept).startsWith(QLatin1Char('-')))
            return;
    }
    FilterNumericKey(key);
}

void TForm9::Edit4KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit5KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit6KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit7KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit8KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit9KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit10KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm9::Edit11KeyPress(QChar& key) { FilterNumericKey(key); }
