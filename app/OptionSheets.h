#pragma once

class CCofferApp;
class CCofferDoc;
class CCofferView;
class QWidget;

// The two option sheets, modal: プロパティの設定 (general, style and programs, command 32800)
// for the application and a ledger, and 詳細設定 (display, command 32826) for one register.
class COptionSheets
{
public:
    static void RunOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent);
    static void RunDetails(CCofferView& view, QWidget* pParent);
};
