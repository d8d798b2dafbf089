#pragma once

#include <QCheckBox>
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
#include "ui/Dialog_EditDocument.h"
#include "ui/WindowOpen.h"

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
    // the base currency; otherwise the rate stays. Nothing while a document loads: its stored
    // rate comes last.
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
    // What the loading document's controls look up, as its header and lines brought it: the
    // account's currency, the currencies' symbols, the lines' account and subject names.
    void KnowAccountCurrency(const QString& accountId, const QString& currencyId);
    void KnowCurrencySymbol(const QString& currencyId, const QString& symbol);
    void KnowLineNames(const QString& workplaceId, const QString& accountId, const QString& accountName,
                       const QString& subjectId, const QString& subjectName);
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

// The cash dialog of one document type TDoc with lines TItem, on the document dialog base: the base
// loads, builds, saves and readies the next document; this adds the shared form, the cash-specific
// parts of the record (status, workplace, total) and the add-mode state (kept account and date).
// Its creation is one window opening: the form's settings come with the bases' statement.
template <typename TDoc, typename TItem>
class TDialogEditCash : private TOpeningWhileCreated, public TDialogEditDocument<TDoc, TItem>, public TCashDocumentForm
{
    using TBase = TDialogEditDocument<TDoc, TItem>;

public:
    TDialogEditCash(const QString& name, const QString& entryKey, const QString& title, int mode,
                    const TFieldMap<TDoc>& fields, const TFieldMap<TItem>& itemFields, const TCashDialogNames& names)
        : TBase(name, entryKey, title, mode, fields, &itemFields)
    {
        BuildForm(this, this->BodyLayout(), names);
        this->SetLines(grdLines, &tbmLines);
        this->BindColumn(QStringLiteral("szAccountId"), &TItem::szAccountId);
        this->BindColumn(QStringLiteral("szAnnotation"), &TItem::szAnnotation);
        this->BindColumn(QStringLiteral("decAmount"), &TItem::decAmount);
        this->BindColumn(QStringLiteral("szSubjectId"), &TItem::szSubjectId);
    }

protected:
    // The last step of the descendant's constructor: the form starts, and the creation's opening
    // ends, so that the document and every later lookup are read afresh.
    void StartCashForm()
    {
        if (this->Factory())
            this->Attempt([this] { StartForm(this); });
        EndOpening();
    }
    // The document of the key (the list's intTransactionId) with its lines; nullptr when none.
    virtual std::unique_ptr<TDoc> ReadEntry(const QString& key) = 0;
    // The manager's add (with a new number) or update.
    virtual void WriteEntry(TDoc& entry) = 0;
    // Add mode: the number is generated, whatever the id control shows.
    virtual void ClearId(TDoc& entry) = 0;
    // The date the next document of a run of adds starts with.
    virtual QDate NextDocumentDate(const QDate& last) const { return last; }

    std::unique_ptr<TDoc> ReadDocument(const QString& key) override
    {
        auto entry = ReadEntry(key);
        Loading = entry != nullptr;  // the line handlers leave loaded lines as stored
        if (entry) {
            KnowAccountCurrency(entry->szAccountId, entry->szAccountCurrencyId);
            KnowCurrencySymbol(entry->szAccountCurrencyId, entry->szAccountCurrencySymbol);
            KnowCurrencySymbol(entry->szCurrencyId, entry->szCurrencySymbol);
            for (const auto& item : entry->Items)
                KnowLineNames(item->szWorkplaceId, item->szAccountId, item->szAccountName, item->szSubjectId,
                              item->szSubjectName);
        }
        return entry;
    }
    void DocumentLoaded(const TDoc& entry) override
    {
        Loading = false;
        ShowLoaded(entry.decExchangeRate, entry.szGiroNumber);
        this->PrepareControls(this, false);
    }
    // The status, the workplace, the total and the lines' workplace; the keys of the loaded
    // document come with the record the base builds on.
    void CompleteDocument(TDoc& entry) override
    {
        if (this->IsAddMode())
            ClearId(entry);
        entry.szWorkplaceId = CashDocument::UserWorkplace(THelper::CurrentUser());
        entry.decAmount = LinesTotal();
        entry.szGiroStatusId = GiroStatus();
        if (!checkPostDated->isChecked())
            entry.szGiroNumber.clear();
    }
    void CompleteLine(TItem& item, const TDoc& entry) override
    {
        item.szWorkplaceId = entry.szWorkplaceId;
        item.szAccountId = item.szAccountId.trimmed();
        item.szSubjectId = item.szSubjectId.trimmed();
    }
    void SaveDocument(TDoc& entry) override
    {
        WriteEntry(entry);
        fLastAccount = entry.szAccountId;
        fLastDate = dateDate->Date();
    }
    void LinesChanged() override { UpdateTotals(); }
    void PrepareNext(const TDoc&) override { ClearForNext(fLastAccount, NextDocumentDate(fLastDate)); }

private:
    QString fLastAccount;
    QDate fLastDate;
};
