/*
 * A calendar popup that records the day the user clicks or activates, hides itself, and on every
 * hide reports that day through ClosedUp. An Escape press or a click outside reports an invalid
 * date.
 */
#include "app/DatePickerPopup.h"

#include <QKeyEvent>

CDatePickerPopup::CDatePickerPopup(QWidget* pParent) : QCalendarWidget(pParent)
{
    setWindowFlags(Qt::Popup);
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    SetWholeRange();
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
        m_chosen = date;
        hide();
    });
    connect(this, &QCalendarWidget::activated, this, [this](QDate date) {
        m_chosen = date;
        hide();
    });
}

void CDatePickerPopup::DropDown(const QPoint& ptGlobal, const QDate& date)
{
    // Cleared first, so a popup closed without a choice reports no day.
    m_chosen = QDate();
    if (date.isValid())
        setSelectedDate(date);
    move(ptGlobal);
    show();
    Q_EMIT DroppedDown();
}

void CDatePickerPopup::hideEvent(QHideEvent* pEvent)
{
    QCalendarWidget::hideEvent(pEvent);
    // Copied and cleared before the signal goes out, so a later hide cannot report this day again.
    const QDate chosen = m_chosen;
    m_chosen = QDate();
    Q_EMIT ClosedUp(chosen);
}

void CDatePickerPopup::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        m_chosen = QDate();
        hide();
        return;
    }
    QCalendarWidget::keyPressEvent(pEvent);
}

void CDatePickerPopup::SetWholeRange()
{
    setDateRange(QDate(1960, 1, 1), QDate(2059, 12, 31));
}
