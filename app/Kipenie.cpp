#include "Kipenie.h"
#include "ui_Kipenie.h"

#include "ErrorDispatch.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"
#include "LabelSize.h"
#include "Numbers.h"
#include "StillThermometer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The whole program converts and formats with ".", whatever the user's regional settings.
[[maybe_unused]] const bool decimalSeparatorSet = (SetDecimalSeparator(QLatin1Char('.')), true);

} // namespace

TForm8::TForm8(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, QSize(420, 430), TitleButtons::None);

    // The desktop's button face behind everything, as on the main window.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    // The boxes carry their captions on the frame line, as on the main window, so that the
    // first row of each sits where it is drawn.
    if (QStyle* framed = QStyleFactory::create(QStringLiteral("Windows"))) {
        framed->setParent(this); // outlives the group boxes: deleted after them
        for (QGroupBox* box : {ui->GroupBox1, ui->GroupBox2})
            box->setStyle(framed);
    }

    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);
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

void TForm8::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    CentreOnScreen(this);
}

void TForm8::Button1Click()
{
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
