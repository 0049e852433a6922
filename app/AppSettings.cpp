/*
 * Reads and writes the application's stored values through QSettings, keyed "Section/Name" under a
 * few fixed sections. The static Get/Write helpers carry the store's rules. Load runs once at
 * start and fills each field, using a default when a value is missing or unreadable and clamping
 * sizes into range. Each Save method writes one group back when the application changes it.
 * CheckLayoutVersion can delete the whole Workspace section, and the application calls it before
 * the window layout is read. PreferredViewFace and SmallFontHeight are pure helpers used when
 * fonts are built.
 */
#include "app/AppSettings.h"

#include <QSettings>
#include <algorithm>

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kStyle = QStringLiteral("Style");
const QString kPickList = QStringLiteral("PickList");
const QString kWorkspace = QStringLiteral("Workspace");

// Sizes outside these ranges would make rows of no height or overflow the
// geometry sums of the views, so a stored value beyond them is held at the edge.
constexpr int kGapMax = 1000;
constexpr int kFontHeightMin = 10;
constexpr int kFontHeightMax = 7200;

// Each coordinate falls back to NO_POSITION on its own, so a store holding only X yields a point
// with a real X and a NO_POSITION Y; the application's UsablePosition treats such a point as
// having no place.
QPoint ReadPosition(QSettings& settings, const QString& strSection, const QString& strX,
                    const QString& strY)
{
    return QPoint(CAppSettings::GetProfileInt(settings, strSection, strX, NO_POSITION),
                  CAppSettings::GetProfileInt(settings, strSection, strY, NO_POSITION));
}

void WritePosition(QSettings& settings, const QString& strSection, const QString& strX,
                   const QString& strY, const QPoint& pt)
{
    CAppSettings::WriteProfileInt(settings, strSection, strX, pt.x());
    CAppSettings::WriteProfileInt(settings, strSection, strY, pt.y());
}
} // namespace

// These defaults match the fallbacks Load passes to the store, and every colour slot starts as
// COLOR_DEFAULT, meaning the built-in colour.
CAppSettings::CAppSettings()
    : m_nAppStatus(DEFAULT_APP_STATUS)
    , m_nCellGap(DEFAULT_CELL_GAP)
    , m_nBarGap(DEFAULT_BAR_GAP)
    , m_nViewFontHeight(DEFAULT_VIEW_FONT_HEIGHT)
    , m_ptRecEditDlg(NO_POSITION, NO_POSITION)
    , m_ptInputDlg(NO_POSITION, NO_POSITION)
    , m_ptPickListDlg(NO_POSITION, NO_POSITION)
    , m_nPreviewPages(0)
{
    m_colors.fill(COLOR_DEFAULT);
}

int CAppSettings::GetProfileInt(QSettings& settings, const QString& strSection,
                                const QString& strValue, int nDefault)
{
    // An absent key gives an invalid QVariant and hence the default.
    const QVariant value = settings.value(strSection + QLatin1Char('/') + strValue);
    if (!value.isValid())
        return nDefault;
    bool bOk = false;
    qlonglong n = 0;
    // Text is trimmed and parsed as decimal, so " 42 " reads 42 while "0x2A" or "abc" fail and
    // give the default; other stored types go through QVariant's own integer conversion.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        n = value.toString().trimmed().toLongLong(&bOk, 10);
    else
        n = value.toLongLong(&bOk);
    // The accepted range spans both signed and unsigned 32-bit readings: "-5" stays -5,
    // "3000000000" wraps through uint32 to -1294967296, and "4294967296" is out of range and gives
    // the default.
    if (!bOk || n < qlonglong(INT32_MIN) || n > qlonglong(UINT32_MAX))
        return nDefault;
    return int(std::int32_t(std::uint32_t(n)));
}

QString CAppSettings::GetProfileString(QSettings& settings, const QString& strSection,
                                       const QString& strValue, const QString& strDefault)
{
    const QVariant value = settings.value(strSection + QLatin1Char('/') + strValue);
    if (!value.isValid() || !value.canConvert<QString>())
        return strDefault;
    return value.toString();
}

void CAppSettings::WriteProfileInt(QSettings& settings, const QString& strSection,
                                   const QString& strValue, int nValue)
{
    settings.setValue(strSection + QLatin1Char('/') + strValue, nValue);
}

void CAppSettings::WriteProfileString(QSettings& settings, const QString& strSection,
                                      const QString& strValue, const QString& strText)
{
    settings.setValue(strSection + QLatin1Char('/') + strValue, strText);
}

bool CAppSettings::CheckLayoutVersion(QSettings& settings)
{
    // A missing stamp reads as empty and so never matches the stamp, so a first run also clears
    // Workspace and stamps the store; a run with the matching stamp returns false without writing
    // anything.
    if (GetProfileString(settings, kSettings, QStringLiteral("AppVersion"), QString())
        == LayoutVersion())
        return false;
    settings.remove(kWorkspace);
    WriteProfileString(settings, kSettings, QStringLiteral("AppVersion"), LayoutVersion());
    return true;
}

void CAppSettings::Load(QSettings& settings, const QString& strDefaultFace,
                        const QString& strDefaultCalcPath, const QString& strDefaultCalendarPath)
{
    m_recentFiles.Load(settings);
    m_nPreviewPages = std::max(0, GetProfileInt(settings, kSettings, QStringLiteral("PreviewPages"), 0));

    // The status is a bit set kept as an int in the store; the cast back to uint32 restores any
    // high bit, so a stored -1 gives all bits set.
    m_nAppStatus = std::uint32_t(GetProfileInt(settings, kSettings, QStringLiteral("AppStatus"),
                                               DEFAULT_APP_STATUS));
    // COLOR_DEFAULT goes to the store as int -1, and a stored -1 comes back through the cast as
    // COLOR_DEFAULT, so slots that were never written keep the built-in colour.
    for (int i = 0; i < COLOR_SLOTS; ++i)
        m_colors[i] = std::uint32_t(GetProfileInt(settings, kStyle, QStringLiteral("AppColor%1").arg(i),
                                                  int(COLOR_DEFAULT)));
    m_nCellGap = std::clamp(GetProfileInt(settings, kStyle, QStringLiteral("CellGap"), DEFAULT_CELL_GAP),
                            0, kGapMax);
    m_nBarGap = std::clamp(GetProfileInt(settings, kStyle, QStringLiteral("BarGap"), DEFAULT_BAR_GAP),
                           0, kGapMax);
    // Heights are tenths of a point: a stored 5 rises to 10 (1 pt) and 99999 falls to 7200 (720
    // pt).
    m_nViewFontHeight = std::clamp(GetProfileInt(settings, kStyle, QStringLiteral("ViewFontHeight"),
                                                 DEFAULT_VIEW_FONT_HEIGHT),
                                   kFontHeightMin, kFontHeightMax);
    m_strViewFontFaceName = GetProfileString(settings, kStyle, QStringLiteral("ViewFontFaceName"),
                                             strDefaultFace);

    m_strCalcAppPath = GetProfileString(settings, kSettings, QStringLiteral("CalcAppPath"),
                                        strDefaultCalcPath);
    m_strCalenderAppPath = GetProfileString(settings, kSettings, QStringLiteral("CalenderAppPath"),
                                            strDefaultCalendarPath);

    m_ptRecEditDlg = ReadPosition(settings, kSettings, QStringLiteral("dlgPosX"), QStringLiteral("dlgPosY"));
    m_ptPickListDlg = ReadPosition(settings, kPickList, QStringLiteral("dlgPosX"), QStringLiteral("dlgPosY"));
    // Only Count entries are read, at most PICK_LIST_MAX, so a stored Count of 25 reads Fmt0 to
    // Fmt9. The list is cleared first so a repeated Load does not append, and a missing Fmt entry
    // still adds an empty string.
    const int nCount = std::clamp(GetProfileInt(settings, kPickList, QStringLiteral("Count"), 0), 0,
                                  PICK_LIST_MAX);
    m_pickList.clear();
    for (int i = 0; i < nCount; ++i)
        m_pickList.append(GetProfileString(settings, kPickList, QStringLiteral("Fmt%1").arg(i), QString()));
    m_ptInputDlg = ReadPosition(settings, kSettings, QStringLiteral("dlgInputPosX"),
                                QStringLiteral("dlgInputPosY"));
}

// Entries beyond the saved count, left by an earlier and longer list, stay in the store but are
// never read, since Load stops at Count.
void CAppSettings::SaveAtExit(QSettings& settings) const
{
    WritePosition(settings, kSettings, QStringLiteral("dlgPosX"), QStringLiteral("dlgPosY"), m_ptRecEditDlg);
    WritePosition(settings, kPickList, QStringLiteral("dlgPosX"), QStringLiteral("dlgPosY"), m_ptPickListDlg);
    const int nCount = int(std::min<qsizetype>(m_pickList.size(), PICK_LIST_MAX));
    WriteProfileInt(settings, kPickList, QStringLiteral("Count"), nCount);
    for (int i = 0; i < nCount; ++i)
        WriteProfileString(settings, kPickList, QStringLiteral("Fmt%1").arg(i), m_pickList.at(i));
    WritePosition(settings, kSettings, QStringLiteral("dlgInputPosX"), QStringLiteral("dlgInputPosY"),
                  m_ptInputDlg);
    m_recentFiles.Save(settings);
    WriteProfileInt(settings, kSettings, QStringLiteral("PreviewPages"), m_nPreviewPages);
}

void CAppSettings::SaveStatus(QSettings& settings) const
{
    WriteProfileInt(settings, kSettings, QStringLiteral("AppStatus"), int(m_nAppStatus));
}

void CAppSettings::SaveProgramPaths(QSettings& settings) const
{
    WriteProfileString(settings, kSettings, QStringLiteral("CalcAppPath"), m_strCalcAppPath);
    WriteProfileString(settings, kSettings, QStringLiteral("CalenderAppPath"), m_strCalenderAppPath);
}

void CAppSettings::SaveViewFont(QSettings& settings) const
{
    WriteProfileInt(settings, kStyle, QStringLiteral("ViewFontHeight"), m_nViewFontHeight);
    WriteProfileString(settings, kStyle, QStringLiteral("ViewFontFaceName"), m_strViewFontFaceName);
}

std::uint32_t CAppSettings::ColorSlot(int nSlot) const
{
    // Out-of-range slots answer COLOR_DEFAULT, so a caller falls back to the built-in colour
    // instead of reading past the array.
    return nSlot >= 0 && nSlot < COLOR_SLOTS ? m_colors[std::size_t(nSlot)] : COLOR_DEFAULT;
}

int CAppSettings::SmallFontHeight(int nViewFontHeight)
{
    // Integer three quarters, never below 90 (9 pt): 120 gives 90, 200 gives 150, and 100 gives
    // 75, which is raised to 90.
    return std::max(90, nViewFontHeight * 3 / 4);
}

QString CAppSettings::PreferredViewFace(const QStringList& families)
{
    // A lower rank is better. The @ test comes first, so a vertical face whose name contains "Sans
    // CJK JP" still ranks 4.
    const auto rank = [](const QString& s) {
        if (s.startsWith(QLatin1Char('@')))
            return 4;
        if (s.contains(QLatin1String("Sans CJK JP")))
            return 0;
        if (s.contains(QStringLiteral("ゴシック")) || s.contains(QLatin1String("Gothic"), Qt::CaseInsensitive))
            return 1;
        return s.contains(QLatin1String("Sans")) ? 2 : 3;
    };
    // The first family of the best rank, in the order the font database lists them.
    const auto it = std::min_element(families.cbegin(), families.cend(),
                                     [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
    // std::min_element keeps the first of several equal smallest ranks. An empty list gives cend
    // and an all-@ list gives a rank-4 winner, and both are answered with an empty string.
    return it != families.cend() && rank(*it) < 4 ? *it : QString();
}
