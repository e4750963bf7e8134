/*
 * Builds the grain settings window on SettingsWindow, using the section and keys that GrainMash
 * supplies, and limits its four fields to numeric keys. The key handlers are installed first.
 * FinishCreation then receives the fields in the order of their keys, along with the two buttons.
 */
#include "Nastroyka_1.h"
#include "ui_Nastroyka_1.h"

#include "GrainMash.h"
#include "KeyFilter.h"
#include "KeyPressHook.h"

TForm6::TForm6(QWidget* parent)
    : SettingsWindow(GrainSettingsSection(), GrainSettingsKeys(), parent), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    InstallKeyPressHandler(ui->Edit4, [this](QChar& key) { Edit4KeyPress(key); });
    // Edit1 … Edit4, bound to V_kub, V_vod, S_dr, P_dr; with no file they keep their built-in texts.
    FinishCreation({ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}, ui->Button1, ui->Button2);
}

TForm6::~TForm6() = default;

// The key is passed by reference, so FilterNumericKey can change it before the field receives it.
void TForm6::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit2KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit3KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm6::Edit4KeyPress(QChar& key) { FilterNumericKey(key); }
