/*
 * The product edit dialog: a header with id, name and group over four tabs (general fields and
 * units, a supplier grid with a description memo, twenty category pickers, and two notes). The
 * constructor builds the controls, binds each to a product field, reads the workplace
 * configuration (default group, default unit class, the twenty category ids), fills the pick lists
 * and records the picked values with KeepValues. LoadEntry reads a product and ShowProduct puts it
 * into the controls and into tbmProductSuppliers. Validate checks the fields in a fixed order, and
 * SaveEntry adds or updates the product. After each save OnSaved brings back the recorded values,
 * so a new product starts from the last one's group, units and flags.
 */
#include "inventory/Dialog_EditProduct.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "inventory/InterfaceCIPig.h"
#include "inventory/InterfaceProductGroup.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCategory.h"
#include "reference/InterfaceUom.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Upper bound for a typed priority; an out-of-range value is clamped, e.g. 123456 becomes 99999
// and -3 becomes 0.
constexpr int kMaxPriority = 99999;
// Field names of the supplier line table; the first three are also the grid's column names, and
// the description is edited only through the memo.
const QString kSupplierId = QStringLiteral("szSupplierId");
const QString kSupplierName = QStringLiteral("szSupplierName");
const QString kPriority = QStringLiteral("intPriority");
const QString kDescription = QStringLiteral("szDescription");

// Each accessor looks its manager up by class name on every call; nothing is cached here.
IProduct* Product()
{
    return TAncestorBase::Manager<IProduct>(TProductConstants::ManagerClassName());
}
IUom* Uom()
{
    return TAncestorBase::Manager<IUom>(TUomConstants::ManagerClassName());
}
IProductGroup* ProductGroup()
{
    return TAncestorBase::Manager<IProductGroup>(TProductGroupConstants::ManagerClassName());
}
ISupplier* Supplier()
{
    return TAncestorBase::Manager<ISupplier>(TSupplierConstants::ManagerClassName());
}

// A named pick edit whose listOnly flag goes to SetDropDownList: true for the fixed lists, false
// for the category pickers.
TPickEdit* NewPick(QWidget* parent, const char* name, bool listOnly)
{
    auto* pick = NewNamed<TPickEdit>(parent, name);
    pick->SetDropDownList(listOnly);
    return pick;
}

// The Delete key removes the supplier row the user is on (not while a cell is being edited).
class TDeleteRowFilter : public QObject
{
public:
    explicit TDeleteRowFilter(TLineGrid* grid) : QObject(grid), fGrid(grid) {}

protected:
    // Only an unmodified Delete is taken; any modifier or an open cell editor lets the key through
    // to the view.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier || fGrid->IsEditing())
            return false;
        // Without a current row inside the table nothing is deleted, yet the key is still consumed
        // and never reaches the view.
        if (fGrid->CurrentRow() >= 0 && fGrid->CurrentRow() < fGrid->RowCount())
            fGrid->DeleteRow();
        return true;
    }

private:
    TLineGrid* fGrid;
};
}  // namespace

TDialogEditProduct::TDialogEditProduct(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditProduct"), entryKey, title, mode, kProductFields)
{
    auto* header = new QFormLayout;
    edProductId = NewNamed<QLineEdit>(this, "edProductId");
    edProductId->setMaxLength(25);
    edProductName = NewNamed<QLineEdit>(this, "edProductName");
    edProductName->setMaxLength(100);
    edProductGroup_DropdownList = NewPick(this, "edProductGroup_DropdownList", true);
    for (QWidget* w : QList<QWidget*>{edProductId, edProductName, edProductGroup_DropdownList})
        AddCaptionedRow(header, w);
    BodyLayout()->addLayout(header);

    pgcProduct = NewNamed<QTabWidget>(this, "pgcProduct");
    tsGeneral = NewNamed<QWidget>(pgcProduct, "tsGeneral");
    tsProductSuppliers = NewNamed<QWidget>(pgcProduct, "tsProductSuppliers");
    tsCategories = NewNamed<QWidget>(pgcProduct, "tsCategories");
    tsMiscellaneous = NewNamed<QWidget>(pgcProduct, "tsMiscellaneous");
    for (QWidget* page : {tsGeneral, tsProductSuppliers, tsCategories, tsMiscellaneous})
        pgcProduct->addTab(page, page->objectName());
    BuildGeneralPage();
    BuildSupplierPage();
    BuildCategoryPage();
    auto* misc = new QFormLayout(tsMiscellaneous);
    memoDescription = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoDescription");
    memoProductNotes = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoProductNotes");
    AddCaptionedRow(misc, memoDescription);
    AddCaptionedRow(misc, memoProductNotes);
    BodyLayout()->addWidget(pgcProduct, 1);
    resize(720, 560);

    // The class before its units: choosing a class refills the unit lists.
    Bind(edProductId, &TEntryProduct::szProductId);
    Bind(edProductName, &TEntryProduct::szProductName);
    Bind(edProductGroup_DropdownList, &TEntryProduct::szProductGroupId);
    Bind(edTypeId, &TEntryProduct::szTypeId);
    Bind(edUomClassId_DropdownList, &TEntryProduct::szUomClassId);
    Bind(edUomId_DropdownList, &TEntryProduct::szUomId);
    Bind(edUomIdSmallest_DropdownList, &TEntryProduct::szUomIdSmallest);
    Bind(edQtyMin_Float, &TEntryProduct::decQtyMin);
    Bind(checkIsVATSubject, &TEntryProduct::isVATSubject);
    Bind(checkIsDiscontinue, &TEntryProduct::isDiscontinue);
    Bind(edCIPig_DropdownList, &TEntryProduct::szCIPigId);
    Bind(edBarcodeId, &TEntryProduct::szBarcodeId);
    // Picker i is bound to kProductCategoryItemIds[i], so edCategoryItemId_1 holds slot 0's item.
    for (int i = 0; i < 20; ++i)
        Bind(edCategoryItemId[i], kProductCategoryItemIds[i]);
    Bind(memoDescription, &TEntryProduct::szDescription);
    Bind(memoProductNotes, &TEntryProduct::szProductNotes);

    // A changed unit class refills both unit lists and clears their texts; Attempt wraps the call
    // so a failure in it does not escape the slot.
    connect(edUomClassId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { edUomClassId_DropdownListChange(); }); });
    // Runs after every save and restores what KeepValues last recorded. In edit mode that is still
    // the constructor's defaults, because SaveEntry keeps values only when adding.
    OnSaved = [this](TDialogEdit*) { Attempt([this] { RestoreKeptValues(); }); };
    InitializeForm();
    dbgProductSuppliers->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();

    // The keys go in a fixed order and the answers are read back by position: 0 is the default
    // group, 1 the default unit class, and 2 to 21 the category ids of slots 1 to 20. A shorter
    // answer leaves the missing entries empty, and without a user the workplace id is empty.
    Attempt([this] {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const TEntryUser* user = CurrentUser();
        QList<TConfigKey> keys;
        const QString owner = TProductConstants::ManagerClassName();
        keys << TConfigKey{owner, TProductConstants::DefaultProductGroupIdKey()}
             << TConfigKey{owner, TProductConstants::DefaultUomClassIdKey()};
        for (int slot = 1; slot <= 20; ++slot)
            keys << TConfigKey{owner, TProductConstants::CategoryIdKey(slot)};
        const QStringList values = config->GetConfigs(user ? user->szWorkplaceId : QString(), keys);
        for (int i = 0; i < 20; ++i)
            fCategoryIds[i] = values.value(2 + i);
        fDefaultUomClassId = values.value(1).trimmed();
        FillPickLists(values.value(0).trimmed());
    });
    // Defaults are set before KeepValues, so the first restore brings back the general tab's state
    // with VAT subject checked.
    pgcProduct->setCurrentWidget(tsGeneral);
    checkIsVATSubject->setChecked(true);
    KeepValues();
}

TDialogEditProduct::~TDialogEditProduct()
{
    // The grid reads the table until it goes; it goes first.
    delete dbgProductSuppliers;
}

void TDialogEditProduct::BuildGeneralPage()
{
    auto* form = new QFormLayout(tsGeneral);
    edTypeId = NewNamed<QLineEdit>(tsGeneral, "edTypeId");
    edTypeId->setMaxLength(50);
    edUomClassId_DropdownList = NewPick(tsGeneral, "edUomClassId_DropdownList", true);
    edUomId_DropdownList = NewPick(tsGeneral, "edUomId_DropdownList", true);
    edUomIdSmallest_DropdownList = NewPick(tsGeneral, "edUomIdSmallest_DropdownList", true);
    edQtyMin_Float = NewNamed<TFloatEdit>(tsGeneral, "edQtyMin_Float");
    checkIsVATSubject = NewNamed<QCheckBox>(tsGeneral, "checkIsVATSubject");
    checkIsDiscontinue = NewNamed<QCheckBox>(tsGeneral, "checkIsDiscontinue");
    edCIPig_DropdownList = NewPick(tsGeneral, "edCIPig_DropdownList", true);
    edBarcodeId = NewNamed<QLineEdit>(tsGeneral, "edBarcodeId");
    edBarcodeId->setMaxLength(50);
    for (QWidget* w : QList<QWidget*>{edTypeId, edUomClassId_DropdownList, edUomId_DropdownList,
                                      edUomIdSmallest_DropdownList, edQtyMin_Float, edCIPig_DropdownList, edBarcodeId})
        AddCaptionedRow(form, w);
    form->addRow(QString(), checkIsVATSubject);
    form->addRow(QString(), checkIsDiscontinue);
}

void TDialogEditProduct::BuildSupplierPage()
{
    // The table is opened before the grid is attached to it, and the grid reads its rows from it
    // until the destructor deletes the grid.
    tbmProductSuppliers.AddField(kSupplierId, TFieldType::String);
    tbmProductSuppliers.AddField(kSupplierName, TFieldType::String);
    tbmProductSuppliers.AddField(kPriority, TFieldType::Integer);
    tbmProductSuppliers.AddField(kDescription, TFieldType::String);
    tbmProductSuppliers.Open();
    auto* layout = new QVBoxLayout(tsProductSuppliers);
    dbgProductSuppliers = NewNamed<TLineGrid>(tsProductSuppliers, "dbgProductSuppliers");
    dbgProductSuppliers->SetDataSet(&tbmProductSuppliers);
    dbgProductSuppliers->AddColumn(kSupplierId, kSupplierId, TLineColumnKind::Button);
    dbgProductSuppliers->AddColumn(kSupplierName, kSupplierName, TLineColumnKind::Text)->ReadOnly = true;
    dbgProductSuppliers->AddColumn(kPriority, kPriority, TLineColumnKind::Integer);
    dbgProductSuppliers->SetNewItemRow(true);
    dbgProductSuppliers->View()->installEventFilter(new TDeleteRowFilter(dbgProductSuppliers));
    memoSupplierDescription = NewNamed<QPlainTextEdit>(tsProductSuppliers, "memoSupplierDescription");
    memoSupplierDescription->setMaximumHeight(90);
    layout->addWidget(dbgProductSuppliers, 1);
    layout->addWidget(memoSupplierDescription);

    // One cell typed or looked up: a supplier id brings its name, a priority stays a spin value.
    connect(dbgProductSuppliers->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Only a change confined to one cell of an existing row is handled; wider model
                // updates are ignored.
                const int row = from.row();
                if (from != to || row < 0 || row >= tbmProductSuppliers.RowCount())
                    return;
                const QString field = dbgProductSuppliers->Columns()[from.column()]->FieldName();
                if (field == kSupplierId) {
                    Attempt([&] { tbmProductSuppliersszSupplierIdChange(row); });
                } else if (field == kPriority) {
                    // Table positions are one above grid rows, so row 0 is position 1; the same
                    // offset is used wherever the table is moved.
                    tbmProductSuppliers.MoveTo(row + 1);
                    TField priority = tbmProductSuppliers.FieldByName(kPriority);
                    const qint64 value = priority.AsInt64();
                    // An empty priority is left empty; only a value outside 0 to kMaxPriority is
                    // rewritten, e.g. 150000 becomes 99999.
                    if (!priority.IsNull() && (value < 0 || value > kMaxPriority))
                        priority.SetAsInteger(std::clamp<qint64>(value, 0, kMaxPriority));
                }
                // Repaints so the looked-up name or the clamped priority shows at once.
                dbgProductSuppliers->View()->viewport()->update();
            });
    // Moving to another row shows that row's description in the memo.
    dbgProductSuppliers->AfterScroll = [this](TMemTable&) { ShowSupplierDescription(); };
    connect(memoSupplierDescription, &QPlainTextEdit::textChanged, this, [this] {
        // While ShowSupplierDescription fills the memo the flag is set, so showing a row's text is
        // not written back; otherwise each typed change goes into the current row's description.
        const int row = dbgProductSuppliers->CurrentRow();
        if (fShowingDescription || row < 0 || row >= tbmProductSuppliers.RowCount())
            return;
        tbmProductSuppliers.MoveTo(row + 1);
        tbmProductSuppliers.FieldByName(kDescription).SetAsString(memoSupplierDescription->toPlainText());
    });
}

void TDialogEditProduct::BuildCategoryPage()
{
    auto* scroll = new QScrollArea(tsCategories);
    auto* inner = new QWidget(scroll);
    auto* form = new QFormLayout(inner);
    // Pickers are named edCategoryItemId_1 to edCategoryItemId_20 and allow free text, unlike the
    // list-only picks.
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "edCategoryItemId_" + QByteArray::number(i + 1);
        edCategoryItemId[i] = NewPick(inner, name.constData(), false);
        AddCaptionedRow(form, edCategoryItemId[i]);
    }
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(tsCategories);
    layout->addWidget(scroll);
}

void TDialogEditProduct::FillPickLists(const QString& defaultGroupId)
{
    // The group list is sorted after filling, so it appears in order of its first column.
    THelper::FillPickEdit(edProductGroup_DropdownList, ProductGroup()->GetEntryPairData().get(), false);
    edProductGroup_DropdownList->model()->sort(0);
    THelper::FillPickEdit(edUomClassId_DropdownList, Uom()->GetUomClassPairData().get(), false);
    auto pigments = Manager<ICIPig>(TCIPigConstants::ManagerClassName())->GetEntryPairData();
    // With no pigment data the list gets one empty entry instead of being filled.
    if (pigments)
        THelper::FillPickEdit(edCIPig_DropdownList, pigments.get(), true);
    else
        edCIPig_DropdownList->addItem(QString());
    auto* categories = Manager<ICategory>(TCategoryConstants::ManagerClassName());
    for (int i = 0; i < 20; ++i) {
        // A slot without a category has nothing to pick; it is not asked for.
        const QString categoryId = fCategoryIds[i].trimmed();
        if (!categoryId.isEmpty())
            THelper::FillPickEdit(edCategoryItemId[i], categories->GetCategoryItemsPairData(categoryId).get(), false);
    }
    // The default group is shown as the pick text built from its id and the name looked up for it;
    // an empty default leaves the group unset.
    if (!defaultGroupId.isEmpty()) {
        QString name;
        ProductGroup()->GetProductGroupName(defaultGroupId, name);
        edProductGroup_DropdownList->SetText(THelper::PickText(defaultGroupId, name));
    }
    // The default class is set first and the unit lists are then refilled for it, leaving both
    // unit texts empty.
    edUomClassId_DropdownList->SetText(fDefaultUomClassId);
    edUomClassId_DropdownListChange();
}

void TDialogEditProduct::edUomClassId_DropdownListChange()
{
    // An empty class asks for no units. Either way both unit texts are cleared, so a unit of the
    // previous class never stays picked.
    const QString classId = THelper::GetPickKey(edUomClassId_DropdownList).trimmed();
    auto units = classId.isEmpty() ? nullptr : Uom()->GetUomPairData(classId);
    for (TPickEdit* unit : {edUomId_DropdownList, edUomIdSmallest_DropdownList}) {
        if (units)
            THelper::FillPickEdit(unit, units.get(), false);
        else
            unit->clear();
        unit->ClearText();
    }
}

// Reads one cell by grid row and field name; an empty cell gives an empty string.
QString TDialogEditProduct::LineText(int row, const char* field) const
{
    return tbmProductSuppliers.Cell(row, tbmProductSuppliers.FieldIndex(QString::fromLatin1(field)))
        .value_or(QString());
}

void TDialogEditProduct::tbmProductSuppliersszSupplierIdChange(int row)
{
    // A blank id gives an empty name without a lookup. An empty name afterwards marks the id as
    // unknown, and Validate refuses it.
    const QString supplierId = LineText(row, "szSupplierId").trimmed();
    const QString name = supplierId.isEmpty() ? QString() : Supplier()->GetSupplierName(supplierId);
    tbmProductSuppliers.MoveTo(row + 1);
    tbmProductSuppliers.FieldByName(kSupplierName).SetAsString(name);
    // Every change of the supplier id resets that row's priority to 0.
    tbmProductSuppliers.FieldByName(kPriority).SetAsInteger(0);
}

void TDialogEditProduct::ShowSupplierDescription()
{
    const int row = dbgProductSuppliers->CurrentRow();
    // The flag stops the memo's textChanged handler from writing the shown text back into the row;
    // with no current row the memo is emptied.
    fShowingDescription = true;
    memoSupplierDescription->setPlainText(
        row >= 0 && row < tbmProductSuppliers.RowCount() ? LineText(row, "szDescription") : QString());
    fShowingDescription = false;
}

void TDialogEditProduct::LoadEntry()
{
    // The product id is read-only here, since the entry is found by it.
    edProductId->setReadOnly(true);
    PrepareControls(this, true);
    auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    // The key is the browser frame's current szProductId when the frame is a data browser, else
    // the dialog's entry key; when no product comes back nothing is shown.
    auto product = ReadEntry(list ? list->Value(QStringLiteral("szProductId")) : EntryKey);
    if (product)
        ShowProduct(*product);
}

std::unique_ptr<TEntryProduct> TDialogEditProduct::ReadEntry(const QString& key)
{
    return Product()->GetProduct(key);
}

void TDialogEditProduct::ShowProduct(const TEntryProduct& product)
{
    // For each bound control the field with the same column supplies the value, so a control whose
    // column matches no field keeps its value.
    for (const auto& bound : BoundControls())
        for (const auto& field : Fields().Fields())
            if (field.Column() == bound.column)
                SetControlValue(bound.control, field.Get(product));
    // A stable sort by priority on a copy: priorities 2, 0, 2 come out as 0, 2, 2, with the two 2s
    // in their stored order.
    std::vector<TEntryProductSupplier> suppliers = product.Suppliers;
    std::stable_sort(suppliers.begin(), suppliers.end(),
                     [](const auto& a, const auto& b) { return a.intPriorityId < b.intPriorityId; });
    EmptySuppliers();
    for (const auto& s : suppliers) {
        tbmProductSuppliers.Append();
        tbmProductSuppliers.FieldByName(kSupplierId).SetAsString(s.szSupplierId);
        tbmProductSuppliers.FieldByName(kSupplierName).SetAsString(s.szSupplierName);
        tbmProductSuppliers.FieldByName(kPriority).SetAsInteger(s.intPriorityId);
        tbmProductSuppliers.FieldByName(kDescription).SetAsString(s.szDescription);
    }
    dbgProductSuppliers->Reload();
    // The first supplier row becomes current so the memo shows its description; an empty list
    // leaves the memo empty.
    if (!suppliers.empty())
        dbgProductSuppliers->SetCurrentCell(0, kSupplierId);
    ShowSupplierDescription();
}

void TDialogEditProduct::EmptySuppliers()
{
    // Clears the rows and reloads the grid, so no emptied row stays on screen.
    tbmProductSuppliers.EmptyTable();
    dbgProductSuppliers->Reload();
    ShowSupplierDescription();
}

TRefusal TDialogEditProduct::Validate()
{
    // The checks run in order and the first failure refuses with its message on the control named.
    const QString id = edProductId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductIdMustBeFilled"), edProductId);
    // A duplicate id is checked only when adding; in edit mode the id cannot change.
    if (IsAddMode() && Product()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__ProductIdAlreadyExist"), edProductId);
    if (edProductName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductNameMustBeFilled"), edProductName);
    if (THelper::GetPickKey(edProductGroup_DropdownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductGroupMustBeSelected"), edProductGroup_DropdownList);
    const QString classId = THelper::GetPickKey(edUomClassId_DropdownList).trimmed();
    if (classId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomClassIdMustBeSelected"), edUomClassId_DropdownList);
    const QString uomId = THelper::GetPickKey(edUomId_DropdownList).trimmed();
    if (uomId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomIdMustBeSelected"), edUomId_DropdownList);
    const QString smallestId = THelper::GetPickKey(edUomIdSmallest_DropdownList).trimmed();
    if (smallestId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__SmallestUomIdMustBeSelected"), edUomIdSmallest_DropdownList);
    // In the product's own class: a fixed class would refuse every product of another one.
    if (!(Uom()->GetConversion(classId, uomId, smallestId) > 0))
        return Refuse(QStringLiteral("MsgErr__InvalidUomConversion"), edUomIdSmallest_DropdownList);
    dbgProductSuppliers->Post();  // a supplier id still in its editor counts
    // A supplier id that names no supplier would be lost without a word: the user corrects it.
    for (int row = 0; row < tbmProductSuppliers.RowCount(); ++row)
        if (!LineText(row, "szSupplierId").trimmed().isEmpty() && LineText(row, "szSupplierName").isEmpty()) {
            // Switches to the suppliers tab and puts the cell on the offending id so the user sees
            // what is refused.
            pgcProduct->setCurrentWidget(tsProductSuppliers);
            dbgProductSuppliers->SetCurrentCell(row, kSupplierId);
            return Refuse(QStringLiteral("MsgErr__SupplierIdDoesNotExist"), dbgProductSuppliers);
        }
    return Accepted();
}

std::vector<TEntryProductSupplier> TDialogEditProduct::SupplierRows(const QString& productId) const
{
    // Turns the grid rows into supplier entries for the product being saved, taking the workplace
    // from the current user.
    std::vector<TEntryProductSupplier> rows;
    const TEntryUser* user = CurrentUser();
    for (int row = 0; row < tbmProductSuppliers.RowCount(); ++row) {
        TEntryProductSupplier s;
        s.szSupplierId = LineText(row, "szSupplierId").trimmed();
        s.szSupplierName = LineText(row, "szSupplierName");
        if (s.szSupplierId.isEmpty() || s.szSupplierName.isEmpty())
            continue;  // the empty rows; Validate refused unknown ids
        s.szProductId = productId;
        s.szWorkplaceId = user ? user->szWorkplaceId : QString();
        // A priority that is not a number becomes 0.
        s.intPriorityId = LineText(row, "intPriority").toInt();
        s.szDescription = LineText(row, "szDescription").trimmed();
        rows.push_back(s);
    }
    return rows;
}

void TDialogEditProduct::SaveEntry(const TEntryProduct& entry)
{
    // Category ids come from the configuration read at start, not from the form; the supplier rows
    // are rebuilt from the grid.
    TEntryProduct product = entry;
    for (int i = 0; i < 20; ++i)
        product.*kProductCategoryIds[i] = fCategoryIds[i].trimmed();
    product.Suppliers = SupplierRows(product.szProductId);
    // An update returns at once, so the kept values and supplier rows stay as they are.
    if (!IsAddMode()) {
        Product()->UpdateEntry(product);
        return;
    }
    Product()->AddEntry(product);
    // After an add, the picked values are recorded for OnSaved to restore and the supplier grid is
    // emptied for the next product.
    KeepValues();
    EmptySuppliers();
}

// Records the pick texts and the two flags; the id, name, type, barcode and notes are not kept.
void TDialogEditProduct::KeepValues()
{
    fKept.group = edProductGroup_DropdownList->Text();
    fKept.uomClass = edUomClassId_DropdownList->Text();
    fKept.uom = edUomId_DropdownList->Text();
    fKept.uomSmallest = edUomIdSmallest_DropdownList->Text();
    fKept.pigment = edCIPig_DropdownList->Text();
    fKept.isVATSubject = checkIsVATSubject->isChecked();
    fKept.isDiscontinue = checkIsDiscontinue->isChecked();
    fKept.categoryItems.clear();
    for (TPickEdit* pick : edCategoryItemId)
        fKept.categoryItems << pick->Text();
}

void TDialogEditProduct::RestoreKeptValues()
{
    edProductGroup_DropdownList->SetText(fKept.group);
    // The class is set and the unit lists refilled before the unit texts, because refilling clears
    // those texts.
    edUomClassId_DropdownList->SetText(fKept.uomClass);
    edUomClassId_DropdownListChange();
    edUomId_DropdownList->SetText(fKept.uom);
    edUomIdSmallest_DropdownList->SetText(fKept.uomSmallest);
    edCIPig_DropdownList->SetText(fKept.pigment);
    checkIsVATSubject->setChecked(fKept.isVATSubject);
    checkIsDiscontinue->setChecked(fKept.isDiscontinue);
    // A missing kept entry gives an empty text, which clears that picker.
    for (int i = 0; i < 20; ++i)
        edCategoryItemId[i]->SetText(fKept.categoryItems.value(i));
    pgcProduct->setCurrentWidget(tsGeneral);
}
