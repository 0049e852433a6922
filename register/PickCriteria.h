#pragma once

#include "model/Category.h"
#include "model/CurFmt.h"
#include "model/Receipt.h"

#include <QString>

#include <vector>

// What find and extraction look for: a currency and a category (-1: any), a text in the
// description, whether the text must cover whole items, and whether every line of the
// ledger is searched instead of the lines shown.
class CPickCriteria
{
public:
    // The symbol as the criteria dialog lists it: the base currency's "\" reads "円".
    static QString ListedSymbol(const QString& strSymbol);

    // Some criterion narrows the search (word unit alone does not).
    bool HasCriterion() const { return m_nCur >= 0 || m_nCat >= 0 || !m_strText.isEmpty(); }
    // The line's match result (CReceipt::MATCH_*).
    int Match(const CReceipt& line) const { return line.Match(m_nCur, m_nCat, m_strText, m_bWord); }

    // The history entry of these criteria: listed symbol, TAB, category name, TAB, "@" for
    // word unit, TAB, text; an "any" part is empty. The whole-document flag is not part of it.
    QString HistoryEntry(const std::vector<CCurFmt>& curs, const std::vector<CCategory>& cats) const;

    int m_nCur = -1;
    int m_nCat = -1;
    QString m_strText;
    bool m_bWord = false;
    bool m_bWhole = false;
};
