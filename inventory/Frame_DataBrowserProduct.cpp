/*
 * Lists every product through the product manager, grouped by a product group column, with a
 * computed VATSubject check column. Refresh lets the manager fill qryBrowser from the current
 * filter. DeleteEntry confirms with the product id and name; on Yes, DeleteRecord removes the
 * current product by id and RefreshAgain searches again.
 */
#include "inventory/Frame_DataBrowserProduct.h"

#include "inventory/Dialog_EditProduct.h"
#include "inventory/InterfaceProduct.h"
#include "reference/GroupColumn.h"
#include "ui/WindowRegistry.h"

namespace {
IProduct* Product()
{
    return TAncestorBase::Manager<IProduct>(TProductConstants::ManagerClassName());
}

// Reads isVATSubject as a number: "1" gives "True". "0", an empty or non-numeric cell, or a
// dataset without that field gives "False".
TCalculatedColumn VATSubject()
{
    return {QStringLiteral("VATSubject"),
            [](const TQuery& dataset, int row) {
                const int column = dataset.FieldIndex(QStringLiteral("isVATSubject"));
                const QString cell = column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
                return cell.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
            },
            TColumnKind::Boolean};
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserProduct)

TFrameDataBrowserProduct::TFrameDataBrowserProduct(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserProduct"),
          {.keyFields = {"szProductId"},
           .calculated = {GroupColumn("ProductGroup", "szProductGroupId", "szProductGroupName"), VATSubject()},
           .columns = {"szProductId", "szProductName", "VATSubject", "szCIPigId", "szCIPigName", "szBarcodeId"},
           .groupFields = {"ProductGroup"},
           .confirmFields = {"szProductId", "szProductName"},
           .dialog = EditDialog<TDialogEditProduct>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserProduct::Refresh()
{
    Product()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserProduct::DeleteEntry()
{
    // Nothing happens past the last row or when the user declines.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")),
                                            {Value("szProductId"), Value("szProductName")}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserProduct::DeleteRecord()
{
    Product()->DeleteEntry(Value("szProductId"));
}
