/*
 * Edits a stock mutation on top of the shared inventory document dialog, whose base class calls
 * the overrides here to show, read, validate and save. The constructor adds the warehouse pickers
 * and the remarks, extends the line table with the mutation's own fields, fixes the dialog to
 * lines by stock row, and keeps the grid disabled until a source warehouse is chosen. The source
 * warehouse is fed back into LookupAdditional after each picker change, scroll and stock-id edit,
 * and AcceptsStockRow refuses rows held in other warehouses. ReadHeader and ReadItems build the
 * entry that SaveDocument hands to the manager. ShowHeader and ShowItems fill the form back from a
 * stored entry.
 */
#include "inventory/Dialog_EditStockMutation.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockMutation.h"
#include "reference/InterfaceWarehouse.h"
#include "ui/ButtonEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Field names of the line table that are used more than once here: the stock row of a line, and
// its outgoing reference, which the constructor adds to the table.
const QString kStockId = QStringLiteral("intStockId");
const QString kReferenceOut = QStringLiteral("intStockReferenceIdOut");

// "0" for a line that has no stock row yet.
QString RowIdOrZero(const QString& id)
{
    // Both the empty test and the result use the trimmed text: " 42 " gives "42", and "" or "   "
    // gives "0".
    return id.trimmed().isEmpty() ? QStringLiteral("0") : id.trimmed();
}
}  // namespace

TDialogEditStockMutation::TDialogEditStockMutation(const QString& entryKey, const QString& title, int mode)
    : TDialogEditInventoryDocument(QStringLiteral("DialogEditStockMutation"), entryKey, title, mode)
{
    // Builds the header controls and puts them as one form at index 2 of the body layout.
    lblFromWarehouse = NewNamed<QLabel>(this, "lblFromWarehouse");
    edFromWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edFromWarehouse_DropdownList");
    edFromWarehouse_DropdownList->SetDropDownList(true);
    lblToWarehouse = NewNamed<QLabel>(this, "lblToWarehouse");
    edToWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edToWarehouse_DropdownList");
    edToWarehouse_DropdownList->SetDropDownList(true);
    lblRemarks = NewNamed<QLabel>(this, "lblRemarks");
    memoRemarks = NewNamed<QPlainTextEdit>(this, "memoRemarks");
    memoRemarks->setMaximumHeight(60);
    auto* form = new QFormLayout;
    form->addRow(lblFromWarehouse, edFromWarehouse_DropdownList);
    form->addRow(lblToWarehouse, edToWarehouse_DropdownList);
    form->addRow(lblRemarks, memoRemarks);
    BodyLayout()->insertLayout(2, form);

    // szMutationId and the outgoing reference are filled by ShowItems and read back by ReadItems.
    tbmItems.AddField(QStringLiteral("szMutationId"), TFieldType::String);
    tbmItems.AddField(kReferenceOut, TFieldType::Integer);
    tbmItems.Open();  // again, with the mutation's own fields
    HideUnused();
    resize(900, 600);

    // Without a factory both managers stay null; the warehouse fill below tests WarehouseManager
    // before using it.
    if (IFactoryObject* factory = Factory()) {
        StockMutationManager = factory->Get<IStockMutation>(TStockMutationConstants::ManagerClassName());
        WarehouseManager = factory->Get<IWarehouse>(TWarehouseConstants::ManagerClassName());
    }
    // The unit type setting of the user's workplace, trimmed, is read only when both a
    // configuration manager and a user exist.
    if (InventoryConfigurationManager && CurrentUser())
        Attempt([this] {
            ItemsUomTypeId = InventoryConfigurationManager
                                 ->GetConfig(TStockMutationConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                             TStockMutationConstants::ProductUomTypeKey())
                                 .trimmed();
        });
    SetDocumentUomTypeId(ItemsUomTypeId);

    // Lines always come by stock row: the stock id and the quantity stay editable (this dialog's
    // lock), product and lot follow from the row. The box never changes again.
    checkUseReference->setChecked(true);
    DisconnectUseReference();
    edReferenceId->SetButtonsVisible(false);
    // The grid stays disabled until edFromWarehouse_DropdownListChange sees a chosen source
    // warehouse, or ShowHeader shows a stored mutation.
    dbgItems->setEnabled(false);
    if (WarehouseManager && CurrentUser())
        Attempt([this] {
            // Both pickers list the same warehouses of the user's workplace; Validate refuses a
            // mutation that names the same warehouse in both.
            const auto warehouses = WarehouseManager->GetEntryPairData(CurrentUser()->szWorkplaceId);
            THelper::FillPickEdit(edFromWarehouse_DropdownList, warehouses.get(), false);
            THelper::FillPickEdit(edToWarehouse_DropdownList, warehouses.get(), false);
        });
    connect(edFromWarehouse_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { edFromWarehouse_DropdownListChange(); });
    // Called last, once the controls, line fields and managers above are in place.
    InitializeForm();
}

void TDialogEditStockMutation::HideUnused()
{
    // Hides the shared dialog's header controls that a mutation has no value for, including the
    // reference and return boxes, and also the remaining-quantity column.
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblEmployee, edEmployeeId, edEmployeeName, lblCustomer, edSecondPartyId, edSecondPartyName, lblCourierName,
             edCourierName, lblShippingMethod, edShippingMethodId_DropDownList, lblVehicleId, edVehicleId,
             lblDocumentStatus, edDocumentStatus, checkUseReference, checkIsReturn})
        control->hide();
    dbgItems->SetColumnVisible(QStringLiteral("dbgItemsdecQtyRemain_Float"), false);
}

// The key part of the chosen source warehouse, trimmed; it is empty while no warehouse is chosen.
QString TDialogEditStockMutation::SourceWarehouseId() const
{
    return THelper::GetPickKey(edFromWarehouse_DropdownList).trimmed();
}

void TDialogEditStockMutation::PrepareControls(QObject* root, bool clear)
{
    TDialogEditInventoryDocument::PrepareControls(root, clear);
    // A free text: the reference names no document to look up.
    edReferenceId->SetButtonsVisible(false);
}

// Starts from the base's locks, then reopens only the stock id (with its lookup button) and the
// quantity. A line can be re-pointed or recounted this way, while product, lot and unit stay as
// the stock row gives them.
void TDialogEditStockMutation::LockReferencedFields()
{
    TDialogEditInventoryDocument::LockReferencedFields();
    TLineGridColumn* stock = ItemColumn(kStockId);
    stock->ReadOnly = false;
    stock->ButtonVisible = true;
    stock->ReadOnlyLook = false;
    TLineGridColumn* qty = dbgItems->Column(QStringLiteral("dbgItemsdecQty_Float"));
    qty->ReadOnly = false;
    qty->ReadOnlyLook = false;
    dbgItems->SetLocked(false);
    // The navigator offers moving and deleting, not appending.
    navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                 TLineNavigator::nbLast, TLineNavigator::nbDelete});
    // ColumnsChanged applies the changed column flags; PrepareControls then runs without clearing,
    // which also hides the reference buttons again.
    dbgItems->ColumnsChanged();
    PrepareControls(this, false);
}

void TDialogEditStockMutation::edFromWarehouse_DropdownListChange()
{
    // Kept current for the stock-row lookups of the lines.
    LookupAdditional = SourceWarehouseId();
    // Emptied by the reset after an add it stays open: only a chosen warehouse opens it.
    if (!LookupAdditional.isEmpty() && !dbgItems->isEnabled())
        dbgItems->setEnabled(true);
}

void TDialogEditStockMutation::tbmItemsintStockIdChange()
{
    TDialogEditInventoryDocument::tbmItemsintStockIdChange();
    // The next stock-row lookup lists the source warehouse again, not the product just chosen.
    LookupAdditional = SourceWarehouseId();
}

// As after a stock-id change, the base's scroll handling runs first and the source warehouse is
// put back afterwards, so lookups on the new current line start from it.
void TDialogEditStockMutation::tbmItemsAfterScroll()
{
    TDialogEditInventoryDocument::tbmItemsAfterScroll();
    LookupAdditional = SourceWarehouseId();
}

// The row must pass the base's test and its warehouse must match the source, ignoring case. A row
// in WH02 while the source is wh01 is refused, so lines only take stock held in the source
// warehouse.
bool TDialogEditStockMutation::AcceptsStockRow(const TEntryStock& row) const
{
    return TDialogEditInventoryDocument::AcceptsStockRow(row) &&
           row.szWarehouseId.compare(SourceWarehouseId(), Qt::CaseInsensitive) == 0;
}

TRefusal TDialogEditStockMutation::Validate()
{
    // The checks compare the shown texts of the two pickers, not their keys, ignoring case. Their
    // order decides which message appears first.
    const QString from = edFromWarehouse_DropdownList->Text().trimmed();
    const QString to = edToWarehouse_DropdownList->Text().trimmed();
    if (from.isEmpty())
        return Refuse(QStringLiteral("MsgErr__FromWarehouseIdMustbeDefined"), edFromWarehouse_DropdownList);
    if (to.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ToWarehouseIdMustbeDefined"), edToWarehouse_DropdownList);
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return Refuse(QStringLiteral("MsgErr__DestinationAndHomeWarehouseMustbeDifferent"), edToWarehouse_DropdownList);
    // A mutation without lines is refused before the line loop runs.
    if (tbmItems.RowCount() == 0)
        return Refuse(QStringLiteral("MsgErr__NoItemAdded"), dbgItems);
    for (int row = 0; row < tbmItems.RowCount(); ++row) {
        // Records are positioned from 1, so grid row 0 is record 1.
        tbmItems.MoveTo(row + 1);
        QString key;
        // A blank stock id is refused first. A stock id with a blank product means no stock row
        // was found, since the product comes from the row.
        if (tbmItems.FieldByName(kStockId).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockIdMustbeDefined");
        else if (tbmItems.FieldByName(QStringLiteral("szProductId")).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockDoesnotExist");
        if (!key.isEmpty()) {
            // The stock-id cell of the bad line is selected, and the id is passed into the
            // message.
            dbgItems->SetCurrentCell(row, QStringLiteral("dbgItemsintStockId"));
            return Refuse(key, dbgItems, {tbmItems.FieldByName(kStockId).AsString()});
        }
    }
    // The table is put back on its first line after the loop has moved through all of them.
    tbmItems.First();
    return Accepted();
}

void TDialogEditStockMutation::LoadEntry()
{
    TDialogEditInventoryDocument::LoadEntry();
    // Enabled again after the base has loaded the entry.
    checkIsSample->setEnabled(true);
}

std::unique_ptr<TEntryCustomDocument> TDialogEditStockMutation::NewDocument()
{
    return std::make_unique<TEntryStockMutation>();
}

std::unique_ptr<TEntryCustomDocument> TDialogEditStockMutation::ReadDocument(const QString& key)
{
    // The list's row names the workplace: a mutation of another workplace opens as its own.
    QString workplaceId = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    // The browser's current row replaces the user's workplace only when that row carries a
    // non-empty one.
    if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame); list && !list->Value("szWorkplaceId").isEmpty())
        workplaceId = list->Value(QStringLiteral("szWorkplaceId"));
    return StockMutationManager->GetEntry(workplaceId, key);
}

void TDialogEditStockMutation::SaveDocument(const TEntryCustomDocument& document)
{
    const auto& mutation = static_cast<const TEntryStockMutation&>(document);
    if (IsAddMode())
        // The record is this dialog's own (NewDocument): the manager writes its number and ids in.
        StockMutationManager->AddEntry(const_cast<TEntryStockMutation&>(mutation));
    else
        StockMutationManager->UpdateEntry(mutation);
}

void TDialogEditStockMutation::ReadHeader(TEntryCustomDocument& document)
{
    // Taken before the base reads the header in, so the workplace the document held when it was
    // loaded is what gets put back below.
    const QString loadedWorkplace = document.szWorkplaceId;
    TDialogEditInventoryDocument::ReadHeader(document);
    auto& mutation = static_cast<TEntryStockMutation&>(document);
    if (!IsAddMode()) {
        mutation.szMutationId = edDocumentId->text().trimmed();
        // A stored mutation stays in its own workplace, which may not be the user's.
        if (!loadedWorkplace.isEmpty())
            mutation.szWorkplaceId = loadedWorkplace;
    }
    // Warehouses are stored by key, trimmed; an unchosen one gives an empty id, which Validate
    // refuses earlier by its text.
    mutation.szFromWarehouseId = SourceWarehouseId();
    mutation.szToWarehouseId = THelper::GetPickKey(edToWarehouse_DropdownList).trimmed();
    mutation.szRemarks = memoRemarks->toPlainText().trimmed();
}

void TDialogEditStockMutation::ShowHeader(const TEntryCustomDocument& document)
{
    TDialogEditInventoryDocument::ShowHeader(document);
    const auto& mutation = static_cast<const TEntryStockMutation&>(document);
    edDocumentId->setText(mutation.szMutationId);
    edFromWarehouse_DropdownList->SetText(THelper::PickText(mutation.szFromWarehouseId, mutation.szFromWarehouseName));
    edToWarehouse_DropdownList->SetText(THelper::PickText(mutation.szToWarehouseId, mutation.szToWarehouseName));
    memoRemarks->setPlainText(mutation.szRemarks);
    // A stored mutation opens with its source warehouse as the lookup filter and the grid enabled,
    // without the picker change having to run.
    LookupAdditional = mutation.szFromWarehouseId;
    dbgItems->setEnabled(true);
}

void TDialogEditStockMutation::ShowItems(const TEntryCustomDocument& document)
{
    TDialogEditInventoryDocument::ShowItems(document);
    // Items that are not mutation lines are skipped; each other item becomes one appended table
    // row.
    for (const auto& item : document.Items) {
        const auto* line = dynamic_cast<const TEntryStockMutationItem*>(item.get());
        if (!line)
            continue;
        tbmItems.Append();
        const auto set = [this](const char* field, const QString& value) {
            tbmItems.FieldByName(QString::fromLatin1(field)).SetAsString(value);
        };
        set("intOrderId", line->Key);
        set("szWorkplaceId", line->szWorkplaceId);
        set("szMutationId", line->szDocumentId);
        set("intStockId", line->intStockId);
        set("szProductId", line->szProductId);
        set("szProductName", line->szProductName);
        set("szLotId", line->szLotId);
        tbmItems.FieldByName(QStringLiteral("decQty")).SetAsFloat(line->decQty);
        set("szUomClassId", line->szUomClassId);
        set("szUomId", line->szUomId);
        set("intStockReferenceId", line->intStockReferenceIdIn);
        set("intStockReferenceIdOut", line->intStockReferenceIdOut);
    }
    // Called once, after all rows are appended.
    EndShowItems();
}

void TDialogEditStockMutation::ReadItems(TEntryCustomDocument& document)
{
    auto& mutation = static_cast<TEntryStockMutation&>(document);
    // The item list is rebuilt from the table on each read, one item per row in table order.
    mutation.ClearItems();
    for (tbmItems.First(); !tbmItems.Eof(); tbmItems.Next()) {
        auto line = std::make_unique<TEntryStockMutationItem>();
        line->Key = tbmItems.FieldByName(QStringLiteral("intOrderId")).AsString().trimmed();
        // Workplace and number come from the header, so ReadHeader has to fill them first; in add
        // mode the number is whatever the entry already holds.
        line->szWorkplaceId = mutation.szWorkplaceId;
        line->szDocumentId = mutation.szMutationId;
        // Only the stock id, quantity and references are written back; product, lot and unit are
        // not taken from the table.
        line->intStockId = tbmItems.FieldByName(kStockId).AsString().trimmed();
        line->decQty = tbmItems.FieldByName(QStringLiteral("decQty")).AsFloat();
        // A line that has no stock rows yet sends "0" for each reference.
        line->intStockReferenceIdIn =
            RowIdOrZero(tbmItems.FieldByName(QStringLiteral("intStockReferenceId")).AsString());
        line->intStockReferenceIdOut = RowIdOrZero(tbmItems.FieldByName(kReferenceOut).AsString());
        mutation.Items.push_back(std::move(line));
    }
}

void TDialogEditStockMutation::SaveHeaderState()
{
    TDialogEditInventoryDocument::SaveHeaderState();
    // The shown texts of both pickers are kept so that the next mutation in add mode starts with
    // them.
    SavedFromWarehouseText = edFromWarehouse_DropdownList->Text().trimmed();
    SavedToWarehouseText = edToWarehouse_DropdownList->Text().trimmed();
}

void TDialogEditStockMutation::RestoreHeaderState()
{
    TDialogEditInventoryDocument::RestoreHeaderState();
    // The reference buttons are hidden again after the base has restored its header.
    edReferenceId->SetButtonsVisible(false);
    edFromWarehouse_DropdownList->SetText(SavedFromWarehouseText);
    edToWarehouse_DropdownList->SetText(SavedToWarehouseText);
}
