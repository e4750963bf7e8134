#include "Nastroyka_1.h"
#include "ui_Nastroyka_1.h"

#include "ErrorDispatch.h"
#include "FixedWindow.h"
#include "GrainMash.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"
#include "LabelSize.h"
#include "SettingsFields.h"

#include <QLabel>

TForm6::TForm6(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, QSize(315, 202), TitleButtons::None);
    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);

    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    InstallKeyPressHandler(ui->Edit4, [this](QChar& key) { Edit4KeyPress(key); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm6::Button2Click);

    Guarded([this] { FormCreate(); });
}

TForm6::~TForm6() = default;

void TForm6::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    CentreOnScreen(this);
}

QList<QLineEdit*> TForm6::fields() const { return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}; }

void TForm6::FormCreate()
{
    // No file: the user is told and the fields keep their built-in texts.
    LoadSettingsFields(GrainSettingsSection(), GrainSettingsKeys(), fields());
}

void TForm6::Button1Click()
{
    Guarded([this] {
        // A failing write leaves the earlier keys written and the window open.
        SaveSettingsFields(GrainSettingsSection(), GrainSettingsKeys(), fields());
        close();
    });
}

void TForm6::Button2Click()
{
    Guarded([this] { close(); });
}

void TForm6::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit2KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit3KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit4KeyPress(QChar& key) { FilterNumericKey(key); }
