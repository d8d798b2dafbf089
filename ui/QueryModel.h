#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Amount.h"
#include "framework/NameValueList.h"
#include "framework/Query.h"

// How a column shows its values.
// Rate: an exchange rate, a floating number shown in the rate format.
enum class TColumnKind { Text, Integer, Float, Currency, Date, DateTime, Boolean, Rate };

// The number display settings a grid applies: currency (DECIMAL) columns and their summaries use
// the grid currency format, columns whose field name ends in "_Float" and floating columns the float
// format, exchange-rate columns the rate format. A format may carry text around the number
// ("Rp #,##0.00") and sections for negative and zero values ("#,##0.00;(#,##0.00);-").
struct TGridNumberFormat
{
    QString currencyFormat = QStringLiteral("#,##0.00");
    int currencyDecimals = 2;
    QString floatFormat = QStringLiteral("#,##0.00");
    int floatDecimals = 2;
    // A rate is a ratio of two currencies, not an amount: no symbol, and the decimals rates are kept to.
    QString rateFormat = QStringLiteral("#,##0.0000");
    int rateDecimals = 4;

    // Whether a field or editor name holds an exchange rate (the exchange, negotiation or taxation
    // rate of a document, the selling, buying or taxation rate of a currency); a trailing "_Float"
    // is ignored. A tax percentage (decTaxRate) is no exchange rate.
    static bool IsRateName(const QString& name);
};

enum class TSummaryKind { Sum, Count };

struct TSummaryItem
{
    QString field;
    TSummaryKind kind = TSummaryKind::Sum;
};

// A column the list computes from the other values of its row (a composite key such as the
// workplace id followed by the document id). It sorts, groups, filters and takes its caption by
// its field name like any other column.
struct TCalculatedColumn
{
    using TValue = std::function<QString(const TQuery& dataset, int row)>;
    QString field;
    TValue value;
    TColumnKind kind = TColumnKind::Text;

    // The texts of the fields one after the other ("%s%s..."), NULL values as empty texts.
    static TValue Concat(const QStringList& fields);
};

// Columns shown together under one caption above their headers; the caption is also the key of
// its text in the language file.
struct TGridBand
{
    QString caption;
    QStringList fields;
};

class TGridFilter;

// A read-only tree model over a query or memory table: the visible columns, sorted, grouped by
// fields into nested groups (group rows first, data rows in the deepest groups), with footer
// summaries. Rows are never copied: the model keeps one ordered vector of row numbers and a
// small node per group, rebuilt in O(n log n) when the data, the sorting or the grouping changes.
class TQueryModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using TCaptionLookup = std::function<QString(const QString& field)>;
    // The text colour of a data cell; an invalid colour keeps the grid's own.
    using TCellColor = std::function<QColor(int row, const QString& field)>;

    // Where a column's values come from: a column of the dataset or a calculated one.
    struct TColumn
    {
        QString field;
        int index = -1;  // column of the dataset
        int calc = -1;   // calculated column
        TColumnKind kind = TColumnKind::Text;
        bool Valid() const { return index >= 0 || calc >= 0; }
    };
    static TColumn MakeColumn(const TQuery* dataset, const std::vector<TCalculatedColumn>& calculated,
                              const QString& field);
    static std::optional<QString> CellValue(const TQuery& dataset, const std::vector<TCalculatedColumn>& calculated,
                                            const TColumn& column, int row);
    // The text a cell shows.
    static QString FormatCell(TColumnKind kind, const std::optional<QString>& value, const TGridNumberFormat& format);

    explicit TQueryModel(QObject* parent = nullptr);
    ~TQueryModel() override;

    // The dataset is not owned. Call Reload after it was re-opened or changed.
    void SetDataSet(TQuery* dataset);
    TQuery* DataSet() const { return fDataSet; }
    void Reload();

    // Columns shown, by field name, in this order; empty shows every field of the dataset.
    void SetColumns(const QStringList& fields);
    // Captions by field name (a frame's language section); a missing caption shows the field name.
    void SetCaptions(const TNameValueList& captions);
    void SetCaptionLookup(TCaptionLookup lookup);
    void SetNumberFormat(const TGridNumberFormat& format);
    const TGridNumberFormat& NumberFormat() const { return fNumberFormat; }
    // Adds a calculated column (shown after the dataset's fields unless SetColumns places it).
    void AddCalculatedColumn(const TCalculatedColumn& column);
    const std::vector<TCalculatedColumn>& CalculatedColumns() const { return fCalculated; }
    void SetCellColor(TCellColor color);
    // The field whose text is shown under each row across the whole width; empty: none.
    void SetPreviewField(const QString& field);
    const QString& PreviewField() const { return fPreviewField; }
    QString PreviewText(int row) const;
    void SetBands(const std::vector<TGridBand>& bands);
    const std::vector<TGridBand>& Bands() const { return fBands; }
    // The band's caption: its text in the language section once captions are set, else as designed.
    QString BandCaption(int band) const;

    // The user's filter: rows that fail it are not shown, summed or exported.
    const TGridFilter& Filter() const { return *fFilter; }
    void SetFilter(const TGridFilter& filter);
    QString FilterText() const;
    // The distinct texts of a column among the rows the filters of the other columns keep, in the
    // column's sort order ("" for empty cells).
    QStringList DistinctValues(const QString& field) const;

    // Grouping by fields, outermost first; grouped fields leave the data columns.
    void SetGroupFields(const QStringList& fields);
    const QStringList& GroupFields() const { return fGroupFields; }
    void SortByField(const QString& field, Qt::SortOrder order);
    QString SortField() const { return fSortField; }
    Qt::SortOrder SortOrder() const { return fSortOrder; }

    void SetSummaries(const std::vector<TSummaryItem>& items);
    // The footer text of a displayed column (empty when it has no summary).
    QString SummaryText(int column) const;
    // The footer text of a field's summary, whether or not the field is displayed.
    QString SummaryTextOfField(const QString& field) const;

    // Displayed columns.
    int DisplayColumnCount() const { return static_cast<int>(fDisplay.size()); }
    QString ColumnField(int column) const;
    QString ColumnCaption(int column) const;
    TColumnKind ColumnKind(int column) const;
    QString FieldCaption(const QString& field) const;

    // Rows: a data row is known by its absolute row in the dataset.
    bool IsGroup(const QModelIndex& index) const;
    int RowOf(const QModelIndex& index) const;  // -1 for a group row
    QModelIndex IndexOfRow(int row, int column = 0) const;
    int DataRowCount() const { return static_cast<int>(fOrder.size()); }
    // 1-based position of a row among the dataset's visible rows (its RecNo); 0 when unknown.
    int RecNoOfRow(int row) const;
    QString DisplayText(int row, int column) const;
    // The value of a displayed column, calculated columns included; empty for NULL.
    std::optional<QString> Value(int row, int column) const;
    // Position of a data row in the displayed order; -1 when not shown.
    int PositionOfRow(int row) const;
    QString GroupText(const QModelIndex& index) const;
    int GroupLevel(const QModelIndex& index) const;
    QModelIndexList GroupIndexes() const;

    // Walks every group and row in the displayed order (ignoring what the view has collapsed).
    void Walk(const std::function<void(int level, const QString& groupText)>& onGroup,
              const std::function<void(int level, int row)>& onRow) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Formats an amount with a display format and decimals (sections and text around the number kept).
    static QString FormatAmount(const QString& format, int decimals, TAmount amount);
    static QString FormatFloat(const QString& format, int decimals, double value);

private:
    struct TNode
    {
        int parent = -1;  // node id; -1 for the root
        int row = 0;      // position among the parent's children
        int level = 0;    // 0 for the root; groups of the outermost field have 1
        std::vector<int> groups;
        int begin = 0, end = 0;  // range of fOrder holding the rows of a deepest node
        int firstRow = -1;       // the earliest row of the group in the dataset, for its text
    };
    struct TSummary
    {
        TSummaryItem item;
        QString text;
    };

    void Rebuild();
    void BuildColumns();
    void BuildOrder();
    void BuildGroups(int node, int begin, int end, int level);
    void ComputeSummaries();
    TColumn MakeColumn(const QString& field) const { return MakeColumn(fDataSet, fCalculated, field); }
    std::optional<QString> CellValue(const TColumn& column, int row) const
    {
        return CellValue(*fDataSet, fCalculated, column, row);
    }
    QString CellText(const TColumn& column, int row) const;
    int NodeOf(const QModelIndex& index) const;  // node of a group index, -1 otherwise
    bool HoldsRows(const TNode& node) const { return node.level == static_cast<int>(fGroupCols.size()); }

    TQuery* fDataSet = nullptr;
    std::shared_ptr<void> fDataSetWatch;
    QStringList fColumnFields;
    std::vector<TCalculatedColumn> fCalculated;
    TCellColor fCellColor;
    QString fPreviewField;
    std::vector<TGridBand> fBands;
    std::unique_ptr<TGridFilter> fFilter;
    TCaptionLookup fCaptions;
    TGridNumberFormat fNumberFormat;
    QStringList fGroupFields;
    QString fSortField;
    Qt::SortOrder fSortOrder = Qt::AscendingOrder;
    std::vector<Qt::SortOrder> fGroupOrders;
    std::vector<TSummary> fSummaries;

    std::vector<TColumn> fDisplay;
    std::vector<TColumn> fGroupCols;
    std::vector<std::vector<qint64>> fGroupKeys;  // per group column: the sort key of every row
    std::vector<int> fOrder;                      // absolute rows in displayed order
    std::vector<int> fRecNo;                      // absolute row -> 1-based position among the visible rows
    std::vector<int> fRowNode;                    // absolute row -> deepest node
    std::vector<int> fRowPosition;                // absolute row -> index in fOrder
    std::vector<TNode> fNodes;
};
