#pragma once

#include <QString>
#include <QStringList>

// The recent criteria of find and extraction, most recent first, as the settings store keeps
// them: one text per entry (see CPickCriteria::HistoryEntry).
class CPickHistory
{
public:
    static constexpr int MAX_ENTRIES = 10;

    // The parts of an entry; a stored entry with fewer parts leaves the rest empty.
    struct SParts
    {
        QString strCur;
        QString strCat;
        bool bWord = false;
        QString strText;
    };

    CPickHistory() = default;
    // At most MAX_ENTRIES of them are kept.
    explicit CPickHistory(const QStringList& entries);

    const QStringList& Entries() const { return m_entries; }
    // The entry goes to the top; an equal entry further down goes; the oldest beyond
    // MAX_ENTRIES drops out.
    void Add(const QString& strEntry);

    static SParts Parts(const QString& strEntry);
    // What the history popup shows: each present part of currency, category and word unit
    // enclosed as "[part] ", then the text.
    static QString MenuText(const QString& strEntry);

private:
    QStringList m_entries;
};
