#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// How the memo input dialog reads what is typed for one memo field: the live
// preview built from the key pad's characters, and the values OK takes from it.
//
// The keys type short codes (weather 1 / 2, work 7 P 4 5, times 8 : 3 0) that
// the preview turns into the field's text form. A text with characters no key
// of the field types (a weather symbol, a work name, letter marks) is taken as
// the text form itself, so that typing what the calendar shows works as well.
class CMemoInput
{
public:
    struct SValues
    {
        bool bAccepted = false;
        std::int32_t nValue1 = 0;
        std::int32_t nValue2 = 0;
    };

    // The work field (value 2 the overtime) and the times 0, 2, 4, 6 (value 2
    // the following time) edit two values.
    static bool EditsPair(int nField);

    // The preview of the current values when the dialog opens.
    static QString ValueText(int nField, std::int32_t nValue1, std::int32_t nValue2);

    // The preview of the typed text.
    static QString Preview(int nField, QStringView typed);

    // The values the typed text gives, read from its preview as OK reads them.
    // Refused (bAccepted false) when the text cannot be stored as shown: a
    // visible weather or work that reads as nothing, characters the preview
    // could not place, or a time or mark that does not read back. Comments are
    // not read here; the dialog hands their text on as it is.
    static SValues Read(int nField, QStringView typed);
};
