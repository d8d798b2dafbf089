#pragma once

#include <QLabel>
#include <functional>
#include <memory>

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

// The list every area shows in a page: a grid over one query, a keyword search, an advanced
// search with a date range (and a workplace and year filter a descendant may show), guarded
// buttons and the export of the grid. Descendants supply the query and open their dialogs.
//
// A descendant builds its part and calls InitializeBrowser() at the end of its constructor.
class TFrameDataBrowser : public TFrameAncestor
{
    Q_OBJECT
public:
    explicit TFrameDataBrowser(const QString& name, QWidget* parent = nullptr);
    ~TFrameDataBrowser() override;

    static QString DateOutOfRangeKey() { return QStringLiteral("Exception__DateOutOfRange"); }

    // The creation steps that follow the frame base's: texts and controls prepared, then the
    // workplace list showing the user's own, the texts of the list and the date range.
    void InitializeBrowser();

    virtual void Search();
    virtual void Refresh() = 0;
    virtual void AddEntry() = 0;
    virtual void EditEntry() = 0;
    virtual void DeleteEntry() = 0;
    virtual void EmptyEntries() = 0;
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
    // The keyword of the last search as the literal the managers take.
    TSqlValue KeywordValue() const { return TSql::Keyword(fKeyword); }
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
    // The shared steps of a list's hooks, so that each entity's list stays short.
    // Shows the entity's edit dialog modally; the dialog knows this list as its owner.
    template <typename TDialog>
    void ShowEditDialog(const QString& title, int mode)
    {
        TDialog dialog(QString(), title, mode);
        if (!dialog.BrowserFrame)
            dialog.BrowserFrame = this;
        dialog.exec();
    }
    // The delete question (a language text with "%s" places) filled with the values; true on Yes.
    bool ConfirmDelete(const QString& question, const QStringList& values) const;
    // Remembers the current row by its key field, for the re-selection after the next search.
    void StoreLastPosition(const QString& keyField);

    // Run after the query opened: rebinds the grid, re-selects LastPosition, opens every group,
    // enables the record buttons exactly when there are rows.
    virtual void QueryAfterOpen();
    // Run when the user moves to another row (not while the query opens); descendants store
    // LastPosition here.
    virtual void QueryAfterScroll() {}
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
    bool fOpening = false;
    QString fKeyword;
};
