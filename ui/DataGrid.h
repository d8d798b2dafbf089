#pragma once

#include <QHash>
#include <QSet>
#include <QTreeView>
#include <QWidget>

#include "framework/NameValueList.h"
#include "ui/GridFilter.h"
#include "ui/QueryModel.h"

class QHBoxLayout;
class QLabel;
class QToolButton;
class TGridBandBar;
class TGridFooter;
class TGridView;

enum class TExportFormat { Spreadsheet, Xml, Html, Text };

// The read-only grid of every list: a tree view over a TQueryModel with a group panel, sortable
// headers, groups always expanded after they are rebuilt, a footer with summaries, and the export
// of every row in the displayed order and grouping. Lists may add calculated columns, bands above
// the headers, cell colours, a preview line under each row and multi-row selection. The user
// filters by column through the button at the right of each header; the filter shows as text
// above the grid with a button that clears it, and the rows it hides are neither summed nor
// exported. Columns are sized to their contents on the first fill; widths are kept afterwards.
//
// The grid's own texts (header menu, group panel, export error) come from the "TDataGrid" section
// of the language file, handed over with SetGridTexts.
class TDataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TDataGrid(QWidget* parent = nullptr);

    // The dataset is not owned. Call Reload after it was re-opened.
    void SetDataSet(TQuery* dataset);
    TQuery* DataSet() const { return fModel->DataSet(); }
    void Reload();

    void SetColumns(const QStringList& fields) { fModel->SetColumns(fields); }
    // Designed widths of columns (field, pixels): they replace the fit to contents; the user can
    // still resize them. In a window too narrow for them they give way as fitted widths do: text
    // down to a readable width, figures down to what their values and sums need.
    void SetColumnWidths(const QList<QPair<QString, int>>& widths);
    void SetCaptions(const TNameValueList& captions);
    void SetCaptionLookup(TQueryModel::TCaptionLookup lookup);
    void SetNumberFormat(const TGridNumberFormat& format) { fModel->SetNumberFormat(format); }
    void SetGridTexts(const TNameValueList& texts);
    void AddCalculatedColumn(const TCalculatedColumn& column) { fModel->AddCalculatedColumn(column); }
    void SetBands(const std::vector<TGridBand>& bands);
    QString BandCaption(int band) const { return fModel->BandCaption(band); }
    void SetCellColor(TQueryModel::TCellColor color);
    void SetPreviewField(const QString& field) { fModel->SetPreviewField(field); }
    // Off: one row at a time. On: the user marks rows with Ctrl and Shift.
    void SetMultiSelect(bool on);
    bool MultiSelect() const;

    void GroupBy(const QStringList& fields) { fModel->SetGroupFields(fields); }
    QStringList GroupFields() const { return fModel->GroupFields(); }
    void SortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void SetSummaries(const std::vector<TSummaryItem>& items);
    QString SummaryText(const QString& field) const { return fModel->SummaryTextOfField(field); }
    // What the footer shows under a field's column, and a group row under it: the sum whole when
    // it fits the column in the bold font it is drawn in, else visibly elided ("…"); never a
    // figure cut short. Empty when the column has no sum.
    QString FooterShownText(const QString& field) const;
    QString GroupSumShownText(const QModelIndex& group, const QString& field) const;
    // A column's caption as its header shows it: whole, or elided at its end when the column is
    // narrower, never cut off at a side.
    QString CaptionShownText(const QString& field) const;

    // The current data row (absolute row of the dataset), -1 when none or a group row is current.
    int CurrentRow() const;
    bool SetCurrentRow(int row);
    // Makes current the first row whose field holds exactly (case-sensitive) this value.
    bool Locate(const QString& field, const QString& value);
    int RowCount() const { return fModel->DataRowCount(); }
    // The rows marked by the user, as absolute rows of the dataset, in the grid's order.
    QList<int> SelectedRows() const;

    // The user's filter.
    const TGridFilter& Filter() const { return fModel->Filter(); }
    void SetFilter(const TGridFilter& filter);
    void ClearFilter() { SetFilter(TGridFilter()); }
    QString FilterText() const { return fModel->FilterText(); }
    // Keeps the rows of a dataset with the grid's columns that the grid shows: the dataset's own
    // filter and the user's (for a report over its own rows); nullptr when nothing is filtered.
    TQuery::TRowFilter ShownRowsFilter() const;
    // Opens the filter of a column under its header, as its header button does.
    void ShowFilterPopup(const QString& field);

    // Writes every row (not only the selected ones) to the file; a name without extension gets the
    // format's. Returns the name written. Throws EAppError when the file cannot be written.
    QString Export(TExportFormat format, const QString& fileName) const;
    static QString DefaultExtension(TExportFormat format);
    // Lines per spreadsheet sheet (the format's 1,048,576 unless tests lower it); further rows go on
    // to new sheets that repeat the header line.
    static void SetSheetLineLimit(int lines);
    static QString WithDefaultExtension(const QString& fileName, TExportFormat format);

    TQueryModel* Model() const { return fModel; }
    QTreeView* View() const;

signals:
    void DoubleClicked();
    void EnterPressed();
    // The current data row changed (the dataset's cursor already moved there).
    void CurrentRowChanged(int row);
    // The group list was rebuilt and every group expanded again.
    void GroupListReloaded();
    void FilterChanged();

private:
    void BeforeReset();
    void AfterReset();
    void ShowHeaderMenu(const QPoint& position);
    void RebuildGroupPanel();
    void SelectFirstRow();
    void FitColumns();
    // The width a column needs for its figures: its widest value, its footer and group sums.
    int FigureWidth(int column) const;
    // The displayed column of a field (any letter case); -1 when it is not shown.
    int DisplayColumn(const QString& field) const;
    // The free-text column that takes the width the others leave; -1 when none is shown.
    int SpareWidthColumn() const;
    // Gives the columns their widths in the room the view has: free text gives way to the figures
    // when they do not all fit, the spare width goes to the free-text column.
    void LayoutColumns();
    void ApplyFilterPopup(QWidget* popup, const QString& field);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString GridText(const QString& key) const { return fGridTexts.Value(key); }
    void ExportSpreadsheet(const QString& fileName) const;
    void ExportXml(const QString& fileName) const;
    void ExportHtml(const QString& fileName) const;
    void ExportText(const QString& fileName) const;

    TQueryModel* fModel;
    TGridView* fView;
    TGridFooter* fFooter;
    QWidget* fGroupPanel;
    QHBoxLayout* fGroupPanelLayout;
    QLabel* fGroupHint;
    QWidget* fFilterBar;
    QLabel* fFilterText;
    QToolButton* fClearFilter;
    TGridBandBar* fBandBar;
    QHash<QString, int> fWidths;        // by field (lower case): sized to contents once, or by the user
    QSet<QString> fUserWidths;          // fields whose width the user dragged: kept as they are
    QHash<QString, int> fFigureWidths;  // by field: what its values and sums need, as last fitted
    bool fUserResizing = false;
    bool fSpreading = false;  // the spare width is being given, not a width chosen
    TNameValueList fGridTexts;
    int fRowBeforeReset = -1;
    static int fSheetLineLimit;
};
