/*
 * Declares the manual journal dialog as a TDialogEditDocument over one TEntryJournal header and
 * its TEntryJournalItem lines, so the shared document flow drives it through the overridden hooks
 * for reading, loading, completing each line, validating and saving, with PrepareNext run between
 * consecutive entries. The lines are kept in tbmJournalItem, shown by dbgJournalItem and moved
 * through by navJournalItem. Any line change the base reports through LinesChanged goes straight
 * to UpdateTotals.
 */
#pragma once

#include <QString>

#include "framework/Amount.h"
#include "framework/Query.h"
#include "ledger/InterfaceJournal.h"
#include "ui/Dialog_EditDocument.h"

class QLineEdit;
class ICoa;
class ICoo;
class ICos;
class ITransactionType;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TLineGrid;
class TLineNavigator;
class TPickEdit;

// Enters a journal by hand, or changes the lines of an unposted manual one. In add mode the
// header stays after each save, so that journals can be entered one after another.
class TDialogEditJournal : public TDialogEditDocument<TEntryJournal, TEntryJournalItem>
{
    Q_OBJECT
public:
    TDialogEditJournal(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditJournal() override;

    QLineEdit* edUserId;
    TDateEdit* edDate;
    TButtonEdit* edObjectId;
    QLineEdit* edObjectName;
    TPickEdit* cbTranscType;
    TLineGrid* dbgJournalItem;
    TLineNavigator* navJournalItem;
    // Held by value, unlike the widgets, so the line table lives exactly as long as the dialog.
    TMemTable tbmJournalItem;
    TCurrencyEdit* edDebitSummary_GridCurrFormat;
    TCurrencyEdit* edCreditSummary_GridCurrFormat;
    TCurrencyEdit* edDifference_GridCurrFormat;
    QLineEdit* edAccount_Resume;
    QLineEdit* edSubject_Resume;

    // The journal that edit mode changes (from the list's current row); set before showing.
    TJournalKey EditKey;
    QString EditOwnerId;

    void ReadDefaults();
    void RememberHeader();
    void RestoreHeader();
    void ClearLines();
    void edObjectIdExit();
    // Both sums compute nothing: they return whatever fDebit and fCredit last held, not a fresh
    // total of the grid.
    TAmount DebitSum() const { return fDebit; }
    TAmount CreditSum() const { return fCredit; }

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryJournal> ReadDocument(const QString& key) override;
    void DocumentLoaded(const TEntryJournal& entry) override;
    void CompleteDocument(TEntryJournal& entry) override;
    void CompleteLine(TEntryJournalItem& item, const TEntryJournal& entry) override;
    void SaveDocument(TEntryJournal& entry) override;
    // Every line change reported by the base class recomputes the totals at once.
    void LinesChanged() override { UpdateTotals(); }
    void PrepareNext(const TEntryJournal&) override;
    void Save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tbmJournalItemAfterPost(int row);
    void tbmJournalItemAfterDelete();
    void tbmJournalItemNewRecord(int row);
    void tbmJournalItemAfterScroll(int row);
    void UpdateTotals();
    QString LineText(int row, const char* field);
    TAmount LineAmount(int row, const char* field);

    IJournal* Journal() const;
    ITransactionType* TransactionType() const;
    ICoo* Coo() const;
    ICoa* Coa() const;
    ICos* Cos() const;

    QString fDefaultObjectId;
    QString fDefaultTranscTypeId;
    QDate fRememberedDate;
    QString fRememberedObjectId;
    QString fRememberedTranscType;
    QString fRememberedSubjectId;
    QString fRememberedAnnotation;
    TAmount fDebit;
    TAmount fCredit;
};
