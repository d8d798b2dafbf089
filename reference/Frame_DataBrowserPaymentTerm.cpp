/*
 * Lists payment terms grouped under "id ~ name" of their workplace, keyed by workplace and term
 * id. It shows the discount and its days next to a constant unit caption. The frame registers with
 * the window registry and deletes through the payment term manager.
 */
#include "reference/Frame_DataBrowserPaymentTerm.h"

#include "reference/Dialog_EditPaymentTerm.h"
#include "reference/InterfacePaymentTerm.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IPaymentTerm* PaymentTerm()
{
    return TAncestorBase::Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserPaymentTerm)

TFrameDataBrowserPaymentTerm::TFrameDataBrowserPaymentTerm(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserPaymentTerm"),
          {.keyFields = {"szWorkplaceId", "szPaymentTermId"},
           .calculated = {{"Workplace",
                           [](const TQuery& d, int row) {
                               // For example, the id W01 and the name Main give the group caption
                               // "W01 ~ Main".
                               return CellText(d, row, "szWorkplaceId") + " ~ " + CellText(d, row, "szWpName");
                           }},
                          {"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szPaymentTermId"})},
                          {"Uom", [this](const TQuery&, int) { return FrameTexts().Value("Caption__DiscountUom"); }}},
           .columns = {"szPaymentTermId", "decDiscount", "intDiscountDays", "intDueDays", "Uom"},
           .groupFields = {"Workplace"},
           .dialog = EditDialog<TDialogEditPaymentTerm>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserPaymentTerm::Refresh()
{
    PaymentTerm()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserPaymentTerm::DeleteRecord()
{
    // The two key parts come from the current row.
    PaymentTerm()->DeleteEntry(Value("szWorkplaceId"), Value("szPaymentTermId"));
}
