/*
 * Enters a sales order through the order-document base. The constructor fixes the item grid to
 * product-chosen lines with a last-price column, hides the reference lookup buttons, and reads the
 * workplace settings only when a manager and a logged-on user exist. FormCreated and
 * RestoreHeaderState both go through PrepareHeader, which applies those settings to the header.
 * Validate checks the header fields in a fixed order and then the lines. StoreDocument keeps
 * SavedDocumentId current, and PrintDocument prints from it.
 */
#include "selling/Dialog_EditSalesOrder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceProduct.h"
#include "selling/PrintOut_SalesOrder.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlValue.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

namespace {
const QString kProductId = QStringLiteral("szProductId");
const QString kQty = QStringLiteral("decQty");
const QString kUnitPrice = QStringLiteral("decUnitPrice");
}  // namespace

TDialogEditSalesOrder::TDialogEditSalesOrder(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOrderDocument(QStringLiteral("DialogEditSalesOrder"), entryKey, title, mode)
{
    bPrint->show();
    // Stock, lot and currency columns are hidden: a sales order line is chosen by product, not by
    // stock row.
    for (const char* column : {"intStockId", "szLotId", "szCurrencyId"})
        dbgItems->SetColumnVisible(QString::fromLatin1(column), false);
    dbgItems->SetColumnVisible(QStringLiteral("decLastPrice"), true);
    BindColumn(kUnitPrice, &TEntryDocumentItem::decUnitPrice);
    BindColumn(QStringLiteral("decLastPrice"), &TEntryDocumentItem::decLastPrice);
    BindColumn(QStringLiteral("decAmount"), &TEntryDocumentItem::decAmount);
    checkUseReference->hide();
    edReferenceId->SetButtonsVisible(false);
    // Without a factory, or without a logged-on user, the manager or the settings stay unset, and
    // DefaultFreeDemurrage and DocumentUomTypeId stay empty.
    if (IFactoryObject* factory = Factory())
        SalesOrderManager = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
    if (SalesOrderManager && CurrentUser())
        Attempt([this] { LoadSettings(); });
    // Applies the product-column layout before InitializeForm builds the form.
    ReturnUnchecked();
    InitializeForm();
}

void TDialogEditSalesOrder::LoadSettings()
{
    const QString owner = TSalesOrderConstants::ManagerClassName();
    // Both values are read per workplace under the sales-order manager's class name; only the UOM
    // type is trimmed.
    DefaultFreeDemurrage =
        ConfigurationManager->GetConfig(owner, UserWorkplace(), TSalesOrderConstants::FreeDemurrageKey());
    DocumentUomTypeId =
        ConfigurationManager->GetConfig(owner, UserWorkplace(), TSalesOrderConstants::ProductUomTypeKey()).trimmed();
}

void TDialogEditSalesOrder::PrepareHeader()
{
    // Only a new order gets the configured demurrage; an edited order keeps what ShowHeader put
    // there.
    if (IsAddMode())
        edFreeDemurrage->setText(DefaultFreeDemurrage);
    edReferenceId->setEnabled(true);
    edReferenceId->SetButtonsVisible(false);
    // UomTypeId is reset from the configured value each time the header is prepared, and
    // LookupAdditionalEx gets it as SQL text through TSql::Text.
    UomTypeId = DocumentUomTypeId;
    LookupAdditionalEx = TSql::Text(UomTypeId);
}

void TDialogEditSalesOrder::PrepareControls(QObject* root, bool clear)
{
    // The base runs first, so the hiding below overrides whatever it set on the reference edit.
    TDialogEditOrderDocument::PrepareControls(root, clear);
    // A free text: the customer's own order number names no document to look up.
    edReferenceId->SetButtonsVisible(false);
}

void TDialogEditSalesOrder::ReturnUnchecked()
{
    TDialogEditOrderDocument::ReturnUnchecked();
    // Sales order lines are always chosen by product.
    dbgItems->SetColumnVisible(QStringLiteral("intStockId"), false);
    // All three flags are set before ColumnsChanged, which passes them to the grid in one step.
    TLineGridColumn* product = ItemColumn(kProductId);
    product->ReadOnly = false;
    product->ButtonVisible = true;
    product->ReadOnlyLook = false;
    dbgItems->ColumnsChanged();
}

void TDialogEditSalesOrder::RestoreHeaderState()
{
    // After the base restores the header, PrepareHeader puts back the default demurrage and UOM
    // type, and focus goes to the reference for the next order.
    TDialogEditOrderDocument::RestoreHeaderState();
    PrepareHeader();
    edReferenceId->setFocus();
}

void TDialogEditSalesOrder::checkIsReturnChange()
{
    TDialogEditOrderDocument::checkIsReturnChange();
    dateDateChange();
}

void TDialogEditSalesOrder::tbmItemsszProductIdChange()
{
    TDialogEditOrderDocument::tbmItemsszProductIdChange();
    // The row is remembered and returned to before writing, so the last price lands on the line
    // whose product changed even if the calls in between move the table. An empty product gets a
    // zero price without asking the manager.
    const int row = tbmItems.RecNo();
    const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
    const TAmount lastPrice = productId.isEmpty()
                                  ? TAmount()
                                  : SalesOrderManager->GetLastPriceGiven(
                                        UserWorkplace(), productId, edSecondPartyId->text().trimmed(), CurrencyId());
    tbmItems.MoveTo(row);
    tbmItems.FieldByName(QStringLiteral("decLastPrice")).SetAsAmount(lastPrice);
}

// ---- checks

TRefusal TDialogEditSalesOrder::ValidateItems()
{
    // An order without lines is refused with the focus on the grid.
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__ProductItemMustBeDefined"), dbgItems->View());
    // Grid rows count from 0 and table records from 1: grid row 2 is record 3. Checks per line,
    // first failure wins: no product, product name empty (the id was not found), a quantity
    // IsStorableQuantity rejects, then a negative unit price; a zero price passes.
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        QString key, column = kProductId;
        if (tbmItems.FieldByName(kProductId).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdMustBeDefined");
        else if (tbmItems.FieldByName(QStringLiteral("szProductName")).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdDoesNotExist");
        else if (!Documents::IsStorableQuantity(tbmItems.FieldByName(kQty).AsFloat())) {
            key = QStringLiteral("MsgErr__QtyMustBePositive");
            column = kQty;
        } else if (tbmItems.FieldByName(kUnitPrice).AsAmount() < TAmount()) {
            key = QStringLiteral("MsgErr__UnitPriceMustBePositive");
            column = kUnitPrice;
        }
        if (!key.isEmpty()) {
            // The grid cell is set first and the table moved back after, so the refused line is
            // both selected and current.
            dbgItems->SetCurrentCell(row, column);
            tbmItems.MoveTo(row + 1);
            return Refuse(key, dbgItems->View());
        }
    }
    return Accepted();
}

TRefusal TDialogEditSalesOrder::Validate()
{
    const QString id = edDocumentId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__SOIdMustBeDefined"), edDocumentId);
    // A new order shows the new-document caption until its number is drawn.
    if (IsAddMode() && id != NewDocumentIdText && SalesOrderManager->IsEntryExist(UserWorkplace(), id))
        return Refuse(QStringLiteral("MsgErr__EntryAlreadyExist"), edDocumentId);
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeMustBeFilled"), edEmployeeId);
    // An id with an empty name means the lookup found nothing, hence the "does not exist" message
    // aimed at the id edit.
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdDoesNotExist"), edEmployeeId);
    if (edSecondPartyId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerMustBeFilled"), edSecondPartyId);
    if (edSecondPartyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerIdDoesNotExist"), edSecondPartyId);
    if (edDeliverTo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliverToIdMustBeFilled"), edDeliverTo);
    if (memoDeliveryAddress->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliveryAddressMustBeFilled"), memoDeliveryAddress);
    if (THelper::GetPickKey(edPaymentTermId_DropDownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__PaymentTermMustBeDefined"), edPaymentTermId_DropDownList);
    // The lines are checked only once every header field has passed.
    return ValidateItems();
}

// ---- loading and saving

void TDialogEditSalesOrder::LoadEntry()
{
    TDialogEditOrderDocument::LoadEntry();
    // The reference is the customer's free-text order number, so it stays writable when an order
    // is loaded.
    edReferenceId->setReadOnly(false);
    PrepareControls(this, false);
    // In edit mode Print works on the loaded order.
    SavedDocumentId = EntryKey;
}

std::unique_ptr<TEntryOrderDocument> TDialogEditSalesOrder::ReadDocument(const QString& key)
{
    return SalesOrderManager->GetEntry(UserWorkplace(), key);
}

void TDialogEditSalesOrder::ReadHeader(TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ReadHeader(entry);
    // A new order's number is drawn when it is saved.
    entry.Key = IsAddMode() ? QString() : edDocumentId->text().trimmed();
    entry.szCustomerId = edSecondPartyId->text().trimmed();
}

void TDialogEditSalesOrder::StoreDocument(TEntryOrderDocument& document)
{
    // static_cast does no check: the document must be a TEntrySalesOrder, as NewRecord makes.
    auto& order = static_cast<TEntrySalesOrder&>(document);
    if (IsAddMode()) {
        SalesOrderManager->AddEntry(order);
        // AddEntry gives the order its drawn number through order.Key, and that saved order is
        // what Print prints.
        SavedDocumentId = order.Key;
    } else {
        SalesOrderManager->UpdateEntry(order);
    }
}

void TDialogEditSalesOrder::ShowHeader(const TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ShowHeader(entry);
    edDocumentId->setText(entry.Key);
    // The blocker silences edSecondPartyId until the method ends, ShowItems included, so showing
    // the customer does not fire its change handler.
    const QSignalBlocker block(edSecondPartyId);
    edSecondPartyId->setText(entry.szCustomerId);
    edSecondPartyName->setText(entry.szCustomerName);
    edEmployeeName->setText(entry.szEmployeeName);
    ShowItems(entry);
}

void TDialogEditSalesOrder::ShowItems(const TEntryOrderDocument& entry)
{
    // Line handlers are off while the table is refilled, so loading a line does not look up its
    // last price. Items that are not TEntryOrderDocumentItem are skipped; tbmItemsAfterPost runs
    // once after the whole refill.
    SetItemHandlersOn(false);
    tbmItems.EmptyTable();
    for (const auto& item : entry.Items)
        if (const auto* line = dynamic_cast<const TEntryOrderDocumentItem*>(item.get()))
            AppendItem(*line);
    tbmItems.First();
    dbgItems->Reload();
    tbmItemsAfterPost();
    SetItemHandlersOn(true);
}

// ---- printing

void TDialogEditSalesOrder::ShowDocument(const QString& id)
{
    // An empty id or an order the manager does not return leaves the dialog as it is.
    if (id.isEmpty())
        return;
    if (auto order = SalesOrderManager->GetEntry(UserWorkplace(), id))
        ShowHeader(*order);
}

void TDialogEditSalesOrder::PrintSalesOrder(const QString& id)
{
    if (id.isEmpty())
        return;
    if (auto order = SalesOrderManager->GetEntry(UserWorkplace(), id)) {
        // The print-out is built from the order as stored, not from the dialog's fields.
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesOrder>(order.get());
        printOut->Print();
    }
}

void TDialogEditSalesOrder::PrintDocument()
{
    if (IsAddMode()) {
        // A new order typed since the last save is saved first, and that one is printed; an
        // untouched dialog prints the order saved last again.
        if (SavedDocumentId.isEmpty() || IsChanged()) {
            // Cleared before the save so a refused save leaves it empty, and PrintSalesOrder then
            // prints nothing rather than an older order.
            SavedDocumentId.clear();
            bAdd->click();
        }
        PrintSalesOrder(SavedDocumentId);
        return;
    }
    // In edit mode the stored order is shown again before printing, so the dialog matches what is
    // printed.
    ShowDocument(SavedDocumentId);
    PrintSalesOrder(SavedDocumentId);
}

void TDialogEditSalesOrder::FormCreated()
{
    PrepareHeader();
}
