/*
 * Builds a modal editor for one memo field: a line edit, or a two-line text box for comments,
 * above a preview line and OK/Cancel, with a key pad window beside it for fields that have a pad
 * mode. Each edit refreshes the preview, and OK reads the text back into the values only once the
 * user has typed. Pad clicks arrive through OnKey and go into the line edit. The pad opens on the
 * first show, follows the dialog's moves and hides in done(), which also stores the dialog's
 * position in a shared static for the next opening.
 */
#include "dialogs/InputDlg.h"

#include "command/AppStatus.h"
#include "dialogs/DlgFields.h"
#include "dialogs/InputKeyDlg.h"
#include "dialogs/WeatherPicture.h"
#include "memo/DailyRec.h"
#include "memo/MemoInput.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static, created on first use and shared by every dialog; both coordinates start
// at NO_POSITION, which the constructor reads as no stored position.
QPoint& StoredPosition()
{
    static QPoint pt(NO_POSITION, NO_POSITION);
    return pt;
}

// The preview line. For the weather it draws the pictures that stand for the
// symbols of its text, as the calendar does; other fields show the text.
class CPreviewLabel : public QLabel
{
public:
    CPreviewLabel(bool bWeather, QWidget* pParent) : QLabel(pParent), m_bWeather(bWeather) {}

protected:
    // Weather text is loaded into a scratch CDailyRec to get m_nWeather, and one picture is drawn
    // per 4-bit slot, left to right, over the frame only, so the raw text is never painted.
    void paintEvent(QPaintEvent* pEvent) override
    {
        if (!m_bWeather) {
            QLabel::paintEvent(pEvent);
            return;
        }
        QFrame::paintEvent(pEvent);
        CDailyRec rec;
        rec.SetFieldText(MF_WEATHER, text());
        const QRect rcContents = contentsRect();
        // The square follows the font but leaves 2 pixels of the contents height spare, and is
        // never below 9: a 24-high contents area with a 15-high font gives min(22, 19) = 19.
        const int nSide = std::max(9, std::min(rcContents.height() - 2, fontMetrics().height() + 4));
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        int x = rcContents.left() + 2;
        const int y = rcContents.top() + (rcContents.height() - nSide) / 2;
        // Five slots of four bits; slot nPos is bits 4*nPos to 4*nPos+3. Empty slots (0) and
        // values above 10 are skipped without taking space.
        for (int nPos = 0; nPos < 5; ++nPos) {
            const int nValue = int((rec.m_nWeather >> (4 * nPos)) & 0xF);
            if (nValue == 0 || nValue > 10)
                continue;
            const int nPicture = CWeatherPicture::PictureOf(nPos, nValue);
            if (nPicture < 0) {
                // The values that no picture stands for, as the calendar shows them.
                painter.fillRect(QRect(x, y, nSide, nSide), QColor(0, 0, 255));
                x += nSide + 2;
                continue;
            }
            CWeatherPicture::Draw(painter, QRect(x, y, nSide, nSide), nPicture);
            // Thin pictures advance by half a side plus one pixel, the others by a full side plus
            // a 2-pixel gap.
            x += CWeatherPicture::IsThin(nPicture) ? nSide / 2 + 1 : nSide + 2;
        }
    }

private:
    bool m_bWeather;
};

} // namespace

CInputDlg::CInputDlg(int nField, std::int32_t nValue1, std::int32_t nValue2, const QString& strComment,
                     QWidget* pParent)
    : QDialog(pParent), m_nField(nField), m_nValue1(nValue1), m_nValue2(nValue2), m_strComment(strComment)
{
    setObjectName(QStringLiteral("CInputDlg"));
    setWindowTitle(TitleFor(nField));
    setModal(true);

    if (IsComment()) {
        m_pComment = new QPlainTextEdit(this);
        m_pComment->setObjectName(QStringLiteral("edit"));
        m_pComment->setTabChangesFocus(true);
        // The caller's comment uses "\r\n" line ends; the editor works with "\n", and OnOK turns
        // them back.
        m_pComment->setPlainText(QString(strComment).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        // Two lines high: the comment cell holds two comments.
        const int nLine = m_pComment->fontMetrics().lineSpacing();
        m_pComment->setFixedHeight(2 * nLine + 2 * m_pComment->frameWidth()
                                   + int(m_pComment->document()->documentMargin() * 2) + 2);
        m_pComment->setMinimumWidth(m_pComment->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    } else {
        m_pEdit = new QLineEdit(this);
        m_pEdit->setObjectName(QStringLiteral("edit"));
        m_pEdit->setMinimumWidth(m_pEdit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);
    }

    // The pad button only toggles the pad: it never takes focus or becomes the default, so Enter
    // still means OK, and it is hidden for comments, which have no pad.
    m_pPadButton = new QPushButton(QStringLiteral("▶"), this);
    m_pPadButton->setObjectName(QStringLiteral("pad"));
    m_pPadButton->setCheckable(true);
    m_pPadButton->setAutoDefault(false);
    m_pPadButton->setFocusPolicy(Qt::NoFocus);
    m_pPadButton->setToolTip(QStringLiteral("入力アシスト"));
    const int nSide = m_pPadButton->fontMetrics().height() + 8;
    m_pPadButton->setFixedSize(nSide, nSide);
    m_pPadButton->setVisible(!IsComment());

    m_pPreview = new CPreviewLabel(nField == MF_WEATHER, this);
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pPreview->setFrameShape(QFrame::StyledPanel);
    m_pPreview->setFrameShadow(QFrame::Sunken);
    m_pPreview->setMinimumHeight(m_pPreview->fontMetrics().height() + 10);
    m_pPreview->setTextFormat(Qt::PlainText);
    // Shows the incoming values as CMemoInput formats them, since the line edit starts empty; OnOK
    // keeps those values unless the user types.
    m_pPreview->setText(m_pComment ? m_pComment->toPlainText() : CMemoInput::ValueText(nField, nValue1, nValue2));

    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    m_pOK->setObjectName(QStringLiteral("ok"));
    m_pOK->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_pCancel->setObjectName(QStringLiteral("cancel"));

    auto* pEditRow = new QHBoxLayout;
    if (m_pEdit)
        pEditRow->addWidget(m_pEdit, 1);
    else
        pEditRow->addWidget(m_pComment, 1);
    pEditRow->addWidget(m_pPadButton, 0, Qt::AlignTop);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pEditRow);
    pLayout->addWidget(m_pPreview);
    pLayout->addLayout(CDlgFields::ButtonRow({m_pOK, m_pCancel}));
    // The dialog is held at its layout's size hint, so the user cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    if (m_pEdit)
        connect(m_pEdit, &QLineEdit::textChanged, this, &CInputDlg::OnEdited);
    else
        connect(m_pComment, &QPlainTextEdit::textChanged, this, &CInputDlg::OnEdited);
    connect(m_pPadButton, &QPushButton::clicked, this, &CInputDlg::TogglePad);
    connect(m_pOK, &QPushButton::clicked, this, &CInputDlg::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    const CInputKeyDlg::Mode mode = CInputKeyDlg::ModeOfField(nField);
    // Comments and fields whose mode is MODE_NONE get no pad; m_pKeyPad stays null and the pad
    // handlers then do nothing.
    if (!IsComment() && mode != CInputKeyDlg::MODE_NONE) {
        m_pKeyPad = new CInputKeyDlg(mode, this);
        connect(m_pKeyPad, &CInputKeyDlg::KeyInput, this, &CInputDlg::OnKey);
    }

    // If either coordinate is NO_POSITION, Qt chooses where the dialog opens.
    const QPoint pt = LastPosition();
    if (pt.x() != NO_POSITION && pt.y() != NO_POSITION)
        move(pt);
    if (m_pEdit)
        m_pEdit->setFocus();
    else
        m_pComment->setFocus();
}

CInputDlg::~CInputDlg() = default;

bool CInputDlg::IsComment() const
{
    return m_nField >= MF_COMMENT0;
}

bool CInputDlg::EditsPair() const
{
    return CMemoInput::EditsPair(m_nField);
}

QString CInputDlg::TitleFor(int nField)
{
    static const char16_t* const kTitles[] = {
        u"○◎●",   u"ＨＤＮ",   u"＋＋＋",   u"●●●", u"■■■", u"★★★", u"▲▲▲",
        u"△△△", u"▼▼▼", u"▽▽▽", u"▲▲▲▲▲", u"△△△△△", u"▼▼▼▼▼", u"▽▽▽▽▽",
    };
    // Every field from MF_COMMENT0 up is a comment; fields MF_WEATHER to MF_TIME7 index the title
    // table counted from MF_WEATHER, and any other field gets an empty title.
    if (nField >= MF_COMMENT0)
        return QStringLiteral("Comment");
    if (nField >= MF_WEATHER && nField <= MF_TIME7)
        return QString::fromUtf16(kTitles[nField - MF_WEATHER]);
    return QString();
}

QPoint CInputDlg::LastPosition()
{
    return StoredPosition();
}

void CInputDlg::SetLastPosition(const QPoint& pt)
{
    StoredPosition() = pt;
}

void CInputDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // The pad is placed and shown only on the first show, once the frame geometry that PlacePad
    // measures exists; showing the dialog again does not reopen a pad the user closed.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        if (m_pKeyPad) {
            PlacePad();
            m_pKeyPad->show();
            m_pPadButton->setChecked(true);
        }
    }
}

void CInputDlg::moveEvent(QMoveEvent* pEvent)
{
    QDialog::moveEvent(pEvent);
    // The key pad keeps its place beside the dialog.
    if (m_pKeyPad && m_pKeyPad->isVisible() && pEvent->oldPos() != pEvent->pos())
        m_pKeyPad->move(m_pKeyPad->pos() + (pEvent->pos() - pEvent->oldPos()));
}

void CInputDlg::done(int nResult)
{
    // Remembered for the next opening and for the settings store.
    SetLastPosition(pos());
    // The pad is a separate tool window, so it is hidden here, or it would stay on screen after
    // accept or reject.
    if (m_pKeyPad)
        m_pKeyPad->hide();
    QDialog::done(nResult);
}

void CInputDlg::PlacePad()
{
    // The pad's top-left corner at the dialog's top-right corner.
    const QRect rcFrame = frameGeometry();
    // Sizes the pad from its layout before moving it, since it may not have been shown yet.
    m_pKeyPad->adjustSize();
    m_pKeyPad->move(rcFrame.x() + rcFrame.width(), rcFrame.y());
}

void CInputDlg::TogglePad()
{
    // The click has already checked the checkable button, so with no pad it is unchecked again.
    if (!m_pKeyPad) {
        m_pPadButton->setChecked(false);
        return;
    }
    if (m_pKeyPad->isVisible()) {
        m_pKeyPad->hide();
    } else {
        PlacePad();
        m_pKeyPad->show();
    }
    // The check state follows the pad's actual visibility, not the button's own toggle.
    m_pPadButton->setChecked(m_pKeyPad->isVisible());
}

void CInputDlg::OnKey(QChar ch)
{
    // Only line-edit fields have a pad, so comments never take keys.
    if (!m_pEdit)
        return;
    // The key goes where the user would have typed it, even if the window
    // manager handed the activation to the pad.
    activateWindow();
    m_pEdit->setFocus();
    // The pad sends '\b' for its back key; any other character is inserted at the cursor, which
    // emits textChanged and so runs OnEdited.
    if (ch == QChar(u'\b'))
        m_pEdit->backspace();
    else
        m_pEdit->insert(QString(ch));
}

void CInputDlg::OnEdited()
{
    // Set by any change, pad keys included; from then on OnOK parses the text instead of keeping
    // the incoming values.
    m_bTyped = true;
    if (m_pEdit)
        m_pPreview->setText(CMemoInput::Preview(m_nField, m_pEdit->text()));
    else
        m_pPreview->setText(m_pComment->toPlainText());
}

void CInputDlg::OnOK()
{
    if (IsComment()) {
        // Turns the editor's "\n" back into "\r\n", the form the caller passed in.
        m_strComment = m_pComment->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        accept();
        return;
    }
    // Untouched, the values stay exactly as they came, even those that their
    // text would not give back.
    if (m_bTyped) {
        const CMemoInput::SValues values = CMemoInput::Read(m_nField, m_pEdit->text());
        // A text that CMemoInput does not accept keeps the dialog open; the message
        // IDS_MEMO_INPUT_INVALID goes to CDlgFields::Refuse along with the edit.
        if (!values.bAccepted) {
            CDlgFields::Refuse(IDS_MEMO_INPUT_INVALID, m_pEdit);
            return;
        }
        m_nValue1 = values.nValue1;
        // Value 2 changes only for fields that edit a pair; for the others it goes back as it
        // came.
        if (EditsPair())
            m_nValue2 = values.nValue2;
    }
    accept();
}
