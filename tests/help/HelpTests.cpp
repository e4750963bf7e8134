// The user's guide. Its worked examples mark their inputs and the texts they show in the page
// sources (a <table data-example="…" data-operation="…"> whose cells carry data-input,
// data-setting or data-result); each is run through the same calculation the window runs and
// must show exactly what the page says. The project file, the contents, the index and the
// links must agree with the pages on disk, and the compiled help.chm must hold every page.

#include "Blending.h"
#include "GrainMash.h"
#include "KeyFilter.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Extended.h"
#include "Numbers.h"
#include "ProfileFile.h"
#include "RawSpiritCut.h"
#include "RecordingMessageBoxes.h"
#include "ReferenceDatabase.h"
#include "Settings.h"
#include "StoreMessages.h"
#include "SugarMash.h"
#include "StillThermometer.h"
#include "TemperatureCorrection.h"
#include "TestSupport.h"
#include "WashStrength.h"
#include "WaterDilution.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kSources = QStringLiteral(FERLUND_TEST_HELP_SOURCES);

QString readSource(const QString& name)
{
    QFile file(QDir(kSources).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The pages the project compiles: the [FILES] section of help.hhp.
QStringList projectPages()
{
    QStringList pages;
    bool inFiles = false;
    for (const QString& raw : readSource(QStringLiteral("help.hhp")).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inFiles = line == QLatin1String("[FILES]");
        else if (inFiles && !line.isEmpty())
            pages.append(line);
    }
    return pages;
}

// The text of a cell as the reader sees it: entities decoded, nothing else touched (a result
// such as "400  мл." keeps its two blanks, written "400&nbsp; мл.").
QString decodeCell(const QString& html, bool* ok)
{
    static const QMap<QString, QString> entities{
        {"nbsp", " "},       {"amp", "&"},        {"lt", "<"},         {"gt", ">"},
        {"quot", "\""},      {"deg", "°"},        {"minus", "-"},      {"laquo", "«"},
        {"raquo", "»"},      {"mdash", "—"},      {"ndash", "–"},      {"hellip", "…"},
        {"rarr", "→"},
    };
    static const QRegularExpression entity(QStringLiteral("&([a-z]+);"));
    QString text;
    qsizetype at = 0;
    *ok = true;
    for (auto it = entity.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += html.mid(at, match.capturedStart() - at);
        const auto found = entities.find(match.captured(1));
        if (found == entities.end())
            *ok = false;
        else
            text += *found;
        at = match.capturedEnd();
    }
    text += html.mid(at);
    if (text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('\n')))
        *ok = false; // a marked cell holds one line of plain text
    return text;
}

struct Example {
    QString page;
    QString id;
    QString operation;
    QMap<QString, QString> inputs;   // data-input: field name → text typed
    QMap<QString, QString> settings; // data-setting: settings key → value shown
    QMap<QString, QString> results;  // data-result: label name, "warning", "error" or "plain" → text
    QStringList problems;            // what the page gets wrong in its marking
};

QList<Example> examplesOf(const QString& page)
{
    static const QRegularExpression table(
        QStringLiteral("<table\\b([^>]*)>(.*?)</table>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression exampleId(QStringLiteral("\\bdata-example=\"([^\"]+)\""));
    static const QRegularExpression operation(QStringLiteral("\\bdata-operation=\"([^\"]+)\""));
    static const QRegularExpression cell(
        QStringLiteral("<(td|span|code)\\b[^>]*\\bdata-(input|setting|result)=\"([^\"]+)\"[^>]*>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);

    QList<Example> examples;
    const QString html = readSource(page);
    for (auto tables = table.globalMatch(html); tables.hasNext();) {
        const QRegularExpressionMatch t = tables.next();
        const QRegularExpressionMatch id = exampleId.match(t.captured(1));
        const QRegularExpressionMatch op = operation.match(t.captured(1));
        if (!id.hasMatch() && !op.hasMatch()) {
            if (t.captured(2).contains(QLatin1String("data-")))
                examples.append({page, QStringLiteral("(unnamed)"), {}, {}, {}, {},
                                 {QStringLiteral("marked cells in a table without data-example")}});
            continue;
        }
        Example example{page, id.captured(1), op.captured(1), {}, {}, {}, {}};
        if (!id.hasMatch() || !op.hasMatch())
            example.problems.append(QStringLiteral("data-example and data-operation go together"));
        for (auto cells = cell.globalMatch(t.captured(2)); cells.hasNext();) {
            const QRegularExpressionMatch c = cells.next();
            bool ok = true;
            const QString text = decodeCell(c.captured(4), &ok);
            if (!ok)
                example.problems.append(QStringLiteral("cell %1 is not one line of plain text: %2")
                                            .arg(c.captured(3), c.captured(4)));
            QMap<QString, QString>& into = c.captured(2) == QLatin1String("input")     ? example.inputs
                                           : c.captured(2) == QLatin1String("setting") ? example.settings
                                                                                       : example.results;
            if (into.contains(c.captured(3)))
                example.problems.append(QStringLiteral("cell %1 marked twice").arg(c.captured(3)));
            into.insert(c.captured(3), text);
        }
        if (example.results.isEmpty())
            example.problems.append(QStringLiteral("no result marked"));
        examples.append(example);
    }
    return examples;
}

// What a calculation showed, keyed as the examples mark it.
QMap<QString, QString> shown(const Outcome& outcome, const QStringList& plainMessages = {})
{
    QMap<QString, QString> texts;
    for (const Delivery& delivery : outcome.results)
        texts.insert(delivery.label, delivery.text);
    if (outcome.warning)
        texts.insert(QStringLiteral("warning"), *outcome.warning);
    if (outcome.error)
        texts.insert(QStringLiteral("error"), ErrorBoxText(outcome.error->message()));
    if (!plainMessages.isEmpty())
        texts.insert(QStringLiteral("plain"), plainMessages.join(QLatin1Char('\n')));
    return texts;
}

QString shippedSetting(const QString& section, const QString& key)
{
    return ProfileFile(QStringLiteral(FERLUND_TEST_DEFAULT_SETTINGS)).Read(section, key, QStringLiteral("0"));
}

// The operations the examples name, each run as its window runs it.
class Calculations {
public:
    // The texts shown, or an explanation in "(…)" under the key "?" when the example cannot run.
    QMap<QString, QString> run(const Example& example)
    {
        const auto in = [&](const char* field) { return example.inputs.value(QLatin1String(field)); };
        const QString& op = example.operation;
        if (op == QLatin1String("RawSpiritCut"))
            return shown(CalculateRawSpiritCut(in("Edit1"), in("Edit2")));
        if (op == QLatin1String("MashHeads"))
            return shown(CalculateMashHeads(in("Edit3")));
        if (op == QLatin1String("MixStrength"))
            return shown(CalculateMixStrength(in("Edit7"), in("Edit8"), in("Edit9"), in("Edit10")));
        if (op == QLatin1String("SpiritAndWater"))
            return shown(CalculateSpiritAndWater(in("Edit12"), in("Edit11"), in("Edit14")));
        if (op == QLatin1String("BoilingStrength"))
            return shown(CalculateBoilingStrength(in("Edit1"), in("Edit2")));
        if (op == QLatin1String("BoilingPoint"))
            return shown(CalculateBoilingPoint(in("Edit1"), in("Edit3")));
        if (op == QLatin1String("WashStrength")) {
            // The scale is the text of the radio button chosen.
            const HydrometerScale scale =
                in("scale") == u"Плотность" ? HydrometerScale::Gravity : HydrometerScale::SugarPercent;
            if (in("scale") != u"Плотность" && in("scale") != u"Сахаромер, % сахара")
                return {{QStringLiteral("?"), QStringLiteral("(no such scale: %1)").arg(in("scale"))}};
            return shown(CalculateWashStrength(scale, in("Edit1"), in("Edit2"), in("Edit3"), in("Edit4"), in("Edit5")));
        }
        if (op == QLatin1String("RefractometerStrength"))
            return shown(CalculateRefractometerStrength(in("Edit6"), in("Edit7"), in("Edit8")));
        if (op == QLatin1String("WashAlcohol"))
            return shown(CalculateWashAlcohol(in("Edit9"), in("Edit10"), in("Edit11")));
        if (op == QLatin1String("TemperatureCorrection"))
            return shown(CalculateTemperatureCorrection(in("Edit1"), in("Edit2"), in("Edit3")));
        if (op == QLatin1String("WaterDilution")) {
            ReferenceDatabase& table = database();
            return shown(RunWaterDilution(in("Edit4"), in("Edit5"), in("Edit6"),
                                          [&](const QString& text) { return table.lookup(text); }));
        }
        if (op == QLatin1String("SugarMash")) {
            QStringList values;
            for (const QString& key : SugarSettingsKeys())
                values.append(shippedSetting(SugarSettingsSection(), key));
            QMap<QString, QString> texts =
                shown(CalculateSugarMash(in("Edit1"), SugarSettings::fromList(values)));
            texts.insert(QStringLiteral("Label55"), SugarKilogramsText(ParseInteger(in("Edit1"))));
            return texts;
        }
        if (op == QLatin1String("GrainMash")) {
            QStringList values;
            for (const QString& key : GrainSettingsKeys())
                values.append(shippedSetting(GrainSettingsSection(), key));
            return shown(CalculateGrainMash(GrainSettings::fromList(values)));
        }
        if (op == QLatin1String("KeyFilter")) {
            RecordingMessageBoxes boxes;
            QChar key = in("key").isEmpty() ? QChar() : in("key").front();
            FilterNumericKey(key);
            return shown(Outcome{}, boxes.texts());
        }
        if (op == QLatin1String("MissingSettingsFile")) {
            RecordingMessageBoxes boxes;
            QTemporaryDir empty;
            SetSettingsDirectory(empty.path());
            ReadSettingsOrTell(SugarSettingsSection(), SugarSettingsKeys(), QStringLiteral("0"));
            SetSettingsDirectory(QString());
            return shown(Outcome{}, boxes.texts());
        }
        return {{QStringLiteral("?"), QStringLiteral("(no such operation: %1)").arg(op)}};
    }

private:
    ReferenceDatabase& database()
    {
        if (!database_) {
            database_ = std::make_unique<ReferenceDatabase>();
            database_->setDatabaseName(QStringLiteral(FERLUND_TEST_ALC_FDB));
            database_->open();
        }
        return *database_;
    }
    std::unique_ptr<ReferenceDatabase> database_;
};

// The settings keys of each mash calculator, for the examples that show the settings they use.
QString sectionOfSetting(const QString& key)
{
    return SugarSettingsKeys().contains(key) ? SugarSettingsSection() : GrainSettingsSection();
}

// Names of the local pages a page links to (anchors and outside addresses left out).
QStringList linksOf(const QString& html)
{
    static const QRegularExpression link(
        QStringLiteral("(?:href|value)=\"([^\"#:]+\\.html)(?:#[^\"]*)?\""), QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto it = link.globalMatch(html); it.hasNext();)
        targets.append(it.next().captured(1));
    return targets;
}

} // namespace

class HelpTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void examples_data();
    void examples();
    void everyCalculatorHasAnExample();
    void messagesPageNamesEveryMessage_data();
    void messagesPageNamesEveryMessage();

    void pagesContentsAndIndexAgree();
    void compiledFileHoldsEveryPage();

private:
    Calculations calculations_;
};

void HelpTests::initTestCase()
{
    UseRussianLocale();
    qputenv("FIREBIRD", FERLUND_TEST_FIREBIRD_ROOT);
    QVERIFY2(!projectPages().isEmpty(), qPrintable(kSources + "/help.hhp lists no page"));
}

void HelpTests::examples_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("id");

    for (const QString& page : projectPages())
        for (const Example& example : examplesOf(page))
            QTest::newRow(qPrintable(page + QLatin1Char(':') + example.id)) << page << example.id;
}

void HelpTests::examples()
{
    QFETCH(QString, page);
    QFETCH(QString, id);
    Example example;
    for (const Example& e : examplesOf(page))
        if (e.id == id)
            example = e;
    QVERIFY2(example.problems.isEmpty(), qPrintable(example.problems.join(QStringLiteral("; "))));

    for (auto it = example.settings.cbegin(); it != example.settings.cend(); ++it)
        QVERIFY2(it.value() == shippedSetting(sectionOfSetting(it.key()), it.key()),
                 qPrintable(QStringLiteral("the page shows %1 = %2; the program ships %3")
                                .arg(it.key(), it.value(), shippedSetting(sectionOfSetting(it.key()), it.key()))));

    const QMap<QString, QString> texts = calculations_.run(example);
    QVERIFY2(!texts.contains(QStringLiteral("?")), qPrintable(texts.value(QStringLiteral("?"))));
    for (auto it = example.results.cbegin(); it != example.results.cend(); ++it) {
        const QString actual = texts.value(it.key(), QStringLiteral("(nothing shown)"));
        QVERIFY2(actual == it.value(), qPrintable(QStringLiteral("%1: the page says \"%2\", the program shows \"%3\"")
                                                      .arg(it.key(), it.value(), actual)));
    }
    // A message the page does not mention would be a different story from the one it tells.
    for (const char* message : {"warning", "error", "plain"})
        QVERIFY2(!texts.contains(QLatin1String(message)) || example.results.contains(QLatin1String(message)),
                 qPrintable(QStringLiteral("the program also shows the %1 \"%2\"")
                                .arg(QLatin1String(message), texts.value(QLatin1String(message)))));
}

void HelpTests::everyCalculatorHasAnExample()
{
    QSet<QString> operations;
    for (const QString& page : projectPages())
        for (const Example& example : examplesOf(page))
            if (example.results.size() > 1 || !example.results.contains(QStringLiteral("warning")))
                operations.insert(example.operation);
    for (const char* calculation : {"RawSpiritCut", "MashHeads", "WaterDilution", "MixStrength", "SpiritAndWater",
                                    "SugarMash", "GrainMash", "TemperatureCorrection", "BoilingStrength",
                                    "BoilingPoint", "WashStrength", "RefractometerStrength", "WashAlcohol"})
        QVERIFY2(operations.contains(QLatin1String(calculation)),
                 qPrintable(QStringLiteral("no worked example of %1").arg(QLatin1String(calculation))));
}

void HelpTests::messagesPageNamesEveryMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("missing input") << kMissingInput;
    QTest::newRow("no such data") << kNoSuchData;
    QTest::newRow("after above before") << kAfterAboveBefore;
    QTest::newRow("refused key") << kNoSuchDigit;
    QTest::newRow("no settings file") << kSettingsFileMissing;
    QTest::newRow("unread setting") << kUnreadSetting;
    QTest::newRow("settings not written") << kUnableToWrite.arg(QString()).trimmed();
    QTest::newRow("database not opened") << kDatabaseErrorPrefix;
    QTest::newRow("warning caption") << kWarningCaption;
    QTest::newRow("not a number") << errorOf([] { ParseDecimal(QStringLiteral("1..2")); }).remove(QStringLiteral("'1..2'"));
    QTest::newRow("not an integer") << errorOf([] { ParseInteger(QStringLiteral("1.5")); }).remove(QStringLiteral("'1.5'"));
    QTest::newRow("invalid operation") << errorOf([] { RoundToDigit(1e300, 0); });
    QTest::newRow("division by zero") << errorOf([] { divide(Extended(1), Extended(0)); });
    QTest::newRow("overflow") << errorOf([] { store(Extended(1e300) * 1e300); });
}

// Every text the program can show has its entry, word for word, on the page of messages.
void HelpTests::messagesPageNamesEveryMessage()
{
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty() && message != QLatin1String("(no error)"));
    bool ok = true;
    const QString page = decodeCell(readSource(QStringLiteral("messages.html")), &ok);
    QVERIFY2(page.contains(message), qPrintable(QStringLiteral("messages.html does not name \"%1\"").arg(message)));
}

void HelpTests::pagesContentsAndIndexAgree()
{
    const QStringList pages = projectPages();
    const QSet<QString> listed(pages.cbegin(), pages.cend());

    // Every page on disk is compiled, every compiled page exists.
    const QStringList onDisk = QDir(kSources).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QCOMPARE(QSet<QString>(onDisk.cbegin(), onDisk.cend()), listed);

    // Each page is UTF-8 with its charset declared as such (the build writes it in Windows-1251
    // and changes the declaration to match) and has a title.
    for (const QString& page : pages) {
        const QString html = readSource(page);
        QVERIFY2(html.contains(QLatin1String("charset=utf-8")), qPrintable(page + ": no charset=utf-8"));
        QVERIFY2(!html.contains(QChar::ReplacementCharacter), qPrintable(page + ": not UTF-8"));
        QVERIFY2(QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(html).hasMatch(),
                 qPrintable(page + ": no title"));
    }

    // Every page is in the contents; every link anywhere leads to a page that is compiled.
    const QStringList inContents = linksOf(readSource(QStringLiteral("contents.hhc")));
    for (const QString& page : pages)
        QVERIFY2(inContents.contains(page), qPrintable(page + " is not in contents.hhc"));
    QVERIFY2(!linksOf(readSource(QStringLiteral("index.hhk"))).isEmpty(), "index.hhk has no entry");
    for (const QString& source : pages + QStringList{"contents.hhc", "index.hhk"})
        for (const QString& target : linksOf(readSource(source)))
            QVERIFY2(listed.contains(target), qPrintable(source + " links to " + target + ", which is not compiled"));
}

void HelpTests::compiledFileHoldsEveryPage()
{
    const QString chm = QStringLiteral(FERLUND_TEST_HELP_CHM);
    QVERIFY2(QFile::exists(chm), qPrintable(chm + " was not built"));

    QProcess enumerate;
    enumerate.start(QStringLiteral("enum_chmLib"), {chm});
    if (!enumerate.waitForStarted())
        QSKIP("enum_chmLib (Debian package libchm-bin) is not installed");
    QVERIFY(enumerate.waitForFinished());
    QCOMPARE(enumerate.exitCode(), 0);
    QSet<QString> held;
    for (const QString& line : QString::fromUtf8(enumerate.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char('\t'), -1).trimmed();
        if (name.startsWith(QLatin1Char('/')))
            held.insert(name.mid(1));
    }
    for (const QString& name : projectPages() + QStringList{"contents.hhc", "index.hhk", "#SYSTEM"})
        QVERIFY2(held.contains(name), qPrintable(chm + " does not hold " + name));
    // The compiler writes a binary keyword index with every Russian letter turned into "?", and
    // a viewer that finds one shows that instead of index.hhk.
    QVERIFY2(!held.contains(QStringLiteral("$WWKeywordLinks/BTree")), "help.chm has a binary keyword index");

    // The pages inside are the sources in Windows-1251, declared as such.
    QTemporaryDir extracted;
    QVERIFY(extracted.isValid());
    QProcess extract;
    extract.start(QStringLiteral("extract_chmLib"), {chm, extracted.path()});
    QVERIFY(extract.waitForStarted() && extract.waitForFinished());
    QCOMPARE(extract.exitCode(), 0);
    for (const QString& page : projectPages()) {
        const QByteArray bytes = readBytes(QDir(extracted.path()).filePath(page));
        QVERIFY2(bytes.contains("charset=windows-1251"), qPrintable(page + " is not declared Windows-1251"));
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {"-f", "CP1251", "-t", "UTF-8"});
        QVERIFY(iconv.waitForStarted());
        iconv.write(bytes);
        iconv.closeWriteChannel();
        QVERIFY(iconv.waitForFinished());
        QString fromChm = QString::fromUtf8(iconv.readAllStandardOutput());
        fromChm.replace(QLatin1String("charset=windows-1251"), QLatin1String("charset=utf-8"));
        QVERIFY2(fromChm == readSource(page), qPrintable(page + " in help.chm differs from its source"));
    }
}

QTEST_GUILESS_MAIN(HelpTests)
#include "HelpTests.moc"
