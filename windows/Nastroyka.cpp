#include "Nastroyka.h"
#include "ui_Nastroyka.h"

#include "ErrorDispatch.h"
#include "FixedWindow.h"
#include "LabelSize.h"
#include "SettingsFields.h"
#include "SugarMash.h"

#include <QIcon>
#include <QLabel>

TForm3::TForm3(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    Q_INIT_RESOURCE(sugar);
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/sugar/window.svg")));
    SetupFixedWindow(this, QSize(393, 262), TitleButtons::None);
    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    Guarded([this] { FormCreate(); });
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    CentreOnScreen(this);
}

QList<QLineEdit*> TForm3::fields() const { return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}; }

void TForm3::FormCreate()
{
    // No file: the user is told and the fields stay empty.
    LoadSettingsFields(SugarSettingsSection(), SugarSettingsKeys(), fields());
}

void TForm3::Button1Click()
{
    Guarded([this] {
        // A failing write leaves the earlier keys written and the window open.
        SaveSettingsFields(SugarSettingsSection(), SugarSettingsKeys(), fields());
        close();
    });
}

void TForm3::Button2Click()
{
    Guarded([this] { close(); });
}
