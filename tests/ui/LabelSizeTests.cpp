// A label sized from one measurement of its text gets exactly the size QLabel::adjustSize
// gives it, whatever its text, font and the label's own settings.

#include "Fonts.h"
#include "LabelSize.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>

namespace {

using Setting = std::function<void(QLabel&, QWidget& panel)>;

} // namespace

Q_DECLARE_METATYPE(Setting)

class LabelSizeTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void sameAsAdjustSize_data();
    void sameAsAdjustSize();
    void numbersSameAsAdjustSize_data();
    void numbersSameAsAdjustSize();
};

void LabelSizeTests::sameAsAdjustSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<Setting>("setting");

    const Setting plain = [](QLabel&, QWidget&) {};
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("number") << "1234.5" << sans << 8.0 << false << plain;
    QTest::newRow("never had a text") << "" << sans << 8.0 << false << plain;
    QTest::newRow("emptied") << "" << sans << 8.0 << false
                             << Setting([](QLabel& label, QWidget&) { label.setText(QStringLiteral("1")); });
    QTest::newRow("Cyrillic, bold 10 pt") << "Расcчитать ВОДУ" << sans << 10.0 << true << plain;
    QTest::newRow("script face") << "Ферлунд" << "Segoe Script" << 14.0 << false << plain;
    QTest::newRow("two lines") << "Спирт\nвода" << sans << 8.0 << false << plain;
    QTest::newRow("negative") << "-0.25" << sans << 8.0 << false << plain;
    QTest::newRow("E notation") << "1.5E+20" << sans << 8.0 << true << plain;
    QTest::newRow("result and unit") << "12,5 лит." << sans << 8.0 << false << plain;
    QTest::newRow("trailing blanks") << "12  " << sans << 8.0 << false << plain;
    QTest::newRow("leading blanks") << "  12" << sans << 8.0 << false << plain;
    QTest::newRow("degree sign") << "20 \u00B0C" << sans << 8.0 << false << plain;
    QTest::newRow("two readings in both scales")
        << QStringLiteral("1.1538 (35.0 %) \u2192 0.9626 (-10.0 %)") << sans << 10.0 << true << plain;
    QTest::newRow("large bold digits") << "1 111 111" << sans << 24.0 << true << plain;
    QTest::newRow("carriage return") << "1\r2" << sans << 8.0 << false << plain;
    QTest::newRow("line separator") << QStringLiteral("1\u20282") << sans << 8.0 << false << plain;
    QTest::newRow("ampersand") << "A & B" << sans << 8.0 << false << plain;
    QTest::newRow("tab") << "1\t2" << sans << 8.0 << false << plain;
    QTest::newRow("right aligned") << "лит." << sans << 8.0 << false
                                   << Setting([](QLabel& label, QWidget&) { label.setAlignment(Qt::AlignRight); });
    QTest::newRow("centred") << "лит." << sans << 8.0 << false
                             << Setting([](QLabel& label, QWidget&) { label.setAlignment(Qt::AlignCenter); });
    QTest::newRow("bottom") << "лит." << sans << 8.0 << false
                            << Setting([](QLabel& label, QWidget&) { label.setAlignment(Qt::AlignBottom); });
    QTest::newRow("minimum size") << "1" << sans << 8.0 << false
                                  << Setting([](QLabel& label, QWidget&) { label.setMinimumSize(40, 30); });
    QTest::newRow("contents margins") << "1" << sans << 8.0 << false
                                      << Setting([](QLabel& label, QWidget&) { label.setContentsMargins(1, 2, 3, 4); });
    // Labels whose size is more than their text's box: QLabel measures them itself.
    QTest::newRow("margin") << "1" << sans << 8.0 << false
                            << Setting([](QLabel& label, QWidget&) { label.setMargin(3); });
    QTest::newRow("indent") << "1" << sans << 8.0 << false
                            << Setting([](QLabel& label, QWidget&) { label.setIndent(5); });
    QTest::newRow("frame") << "1" << sans << 8.0 << false
                           << Setting([](QLabel& label, QWidget&) { label.setFrameStyle(QFrame::Box); });
    QTest::newRow("word wrap") << "Нет таких данных в таблице" << sans << 8.0 << false
                               << Setting([](QLabel& label, QWidget&) { label.setWordWrap(true); });
    QTest::newRow("rich text") << "<b>1</b> лит." << sans << 8.0 << false << plain;
    QTest::newRow("shortcut of a buddy") << "&Объём" << sans << 8.0 << false
                                         << Setting([](QLabel& label, QWidget& panel) {
                                                label.setBuddy(new QLineEdit(&panel));
                                            });
}

void LabelSizeTests::sameAsAdjustSize()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(Setting, setting);

    QWidget panel;
    panel.resize(400, 200);
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    auto made = [&] {
        auto* label = new QLabel(&panel);
        label->setFont(font);
        setting(*label, panel);
        label->setText(text);
        label->resize(1, 1);
        return label;
    };
    QLabel* byQt = made();
    QLabel* measured = made();
    byQt->adjustSize();
    QCOMPARE(NaturalSize(measured), byQt->size());
    SizeToText(measured);
    QCOMPARE(measured->size(), byQt->size());
}

// Results are measured from their characters' advances rather than laid out: any number, with
// or without its unit, in any face, size and weight, gets the box QLabel lays it out in, kerned
// pairs included.
void LabelSizeTests::numbersSameAsAdjustSize_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    for (const char* family : {"MS Sans Serif", "Segoe Script", "DejaVu Sans", "Liberation Serif"}) {
        for (const qreal points : {6.5, 8.0, 10.0, 14.0}) {
            for (const bool bold : {false, true}) {
                const QByteArray name =
                    QByteArray(family) + ' ' + QByteArray::number(points) + (bold ? " bold" : "");
                QTest::newRow(name.constData()) << QString::fromLatin1(family) << points << bold;
            }
        }
    }
}

void LabelSizeTests::numbersSameAsAdjustSize()
{
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);

    QWidget panel;
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    QLabel byQt(&panel);
    QLabel measured(&panel);
    byQt.setFont(font);
    measured.setFont(font);
    // A fixed seed: a failure is the same failure on the next run.
    QRandomGenerator random(20261212);
    static const QString characters = QStringLiteral("0123456789.,-+E =()%\u2192кгрмлитЛГЁёАТуьРVf:");
    for (int round = 0; round < 600; ++round) {
        QString text;
        const int length = 1 + static_cast<int>(random.bounded(14));
        for (int i = 0; i < length; ++i)
            text += characters[static_cast<int>(random.bounded(characters.size()))];
        byQt.setText(text);
        measured.setText(text);
        byQt.adjustSize();
        QVERIFY2(NaturalSize(&measured) == byQt.size(), qPrintable(QStringLiteral("\"%1\"").arg(text)));
    }
}

QTEST_MAIN(LabelSizeTests)
#include "LabelSizeTests.moc"
