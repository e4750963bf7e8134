/*
 * Shared behaviour of the settings dialogs: a derived window builds its form, then calls
 * FinishCreation with its fields in key order, which frames the dialog, sizes its labels, connects
 * the save and cancel buttons and fills the fields from the section. Saving writes each field back
 * under its key before closing, and cancelling only closes.
 */
#include "SettingsFields.h"

#include "ErrorDispatch.h"
#include "LabelSize.h"
#include "Messages.h"
#include "Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

SettingsWindow::SettingsWindow(QString section, QStringList keys, QWidget* parent)
    : FixedDialog(parent), section_(std::move(section)), keys_(std::move(keys))
{
}

void SettingsWindow::FinishCreation(QList<QLineEdit*> fields, QPushButton* save, QPushButton* cancel)
{
    fields_ = std::move(fields);
    SetupFixedWindow(this, TitleButtons::None);
    for (QLabel* label : findChildren<QLabel*>())
        SizeToText(label);

    connect(save, &QPushButton::clicked, this, &SettingsWindow::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &SettingsWindow::Button2Click);

    // This must come after fields_ is stored, because FormCreate fills the fields by index.
    Guarded([this] { FormCreate(); });
}

void SettingsWindow::FormCreate()
{
    const std::optional<QStringList> values = ReadSettingsOrTell(section_, keys_, kUnreadSetting);
    if (!values)
        return;
    // The loop stops at the shorter list, so extra fields keep their texts and extra values are
    // dropped.
    for (qsizetype i = 0; i < fields_.size() && i < values->size(); ++i)
        fields_[i]->setText(values->at(i));
}

void SettingsWindow::Button1Click()
{
    Guarded([this] {
        for (qsizetype i = 0; i < keys_.size() && i < fields_.size(); ++i)
            WriteSetting(section_, keys_[i], fields_[i]->text());
        close();
    });
}

void SettingsWindow::Button2Click()
{
    Guarded([this] { close(); });
}
