#pragma once

#include <QDate>
#include <QPoint>
#include <QWidget>

#include <functional>

// The frame's drop-down date picker as a view borrows it for its go-to-date commands: 32781
// opens it under the toolbar's go-to-date button, 32782 at a point the view gives. The view
// answers the drop-down with the range and the day to show, and learns on close-up which
// day was chosen (an invalid date when none was).
class IDatePickerHost
{
public:
    struct SRequest
    {
        int nID = 0;
        QPoint ptGlobal;
        QDate date;
        QDate minimum;
        QDate maximum;
        std::function<void(const QDate& chosen)> fnClosedUp;
    };

    virtual ~IDatePickerHost() = default;

    // False when the picker cannot open (32781 while its button is not on the toolbar).
    virtual bool DropDownDatePicker(const SRequest& request) = 0;

    // The host of the window a widget is in, or nullptr.
    static IDatePickerHost* Of(const QWidget* pWidget)
    {
        return pWidget != nullptr ? dynamic_cast<IDatePickerHost*>(pWidget->window()) : nullptr;
    }
};
