/*
 * Shows a TQueryModel in a tree view that has group rows, preview lines under data rows, an
 * optional band bar above the header, a summary footer below it, a group panel and a filter bar.
 * Each header section carries a filter button. It opens a popup of distinct values and a typed
 * condition, and applying the popup replaces the model's filter. Column widths are kept per
 * lowercased field in fWidths, and the ones the user dragged are also listed in fUserWidths.
 * FitColumns measures columns, and LayoutColumns shrinks the yielding ones in stages and gives
 * leftover room to one text column. Model resets run AfterReset, which reopens groups, restores
 * the sort indicator and the current row, and refits columns. Exports walk the model's groups and
 * rows into spreadsheet, XML, HTML or text files, and each file replaces its target only once it
 * is fully written.
 */
#include "ui/DataGrid.h"

#include <xlsxwriter.h>

#include <filesystem>

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTemporaryFile>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamWriter>
#include <algorithm>

#include "framework/Errors.h"
#include "ui/Dialogs.h"
#include "ui/GroupSummaries.h"
#include "ui/LanguageCaptions.h"

namespace {
// Used when the grid text for export failures is empty; ThrowExportFailed puts the file name in
// place of its %1, or of a %s.
const char* kExportFailedDefault = "The file %1 could not be written.";

// An Excel number format with the column's decimals.
QString SheetNumberFormat(int decimals)
{
    // For example, 2 decimals give "#,##0.00", while 0 or a negative count gives "#,##0" with no
    // decimal point.
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0");
}

// These kinds are right-aligned in the footer and the HTML export, written as numbers in the
// spreadsheet and measured for values in FigureWidth; every other kind counts as text in
// LayoutColumns.
bool IsNumberColumn(TColumnKind kind)
{
    return kind == TColumnKind::Integer || kind == TColumnKind::Float || kind == TColumnKind::Currency ||
           kind == TColumnKind::Rate;
}

// Blank kept at each side of a footer or group-row sum.
constexpr int kSumPadding = 3;

// The font is taken by value, so the caller's font keeps its weight.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

// A text as it shows in a width: whole when it fits, else elided so that the cut is seen.
QString FittedText(const QFontMetrics& metrics, const QString& text, int width)
{
    // The width is clamped at zero because callers pass section sizes minus paddings, which can go
    // negative for very narrow sections.
    return metrics.horizontalAdvance(text) <= width ? text
                                                    : metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

// The footer text of a displayed column: the group summaries' (in their own format) or the grid's.
QString FooterTextOf(const TQueryModel* model, int column)
{
    // The model's own summary text is used when the model has no group summaries, or when they
    // give an empty text for this column.
    const TGroupSummaries* sums = TGroupSummaries::Of(model);
    const QString formatted = sums ? sums->FooterText(column) : QString();
    return formatted.isEmpty() ? model->SummaryText(column) : formatted;
}

// Returns an empty text when the model carries no group summaries; every caller treats empty as
// "no sum in this column".
QString GroupSumOf(const TQueryModel* model, const QModelIndex& group, int column)
{
    const TGroupSummaries* sums = TGroupSummaries::Of(model);
    return sums ? sums->Text(group, column) : QString();
}

// Pixels reserved for the button at each section's right edge. ShownCaption,
// sectionSizeFromContents and the chrome term in LayoutColumns all subtract or add this same
// width.
constexpr int kFilterButtonWidth = 14;
// The typed condition is passed to FormatText along with this text when the grid's own message is
// empty.
const char* kInvalidFilterDefault = "The condition %s does not fit this column.";

// The header: a filter button at the right of every section; pressing it opens the column's
// filter instead of sorting.
class TGridHeader : public QHeaderView
{
public:
    // The model is read on every paint, to find the section's field and whether the filter has a
    // condition for it.
    TGridHeader(TQueryModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), fModel(model)
    {
        // The caption is elided here, to the room left of the filter button.
        setTextElideMode(Qt::ElideNone);
    }
    // Called with the logical section whose button was pressed; when it is unset, the press is
    // still swallowed and nothing sorts.
    std::function<void(int section)> onFilterButton;

    // Gives the rectangle in header viewport coordinates, 14 pixels wide and 2 pixels in from the
    // section's right edge. For example, a section at x 100 with width 80 has its right edge at
    // 180, so the button spans x 164 to 177.
    QRect FilterButton(int section) const
    {
        const int right = sectionViewportPosition(section) + sectionSize(section);
        return QRect(right - kFilterButtonWidth - 2, 0, kFilterButtonWidth, height());
    }

protected:
    // The base class paints into a rect narrowed by the 16-pixel button strip, so the caption and
    // sort arrow never run under the button. The button is drawn afterwards, over the right end of
    // the section.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        // The caption and the sort arrow stay left of the button.
        const QRect button(rect.right() - kFilterButtonWidth - 1, rect.top(), kFilterButtonWidth + 2, rect.height());
        painter->save();
        QHeaderView::paintSection(painter, rect.adjusted(0, 0, -button.width(), 0), section);
        painter->restore();
        // The triangle takes the highlight colour when the filter holds a condition for this
        // section's field, and the mid colour otherwise.
        const bool filtered = fModel->Filter().ConditionOf(fModel->ColumnField(section)) != nullptr;
        const QPointF c = QRectF(button).center();
        painter->save();
        painter->fillRect(button, palette().button());
        painter->setPen(palette().mid().color());
        painter->drawLine(button.bottomLeft(), button.bottomRight());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(filtered ? palette().highlight().color() : palette().mid().color());
        // A small downward triangle, 8 pixels wide and 5 high, centred in the button.
        painter->drawPolygon(QPolygonF({c + QPointF(-4, -2), c + QPointF(4, -2), c + QPointF(0, 3)}));
        painter->restore();
    }

public:
    // The caption as the section shows it: whole when it fits left of the filter button, else
    // elided at its end, never cut off at a side.
    QString ShownCaption(int section) const
    {
        // The style option is built as for painting, but narrowed to the room left of the button.
        // The style's label rect then gives the width actually available for the text.
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = section;
        option.rect = QRect(0, 0, sectionSize(section) - kFilterButtonWidth - 2, height());
        if (isSortIndicatorShown() && sortIndicatorSection() == section)
            option.sortIndicator =
                sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        int width = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
        const auto arrow = Qt::Alignment(style()->styleHint(QStyle::SH_Header_ArrowAlignment, nullptr, this));
        // When the style centres the sort arrow vertically beside the text, the arrow takes its
        // size out of the label width as well.
        if (option.sortIndicator != QStyleOptionHeader::None && (arrow & Qt::AlignVCenter))
            width -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
        // Measured in bold: the sections draw their captions in bold.
        return FittedText(QFontMetrics(Bold(font())), model()->headerData(section, Qt::Horizontal).toString(), width);
    }

protected:
    // The caption is replaced with the already elided text, so the base class, which has eliding
    // switched off, draws exactly what ShownCaption returns.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int section) const override
    {
        QHeaderView::initStyleOptionForIndex(option, section);
        option->text = ShownCaption(section);
    }

    // The button and 8 more pixels of margin are added, so resizing a column to contents leaves
    // the whole caption beside the button.
    QSize sectionSizeFromContents(int section) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(section);
        size.rwidth() += kFilterButtonWidth + 8;
        return size;
    }

    // A left press on the button opens the filter popup and is accepted here, so the base class
    // never starts a section press, drag or sort.
    void mousePressEvent(QMouseEvent* event) override
    {
        const int section = logicalIndexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && section >= 0 &&
            FilterButton(section).contains(event->position().toPoint())) {
            event->accept();
            // The matching release must be swallowed too, or the base class would get a release
            // without the press that began it.
            fSwallowRelease = true;
            if (onFilterButton)
                onFilterButton(section);
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (fSwallowRelease) {
            fSwallowRelease = false;
            event->accept();
            return;
        }
        QHeaderView::mouseReleaseEvent(event);
    }

private:
    TQueryModel* fModel;
    // Set by a press on the filter button and cleared by the next release, whatever the button.
    bool fSwallowRelease = false;
};

// Rows are one line taller when the list shows a preview line under each of them.
class TGridDelegate : public QStyledItemDelegate
{
public:
    TGridDelegate(TQueryModel* model, QObject* parent) : QStyledItemDelegate(parent), fModel(model) {}
    // The extra height is one font line plus 4 pixels, the same strip height that DrawWithPreview
    // cuts from the bottom of the row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!fModel->PreviewField().isEmpty())
            size.rheight() += option.fontMetrics.height() + 4;
        return size;
    }

private:
    TQueryModel* fModel;
};
}  // namespace

// The captions of the bands, each across the columns it holds, above the column headers.
class TGridBandBar : public QWidget
{
public:
    // The height is one text line plus 8 pixels, the same as the footer's.
    TGridBandBar(QTreeView* view, TQueryModel* model, QWidget* parent) : QWidget(parent), fView(view), fModel(model)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    // Each band covers the union of the viewport ranges of its visible columns, with fields
    // matched case-insensitively. The viewport's left offset moves header coordinates into this
    // widget's coordinates.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        const QHeaderView* header = fView->header();
        const int offset = fView->viewport()->geometry().left();
        const auto& bands = fModel->Bands();
        for (int b = 0; b < static_cast<int>(bands.size()); ++b) {
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < fModel->DisplayColumnCount(); ++c)
                if (bands[b].fields.contains(fModel->ColumnField(c), Qt::CaseInsensitive) &&
                    !header->isSectionHidden(c)) {
                    left = std::min(left, header->sectionViewportPosition(c));
                    right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
                }
            // A band with no visible column keeps left at INT_MAX and right at INT_MIN, and is
            // skipped here.
            if (left >= right)
                continue;
            // Width and height are one pixel less, so that drawRect's outline stays inside the
            // band's range.
            const QRect cell(offset + left, 0, right - left - 1, height() - 1);
            painter.fillRect(cell, palette().button());
            painter.setPen(palette().mid().color());
            painter.drawRect(cell);
            painter.setPen(palette().buttonText().color());
            painter.drawText(cell, Qt::AlignCenter, fModel->BandCaption(b));
        }
    }

private:
    QTreeView* fView;
    TQueryModel* fModel;
};

// The tree view: group rows painted across the whole row, preview lines under the data rows,
// Enter and double click reported.
class TGridView : public QTreeView
{
public:
    // The header and delegate are parented to this view and go with it; Header() below relies on
    // the header always being a TGridHeader.
    TGridView(TQueryModel* model, QWidget* parent) : QTreeView(parent), fModel(model)
    {
        setHeader(new TGridHeader(model, this));
        setItemDelegate(new TGridDelegate(model, this));
    }
    // The grid sets these two callbacks to emit its signals; either may be empty, and then the
    // event is still consumed.
    std::function<void()> onEnter;
    std::function<void()> onDoubleClick;
    TGridHeader* Header() const { return static_cast<TGridHeader*>(header()); }

protected:
    // Return and Enter are kept from the tree view's own handling and reported through onEnter
    // instead.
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

    // Only a double click on a data row reaches onDoubleClick; clicks on empty space or on group
    // rows go to the base class.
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

    // Rows are drawn three ways: a data row with a preview strip, a plain data row, or a group row
    // painted by hand across the whole row.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!fModel->IsGroup(index) && !fModel->PreviewField().isEmpty()) {
            DrawWithPreview(painter, option, index);
            return;
        }
        if (!fModel->IsGroup(index)) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        painter->fillRect(option.rect, selected ? palette().highlight() : palette().button());
        // The group starts at the first visual column. Its branch area is one indentation per
        // level plus one, so an indentation of 20 at level 1 gives 40 pixels.
        const int left = header()->sectionViewportPosition(header()->logicalIndex(0));
        const int branch = indentation() * (fModel->GroupLevel(index) + 1);
        drawBranches(painter, QRect(left, option.rect.top(), branch, option.rect.height()), index);
        QFont bold = painter->font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        painter->setPen(selected ? palette().highlightedText().color() : palette().buttonText().color());
        // The group's sums stand under their columns; its text takes the width before the first.
        int textRight = option.rect.right();
        const QFontMetrics metrics = painter->fontMetrics();
        // Columns are walked from last to first, so textRight ends just left of the leftmost
        // column that shows a sum. For example, sums at x 300 and x 500 leave the group text 299
        // as its right edge.
        for (int column = fModel->DisplayColumnCount() - 1; column >= 0; --column) {
            const QString sum = GroupSumOf(fModel, index, column);
            if (sum.isEmpty() || header()->isSectionHidden(column))
                continue;
            const int x = header()->sectionViewportPosition(column);
            // Each sum gets its section's width minus the padding on both sides, and is elided
            // inside it.
            const int width = header()->sectionSize(column) - 2 * kSumPadding;
            painter->drawText(QRect(x + kSumPadding, option.rect.top(), width, option.rect.height()),
                              Qt::AlignVCenter | Qt::AlignRight, FittedText(metrics, sum, width));
            textRight = std::min(textRight, x - 1);
        }
        // The text width is clamped at zero when the first sum column starts inside the branch
        // area.
        const QRect text(left + branch + 4, option.rect.top(), std::max(0, textRight - left - branch - 4),
                         option.rect.height());
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          FittedText(metrics, fModel->GroupText(index), text.width()));
        painter->restore();
    }

private:
    void DrawWithPreview(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        // The cells keep the upper part of the row, one preview line shorter. The strip below them
        // spans the whole viewport, so the preview is not tied to any column.
        const int line = option.fontMetrics.height() + 4;
        QStyleOptionViewItem cells = option;
        cells.rect.setHeight(option.rect.height() - line);
        QTreeView::drawRow(painter, cells, index);
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        const QRect strip(0, cells.rect.bottom() + 1, viewport()->width(), line);
        painter->fillRect(strip, selected ? palette().highlight() : palette().base());
        painter->save();
        painter->setPen(selected ? palette().highlightedText().color() : palette().link().color());
        // The text is inset by one indentation plus 4 pixels; the record shown is the model's row
        // for this index.
        painter->drawText(strip.adjusted(indentation() + 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          fModel->PreviewText(fModel->RowOf(index)));
        painter->restore();
    }

    TQueryModel* fModel;
};

// The summary line below the grid, its texts under their columns.
class TGridFooter : public QWidget
{
public:
    // The height is one text line plus 8 pixels, the same as the band bar's.
    TGridFooter(TGridView* view, TQueryModel* model, QWidget* parent) : QWidget(parent), fView(view), fModel(model)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    // Each visible column with a non-empty footer text is drawn at its header position, shifted by
    // the viewport's left offset and padded on both sides.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setFont(Bold(fView->font()));
        const QFontMetrics metrics = painter.fontMetrics();
        const QHeaderView* header = fView->header();
        const int offset = fView->viewport()->geometry().left();
        for (int column = 0; column < fModel->DisplayColumnCount(); ++column) {
            const QString text = FooterTextOf(fModel, column);
            if (text.isEmpty() || header->isSectionHidden(column))
                continue;
            const QRect cell(offset + header->sectionViewportPosition(column) + kSumPadding, 0,
                             header->sectionSize(column) - 2 * kSumPadding, height());
            // Figure columns are right-aligned like their values; every other kind is
            // left-aligned.
            const Qt::Alignment align = IsNumberColumn(fModel->ColumnKind(column)) ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(cell, align | Qt::AlignVCenter, FittedText(metrics, text, cell.width()));
        }
    }

private:
    TGridView* fView;
    TQueryModel* fModel;
};

// Builds the layout from the top: group panel, filter bar, band bar, view, footer. The filter bar,
// band bar and footer start hidden until a filter text, bands or summaries exist; fModel is
// parented to this widget.
TDataGrid::TDataGrid(QWidget* parent) : QWidget(parent), fModel(new TQueryModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fGroupPanel = new QWidget(this);
    fGroupPanel->setObjectName(QStringLiteral("GroupPanel"));
    // This layout always holds the hint label first and a stretch last; RebuildGroupPanel removes
    // and inserts field buttons between the two.
    fGroupPanelLayout = new QHBoxLayout(fGroupPanel);
    fGroupPanelLayout->setContentsMargins(4, 4, 4, 4);
    fGroupHint = new QLabel(fGroupPanel);
    fGroupPanelLayout->addWidget(fGroupHint);
    fGroupPanelLayout->addStretch();
    layout->addWidget(fGroupPanel);

    fFilterBar = new QWidget(this);
    fFilterBar->setObjectName(QStringLiteral("FilterBar"));
    auto* filterLayout = new QHBoxLayout(fFilterBar);
    filterLayout->setContentsMargins(4, 2, 4, 2);
    fClearFilter = new QToolButton(fFilterBar);
    fClearFilter->setObjectName(QStringLiteral("bClearFilter"));
    fClearFilter->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    fClearFilter->setAutoRaise(true);
    fFilterText = new QLabel(fFilterBar);
    fFilterText->setObjectName(QStringLiteral("lblFilterText"));
    filterLayout->addWidget(fClearFilter);
    filterLayout->addWidget(fFilterText, 1);
    fFilterBar->hide();
    layout->addWidget(fFilterBar);
    connect(fClearFilter, &QToolButton::clicked, this, &TDataGrid::ClearFilter);

    fView = new TGridView(fModel, this);
    fView->setObjectName(QStringLiteral("GridView"));
    fView->setModel(fModel);
    // The model is passed to both the view and setModel, because the view's header and delegate
    // read it directly.
    fView->setUniformRowHeights(true);  // keeps 100,000 rows cheap to lay out
    fView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fView->setSelectionMode(QAbstractItemView::SingleSelection);
    fView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fView->setAlternatingRowColors(true);
    // Branch decoration is switched on in AfterReset, and only while the model is grouped.
    fView->setRootIsDecorated(false);
    fView->setAllColumnsShowFocus(true);
    fView->setExpandsOnDoubleClick(true);
    QHeaderView* header = fView->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no sort indicator until AfterReset sets it from the model's sort field.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setStretchLastSection(true);
    // The header viewport's mouse presses and releases mark user drags (see eventFilter); the view
    // viewport's resizes trigger LayoutColumns.
    header->viewport()->installEventFilter(this);
    fView->viewport()->installEventFilter(this);
    fBandBar = new TGridBandBar(fView, fModel, this);
    fBandBar->setObjectName(QStringLiteral("BandBar"));
    fBandBar->hide();
    layout->addWidget(fBandBar);
    layout->addWidget(fView, 1);

    fFooter = new TGridFooter(fView, fModel, this);
    fFooter->setObjectName(QStringLiteral("GridFooter"));
    fFooter->hide();
    layout->addWidget(fFooter);

    // The lambdas capture this; the view is a child of the grid and is deleted with it.
    fView->onEnter = [this] { emit EnterPressed(); };
    fView->onDoubleClick = [this] { emit DoubleClicked(); };
    // A click on the field already sorted ascending sorts it descending; every other click sorts
    // ascending. For example, Name ascending becomes descending on a click, then ascending again
    // on the next.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field = fModel->ColumnField(column);
        const bool same = field.compare(fModel->SortField(), Qt::CaseInsensitive) == 0;
        SortBy(field, same && fModel->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(header, &QHeaderView::customContextMenuRequested, this, &TDataGrid::ShowHeaderMenu);
    fView->Header()->onFilterButton = [this](int column) { ShowFilterPopup(fModel->ColumnField(column)); };
    // Only sizes the user drags are remembered; resizes made by LayoutColumns (fSpreading) or by
    // the header itself are ignored. A remembered width joins fUserWidths, so it no longer yields
    // or grows.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (fSpreading || !fUserResizing)
            return;
        fWidths.insert(fModel->ColumnField(column).toLower(), size);
        fUserWidths.insert(fModel->ColumnField(column).toLower());
        // A drag on the spare-width column skips the relayout, since LayoutColumns would add the
        // spare room back onto it during the drag.
        if (column != SpareWidthColumn())
            LayoutColumns();
    });
    // The footer and band bar draw from header section positions, so they repaint on resizes,
    // moves, sideways scrolling and header data changes. The footer is the context of these
    // connections.
    auto repaintFooter = [this] {
        fFooter->update();
        fBandBar->update();
    };
    connect(header, &QHeaderView::sectionResized, fFooter, repaintFooter);
    connect(header, &QHeaderView::sectionMoved, fFooter, repaintFooter);
    connect(fView->horizontalScrollBar(), &QScrollBar::valueChanged, fFooter, repaintFooter);
    // BeforeReset saves the current row while the old indexes are still valid; AfterReset restores
    // it after the rebuild.
    connect(fModel, &QAbstractItemModel::modelAboutToBeReset, this, &TDataGrid::BeforeReset);
    connect(fModel, &QAbstractItemModel::modelReset, this, &TDataGrid::AfterReset);
    connect(fModel, &QAbstractItemModel::headerDataChanged, fFooter, repaintFooter);
    // Group rows and invalid indexes give a negative row and change nothing. Otherwise the dataset
    // cursor moves to the row's record number before CurrentRowChanged is emitted.
    connect(fView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const int row = fModel->RowOf(current);
        if (row < 0)
            return;
        if (TQuery* q = fModel->DataSet())
            q->MoveTo(fModel->RecNoOfRow(row));
        emit CurrentRowChanged(row);
    });
    // Shows the group hint before any grouping or captions are set.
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
    // The first data row becomes current, whatever row the reset's AfterReset chose.
    SelectFirstRow();
}

// Goes from the first top-level index down through first children until it reaches a non-group
// index. With grouping, this picks the first row of the first innermost group; with no data rows
// it does nothing.
void TDataGrid::SelectFirstRow()
{
    if (fModel->DataRowCount() == 0)
        return;
    QModelIndex first = fModel->index(0, 0);
    while (fModel->IsGroup(first))
        first = fModel->index(0, 0, first);
    fView->setCurrentIndex(first);
}

// The band bar is shown only while at least one band is set.
void TDataGrid::SetBands(const std::vector<TGridBand>& bands)
{
    fModel->SetBands(bands);
    fBandBar->setVisible(!bands.empty());
    fBandBar->update();
}

// Colours are read when cells paint, so repainting the viewport applies them at once.
void TDataGrid::SetCellColor(TQueryModel::TCellColor color)
{
    fModel->SetCellColor(std::move(color));
    fView->viewport()->update();
}

void TDataGrid::SetMultiSelect(bool on)
{
    fView->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TDataGrid::MultiSelect() const
{
    return fView->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// Widths are stored under lowercased names as designed widths, not user widths. FitColumns may
// still widen them to fit figures, and LayoutColumns may shrink them.
void TDataGrid::SetColumnWidths(const QList<QPair<QString, int>>& widths)
{
    for (const auto& [field, width] : widths)
        fWidths.insert(field.toLower(), width);
    FitColumns();
}

void TDataGrid::FitColumns()
{
    // Each column is sized to its captions and values once, when it first has rows to show;
    // from then on it keeps that width or the one the user gives it. A column of figures grows
    // whenever a value or a sum would not fit it, unless the user chose its width.
    QHeaderView* header = fView->header();
    // A column with no stored width is measured only when there are rows. Because the measured
    // width is then stored, this happens once per field.
    const bool rows = fModel->DataRowCount() > 0;
    for (int c = 0; c < fModel->DisplayColumnCount(); ++c) {
        const QString field = fModel->ColumnField(c).toLower();
        const bool user = fUserWidths.contains(field);
        const int figures = FigureWidth(c);
        // Cached for LayoutColumns, whose later stages use the figures width as a floor for figure
        // columns.
        fFigureWidths.insert(field, figures);
        // Stored widths that did not come from the user only grow, so that figures and sums fit;
        // user widths stay as dragged.
        if (const auto width = fWidths.find(field); width != fWidths.end()) {
            if (!user)
                *width = std::max(*width, figures);
        } else if (rows) {
            fView->resizeColumnToContents(c);  // the caption counts as contents
            fWidths.insert(field, std::max(header->sectionSize(c), figures));
        } else if (header->sectionSize(c) < header->sectionSizeHint(c)) {
            // No rows yet: the caption is shown whole until the rows fit the column.
            header->resizeSection(c, header->sectionSizeHint(c));
        }
    }
    LayoutColumns();
}

// Gives the width a column needs for its footer and group sums and, for figure columns, its widest
// value; it is 0 when none of these apply. For example, a 40-pixel bold footer needs 40 + 2 × 3 +
// 1 = 47.
int TDataGrid::FigureWidth(int column) const
{
    const TColumnKind kind = fModel->ColumnKind(column);
    const QFontMetrics bold(Bold(fView->font()));
    int width = 0;
    // The footer and the group rows draw their sums in bold, a padding in from both borders.
    if (const QString footer = FooterTextOf(fModel, column); !footer.isEmpty())
        width = bold.horizontalAdvance(footer) + 2 * kSumPadding + 1;
    // Every group's sum in the column is measured, so the widest group total also sets the floor.
    if (TGroupSummaries::Of(fModel))
        for (const QModelIndex& group : fModel->GroupIndexes())
            if (const QString sum = GroupSumOf(fModel, group, column); !sum.isEmpty())
                width = std::max(width, bold.horizontalAdvance(sum) + 2 * kSumPadding + 1);
    // Text columns, and grids without a dataset, are sized by their sums alone.
    if (!IsNumberColumn(kind) || !fModel->DataSet())
        return width;
    // The longest stored value gives the widest text: one value is formatted and measured, so
    // that a long list costs a pass over its values only.
    int longest = -1, length = -1;
    // Rows the model gives a negative position are skipped. For the rest, only the stored value's
    // length is compared, and the longest is formatted once below.
    for (int row = 0; row < fModel->DataSet()->RowCount(); ++row)
        if (fModel->PositionOfRow(row) >= 0)
            if (const auto value = fModel->Value(row, column); value && value->size() > length) {
                length = static_cast<int>(value->size());
                longest = row;
            }
    if (longest < 0)
        return width;
    // The style's item size hint for that text gives the same margins the view's cells use.
    QStyleOptionViewItem option;
    option.initFrom(fView);
    option.font = fView->font();
    option.fontMetrics = fView->fontMetrics();
    option.text = fModel->DisplayText(longest, column);
    option.features = QStyleOptionViewItem::HasDisplay;
    const QSize hint = fView->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), fView);
    // In a grouped list, the first visual column also holds the branch indentation: one
    // indentation per group field plus one. For example, 20 pixels with two group fields gives 60.
    const int indent = fView->header()->visualIndex(column) == 0 && !fModel->GroupFields().isEmpty()
                           ? fView->indentation() * (static_cast<int>(fModel->GroupFields().size()) + 1)
                           : 0;
    return std::max(width, hint.width() + indent + 2);
}

int TDataGrid::SpareWidthColumn() const
{
    // The last free text shown (a name, an annotation), not a code or a status: it is the column a
    // reader wants to see whole. Without one the last column takes the spare width.
    const QHeaderView* header = fView->header();
    int lastText = -1;
    // Walks visual positions from the right and skips hidden, non-text and out-of-model sections.
    // The first text field not ending in "Id" wins; otherwise the rightmost text column wins; with
    // no text column the result is -1.
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int c = header->logicalIndex(visual);
        if (c < 0 || c >= fModel->DisplayColumnCount() || header->isSectionHidden(c) ||
            fModel->ColumnKind(c) != TColumnKind::Text)
            continue;
        if (!fModel->ColumnField(c).endsWith(QLatin1String("Id")))
            return c;
        if (lastText < 0)
            lastText = c;
    }
    return lastText;
}

// Sets each visible section from its stored width, shrinks yielding columns in up to four stages
// while they overflow the viewport, and gives any leftover room to SpareWidthColumn.
void TDataGrid::LayoutColumns()
{
    QHeaderView* header = fView->header();
    const int target = SpareWidthColumn();
    // With no target column, the header's own last-section stretch fills the remaining room
    // instead.
    header->setStretchLastSection(target < 0);
    const int count = std::min(header->count(), fModel->DisplayColumnCount());
    // Both vectors are indexed by logical column and cover only the columns the header and the
    // model both have.
    std::vector<int> width(count, 0);
    std::vector<bool> yields(count, false);  // not chosen by the user or the design: may give way
    int total = 0;
    for (int c = 0; c < count; ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString field = fModel->ColumnField(c).toLower();
        // A column not fitted yet shows its caption whole.
        width[c] = fWidths.value(field, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
        total += width[c];
        // A designed width gives way too (never below what its values need): it was drawn for a wider
        // window than this.
        yields[c] = !fUserWidths.contains(field);
    }
    // Before the list is shown its room is not known yet: nothing gives way.
    const int room = fView->isVisible() ? fView->viewport()->width() : std::max(total, fView->viewport()->width());
    // Gives way down to the floors (a column without one keeps its width), the widest first, until
    // the columns fit the room or every column is at its floor.
    auto giveWay = [&](const std::vector<int>& floor) {
        int widest = 0;
        for (int c = 0; c < count; ++c)
            if (floor[c] >= 0)
                widest = std::max(widest, width[c]);
        auto freed = [&](int level) {
            int sum = 0;
            for (int c = 0; c < count; ++c)
                if (floor[c] >= 0)
                    sum += std::max(0, width[c] - std::max(level, floor[c]));
            return sum;
        };
        // Binary search for the highest cap level at which capping every floored column to
        // max(level, floor) still frees the whole overflow. For example, with an overflow of 50,
        // widths 300 and 200 and floors of 100, level 250 frees exactly 50, so only the 300 column
        // shrinks to 250.
        int low = 0, high = widest;  // the highest level that frees enough
        while (low < high) {
            // Rounding mid up lets the loop finish when high is low + 1; if even level 0 frees too
            // little, every floored column drops to its floor.
            const int mid = (low + high + 1) / 2;
            if (freed(mid) >= total - room)
                low = mid;
            else
                high = mid - 1;
        }
        for (int c = 0; c < count; ++c)
            if (floor[c] >= 0 && width[c] > std::max(low, floor[c])) {
                total -= width[c] - std::max(low, floor[c]);
                width[c] = std::max(low, floor[c]);
            }
    };
    // Where the columns do not all fit, the figures stay in sight: long free text (an annotation of a
    // whole page) gives way first down to its caption, then the captions of the figures and then
    // free text and codes down to a readable few characters, last the captions of the figures down
    // to their values and sums. What gives way shows elided; what still does not fit scrolls sideways.
    const int readable = fView->fontMetrics().averageCharWidth() * 8;
    // Stages run only while the columns still overflow, so a list that fits after stage 0 keeps
    // its figure captions whole.
    for (int stage = 0; stage < 4 && total > room; ++stage) {
        std::vector<int> floor(count, -1);
        for (int c = 0; c < count; ++c) {
            if (!yields[c] || header->isSectionHidden(c))
                continue;
            const bool text = !IsNumberColumn(fModel->ColumnKind(c));
            const int figures = fFigureWidths.value(fModel->ColumnField(c).toLower());
            // The header's own room (margins, filter button) comes on top of the characters shown; its
            // caption is measured in bold, as it is drawn.
            const int chrome = header->sectionSizeHint(c) -
                               QFontMetrics(Bold(header->font())).horizontalAdvance(fModel->ColumnCaption(c));
            if (stage == 0 && text)
                floor[c] = std::max(header->sectionSizeHint(c), readable + chrome);
            else if (stage == 1 && !text)
                floor[c] = std::max(figures, readable + chrome);
            else if (stage == 2 && text)
                floor[c] = readable + chrome;
            else if (stage == 3 && !text)
                floor[c] = std::max(figures, readable);
        }
        giveWay(floor);
    }
    // Only leftover room is handed out; a list that still overflows keeps its reduced widths and
    // scrolls sideways.
    if (total < room && target >= 0 && target < count)
        width[target] += room - total;
    // While fSpreading is set, the sectionResized handler ignores these resizes, so they are not
    // stored as user widths.
    fSpreading = true;
    for (int c = 0; c < count; ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) != width[c])
            header->resizeSection(c, width[c]);
    fSpreading = false;
}

// Matches case-insensitively and returns -1 when the field is not a display column.
int TDataGrid::DisplayColumn(const QString& field) const
{
    for (int c = 0; c < fModel->DisplayColumnCount(); ++c)
        if (fModel->ColumnField(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// This method and the two below return text exactly as the widget draws it, with the same bold
// font, padding and eliding. They give an empty text for fields that are not shown.
QString TDataGrid::FooterShownText(const QString& field) const
{
    const int c = DisplayColumn(field);
    return c < 0 ? QString()
                 : FittedText(QFontMetrics(Bold(fView->font())), FooterTextOf(fModel, c),
                              fView->header()->sectionSize(c) - 2 * kSumPadding);
}

QString TDataGrid::CaptionShownText(const QString& field) const
{
    const int c = DisplayColumn(field);
    return c < 0 ? QString() : fView->Header()->ShownCaption(c);
}

QString TDataGrid::GroupSumShownText(const QModelIndex& group, const QString& field) const
{
    const int c = DisplayColumn(field);
    return c < 0 ? QString()
                 : FittedText(QFontMetrics(Bold(fView->font())), GroupSumOf(fModel, group, c),
                              fView->header()->sectionSize(c) - 2 * kSumPadding);
}

bool TDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Every resize of the view's viewport changes the room the columns share, so the columns are
    // laid out again.
    if (watched == fView->viewport() && event->type() == QEvent::Resize)
        LayoutColumns();
    // Widths the user drags are kept; the header's own resizing (stretching, resets) is not.
    if (watched == fView->header()->viewport()) {
        // A press on the header viewport marks any resize up to the next release as the user's.
        if (event->type() == QEvent::MouseButtonPress)
            fUserResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            fUserResizing = false;
    }
    // Every event is passed on to the base class; nothing is filtered out here.
    return QWidget::eventFilter(watched, event);
}

void TDataGrid::SetCaptions(const TNameValueList& captions)
{
    fModel->SetCaptions(captions);
    // The group panel buttons show field captions, so they are rebuilt with the new captions.
    RebuildGroupPanel();
    // A column fitted before its caption came is widened to show the caption whole.
    QHeaderView* header = fView->header();
    for (int c = 0; c < fModel->DisplayColumnCount(); ++c) {
        const QString field = fModel->ColumnField(c).toLower();
        // Any stored width, including a user's, that is narrower than the new caption's hint grows
        // to that hint.
        if (const auto width = fWidths.find(field); width != fWidths.end() && *width < header->sectionSizeHint(c))
            *width = header->sectionSizeHint(c);
    }
    FitColumns();
}

void TDataGrid::SetCaptionLookup(TQueryModel::TCaptionLookup lookup)
{
    fModel->SetCaptionLookup(std::move(lookup));
    RebuildGroupPanel();
}

void TDataGrid::SetGridTexts(const TNameValueList& texts)
{
    // These are the texts GridText reads; rebuilding the panel refreshes the hint and the button
    // tooltips.
    fGridTexts = texts;
    RebuildGroupPanel();
}

void TDataGrid::SortBy(const QString& field, Qt::SortOrder order)
{
    // The header indicator is not set here; AfterReset sets it from the model's sort field and
    // order.
    fModel->SortByField(field, order);
}

void TDataGrid::SetSummaries(const std::vector<TSummaryItem>& items)
{
    fModel->SetSummaries(items);
    // The footer is shown only while there are summary items.
    fFooter->setVisible(!items.empty());
    fFooter->update();
}

void TDataGrid::BeforeReset()
{
    // The model's row is recorded before the reset invalidates indexes; -1 when no data row is
    // current.
    fRowBeforeReset = CurrentRow();
}

void TDataGrid::AfterReset()
{
    // Every group open again, whatever the user had closed before the rebuild.
    // expandAll would keep a persistent index of every row; with the layout still pending after
    // the reset, expanding the groups one by one only records them.
    fView->setRootIsDecorated(!fModel->GroupFields().isEmpty());
    // Groups are expanded one by one after the reset; the existing comment explains why expandAll
    // is not used.
    for (const QModelIndex& group : fModel->GroupIndexes())
        fView->expand(group);
    // The indicator goes to section -1, showing none, when there is no sort field or the sort
    // field is not a display column.
    const int column = fModel->SortField().isEmpty() ? -1 : [this] {
        for (int c = 0; c < fModel->DisplayColumnCount(); ++c)
            if (fModel->ColumnField(c).compare(fModel->SortField(), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }();
    fView->header()->setSortIndicator(column, fModel->SortOrder());
    // A row the filter now hides is not left current: the dataset's cursor follows the grid.
    if (fRowBeforeReset >= 0 && !SetCurrentRow(fRowBeforeReset))
        SelectFirstRow();
    // Refits after the rows arrive, so columns measured for the first time now have values to fit.
    FitColumns();
    RebuildGroupPanel();
    fFooter->update();
    fBandBar->update();
    const QString filterText = fModel->FilterText();
    fFilterText->setText(filterText);
    fFilterBar->setVisible(!filterText.isEmpty());
    // The tooltip is taken from the grid texts again at each reset, so later SetGridTexts calls
    // reach it.
    fClearFilter->setToolTip(GridText(QStringLiteral("ClearFilter")));
    emit GroupListReloaded();
}

int TDataGrid::CurrentRow() const
{
    // A negative value means no data row is current, as with a group row or no current index.
    return fModel->RowOf(fView->currentIndex());
}

bool TDataGrid::SetCurrentRow(int row)
{
    // Returns false, leaving the current index unchanged, when the model gives no valid index for
    // the row.
    const QModelIndex index = fModel->IndexOfRow(row);
    if (!index.isValid())
        return false;
    fView->setCurrentIndex(index);
    fView->scrollTo(index);
    return true;
}

// Scans the dataset's rows in stored order for the first exact match of the field's cell. Rows
// whose RecNoOfRow is not positive are skipped. The first match ends the search and returns
// SetCurrentRow's result; with no dataset, an empty or unknown field, or no match, it returns
// false.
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
    // Group rows give negative rows and are dropped.
    for (const QModelIndex& index : fView->selectionModel()->selectedRows())
        if (const int row = fModel->RowOf(index); row >= 0)
            rows << row;
    // Rows come back in the order the list shows them, not in the order they were selected.
    std::sort(rows.begin(), rows.end(),
              [this](int a, int b) { return fModel->PositionOfRow(a) < fModel->PositionOfRow(b); });
    return rows;
}

void TDataGrid::SetFilter(const TGridFilter& filter)
{
    fModel->SetFilter(filter);
    // The header repaints so the filter triangles match the new conditions.
    fView->header()->viewport()->update();
    emit FilterChanged();
}

TQuery::TRowFilter TDataGrid::ShownRowsFilter() const
{
    // Combines the dataset's own filter with the grid's: both must accept a row when both exist,
    // either one alone is returned as is, and null comes back when neither exists.
    TQuery::TRowFilter own = DataSet() ? DataSet()->Filter() : nullptr;
    TQuery::TRowFilter user = fModel->Filter().RowFilter();
    if (!own || !user)
        return own ? own : user;
    return [own, user](const TQuery& dataset) { return own(dataset) && user(dataset); };
}

void TDataGrid::ShowFilterPopup(const QString& field)
{
    const int column = DisplayColumn(field);
    if (column < 0)
        return;
    // Only one popup exists at a time: an earlier one, found by object name, is deleted first. The
    // new one deletes itself when closed.
    delete findChild<QWidget*>(QStringLiteral("FilterPopup"));
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("FilterPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup);
    auto* values = new QListWidget(popup);
    values->setObjectName(QStringLiteral("lstFilterValues"));
    const TFilterCondition* current = fModel->Filter().ConditionOf(field);
    // Each distinct value becomes a checkable item. An empty value shows the FilterBlanks text but
    // keeps the empty string in UserRole, which is what the filter receives. Items are checked
    // when the current AnyOf condition lists them.
    for (const QString& value : fModel->DistinctValues(field)) {
        auto* item = new QListWidgetItem(value.isEmpty() ? GridText(QStringLiteral("FilterBlanks")) : value, values);
        item->setData(Qt::UserRole, value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool picked = current && current->op == TFilterOperator::AnyOf && current->values.contains(value);
        item->setCheckState(picked ? Qt::Checked : Qt::Unchecked);
    }
    auto* condition = new QLineEdit(popup);
    condition->setObjectName(QStringLiteral("edFilterCondition"));
    condition->setPlaceholderText(GridText(QStringLiteral("FilterConditionHint")));
    // A condition other than AnyOf is shown as typed text. A one-condition filter renders it with
    // empty captions, and everything after its first space is kept.
    if (current && current->op != TFilterOperator::AnyOf) {
        TGridFilter one;
        one.Set(*current);
        condition->setText(one.Text([](const QString&) { return QString(); }).section(QLatin1Char(' '), 1));
    }
    auto* buttons = new QHBoxLayout;
    auto* apply = new QPushButton(GridText(QStringLiteral("bFilterApply")), popup);
    apply->setObjectName(QStringLiteral("bFilterApply"));
    auto* clear = new QPushButton(GridText(QStringLiteral("bFilterClear")), popup);
    clear->setObjectName(QStringLiteral("bFilterClear"));
    buttons->addWidget(apply);
    buttons->addWidget(clear);
    layout->addWidget(values);
    layout->addWidget(condition);
    layout->addLayout(buttons);
    // The popup is the context of these connections, so they end when it is deleted.
    connect(apply, &QPushButton::clicked, popup, [this, popup, field] { ApplyFilterPopup(popup, field); });
    // Return in the condition field acts like the Apply button.
    connect(condition, &QLineEdit::returnPressed, apply, &QPushButton::click);
    connect(clear, &QPushButton::clicked, popup, [this, popup, field] {
        TGridFilter filter = Filter();
        filter.Remove(field);
        popup->close();
        SetFilter(filter);
    });
    // The popup opens at the lower left of the section's filter button, mapped from header
    // viewport coordinates to the screen.
    const QRect section = fView->Header()->FilterButton(column);
    popup->move(fView->header()->viewport()->mapToGlobal(section.bottomLeft()));
    popup->show();
    condition->setFocus();
}

void TDataGrid::ApplyFilterPopup(QWidget* popup, const QString& field)
{
    // Text typed in the condition field takes precedence over the ticked values.
    TGridFilter filter = Filter();
    const QString typed = popup->findChild<QLineEdit*>(QStringLiteral("edFilterCondition"))->text().trimmed();
    if (!typed.isEmpty()) {
        const auto condition = TFilterCondition::Parse(field, typed);
        // An unparsable condition, or one that does not fit the field's column kind, shows an
        // error and leaves the popup open with the filter unchanged.
        if (!condition ||
            !condition->FitsKind(TQueryModel::MakeColumn(DataSet(), fModel->CalculatedColumns(), field).kind)) {
            // The filter stays as it was; the user corrects the condition.
            const QString text = GridText(QStringLiteral("Exception__InvalidFilter"));
            TDialogs::Error(FormatText(text.isEmpty() ? QString::fromLatin1(kInvalidFilterDefault) : text, {typed}));
            return;
        }
        filter.Set(*condition);
    } else {
        // With no typed text, the ticked values form an AnyOf condition; with none ticked, the
        // field's condition is removed.
        TFilterCondition picked{field, TFilterOperator::AnyOf, {}};
        auto* values = popup->findChild<QListWidget*>(QStringLiteral("lstFilterValues"));
        for (int i = 0; i < values->count(); ++i)
            if (values->item(i)->checkState() == Qt::Checked)
                picked.values << values->item(i)->data(Qt::UserRole).toString();
        if (picked.values.isEmpty())
            filter.Remove(field);
        else
            filter.Set(picked);
    }
    // Closing schedules the popup's deletion (WA_DeleteOnClose); this call is still running inside
    // one of its connections.
    popup->close();
    SetFilter(filter);
}

void TDataGrid::ShowHeaderMenu(const QPoint& position)
{
    // A right click outside any section still offers Clear grouping when the list is grouped. The
    // menu runs modally through exec.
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
    // Removes everything between the hint at index 0 and the trailing stretch. For example, hint,
    // two buttons and stretch make 4 items, and two takeAt(1) calls leave 2.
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
        // Clicking a field's button removes that field from the grouping and keeps the order of
        // the rest.
        connect(button, &QToolButton::clicked, this, [this, field] {
            QStringList rest = GroupFields();
            rest.removeAll(field);
            GroupBy(rest);
        });
        // Buttons are inserted after the hint, in grouping order.
        fGroupPanelLayout->insertWidget(1 + i, button);
    }
}

// ---- export

QString TDataGrid::DefaultExtension(TExportFormat format)
{
    // Every enum case returns; the empty string after the switch is reached only by a value
    // outside the enum.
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
    // The extension is added only when there is no suffix: "report" becomes "report.xlsx", while
    // "report.csv" stays as it is for every format.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + DefaultExtension(format) : fileName;
}

QString TDataGrid::Export(TExportFormat format, const QString& fileName) const
{
    // The returned path is the one actually written; the writers' exceptions pass through to the
    // caller.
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

// Defaults to the library's maximum row count per worksheet.
int TDataGrid::fSheetLineLimit = LXW_ROW_MAX;

void TDataGrid::SetSheetLineLimit(int lines)
{
    // Values of 1 or less, or above the library's maximum, fall back to the maximum. A sheet needs
    // room for its header line and at least one more line.
    fSheetLineLimit = lines > 1 && lines <= LXW_ROW_MAX ? lines : LXW_ROW_MAX;
}

namespace {
[[noreturn]] void ThrowExportFailed(const QString& text, const QString& fileName)
{
    // Accepts either a %1 or a %s placeholder: %s is turned into %1 before the file name is
    // inserted. The text is copied so the caller's string is untouched.
    const QString message = text.isEmpty() ? QString::fromLatin1(kExportFailedDefault) : text;
    throw EAppError(QString(message).replace(QStringLiteral("%s"), QStringLiteral("%1")).arg(fileName));
}

// Writes one export file; throws the export error when it cannot be opened or fully written. The
// file is replaced only when everything was written, so a failure leaves an older file whole.
void WriteExportFile(const QString& fileName, const QString& failedText, const std::function<bool(QIODevice&)>& write)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        ThrowExportFailed(failedText, fileName);
    const bool written = write(file);
    // A failed callback, a device error or a failed commit all raise the same export error.
    if (!written || file.error() != QFileDevice::NoError || !file.commit())
        ThrowExportFailed(failedText, fileName);
}

// The same for the exports written as UTF-8 text.
void WriteTextExport(const QString& fileName, const QString& failedText, const std::function<void(QTextStream&)>& write)
{
    // The stream's status is checked after flushing, so write failures still in its buffer count
    // too.
    WriteExportFile(fileName, failedText, [&](QIODevice& file) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        write(out);
        out.flush();
        return out.status() == QTextStream::Ok;
    });
}

// Thrown by TSheetWriter on any library error; ExportSpreadsheet catches it, frees the workbook
// and raises the export error.
struct TSheetFailed
{
};

// A workbook written sheet after sheet, every call checked (TSheetFailed): a sheet holds at most
// `limit` lines, a line beyond goes on to a new sheet that repeats the header line.
class TSheetWriter
{
public:
    // The header callback receives the writer and runs once on every new sheet.
    TSheetWriter(lxw_workbook* book, int limit, std::function<void(TSheetWriter&)> header)
        : fBook(book), fLimit(static_cast<lxw_row_t>(limit)), fHeader(std::move(header))
    {
    }
    // Must come before each line's cells. It opens a sheet on the first line and whenever fLine
    // reaches the limit. For example, with a limit of 3, each sheet gets a header and two lines,
    // and the third line starts a new sheet.
    void BeginLine()
    {
        if (!fSheet || fLine >= fLimit)
            AddSheet();
    }
    // Each BeginLine is paired with one EndLine after the line's cells, or the next cells land on
    // the same line.
    void EndLine() { ++fLine; }
    void String(int column, const QString& text, lxw_format* format)
    {
        // The UTF-8 temporary lives until the end of the full expression, so the library gets a
        // valid string for the whole call.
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
    // The temporary file sits in the target's folder, so the final rename stays within one
    // filesystem. Opening it creates a unique name, and closing it lets libxlsxwriter write to
    // that path.
    QTemporaryFile part(folder + QStringLiteral("/.export-XXXXXX.xlsx"));
    if (!part.open())
        ThrowExportFailed(failed, fileName);
    part.close();
    // Local 8-bit encoded paths for the C library; the byte arrays must outlive the workbook,
    // which keeps the tmpdir pointer.
    const QByteArray partPath = QFile::encodeName(part.fileName()), tmpDir = QFile::encodeName(folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written, not kept in memory
    // The library's own scratch files go in the target's folder too; the options field is a
    // non-const char pointer.
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* book = workbook_new_opt(partPath.constData(), &options);
    if (!book)
        ThrowExportFailed(failed, fileName);
    // Formats belong to the workbook and are freed with it.
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const TGridNumberFormat& nf = fModel->NumberFormat();
    lxw_format* currency = workbook_add_format(book);
    format_set_num_format(currency, SheetNumberFormat(nf.currencyDecimals).toUtf8().constData());
    lxw_format* real = workbook_add_format(book);
    format_set_num_format(real, SheetNumberFormat(nf.floatDecimals).toUtf8().constData());
    lxw_format* rate = workbook_add_format(book);
    format_set_num_format(rate, SheetNumberFormat(nf.rateDecimals).toUtf8().constData());

    const int columns = fModel->DisplayColumnCount();
    TSheetWriter sheet(book, fSheetLineLimit, [&](TSheetWriter& w) {
        for (int c = 0; c < columns; ++c)
            w.String(c, fModel->ColumnCaption(c), bold);
    });
    try {
        sheet.BeginLine();  // the first sheet and its header, also for an empty list
        // A group line puts its text, indented two spaces per level, in bold in the first column.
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
                    const auto cell = fModel->Value(row, c);  // calculated columns too
                    // A figure with a stored value is written as a number, formatted by kind;
                    // Integer gets the default format. Other cells are written as display text,
                    // and empty texts leave the cell blank.
                    if (IsNumberColumn(kind) && cell) {
                        lxw_format* format = kind == TColumnKind::Currency ? currency
                                             : kind == TColumnKind::Float  ? real
                                             : kind == TColumnKind::Rate   ? rate
                                                                           : nullptr;
                        sheet.Number(c, cell->toDouble(), format);
                    } else if (const QString text = fModel->DisplayText(row, c); !text.isEmpty()) {
                        sheet.String(c, text, nullptr);
                    }
                }
                sheet.EndLine();
            });
        // A summary line is written only when some column has a summary text; it is the last line,
        // so it needs no EndLine.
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
        // Freeing without closing writes nothing. The QTemporaryFile destructor then removes the
        // partial file.
        lxw_workbook_free(book);
        ThrowExportFailed(failed, fileName);
    } catch (...) {
        lxw_workbook_free(book);
        throw;
    }
    // workbook_close writes the file and frees the workbook in one call, so it must not be freed
    // again.
    if (workbook_close(book) != LXW_NO_ERROR)
        ThrowExportFailed(failed, fileName);
    std::error_code error;
    // The rename replaces an existing target in one step.
    std::filesystem::rename(partPath.constData(), QFile::encodeName(fileName).constData(), error);
    if (error)
        ThrowExportFailed(failed, fileName);
    // The temporary's old name no longer exists after the move, and auto-removal is turned off for
    // it.
    part.setAutoRemove(false);
    // QTemporaryFile creates owner-only files, so the exported file is opened up to owner
    // read-write and read for everyone else.
    QFile::setPermissions(
        fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void TDataGrid::ExportXml(const QString& fileName) const
{
    // Writes Grid with Columns, then Rows holding nested Group elements and Row elements, then
    // Summaries.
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
        // Group elements nest by level: a group at level L first closes open groups until only L
        // remain. For example, with 2 open, a group at level 1 closes one and opens its own,
        // leaving 2 open.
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
                // Each row goes inside the most recently opened group, with one Cell per display
                // column carrying its field name.
                xml.writeStartElement(QStringLiteral("Row"));
                for (int c = 0; c < columns; ++c) {
                    xml.writeStartElement(QStringLiteral("Cell"));
                    xml.writeAttribute(QStringLiteral("Field"), fModel->ColumnField(c));
                    xml.writeCharacters(fModel->DisplayText(row, c));
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            });
        // Groups still open are closed before Rows ends.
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
        // hasError also reports device write failures, which WriteExportFile turns into the export
        // error.
        return !xml.hasError();
    });
}

void TDataGrid::ExportHtml(const QString& fileName) const
{
    WriteTextExport(fileName, GridText(QStringLiteral("Exception__ExportFailed")), [&](QTextStream& out) {
        const int columns = fModel->DisplayColumnCount();
        // Captions, texts and summaries are HTML-escaped. The footer row is written even when
        // every summary is empty.
        out << "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n<table "
               "border=\"1\">\n<thead><tr>";
        for (int c = 0; c < columns; ++c)
            out << "<th>" << fModel->ColumnCaption(c).toHtmlEscaped() << "</th>";
        out << "</tr></thead>\n<tbody>\n";
        fModel->Walk(
            [&](int level, const QString& text) {
                // A group row spans all columns and is indented 16 pixels per level.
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
        // Two columns give lines such as "|a\t|b\t" followed by a newline.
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
                // A group line is a single cell whose text is indented two spaces per level.
                out << '|' << QString(level * 2, QLatin1Char(' ')) << text << '\t' << '\n';
            },
            [&](int, int row) { line([&](int c) { return fModel->DisplayText(row, c); }); });
        bool anySummary = false;
        for (int c = 0; c < columns; ++c)
            anySummary = anySummary || !fModel->SummaryText(c).isEmpty();
        // The summary line is written only when some column has a summary text.
        if (anySummary)
            line([&](int c) { return fModel->SummaryText(c); });
    });
}
