/*
 * Tests the CInputKeyDlg key pad on its own. In each mode every key emits KeyInput with its
 * character, the keys form rows of equal width, and the pad never takes the focus from the window
 * that owns it. Weather keys draw pictures rather than showing text, work keys are wider than
 * digit keys, and ModeOfField maps memo field codes to modes. RowsOnScreen and HasColourNear read
 * the layout and the rendering back from the button widgets.
 */
#include "dialogs/InputKeyDlg.h"
#include "memo/DailyRec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

namespace {

// How many keys stand in each row, read from where the buttons are.
QList<int> RowsOnScreen(const CInputKeyDlg& pad)
{
    // Keys are taken in index order, and each change of y starts a new row: buttons at y 5, 5, 5,
    // 30, 30 give {3, 2}.
    QList<int> rows;
    int nLastY = -1;
    for (int i = 0; i < pad.KeyCount(); ++i) {
        const int y = pad.KeyButton(i)->y();
        if (y != nLastY)
            rows.append(0);
        ++rows.last();
        nLastY = y;
    }
    return rows;
}

bool HasColourNear(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when every channel differs by less than 24 from the target, so
            // blended edge pixels close to the colour count too.
            if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
                && qAbs(c.blue() - colour.blue()) < 24)
                return true;
        }
    }
    return false;
}

} // namespace

// The key pad of the memo input dialog: its four key sets, clicked as a user clicks them.
class TestInputKeyDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysDeliverTheirCharacters_data();
    void keysDeliverTheirCharacters();
    void keysNeverTakeTheFocus();
    void weatherKeysShowThePictures();
    void workKeysAreWider();
    void modeOfField_data();
    void modeOfField();
};

void TestInputKeyDlg::keysDeliverTheirCharacters_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("rows");
    // Characters are listed in KeyButton order, with the rows starting 7 8 9 as on a numeric
    // keypad; the time pad has 13 keys, and its last row holds four.
    QTest::newRow("time") << int(CInputKeyDlg::MODE_TIME) << QStringLiteral("7894561230: \b") << QList<int>{3, 3, 3, 4};
    QTest::newRow("digits") << int(CInputKeyDlg::MODE_DIGITS) << QStringLiteral("7894561230 \b")
                            << QList<int>{3, 3, 3, 3};
    QTest::newRow("work") << int(CInputKeyDlg::MODE_WORK) << QStringLiteral("789156234+P\b") << QList<int>{3, 3, 3, 3};
    QTest::newRow("weather") << int(CInputKeyDlg::MODE_WEATHER) << QStringLiteral("78 4561230.\b")
                             << QList<int>{3, 3, 3, 3};
}

void TestInputKeyDlg::keysDeliverTheirCharacters()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QList<int>, rows);
    CInputKeyDlg pad(CInputKeyDlg::Mode(mode), nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QString received;
    // Every emission is appended, so a missing or doubled emission changes the string.
    connect(&pad, &CInputKeyDlg::KeyInput, this, [&received](QChar ch) { received += ch; });
    for (int i = 0; i < pad.KeyCount(); ++i)
        QTest::mouseClick(pad.KeyButton(i), Qt::LeftButton);
    QCOMPARE(received, typed);
    QCOMPARE(RowsOnScreen(pad), rows);
    // Every row ends at the same right edge.
    QSet<int> rightEdges;
    for (int i = 0; i < pad.KeyCount(); ++i) {
        const bool bLastInRow = i + 1 == pad.KeyCount() || pad.KeyButton(i + 1)->y() != pad.KeyButton(i)->y();
        if (bLastInRow)
            rightEdges.insert(pad.KeyButton(i)->geometry().right());
    }
    // Row ends may differ by up to 3 pixels, which allows for rounding in the layout.
    QVERIFY2(rightEdges.size() == 1 || (*std::max_element(rightEdges.begin(), rightEdges.end())
                                        - *std::min_element(rightEdges.begin(), rightEdges.end()))
                                           <= 3,
             "rows of unequal width");
}

void TestInputKeyDlg::keysNeverTakeTheFocus()
{
    QWidget owner;
    auto* pEdit = new QLineEdit(&owner);
    new QVBoxLayout(&owner);
    owner.layout()->addWidget(pEdit);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    pEdit->setFocus();
    // The pad is owned by the window that holds the edit, and its signal feeds the edit: backspace
    // deletes, and anything else is inserted.
    CInputKeyDlg pad(CInputKeyDlg::MODE_TIME, &owner);
    connect(&pad, &CInputKeyDlg::KeyInput, pEdit, [pEdit](QChar ch) {
        if (ch == u'\b')
            pEdit->backspace();
        else
            pEdit->insert(QString(ch));
    });
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // Clicks 7, the colon, backspace and 1 on the time pad; backspace removes the colon, leaving
    // "71".
    for (int i : {0, 10, 12, 6}) {
        QTest::mouseClick(pad.KeyButton(i), Qt::LeftButton);
        // After each click the focus must still lie outside the pad, never on one of its buttons.
        QVERIFY(!pad.isAncestorOf(QApplication::focusWidget()));
    }
    QCOMPARE(pEdit->text(), QStringLiteral("71"));
    // This flag is what lets the pad be clicked without taking the focus from its owner.
    QVERIFY(pad.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

void TestInputKeyDlg::weatherKeysShowThePictures()
{
    CInputKeyDlg pad(CInputKeyDlg::MODE_WEATHER, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // ○ is the sun, ● the rain, the blank key only a key.
    const QImage sun = pad.KeyButton(6)->grab().toImage();
    const QImage rain = pad.KeyButton(3)->grab().toImage();
    const QImage blank = pad.KeyButton(2)->grab().toImage();
    // The sun key has the first colour and not the second, the rain key has the second and not the
    // first, and the blank key has neither.
    QVERIFY(HasColourNear(sun, QColor(0xFF, 0xB3, 0x00)));
    QVERIFY(!HasColourNear(rain, QColor(0xFF, 0xB3, 0x00)));
    QVERIFY(HasColourNear(rain, QColor(0x15, 0x5F, 0xD0)));
    QVERIFY(!HasColourNear(blank, QColor(0x15, 0x5F, 0xD0)));
    // The sun key's name appears only as its tooltip, never as button text.
    QVERIFY(pad.KeyButton(6)->text().isEmpty());
    QCOMPARE(pad.KeyButton(6)->toolTip(), QStringLiteral("晴れ"));
    // The private-use symbols are never shown as text.
    for (int i = 0; i < pad.KeyCount(); ++i) {
        // The private-use symbols are drawn as pictures, so no button text may contain one.
        for (QChar c : pad.KeyButton(i)->text())
            QVERIFY(c.category() != QChar::Other_PrivateUse);
    }
}

void TestInputKeyDlg::workKeysAreWider()
{
    CInputKeyDlg work(CInputKeyDlg::MODE_WORK, nullptr);
    CInputKeyDlg digits(CInputKeyDlg::MODE_DIGITS, nullptr);
    work.show();
    digits.show();
    QVERIFY(QTest::qWaitForWindowExposed(&work));
    QVERIFY(QTest::qWaitForWindowExposed(&digits));
    // The first work key must be roughly one and a half times as wide as the first digit key:
    // strictly between 1.3 and 1.7.
    const double nRatio = double(work.KeyButton(0)->width()) / digits.KeyButton(0)->width();
    QVERIFY2(nRatio > 1.3 && nRatio < 1.7, qPrintable(QString::number(nRatio)));
    QCOMPARE(work.KeyButton(0)->text(), QStringLiteral("年休"));
}

void TestInputKeyDlg::modeOfField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("mode");
    QTest::newRow("weather") << int(MF_WEATHER) << int(CInputKeyDlg::MODE_WEATHER);
    QTest::newRow("work") << int(MF_WORK) << int(CInputKeyDlg::MODE_WORK);
    QTest::newRow("overtime") << int(MF_OVERTIME) << int(CInputKeyDlg::MODE_DIGITS);
    QTest::newRow("flags") << int(MF_FLAGS) << int(CInputKeyDlg::MODE_DIGITS);
    QTest::newRow("time 0") << int(MF_TIME0) << int(CInputKeyDlg::MODE_TIME);
    QTest::newRow("time 7") << int(MF_TIME7) << int(CInputKeyDlg::MODE_TIME);
    // Comment and date fields get no pad.
    QTest::newRow("comment") << int(MF_COMMENT0) << int(CInputKeyDlg::MODE_NONE);
    QTest::newRow("date") << int(MF_DATE) << int(CInputKeyDlg::MODE_NONE);
}

void TestInputKeyDlg::modeOfField()
{
    QFETCH(int, field);
    QFETCH(int, mode);
    QCOMPARE(int(CInputKeyDlg::ModeOfField(field)), mode);
}

QTEST_MAIN(TestInputKeyDlg)
#include "tst_inputkeydlg.moc"
