/*
 * Loads the lines with copied currency and category tables, then recomputes them in list order.
 */
#include "register/PickResult.h"

CPickResult::CPickResult(const CCofferDoc& source, std::vector<CReceipt> lines)
{
    CLedgerContent content;
    content.m_lines = std::move(lines);
    content.m_curs = source.Currencies();
    content.m_cats = source.Categories();
    m_doc.Load(std::move(content));
    m_doc.Recompute();
}
