/*
 * Runs the holidays subcommand of the command-line tool through clirun::Cli and checks the SRun it
 * returns: exit code, stdout and stderr. One test compares a whole year's list of date-tab-name
 * lines, and another checks fragments of a second year plus its line count. A data-driven test
 * feeds malformed, out-of-range and extra arguments and expects each to be refused the same way.
 */
#include "CliRunner.h"

#include <QTest>

// pennyfold-cli holidays, run as a user runs it.
class TestCliHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yearOfTheAccession();
    void yearWithTheDayBetween();
    void badYears_data();
    void badYears();
};

void TestCliHolidays::yearOfTheAccession()
{
    // The whole expected output is compared as one string, so line order (by date) and the newline
    // after the last line both matter.
    const clirun::SRun run = clirun::Cli({"holidays", "2019"});
    QCOMPARE(run.nExit, 0);
    // A successful run writes nothing at all to stderr.
    QCOMPARE(run.strErr, QString());
    // Twenty-two lines, one per holiday, each a date, a tab and the name; substitute days and days
    // between two holidays get lines of their own.
    QCOMPARE(run.strOut, QStringLiteral("2019-01-01\t元日\n"
                                        "2019-01-14\t成人の日\n"
                                        "2019-02-11\t建国記念の日\n"
                                        "2019-03-21\t春分の日\n"
                                        "2019-04-29\t昭和の日\n"
                                        "2019-04-30\t国民の休日\n"
                                        "2019-05-01\t即位の日\n"
                                        "2019-05-02\t国民の休日\n"
                                        "2019-05-03\t憲法記念日\n"
                                        "2019-05-04\tみどりの日\n"
                                        "2019-05-05\tこどもの日\n"
                                        "2019-05-06\t振替休日\n"
                                        "2019-07-15\t海の日\n"
                                        "2019-08-11\t山の日\n"
                                        "2019-08-12\t振替休日\n"
                                        "2019-09-16\t敬老の日\n"
                                        "2019-09-23\t秋分の日\n"
                                        "2019-10-14\t体育の日\n"
                                        "2019-10-22\t即位礼正殿の儀\n"
                                        "2019-11-03\t文化の日\n"
                                        "2019-11-04\t振替休日\n"
                                        "2019-11-23\t勤労感謝の日\n"));
}

void TestCliHolidays::yearWithTheDayBetween()
{
    // Only parts of this year's output are checked, so the three September lines are matched as
    // one block to pin their order and adjacency.
    const clirun::SRun run = clirun::Cli({"holidays", "2026"});
    QCOMPARE(run.nExit, 0);
    QVERIFY(run.strOut.contains(QStringLiteral("2026-05-06\t振替休日\n")));
    QVERIFY(run.strOut.contains(QStringLiteral("2026-09-21\t敬老の日\n"
                                               "2026-09-22\t国民の休日\n"
                                               "2026-09-23\t秋分の日\n")));
    QVERIFY(run.strOut.contains(QStringLiteral("2026-10-12\tスポーツの日\n")));
    // Every printed line ends with a newline, so counting newlines counts holidays: 18 for this
    // year.
    QCOMPARE(run.strOut.count(QLatin1Char('\n')), 18);
}

void TestCliHolidays::badYears_data()
{
    // The single column is the whole argument list after the program name.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no year") << QStringList{"holidays"};
    QTest::newRow("not a number") << QStringList{"holidays", "heisei"};
    QTest::newRow("trailing letters") << QStringList{"holidays", "2026x"};
    // A leading sign is refused even though the digits after it form an accepted year.
    QTest::newRow("signed") << QStringList{"holidays", "+2026"};
    // Years outside the accepted range are refused exactly like malformed ones, with the same exit
    // code and no output.
    QTest::newRow("before the holiday law") << QStringList{"holidays", "1947"};
    QTest::newRow("after the known equinoxes") << QStringList{"holidays", "2151"};
    QTest::newRow("two years") << QStringList{"holidays", "2025", "2026"};
}

void TestCliHolidays::badYears()
{
    QFETCH(QStringList, args);
    const clirun::SRun run = clirun::Cli(args);
    // Exit code 2 for every bad argument list, whether the fault is syntax, range or argument
    // count.
    QCOMPARE(run.nExit, 2);
    QCOMPARE(run.strOut, QString());
    // Only the program-name prefix is fixed, so the message wording after it is not tested.
    QVERIFY(run.strErr.startsWith(QStringLiteral("pennyfold-cli: ")));
}

QTEST_GUILESS_MAIN(TestCliHolidays)
#include "tst_cliholidays.moc"
