#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/Query.h"
#include "ui/Form_Ancestor.h"
#include "ui/report/ReportEngine.h"

class QPrinter;

// The printed form of a document: a report on a 215 x 177 mm paper without margins over a memory
// table that the descendant fills from the document. Labels named "lblColon_..." print ":"; parts
// named "..._cbh" are what a pre-printed paper already carries and are left out on it.
//
// Creation has two steps so that the hooks reach the descendant: construct, then Create (New
// does both). The caller then runs Print.
class TPrintOutAncestor : public TFormAncestor
{
    Q_OBJECT
public:
    explicit TPrintOutAncestor(const QString& name = QStringLiteral("PrintOutAncestor"), QWidget* parent = nullptr);
    ~TPrintOutAncestor() override;

    template <typename T, typename... TArgs>
    static std::unique_ptr<T> New(const TEntry* document, TArgs&&... args)
    {
        auto printOut = std::make_unique<T>(std::forward<TArgs>(args)...);
        printOut->Create(document);
        return printOut;
    }

    // An empty hook run after the layout is prepared.
    virtual void Initialize() {}
    // The descendant reads its print-out settings (PrintOnPrePrintedForm among them) and fills
    // tbmPrintOut from Entry.
    virtual void LoadData() {}
    // Colon labels, then the optional parts by PrintOnPrePrintedForm.
    virtual void PrepareLayout();
    // Keeps the document (not owned), loads the data, prepares the layout, initializes.
    void Create(const TEntry* document);
    // Fills the remaining captions and prints or previews the report.
    virtual void Print() = 0;

    void SetColonLabels();
    void EnableOptionalParts();
    // Shows the report's preview until the user closes it.
    void Preview();
    // Writes the report as a PDF file. Throws EAppError when the file cannot be written.
    void ExportToPdf(const QString& fileName);

    const TEntry* Entry = nullptr;
    bool PrintOnPrePrintedForm = false;
    TReport qrPrintOut;
    TMemTable tbmPrintOut;
};
