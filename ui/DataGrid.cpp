#include "ui/DataGrid.h"

#include <xlsxwriter.h>

#include <filesystem>

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamWriter>

#include "framework/Errors.h"

namespace {
const char* kExportFailedDefault = "The file %1 could not be written.";

// An Excel number format with the column's decimals.
QString SheetNumberFormat(int decimals)
{
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0");
}

bool IsNumberColumn(TColumnKind kind)
{
    return kind == TColumnKind::Integer || kind == TColumnKind::Float || kind == TColumnKind::Currency;
}
}  // namespace

// The tree view: group rows painted across the whole row, Enter and double click reported.
class TGridView : public QTreeView
{
public:
    TGridView(TQueryModel* model, QWidget* parent) : QTreeView(parent), fModel(model) {}
    std::function<void()> onEnter;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (onEnter)
                onEnter();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && !fModel->IsGroup(index)) {
            event->accept();
            if (onDoubleClick)
                onDoubleClick();
            return;
        }
        QTreeView::mouseDoubleClickEvent(event);  // a group row opens or closes
    }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!fModel->IsGroup(index)) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        painter->fillRect(option.rect, selected ? palette().highlight() : palette().button());
        const int left = header()->sectionViewportPosition(header()->logicalIndex(0));
        const int branch = indentation() * (fModel->GroupLevel(index) + 1);
        drawBranches(painter, QRect(left, option.rect.top(), branch, option.rect.height()), index);
        QFont bold = painter->font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        painter->setPen(selected ? palette().highlightedText().color() : palette().buttonText().color());
        const QRect text(left + branch + 4, option.rect.top(), option.rect.right() - left - branch - 4,
                         option.rect.height());
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, fModel->GroupText(index));
        painter->restore();
    }

private:
    TQueryModel* fModel;
};

// The summary line below the grid, its texts under their columns.
class TGridFooter : public QWidget
{
public:
    TGridFooter(TGridView* view, TQueryModel* model, QWidget* parent) : QWidget(parent), fView(view), fModel(model)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        const QHeaderView* header = fView->header();
        const int offset = fView->viewport()->geometry().left();
        for (int column = 0; column < fModel->DisplayColumnCount(); ++column) {
            const QString text = fModel->SummaryText(column);
            if (text.isEmpty() || header->isSectionHidden(column))
                continue;
            const QRect cell(offset + header->sectionViewportPosition(column) + 3, 0, header->sectionSize(column) - 6,
                             height());
            const Qt::Alignment align = IsNumberColumn(fModel->ColumnKind(column)) ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(cell, align | Qt::AlignVCenter, text);
        }
    }

private:
    TGridView* fView;
    TQueryModel* fModel;
};

TDataGrid::TDataGrid(QWidget* parent) : QWidget(parent), fModel(new TQueryModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fGroupPanel = new QWidget(this);
    fGroupPanel->setObjectName(QStringLiteral("GroupPanel"));
    fGroupPanelLayout = new QHBoxLayout(fGroupPanel);
    fGroupPanelLayout->setContentsMargins(4, 4, 4, 4);
    fGroupHint = new QLabel(fGroupPanel);
    fGroupPanelLayout->addWidget(fGroupHint);
    fGroupPanelLayout->addStretch();
    layout->addWidget(fGroupPanel);

    fView = new TGridView(fModel, this);
    fView->setObjectName(QStringLiteral("GridView"));
    fView->setModel(fModel);
    fView->setUniformRowHeights(true);  // keeps 100,000 rows cheap to lay out
    fView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fView->setAlternatingRowColors(true);
    fView->setRootIsDecorated(false);
    fView->setAllColumnsShowFocus(true);
    fView->setExpandsOnDoubleClick(true);
    QHeaderView* header = fView->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setStretchLastSection(true);
    layout->addWidget(fView, 1);

    fFooter = new TGridFooter(fView, fModel, this);
    fFooter->setObjectName(QStringLiteral("GridFooter"));
    fFooter->hide();
    layout->addWidget(fFooter);

    fView->onEnter = [this] { emit EnterPressed(); };
    fView->onDoubleClick = [this] { emit DoubleClicked(); };
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field = fModel->ColumnField(column);
        const bool same = field.compare(fModel->SortField(), Qt::CaseInsensitive) == 0;
        SortBy(field, same && fModel->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(header, &QHeaderView::customContextMenuRequested, this, &TDataGrid::ShowHeaderMenu);
    auto repaintFooter = [this] { fFooter->update(); };
    connect(header, &QHeaderView::sectionResized, fFooter, repaintFooter);
    connect(header, &QHeaderView::sectionMoved, fFooter, repaintFooter);
    connect(fView->horizontalScrollBar(), &QScrollBar::valueChanged, fFooter, repaintFooter);
    connect(fModel, &QAbstractItemModel::modelAboutToBeReset, this, &TDataGrid::BeforeReset);
    connect(fModel, &QAbstractItemModel::modelReset, this, &TDataGrid::AfterReset);
    connect(fModel, &QAbstractItemModel::headerDataChanged, fFooter, repaintFooter);
    connect(fView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const int row = fModel->RowOf(current);
        if (row < 0)
            return;
        if (TQuery* q = fModel->DataSet())
            q->MoveTo(fModel->RecNoOfRow(row));
        emit CurrentRowChanged(row);
    });
    RebuildGroupPanel();
}

QTreeView* TDataGrid::View() const
{
    return fView;
}

void TDataGrid::SetDataSet(TQuery* dataset)
{
    fRowBeforeReset = -1;
    fModel->SetDataSet(dataset);
}

void TDataGrid::Reload()
{
    // A re-opened dataset: the old row numbers mean nothing any more.
    fModel->Reload();
    fRowBeforeReset = -1;
    if (fModel->DataRowCount() > 0) {
        QModelIndex first = fModel->index(0, 0);
        while (fModel->IsGroup(first))
            first = fModel->index(0, 0, first);
        fView->setCurrentIndex(first);
    }
}

void TDataGrid::SetCaptions(const TNameValueList& captions)
{
    fModel->SetCaptions(captions);
    RebuildGroupPanel();
}

void TDataGrid::SetCaptionLookup(TQueryModel::TCaptionLookup lookup)
{
    fModel->SetCaptionLookup(std::move(lookup));
    RebuildGroupPanel();
}

void TDataGrid::SetGridTexts(const TNameValueList& texts)
{
    fGridTexts = texts;
    RebuildGroupPanel();
}

void TDataGrid::SortBy(const QString& field, Qt::SortOrder order)
{
    fModel->SortByField(field, order);
}

void TDataGrid::SetSummaries(const std::vector<TSummaryItem>& items)
{
    fModel->SetSummaries(items);
    fFooter->setVisible(!items.empty());
    fFooter->update();
}

void TDataGrid::BeforeReset()
{
    fRowBeforeReset = CurrentRow();
}

void TDataGrid::AfterReset()
{
    // Every group open again, whatever the user had closed before the rebuild.
    // expandAll would keep a persistent index of every row; with the layout still pending after
    // the reset, expanding the groups one by one only records them.
    fView->setRootIsDecorated(!fModel->GroupFields().isEmpty());
    for (const QModelIndex& group : fModel->GroupIndexes())
        fView->expand(group);
    const int column = fModel->SortField().isEmpty() ? -1 : [this] {
        for (int c = 0; c < fModel->DisplayColumnCount(); ++c)
            if (fModel->ColumnField(c).compare(fModel->SortField(), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }();
    fView->header()->setSortIndicator(column, fModel->SortOrder());
    if (fRowBeforeReset >= 0)
        SetCurrentRow(fRowBeforeReset);
    RebuildGroupPanel();
    fFooter->update();
    emit GroupListReloaded();
}

int TDataGrid::CurrentRow() const
{
    return fModel->RowOf(fView->currentIndex());
}

bool TDataGrid::SetCurrentRow(int row)
{
    const QModelIndex index = fModel->IndexOfRow(row);
    if (!index.isValid())
        return false;
    fView->setCurrentIndex(index);
    fView->scrollTo(index);
    return true;
}

bool TDataGrid::Locate(const QString& field, const QString& value)
{
    TQuery* q = fModel->DataSet();
    const int column = q && !field.isEmpty() ? q->FieldIndex(field) : -1;
    if (column < 0)
        return false;
    for (int row = 0; row < q->RowCount(); ++row) {
        const auto& cell = q->Cell(row, column);
        if (cell && *cell == value && fModel->RecNoOfRow(row) > 0)
            return SetCurrentRow(row);
    }
    return false;
}

QList<int> TDataGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : fView->selectionModel()->selectedRows())
        if (const int row = fModel->RowOf(index); row >= 0)
            rows << row;
    return rows;
}

void TDataGrid::ShowHeaderMenu(const QPoint& position)
{
    const int column = fView->header()->logicalIndexAt(position);
    QMenu menu(this);
    if (column >= 0) {
        const QString field = fModel->ColumnField(column);
        menu.addAction(GridText(QStringLiteral("GroupByThisColumn")), this,
                       [this, field] { GroupBy(GroupFields() << field); });
    }
    if (!GroupFields().isEmpty())
        menu.addAction(GridText(QStringLiteral("ClearGrouping")), this, [this] { GroupBy({}); });
    menu.exec(fView->header()->mapToGlobal(position));
}

void TDataGrid::RebuildGroupPanel()
{
    while (fGroupPanelLayout->count() > 2) {
        QLayoutItem* item = fGroupPanelLayout->takeAt(1);
        delete item->widget();
        delete item;
    }
    const QStringList groups = fModel->GroupFields();
    fGroupHint->setText(GridText(QStringLiteral("GroupPanelHint")));
    fGroupHint->setVisible(groups.isEmpty());
    for (int i = 0; i < groups.size(); ++i) {
        auto* button = new QToolButton(fGroupPanel);
        button->setObjectName(QStringLiteral("GroupField_") + groups[i]);
        button->setText(fModel->FieldCaption(groups[i]));
        button->setToolTip(GridText(QStringLiteral("RemoveGrouping")));
        const QString field = groups[i];
        connect(button, &QToolButton::clicked, this, [this, field] {
            QStringList rest = GroupFields();
            rest.removeAll(field);
            GroupBy(rest);
        });
        fGroupPanelLayout->insertWidget(1 + i, button);
    }
}

// ---- export

QString TDataGrid::DefaultExtension(TExportFormat format)
{
    switch (format) {
        case TExportFormat::Spreadsheet:
            return QStringLiteral(".xlsx");
        case TExportFormat::Xml:
            return QStringLiteral(".xml");
        case TExportFormat::Html:
            return QStringLiteral(".html");
        case TExportFormat::Text:
            return QStringLiteral(".txt");
    }
    return QString();
}

QString TDataGrid::WithDefaultExtension(const QString& fileName, TExportFormat format)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + DefaultExtension(format) : fileName;
}

QString TDataGrid::Export(TExportFormat format, const QString& fileName) const
{
    const QString target = WithDefaultExtension(fileName, format);
    switch (format) {
        case TExportFormat::Spreadsheet:
            ExportSpreadsheet(target);
            break;
        case TExportFormat::Xml:
            ExportXml(target);
            break;
        case TExportFormat::Html:
            ExportHtml(target);
            break;
        case TExportFormat::Text:
            ExportText(target);
            break;
    }
    return target;
}

int TDataGrid::fSheetLineLimit = LXW_ROW_MAX;

void TDataGrid::SetSheetLineLimit(int lines)
{
    fSheetLineLimit = lines > 1 && lines <= LXW_ROW_MAX ? lines : LXW_ROW_MAX;
}

namespace {
[[noreturn]] void ThrowExportFailed(const QString& text, const QString& fileName)
{
    const QString message = text.isEmpty() ? QString::fromLatin1(kExportFailedDefault) : text;
    throw EAppError(QString(message).replace(QStringLiteral("%s"), QStringLiteral("%1")).arg(fileName));
}

// Writes one export file; throws the export error when it cannot be opened or fully written. The
// file is replaced only when everything was written, so a failure leaves an older file whole.
void WriteExportFile(const QString& fileName, const QString& failedText, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        ThrowExportFailed(failedText, fileName);
    const bool written = write(file);
    if (!written || file.error() != QFileDevice::NoError || !file.commit())
        ThrowExportFailed(failedText, fileName);
}

// The same for the exports written as UTF-8 text.
void WriteTextExport(const QString& fileName, const QString& failedText, const std::function<void(QTextStream&)>& write)
{
    WriteExportFile(fileName, failedText, [&](QIODevice& file) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        write(out);
        out.flush();
        return out.status() == QTextStream::Ok;
    });
}

struct TSheetFailed
{
};

// A workbook written sheet after sheet, every call checked (TSheetFailed): a sheet holds at most
// `limit` lines, a line beyond goes on to a new sheet that repeats the header line.
class TSheetWriter
{
public:
    TSheetWriter(lxw_workbook* book, int limit, std::function<void(TSheetWriter&)> header)
        : fBook(book), fLimit(static_cast<lxw_row_t>(limit)), fHeader(std::move(header))
    {
    }
    void BeginLine()
    {
        if (!fSheet || fLine >= fLimit)
            AddSheet();
    }
    void EndLine() { ++fLine; }
    void String(int column, const QString& text, lxw_format* format)
    {
        Check(worksheet_write_string(fSheet, fLine, static_cast<lxw_col_t>(column), text.toUtf8().constData(), format));
    }
    void Number(int column, double value, lxw_format* format)
    {
        Check(worksheet_write_number(fSheet, fLine, static_cast<lxw_col_t>(column), value, format));
    }

private:
    void AddSheet()
    {
        fSheet = workbook_add_worksheet(fBook, nullptr);
        if (!fSheet)
            throw TSheetFailed();
        fLine = 0;
        fHeader(*this);
        fLine = 1;
    }
    static void Check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            throw TSheetFailed();
    }
    lxw_workbook* fBook;
    lxw_worksheet* fSheet = nullptr;
    lxw_row_t fLimit;
    lxw_row_t fLine = 0;
    std::function<void(TSheetWriter&)> fHeader;
};
}  // namespace

void TDataGrid::ExportSpreadsheet(const QString& fileName) const
{
    const QString failed = GridText(QStringLiteral("Exception__ExportFailed"));
    // Written beside the target under a passing name, then moved over it in one step.
    const QString folder = QFileInfo(fileName).absolutePath();
    QTemporaryFile part(folder + QStringLiteral("/.export-XXXXXX.xlsx"));
    if (!part.open())
        ThrowExportFailed(failed, fileName);
    part.close();
    const QByteArray partPath = QFile::encodeName(part.fileName()), tmpDir = QFile::encodeName(folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written, not kept in memory
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* book = workbook_new_opt(partPath.constData(), &options);
    if (!book)
        ThrowExportFailed(failed, fileName);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const TGridNumberFormat& nf = fModel->NumberFormat();
    lxw_format* currency = workbook_add_format(book);
    format_set_num_format(currency, SheetNumberFormat(nf.currencyDecimals).toUtf8().constData());
    lxw_format* real = workbook_add_format(book);
    format_set_num_format(real, SheetNumberFormat(nf.floatDecimals).toUtf8().constData());

    const int columns = fModel->DisplayColumnCount();
    std::vector<int> fieldIndexes(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        fieldIndexes[static_cast<size_t>(c)] =
            fModel->DataSet() ? fModel->DataSet()->FieldIndex(fModel->ColumnField(c)) : -1;
    TSheetWriter sheet(book, fSheetLineLimit, [&](TSheetWriter& w) {
        for (int c = 0; c < columns; ++c)
            w.String(c, fModel->ColumnCaption(c), bold);
    });
    try {
        sheet.BeginLine();  // the first sheet and its header, also for an empty list
        fModel->Walk(
            [&](int level, const QString& text) {
                sheet.BeginLine();
                sheet.String(0, QString(level * 2, QLatin1Char(' ')) + text, bold);
                sheet.EndLine();
            },
            [&](int, int row) {
                sheet.BeginLine();
                for (int c = 0; c < columns; ++c) {
                    const TColumnKind kind = fModel->ColumnKind(c);
                    const auto cell = fModel->DataSet()->Cell(row, fieldIndexes[static_cast<size_t>(c)]);
                    if (IsNumberColumn(kind) && cell) {
                        lxw_format* format = kind == TColumnKind::Currency ? currency
                                             : kind == TColumnKind::Float  ? real
                                                                           : nullptr;
                        sheet.Number(c, cell->toDouble(), format);
                    } else if (const QString text = fModel->DisplayText(row, c); !text.isEmpty()) {
                        sheet.String(c, text, nullptr);
                    }
                }
                sheet.EndLine();
            });
        bool anySummary = false;
        for (int c = 0; c < columns; ++c)
            anySummary = anySummary || !fModel->SummaryText(c).isEmpty();
        if (anySummary) {
            sheet.BeginLine();
            for (int c = 0; c < columns; ++c)
                if (const QString text = fModel->SummaryText(c); !text.isEmpty())
                    sheet.String(c, text, bold);
        }
    } catch (const TSheetFailed&) {
        lxw_workbook_free(book);
        ThrowExportFailed(failed, fileName);
    } catch (...) {
        lxw_workbook_free(book);
        throw;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        ThrowExportFailed(failed, fileName);
    std::error_code error;
    std::filesystem::rename(partPath.constData(), QFile::encodeName(fileName).constData(), error);
    if (error)
        ThrowExportFailed(failed, fileName);
    part.setAutoRemove(false);
    QFile::setPermissions(
        fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void TDataGrid::ExportXml(const QString& fileName) const
{
    WriteExportFile(fileName, GridText(QStringLiteral("Exception__ExportFailed")), [&](QIODevice& file) {
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Grid"));
        const int columns = fModel->DisplayColumnCount();
        xml.writeStartElement(QStringLiteral("Columns"));
        for (int c = 0; c < columns; ++c) {
            xml.writeEmptyElement(QStringLiteral("Column"));
            xml.writeAttribute(QStringLiteral("Field"), fModel->ColumnField(c));
            xml.writeAttribute(QStringLiteral("Caption"), fModel->ColumnCaption(c));
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Rows"));
        int open = 0;  // group elements still open
        fModel->Walk(
            [&](int level, const QString& text) {
                for (; open > level; --open)
                    xml.writeEndElement();
                xml.writeStartElement(QStringLiteral("Group"));
                xml.writeAttribute(QStringLiteral("Text"), text);
                ++open;
            },
            [&](int, int row) {
                xml.writeStartElement(QStringLiteral("Row"));
                for (int c = 0; c < columns; ++c) {
                    xml.writeStartElement(QStringLiteral("Cell"));
                    xml.writeAttribute(QStringLiteral("Field"), fModel->ColumnField(c));
                    xml.writeCharacters(fModel->DisplayText(row, c));
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            });
        for (; open > 0; --open)
            xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Summaries"));
        for (int c = 0; c < columns; ++c)
            if (const QString text = fModel->SummaryText(c); !text.isEmpty()) {
                xml.writeStartElement(QStringLiteral("Summary"));
                xml.writeAttribute(QStringLiteral("Field"), fModel->ColumnField(c));
                xml.writeCharacters(text);
                xml.writeEndElement();
            }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        return !xml.hasError();
    });
}

void TDataGrid::ExportHtml(const QString& fileName) const
{
    WriteTextExport(fileName, GridText(QStringLiteral("Exception__ExportFailed")), [&](QTextStream& out) {
        const int columns = fModel->DisplayColumnCount();
        out << "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n<table "
               "border=\"1\">\n<thead><tr>";
        for (int c = 0; c < columns; ++c)
            out << "<th>" << fModel->ColumnCaption(c).toHtmlEscaped() << "</th>";
        out << "</tr></thead>\n<tbody>\n";
        fModel->Walk(
            [&](int level, const QString& text) {
                out << "<tr><td colspan=\"" << columns << "\" style=\"padding-left:" << level * 16 << "px\"><b>"
                    << text.toHtmlEscaped() << "</b></td></tr>\n";
            },
            [&](int, int row) {
                out << "<tr>";
                for (int c = 0; c < columns; ++c) {
                    const char* align = IsNumberColumn(fModel->ColumnKind(c)) ? " align=\"right\"" : "";
                    out << "<td" << align << ">" << fModel->DisplayText(row, c).toHtmlEscaped() << "</td>";
                }
                out << "</tr>\n";
            });
        out << "</tbody>\n<tfoot><tr>";
        for (int c = 0; c < columns; ++c)
            out << "<td><b>" << fModel->SummaryText(c).toHtmlEscaped() << "</b></td>";
        out << "</tr></tfoot>\n</table>\n</body>\n</html>\n";
    });
}

void TDataGrid::ExportText(const QString& fileName) const
{
    WriteTextExport(fileName, GridText(QStringLiteral("Exception__ExportFailed")), [&](QTextStream& out) {
        const int columns = fModel->DisplayColumnCount();
        // Each cell is "|", its text and a tab; one line per row.
        auto line = [&](const std::function<QString(int)>& text) {
            for (int c = 0; c < columns; ++c)
                out << '|' << text(c) << '\t';
            out << '\n';
        };
        line([&](int c) { return fModel->ColumnCaption(c); });
        fModel->Walk(
            [&](int level, const QString& text) {
                out << '|' << QString(level * 2, QLatin1Char(' ')) << text << '\t' << '\n';
            },
            [&](int, int row) { line([&](int c) { return fModel->DisplayText(row, c); }); });
        bool anySummary = false;
        for (int c = 0; c < columns; ++c)
            anySummary = anySummary || !fModel->SummaryText(c).isEmpty();
        if (anySummary)
            line([&](int c) { return fModel->SummaryText(c); });
    });
}
