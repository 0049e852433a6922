#pragma once

#include <QWidget>

// A page of a property sheet: it fills its controls when it is first shown, its controls set
// its modified flag, and it hands its values on only when the sheet is confirmed while the
// flag is set. A page never shown is never modified and so never applied.
class CPropPage : public QWidget
{
    Q_OBJECT

public:
    bool IsLoaded() const { return m_bLoaded; }
    bool IsModified() const { return m_bModified; }
    // Fills the controls now unless done before (a sheet loads its first page at once).
    void Load();
    // Hands the values on when modified, then clears the flag.
    void Apply();

Q_SIGNALS:
    void Modified();

protected:
    explicit CPropPage(const QString& strTitle, QWidget* pParent = nullptr);

    // Called by the controls' change signals; ignored while the page fills its controls.
    void SetModified();
    virtual void OnInitPage() = 0;
    virtual void OnApply() = 0;

    void showEvent(QShowEvent* pEvent) override;

private:
    bool m_bLoaded = false;
    bool m_bLoading = false;
    bool m_bModified = false;
};
