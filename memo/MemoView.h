#pragma once

#include "command/CommandTarget.h"
#include "command/NaviTarget.h"
#include "grid/GridViewEx.h"
#include "memo/HolidayCalendar.h"
#include "memo/MemoEdit.h"
#include "memo/MemoLayout.h"
#include "model/DocView.h"
#include "model/PackedDate.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <functional>

class CCofferDoc;
class CDailyRec;
class CInplaceEdit;
class CMemoTextEdit;
class QMenu;
class QMimeData;

// The memo view (メモ): the month calendar, 7 x 6 days under a title row and a day-name
// row, or the day lists of one year or of the whole memo period, two rows per day and one
// column per memo field. It holds no memo data: it reads the document's memo store when it
// draws, and every change is a memo action recorded through the store, so that it can be
// undone in the memo history. The arithmetic lives in CMemoLayout, the edits in CMemoEdit.
//
// List cells: cell column c and cell row r show the field CMemoLayout::CellField(c, r) of the
// day m_start + r / 2; calendar cells (c, r) show the day CMemoLayout::CellDate(m_start, c, r).
class CMemoView : public CGridViewEx, public IDocView, public CCommandTarget, public INaviTarget
{
    Q_OBJECT

public:
    // With pSource (a second window on the same ledger) the new view takes its layout, dates,
    // sizes, cursor and scroll positions.
    explicit CMemoView(CCofferDoc& doc, QWidget* pParent = nullptr, CMemoView* pSource = nullptr);
    ~CMemoView() override;

    // The file dialogs of the export (bSave) and the import; tests answer them in their place.
    // An empty path is a cancel.
    using FilePromptFn = std::function<QString(bool bSave, const QString& strTitle, const QString& strFilter,
                                               QWidget* pParent)>;
    static void SetFilePrompt(FilePromptFn fn);

    CCofferDoc& Document() const { return m_doc; }
    int Layout() const { return m_nLayout; }
    PackedDate StartDate() const { return m_start; }
    PackedDate CursorDate() const { return m_cursor; }
    PackedDate TargetDate() const { return m_target; }
    int ListRowCount() const { return m_nRows; }
    // The day of the cursor cell (the anchor while there is one), as the commands use it.
    PackedDate DateUnderCursor() const;
    // The holiday name of a day, or an empty text.
    QString GetHoliday(PackedDate date);
    CInplaceEdit* LineEditor() const { return m_pLineEdit; }
    CMemoTextEdit* TextEditor() const { return m_pTextEdit; }

    // --- IDocView --------------------------------------------------------------------------
    void OnUpdate(IDocView* pSender, const UpdateHint& hint) override;

    // --- INaviTarget -----------------------------------------------------------------------
    SNaviState NaviState() const override;
    void OnNaviDate(PackedDate date) override;

    // --- commands --------------------------------------------------------------------------
    void SetLayout(int nLayout);
    // 32777 .. 32781: a step of the target date (CMemoLayout::StepTarget), then the view goes there.
    void Navigate(int nID);
    // 32781 and 32782: the frame's date picker; false when it could not open.
    bool DropDownDatePicker(int nID);
    void MoveToEdgeRow(bool bLast);
    void OnEditInput();
    void OnEditModify();
    void OnEditClear(int nKind = MA_DELETE);
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    bool CanPaste() const;
    // 32821 and 32819: every memo of the ledger to a memo text file, and the memos of a
    // ledger or text file in place of the ledger's own.
    void OnMemoExport();
    void OnMemoImport();
    // The field edit of a list cell (the dialog); false when it was cancelled.
    bool EditField(int nCol, int nRow);
    // In-place editing of the cursor day's comments (calendar) or of a comment cell (list).
    bool StartInplaceEdit();
    // The popup menu: 369 with import and export when AS_EXTENDED is set, 319 otherwise.
    void BuildContextMenu(QMenu& menu);

    // The memo block and text of a copy of the range grabbed at an offset (0, 0 for a copy).
    QMimeData* CreateMimeData(const CRange& range, int nGrabCol, int nGrabRow) const;
    // The two halves of a drag from this view around the platform's drag loop.
    QMimeData* BeginDrag(const QPoint& pt);
    void EndDrag(Qt::DropAction action);

    // --- grid ------------------------------------------------------------------------------
    int GetFitColWidth(int nCol) override;
    QColor GetGridColor(int nRole) const override;
    void OnSelChange() override;

    // The fonts the view draws with (the small one for the calendar's memos).
    static QFont ViewFont();
    static QFont SmallFont();

protected:
    void OnDraw(QPainter& painter, const QRect& rcClip) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // How the notices lay the view out: 0 everything anew, 15 a new layout, 16 a new place.
    enum : int { HINT_ALL = 0, HINT_LAYOUT = 15, HINT_PLACE = 16, HINT_MEMO = 17 };

    void RegisterCommands();
    void InitialUpdate(CMemoView* pSource);
    // Hints 0, 15 and 16.
    void LayOut();
    void LayOutList();
    void LayOutCalendar();
    // The calendar's cells share the window.
    void FillWindow();
    void OnMemoChanged(const SMemoChanged& range);
    bool IsList() const { return m_nLayout != ML_MONTH; }
    bool IsExtended() const;
    // Cell rows of the grid (six weeks, or two rows a day).
    int GridRows() const { return IsList() ? m_nRows : CMemoLayout::CalendarRows; }
    void Limits(PackedDate& lower, PackedDate& upper) const;
    void GoTo(PackedDate target);
    // The cells of a range within the grid (whole rows and columns resolved).
    CMemoEdit::SCells CellsOf(const CRange& range) const;
    bool CheckSingleRange() const;
    // Records an action that holds a change; false for one without records.
    bool Record(CDailyAction& action);
    int PasteBuffer(const CMemoEdit::SBuffer& buffer, const CRange& target);
    void OnInplaceCommitted(const QString& strText);
    void EndInplaceEdit();
    void StartDrag(const QPoint& pt);

    // Drawing (MemoViewPaint.cpp).
    void DrawCalendar(QPainter& painter, const QRect& rcClip);
    void DrawCalendarHeader(QPainter& painter);
    void DrawDay(QPainter& painter, const QRect& rcCell, PackedDate date, bool bSelected);
    void DrawList(QPainter& painter, const QRect& rcClip);
    // What every list cell of one paint shares.
    struct SListMetrics
    {
        explicit SListMetrics(const QFont& font);
        QFontMetrics fm;
        int nInsetV = 0;
        int nInsetH = 0;
        int nDigit = 0;
        int nSlash = 0;
    };
    void DrawListCell(QPainter& painter, const SListMetrics& metrics, const QRect& rcCell, const CDailyRec* pRec,
                      PackedDate date, int nCol, int nRow, bool bSelected);
    // Draws the weather from (x, y) in the painter's font, stopping at nRight; returns its end x.
    int DrawWeather(QPainter& painter, int x, int y, int nRight, std::uint32_t nWeather);
    bool IsRedDay(PackedDate date);

    CCofferDoc& m_doc;
    int m_nLayout = -1;
    PackedDate m_start = 0;
    PackedDate m_cursor = 0;
    PackedDate m_target = 0;
    int m_nRows = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    CHolidayCalendar m_holidays;
    int m_nWheel = 0;

    CInplaceEdit* m_pLineEdit = nullptr;
    CMemoTextEdit* m_pTextEdit = nullptr;
    int m_nEditCol = -1;
    std::int32_t m_nEditKey = -1;
    PackedDate m_editDate = 0;

    CMemoEdit::SBuffer m_dropBuffer;
};
