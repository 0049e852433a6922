#include "app/OptionSheets.h"

#include "app/CofferApp.h"
#include "app/OptPropPage1.h"
#include "app/OptPropPage2.h"
#include "app/OptPropPage3.h"
#include "app/OptPropPage4.h"
#include "app/PropSheet.h"

std::unique_ptr<CPropSheet> COptionSheets::MakeOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent)
{
    auto pSheet = std::make_unique<CPropSheet>(QStringLiteral("プロパティの設定"), pParent);
    pSheet->setObjectName(QStringLiteral("OptionsSheet"));
    pSheet->AddPage(new COptPropPage1(app.Settings(), pDoc));
    pSheet->AddPage(new COptPropPage3(app));
    pSheet->AddPage(new COptPropPage4(app.Settings()));
    return pSheet;
}

std::unique_ptr<CPropSheet> COptionSheets::MakeDetails(CCofferView& view, QWidget* pParent)
{
    auto pSheet = std::make_unique<CPropSheet>(QStringLiteral("詳細設定"), pParent);
    pSheet->setObjectName(QStringLiteral("DetailsSheet"));
    pSheet->AddPage(new COptPropPage2(view));
    return pSheet;
}

void COptionSheets::RunOptions(CCofferApp& app, CCofferDoc* pDoc, QWidget* pParent)
{
    MakeOptions(app, pDoc, pParent)->exec();
}

void COptionSheets::RunDetails(CCofferView& view, QWidget* pParent)
{
    MakeDetails(view, pParent)->exec();
}
