// The desktop program's print switches, run as a user runs them: the register of a
// ledger printed to PDF without a window, and the failures as messages with status 1.
#include "model/NewLedger.h"
#include "model/PackedDate.h"
#include "persist/LedgerData.h"
#include "persist/NativeFile.h"
#include "tests/register/PdfPages.h"
#include "tests/support/LedgerBuilder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Category index for every generated line.
constexpr int CAT_FOOD = 3;

CLedgerData Ledger(int nLines)
{
    CLedgerData data;
    data.m_curs = CNewLedger::Currencies();
    data.m_cats = CNewLedger::Categories();
    for (int i = 0; i < nLines; ++i)
        data.m_lines.push_back(
            support::Line(MakeDate(2024, 1 + i / 300 % 12, 1 + i % 28), 0, CAT_FOOD, -support::U(100 + i % 50),
                          QStringLiteral("食品")));
    return data;
}

} // namespace

class TestPrintCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfOfTheRegister_data();
    void pdfOfTheRegister();
    void failuresAreMessages_data();
    void failuresAreMessages();

private:
    struct SRun
    {
        // Stays -1 when the program times out or does not exit normally.
        int nExit = -1;
        QString strErr;
    };
    // Runs the desktop program offscreen in the test folder and returns its exit code and standard
    // error; relative file names in args resolve against m_dir.
    SRun Run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program's settings store goes to the test's folder, not the user's.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(PENNYFOLD_DESKTOP), args);
        // Waits up to 120 seconds; on timeout the process is killed and an empty SRun, with exit
        // -1 and no message, is returned.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    QString Write(const QString& strName, const QByteArray& bytes)
    {
        const QString strPath = m_dir.filePath(strName);
        QFile file(strPath);
        // A failed write only warns, and the path is still returned, so the test fails on the
        // program's result instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
            qWarning("could not write %s", qPrintable(strPath));
        return strPath;
    }

    // One folder per test object, shared by every row of both tests and removed when the object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestPrintCli::pdfOfTheRegister_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("an empty ledger is one page") << 0;
    QTest::newRow("many lines take many pages") << 400;
}

void TestPrintCli::pdfOfTheRegister()
{
    QFETCH(int, lines);
    // File names carry the row's line count, so rows sharing m_dir do not overwrite each other.
    const QString strLedger = Write(QStringLiteral("book%1.ldr").arg(lines), CNativeFile::Write(Ledger(lines), QString()));
    const QString strPdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(lines));
    const SRun run = Run({QStringLiteral("--pdf"), strPdf, strLedger});
    QCOMPARE(run.nExit, 0);
    const int nPages = PdfPageCount(strPdf);
    // The register shows one month at a time: the last month's lines are what it prints.
    if (lines == 0)
        QCOMPARE(nPages, 1);
    else
        QVERIFY2(nPages > 1, qPrintable(QString::number(nPages)));
}

void TestPrintCli::failuresAreMessages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("fileToCheck");
    QTest::newRow("damaged ledger") << QStringList{"--pdf", "damaged.pdf", "damaged.ldr"} << QStringLiteral("damaged.pdf");
    QTest::newRow("missing ledger") << QStringList{"--pdf", "missing.pdf", "nothing-here.ldr"} << QStringLiteral("missing.pdf");
    QTest::newRow("unwritable output") << QStringList{"--pdf", "no-such-folder/out.pdf", "good.ldr"} << QString();
    QTest::newRow("no file to print") << QStringList{"--pdf", "alone.pdf"} << QStringLiteral("alone.pdf");
    QTest::newRow("switch without its value") << QStringList{"good.ldr", "--pdf"} << QString();
    QTest::newRow("unknown printer") << QStringList{"--print-to", "no printer of this name", "good.ldr"} << QString();
}

void TestPrintCli::failuresAreMessages()
{
    QFETCH(QStringList, args);
    QFETCH(QString, fileToCheck);
    const QByteArray good = CNativeFile::Write(Ledger(3), QString());
    // A ledger file cut short in its payload.
    Write(QStringLiteral("damaged.ldr"), good.left(good.size() - 20));
    // Written for each row, since some rows print good.ldr and the damaged file needs an intact
    // one to be cut from.
    Write(QStringLiteral("good.ldr"), good);
    const SRun run = Run(args);
    QCOMPARE(run.nExit, 1);
    QVERIFY2(!run.strErr.trimmed().isEmpty(), "no message on stderr");
    // The program's own lines speak Japanese as the rest of the program does.
    for (const QString& strLine : run.strErr.split(QLatin1Char('\n'))) {
        // Only lines with the program's prefix are checked, so other lines on standard error may
        // be plain ASCII.
        if (strLine.startsWith(QLatin1String("pennyfold: ")))
            QVERIFY2(std::any_of(strLine.cbegin(), strLine.cend(), [](QChar c) { return c.unicode() > 0x7F; }),
                     qPrintable(strLine));
    }
    // Rows naming an output file must not leave it behind after failing; an empty name means
    // nothing is checked.
    if (!fileToCheck.isEmpty())
        QVERIFY(!QFile::exists(m_dir.filePath(fileToCheck)));
}

QTEST_MAIN(TestPrintCli)
#include "tst_printcli.moc"
