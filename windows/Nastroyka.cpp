#include "Nastroyka.h"
#include "ui_Nastroyka.h"

#include "SugarMash.h"

#include <QIcon>

TForm3::TForm3(QWidget* parent)
    : SettingsWindow(SugarSettingsSection(), SugarSettingsKeys(), parent), ui(std::make_unique<Ui::TForm3>())
{
    Q_INIT_RESOURCE(sugar);
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/sugar/window.svg")));
    // Edit1 … Edit5, bound to kolvo1 … kolvo5; with no file they stay empty.
    FinishCreation({ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}, ui->Button1, ui->Button2);
}

TForm3::~TForm3() = default;
