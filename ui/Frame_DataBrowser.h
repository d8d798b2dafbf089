#pragma once

#include <QLabel>
#include <functional>
#include <memory>

#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/EntryDateConstraint.h"
#include "framework/Sql.h"
#include "ui/DataGrid.h"
#include "ui/Frame_Ancestor.h"

class IWorkplace;
class IConfiguration;
class QAction;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;
class TDateEdit;
class TPickEdit;

// A label that acts on a click (the switch between the simple and the advanced search).
class TLinkLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TFrameDataBrowser;

// Opens a list's edit dialog: the list, the record's key (empty in add mode), the title, the mode.
using TEditDialogOpener =
    std::function<void(TFrameDataBrowser& list, const QString& key, const QString& title, int mode)>;

// What a list states about itself; the base does the rest. Message and title keys come from the
// frame's Name: "FrameDataBrowserBank" asks "Confirmation__DeleteBank" before a delete and titles
// its dialog "DialogEditBank__TitleAdd" / "DialogEditBank__TitleEdit".
struct TBrowserShape
{
    // Every member has its default, so a list names only what it has.
    QStringList keyFields = {};  // the record's key in the rows; the last one is the key the dialog gets
    std::vector<TCalculatedColumn> calculated = {};  // columns made of others, such as the composite key
    QStringList columns = {};                        // the columns shown, in order
    QStringList groupFields = {};                    // grouped by these at the start
    QStringList confirmFields = {};                  // the values filled into the delete question's "%s" places
    TEditDialogOpener dialog = {};                   // EditDialog<TDialogEditBank>()
    bool simpleSearchOnly = false;                   // no advanced search
    bool canEmpty = false;                           // "Delete all" is offered (EmptyEntries)
    TDocumentFilter document = {};                   // a document list's statuses, kind and party, as values
};

// The list every area shows in a page: a grid over one query, a keyword search, an advanced
// search with a date range (and a workplace and year filter a descendant may show), guarded
// buttons and the export of the grid. Descendants supply the query and open their dialogs.
//
// A descendant states its TBrowserShape, writes Refresh (its manager's PrepareDataBrowser with
// Filter()) and DeleteRecord, and calls InitializeBrowser() at the end of its constructor.
class TFrameDataBrowser : public TFrameAncestor
{
    Q_OBJECT
public:
    explicit TFrameDataBrowser(const QString& name, QWidget* parent = nullptr);
    TFrameDataBrowser(const QString& name, TBrowserShape shape, QWidget* parent = nullptr);
    ~TFrameDataBrowser() override;

    // The opener of a dialog class constructed as TDialog(key, title, mode).
    template <typename TDialog>
    static TEditDialogOpener EditDialog()
    {
        return [](TFrameDataBrowser& list, const QString& key, const QString& title, int mode) {
            TDialog dialog(key, title, mode);
            if (!dialog.BrowserFrame)
                dialog.BrowserFrame = &list;
            dialog.exec();
        };
    }

    static QString DateOutOfRangeKey() { return QStringLiteral("Exception__DateOutOfRange"); }

    // The creation steps that follow the frame base's: texts and controls prepared, then the
    // workplace list showing the user's own, the texts of the list and the date range.
    void InitializeBrowser();

    virtual void Search();
    virtual void Refresh() = 0;
    // The shape's dialog in add mode, in edit mode for the current row.
    virtual void AddEntry();
    virtual void EditEntry();
    // Asks the shape's question about the current row, then DeleteRecord and a new search.
    virtual void DeleteEntry();
    virtual void EmptyEntries() {}
    virtual void LoadTexts();
    virtual void PrintAction() {}
    virtual void PrintPreview() {}
    virtual void PrintEntry() {}
    // Searches again as the user would (the click is recorded and checked), then re-selects the
    // last position.
    virtual void RefreshAgain();
    virtual void ResetDateRange();

    std::unique_ptr<TEntryDateConstraint> GetDateConstraint() const;
    QString GetYearFilter() const;
    void FillWorkplaces();
    void LoadFinancialYear();
    // What the last search asks for: the keyword as typed, the workplace (the user's own, or the
    // one chosen in the workplace filter when it is shown), the date range, the year and the
    // shape's document filter.
    TBrowseFilter Filter() const;
    // The value of the current row's field ("" without a current row).
    QString Value(const QString& field) const;
    const TBrowserShape& Shape() const { return fShape; }
    // The shape's document filter; a list whose party is chosen at run time sets it here.
    TDocumentFilter& DocumentFilter() { return fShape.document; }
    // Writes the grid of ExportSource; the file name comes from SaveFileNameProvider.
    void ExportTo(TExportFormat format, QAction* item);

    // The date-range rule; throws EAppError with DateLimitText after resetting the edit.
    void CheckDateRange(TDateEdit* edit);

    IWorkplace* WorkplaceManager = nullptr;
    IConfiguration* BrowserConfigurationManager = nullptr;
    int FinancialYear = 0;
    TFrameDataBrowser* ExportSource = this;
    QString KeywordText;
    QChar Wildcard = QLatin1Char('%');
    std::unique_ptr<TEntryPairData> LastPosition;
    QString DateLimitText;
    bool AllowOlderDates = false;
    QString WorkplaceSelectGroups;
    // The save dialog: title and filter in, chosen file name out (empty when cancelled).
    std::function<QString(const QString& title, const QString& filter)> SaveFileNameProvider;

    QFrame* pnlSearch;
    QLabel* lblKeywordDefault;
    QLineEdit* edKeyword;
    QPushButton* bSearchDefault;
    TLinkLabel* lblSearchDefault;
    QFrame* pnlSearchAdvance;
    QLabel* lblKeywordAdvance;
    QLineEdit* edKeywordAdvance;
    QPushButton* bSearchAdvance;
    TLinkLabel* lblSearchAdvance;
    QLabel* lblDateFrom;
    TDateEdit* dateFrom;
    QLabel* lblDateTo;
    TDateEdit* dateTo;
    QFrame* pnlFilter;
    QLabel* lblWorkplace;
    TPickEdit* edWorkplace;
    QLabel* lblYear;
    QSpinBox* edYear;
    TDataGrid* dbgBrowser;
    std::unique_ptr<TQuery> qryBrowser;
    QFrame* pnlAction;
    QPushButton* bAdd;
    QPushButton* bEdit;
    QPushButton* bDelete;
    QPushButton* bEmpty;
    QPushButton* bPrint;
    QToolBar* toolBar;
    QToolButton* tbSaveTo;
    QMenu* menuSaveTo;
    QAction* menuSaveToXLS;
    QAction* menuSaveToXML;
    QAction* menuSaveToHTML;
    QAction* menuSaveToText;
    QToolButton* tbPrintPreview;
    QToolButton* tbPrint;

protected:
    // A report known to run long on a big company: its search is not given up at the read timeout
    // but shows the wait window with the time it has run, where the user may stop it.
    bool RunsLong = false;
    // Deletes the grid while the dataset it shows still exists; a descendant whose grid shows a
    // dataset of its own calls it in its destructor.
    void ReleaseGrid();
    // Deletes the current row's record (the question was answered Yes).
    virtual void DeleteRecord() {}
    // The delete question (a language text with "%s" places) filled with the values; true on Yes.
    bool ConfirmDelete(const QString& question, const QStringList& values) const;
    // Remembers the current row by its key field, for the re-selection after the next search.
    void StoreLastPosition(const QString& keyField);

    // Run after the query opened: rebinds the grid, re-selects LastPosition, opens every group,
    // enables the record buttons exactly when there are rows.
    virtual void QueryAfterOpen();
    // Run when the user moves to another row (not while the query opens); the base remembers the
    // row by the shape's last key field.
    virtual void QueryAfterScroll();
    void resizeEvent(QResizeEvent* event) override;
    // Tab goes through the controls in the order given.
    static void ChainTabOrder(const QList<QWidget*>& controls);
    // The advanced search's first row (keyword, dates, search); pnlFilter is the row below it.
    QHBoxLayout* AdvanceRow = nullptr;

private:
    void BuildSearchPanels();
    void BuildActionPanel();
    void SwitchSearch();
    // The guarded-button step: nothing when disabled or hidden, else record, check and act;
    // refusals and errors show in the error box.
    void Guarded(QObject* component, const std::function<void()>& action);
    bool IsUsable(const QWidget* button) const;
    void ApplyShape();
    void EnableRecordButtons();
    // "Bank" of "FrameDataBrowserBank"; "DialogEditBank".
    QString EntityName() const;
    QString DialogName() const;
    bool fOpening = false;
    QString fKeyword;
    TBrowserShape fShape;
};
