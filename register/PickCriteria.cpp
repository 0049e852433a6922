/*
 * Turns criteria into the text stored in the find history. The currency and category indices
 * become the listed symbol and the category name, and an index out of range gives an empty part.
 */
#include "register/PickCriteria.h"

QString CPickCriteria::ListedSymbol(const QString& strSymbol)
{
    return strSymbol == QLatin1String("\\") ? QStringLiteral("円") : strSymbol;
}

QString CPickCriteria::HistoryEntry(const std::vector<CCurFmt>& curs, const std::vector<CCategory>& cats) const
{
    const QString strCur = m_nCur >= 0 && std::size_t(m_nCur) < curs.size()
                               ? ListedSymbol(curs[std::size_t(m_nCur)].m_strSymbol)
                               : QString();
    const QString strCat = m_nCat >= 0 && std::size_t(m_nCat) < cats.size() ? cats[std::size_t(m_nCat)].m_strName
                                                                             : QString();
    // Currency "\", category Travel, word unit and text tea give "円\tTravel\t@\ttea".
    return strCur + u'\t' + strCat + u'\t' + (m_bWord ? QStringLiteral("@") : QString()) + u'\t' + m_strText;
}
