/*
 * Pairs a window kind number with a factory that builds that kind's view for a ledger. CreateView
 * returns nullptr when the template was given no factory.
 */
#pragma once

#include <QString>
#include <functional>

class CLedgerSession;
class QWidget;

// One kind of document window: how its view is made.
class CDocTemplate
{
public:
    using ViewFactory = std::function<QWidget*(CLedgerSession& session, QWidget* pParent)>;

    CDocTemplate(int nKind, ViewFactory fnCreate) : m_nKind(nKind), m_fnCreate(std::move(fnCreate)) {}

    int Kind() const { return m_nKind; }
    QWidget* CreateView(CLedgerSession& session, QWidget* pParent) const
    {
        return m_fnCreate ? m_fnCreate(session, pParent) : nullptr;
    }

private:
    int m_nKind;
    ViewFactory m_fnCreate;
};
