/*
 * Lists every currency by id, name and symbol. It opens TDialogEditCurrency for editing and
 * deletes through the currency manager by currency id.
 */
#include "reference/Frame_DataBrowserCurrency.h"

#include "reference/Dialog_EditCurrency.h"
#include "reference/InterfaceCurrency.h"

TFrameDataBrowserCurrency::TFrameDataBrowserCurrency(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCurrency"),
                        {.keyFields = {"szCurrencyId"},
                         .columns = {"szCurrencyId", "szCurrencyName", "szSymbol"},
                         .confirmFields = {"szCurrencyId", "szCurrencyName"},
                         .dialog = EditDialog<TDialogEditCurrency>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCurrency::Refresh()
{
    Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserCurrency::DeleteRecord()
{
    Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->DeleteEntry(Value("szCurrencyId"));
}
