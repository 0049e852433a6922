/*
 * Keeps a capped, duplicate-free list of history entries, newest first. It also splits a stored
 * entry back into its TAB-separated parts and formats it as menu text.
 */
#include "register/PickHistory.h"

// A longer stored list is cut to its first, most recent, MAX_ENTRIES entries.
CPickHistory::CPickHistory(const QStringList& entries) : m_entries(entries.mid(0, MAX_ENTRIES))
{
}

void CPickHistory::Add(const QString& strEntry)
{
    // Removing every equal entry first means re-adding an old entry moves it to the top instead of
    // duplicating it.
    m_entries.removeAll(strEntry);
    m_entries.prepend(strEntry);
    while (m_entries.size() > MAX_ENTRIES)
        m_entries.removeLast();
}

CPickHistory::SParts CPickHistory::Parts(const QString& strEntry)
{
    // The text is whatever follows the third TAB, TABs of its own included.
    SParts parts;
    // The null slot marks the third field, which sets the word flag instead of a string. Running
    // out of TABs early returns the parts read so far.
    QString* const fields[] = {&parts.strCur, &parts.strCat, nullptr};
    qsizetype nFrom = 0;
    for (QString* pField : fields) {
        const qsizetype nTab = strEntry.indexOf(u'\t', nFrom);
        // For "\tFood\t\tab\tc": currency empty, category Food, word off, and text "ab\tc".
        const QString strPart = strEntry.mid(nFrom, nTab < 0 ? -1 : nTab - nFrom);
        if (pField != nullptr)
            *pField = strPart;
        else
            parts.bWord = strPart == QLatin1String("@");
        if (nTab < 0)
            return parts;
        nFrom = nTab + 1;
    }
    parts.strText = strEntry.mid(nFrom);
    return parts;
}

QString CPickHistory::MenuText(const QString& strEntry)
{
    const SParts parts = Parts(strEntry);
    QString strMenu;
    // Currency 円, category Food and word unit with text tea give "[円] [Food] [@] tea".
    for (const QString& strPart : {parts.strCur, parts.strCat, parts.bWord ? QStringLiteral("@") : QString()}) {
        if (!strPart.isEmpty())
            strMenu += u'[' + strPart + QStringLiteral("] ");
    }
    return strMenu + parts.strText;
}
