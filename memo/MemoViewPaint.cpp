/*
 * Paints the memo view from the day records in the document's memo store, either as a month
 * calendar or as a list of day rows. OnDraw picks the layout. The calendar draws its title and
 * day-name header, then each day cell that meets the clip rectangle; the list walks the visible
 * rows and asks DrawListCell for each column. Both layouts use DrawWeather for the weather
 * pictures and IsRedDay to colour dates, with colours taken from CCofferView::AppColor slots. Each
 * cell is drawn inside its own clip, bounded by painter.save and restore.
 */
#include "memo/MemoView.h"

#include "dialogs/WeatherPicture.h"
#include "grid/GridFlags.h"
#include "grid/GridSettings.h"
#include "memo/WeatherLayout.h"
#include "model/Calendar.h"
#include "model/CofferDoc.h"
#include "register/CofferView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Looks at the low five 4-bit groups, and any group from 1 to 10 counts. For example, 0x30 has 3
// in its second group, while 0xBB has only 11s and counts as none.
bool HasWeather(std::uint32_t nWeather)
{
    for (int i = 0; i < 5; ++i) {
        const unsigned v = (nWeather >> (4 * i)) & 0xF;
        if (v >= 1 && v <= 10)
            return true;
    }
    return false;
}

// The text word-wrapped into the rectangle in the painter's font; the last line that fits
// ends with an ellipsis when more text follows.
void DrawWrapped(QPainter& painter, const QRect& rc, const QString& strText)
{
    if (rc.width() <= 0 || rc.height() <= 0 || strText.isEmpty())
        return;
    QString strLines = strText;
    // Windows line breaks become Unicode line separators, at which QTextLayout breaks.
    strLines.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    const QFontMetrics fm(painter.font());
    QTextLayout layout(strLines, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int y = rc.top();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rc.width());
        const int nHeight = fm.height();
        // A line is the last when another would not fit. With top 0, bottom 49 and line height 15,
        // lines start at 0, 15 and 30, and the one at 30 is last since 30 + 30 exceeds 50.
        const bool bLastFitting = y + 2 * nHeight > rc.bottom() + 1;
        if (bLastFitting) {
            // The rest of the text on this line, cut with an ellipsis where it does not fit.
            const bool bMore = line.textStart() + line.textLength() < strLines.size();
            QString strRest = strLines.mid(line.textStart());
            strRest.replace(QChar::LineSeparator, u' ');
            // The rest is cut with an ellipsis only when text follows; otherwise it is drawn in
            // full, with line separators turned into spaces.
            const QString strShown =
                bMore ? fm.elidedText(strRest, Qt::ElideRight, rc.width()) : strRest;
            painter.drawText(QPoint(rc.left(), y + fm.ascent()), strShown);
            break;
        }
        line.setPosition(QPointF(0, 0));
        // Each line is drawn by hand at the running y with its separators removed, instead of
        // through the layout's own drawing.
        painter.drawText(QPoint(rc.left(), y + fm.ascent()),
                         strLines.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
        y += nHeight;
    }
    layout.endLayout();
}

} // namespace

// The holiday name for the date, or an empty string on an ordinary day.
QString CMemoView::GetHoliday(PackedDate date)
{
    return m_holidays.GetHoliday(DateYear(date), DateMonth(date), DateDay(date));
}

bool CMemoView::IsRedDay(PackedDate date)
{
    // A date counts as red when DayOfWeek gives 0 or when it has a holiday name.
    return CDailyRec::DayOfWeek(DateYear(date), DateMonth(date), DateDay(date)) == 0 || !GetHoliday(date).isEmpty();
}

void CMemoView::OnDraw(QPainter& painter, const QRect& rcClip)
{
    if (IsList())
        DrawList(painter, rcClip);
    else
        DrawCalendar(painter, rcClip);
}

// --- calendar ----------------------------------------------------------------------------------

void CMemoView::DrawCalendarHeader(QPainter& painter)
{
    // Rows 0 and 1 are the title and day-name rows. Their backgrounds span the viewport and are
    // not scrolled, while the day-name cells follow the scrolled columns.
    const int nTitle = GetRowHeight(0);
    const int nNames = GetRowHeight(1);
    const int nWidth = viewport()->width();
    const QColor line = GetGridColor(GRID_COLOR_GRIDLINE);
    painter.fillRect(QRect(0, 0, nWidth, nTitle), QColor(240, 240, 192));
    painter.fillRect(QRect(0, nTitle, nWidth, nNames), CCofferView::AppColor(0));
    painter.setPen(line);
    painter.drawLine(0, nTitle - 1, nWidth, nTitle - 1);
    painter.drawLine(0, nTitle + nNames - 1, nWidth, nTitle + nNames - 1);

    painter.setFont(ViewFont());
    painter.setPen(CCofferView::AppColor(1));
    const QString strTitle = QString::asprintf("%d 年 %2d 月", DateYear(m_start), DateMonth(m_start));
    painter.drawText(QRect(0, 0, nWidth, nTitle - 1), Qt::AlignCenter, strTitle);

    static const char* const names[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    painter.setFont(SmallFont());
    const CGridAxis& cols = Geometry().Cols();
    for (int c = 0; c < CMemoLayout::CalendarCols; ++c) {
        // Header cells have no cell rectangle of their own: the columns' places give them.
        const QRect rcCell(int(cols.Position(c)) - ScrollPos(0), nTitle, cols.Size(c), nNames);
        painter.setPen(line);
        painter.drawLine(rcCell.right(), rcCell.top(), rcCell.right(), rcCell.bottom());
        painter.setPen(CCofferView::AppColor(c == 0 ? 6 : 1));
        painter.drawText(rcCell.adjusted(0, 0, -1, -1), Qt::AlignCenter, QString::fromLatin1(names[c]));
    }
}

void CMemoView::DrawCalendar(QPainter& painter, const QRect& rcClip)
{
    // The header is drawn only when the clip reaches into the fixed rows.
    if (rcClip.top() < Geometry().Rows().FixedSum())
        DrawCalendarHeader(painter);
    // The calendar selects one day: the cursor's.
    const CRange selected = IsActive() ? Selection().GetPrimaryRange() : CRange();
    for (int r = 0; r < CMemoLayout::CalendarRows; ++r) {
        for (int c = 0; c < CMemoLayout::CalendarCols; ++c) {
            const QRect rc = CellToRect(c, r, false);
            if (!rc.intersects(rcClip))
                continue;
            DrawDay(painter, rc, CMemoLayout::CellDate(m_start, c, r), selected.Contains(c, r));
        }
    }
}

void CMemoView::DrawDay(QPainter& painter, const QRect& rcCell, PackedDate date, bool bSelected)
{
    // The cell without its grid lines.
    const QRect rc(rcCell.left(), rcCell.top(), std::max(0, rcCell.width() - 1), std::max(0, rcCell.height() - 1));
    const int nGap = CGridSettings::Current().CellGap();
    const QFont font = ViewFont();
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(QStringLiteral("00"));
    const int h = fm.height();
    // L is the height of the top band: the line height enlarged by the gap percentage, so gap 20
    // and height 15 give 18.
    const int L = (nGap + 100) * h / 100;
    const bool bOther = CMemoLayout::IsOtherMonth(m_start, date);
    const bool bRed = IsRedDay(date);
    const QColor background = CCofferView::AppColor(bSelected ? 2 : 0);
    // The number's colour slot depends on the red and other-month status; a selected day overrides
    // both.
    int nNumberSlot = bRed ? (bOther ? 7 : 6) : (bOther ? 4 : 1);
    if (bSelected)
        nNumberSlot = 3;

    painter.save();
    painter.setClipRect(rc, Qt::IntersectClip);
    if (bSelected)
        painter.fillRect(rc, background);
    painter.setFont(font);
    const int x = rc.left() + w / 4;
    const int y = rc.top() + nGap * h / 200;
    // Today gets a frame in slot 6 around its number, with the cell's background filled inside it.
    if (date == CCalendar::LocalDate()) {
        const QRect rcFrame(x - w / 8 - 1, y - 1, w + 2 * (w / 8) + 2, h + 2);
        painter.fillRect(rcFrame, CCofferView::AppColor(6));
        painter.fillRect(rcFrame.adjusted(1, 1, -1, -1), background);
    }
    const int nDay = DateDay(date);
    painter.setPen(CCofferView::AppColor(nNumberSlot));
    // One-digit days move right by a quarter of the two-digit width, so they sit centred in the
    // two-digit slot.
    painter.drawText(QPoint(nDay < 10 ? x + w / 4 : x, y + fm.ascent()), QString::number(nDay));

    const QFont small = SmallFont();
    const QFontMetrics fs(small);
    painter.setFont(small);
    const CDailyRec* pRec = m_doc.m_memo.FindMemo(date);
    // The work field counts only when its low byte is nonzero.
    const bool bWeatherOrWork = pRec != nullptr && (HasWeather(pRec->m_nWeather) || (pRec->m_nWork & 0xFF) != 0);
    int nCommentTop = rc.top() + L;
    const int nRight = rc.left() + rc.width();
    if (bWeatherOrWork) {
        painter.setPen(CCofferView::AppColor(bSelected ? 3 : 1));
        const QString strWork = pRec->GetFieldText(MF_WORK);
        const int c = fs.horizontalAdvance(QStringLiteral("○"));
        int nWeatherWidth = 0;
        CWeatherLayout::Items(pRec->m_nWeather, c, CWeatherLayout::PictureSize(c), nWeatherWidth);
        const int x0 = rc.left() + 3 * w / 2;
        // When the number, work text and pictures do not fit one band, they are stacked below the
        // number and the comments start after them.
        if (rc.width() < 3 * w / 2 + w / 4 + fs.horizontalAdvance(strWork) + nWeatherWidth) {
            // Too narrow for one line: the pictures, the work text below them, then the comments.
            int nLine = rc.top() + 2;
            if (nWeatherWidth > 0) {
                DrawWeather(painter, x0, nLine, nRight, pRec->m_nWeather);
                nLine += c;
            }
            if (!strWork.isEmpty()) {
                painter.drawText(QPoint(x0, nLine + fs.ascent()), strWork);
                nLine += fs.height();
            }
            nCommentTop = std::max(nCommentTop, nLine);
        } else {
            // Otherwise the pictures, then the work text, are centred vertically in the top band,
            // with the work text a quarter of the digit-pair width after the pictures.
            const int xEnd = DrawWeather(painter, x0, rc.top() + (L - c) / 2, nRight, pRec->m_nWeather);
            const int xWork = nWeatherWidth > 0 ? xEnd + w / 4 : x0;
            painter.drawText(QPoint(xWork, rc.top() + (L - fs.height()) / 2 + fs.ascent()), strWork);
        }
    }

    int nCommentBottom = rc.bottom();
    const QString strHoliday = GetHoliday(date);
    if (!strHoliday.isEmpty()) {
        painter.setPen(CCofferView::AppColor(bSelected ? 3 : 6));
        const int nWidth = fs.horizontalAdvance(strHoliday);
        // With weather or work in the top band, the holiday goes centred at the cell's bottom when
        // it fits and stays below the band, and the comments end above it. Otherwise it stands in
        // the top band when it fits before the right edge.
        if (bWeatherOrWork) {
            const int yTop = rc.top() + rc.height() - 2 - fs.height();
            if (nWidth <= rc.width() && yTop >= rc.top() + L) {
                painter.drawText(QPoint(rc.left() + (rc.width() - nWidth) / 2, yTop + fs.ascent()), strHoliday);
                nCommentBottom = yTop - 1;
            }
        } else {
            const int xName = rc.left() + 3 * w / 2;
            if (xName + nWidth <= nRight)
                painter.drawText(QPoint(xName, rc.top() + (L - fs.height()) / 2 + fs.ascent()), strHoliday);
        }
    }

    if (pRec != nullptr && !pRec->m_astrComments.isEmpty()) {
        painter.setPen(CCofferView::AppColor(bSelected ? 3 : 1));
        // The comments fill the space between the top band, or the stacked items, and the holiday
        // line.
        DrawWrapped(painter, QRect(QPoint(rc.left() + 2, nCommentTop), QPoint(rc.right(), nCommentBottom)),
                    pRec->GetCommentText(u"\r\n"));
    }
    painter.restore();
}

// Draws the weather pictures from x in slots c wide, each picture centred in its slot. Returns x
// plus the full width of all items, even when some were cut off at nRight.
int CMemoView::DrawWeather(QPainter& painter, int x, int y, int nRight, std::uint32_t nWeather)
{
    const int c = QFontMetrics(painter.font()).horizontalAdvance(QStringLiteral("○"));
    const int s = CWeatherLayout::PictureSize(c);
    int nWidth = 0;
    const std::vector<CWeatherLayout::SItem> items = CWeatherLayout::Items(nWeather, c, s, nWidth);
    const int x0 = x + (c - s) / 2;
    const int y0 = y + (c - s) / 2;
    for (const CWeatherLayout::SItem& item : items) {
        const QRect rcBox(x0 + item.nX, y0, s, s);
        // A picture that would reach nRight ends the row, and later pictures are not drawn.
        if (rcBox.right() >= nRight)
            break;
        // SQUARE items are a filled blue box; the rest are drawn by CWeatherPicture.
        if (item.nPicture == CWeatherLayout::SQUARE)
            painter.fillRect(rcBox, QColor(0, 0, 255));
        else
            CWeatherPicture::Draw(painter, rcBox, item.nPicture);
    }
    return x + nWidth;
}

// --- list --------------------------------------------------------------------------------------

void CMemoView::DrawList(QPainter& painter, const QRect& rcClip)
{
    const CGridGeometry& geo = Geometry();
    if (m_nRows <= 0)
        return;
    // Only the part below the header rows and inside the viewport is painted.
    const QRect rcArea = rcClip.intersected(QRect(0, geo.Rows().HeaderSum(), viewport()->width(), viewport()->height()));
    if (rcArea.isEmpty())
        return;
    // The first row is the one at the area's top; a miss above the rows gives a negative row,
    // which is raised to 0.
    const int nFirstRow = std::max(0, HitTest(rcArea.left(), rcArea.top(), true, true).y());
    painter.setFont(ViewFont());
    const SListMetrics metrics(painter.font());
    const bool bShowSelection = IsActive();
    const CDailyRec* pRec = nullptr;
    PackedDate recDate = -1;
    for (int nRow = nFirstRow; nRow < m_nRows; ++nRow) {
        const QRect rcRow = CellToRect(-1, nRow, false);
        if (rcRow.top() > rcArea.bottom())
            break;
        const PackedDate date = CMemoLayout::RowDate(m_start, nRow);
        // A day spans several rows, so its record is looked up only when the date changes.
        if (date != recDate) {
            recDate = date;
            pRec = m_doc.m_memo.FindMemo(date);
        }
        for (int c = 0; c < CMemoLayout::ListCols; ++c) {
            const QRect rc = CellToRect(c, nRow, true);
            if (rc.isEmpty() || rc.right() < rcArea.left())
                continue;
            // Columns right of the area end the row, but column 0 is never the one that stops it.
            if (rc.left() > rcArea.right() && c > 0)
                break;
            DrawListCell(painter, metrics, rc, pRec, date, c, nRow, bShowSelection && Selection().IsSelected(c, nRow));
        }
    }
}

CMemoView::SListMetrics::SListMetrics(const QFont& font) : fm(font)
{
    // nInsetV is half the gap percentage of the line height, so gap 20 and height 15 give 1.
    // nDigit is the mean width of a digit, and nInsetH is at least half a digit.
    nInsetV = CGridSettings::Current().CellGap() * fm.height() / 200;
    nDigit = fm.horizontalAdvance(QStringLiteral("00000000")) / 8;
    nInsetH = std::max(nDigit / 2, nInsetV);
    nSlash = fm.horizontalAdvance(QLatin1Char('/'));
}

void CMemoView::DrawListCell(QPainter& painter, const SListMetrics& metrics, const QRect& rcCell,
                             const CDailyRec* pRec, PackedDate date, int nCol, int nRow, bool bSelected)
{
    const int nField = CMemoLayout::CellField(nCol, nRow);
    const bool bDateColumn = nField == MF_DATE || nField == MF_DAYNAME;
    // Without a record, only the date and day-name columns are drawn, from a record made for the
    // date.
    if (pRec == nullptr && !bDateColumn)
        return;
    const CDailyRec day(date);
    const CDailyRec& rec = pRec != nullptr ? *pRec : day;
    // Weather has no text and is drawn whatever the text; empty text fields draw nothing.
    const QString strText = nField == MF_WEATHER ? QString() : rec.GetFieldText(nField);
    if (nField != MF_WEATHER && strText.isEmpty())
        return;
    const QRect rc(rcCell.left(), rcCell.top(), std::max(0, rcCell.width() - 1), std::max(0, rcCell.height() - 1));
    const QFontMetrics& fm = metrics.fm;
    // Selection overrides the red colour, which applies only to the date columns.
    int nSlot = 1;
    if (bSelected)
        nSlot = 3;
    else if (bDateColumn && IsRedDay(date))
        nSlot = 6;

    painter.save();
    painter.setClipRect(rc, Qt::IntersectClip);
    painter.setPen(CCofferView::AppColor(nSlot));
    const int nBaseline = rc.top() + metrics.nInsetV + fm.ascent();
    if (nField == MF_WEATHER) {
        DrawWeather(painter, rc.left() + metrics.nInsetH, rc.top() + metrics.nInsetV, rc.left() + rc.width(),
                    rec.m_nWeather);
    } else if (nField == MF_DATE) {
        // Fixed advances, so that the dates of the column line up.
        int x = rc.left() + metrics.nInsetH;
        for (qsizetype i = 0; i < strText.size(); ++i) {
            painter.drawText(QPoint(x, nBaseline), QString(strText.at(i)));
            // Characters at indexes 2 and 5 advance by the slash's width, and all others by one
            // digit.
            x += (i == 2 || i == 5) ? metrics.nSlash : metrics.nDigit;
        }
    } else {
        // The day name, flags and times are right-aligned; the other fields are left-aligned.
        const bool bRight = nField == MF_DAYNAME || nField == MF_FLAGS || (nField >= MF_TIME0 && nField <= MF_TIME7);
        const int x = bRight ? rc.left() + rc.width() - metrics.nInsetH - fm.horizontalAdvance(strText)
                             : rc.left() + metrics.nInsetH;
        painter.drawText(QPoint(x, nBaseline), strText);
    }
    painter.restore();
}
