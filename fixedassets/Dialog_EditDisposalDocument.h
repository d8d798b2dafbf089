#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSet>
#include <array>
#include <memory>

#include "framework/Query.h"
#include "ui/Dialog_EditDocument.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

class TDateEdit;

// The pieces of the disposal dialogs that do not depend on the record: the asset columns and their
// layout, the lists of departments, divisions, methods, reasons and conditions, the date's default.
namespace DisposalDialog {

inline const QString kAcquisitionId = QStringLiteral("AcquisitionId");
inline const QString kAssetNo = QStringLiteral("AssetNo");
inline const QString kAssetName = QStringLiteral("AssetName");
inline const QString kBookValue = QStringLiteral("BookValue");
inline const QString kReasonId = QStringLiteral("ReasonId");
inline const QString kConditionId = QStringLiteral("ConditionId");

// Where a line's acquisition comes from: typed (or looked up) by the user, or taken over with the
// lines of the request, read-only.
enum class TAcquisitions { Typed, FromRequest };

// The acquisition, its asset number, name and book value (read-only), and the reason and condition
// picked for it.
void AddAssetColumns(TLineGrid& grid, TAcquisitions acquisitions);
// The reason and condition columns' colour, the navigator over the grid, and both in the layout.
void AddGridToLayout(QBoxLayout& layout, TLineGrid& grid, TLineNavigator& navigator,
                     std::initializer_list<TLineNavigator::Button> buttons);
// The departments and methods of the workplace, the reasons and conditions of the lines.
void FillLists(const QString& workplaceId, TPickEdit& departments, TPickEdit& methods, TLineGrid& grid);
// The divisions of the department picked (none without one).
void FillDivisions(const QString& workplaceId, TPickEdit& department, TPickEdit& divisions);
// An empty date takes today's when the field is left.
void DefaultToToday(TDateEdit& date);

}  // namespace DisposalDialog

// The edit dialog of a disposal request or of the disposal that carries it out: both name a department,
// its division and a method, keep notes and hold one line per asset with its reason and condition. The
// base builds, binds and fills those, checks them and reads the document of the user's workplace; the
// dialog adds its own header, columns and rules.
template <typename TDoc, typename TItem>
class TDialogEditDisposalDocument : public TDialogEditDocument<TDoc, TItem>
{
    using TBase = TDialogEditDocument<TDoc, TItem>;

public:
    using TBase::TBase;

    QPlainTextEdit* edNotes = nullptr;
    TPickEdit* edDepartment_DropdownList = nullptr;
    TPickEdit* edDivision_DropdownList = nullptr;
    TPickEdit* edDisposalMethod_DropdownList = nullptr;
    TLineGrid* dbgItems = nullptr;
    TMemTable tbmItems;
    TLineNavigator* navItems = nullptr;

    void edDepartment_DropdownListChange()
    {
        if (this->Factory())
            DisposalDialog::FillDivisions(UserWorkplaceId(), *edDepartment_DropdownList, *edDivision_DropdownList);
    }

protected:
    void CreateNotes()
    {
        edNotes = NewNamed<QPlainTextEdit>(this, "edNotes");
        edNotes->setMaximumHeight(60);
    }
    void CreatePicks()
    {
        edDepartment_DropdownList = NewNamed<TPickEdit>(this, "edDepartment_DropdownList");
        edDivision_DropdownList = NewNamed<TPickEdit>(this, "edDivision_DropdownList");
        edDisposalMethod_DropdownList = NewNamed<TPickEdit>(this, "edDisposalMethod_DropdownList");
        for (TPickEdit* p : Picks())
            p->SetDropDownList(true);
    }
    void CreateItemGrid(DisposalDialog::TAcquisitions acquisitions)
    {
        dbgItems = NewNamed<TLineGrid>(this, "dbgItems");
        this->SetLines(dbgItems, &tbmItems);
        dbgItems->SetDataSet(&tbmItems);
        DisposalDialog::AddAssetColumns(*dbgItems, acquisitions);
    }
    void AddItemGrid(std::initializer_list<TLineNavigator::Button> buttons)
    {
        navItems = NewNamed<TLineNavigator>(this, "navItems");
        DisposalDialog::AddGridToLayout(*this->BodyLayout(), *dbgItems, *navItems, buttons);
    }
    // The department comes before its division: its change refills the divisions.
    void BindPicks()
    {
        this->Bind(edDepartment_DropdownList, &TDoc::DepartmentId);
        this->Bind(edDivision_DropdownList, &TDoc::DivisionId);
        this->Bind(edDisposalMethod_DropdownList, &TDoc::DisposalMethodId);
        QObject::connect(edDepartment_DropdownList, &QComboBox::currentTextChanged, this,
                         [this] { this->Attempt([this] { edDepartment_DropdownListChange(); }); });
    }
    void BindAssetColumns()
    {
        this->BindColumn(QStringLiteral("dbgItemsAcquisitionId"), &TItem::AcquisitionId);
        this->BindColumn(QStringLiteral("dbgItemsAssetNo"), &TItem::AssetNo);
        this->BindColumn(QStringLiteral("dbgItemsAssetName"), &TItem::AssetName);
        this->BindColumn(QStringLiteral("dbgItemsBookValue"), &TItem::BookValue);
        this->BindColumn(QStringLiteral("dbgItemsReasonId"), &TItem::ReasonId);
        this->BindColumn(QStringLiteral("dbgItemsConditionId"), &TItem::ConditionId);
    }
    // After the controls were built and bound: the form's texts and rights, the grid's captions and
    // number format, the lists.
    void InitializeDisposalForm()
    {
        this->InitializeForm();
        this->BrowserFrame = this->FindBrowserFrame();
        dbgItems->SetCaptions(this->FormTexts());
        dbgItems->SetNumberFormat(this->FormatNumber);
        if (this->Factory())
            this->Attempt([this] { FillLists(); });
    }
    virtual void FillLists()
    {
        DisposalDialog::FillLists(UserWorkplaceId(), *edDepartment_DropdownList, *edDisposalMethod_DropdownList,
                                  *dbgItems);
        for (TPickEdit* p : Picks())
            p->ClearText();
    }
    std::array<TPickEdit*, 3> Picks() const
    {
        return {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList};
    }

    QString UserWorkplaceId() const
    {
        const TEntryUser* user = this->CurrentUser();
        return user ? user->szWorkplaceId : QString();
    }
    QString UserId() const
    {
        const TEntryUser* user = this->CurrentUser();
        return user ? user->szUserId : QString();
    }

    // The document of the key (else of the list's current row, by its idColumn) as read; nullptr for
    // another workplace's, which is not this list's.
    template <typename Read>
    std::unique_ptr<TDoc> ReadOfWorkplace(const QString& key, const QString& idColumn, Read read)
    {
        QString id = key;
        if (id.isEmpty())
            if (auto* list = qobject_cast<TFrameDataBrowser*>(this->BrowserFrame))
                id = list->Value(idColumn);
        auto document = read(id);
        if (document && document->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) != 0)
            return nullptr;
        return document;
    }

    // The department, division and method picked, at least one asset, and each asset once, known,
    // with its reason and condition.
    TRefusal ValidatePicksAndAssets()
    {
        using DisposalDialog::kAcquisitionId;
        if (THelper::GetPickKey(edDepartment_DropdownList).isEmpty())
            return this->Refuse(QStringLiteral("MsgErr__DepartmentMustbePicked"), edDepartment_DropdownList);
        if (THelper::GetPickKey(edDivision_DropdownList).isEmpty())
            return this->Refuse(QStringLiteral("MsgErr__DivisionMustBePicked"), edDivision_DropdownList);
        if (THelper::GetPickKey(edDisposalMethod_DropdownList).isEmpty())
            return this->Refuse(QStringLiteral("MsgErr__DisposalMethodMustBePicked"), edDisposalMethod_DropdownList);
        if (tbmItems.RecordCount() == 0)
            return this->Refuse(QStringLiteral("MsgErr__NoAssetDefined"), dbgItems->View());
        QSet<QString> seen;
        for (int row = 0; row < tbmItems.RecordCount(); ++row) {
            tbmItems.MoveTo(row + 1);
            const QString id = tbmItems.FieldByName(kAcquisitionId).AsString().trimmed();
            if (seen.contains(id))
                return RefuseLine(QStringLiteral("MsgErr__EntryAlreadyExist"), row,
                                  QStringLiteral("dbgItemsAcquisitionId"));
            seen.insert(id);
            if (Blank(DisposalDialog::kAssetNo))
                return RefuseLine(QStringLiteral("MsgMrr__AcquisitionIdDoesNotExist"), row,
                                  QStringLiteral("dbgItemsAcquisitionId"));
            if (Blank(DisposalDialog::kReasonId))
                return RefuseLine(QStringLiteral("MsgErr__ReasonMustBeDefined"), row,
                                  QStringLiteral("dbgItemsReasonId"));
            if (Blank(DisposalDialog::kConditionId))
                return RefuseLine(QStringLiteral("MsgErr__ConditionMustBeDefined"), row,
                                  QStringLiteral("dbgItemsConditionId"));
        }
        return this->Accepted();
    }

private:
    bool Blank(const QString& field) { return tbmItems.FieldByName(field).AsString().trimmed().isEmpty(); }
    TRefusal RefuseLine(const QString& key, int row, const QString& column)
    {
        dbgItems->SetCurrentCell(row, column);
        tbmItems.MoveTo(row + 1);
        return this->Refuse(key, dbgItems->View());
    }
};
