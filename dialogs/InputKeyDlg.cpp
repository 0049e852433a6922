/*
 * Builds the memo dialog's key pad: ModeOfField picks a mode from the field number, KeysOf and
 * RowsOf give that mode's keys and row lengths, and the constructor lays the keys out in rows of
 * equal width. Each click emits KeyInput with the key's character. Weather keys draw a
 * CWeatherPicture instead of a label and carry its name as tooltip. The pad is a tool window that
 * neither takes focus nor activates when shown, so typing stays in the dialog's edit.
 */
#include "dialogs/InputKeyDlg.h"

#include "dialogs/WeatherPicture.h"
#include "memo/DailyRec.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// A key that shows a weather picture in place of its label, centred, in the
// key's text colour for the transitions.
class CPictureKey : public QPushButton
{
public:
    CPictureKey(int nPicture, QWidget* pParent) : QPushButton(pParent), m_nPicture(nPicture) {}

protected:
    // The button first draws its frame, then the picture in a square centred on its contents area:
    // the smaller side less 2, at least 9, in the enabled or disabled button text colour.
    void paintEvent(QPaintEvent* pEvent) override
    {
        QPushButton::paintEvent(pEvent);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect rcContents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int nSide = std::max(9, std::min(rcContents.width(), rcContents.height()) - 2);
        QRect rcBox(0, 0, nSide, nSide);
        rcBox.moveCenter(rcContents.center());
        // A thin transition keeps to the left half of its box.
        if (CWeatherPicture::IsThin(m_nPicture))
            rcBox.translate(nSide / 4, 0);
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        CWeatherPicture::Draw(painter, rcBox, m_nPicture);
    }

private:
    int m_nPicture;
};

// nPicture defaults to -1, which the constructor reads as a plain text key.
CInputKeyDlg::Key MakeKey(const char16_t* pszLabel, char16_t ch, int nPicture = -1)
{
    return {QString::fromUtf16(pszLabel), QChar(ch), nPicture};
}

// What the pictures on the weather keys stand for, shown as the keys' tooltips.
QString PictureName(int nPicture)
{
    static const char16_t* const kNames[] = {
        u"晴れ", u"晴れ時々曇り", u"曇り", u"雨", u"雪", u"雷", u"霧", u"台風", u"のち", u"", u"時々",
    };
    // Picture numbers outside the table give an empty name.
    return nPicture >= 0 && nPicture < int(std::size(kNames)) ? QString::fromUtf16(kNames[nPicture]) : QString();
}

} // namespace

QList<CInputKeyDlg::Key> CInputKeyDlg::KeysOf(Mode mode)
{
    switch (mode) {
    case MODE_TIME:
        // Keys run row by row as on a numeric keypad; with RowsOf's {3, 3, 3, 4} the last row is
        // 0, the colon, a blank key that types a space, and the back key.
        return {MakeKey(u"７", u'7'), MakeKey(u"８", u'8'), MakeKey(u"９", u'9'), MakeKey(u"４", u'4'),
                MakeKey(u"５", u'5'), MakeKey(u"６", u'6'), MakeKey(u"１", u'1'), MakeKey(u"２", u'2'),
                MakeKey(u"３", u'3'), MakeKey(u"０", u'0'), MakeKey(u"：", u':'), MakeKey(u"", u' '),
                MakeKey(u"←", u'\b')};
    case MODE_DIGITS:
        return {MakeKey(u"７", u'7'), MakeKey(u"８", u'8'), MakeKey(u"９", u'9'), MakeKey(u"４", u'4'),
                MakeKey(u"５", u'5'), MakeKey(u"６", u'6'), MakeKey(u"１", u'1'), MakeKey(u"２", u'2'),
                MakeKey(u"３", u'3'), MakeKey(u"０", u'0'), MakeKey(u"", u' '), MakeKey(u"←", u'\b')};
    case MODE_WORK:
        // Only the characters reach the dialog; the first label being two characters long is what
        // makes this pad wide (see bWide).
        return {MakeKey(u"年休", u'7'), MakeKey(u"リフ", u'8'), MakeKey(u"職免", u'9'), MakeKey(u"Ｈ", u'1'),
                MakeKey(u"出張", u'5'), MakeKey(u"休み", u'6'), MakeKey(u"2", u'2'), MakeKey(u"3", u'3'),
                MakeKey(u"4", u'4'), MakeKey(u"+", u'+'), MakeKey(u"PM", u'P'), MakeKey(u"←", u'\b')};
    case MODE_WEATHER:
        // The digit keys carry the pictures of slot 0 for their digits, while '0' and '.' carry
        // slot 1 pictures.
        return {MakeKey(u"\uE003", u'7', CWeatherPicture::PictureOf(0, 7)),
                MakeKey(u"\uE004", u'8', CWeatherPicture::PictureOf(0, 8)),
                MakeKey(u"", u' '),
                MakeKey(u"●", u'4', CWeatherPicture::PictureOf(0, 4)),
                MakeKey(u"\uE001", u'5', CWeatherPicture::PictureOf(0, 5)),
                MakeKey(u"\uE002", u'6', CWeatherPicture::PictureOf(0, 6)),
                MakeKey(u"○", u'1', CWeatherPicture::PictureOf(0, 1)),
                MakeKey(u"\uE000", u'2', CWeatherPicture::PictureOf(0, 2)),
                MakeKey(u"◎", u'3', CWeatherPicture::PictureOf(0, 3)),
                MakeKey(u"／", u'0', CWeatherPicture::PictureOf(1, 1)),
                MakeKey(u"｜", u'.', CWeatherPicture::PictureOf(1, 3)),
                MakeKey(u"←", u'\b')};
    case MODE_NONE:
        break;
    }
    // MODE_NONE gives no keys and no rows, so the pad is empty.
    return {};
}

QList<int> CInputKeyDlg::RowsOf(Mode mode)
{
    switch (mode) {
    case MODE_TIME:
        // Time has 13 keys, with four in the last row; the other modes have 12, in four rows of
        // three.
        return {3, 3, 3, 4};
    case MODE_DIGITS:
    case MODE_WORK:
    case MODE_WEATHER:
        return {3, 3, 3, 3};
    case MODE_NONE:
        break;
    }
    return {};
}

// Comparing ranges relies on the order of the MF_ constants: MF_OVERTIME to MF_FLAGS are digit
// fields and MF_TIME0 to MF_TIME7 are time fields; comments and any other field get MODE_NONE.
CInputKeyDlg::Mode CInputKeyDlg::ModeOfField(int nField)
{
    if (nField == MF_WEATHER)
        return MODE_WEATHER;
    if (nField == MF_WORK)
        return MODE_WORK;
    if (nField >= MF_OVERTIME && nField <= MF_FLAGS)
        return MODE_DIGITS;
    if (nField >= MF_TIME0 && nField <= MF_TIME7)
        return MODE_TIME;
    return MODE_NONE;
}

// Qt::Tool, Qt::WindowDoesNotAcceptFocus and WA_ShowWithoutActivating keep the dialog's window
// active while keys are clicked.
CInputKeyDlg::CInputKeyDlg(Mode mode, QWidget* pOwner)
    : QDialog(pOwner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_mode(mode)
{
    setObjectName(QStringLiteral("CInputKeyDlg"));
    setWindowTitle(QStringLiteral("入力アシスト"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    QFont font = this->font();
    font.setPointSizeF(10.5);
    const QList<Key> keys = KeysOf(mode);
    const QList<int> rows = RowsOf(mode);
    // Labels of two characters (the work codes) make the pad half as wide again.
    const bool bWide = !keys.isEmpty() && keys.first().strLabel.size() > 1;
    const int nHeight = QFontMetrics(font).height() + 12;
    // Each row is three keys wide: 1.5 key heights per key when wide, else the height plus 4; a
    // 28-pixel key height gives 126 or 96.
    const int nRowWidth = 3 * (bWide ? (nHeight * 3) / 2 : nHeight + 4);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(1);
    qsizetype nKey = 0;
    for (const int nInRow : rows) {
        auto* pRow = new QHBoxLayout;
        pRow->setSpacing(1);
        // Every row is equally wide; a row of four keys has narrower keys.
        const int nWidth = (nRowWidth - (nInRow - 1)) / nInRow;
        // nKey runs on across rows, so it is both the index into keys and the key's place in
        // m_apKeys; the size check stops if the rows ask for more keys than the mode has.
        for (int i = 0; i < nInRow && nKey < keys.size(); ++i, ++nKey) {
            const Key& key = keys[nKey];
            QPushButton* pKey = key.nPicture >= 0 ? new CPictureKey(key.nPicture, this)
                                                  : new QPushButton(key.strLabel, this);
            // Names count up from IDC_FIRST_KEY in key order: key1060, key1061 and so on.
            pKey->setObjectName(QStringLiteral("key%1").arg(IDC_FIRST_KEY + nKey));
            pKey->setFont(font);
            pKey->setFocusPolicy(Qt::NoFocus);
            pKey->setAutoDefault(false);
            pKey->setFixedSize(nWidth, nHeight);
            if (key.nPicture >= 0) {
                pKey->setToolTip(PictureName(key.nPicture));
                pKey->setAccessibleName(PictureName(key.nPicture));
            }
            const QChar ch = key.ch;
            // The character is captured by value, so each button emits its own key.
            connect(pKey, &QPushButton::clicked, this, [this, ch] { Q_EMIT KeyInput(ch); });
            pRow->addWidget(pKey);
            m_apKeys.append(pKey);
        }
        pLayout->addLayout(pRow);
    }
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* CInputKeyDlg::KeyButton(int nIndex) const
{
    // Indices out of range give nullptr.
    return nIndex >= 0 && nIndex < m_apKeys.size() ? m_apKeys[nIndex] : nullptr;
}
