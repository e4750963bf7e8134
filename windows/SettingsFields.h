#pragma once
// What the two settings windows share, and how a mash calculator loads the texts it keeps:
// one field, or one kept text, for each key of a section.

#include "FixedWindow.h"
#include "StoreMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;

// A mash calculator's kept texts (SugarSettings, GrainSettings): when the settings file is
// there, its values replace them as a whole (a missing key reads "0"); when it is not, the user
// is told and they stay.
template <class Kept>
void LoadKeptSettings(Kept& kept, const QString& section, const QStringList& keys)
{
    if (const std::optional<QStringList> values = ReadSettingsOrTell(section, keys, QStringLiteral("0")))
        kept = Kept::fromList(*values);
}

// A settings window: one field for each key of a section. When it is created and the settings
// file is there, each field shows its key's value ("Ошибка при чтении!" for a key the file
// lacks); when the file is not there, the user is told and the fields keep their texts.
class SettingsWindow : public FixedDialog {
protected:
    SettingsWindow(QString section, QStringList keys, QWidget* parent);

    // Once the form is set up: the fixed frame, the labels sized to their texts, the two
    // buttons connected, then FormCreate. fields: one per key, in key order.
    void FinishCreation(QList<QLineEdit*> fields, QPushButton* save, QPushButton* cancel);

    void FormCreate();
    // "Сохранить": the fields' texts as they stand, key by key, then the window closes. A
    // failing write raises its error and leaves the earlier keys written and the window open.
    void Button1Click();
    void Button2Click(); // "Отменить"

private:
    QString section_;
    QStringList keys_;
    QList<QLineEdit*> fields_;
};
