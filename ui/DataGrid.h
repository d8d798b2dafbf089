#pragma once

#include <QTreeView>
#include <QWidget>

#include "framework/NameValueList.h"
#include "ui/QueryModel.h"

class QHBoxLayout;
class QLabel;
class TGridFooter;
class TGridView;

enum class TExportFormat { Spreadsheet, Xml, Html, Text };

// The read-only grid of every list: a tree view over a TQueryModel with a group panel, sortable
// headers, groups always expanded after they are rebuilt, a footer with summaries, and the export
// of every row in the displayed order and grouping.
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
    void SetCaptions(const TNameValueList& captions);
    void SetCaptionLookup(TQueryModel::TCaptionLookup lookup);
    void SetNumberFormat(const TGridNumberFormat& format) { fModel->SetNumberFormat(format); }
    void SetGridTexts(const TNameValueList& texts);

    void GroupBy(const QStringList& fields) { fModel->SetGroupFields(fields); }
    QStringList GroupFields() const { return fModel->GroupFields(); }
    void SortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void SetSummaries(const std::vector<TSummaryItem>& items);
    QString SummaryText(const QString& field) const { return fModel->SummaryTextOfField(field); }

    // The current data row (absolute row of the dataset), -1 when none or a group row is current.
    int CurrentRow() const;
    bool SetCurrentRow(int row);
    // Makes current the first row whose field holds exactly (case-sensitive) this value.
    bool Locate(const QString& field, const QString& value);
    int RowCount() const { return fModel->DataRowCount(); }
    // The rows marked by the user, as absolute rows of the dataset.
    QList<int> SelectedRows() const;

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

private:
    void BeforeReset();
    void AfterReset();
    void ShowHeaderMenu(const QPoint& position);
    void RebuildGroupPanel();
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
    TNameValueList fGridTexts;
    int fRowBeforeReset = -1;
    static int fSheetLineLimit;
};
