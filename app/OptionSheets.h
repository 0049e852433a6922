#pragma once

#include <memory>

class CCofferApp;
class CCofferDoc;
class CCofferView;
class CPropSheet;
class QWidget;

// The two option sheets: プロパティの設定 (general, style and programs, command 32800) for the
// application and a ledger, and 詳細設定 (display, command 32826) for one register.
class COptionSheets
{
public:
    enum : int {
        IDS_OPTIONS = 349,
        IDS_DETAILS = 362,
        PAGE_GENERAL = 0,
        PAGE_STYLE = 1,
        PAGE_PROGRAMS = 2,
    };

    static std::unique_ptr<CPropSheet> MakeOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent);
    static std::unique_ptr<CPropSheet> MakeDetails(CCofferView& view, QWidget* pParent);

    // The commands' way in: the sheet, modal.
    static void RunOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent);
    static void RunDetails(CCofferView& view, QWidget* pParent);
};
