/*
 * Builds and runs the main window. The constructor lays out the generated form, sizes the labels,
 * draws the icons, attaches numeric key filters and connects the buttons, then builds the menu bar
 * and runs FormCreate. FormCreate moves the database out of the opening that began before the
 * window. Each click handler wraps its work in Guarded, and each calculator button passes its
 * fields' texts to a calculation whose Outcome Present writes into the registered result labels.
 * closeEvent lets the journal window refuse the close before FormClose runs, and the destructor
 * runs FormDestroy last.
 */
#include "TForm1.h"
#include "ui_TForm1.h"

#include "Blending.h"
#include "BrKalkuljtor.h"
#include "Braga.h"
#include "BrZerno.h"
#include "ErrorDispatch.h"
#include "Executable.h"
#include "Help.h"
#include "HelpFile.h"
#include "KeyFilter.h"
#include "Outcome.h"
#include "FixedWindow.h"
#include "KeyPressHook.h"
#include "Kipenie.h"
#include "LabelSize.h"
#include "ModalRun.h"
#include "Pictures.h"
#include "Popravka.h"
#include "Protokol.h"
#include "ResultLabels.h"
#include "StoreMessages.h"
#include "WindowIcon.h"
#include "RawSpiritCut.h"
#include "WaterDilution.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {

// An item of menu that runs handler of window; its name, as every control's, is its objectName.
template <class Window>
QAction* AddItem(QMenu* menu, const char* name, const QString& text, Window* window, void (Window::*handler)(),
                 const QKeySequence& shortcut = {})
{
    QAction* item = menu->addAction(text);
    item->setObjectName(QLatin1String(name));
    // The default, an empty QKeySequence, gives the item no shortcut.
    item->setShortcut(shortcut);
    // The window is the receiver, so Qt drops the connection when the window is destroyed.
    QObject::connect(item, &QAction::triggered, window, handler);
    return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), opening_(TakeReferenceDatabaseOpening())
{
    ui->setupUi(this);
    SetupFixedWindow(this, TitleButtons::None);
    setWindowIcon(WindowIcon());
    UseButtonFace(this);

    // The group boxes carry their captions on the frame line, as the panels' positions
    // assume (the panel of the cut calculator starts 8 pixels below the box's top).
    CaptionsOnFrameLine(this, {ui->GroupBox1, ui->GroupBox2, ui->GroupBox3, ui->GroupBox4});

    // Image1 is skipped because its size, as the form sets it, is the frame the picture is fitted
    // into below.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != ui->Image1)
            SizeToText(label);
    // Only labels registered here are written by Present, which also shrinks an over-long result
    // to fit.
    for (QLabel* label : {ui->Label3, ui->Label4, ui->Label37, ui->Label38, ui->Label7, ui->Label13, ui->Label14,
                          ui->Label30, ui->Label46, ui->Label52})
        resultLabels_.add(label);

    const QString still = QStringLiteral(":/pictures/still.svg");
    ui->Image1->setPixmap(FittedPicture(still, ui->Image1->size()));

    // Each icon is rendered at the same size that setIconSize then gives the button, so the two
    // sizes must change together or the button rescales the drawn pixmap.
    ui->BitBtn1->setIcon(QIcon(RenderPicture(QStringLiteral(":/pictures/calculator-sugar.svg"), QSize(32, 32))));
    ui->BitBtn1->setIconSize(QSize(32, 32));
    ui->BitBtn2->setIcon(QIcon(RenderPicture(QStringLiteral(":/pictures/calculator-grain.svg"), QSize(32, 32))));
    ui->BitBtn2->setIconSize(QSize(32, 32));
    ui->BitBtn4->setIcon(QIcon(RenderPicture(QStringLiteral(":/pictures/thermometer.svg"), QSize(32, 32))));
    ui->BitBtn4->setIconSize(QSize(32, 32));
    ui->BitBtn5->setIcon(QIcon(RenderPicture(QStringLiteral(":/pictures/flask-thermometer.svg"), QSize(16, 16))));
    ui->BitBtn5->setIconSize(QSize(16, 16));
    ui->BitBtn3->setIcon(QIcon(RenderPicture(QStringLiteral(":/pictures/exit.svg"), QSize(89, 41))));
    ui->BitBtn3->setIconSize(QSize(89, 41));

    // The typed character is passed by reference, so the filter can change it before the field
    // receives it.
    InstallKeyPressHandler(ui->Edit1, [this](QChar& key) { Edit1KeyPress(key); });
    InstallKeyPressHandler(ui->Edit2, [this](QChar& key) { Edit2KeyPress(key); });
    InstallKeyPressHandler(ui->Edit3, [this](QChar& key) { Edit3KeyPress(key); });
    InstallKeyPressHandler(ui->Edit4, [this](QChar& key) { Edit4KeyPress(key); });
    InstallKeyPressHandler(ui->Edit5, [this](QChar& key) { Edit5KeyPress(key); });
    InstallKeyPressHandler(ui->Edit6, [this](QChar& key) { Edit6KeyPress(key); });
    InstallKeyPressHandler(ui->Edit7, [this](QChar& key) { Edit7KeyPress(key); });
    InstallKeyPressHandler(ui->Edit8, [this](QChar& key) { Edit8KeyPress(key); });
    InstallKeyPressHandler(ui->Edit9, [this](QChar& key) { Edit9KeyPress(key); });
    InstallKeyPressHandler(ui->Edit10, [this](QChar& key) { Edit10KeyPress(key); });
    // The second blending panel shares the handlers of the first.
    InstallKeyPressHandler(ui->Edit11, [this](QChar& key) { Edit7KeyPress(key); });
    InstallKeyPressHandler(ui->Edit12, [this](QChar& key) { Edit8KeyPress(key); });
    InstallKeyPressHandler(ui->Edit14, [this](QChar& key) { Edit10KeyPress(key); });

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);

    // The menu items call the same TForm1 methods as the buttons, so a change to a handler affects
    // both routes.
    BuildMainMenu();
    PlaceMenuBar(this, MainMenu1, ui->ClientArea);

    // This waits only for the library, and the open's outcome is collected later in FormCreate
    // through finish().
    opening_->waitForClientLibrary();
    FormCreate();
}

TForm1::~TForm1()
{
    // A journal closed as the event loop ended never got to its deferred deletion.
    delete Form10.data();
    // Form10 is a QPointer, so data() is null once the journal has deleted itself, and deleting
    // null does nothing. FormDestroy then closes the database.
    FormDestroy();
}

void TForm1::BuildMainMenu()
{
    // The bar is parented to the window, so Qt deletes it with the window.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    // The & in each title and item text marks its Alt mnemonic.
    QMenu* calculations = AddMenu(MainMenu1, "MenuCalculations", QStringLiteral("&Расчёты"));
    AddItem(calculations, "ActionSugar", QStringLiteral("&Сахарный калькулятор"), this, &TForm1::BitBtn1Click);
    AddItem(calculations, "ActionGrain", QStringLiteral("&Зерновой калькулятор"), this, &TForm1::BitBtn2Click);
    AddItem(calculations, "ActionTemperature", QStringLiteral("&Поправка на температуру"), this, &TForm1::BitBtn4Click);
    AddItem(calculations, "ActionBoiling", QStringLiteral("&Температура кипения"), this, &TForm1::BitBtn5Click);
    AddItem(calculations, "ActionWash", QStringLiteral("&Крепость браги"), this, &TForm1::ActionWashClick);
    calculations->addSeparator();
    AddItem(calculations, "ActionExit", QStringLiteral("&Выход"), this, &TForm1::BitBtn3Click,
            QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* journal = AddMenu(MainMenu1, "MenuJournal", QStringLiteral("&Журнал"));
    AddItem(journal, "ActionProtocol", QStringLiteral("&Протокол перегонки…"), this, &TForm1::ActionProtocolClick,
            QKeySequence(Qt::CTRL | Qt::Key_J));

    QMenu* help = AddMenu(MainMenu1, "MenuHelp", QStringLiteral("&Справка"));
    AddItem(help, "ActionGuide", QStringLiteral("&Руководство"), this, &TForm1::Button2Click, QKeySequence(Qt::Key_F1));
    AddItem(help, "ActionAbout", QStringLiteral("&О программе"), this, &TForm1::Button6Click);
}

QStringList& TForm1::LifecycleTrace()
{
    // A function-local static is built on the first call and destroyed only at program exit, after
    // every TForm1.
    static QStringList trace;
    return trace;
}

void TForm1::FormCreate()
{
    Guarded([this] {
        LifecycleTrace().append(QStringLiteral("FormCreate"));
        // The open ran while the window was built; here is where its outcome counts. When the
        // database cannot be opened by either name the user is told, and the run ends before
        // the window is ever shown.
        ReferenceDatabaseOpening::Outcome opened = opening_->finish();
        // After finish the opening is released, and opening_ stays null from here on.
        opening_.reset();
        // FormClose and FormDestroy test IBDatabase1 before they use it.
        IBDatabase1 = std::move(opened.database);
        // The flag is only set here, and ending the run is left to whoever reads QuitRequested.
        quitRequested_ = TellReferenceDatabaseOpening(opened.failure) == DatabaseOpening::Failed;
    });
}

void TForm1::FormClose()
{
    Guarded([this] {
        LifecycleTrace().append(QStringLiteral("FormClose"));
        if (IBDatabase1)
            IBDatabase1->closeQuery(); // always before the connection
    });
}

void TForm1::FormDestroy()
{
    Guarded([this] {
        LifecycleTrace().append(QStringLiteral("FormDestroy"));
        if (IBDatabase1)
            IBDatabase1->close();
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The journal's unsaved work comes first: its "Отмена" keeps the program running.
    if (Form10 != nullptr && !Form10->close()) {
        // Ignoring the event leaves both windows open and skips FormClose.
        event->ignore();
        return;
    }
    // FormClose runs only once the journal is gone or has agreed to close.
    FormClose();
    event->accept();
}

void TForm1::Present(const Outcome& outcome) { resultLabels_.deliver(this, outcome); }

void TForm1::Button1Click()
{
    // The calculation and Present both run inside Guarded, so the error Present raises reaches the
    // same wrapper as a failure of the calculation.
    Guarded([this] { Present(CalculateRawSpiritCut(ui->Edit1->text(), ui->Edit2->text())); });
}

void TForm1::Button3Click()
{
    Guarded([this] { Present(CalculateMashHeads(ui->Edit3->text())); });
}

void TForm1::Button4Click()
{
    Guarded([this] {
        // The lookup lambda reads IBDatabase1 each time it is called, so the calculation uses the
        // database that FormCreate installed.
        Present(RunWaterDilution(ui->Edit4->text(), ui->Edit5->text(), ui->Edit6->text(),
                                 [this](const QString& strength) { return IBDatabase1->lookup(strength); }));
    });
}

void TForm1::Button5Click()
{
    Guarded([this] {
        Present(CalculateMixStrength(ui->Edit7->text(), ui->Edit8->text(), ui->Edit9->text(), ui->Edit10->text()));
    });
}

void TForm1::Button7Click()
{
    // Edit12 is passed first and Edit11 second, and swapping them would swap the calculation's
    // first two inputs.
    Guarded([this] { Present(CalculateSpiritAndWater(ui->Edit12->text(), ui->Edit11->text(), ui->Edit14->text())); });
}

// The sugar calculator button and its menu item both arrive here.
void TForm1::BitBtn1Click()
{
    Guarded([this] { RunModal<TForm2>(this); });
}

// The grain calculator button and its menu item both arrive here.
void TForm1::BitBtn2Click()
{
    Guarded([this] { RunModal<TForm5>(this); });
}

// Closing goes through closeEvent, so the journal can still refuse, even when this is reached from
// the menu item or Ctrl+Q.
void TForm1::BitBtn3Click()
{
    Guarded([this] { close(); });
}

// The temperature correction button and its menu item both arrive here.
void TForm1::BitBtn4Click()
{
    Guarded([this] { RunModal<TForm7>(this); });
}

// The boiling temperature button and its menu item both arrive here.
void TForm1::BitBtn5Click()
{
    Guarded([this] { RunModal<TForm8>(this); });
}

void TForm1::Button2Click()
{
    // The lambda captures nothing, and both directories are looked up again on each call, so a
    // change of working directory is picked up.
    Guarded([] {
        // The current directory first; the guide beside the program when it has none. Whether a
        // viewer opens is the desktop's business and is never reported.
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(HelpFilePath(QDir::currentPath(), ExecutableDirectory())));
    });
}

// The About dialog, reached from the button and from the help menu.
void TForm1::Button6Click()
{
    Guarded([this] { RunModal<TForm4>(this); });
}

void TForm1::ActionWashClick()
{
    Guarded([this] { RunModal<TForm9>(this); });
}

void TForm1::ActionProtocolClick()
{
    Guarded([this] { OpenProtocol(); });
}

TForm10* TForm1::OpenProtocol(const QString& file)
{
    // The flag records whether this call made the window, since only a new journal is asked about
    // restoring.
    const bool created = Form10 == nullptr;
    if (created) {
        // A window of its own, not a child: it may stand behind the main window or beside it.
        Form10 = new TForm10;
        // Closing now deletes the journal and resets the QPointer to null, so the next call makes
        // a fresh window.
        Form10->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Chosen again while minimized, it comes back as it was (maximized or not): raising a
    // minimized window leaves it in the task bar on many desktops.
    Form10->setWindowState(Form10->windowState() & ~Qt::WindowMinimized);
    // Together, show, raise and activateWindow bring an existing journal to the front and give it
    // the focus.
    Form10->show();
    Form10->raise();
    Form10->activateWindow();
    if (created)
        Form10->OfferRestore();
    // With the default empty file, the journal keeps whatever it already shows.
    if (!file.isEmpty())
        Form10->OpenFile(file);
    return Form10;
}

// All ten fields share one numeric filter, and each field keeps its own method as its handler.
void TForm1::Edit1KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit2KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit3KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit4KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit5KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit6KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit7KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit8KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit9KeyPress(QChar& key) { FilterNumericKey(key); }
void TForm1::Edit10KeyPress(QChar& key) { FilterNumericKey(key); }
