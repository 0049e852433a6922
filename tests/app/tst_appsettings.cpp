/*
 * Exercises the stored settings and the recent-file list against one INI file in a temporary
 * directory. Each test writes keys through a fresh QSettings and drops it inside a block so the
 * values reach the file, then opens a second store and checks what CAppSettings or CRecentFileList
 * reads from it or writes to it. init deletes the file before every test, so each one starts from
 * an empty store. Data-driven tests pair a _data function that lists rows with a function that
 * fetches them through QFETCH. The checks cover the layout version, first-run defaults, the
 * layout's key names, bounds on stored numbers, colour slots, font choice, and the recent list's
 * order, length and menu names.
 */
#include "app/AppSettings.h"
#include "app/RecentFileList.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestAppSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstRunGivesDefaults();
    void layoutVersion_data();
    void layoutVersion();
    void valuesRoundTrip();
    void colorSlot_data();
    void colorSlot();
    void storedSizesAreBounded_data();
    void storedSizesAreBounded();
    void smallFontHeight_data();
    void smallFontHeight();
    void preferredViewFace_data();
    void preferredViewFace();
    void reopenCandidate_data();
    void reopenCandidate();
    void recentListKeepsFourDistinct();
    void recentMenuNames_data();
    void recentMenuNames();
    void recentListSkipsGapsWhenLoading();

private:
    // Every store the tests open shares this single file inside the temporary directory.
    QString IniPath() const { return m_dir.filePath(QStringLiteral("store.ini")); }
    // Returns a new QSettings on each call; QSettings writes its changes to the file when
    // destroyed, so tests end a writing store's scope before a reading store is opened.
    std::unique_ptr<QSettings> Store() const
    {
        return std::make_unique<QSettings>(IniPath(), QSettings::IniFormat);
    }

    // The directory lasts as long as the test object, and only the INI file inside it is removed
    // between tests.
    QTemporaryDir m_dir;
};

void TestAppSettings::init()
{
    // Deletes the file left by the previous test so no keys carry over; when there is no file,
    // nothing happens.
    QFile::remove(IniPath());
}

void TestAppSettings::firstRunGivesDefaults()
{
    auto pStore = Store();
    // On an empty store the check reports a discard and writes the current version, which then is
    // the store's only key.
    QVERIFY(CAppSettings::CheckLayoutVersion(*pStore));
    QCOMPARE(pStore->value(QStringLiteral("Settings/AppVersion")).toString(), QStringLiteral("3.00.471"));

    CAppSettings settings;
    // The face name and the calculator path are used because the store holds none; the empty
    // calendar path is kept as given.
    settings.Load(*pStore, QStringLiteral("IPAGothic"), QStringLiteral("/usr/bin/calc"), QString());
    QCOMPARE(settings.m_nAppStatus, std::uint32_t(AS_OPEN_LAST_FILE));
    QCOMPARE(settings.m_nCellGap, 30);
    QCOMPARE(settings.m_nBarGap, 50);
    QCOMPARE(settings.m_nViewFontHeight, 120);
    QCOMPARE(settings.m_strViewFontFaceName, QStringLiteral("IPAGothic"));
    QCOMPARE(settings.m_strCalcAppPath, QStringLiteral("/usr/bin/calc"));
    QCOMPARE(settings.m_strCalenderAppPath, QString());
    QCOMPARE(settings.m_ptRecEditDlg, QPoint(NO_POSITION, NO_POSITION));
    QCOMPARE(settings.m_ptInputDlg, QPoint(NO_POSITION, NO_POSITION));
    QCOMPARE(settings.m_ptPickListDlg, QPoint(NO_POSITION, NO_POSITION));
    QCOMPARE(settings.m_nPreviewPages, 0);
    QVERIFY(settings.m_pickList.isEmpty());
    QVERIFY(settings.m_recentFiles.IsEmpty());
    // Every slot from 0 to COLOR_SLOTS - 1 falls back to COLOR_DEFAULT when no colour is stored.
    for (int i = 0; i < CAppSettings::COLOR_SLOTS; ++i)
        QCOMPARE(settings.ColorSlot(i), CAppSettings::COLOR_DEFAULT);
    // Loading writes nothing.
    QCOMPARE(pStore->allKeys(), QStringList{QStringLiteral("Settings/AppVersion")});
}

void TestAppSettings::layoutVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("older release") << QStringLiteral("3.00.470") << true;
    // Any stored version that is not identical to the current one discards the layout, even when
    // the only difference is a trailing space.
    QTest::newRow("other text") << QStringLiteral("3.00.471 ") << true;
    QTest::newRow("same release") << QStringLiteral("3.00.471") << false;
}

void TestAppSettings::layoutVersion()
{
    QFETCH(QString, stored);
    QFETCH(bool, discarded);
    {
        auto pStore = Store();
        pStore->setValue(QStringLiteral("Settings/AppVersion"), stored);
        // The Workspace keys, nested ones included, are the ones a discard removes; the Style key
        // stands for a setting that must survive.
        pStore->setValue(QStringLiteral("Workspace/State"), QByteArray("layout"));
        pStore->setValue(QStringLiteral("Workspace/Bars/Item"), 3);
        pStore->setValue(QStringLiteral("Style/CellGap"), 40);
    }
    // A second store reads back the file written above; the check then modifies this store, and
    // the lines below read from it.
    auto pStore = Store();
    QCOMPARE(CAppSettings::CheckLayoutVersion(*pStore), discarded);
    QCOMPARE(pStore->contains(QStringLiteral("Workspace/State")), !discarded);
    QCOMPARE(pStore->contains(QStringLiteral("Workspace/Bars/Item")), !discarded);
    // Whatever was stored, the version is the current one afterwards.
    QCOMPARE(pStore->value(QStringLiteral("Settings/AppVersion")).toString(), QStringLiteral("3.00.471"));
    QCOMPARE(pStore->value(QStringLiteral("Style/CellGap")).toInt(), 40);
}

void TestAppSettings::valuesRoundTrip()
{
    CAppSettings written;
    // The extra bit beside the named flags checks that the status comes back as the whole number
    // that was saved.
    written.m_nAppStatus = AS_EXTENDED | AS_COPY_HEADER | 0x8000;
    written.m_strCalcAppPath = QStringLiteral("/opt/電卓");
    written.m_strCalenderAppPath = QStringLiteral("/opt/cal");
    written.m_nViewFontHeight = 110;
    written.m_strViewFontFaceName = QStringLiteral("IPAPGothic");
    written.m_ptRecEditDlg = QPoint(10, -20);
    written.m_ptInputDlg = QPoint(NO_POSITION, NO_POSITION);
    written.m_ptPickListDlg = QPoint(300, 400);
    written.m_nPreviewPages = 2;
    // The entries hold tab-separated fields, some of them empty, so leading and trailing tabs must
    // survive the store.
    written.m_pickList = {QStringLiteral("円\t食費\t"), QStringLiteral("\t\tコンビニ")};
    // The file added last is listed first, so File1 below holds the second path.
    written.m_recentFiles.Add(QStringLiteral("/home/u/a.csv"));
    written.m_recentFiles.Add(QStringLiteral("/home/u/家計.ldr"));
    {
        auto pStore = Store();
        // Together, the four save calls write every value that the reading half compares.
        written.SaveAtExit(*pStore);
        written.SaveStatus(*pStore);
        written.SaveProgramPaths(*pStore);
        written.SaveViewFont(*pStore);
    }

    auto pStore = Store();
    // The names of the store's layout, as other releases read them.
    QCOMPARE(pStore->value(QStringLiteral("Settings/dlgPosY")).toInt(), -20);
    QCOMPARE(pStore->value(QStringLiteral("Settings/dlgInputPosX")).toInt(), NO_POSITION);
    QCOMPARE(pStore->value(QStringLiteral("PickList/dlgPosX")).toInt(), 300);
    // Count holds the number of entries and the Fmt keys are numbered from 0, so Fmt1 is the
    // second entry.
    QCOMPARE(pStore->value(QStringLiteral("PickList/Count")).toInt(), 2);
    QCOMPARE(pStore->value(QStringLiteral("PickList/Fmt1")).toString(), QStringLiteral("\t\tコンビニ"));
    QCOMPARE(pStore->value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/home/u/家計.ldr"));
    QCOMPARE(pStore->value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/home/u/a.csv"));
    // Only as many File keys as there are entries are written.
    QVERIFY(!pStore->contains(QStringLiteral("Recent File List/File3")));
    QCOMPARE(pStore->value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
    QCOMPARE(pStore->value(QStringLiteral("Style/ViewFontFaceName")).toString(), QStringLiteral("IPAPGothic"));

    CAppSettings read;
    // These arguments apply only to keys that are absent, so values from the store replace all
    // three.
    read.Load(*pStore, QStringLiteral("unused"), QStringLiteral("unused"), QStringLiteral("unused"));
    QCOMPARE(read.m_nAppStatus, written.m_nAppStatus);
    QCOMPARE(read.m_strCalcAppPath, written.m_strCalcAppPath);
    QCOMPARE(read.m_strCalenderAppPath, written.m_strCalenderAppPath);
    QCOMPARE(read.m_nViewFontHeight, 110);
    QCOMPARE(read.m_strViewFontFaceName, written.m_strViewFontFaceName);
    QCOMPARE(read.m_ptRecEditDlg, written.m_ptRecEditDlg);
    QCOMPARE(read.m_ptInputDlg, written.m_ptInputDlg);
    QCOMPARE(read.m_ptPickListDlg, written.m_ptPickListDlg);
    QCOMPARE(read.m_nPreviewPages, 2);
    QCOMPARE(read.m_pickList, written.m_pickList);
    QCOMPARE(read.m_recentFiles.Files(), written.m_recentFiles.Files());
}

void TestAppSettings::colorSlot_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<quint32>("slot");
    QTest::newRow("absent") << QVariant() << quint32(CAppSettings::COLOR_DEFAULT);
    // A stored value of all ones reads as COLOR_DEFAULT, whether it is written as signed or
    // unsigned text; 0 is kept as a real colour.
    QTest::newRow("signed all ones") << QVariant(QStringLiteral("-1")) << quint32(CAppSettings::COLOR_DEFAULT);
    QTest::newRow("unsigned all ones") << QVariant(QStringLiteral("4294967295")) << quint32(CAppSettings::COLOR_DEFAULT);
    QTest::newRow("black is a colour") << QVariant(0) << quint32(0);
    QTest::newRow("red as text") << QVariant(QStringLiteral("255")) << quint32(0xFF);
    QTest::newRow("not a number") << QVariant(QStringLiteral("red")) << quint32(CAppSettings::COLOR_DEFAULT);
    // 4294967296 is one more than the 32-bit maximum, so it gives the default instead of wrapping
    // to 0.
    QTest::newRow("beyond 32 bits") << QVariant(QStringLiteral("4294967296")) << quint32(CAppSettings::COLOR_DEFAULT);
}

void TestAppSettings::colorSlot()
{
    QFETCH(QVariant, stored);
    QFETCH(quint32, slot);
    {
        auto pStore = Store();
        // The absent row writes no key at all, so a missing value can be compared with the stored
        // ones.
        if (stored.isValid())
            pStore->setValue(QStringLiteral("Style/AppColor7"), stored);
        // Slot 0 gets a fixed colour of its own to show that one slot's value does not affect
        // another's.
        pStore->setValue(QStringLiteral("Style/AppColor0"), 0x123456);
    }
    auto pStore = Store();
    CAppSettings settings;
    settings.Load(*pStore, QString(), QString(), QString());
    QCOMPARE(settings.ColorSlot(7), slot);
    QCOMPARE(settings.ColorSlot(0), std::uint32_t(0x123456));
    // Slot 15 has nothing stored and -1 is negative; both give COLOR_DEFAULT.
    QCOMPARE(settings.ColorSlot(15), CAppSettings::COLOR_DEFAULT);
    QCOMPARE(settings.ColorSlot(-1), CAppSettings::COLOR_DEFAULT);
}

void TestAppSettings::storedSizesAreBounded_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // Loaded numbers are bounded: the cell gap to 0 .. 1000, the font height to at least 10, and
    // the pick-list count to 0 .. 10.
    QTest::newRow("negative cell gap") << QStringLiteral("Style/CellGap") << QStringLiteral("-5") << 0;
    QTest::newRow("huge cell gap") << QStringLiteral("Style/CellGap") << QStringLiteral("2000000000") << 1000;
    QTest::newRow("zero font height") << QStringLiteral("Style/ViewFontHeight") << QStringLiteral("0") << 10;
    QTest::newRow("pick list count beyond history") << QStringLiteral("PickList/Count") << QStringLiteral("5000") << 10;
    QTest::newRow("negative pick list count") << QStringLiteral("PickList/Count") << QStringLiteral("-3") << 0;
}

void TestAppSettings::storedSizesAreBounded()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    {
        auto pStore = Store();
        // The value is stored as text, which Load must turn into a number before bounding it.
        pStore->setValue(key, stored);
    }
    auto pStore = Store();
    CAppSettings settings;
    settings.Load(*pStore, QString(), QString(), QString());
    // Each key is checked on the field it fills; the pick-list count is checked as the number of
    // entries loaded, even though no Fmt keys exist.
    if (key == QLatin1String("Style/CellGap"))
        QCOMPARE(settings.m_nCellGap, expected);
    else if (key == QLatin1String("Style/ViewFontHeight"))
        QCOMPARE(settings.m_nViewFontHeight, expected);
    else
        QCOMPARE(int(settings.m_pickList.size()), expected);
}

void TestAppSettings::smallFontHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("small");
    // The small height is three quarters of the height, truncated, but never below 90: 100 gives
    // 75, raised to 90; 160 gives 120; 130 gives 97, from 97.5.
    QTest::newRow("floor") << 100 << 90;
    QTest::newRow("three quarters") << 160 << 120;
    QTest::newRow("eleven points") << 110 << 90;
    QTest::newRow("integer division") << 130 << 97;
}

void TestAppSettings::smallFontHeight()
{
    QFETCH(int, height);
    QFETCH(int, small);
    QCOMPARE(CAppSettings::SmallFontHeight(height), small);
}

void TestAppSettings::preferredViewFace_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("face");
    // Sorted as the font database lists them: the CJK fallback face comes first.
    QTest::newRow("gothic before a fallback sans")
        << QStringList{"Droid Sans Fallback", "IPA Pゴシック", "IPA P明朝", "IPAゴシック", "IPA明朝"}
        << QStringLiteral("IPA Pゴシック");
    // A horizontal gothic face beats the fallback sans even when the sans is listed first.
    QTest::newRow("english gothic name") << QStringList{"Droid Sans Fallback", "IPAGothic", "IPAMincho"}
                                         << QStringLiteral("IPAGothic");
    // Noto Sans CJK JP beats an IPA gothic; without any gothic the fallback sans beats a mincho.
    QTest::newRow("noto cjk jp first")
        << QStringList{"Droid Sans Fallback", "IPAGothic", "Noto Sans CJK JP"} << QStringLiteral("Noto Sans CJK JP");
    QTest::newRow("sans without a gothic") << QStringList{"Droid Sans Fallback", "IPAMincho"}
                                           << QStringLiteral("Droid Sans Fallback");
    // Names starting with @ are never chosen, and when nothing else is listed the result is an
    // empty string.
    QTest::newRow("only mincho") << QStringList{"@IPAGothic", "IPAMincho"} << QStringLiteral("IPAMincho");
    QTest::newRow("vertical faces only") << QStringList{"@IPAGothic"} << QString();
}

void TestAppSettings::preferredViewFace()
{
    QFETCH(QStringList, families);
    QFETCH(QString, face);
    QCOMPARE(CAppSettings::PreferredViewFace(families), face);
}

void TestAppSettings::reopenCandidate_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("candidate");
    // The first file with a native extension beats text files listed before it, and an upper-case
    // extension also counts; with no native file the first entry is chosen, and an empty list
    // gives an empty string.
    QTest::newRow("native after text") << QStringList{"/a.csv", "/b.ldr"} << QStringLiteral("/b.ldr");
    QTest::newRow("text alone") << QStringList{"/a.csv"} << QStringLiteral("/a.csv");
    QTest::newRow("upper case first") << QStringList{"/B.CCR", "/c.ldr"} << QStringLiteral("/B.CCR");
    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("extension only at the end") << QStringList{"/x.ldr.bak", "/y.txt"} << QStringLiteral("/x.ldr.bak");
}

void TestAppSettings::reopenCandidate()
{
    QFETCH(QStringList, files);
    QFETCH(QString, candidate);
    CRecentFileList list;
    // Add puts a file at the front, so adding in reverse builds the list in the row's order, as
    // the next line checks.
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        list.Add(files.at(i));
    QCOMPARE(list.Files(), files);
    QCOMPARE(list.ReopenCandidate(), candidate);
}

void TestAppSettings::recentListKeepsFourDistinct()
{
    CRecentFileList list;
    for (const char* sz : {"/1.ldr", "/2.ldr", "/3.ldr", "/4.ldr", "/5.ldr"})
        list.Add(QString::fromLatin1(sz));
    // Only the four newest files are kept, and the oldest one drops off.
    QCOMPARE(list.Files(), (QStringList{"/5.ldr", "/4.ldr", "/3.ldr", "/2.ldr"}));
    // Adding a file that is already listed moves it to the front instead of listing it twice.
    list.Add(QStringLiteral("/3.ldr"));
    QCOMPARE(list.Files(), (QStringList{"/3.ldr", "/5.ldr", "/4.ldr", "/2.ldr"}));
    QCOMPARE(list.MenuName(0), QStringLiteral("/3.ldr"));
    // An index past the end of the list gives an empty name.
    QCOMPARE(list.MenuName(9), QString());
    const QString strLong = QStringLiteral("とても長い名前の家計簿ファイルはメニューで短くなります.ldr");
    // A long name is cut to exactly MENU_NAME_LENGTH characters and keeps its extension.
    QCOMPARE(CRecentFileList::ShortenName(strLong).size(), CRecentFileList::MENU_NAME_LENGTH);
    QVERIFY(CRecentFileList::ShortenName(strLong).endsWith(QStringLiteral(".ldr")));
}

void TestAppSettings::recentMenuNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    // The home prefix becomes ~ only when a separator follows it, so a longer folder name starting
    // the same way stays whole. A path too long for the menu keeps its last folders after .../,
    // and a long file name alone is shortened as ShortenName shortens it.
    QTest::newRow("home") << "/home/hana/家計簿/2024.ldr" << "~/家計簿/2024.ldr";
    QTest::newRow("outside-home") << "/srv/share/kakei.ldr" << "/srv/share/kakei.ldr";
    QTest::newRow("inner-folders-kept") << "/home/hana/documents/household/accounts/2024/kakei.ldr"
                                        << ".../accounts/2024/kakei.ldr";
    QTest::newRow("long-name-alone") << "/home/hana/とても長い名前の家計簿ファイルはメニューで短くなります.ldr"
                                     << CRecentFileList::ShortenName(
                                            QStringLiteral("とても長い名前の家計簿ファイルはメニューで短くなります.ldr"));
    QTest::newRow("home-lookalike") << "/home/hanako/a.ldr" << "/home/hanako/a.ldr";
}

void TestAppSettings::recentMenuNames()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    // The home folder is passed in, so the result does not depend on the environment the test runs
    // in.
    const QString strAbbreviated = CRecentFileList::AbbreviatePath(path, QStringLiteral("/home/hana"));
    QCOMPARE(strAbbreviated, shown);
    // Whatever the path, the shown name fits within MENU_NAME_LENGTH.
    QVERIFY(strAbbreviated.size() <= CRecentFileList::MENU_NAME_LENGTH);
}

void TestAppSettings::recentListSkipsGapsWhenLoading()
{
    {
        auto pStore = Store();
        // File2 is missing, File4 repeats File1, and File9 lies beyond File4; loading keeps only
        // /a.ldr and /c.ldr, in key order.
        pStore->setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/a.ldr"));
        pStore->setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/c.ldr"));
        pStore->setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/a.ldr"));
        pStore->setValue(QStringLiteral("Recent File List/File9"), QStringLiteral("/z.ldr"));
    }
    auto pStore = Store();
    CRecentFileList list;
    list.Load(*pStore);
    QCOMPARE(list.Files(), (QStringList{"/a.ldr", "/c.ldr"}));
    // Saving numbers the entries from File1 without gaps and removes the higher File keys left in
    // the store.
    list.Save(*pStore);
    QCOMPARE(pStore->value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/c.ldr"));
    QVERIFY(!pStore->contains(QStringLiteral("Recent File List/File3")));
    QVERIFY(!pStore->contains(QStringLiteral("Recent File List/File4")));
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
