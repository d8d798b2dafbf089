#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "cash/CashDocument.h"
#include "framework/Amount.h"
#include "framework/Errors.h"
#include "framework/Query.h"
#include "ui/ControlValue.h"
#include "ui/DateEdit.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TLineGrid;
class TPickEdit;

// The names that tell a cash-out dialog from a cash-in one.
struct TCashDialogNames
{
    QString owner;      // the manager whose "Annotation constant text" the dialog reads
    QString person;     // the payee or payer edit
    QString grid;       // the line grid
    QString navigator;  // its navigator
    QString noLinesKey;
};

// What the cash-out and cash-in dialogs share: the header (account, person, object, dates, giro,
// currency and rate), the lines with their resume fields and totals, the settings read at
// creation, the rate proposal and the checks both make. The dialog owns every control.
class TCashDocumentForm
{
public:
    virtual ~TCashDocumentForm() = default;

    TPickEdit* edCashAccount = nullptr;
    TButtonEdit* edPersonName = nullptr;
    QLineEdit* edAnnotation = nullptr;
    TButtonEdit* edObjectId = nullptr;
    QLineEdit* edObjectName = nullptr;
    QLineEdit* edCashId = nullptr;
    TDateEdit* dateDate = nullptr;
    QLineEdit* edDocReference = nullptr;
    TDateEdit* dateDocDate = nullptr;
    QCheckBox* checkPostDated = nullptr;
    QLabel* lblGiroNumber = nullptr;
    QLineEdit* edGiroNumber = nullptr;
    QLabel* lblDueDate = nullptr;
    TDateEdit* dateDueDate = nullptr;
    QLineEdit* edCurrencyId = nullptr;
    QCheckBox* checkUseBaseCurrency = nullptr;
    TFloatEdit* edExchangeRate = nullptr;
    TFloatEdit* edOriginalExchangeRate = nullptr;
    TLineGrid* grdLines = nullptr;
    TMemTable tbmLines;
    QWidget* navLines = nullptr;
    QLineEdit* edAccount_Resume = nullptr;
    QLineEdit* edSubject_Resume = nullptr;
    TCurrencyEdit* edTotalAmount_Resume = nullptr;
    TCurrencyEdit* edBaseTotalAmount_Resume = nullptr;

    QString CashAndBankParentId;
    QString DefaultObjectId;
    QString DefaultSubjectId;
    QString CurrencyViewFormat;
    QString AnnotationText;

    // The total of the lines, rounded at each addition.
    TAmount LinesTotal();
    // The rate proposal: the mean of the day's selling and buying rate when there is one, 1 for
    // the base currency; otherwise the rate stays.
    void ProposeRate();

protected:
    // Builds the controls into the dialog's body and wires their handlers.
    void BuildForm(TDialogEdit* dialog, QVBoxLayout* body, const TCashDialogNames& names);
    // After the dialog's InitializeForm: settings, pick list, formats and the add-mode defaults.
    void StartForm(TDialogEdit* dialog);
    // The add-mode state for the next document: kept account and date, default object, no lines.
    void ClearForNext(const QString& accountText, const QDate& date);
    // Edit mode: the stored rate over the proposal, the lines, the keys read-only.
    void ShowLoaded(double rate, const QString& giroNumber);
    // The checks both dialogs make, in order, up to (not including) the id check.
    TRefusal ValidateHeader();
    // The giro and line checks; nullopt when they pass.
    std::optional<TRefusal> ValidateGiroAndLines();
    TRefusal ValidateRate();
    QString GiroStatus() const;
    // The line's text or amount field.
    QString LineText(int row, const char* field);

    void CurrencyChanged();
    void UpdateTotals();
    void ShowResume(int row);
    void ObjectExit();
    void PersonExit();
    void EnableGiro();
    bool Loading = false;

private:
    TDialogEdit* fDialog = nullptr;
    QString fNoLinesKey;
    QString fOwner;
};

// The cash dialog of one document type TDoc with lines TItem. Each header control is bound once to
// a member of the record's field map (the record holds its lines, so it is built anew rather than
// copied): the document and its lines are read by the list's intTransactionId, the record is built
// from the bound controls with the status, the workplace and the lines, and after an add the dialog
// is made ready for the next document.
template <typename TDoc, typename TItem>
class TDialogEditCash : public TDialogEdit, public TCashDocumentForm
{
public:
    TDialogEditCash(const QString& name, const QString& entryKey, const QString& title, int mode,
                    const TFieldMap<TDoc>& fields, const TFieldMap<TItem>& itemFields, const TCashDialogNames& names)
        : TDialogEdit(name, entryKey, title, mode), fFields(fields), fItemFields(itemFields)
    {
        BuildForm(this, BodyLayout(), names);
        OnSaved = [this](TDialogEdit*) {
            if (IsAddMode())
                ClearForNext(fLastAccount, NextDocumentDate(fLastDate));
        };
    }

    const std::vector<TBoundControl>& BoundControls() const { return fBound; }

protected:
    // Binds the control to the member; the member must be in the field map.
    template <typename M>
    void Bind(QWidget* control, M member)
    {
        const TFieldOf<TDoc>* field = fFields.Find(member);
        if (!field)
            throw EAppError(QStringLiteral("%1 is not a field of the record.").arg(control->objectName()));
        fBindings.push_back({control, field});
        fBound.push_back({control, field->Column()});
    }
    // The document of the key (the list's intTransactionId) with its lines; nullptr when none.
    virtual std::unique_ptr<TDoc> ReadEntry(const QString& key) = 0;
    // The manager's add (with a new number) or update.
    virtual void WriteEntry(TDoc& entry) = 0;
    // Add mode: the number is generated, whatever the id control shows.
    virtual void ClearId(TDoc& entry) = 0;
    // The date the next document of a run of adds starts with.
    virtual QDate NextDocumentDate(const QDate& last) const { return last; }

    void LoadEntry() override
    {
        std::unique_ptr<TDoc> entry = ReadEntry(EntryKey);
        if (!entry)
            throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
        Loading = true;
        for (const auto& b : fBindings)
            SetControlValue(b.control, b.field->Get(*entry));
        tbmLines.EmptyTable();
        for (const auto& item : entry->Items) {
            tbmLines.Append();
            for (const auto& field : fItemFields.Fields())
                if (tbmLines.FindField(field.Column()))
                    SetLine(field.Column(), field.Get(*item));
        }
        Loading = false;
        fLoaded = std::move(entry);
        ShowLoaded(fLoaded->decExchangeRate, fLoaded->szGiroNumber);
        PrepareControls(this, false);
    }
    void AddEntry() override { Save(*BuildEntry()); }
    void UpdateEntry() override { Save(*BuildEntry()); }

private:
    struct TBinding
    {
        QWidget* control;
        const TFieldOf<TDoc>* field;
    };

    // The record as written: the bound controls, the loaded document's keys (edit mode), the
    // status, the workplace and one item per line in table order.
    std::unique_ptr<TDoc> BuildEntry()
    {
        auto entry = std::make_unique<TDoc>();
        for (const auto& b : fBindings)
            b.field->Set(*entry, ControlValue(b.control));
        if (!IsAddMode() && fLoaded) {
            entry->intTransactionId = fLoaded->intTransactionId;
            entry->szJournalReferenceId = fLoaded->szJournalReferenceId;
        }
        if (IsAddMode())
            ClearId(*entry);
        entry->szWorkplaceId = CashDocument::UserWorkplace(THelper::CurrentUser());
        entry->decAmount = LinesTotal();
        entry->szGiroStatusId = GiroStatus();
        if (!checkPostDated->isChecked())
            entry->szGiroNumber.clear();
        for (tbmLines.First(); !tbmLines.Eof(); tbmLines.Next()) {
            auto item = fItemFields.FromRow(tbmLines);
            item->szWorkplaceId = entry->szWorkplaceId;
            item->szAccountId = item->szAccountId.trimmed();
            item->szSubjectId = item->szSubjectId.trimmed();
            entry->Items.push_back(std::move(item));
        }
        return entry;
    }
    void Save(TDoc& entry)
    {
        WriteEntry(entry);
        fLastAccount = entry.szAccountId;
        fLastDate = dateDate->Date();
        RefreshBrowser();
    }
    void SetLine(const QString& column, const QVariant& value)
    {
        TField field = tbmLines.FieldByName(column);
        if (value.userType() == qMetaTypeId<TAmount>())
            field.SetAsAmount(value.value<TAmount>());
        else if (value.userType() == QMetaType::QString)
            field.SetAsString(value.toString());
        else if (value.userType() == QMetaType::Double)
            field.SetAsFloat(value.toDouble());
        else
            field.SetAsInteger(value.toLongLong());
    }

    const TFieldMap<TDoc>& fFields;
    const TFieldMap<TItem>& fItemFields;
    std::vector<TBinding> fBindings;
    std::vector<TBoundControl> fBound;
    std::unique_ptr<TDoc> fLoaded;
    QString fLastAccount;
    QDate fLastDate;
};
