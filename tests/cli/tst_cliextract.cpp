// pennyfold-cli extract and balances: the extraction saved as a new ledger, the balance list.
#include "CliRunner.h"
#include "model/NewLedger.h"
#include "model/PackedDate.h"
#include "persist/LedgerData.h"
#include "tests/support/LedgerBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using support::Line;
using support::U;

// Category numbers used by the Household ledger's lines.
enum : int { CAT_REMARK = 0, CAT_CARRY = 1, CAT_INCOME = 2, CAT_FOOD = 3, CAT_SAVINGS = 14 };

// Two currencies. The 2024/1/5 line pays 500 in food and carries a second part of 500 in savings.
// The 2024/2/1 income line is in the second currency, the one --currency $ selects.
CLedgerData Household()
{
    CLedgerData data;
    data.m_curs = support::Currencies(2);
    data.m_cats = CNewLedger::Categories();
    data.m_lines = {Line(MakeDate(2024, 1, 1), 0, CAT_CARRY, U(10000), QStringLiteral("繰越")),
                    Line(MakeDate(2024, 1, 5), 0, CAT_FOOD, -U(500), QStringLiteral("牛乳パン，牛乳；ATM"), CAT_SAVINGS,
                         U(500)),
                    Line(MakeDate(2024, 1, 6), 0, CAT_FOOD, -U(300), QStringLiteral("牛乳瓶")),
                    Line(MakeDate(2024, 1, 7), 0, CAT_SAVINGS, -U(2000), QStringLiteral("みずほ")),
                    Line(MakeDate(2024, 2, 1), 1, CAT_INCOME, U(50), QStringLiteral("給与"))};
    return data;
}

// The ledger lines as the tool shows them, without positions.
QStringList Shown(const QString& strPath)
{
    // The tool prints each line with its position as the first tab field. section keeps everything
    // from the second field on.
    QStringList lines = clirun::Cli({"show", strPath}).strOut.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.section(u'\t', 1);
    return lines;
}

QByteArray Bytes(const QString& strPath)
{
    QFile file(strPath);
    // A file that cannot be read gives an empty array. That is why the CSV is checked to be
    // non-empty before the two are compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCliExtract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extract_data();
    void extract();
    void extractionWritesAsTheLedgerSaves();
    void extractErrors_data();
    void extractErrors();
    void balances();

private:
    using Run = clirun::SRun;
    // Rewrites household.ldr in the shared directory on each call and returns its path.
    QString Input() { return clirun::WriteLedger(m_dir, QStringLiteral("household.ldr"), Household()); }

    // One temporary directory serves every test in the class and is removed when the object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestCliExtract::extract_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");

    // Fields: date, category, in, out, account, balance, description, errors.
    QTest::newRow("counter category becomes the line's")
        << QStringList{"--category", "預貯金"}
        << QStringList{"24/ 1/ 5\t預貯金\t\t\t500\t500\t牛乳パン，牛乳；ATM\t", "       7\t預貯金\t\t\t-2000\t-1500\tみずほ\t"};
    // Filtering on food plus the text keeps only the food part of the 1/5 line: 500 out, then 300
    // more, gives -800.
    QTest::newRow("main part loses its counter part")
        << QStringList{"--category", "食料", "--text", "牛乳"}
        << QStringList{"24/ 1/ 5\t食料\t\t500\t\t-500\t牛乳パン，牛乳；ATM\t", "       6\t食料\t\t300\t\t-800\t牛乳瓶\t"};
    // Matching whole items drops the 1/6 line, where the word is only part of an item. The 1/5
    // line keeps both its parts, so -500 + 500 = 0.
    QTest::newRow("word unit finds a later whole item")
        << QStringList{"--text", "牛乳", "--word"}
        << QStringList{"24/ 1/ 5\t食料；預貯金\t\t500\t500\t0\t牛乳パン，牛乳；ATM\t"};
    QTest::newRow("currency as the dialog lists it") << QStringList{"--currency", "$"}
                                                     << QStringList{"24/ 2/ 1\t収入\t50\t\t\t50\t給与\t"};
    QTest::newRow("base currency as 円") << QStringList{"--currency", "円", "--text", "繰越"}
                                         << QStringList{"24/ 1/ 1\t繰越\t\t\t\t10000\t繰越\t"};
}

void TestCliExtract::extract()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const QString strOut = m_dir.filePath(QStringLiteral("result.ldr"));
    // Each data row writes a new result, so a file left by an earlier row cannot pass the check.
    QFile::remove(strOut);
    // A successful extraction prints nothing to either stream and exits with 0.
    const Run run = clirun::Cli(QStringList{"extract", Input(), strOut} + options);
    QCOMPARE(run.strErr, QString());
    QCOMPARE(run.nExit, 0);
    QCOMPARE(run.strOut, QString());
    QCOMPARE(Shown(strOut), lines);
}

void TestCliExtract::extractionWritesAsTheLedgerSaves()
{
    // Every line extracted: the new ledger holds what the source holds, so its CSV is the
    // source's, and its lists are the source's (the dollar line keeps its currency).
    const QString strIn = Input();
    const QString strCsv = m_dir.filePath(QStringLiteral("all.csv"));
    const QString strConverted = m_dir.filePath(QStringLiteral("converted.csv"));
    QCOMPARE(clirun::Cli({"extract", strIn, strCsv}).nExit, 0);
    QCOMPARE(clirun::Cli({"convert", strIn, strConverted}).nExit, 0);
    QVERIFY(!Bytes(strCsv).isEmpty());
    QCOMPARE(Bytes(strCsv), Bytes(strConverted));

    // A password protected input is opened with --password.
    const QString strSecret = m_dir.filePath(QStringLiteral("secret.ldr"));
    // Writes a password-protected copy of the same ledger.
    QCOMPARE(clirun::Cli({"convert", strIn, strSecret, "--new-password", "pw"}).nExit, 0);
    const QString strOut = m_dir.filePath(QStringLiteral("fromsecret.ldr"));
    QCOMPARE(clirun::Cli({"extract", strSecret, strOut, "--currency", "$", "--password", "pw"}).nExit, 0);
    // Only the dollar line matches --currency $.
    QCOMPARE(Shown(strOut).size(), 1);
}

// A run where nothing matches exits with 1 and the no-data message. Unknown options or a missing
// output exit with 2, with the message left unchecked.
void TestCliExtract::extractErrors_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("nExit");
    QTest::addColumn<QString>("message");

    QTest::newRow("no match") << QStringList{"--text", "米"} << 1 << "表示すべきデータはありません。";
    // 備考 is nobody's counter category here: no line matches it.
    QTest::newRow("備考 without remark lines") << QStringList{"--category", "備考"} << 1
                                               << "表示すべきデータはありません。";
    QTest::newRow("unknown category") << QStringList{"--category", "宇宙旅行"} << 2 << "";
    QTest::newRow("unknown currency") << QStringList{"--currency", "\\"} << 2 << "";
    QTest::newRow("missing output") << QStringList{} << 2 << "";
}

void TestCliExtract::extractErrors()
{
    QFETCH(QStringList, options);
    QFETCH(int, nExit);
    QFETCH(QString, message);
    const QString strOut = m_dir.filePath(QStringLiteral("none.ldr"));
    QStringList args{"extract", Input()};
    // With no options the output path is left off as well, giving the missing-output case.
    if (!options.isEmpty())
        args << strOut << options;
    const Run run = clirun::Cli(args);
    QCOMPARE(run.nExit, nExit);
    // No failing run leaves an output file behind.
    QVERIFY(!QFile::exists(strOut));
    QVERIFY(!run.strErr.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(run.strErr, message + u'\n');
}

void TestCliExtract::balances()
{
    const Run run = clirun::Cli({"balances", Input()});
    QCOMPARE(run.strErr, QString());
    QCOMPARE(run.nExit, 0);
    // Date, category, account, balance, description: the list hides income and expense.
    QCOMPARE(run.strOut, QStringLiteral("24/ 1/ 7\t繰越\t\t\\7,700\t\n"
                                        "       5\t預貯金\t-\\500\t\\7,200\tATM\n"
                                        "       7\t預貯金\t\\2,000\t\\9,200\tみずほ\n"
                                        "24/ 2/ 1\t繰越\t\t$50.00\t\n"));

    // Without a carry-over balance or an account there is nothing to list.
    CLedgerData plain;
    plain.m_curs = CNewLedger::Currencies();
    plain.m_cats = CNewLedger::Categories();
    // A single food line of zero has no carry-over and no account, so the run exits with 1.
    plain.m_lines = {Line(MakeDate(2024, 1, 1), 0, CAT_FOOD, 0)};
    const Run empty = clirun::Cli({"balances", clirun::WriteLedger(m_dir, QStringLiteral("plain.ldr"), plain)});
    QCOMPARE(empty.nExit, 1);
    QCOMPARE(empty.strErr, QStringLiteral("表示すべきデータはありません。\n"));
}

// Runs without a GUI application, since every test drives the command-line tool.
QTEST_GUILESS_MAIN(TestCliExtract)
#include "tst_cliextract.moc"
