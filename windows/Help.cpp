/*
 * Builds a fixed-size dialog with only a close button in its title bar and the program's icon,
 * then sizes its three labels to their text.
 */
#include "Help.h"
#include "ui_Help.h"

#include "FixedWindow.h"
#include "LabelSize.h"
#include "WindowIcon.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::CloseOnly);
    setWindowIcon(WindowIcon());
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3})
        SizeToText(label);
}

TForm4::~TForm4() = default;
