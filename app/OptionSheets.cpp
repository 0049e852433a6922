/*
 * Each option sheet is built on the stack, gets its pages as tabs in the order added and runs
 * modally, so the sheet and the pages it took over go when the call returns.
 */
#include "app/OptionSheets.h"

#include "app/CofferApp.h"
#include "app/OptPropPage1.h"
#include "app/OptPropPage2.h"
#include "app/OptPropPage3.h"
#include "app/OptPropPage4.h"
#include "app/PropSheet.h"

void COptionSheets::RunOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent)
{
    CPropSheet sheet(QStringLiteral("プロパティの設定"), pParent);
    sheet.AddPage(new COptPropPage1(app.Settings(), pDoc));
    sheet.AddPage(new COptPropPage3(app));
    sheet.AddPage(new COptPropPage4(app.Settings()));
    // exec blocks until OK or キャンセル; values reach the settings only through the pages' OnApply.
    sheet.exec();
}

void COptionSheets::RunDetails(CCofferView& view, QWidget* pParent)
{
    CPropSheet sheet(QStringLiteral("詳細設定"), pParent);
    sheet.AddPage(new COptPropPage2(view));
    sheet.exec();
}
