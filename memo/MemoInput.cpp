/*
 * Turns what the memo key pad types for one field into a preview text and then into stored values.
 * Build sends each field to its own builder, which uses CTyped as a left-to-right cursor. A
 * builder either rewrites the short key codes into the field's text form or, when the text holds a
 * character none of that field's keys type, returns the text unchanged. Preview returns only the
 * builder's text. Read passes the same text through a scratch CDailyRec's SetFieldText and reads
 * the values back, refusing when the builder left characters unplaced. ValueText works the other
 * way, from values to text.
 */
#include "memo/MemoInput.h"

#include "memo/DailyRec.h"

#include <array>

namespace {

// What a typed text previews as, and whether every character found its place.
struct SBuilt
{
    QString strText;
    // False when characters remained after the builder stopped; Read then returns refused, zero
    // values.
    bool bUsedAll = true;
};

// The typed text read from left to right.
class CTyped
{
public:
    explicit CTyped(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_nPos >= m_text.size(); }
    // Returning 0 at the end makes every comparison with a key character fail there, so callers
    // need no separate end check.
    char16_t Peek() const { return AtEnd() ? char16_t(0) : m_text[m_nPos].unicode(); }
    void Next() { ++m_nPos; }
    bool PeekIn(char16_t lo, char16_t hi) const { return !AtEnd() && Peek() >= lo && Peek() <= hi; }
    bool Take(char16_t c)
    {
        if (AtEnd() || Peek() != c)
            return false;
        ++m_nPos;
        return true;
    }
    void SkipSpaces()
    {
        while (Take(u' ')) {
        }
    }
    // Up to nMax decimal digits: their value and how many there were.
    int Digits(int nMax, int& nCount)
    {
        // At most nMax digits are read, so the value cannot overflow; e.g. "0930" with nMax 2
        // gives 9, count 2, and leaves "30".
        int n = 0;
        nCount = 0;
        while (nCount < nMax && PeekIn(u'0', u'9')) {
            n = n * 10 + (Peek() - u'0');
            Next();
            ++nCount;
        }
        return n;
    }

private:
    QStringView m_text;
    qsizetype m_nPos = 0;
};

// An empty text passes, so empty input still goes through the key-code path.
bool OnlyOf(QStringView text, QStringView keys)
{
    for (QChar c : text) {
        if (!keys.contains(c))
            return false;
    }
    return true;
}

bool StartsVisible(QStringView text)
{
    return !text.isEmpty() && text.front().unicode() > u' ';
}

// The text form is whatever CDailyRec renders for this single value in an otherwise empty record.
QString FieldText(int nField, std::int32_t nValue)
{
    CDailyRec rec;
    rec.SetFieldValue(nField, nValue);
    return rec.GetFieldText(nField);
}

// --- weather ---------------------------------------------------------------

// Up to three weathers, each followed by its transition: the weather in the
// low nibble and the transition in the high nibble of bytes 0, 1, 2. The
// transition after the third weather has no place in the field.
SBuilt WeatherPreview(QStringView typed)
{
    if (!OnlyOf(typed, u"012345678/. "))
        return {typed.toString(), true};
    // nPos is the weather slot 0 to 2, d the pending transition code, and bHasWeather says the
    // current slot already holds a weather.
    std::uint32_t nValue = 0;
    int nPos = 0;
    int d = 0;
    bool bHasWeather = false;
    // Transitions are stored only for slots 0 and 1; e.g. "1/2" gives 0x01, then transition 1 at
    // bit 4, then weather 2 at bit 8, so 0x211.
    const auto storeTransition = [&] {
        if (d > 0 && nPos < 2)
            nValue |= std::uint32_t(d) << (8 * nPos + 4);
    };
    for (QChar c : typed) {
        const char16_t ch = c.unicode();
        if (ch == u'/' || ch == u'0') {
            if (d < 2)
                ++d;
        } else if (ch >= u'1' && ch <= u'8') {
            // A weather after a transition, or straight after another weather, opens the next
            // slot, so "12" gives two weathers with no transition between them.
            if (d > 0 || bHasWeather) {
                storeTransition();
                ++nPos;
                d = 0;
                bHasWeather = false;
            }
            // Weathers past the third slot are dropped, but the loop goes on reading.
            if (nPos > 2)
                continue;
            nValue |= std::uint32_t(ch - u'0') << (8 * nPos);
            bHasWeather = true;
        } else {
            // Only '.' and ' ' reach here, and every table entry is within 0 to 8, so d always
            // stays a valid index.
            static constexpr std::array<int, 9> kNext = {3, 5, 6, 4, 4, 7, 8, 7, 8};
            d = kNext[std::size_t(d)];
        }
    }
    if (nPos <= 2)
        storeTransition();
    return {FieldText(MF_WEATHER, std::int32_t(nValue)), true};
}

// --- work ------------------------------------------------------------------

QString WorkName(char16_t digit)
{
    static const char16_t* const kNames[9] = {u"Ｈ", u"Ｄ", u"Ｎi", u"Ｎo", u"出張", u"休み", u"年休", u"リフ", u"職免"};
    // Callers pass only '1' to '9', checked with PeekIn, so the index is 0 to 8.
    return QString::fromUtf16(kNames[digit - u'1']);
}

SBuilt WorkPreview(QStringView typed)
{
    if (!OnlyOf(typed, u"0123456789 +AaPp"))
        return {typed.toString(), true};
    CTyped t(typed);
    QString str;
    if (t.PeekIn(u'1', u'9')) {
        str += WorkName(t.Peek());
        t.Next();
    }
    t.Take(u' ');
    const char16_t mark = t.Peek();
    // A mark takes the next digit, or '4' when none follows; e.g. "7P45" gives the name for 7, "
    // PM4", a space and the name for 5.
    if (mark == u'A' || mark == u'a' || mark == u'P' || mark == u'p') {
        t.Next();
        str += mark == u'A' || mark == u'a' ? QStringLiteral(" AM") : QStringLiteral(" PM");
        if (t.PeekIn(u'0', u'9')) {
            str += QChar(t.Peek());
            t.Next();
        } else {
            str += u'4';
        }
    }
    // This space is always added, so empty input previews as " ", which Read accepts because it
    // does not start with a visible character.
    str += u' ';
    t.Take(u' ');
    if (t.PeekIn(u'1', u'9')) {
        str += WorkName(t.Peek());
        t.Next();
    }
    t.Take(u' ');
    // A '+' with no digit after it is consumed but adds nothing.
    if (t.Take(u'+') && t.PeekIn(u'0', u'9')) {
        str += QStringLiteral(" 超勤") + QChar(t.Peek());
        t.Next();
    }
    t.SkipSpaces();
    return {str, t.AtEnd()};
}

// --- overtime and marks ----------------------------------------------------

SBuilt OvertimePreview(QStringView typed)
{
    if (!OnlyOf(typed, u"0123456789+ "))
        return {typed.toString(), true};
    CTyped t(typed);
    t.SkipSpaces();
    t.Take(u'+');
    int nCount = 0;
    // "+12" previews as the overtime prefix with 12; a third digit stays unread, so bUsedAll turns
    // false.
    const int nHours = t.Digits(2, nCount);
    t.SkipSpaces();
    return {nCount > 0 ? QStringLiteral("超勤") + QString::number(nHours) : QString(), t.AtEnd()};
}

SBuilt MarksPreview(QStringView typed)
{
    if (!OnlyOf(typed, u"0123456789 "))
        return {typed.toString(), true};
    static constexpr char16_t kLetters[8] = {u'R', u'B', u'G', u'C', u'A', u'b', u'F', u'H'};
    QString str;
    // The position of each character picks its letter; '0' and ' ' leave that position out, and
    // characters past the eighth are ignored. E.g. "30 2" gives "R3C2".
    for (qsizetype k = 0; k < typed.size() && k < 8; ++k) {
        if (typed[k] >= u'1' && typed[k] <= u'9')
            str += QChar(kLetters[k]) + typed[k];
    }
    return {str, true};
}

// --- figures and flags -----------------------------------------------------

SBuilt ParsedPreview(int nField, QStringView typed)
{
    CDailyRec rec;
    // The record's own parser judges the text, and its rendering becomes the preview.
    const bool bWhole = rec.SetFieldText(nField, typed.trimmed());
    return {rec.GetFieldText(nField), bWhole};
}

// --- times -----------------------------------------------------------------

// One time as the keys type it: a run of "-", or up to two digits of hours,
// an optional ":" or ".", and up to two digits of minutes (one digit counting
// as tens). False when the text does not start with a time.
bool KeyTime(CTyped& t, bool bEvening, QString& strTime)
{
    if (t.Peek() == u'-') {
        while (t.Take(u'-')) {
        }
        strTime = QStringLiteral("-----");
        return true;
    }
    // Nothing is consumed when this returns false.
    if (!t.PeekIn(u'0', u'9') && t.Peek() != u':' && t.Peek() != u'.')
        return false;
    int nCount = 0;
    int nHour = t.Digits(2, nCount);
    if (!t.Take(u':'))
        t.Take(u'.');
    int nMinute = t.Digits(2, nCount);
    // nCount now holds the minute digits; e.g. "8:3" gives 30 minutes, and ".5" gives hour 0 with
    // 50 minutes.
    if (nCount == 1)
        nMinute *= 10;
    // Bedtimes: 9 to 11 are evening hours, and the evening hours give the morning ones.
    if (bEvening) {
        // E.g. 10 becomes 22 and 23 becomes 11.
        if (nHour >= 9 && nHour <= 11)
            nHour += 12;
        else if (nHour > 20)
            nHour -= 12;
    }
    // %2d keeps each time five characters long for hours below 100; Read relies on that when it
    // cuts a pair at 5 and 6.
    strTime = QString::asprintf("%2d:%02d", nHour, nMinute);
    return true;
}

SBuilt TimePreview(int nField, QStringView typed)
{
    CTyped t(typed);
    t.SkipSpaces();
    if (t.AtEnd())
        return {QString(), true};
    const bool bPair = CMemoInput::EditsPair(nField);
    QString strFirst;
    if (!KeyTime(t, nField == MF_TIME0 + 2, strFirst))
        return {QString(), false};
    if (!bPair) {
        t.SkipSpaces();
        return {strFirst, t.AtEnd()};
    }
    t.SkipSpaces();
    // With no second time typed, the first fills both places.
    QString strSecond = strFirst;
    // Evening reading applies to the first time only for MF_TIME0 + 2, and to the second for
    // MF_TIME0 + 2 or + 6.
    if (!t.AtEnd() && !KeyTime(t, nField == MF_TIME0 + 2 || nField == MF_TIME0 + 6, strSecond))
        return {strFirst, false};
    t.SkipSpaces();
    return {strFirst + u' ' + strSecond, t.AtEnd()};
}

SBuilt Build(int nField, QStringView typed)
{
    switch (nField) {
    case MF_WEATHER: return WeatherPreview(typed);
    case MF_WORK: return WorkPreview(typed);
    case MF_OVERTIME: return OvertimePreview(typed);
    case MF_MARKS: return MarksPreview(typed);
    case MF_FIGURES:
    case MF_FLAGS: return ParsedPreview(nField, typed);
    default: break;
    }
    if (nField >= MF_TIME0 && nField <= MF_TIME7)
        return TimePreview(nField, typed);
    // Fields not handled above, comments among them, preview exactly as typed.
    return {typed.toString(), true};
}

} // namespace

bool CMemoInput::EditsPair(int nField)
{
    return nField == MF_WORK || (nField >= MF_TIME0 && nField <= MF_TIME7 && (nField - MF_TIME0) % 2 == 0);
}

QString CMemoInput::ValueText(int nField, std::int32_t nValue1, std::int32_t nValue2)
{
    if (nField == MF_WORK) {
        QString str = FieldText(MF_WORK, nValue1);
        // Overtime is shown only when it is non-zero.
        if (nValue2 != 0)
            str += u' ' + FieldText(MF_OVERTIME, nValue2);
        return str;
    }
    if (nField >= MF_TIME0 && nField <= MF_TIME7 && EditsPair(nField))
        return FieldText(nField, nValue1) + u' ' + FieldText(nField + 1, nValue2);
    return FieldText(nField, nValue1);
}

QString CMemoInput::Preview(int nField, QStringView typed)
{
    return Build(nField, typed).strText;
}

CMemoInput::SValues CMemoInput::Read(int nField, QStringView typed)
{
    const SBuilt built = Build(nField, typed);
    SValues values;
    if (!built.bUsedAll)
        return values;
    const QStringView preview(built.strText);
    CDailyRec rec;
    switch (nField) {
    case MF_WORK: {
        // The work preview is split at the overtime prefix; the part before it is read as work,
        // the rest as overtime.
        const qsizetype nOvertime = preview.indexOf(u"超勤");
        rec.SetFieldText(MF_WORK, nOvertime >= 0 ? preview.first(nOvertime) : preview);
        if (nOvertime >= 0)
            rec.SetFieldText(MF_OVERTIME, preview.sliced(nOvertime));
        // A work text that reads as nothing was not understood.
        values.bAccepted = !StartsVisible(preview) || rec.m_nWork != 0;
        values.nValue1 = std::int32_t(rec.m_nWork);
        values.nValue2 = rec.GetFieldValue(MF_OVERTIME);
        return values;
    }
    case MF_WEATHER:
    case MF_OVERTIME:
    case MF_MARKS:
    case MF_FIGURES:
    case MF_FLAGS:
        values.bAccepted = rec.SetFieldText(nField, preview.trimmed());
        values.nValue1 = rec.GetFieldValue(nField);
        return values;
    default:
        break;
    }
    // Any other field is refused with zero values.
    if (nField < MF_TIME0 || nField > MF_TIME7)
        return values;
    if (!EditsPair(nField)) {
        values.bAccepted = rec.SetFieldText(nField, preview);
        values.nValue1 = rec.GetFieldValue(nField);
        return values;
    }
    // Two times of five characters each, or nothing.
    const bool bFirst = rec.SetFieldText(nField, preview.first(std::min<qsizetype>(5, preview.size())));
    // The second time starts after the separating space at index 6; a shorter preview gives it an
    // empty text.
    const bool bSecond = rec.SetFieldText(nField + 1, preview.size() > 6 ? preview.sliced(6) : QStringView());
    values.bAccepted = bFirst && bSecond;
    values.nValue1 = rec.GetFieldValue(nField);
    values.nValue2 = rec.GetFieldValue(nField + 1);
    return values;
}
