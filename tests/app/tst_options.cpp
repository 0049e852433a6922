/*
 * Drives the options sheets of a running app through their real widgets and checks what reaches
 * the settings store, the app and the open registers. init makes a fresh test environment before
 * each test. cleanup closes the frame, then drops the app and then the environment. OnSheet
 * triggers a frame command and runs a lambda on the modal sheet from inside that sheet's event
 * loop. ShowPage, Find and SelectRow reach pages and controls by mouse clicks and object names,
 * while static page helpers such as SizeList, HeightFromText and LayoutEntry are checked straight
 * from data tables.
 */
#include "AppStart.h"

#include "app/ChildFrame.h"
#include "app/ExecutableFilter.h"
#include "app/OptPropPage2.h"
#include "app/OptPropPage3.h"
#include "app/PropPage.h"
#include "app/PropSheet.h"
#include "command/CommandIds.h"
#include "grid/GridSettings.h"
#include "model/CategoryAttr.h"
#include "register/CofferView.h"
#include "register/RegColumns.h"
#include "grid/InplaceEdit.h"
#include "grid/ScrollHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using support::Line;
using support::U;

namespace {

// Indices into the ledger's category table: balanceEntryBox turns the one at CAT_CARRY into an
// expense, and generated lines are booked to CAT_FOOD.
enum : int { CAT_CARRY = 1, CAT_FOOD = 3 };

QString StoredString(const char* pszSection, const char* pszKey)
{
    return CSettingsStore::GetString(QLatin1String(pszSection), QLatin1String(pszKey), QStringLiteral("<none>"));
}

// Runs fn on the sheet that the frame's command opens, as the user meets it: the command's
// action is triggered only when enabled, and a sheet fn leaves open is cancelled. False when
// the command was disabled or opened no sheet.
bool OnSheet(CMainFrame& frame, int nID, const std::function<void(CPropSheet&)>& fn)
{
    bool bSeen = false;
    // Queued before the trigger so it fires inside the modal sheet's own event loop, where the
    // sheet is the active modal widget while trigger() has not yet returned.
    QTimer::singleShot(0, &frame, [&] {
        auto* pSheet = qobject_cast<CPropSheet*>(QApplication::activeModalWidget());
        if (pSheet == nullptr)
            return;
        bSeen = true;
        fn(*pSheet);
        // Tests that press OK or Cancel have already hidden the sheet; rejecting a sheet still
        // visible ends the modal loop, so trigger() returns for tests that leave it open.
        if (pSheet->isVisible())
            pSheet->reject();
    });
    QAction* pAction = frame.Action(nID);
    // Checked as a menu would: a disabled action is never triggered, and OnSheet reports false.
    if (pAction == nullptr || !pAction->isEnabled())
        return false;
    pAction->trigger();
    // bSeen is set only inside the timer, so it is true just when the command ran a modal
    // CPropSheet.
    return bSeen;
}

// A tab chosen as the user clicks it.
template <class Page>
Page* ShowPage(CPropSheet& sheet, int nTab)
{
    // Clicking the centre of the tab's rect goes through the tab bar's own signals, so the page is
    // shown as a user's click shows it; the cast gives null if the page is not of type Page.
    QTabBar* pBar = sheet.Tabs()->tabBar();
    QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(nTab).center());
    return qobject_cast<Page*>(sheet.Tabs()->currentWidget());
}

template <class Control>
Control* Find(QWidget* pPage, const char* pszName)
{
    // Searches all descendants of the page by object name, so controls nested in layouts or group
    // boxes are found too; null when no child of that type has the name.
    return pPage->findChild<Control*>(QLatin1String(pszName));
}

QStringList Column(QTreeWidget* pList, int nCol)
{
    // Collects one column's text from each top-level row in display order; for example, column 0
    // of the 表示 list gives the seven column titles and column 1 gives their widths as text.
    QStringList texts;
    for (int n = 0; n < pList->topLevelItemCount(); ++n)
        texts.append(pList->topLevelItem(n)->text(nCol));
    return texts;
}

void SelectRow(QTreeWidget* pList, int nRow)
{
    // Clicks the centre of the row's visual rect in the viewport, which selects it as a user would
    // and so enables the page's width box.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pList->visualItemRect(pList->topLevelItem(nRow)).center());
}

CCofferView* ActiveRegister(CMainFrame& frame)
{
    // Null when no child frame is active or its view is not a CCofferView, which is why callers
    // guard the result with QVERIFY.
    return frame.ActiveChildFrame() ? qobject_cast<CCofferView*>(frame.ActiveChildFrame()->View()) : nullptr;
}

} // namespace

// The options as a user sets them: the sheets that commands 32800 and 32826 open, each page's
// controls, OK, 適用 and キャンセル, and what the settings store and the views hold afterwards.
class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void generalFlags_data();
    void generalFlags();
    void copyFlagsReachTheRegister();
    void balanceEntryBox_data();
    void balanceEntryBox();
    void okUntouchedWritesNothing();
    void cancelDropsWhatWasNotApplied();
    void sizeList_data();
    void sizeList();
    void heightFromText_data();
    void heightFromText();
    void styleChangesEveryView();
    void faceChoiceKeepsTheSize();
    void programPathsAndTheirCommands();
    void browseOffersExecutableFiles();
    void browseCancelledLeavesThePath();
    void displayRowsAndButtons_data();
    void displayRowsAndButtons();
    void displayOrderAndWidthsReachTheRegister();
    void layoutEntry_data();
    void layoutEntry();

private:
    // Created fresh in init before each test function and data row, and reset last in cleanup so
    // the app is gone before its environment.
    std::unique_ptr<support::CAppTestEnv> m_pEnv;
    // Null until a test starts the app; tests that only call static page helpers never start one.
    std::unique_ptr<CCofferApp> m_pApp;
    // Borrowed from m_pApp; cleanup takes a non-null value as the sign that an app with a window
    // was started.
    CMainFrame* m_pFrame = nullptr;
};

void TestOptions::init()
{
    m_pEnv = std::make_unique<support::CAppTestEnv>();
}

void TestOptions::cleanup()
{
    // Tests that only call static helpers leave m_pFrame null, so sessions and frame are touched
    // only after a real start.
    if (m_pFrame != nullptr) {
        // A ledger a test changed closes without asking.
        for (CLedgerSession* pSession : m_pApp->Sessions())
            pSession->SetModified(false);
        // Closed while m_pApp still exists; the resets below then drop the app and the environment
        // in that order.
        m_pFrame->close();
    }
    m_pFrame = nullptr;
    m_pApp.reset();
    m_pEnv.reset();
}

// Each row holds the AppStatus value stored before start, the first-page control clicked, and the
// value expected after OK. In the rows, copyHeader sets 0x100, copyCurrencySymbol sets 0x200,
// openLastFile clears 0x10, assistManual sets 0x1 and assistAuto clears it; for example, 0x12 with
// copyHeader gives 0x12 | 0x100 = 0x112.
void TestOptions::generalFlags_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("after");

    // Bits the page does not show (0x2 here) are kept.
    QTest::newRow("copy header beside the extended bit") << 0x12 << "copyHeader" << 0x112;
    QTest::newRow("copy currency symbol") << 0x10 << "copyCurrencySymbol" << 0x210;
    QTest::newRow("open last file off") << 0x10 << "openLastFile" << 0x0;
    QTest::newRow("assist by hand") << 0x310 << "assistManual" << 0x311;
    QTest::newRow("assist automatic again") << 0x11 << "assistAuto" << 0x10;
}

void TestOptions::generalFlags()
{
    QFETCH(int, stored);
    QFETCH(QString, control);
    QFETCH(int, after);

    // Written before the app starts, so the first page loads its checkboxes from this value.
    CSettingsStore::SetInt(QStringLiteral("Settings"), QStringLiteral("AppStatus"), stored);
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        QCOMPARE(sheet.windowTitle(), QStringLiteral("プロパティの設定"));
        QCOMPARE(sheet.Tabs()->count(), 3);
        QCOMPARE(sheet.Tabs()->tabText(0), QStringLiteral("全般"));
        QCOMPARE(sheet.Tabs()->tabText(1), QStringLiteral("スタイル"));
        QCOMPARE(sheet.Tabs()->tabText(2), QStringLiteral("プログラム"));
        QWidget* pPage = sheet.Tabs()->currentWidget();
        // Apply stays disabled until a control changes, showing that loading alone does not mark
        // the page modified.
        QVERIFY(!sheet.ApplyButton()->isEnabled());
        Find<QAbstractButton>(pPage, qPrintable(control))->click();
        QVERIFY(sheet.ApplyButton()->isEnabled());
        sheet.OkButton()->click();
    }));
    // Both the store and the app's in-memory copy must carry the new value after OK.
    QCOMPARE(CSettingsStore::GetInt(QStringLiteral("Settings"), QStringLiteral("AppStatus"), -1), after);
    QCOMPARE(int(m_pApp->AppStatus()), after);
}

// A copy flag applied with Apply takes effect in the register at once, and a later Cancel does not
// undo it.
void TestOptions::copyFlagsReachTheRegister()
{
    m_pApp = support::StartAppWith({Line(MakeDate(2024, 5, 1), 0, CAT_FOOD, U(-1500), QStringLiteral("米"))},
                                   support::Currencies(1));
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*m_pFrame);
    QVERIFY(pView);
    const auto copyExpense = [&] {
        // Puts the cursor on the 支出 cell of row 0, the ledger's only line, before copying.
        pView->GoToRow(COL_OUT, 0);
        QVERIFY(m_pFrame->Execute(ID_EDIT_COPY));
    };
    copyExpense();
    // Without the currency-symbol flag the copy is the bare amount: U(-1500) in the expense column
    // copies as 1500.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1500"));
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        Find<QCheckBox>(sheet.Tabs()->currentWidget(), "copyCurrencySymbol")->click();
        sheet.ApplyButton()->click();
        // Apply clears the pages' modified state, so the button disables again until the next
        // change.
        QVERIFY(!sheet.ApplyButton()->isEnabled());
        sheet.CancelButton()->click();
    }));
    // Applied before the cancel: it stays.
    copyExpense();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\\1,500"));
}

// carryOver says whether a carry-over category exists, and flagBefore is DF_BALANCE_ENTRY_ON_OPEN
// before the sheet opens. enabled and checked are the expected state of the balanceOnOpen box,
// click names the control clicked before OK, and flagAfter and modified are the expected flag and
// ledger state afterwards.
void TestOptions::balanceEntryBox_data()
{
    QTest::addColumn<bool>("carryOver");
    QTest::addColumn<bool>("flagBefore");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("flagAfter");
    QTest::addColumn<bool>("modified");

    QTest::newRow("carry-over category, set the flag") << true << false << true << false << "balanceOnOpen"
                                                       << true << true;
    QTest::newRow("carry-over category, clear the flag") << true << true << true << true << "balanceOnOpen"
                                                         << false << true;
    QTest::newRow("another box leaves the flag and the ledger") << true << true << true << true << "copyHeader"
                                                               << true << false;
    // A flag left from a carry-over category that is gone shows clear, and applying clears it.
    QTest::newRow("no carry-over category clears a set flag") << false << true << false << false << "copyHeader"
                                                             << false << true;
    QTest::newRow("no carry-over category, flag clear") << false << false << false << false << "copyHeader"
                                                       << false << false;
}

void TestOptions::balanceEntryBox()
{
    QFETCH(bool, carryOver);
    QFETCH(bool, flagBefore);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QString, click);
    QFETCH(bool, flagAfter);
    QFETCH(bool, modified);

    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    CLedgerSession* pSession = m_pApp->Sessions().first();
    CCofferDoc& doc = pSession->Document();
    // Amend changes the document without marking it modified, as the check below confirms, so any
    // later modified state comes from the sheet.
    support::Amend(doc, [&](CLedgerContent& content) {
        // With ATTR_EXPENSE, the category at CAT_CARRY no longer counts as carry-over, and the
        // rows expect the balanceOnOpen box disabled.
        if (!carryOver)
            content.m_cats[CAT_CARRY].m_nAttr = ATTR_EXPENSE;
        content.m_nDocFlags = flagBefore ? CCofferDoc::DF_BALANCE_ENTRY_ON_OPEN : 0;
    });
    QVERIFY(!doc.IsModified());
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        auto* pBox = Find<QCheckBox>(sheet.Tabs()->currentWidget(), "balanceOnOpen");
        QCOMPARE(pBox->isEnabled(), enabled);
        QCOMPARE(pBox->isChecked(), checked);
        Find<QAbstractButton>(sheet.Tabs()->currentWidget(), qPrintable(click))->click();
        sheet.OkButton()->click();
    }));
    QCOMPARE((doc.m_nDocFlags & CCofferDoc::DF_BALANCE_ENTRY_ON_OPEN) != 0, flagAfter);
    QCOMPARE(doc.IsModified(), modified);
    // The title's " *" marker is refreshed on idle, so OnIdle runs before the title is read.
    m_pFrame->OnIdle();
    QCOMPARE(m_pFrame->ActiveChildFrame()->windowTitle().endsWith(QStringLiteral(" *")), modified);
}

void TestOptions::okUntouchedWritesNothing()
{
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    // Snapshot taken before the sheet opens, so any key OK adds shows as a difference in the
    // comparison below.
    const QStringList settingsBefore = CSettingsStore::Keys(QStringLiteral("Settings"));
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        // Every page seen, none touched.
        for (int nTab : {1, 2, 0})
            ShowPage<CPropPage>(sheet, nTab);
        for (CPropPage* pPage : sheet.Pages())
            QVERIFY(pPage->IsLoaded() && !pPage->IsModified());
        QVERIFY(!sheet.ApplyButton()->isEnabled());
        sheet.OkButton()->click();
    }));
    QCOMPARE(CSettingsStore::Keys(QStringLiteral("Settings")), settingsBefore);
    // AppStatus in particular stays absent: an untouched first page does not write back the value
    // it loaded.
    QVERIFY(!CSettingsStore::Contains(QStringLiteral("Settings"), QStringLiteral("AppStatus")));
    QVERIFY(CSettingsStore::Keys(QStringLiteral("Style")).isEmpty());
    QVERIFY(!m_pApp->Sessions().first()->Document().IsModified());
}

// Changes one control on each of the three pages without Apply, then cancels. The app's settings,
// the grids' font and the store must all be as before.
void TestOptions::cancelDropsWhatWasNotApplied()
{
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    const CAppSettings before = m_pApp->Settings();
    const QFont fontBefore = CGridSettings::Current().ViewFont();
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        Find<QCheckBox>(sheet.Tabs()->currentWidget(), "copyHeader")->click();
        auto* pStyle = ShowPage<COptPropPage3>(sheet, 1);
        QVERIFY(pStyle);
        QLineEdit* pSizeEdit = Find<QComboBox>(pStyle, "size")->lineEdit();
        // selectAll makes the typed text replace the current size instead of appending to it.
        pSizeEdit->selectAll();
        QTest::keyClicks(pSizeEdit, QStringLiteral("20"));
        QWidget* pPrograms = ShowPage<CPropPage>(sheet, 2);
        // setText counts as a change: the loop below expects all three pages modified.
        Find<QLineEdit>(pPrograms, "calculator")->setText(QStringLiteral("/bin/true"));
        for (CPropPage* pPage : sheet.Pages())
            QVERIFY(pPage->IsModified());
        sheet.CancelButton()->click();
    }));
    QCOMPARE(m_pApp->AppStatus(), before.m_nAppStatus);
    QCOMPARE(m_pApp->Settings().m_nViewFontHeight, before.m_nViewFontHeight);
    QCOMPARE(m_pApp->Settings().m_strCalcAppPath, before.m_strCalcAppPath);
    QCOMPARE(CGridSettings::Current().ViewFont(), fontBefore);
    QVERIFY(!CSettingsStore::Contains(QStringLiteral("Settings"), QStringLiteral("AppStatus")));
    QVERIFY(!CSettingsStore::Contains(QStringLiteral("Settings"), QStringLiteral("CalcAppPath")));
    QVERIFY(CSettingsStore::Keys(QStringLiteral("Style")).isEmpty());
}

// A scalable face ignores the offered sizes and gets the 15 fixed sizes. A bitmap face gets its
// offered sizes ascending without repeats, so 16, 10, 12, 10, 9 becomes 9, 10, 12, 16.
void TestOptions::sizeList_data()
{
    QTest::addColumn<bool>("scalable");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("sizes");

    const QList<int> fixed = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
    QTest::newRow("scalable face takes the fixed list") << true << QList<int>{12, 13} << fixed;
    QTest::newRow("bitmap face, ascending without repeats") << false << QList<int>{16, 10, 12, 10, 9}
                                                            << QList<int>{9, 10, 12, 16};
    QTest::newRow("bitmap face of one size") << false << QList<int>{14} << QList<int>{14};
}

void TestOptions::sizeList()
{
    QFETCH(bool, scalable);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, sizes);
    QCOMPARE(COptPropPage3::SizeList(scalable, offered), sizes);
}

// HeightFromText gives tenths of a point from trimmed text, so "11" becomes 110 and " 9 " becomes
// 90. Only 1 to 200 is taken; zero, negative, above 200, empty or non-numeric text returns the old
// height passed in, 120 in these rows.
void TestOptions::heightFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");

    QTest::newRow("size 11") << "11" << 110;
    QTest::newRow("spaces around") << " 9 " << 90;
    QTest::newRow("largest") << "200" << 2000;
    // Larger would make a view whose rows outgrow the screen: left as it was.
    QTest::newRow("above 200 keeps the old") << "201" << 120;
    QTest::newRow("zero keeps the old") << "0" << 120;
    QTest::newRow("negative keeps the old") << "-3" << 120;
    QTest::newRow("no number keeps the old") << "大" << 120;
    QTest::newRow("empty keeps the old") << "" << 120;
}

void TestOptions::heightFromText()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QCOMPARE(COptPropPage3::HeightFromText(text, 120), height);
}

void TestOptions::styleChangesEveryView()
{
    m_pApp = support::StartAppWith({Line(MakeDate(2024, 5, 1), 0, CAT_FOOD, U(-1500), QStringLiteral("米"))},
                                   support::Currencies(1));
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    CCofferView* pFirst = ActiveRegister(*m_pFrame);
    QVERIFY(pFirst);
    // A second window on the same ledger gives two registers that must both follow the new style.
    QVERIFY(m_pFrame->Execute(ID_WINDOW_NEW));
    CCofferView* pSecond = ActiveRegister(*m_pFrame);
    QVERIFY(pSecond && pSecond != pFirst);
    // Row height at the starting size 12, kept to show the row got shorter at size 11.
    const int nOldRow = pFirst->GetRowHeight(1);

    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        auto* pPage = ShowPage<COptPropPage3>(sheet, 1);
        QVERIFY(pPage);
        auto* pFace = Find<QComboBox>(pPage, "face");
        auto* pSize = Find<QComboBox>(pPage, "size");
        // The stored face is listed and chosen, with the stored size.
        QCOMPARE(pFace->currentText(), m_pApp->Settings().m_strViewFontFaceName);
        QCOMPARE(pSize->currentText(), QStringLiteral("12"));
        // Fifteen entries, the fixed list that sizeList_data shows a scalable face gets.
        QCOMPARE(pSize->count(), 15);
        // Faces named with a leading '@' are left out of the list.
        for (const QString& strFace : COptPropPage3::Faces())
            QVERIFY(!strFace.startsWith(QLatin1Char('@')));
        pSize->lineEdit()->selectAll();
        QTest::keyClicks(pSize->lineEdit(), QStringLiteral("11"));
        sheet.OkButton()->click();
    }));
    // Stored in tenths of a point: 11 becomes 110.
    QCOMPARE(CSettingsStore::GetInt(QStringLiteral("Style"), QStringLiteral("ViewFontHeight"), -1), 110);
    QCOMPARE(StoredString("Style", "ViewFontFaceName"), m_pApp->Settings().m_strViewFontFaceName);
    QCOMPARE(m_pApp->ViewFont().pointSizeF(), 11.0);
    // The small font keeps its floor: max(90, 110 * 3 / 4).
    QCOMPARE(m_pApp->SmallViewFont().pointSizeF(), 9.0);
    // Both registers measured themselves anew with the grids' font.
    QCOMPARE(CGridSettings::Current().ViewFont().pointSizeF(), 11.0);
    const QFontMetrics fm(m_pApp->ViewFont());
    // Row height is the font height, plus a gap of height * CellGap / 200 above and below, plus 1.
    // For a height of 15 and a gap of 40 this gives 15 + 2 * 3 + 1 = 22, with integer division
    // dropping any remainder.
    const int nExpected = fm.height() + 2 * (fm.height() * m_pApp->CellGap() / 200) + 1;
    QCOMPARE(pFirst->GetRowHeight(1), nExpected);
    QCOMPARE(pSecond->GetRowHeight(1), nExpected);
    QVERIFY(nExpected < nOldRow);
    // The in-place editor takes the new font as well.
    QCOMPARE(pFirst->Editor()->font().pointSizeF(), 11.0);
}

void TestOptions::faceChoiceKeepsTheSize()
{
    // A second face is needed to move to, so with fewer than two listed the test is skipped
    // instead of failed.
    if (COptPropPage3::Faces().size() < 2)
        QSKIP("needs two Japanese faces");
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QString strChosen;
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        auto* pPage = ShowPage<COptPropPage3>(sheet, 1);
        auto* pFace = Find<QComboBox>(pPage, "face");
        auto* pSize = Find<QComboBox>(pPage, "size");
        pSize->lineEdit()->selectAll();
        QTest::keyClicks(pSize->lineEdit(), QStringLiteral("14"));
        // Another face by the keyboard, as the user steps through the list.
        pFace->setFocus();
        // Down moves to the next face, or Up when the current face is the last, so the chosen face
        // changes either way.
        QTest::keyClick(pFace, pFace->currentIndex() + 1 < pFace->count() ? Qt::Key_Down : Qt::Key_Up);
        strChosen = pFace->currentText();
        QVERIFY(strChosen != m_pApp->Settings().m_strViewFontFaceName);
        // Changing the face keeps the size typed before it, 14, which OK then stores as 140.
        QCOMPARE(pSize->currentText(), QStringLiteral("14"));
        sheet.OkButton()->click();
    }));
    QCOMPARE(StoredString("Style", "ViewFontFaceName"), strChosen);
    QCOMPARE(CSettingsStore::GetInt(QStringLiteral("Style"), QStringLiteral("ViewFontHeight"), -1), 140);
    QCOMPARE(m_pApp->ViewFont().family(), strChosen);
}

void TestOptions::programPathsAndTheirCommands()
{
    // A program that leaves a mark when it runs, without the ".exe" of other desktops.
    const QString strMark = m_pEnv->Dir().filePath(QStringLiteral("ran"));
    // A shell script that touches strMark, so a run of the command can be seen in the file system.
    const QString strProgram = m_pEnv->Dir().filePath(QStringLiteral("calc"));
    {
        QFile file(strProgram);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch '" + strMark.toUtf8() + "'\n");
    }
    // The owner execute bit is what lets the script run, with no extension needed.
    QFile::setPermissions(strProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A path in the test folder that is never created.
    const QString strMissing = m_pEnv->Dir().filePath(QStringLiteral("none"));

    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        QWidget* pPage = ShowPage<CPropPage>(sheet, 2);
        // The edit starts from the app's stored calculator path.
        QCOMPARE(Find<QLineEdit>(pPage, "calculator")->text(), m_pApp->Settings().m_strCalcAppPath);
        Find<QLineEdit>(pPage, "calculator")->setText(strProgram);
        Find<QLineEdit>(pPage, "calendar")->setText(strMissing);
        sheet.OkButton()->click();
    }));
    QCOMPARE(StoredString("Settings", "CalcAppPath"), strProgram);
    QCOMPARE(StoredString("Settings", "CalenderAppPath"), strMissing);
    // Command enablement is updated on idle, after the new paths are applied.
    m_pFrame->OnIdle();
    // A path that names no file only disables its command.
    QVERIFY(!m_pFrame->Action(ID_TOOL_CALENDAR)->isEnabled());
    QVERIFY(m_pFrame->Action(ID_TOOL_CALCULATOR)->isEnabled());
    m_pFrame->Action(ID_TOOL_CALCULATOR)->trigger();
    // QTRY_VERIFY polls with a timeout, since the program may still be running when trigger
    // returns.
    QTRY_VERIFY(QFile::exists(strMark));
}

void TestOptions::browseOffersExecutableFiles()
{
    const QString strProgram = m_pEnv->Dir().filePath(QStringLiteral("wincal"));
    const QString strText = m_pEnv->Dir().filePath(QStringLiteral("notes.exe"));
    // Both files get the same script text; only the permissions set below tell them apart.
    for (const QString& strPath : {strProgram, strText}) {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile::setPermissions(strProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The filter offers the executable that has no extension and refuses a non-executable file
    // even though it ends in .exe. It also offers folders, so the user can walk into them.
    QVERIFY(CExecutableFilter::IsOffered(QFileInfo(strProgram)));
    QVERIFY(!CExecutableFilter::IsOffered(QFileInfo(strText)));
    QVERIFY(CExecutableFilter::IsOffered(QFileInfo(m_pEnv->Dir().path())));

    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        QWidget* pPage = ShowPage<CPropPage>(sheet, 2);
        auto* pEdit = Find<QLineEdit>(pPage, "calendar");
        pEdit->setText(strText);
        QString strTitle;
        bool bFiltered = false;
        // Queued before the browse click, so it runs inside the file dialog's modal loop, where
        // the dialog is the active modal widget.
        QTimer::singleShot(0, pPage, [&] {
            auto* pDlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (pDlg == nullptr)
                return;
            strTitle = pDlg->windowTitle();
            // A CExecutableFilter as the dialog's proxy model shows that its list is filtered by
            // IsOffered.
            bFiltered = qobject_cast<CExecutableFilter*>(pDlg->proxyModel()) != nullptr;
            // It starts where the edit points.
            QCOMPARE(QFileInfo(pDlg->directory().path()), QFileInfo(m_pEnv->Dir().path()));
            pDlg->selectFile(strProgram);
            // Called through the QDialog base, where accept is public; virtual dispatch still
            // reaches the file dialog's own accept, which takes the selected file.
            static_cast<QDialog*>(pDlg)->accept();
        });
        Find<QPushButton>(pPage, "browseCalendar")->click();
        QCOMPARE(strTitle, QStringLiteral("リンク先の変更"));
        QVERIFY(bFiltered);
        // Compared as QFileInfo, so the same file matches even if the dialog spells its path
        // differently.
        QCOMPARE(QFileInfo(pEdit->text()), QFileInfo(strProgram));
        sheet.OkButton()->click();
    }));
    QCOMPARE(QFileInfo(m_pApp->Settings().m_strCalenderAppPath), QFileInfo(strProgram));
}

void TestOptions::browseCancelledLeavesThePath()
{
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QVERIFY(OnSheet(*m_pFrame, ID_TOOL_OPTIONS, [&](CPropSheet& sheet) {
        QWidget* pPage = ShowPage<CPropPage>(sheet, 2);
        auto* pEdit = Find<QLineEdit>(pPage, "calculator");
        pEdit->setText(QStringLiteral("/usr/bin/none"));
        // Rejects the dialog from inside its modal loop; the edit must then keep the text typed
        // before browsing.
        QTimer::singleShot(0, pPage, [] {
            if (auto* pDlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                pDlg->reject();
        });
        Find<QPushButton>(pPage, "browseCalculator")->click();
        QCOMPARE(pEdit->text(), QStringLiteral("/usr/bin/none"));
    }));
}

// Rows start in the order 日付 to 摘要. Row 0 never moves and nothing moves above it, so up on row 1
// is disabled, while down on the last row is enabled but changes nothing.
void TestOptions::displayRowsAndButtons_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("after");

    const QStringList start = {"日付", "収入", "支出", "残高", "貸借", "費目", "摘要"};
    QTest::newRow("first row cannot go down") << 0 << "down" << false << start;
    QTest::newRow("first row cannot go up") << 0 << "up" << false << start;
    QTest::newRow("second row cannot go up") << 1 << "up" << false << start;
    QTest::newRow("second row goes down") << 1 << "down" << true
                                          << QStringList{"日付", "支出", "収入", "残高", "貸借", "費目", "摘要"};
    QTest::newRow("third row goes up") << 2 << "up" << true
                                       << QStringList{"日付", "支出", "収入", "残高", "貸借", "費目", "摘要"};
    QTest::newRow("last row stays at the end") << 6 << "down" << true << start;
}

void TestOptions::displayRowsAndButtons()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(QStringList, after);

    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    QVERIFY(OnSheet(*m_pFrame, ID_VIEW_FORMAT, [&](CPropSheet& sheet) {
        QCOMPARE(sheet.windowTitle(), QStringLiteral("詳細設定"));
        QCOMPARE(sheet.Tabs()->count(), 1);
        QCOMPARE(sheet.Tabs()->tabText(0), QStringLiteral("表示"));
        QWidget* pPage = sheet.Tabs()->currentWidget();
        auto* pList = Find<QTreeWidget>(pPage, "list");
        QCOMPARE(pList->headerItem()->text(0), QStringLiteral("表示内容"));
        QCOMPARE(pList->headerItem()->text(1), QStringLiteral("表示幅"));
        // The width box stays disabled until a row is selected.
        QVERIFY(!Find<QSpinBox>(pPage, "width")->isEnabled());
        SelectRow(pList, row);
        QVERIFY(Find<QSpinBox>(pPage, "width")->isEnabled());
        // Title of the selected row, kept so the row can be found again after the move.
        const QString strSelected = pList->topLevelItem(row)->text(0);
        auto* pButton = Find<QPushButton>(pPage, qPrintable(button));
        QCOMPARE(pButton->isEnabled(), enabled);
        pButton->click();
        QCOMPARE(Column(pList, 0), after);
        // A moved row stays selected.
        QCOMPARE(pList->selectedItems().size(), 1);
        QCOMPARE(pList->selectedItems().first()->text(0), strSelected);
    }));
}

void TestOptions::displayOrderAndWidthsReachTheRegister()
{
    m_pApp = support::StartApp();
    QVERIFY(m_pApp);
    m_pFrame = m_pApp->MainFrame();
    CCofferView* pView = ActiveRegister(*m_pFrame);
    QVERIFY(pView);
    QStringList widths;
    // Register columns are numbered 1 to 7, matching the list's rows 0 to 6.
    for (int c = 1; c <= 7; ++c)
        widths.append(QString::number(pView->GetColWidth(c)));

    // Cancelled: the register keeps its columns.
    QVERIFY(OnSheet(*m_pFrame, ID_VIEW_FORMAT, [&](CPropSheet& sheet) {
        QWidget* pPage = sheet.Tabs()->currentWidget();
        auto* pList = Find<QTreeWidget>(pPage, "list");
        // The 表示幅 column shows each register column's current width.
        QCOMPARE(Column(pList, 1), widths);
        SelectRow(pList, 3);
        Find<QPushButton>(pPage, "up")->click();
        sheet.CancelButton()->click();
    }));
    // The cancelled move left the layout as at start, with kinds in display order.
    QCOMPARE(pView->LayoutKinds(), (std::vector<int>{4, 1, 2, 0, 3, 5, 6}));

    QVERIFY(OnSheet(*m_pFrame, ID_VIEW_FORMAT, [&](CPropSheet& sheet) {
        QWidget* pPage = sheet.Tabs()->currentWidget();
        auto* pList = Find<QTreeWidget>(pPage, "list");
        auto* pWidth = Find<QSpinBox>(pPage, "width");
        // 残高 before 支出, 80 pixels wide.
        SelectRow(pList, 3);
        // The box shows the selected row's width: row 3 is register column 4.
        QCOMPARE(pWidth->value(), widths[3].toInt());
        Find<QPushButton>(pPage, "up")->click();
        QCOMPARE(pList->selectedItems().first()->text(0), QStringLiteral("残高"));
        pWidth->selectAll();
        QTest::keyClicks(pWidth, QStringLiteral("80"));
        // The typed width lands in the moved row, now at row 2, before OK.
        QCOMPARE(pList->topLevelItem(2)->text(1), QStringLiteral("80"));
        // 摘要 as wide as the box lets it be: typing beyond 1000 does not get past the box.
        SelectRow(pList, 6);
        pWidth->selectAll();
        // Typing 5000 cannot pass the box's range, and the Key_Up below at 1000 shows the maximum
        // holds.
        QTest::keyClicks(pWidth, QStringLiteral("5000"));
        QVERIFY(pWidth->value() <= 1000);
        pWidth->setValue(1000);
        QTest::keyClick(pWidth, Qt::Key_Up);
        QCOMPARE(pList->topLevelItem(6)->text(1), QStringLiteral("1000"));
        sheet.OkButton()->click();
    }));
    // Swapping list rows 2 and 3 swaps kinds 2 and 0 in the layout, the kinds of 支出 and 残高.
    QCOMPARE(pView->LayoutKinds(), (std::vector<int>{4, 1, 0, 2, 3, 5, 6}));
    QCOMPARE(pView->GetColWidth(3), 80);
    // 支出, now column 4, keeps the width it had as column 3.
    QCOMPARE(pView->GetColWidth(4), widths[2].toInt());
    QCOMPARE(pView->GetColWidth(7), 1000);
    // The titles follow their columns.
    QCOMPARE(pView->ColumnHeader()->Title(3), QStringLiteral("残高"));
    QCOMPARE(pView->ColumnHeader()->Title(4), QStringLiteral("支出"));
}

// An entry packs the width in the high 16 bits and the identifier in the low ones, so 80 for id 6
// gives (80 << 16) | 6 = 5242886. Width text is trimmed and held to 0..1000, and text with no
// number gives width 0, leaving the bare id.
void TestOptions::layoutEntry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("width");
    QTest::addColumn<quint32>("entry");

    QTest::newRow("width and identifier") << 6 << "80" << quint32((80 << 16) | 6);
    QTest::newRow("spaces around") << 2 << " 70 " << quint32((70 << 16) | 2);
    QTest::newRow("above the box held to 1000") << 5 << "70000" << quint32((1000 << 16) | 5);
    QTest::newRow("negative held to 0") << 3 << "-5" << quint32(3);
    QTest::newRow("no number is automatic") << 4 << "幅" << quint32(4);
}

void TestOptions::layoutEntry()
{
    QFETCH(int, id);
    QFETCH(QString, width);
    QFETCH(quint32, entry);
    QCOMPARE(COptPropPage2::LayoutEntry(id, width), entry);
    // KindOf recovers the identifier from the low bits whatever the width.
    QCOMPARE(CRegColumns::KindOf(entry), id);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
