/*
 * Static helpers for the register's column layout. They split layout entries into cell kinds and
 * give each kind its header title, the sample text that measures its width, the line flags it
 * marks and the tip message for those flags. AmountExtremes narrows a range of lines to those
 * worth measuring for an amount column's width. Kinds outside the known set fall to the default
 * branch of each switch.
 */
#include "register/RegColumns.h"

#include "model/ColumnKind.h"
#include "model/CurFmt.h"
#include "model/Receipt.h"
#include "platform/StringTable.h"

#include <algorithm>

std::vector<std::uint32_t> CRegColumns::DefaultLayout()
{
    // Bare kinds have zero high bits, so every column starts with an automatic width.
    return { COL_DATE, COL_IN, COL_OUT, COL_BALANCE, COL_ACCOUNT, COL_CATEGORY, COL_DESCRIPTION };
}

std::vector<int> CRegColumns::Kinds(const std::vector<std::uint32_t>& layout)
{
    std::vector<int> kinds;
    kinds.reserve(layout.size());
    // Widths are dropped; only the low 16 bits of each entry are kept.
    for (const std::uint32_t nEntry : layout)
        kinds.push_back(KindOf(nEntry));
    return kinds;
}

QString CRegColumns::Title(int nKind)
{
    switch (nKind) {
    case COL_IN: return QStringLiteral("収入");
    case COL_OUT: return QStringLiteral("支出");
    case COL_ACCOUNT: return QStringLiteral("貸借");
    case COL_DATE: return QStringLiteral("日付");
    case COL_CATEGORY: return QStringLiteral("費目");
    case COL_DESCRIPTION: return QStringLiteral("摘要");
    default: return QStringLiteral("残高");
    }
}

QString CRegColumns::WidthSample(int nKind)
{
    switch (nKind) {
    case COL_IN:
    case COL_OUT: return QStringLiteral("\\9,999,999");
    case COL_DATE: return QStringLiteral("99/99/99");
    case COL_CATEGORY: return QStringLiteral("費目＋＋");
    case COL_DESCRIPTION: return QStringLiteral("繰り越し＋文字列＋＋");
    // Balance and any unknown kind are measured with the signed sample.
    default: return QStringLiteral("-\\9,999,999");
    }
}

std::int32_t CRegColumns::ErrorFlags(int nKind)
{
    switch (nKind) {
    case COL_BALANCE: return CReceipt::RF_BALANCE_MISMATCH;
    case COL_DATE: return CReceipt::RF_DATE_REVERSED;
    case COL_CATEGORY: return CReceipt::RF_EXCHANGE_UNPAIRED;
    case COL_DESCRIPTION: return CReceipt::RF_RAW_TEXT | CReceipt::RF_BUDGET_UNKNOWN | CReceipt::RF_BUDGET_TWICE;
    default: return 0;
    }
}

int CRegColumns::ErrorMessage(int nKind, std::int32_t nFlags)
{
    const std::int32_t nMarked = nFlags & ErrorFlags(nKind);
    // Flags that the kind does not mark are ignored: a date cell with only RF_BALANCE_MISMATCH set
    // gets 0.
    if (nMarked == 0)
        return 0;
    switch (nKind) {
    case COL_BALANCE: return IDS_ERR_BALANCE;
    case COL_DATE: return IDS_ERR_DATE_REVERSED;
    case COL_CATEGORY: return IDS_ERR_EXCHANGE;
    // Only the description kind reaches here, since the other kinds with nonzero ErrorFlags have
    // their own cases; raw text takes precedence over an unknown budget category, which takes
    // precedence over a repeated budget.
    default:
        if (nMarked & CReceipt::RF_RAW_TEXT)
            return IDS_ERR_RAW_TEXT;
        if (nMarked & CReceipt::RF_BUDGET_UNKNOWN)
            return IDS_ERR_BUDGET_CATEGORY;
        return IDS_ERR_BUDGET_TWICE;
    }
}

QString CRegColumns::ScreenText(const QString& strText)
{
    return CCurFmt::ScreenText(strText);
}

std::vector<int> CRegColumns::AmountExtremes(const std::vector<CReceipt>& lines, int nFirst, int nEnd, int nKind,
                                             const std::vector<CCategory>& cats, std::size_t nCurs)
{
    // -1 marks a currency with no line yet, so its first amount sets both ends whatever its value.
    std::vector<int> maxLine(nCurs, -1);
    std::vector<int> minLine(nCurs, -1);
    std::vector<Amount> maxValue(nCurs, 0);
    std::vector<Amount> minValue(nCurs, 0);
    // The range is clipped to the lines present, and a negative start is raised to 0.
    nEnd = std::min(nEnd, int(lines.size()));
    for (int i = std::max(nFirst, 0); i < nEnd; ++i) {
        const CReceipt& line = lines[std::size_t(i)];
        Amount nValue = 0;
        // Lines with a currency index outside nCurs, or without an amount for the kind, are
        // skipped.
        if (line.m_nCur >= nCurs || line.GetAmount(nKind, cats, nValue) == CReceipt::AMOUNT_ABSENT)
            continue;
        // Strict comparisons keep the earliest line on ties.
        if (maxLine[line.m_nCur] < 0 || nValue > maxValue[line.m_nCur]) {
            maxLine[line.m_nCur] = i;
            maxValue[line.m_nCur] = nValue;
        }
        if (minLine[line.m_nCur] < 0 || nValue < minValue[line.m_nCur]) {
            minLine[line.m_nCur] = i;
            minValue[line.m_nCur] = nValue;
        }
    }
    std::vector<int> extremes;
    for (std::size_t c = 0; c < nCurs; ++c) {
        if (maxLine[c] >= 0) {
            extremes.push_back(maxLine[c]);
            if (minLine[c] != maxLine[c])
                extremes.push_back(minLine[c]);
        }
    }
    return extremes;
}
