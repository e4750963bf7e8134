/*
 * Runs the grain mash window. The constructor sizes the labels and registers the result labels.
 * Each "Расчитать" press loads the file's texts into one kept settings object and then sends the
 * calculation's Outcome to those labels. KeptGrainSettings hands out that same object.
 */
#include "BrZerno.h"
#include "ui_BrZerno.h"

#include "ErrorDispatch.h"
#include "FixedWindow.h"
#include "LabelSize.h"
#include "ModalRun.h"
#include "Nastroyka_1.h"
#include "Pictures.h"
#include "ResultLabels.h"
#include "SettingsFields.h"

#include <QLabel>

namespace {

// One object at file scope, outliving every TForm5, so all the windows read and refill the same
// texts.
GrainSettings keptSettings;

} // namespace

GrainSettings& KeptGrainSettings() { return keptSettings; }

TForm5::TForm5(QWidget* parent) : FixedDialog(parent), ui(std::make_unique<Ui::TForm5>())
{
    Q_INIT_RESOURCE(grain);
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::None);
    setWindowIcon(QIcon(QStringLiteral(":/grain/icon.svg")));

    // Labels that size themselves to their text; the heading keeps its box.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != ui->Label1 && label != ui->Image1)
            SizeToText(label);
    // The loop above skipped Image1, so its box keeps its designed size and the picture is fitted
    // to it.
    ui->Image1->setPixmap(FittedPicture(QStringLiteral(":/grain/wheat.svg"), ui->Image1->size()));
    // A result too long for its row would run into the label after it.
    for (QLabel* result : {ui->Label54, ui->Label11, ui->Label13, ui->Label12, ui->Label14, ui->Label15, ui->Label17,
                           ui->Label52, ui->Label53})
        resultLabels_.add(result);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

void TForm5::Button1Click()
{
    Guarded([this] {
        // The load comes first, so the calculation sees the texts just read, or the kept ones when
        // no file is found.
        LoadKeptSettings(keptSettings, GrainSettingsSection(), GrainSettingsKeys());
        resultLabels_.deliver(this, CalculateGrainMash(keptSettings));
    });
}

void TForm5::BitBtn1Click()
{
    Guarded([this] { RunModal<TForm6>(this); });
}

void TForm5::Button2Click()
{
    Guarded([this] { close(); });
}
