#pragma once
// The main window: the four calculator panels, the mash calculators, help, About and exit, and a
// menu bar above them that reaches every window.

#include "ReferenceDatabase.h"
#include "ReferenceDatabaseOpening.h"
#include "ResultLabels.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QMenuBar;
struct Outcome;
class TForm10;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the controls with their built-in texts, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TForm1() override;

    // True when FormCreate asked for the run to end before the window is ever shown.
    bool QuitRequested() const { return quitRequested_; }

    // The names of the life-cycle handlers (FormCreate, FormClose, FormDestroy) in the order
    // they ran in this process; it outlives the windows, so the shutdown order can be read.
    static QStringList& LifecycleTrace();

    // Writes an outcome into the result labels, shrinking a result that would not fit its
    // panel, then shows its warning and raises its error.
    void Present(const Outcome& outcome);

    void FormCreate();
    void FormClose();
    void FormDestroy();

    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Button2Click();
    void Button6Click();
    void ActionWashClick(); // "Крепость браги" of the menu
    void ActionProtocolClick(); // "Протокол перегонки…" of the menu

    // The run protocol's window, modeless beside this one: made and shown the first time (with
    // the question about a protocol a crash left unsaved), raised after that; with file, that
    // protocol opened in it.
    TForm10* OpenProtocol(const QString& file = QString());

    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);
    void Edit4KeyPress(QChar& key);
    void Edit5KeyPress(QChar& key);
    void Edit6KeyPress(QChar& key);
    void Edit7KeyPress(QChar& key);
    void Edit8KeyPress(QChar& key);
    void Edit9KeyPress(QChar& key);
    void Edit10KeyPress(QChar& key);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The menu bar and its menus; each item runs the handler of the button it names.
    void BuildMainMenu();

    std::unique_ptr<Ui::TForm1> ui;
    QMenuBar* MainMenu1 = nullptr;
    // The start-up's open of the reference database, under way on a thread of its own while
    // the controls are built (begun by main, or here); FormCreate waits for it. A client library
    // that cannot be loaded fails the window's creation, before FormCreate.
    std::unique_ptr<ReferenceDatabaseOpening> opening_;
    // The reference database: the connection, its transaction and the lookup query in one.
    // The opening's, from FormCreate on.
    std::unique_ptr<ReferenceDatabase> IBDatabase1;
    ResultLabels resultLabels_; // never cut off
    bool quitRequested_ = false;
    // The journal while it is open; it deletes itself when closed.
    QPointer<TForm10> Form10;
};
