#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "ui/LineGrid.h"

namespace FixedAssetScreenColours {

// Cells the user cannot change, and cells picked from a list.
inline QColor ReadOnlyColor()
{
    return QColor(255, 255, 202);
}
inline QColor PickColor()
{
    return QColor(255, 204, 204);
}

// Paints a row's background under its cells unless the row is selected, in the window text colour.
class TRowBackgroundDelegate : public QStyledItemDelegate
{
public:
    TRowBackgroundDelegate(std::function<QColor(const QModelIndex&)> background, QObject* parent)
        : QStyledItemDelegate(parent), fBackground(std::move(background))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected)
            return;
        if (const QColor color = fBackground(index); color.isValid()) {
            option->backgroundBrush = color;
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::WindowText));
        }
    }

private:
    std::function<QColor(const QModelIndex&)> fBackground;
};

// Paints the background of a line grid's columns before the grid draws its cells over it: the
// grid's own cell colour is only the read-only one. Selected cells keep the selection colour.
class TColumnBackground : public QObject
{
public:
    TColumnBackground(TLineGrid* grid, QStringList columns, QColor color)
        : QObject(grid), fGrid(grid), fColumns(std::move(columns)), fColor(color)
    {
        grid->View()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched != fGrid->View()->viewport())
            return false;
        QTableView* view = fGrid->View();
        QPainter painter(view->viewport());
        const auto& columns = fGrid->Columns();
        for (int c = 0; c < int(columns.size()); ++c) {
            if (!fColumns.contains(columns[c]->objectName()) || view->isColumnHidden(c))
                continue;
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                const QRect cell = view->visualRect(view->model()->index(r, c));
                if (cell.isValid())
                    painter.fillRect(cell, fColor);
            }
        }
        return false;
    }

private:
    TLineGrid* fGrid;
    QStringList fColumns;
    QColor fColor;
};

}  // namespace FixedAssetScreenColours
