#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/Query.h"
#include "ui/Dialog_EditDocument.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class IDocumentStatus;
class IEmployee;
class IManager;
class TButtonEdit;
class TDateEdit;
class TLineGrid;

// The header members every custom document shares, as its header controls are bound to them.
inline const TFieldMap<TEntryCustomDocument> kCustomDocumentFields = {
    {"dtmDate", static_cast<QDateTime TEntryCustomDocument::*>(&TEntryDocument::dtmDate)},
    {"szStatusId", static_cast<QString TEntryCustomDocument::*>(&TEntryDocument::szStatusId)},
    {"szReferenceId", &TEntryCustomDocument::szReferenceId},
    {"szEmployeeId", &TEntryCustomDocument::szEmployeeId},
    {"szEmployeeName", &TEntryCustomDocument::szEmployeeName, TFieldUse::Read},
    {"isReturn", &TEntryCustomDocument::isReturn},
};

// The base of the dialogs of documents with a header and lines: the document dialog base plus the
// header every such document shares (id, date, reference, employee, status, return flag), the lines
// in grdLines over tbmLines. Header, the descendant's own fields and every line go to SaveDocument
// as one record, which the descendant's manager writes in one transaction.
//
// A new document shows "Queue", today and the new-document caption; consecutive adds keep the
// employee and the status. A closed or cancelled document opens read-only.
//
// A descendant defines tbmLines' fields and grdLines' columns (and shows bPrint when it prints) in
// its constructor, then calls InitializeForm().
class TDialogEditCustomDocument : public TDialogEditDocument<TEntryCustomDocument>
{
    Q_OBJECT
public:
    TDialogEditCustomDocument(const QString& name, const QString& entryKey, const QString& title, int mode);
    ~TDialogEditCustomDocument() override;

    QLabel* lblDocumentId;
    QLineEdit* edDocumentId;
    QLabel* lblDate;
    TDateEdit* dateDate;
    QLabel* lblReferenceId;
    TButtonEdit* edReferenceId;
    QLabel* lblEmployee;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    QLabel* lblDocumentStatus;
    QLineEdit* edDocumentStatus;
    QCheckBox* checkIsReturn;
    QFrame* bvlSpacer;
    QPushButton* bPrint;
    TLineGrid* grdLines;
    TMemTable tbmLines;

    // The employee manager ("TEmployee") when one is registered; nullptr until then.
    IEmployee* EmployeeManager = nullptr;
    IDocumentStatus* DocumentStatusManager = nullptr;
    QString KeptStatus;
    QString KeptEmployeeId;
    QString KeptEmployeeName;
    QString UomTypeId;
    QString NewDocumentIdText;

    // Prints the document; empty here.
    virtual void PrintDocument() {}
    // Copies the header controls into the document (not its id: the descendant sets that).
    virtual void ReadHeader(TEntryCustomDocument& document);
    virtual void ShowHeader(const TEntryCustomDocument& document);
    // Keeps status and employee for the next document of a run of adds.
    virtual void SaveHeaderState();
    virtual void ReturnChecked() {}
    virtual void ReturnUnchecked() {}
    // Puts the kept status and employee back and shows the new-document caption: runs after each
    // successful save.
    virtual void RestoreHeaderState();

public slots:
    void bPrintClick();

protected:
    // A new, empty document of the dialog's class.
    virtual std::unique_ptr<TEntryCustomDocument> NewDocument() = 0;
    // The document of the key with its lines; nullptr when there is none.
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString& key) override = 0;
    // Adds the document with its lines in add mode, updates it in edit mode, in one transaction.
    virtual void SaveDocument(const TEntryCustomDocument& document) = 0;
    // The document's id and the fields of the descendant's own controls, and back.
    virtual void ReadBody(TEntryCustomDocument&) {}
    virtual void ShowBody(const TEntryCustomDocument&) {}
    // The lines from tbmLines into the document's Items, and back (see ReadLines/ShowLines).
    virtual void ReadItems(TEntryCustomDocument& document) = 0;
    virtual void ShowItems(const TEntryCustomDocument& document) = 0;
    // The employee's name; empty when there is no such employee or no employee manager.
    virtual QString EmployeeName(const QString& employeeId);

    // Items of class I from every row of tbmLines, through the line record's field map.
    template <typename I>
    void ReadLines(const TFieldMap<I>& map, TEntryCustomDocument& document)
    {
        document.ClearItems();
        for (tbmLines.First(); !tbmLines.Eof(); tbmLines.Next())
            document.Items.push_back(map.FromRow(tbmLines));
    }
    // One row of tbmLines per item of class I, each mapped field that tbmLines has filled.
    template <typename I>
    void ShowLines(const TFieldMap<I>& map, const TEntryCustomDocument& document)
    {
        tbmLines.EmptyTable();
        for (const auto& item : document.Items) {
            const auto* line = dynamic_cast<const I*>(item.get());
            if (!line)
                continue;
            tbmLines.Append();
            for (const auto& field : map.Fields())
                if (tbmLines.FindField(field.Column()))
                    SetLineValue(field.Column(), field.Get(*line));
        }
        tbmLines.First();
        ReloadLines();
    }

    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    void LoadTexts() override;
    void CreateForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The document base's hooks, answered by the shared header and the hooks above.
    std::unique_ptr<TEntryCustomDocument> NewRecord() override { return NewDocument(); }
    void CompleteDocument(TEntryCustomDocument& document) override;
    void SaveDocument(TEntryCustomDocument& document) override;
    void DocumentLoaded(const TEntryCustomDocument& document) override;
    bool IsReadOnlyDocument(const TEntryCustomDocument& document) const override;
    void PrepareNext(const TEntryCustomDocument&) override { RestoreHeaderState(); }
    // Every line passes the grid's row checks (a refused one has shown its message and holds the
    // focus) before the document is validated.
    bool BeforeValidate() override;

private:
    void InitHeader();
    void SetLineValue(const QString& field, const QVariant& value);
    void ReloadLines();
    void dateDateExit();
    void edEmployeeIdExit();
};
