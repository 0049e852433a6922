#pragma once

#include "model/CofferDoc.h"

#include <QString>

#include <vector>

// The lines of a result list (extraction, balance list) as a ledger of their own: copies of the
// source's currencies and categories, balances, month marks and carry-over differences
// recomputed in the list's order.
class CPickResult
{
public:
    CPickResult(const CCofferDoc& source, std::vector<CReceipt> lines);

    int Count() const { return m_doc.GetLineCount(); }
    // A cell as the list shows it: the register's text with the currency symbol, never in yen.
    QString CellText(int nRow, int nKind) const { return m_doc.GetCellText(nRow, nKind, true, false); }
    const CCofferDoc& Document() const { return m_doc; }

private:
    CCofferDoc m_doc;
};
