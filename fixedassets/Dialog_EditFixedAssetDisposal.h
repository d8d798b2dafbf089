#pragma once

#include "fixedassets/Dialog_EditDisposalDocument.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"

class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;

// Disposes of the assets of an approved disposal request of the user's workplace: typing the
// request's number (add mode) takes over its department, division, method, notes and assets; the
// user enters what each asset brings in and, optionally, who receives them. The total follows the
// lines. A saved disposal keeps its request: in edit mode only the values, reasons, conditions,
// receiver, date and notes change.
class TDialogEditFixedAssetDisposal
    : public TDialogEditDisposalDocument<TEntryFixedAssetDisposal, TEntryFixedAssetDisposalItem>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetDisposal(const QString& entryKey, const QString& title, int mode);

    TDateEdit* edDisposedDate;
    QLineEdit* edDocumentId;
    QLineEdit* edDisposedBy;
    TButtonEdit* edReferenceId;
    TCurrencyEdit* edAmount_Resume;
    TPickEdit* edReceiver_DropdownList;

    void edReferenceIdExit();
    void edDisposedDateExit();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryFixedAssetDisposal> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryFixedAssetDisposal& disposal) override;
    void CompleteDocument(TEntryFixedAssetDisposal& disposal) override;
    void CompleteLine(TEntryFixedAssetDisposalItem& item, const TEntryFixedAssetDisposal& disposal) override;
    void DocumentLoaded(const TEntryFixedAssetDisposal& disposal) override;
    void LinesChanged() override;
    void PrepareNext(const TEntryFixedAssetDisposal& saved) override;
    void FillLists() override;

private:
    void BuildLayout();
    void StartNew();
    // Empties the dialog for another request: the header but the date, the lines, the total.
    void ResetDialog();

    // The number of the request the dialog shows; a take-over runs only when the typed one differs.
    QString fTakenReference;
};
