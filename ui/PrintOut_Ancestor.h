#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/Query.h"
#include "ui/Form_Ancestor.h"
#include "ui/report/ReportEngine.h"

class QPrinter;
class TEntryWorkplace;

// The printed form of a document: a report on a 215 x 177 mm paper without margins over a memory
// table that the descendant fills from the document. Labels named "lblColon_..." print ":"; parts
// named "..._cbh" are what a pre-printed paper already carries and are left out on it.
//
// A document's printout is declared like a list: in LoadData the descendant fills tbmPrintOut with
// the lines and declares the title, the header fields, the line columns, the totals and the
// signatures; PrepareLayout lays them out: the workplace header on every page, the title and the
// header fields (two columns) on the first, the column captions above the lines on every page,
// the totals and the signature block after the last line, "n / N" at the foot of every page.
// A descendant that declares nothing designs its bands itself.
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

    // The declared layout. Names are the parts' Names: captions become "lblCaption<name>_cbh",
    // values "txt<name>", line cells "txt<fieldName>".
    void AddHeaderField(const QString& name, const QString& caption, const QString& value);
    // A column of the lines: the tbmPrintOut field, its caption, its width in millimetres, its
    // alignment and how its values print (ByColumn: amounts as the window's grids show them).
    void AddColumn(const QString& fieldName, const QString& caption, double width,
                   Qt::Alignment alignment = Qt::AlignLeft, const TReportFormat& format = TReportFormat::ByColumn());
    // A total below the lines, printed with the grid currency format and GridCurrencyDecimals.
    void AddTotal(const QString& name, const QString& caption, TAmount value);
    // The sum of an amount column over the rows of tbmPrintOut.
    TAmount ColumnSum(const QString& fieldName);
    // A place to sign below the totals: the caption above a line.
    void AddSignature(const QString& name, const QString& caption);
    // A place to sign with the signer: the tag above the line, the person's name on it and the
    // position below. Tag and position are what a pre-printed form carries; the name always prints.
    void AddSignature(const QString& name, const QString& tag, const QString& person, const QString& position);
    // A thin silver line under every line row, black under the last one to close the table.
    bool RowSeparators = false;
    // Lays out what was declared (nothing when nothing was).
    void LayOutDocument();

    // Prints straight on the default printer. Where no printer is installed, says so and offers
    // the preview instead, which exports the printout as PDF.
    void PrintToDefaultPrinter();
    // Shows the report's preview until the user closes it.
    void Preview();
    // Writes the report as a PDF file. Throws EAppError when the file cannot be written.
    void ExportToPdf(const QString& fileName);

    const TEntry* Entry = nullptr;
    bool PrintOnPrePrintedForm = false;
    TReport qrPrintOut;
    TMemTable tbmPrintOut;

    QString DocumentTitle;
    // The workplace whose name and address head the pages (the document's); empty: the user's.
    QString WorkplaceId;
    TReportLabel* lblPageNumber = nullptr;

protected:
    // The name of the default printer; empty when none is installed.
    virtual QString DefaultPrinterName() const;

private:
    struct TDeclaredField
    {
        QString name;
        QString caption;
        QString value;
    };
    struct TDeclaredColumn
    {
        QString fieldName;
        QString caption;
        double width;
        Qt::Alignment alignment;
        TReportFormat format;
    };
    struct TDeclaredSignature
    {
        QString name;
        QString tag;
        QString person;
        QString position;
        bool withSigner = false;
    };
    struct TDeclaredTotal
    {
        QString name;
        QString caption;
        TAmount value;
    };
    void LayOutHeader(double width);
    void LayOutLines();
    void LayOutSummary(double width);
    std::vector<TDeclaredField> fFields;
    std::vector<TDeclaredColumn> fColumns;
    std::vector<TDeclaredTotal> fTotals;
    std::vector<TDeclaredSignature> fSignatures;
};
