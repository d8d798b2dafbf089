/*
 * A row of tool buttons that drive a TLineGrid. Each button calls one grid slot on the grid given
 * to SetGrid. UpdateButtons enables each button from the grid's row count, current row, edit state
 * and lock. SetGrid subscribes to the grid's StateChanged, so the enabling follows the grid.
 * Without a grid every button is disabled and clicks do nothing. Tool tips come from a name-value
 * section, keyed by each button's object name.
 */
#include "ui/LineNavigator.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <functional>

#include "framework/DataModule.h"
#include "ui/LanguageCaptions.h"
#include "ui/LineGrid.h"

TLineNavigator::TLineNavigator(QWidget* parent) : QWidget(parent)
{
    // Icons with tool tips of its own: the window's captions do not name these buttons.
    setProperty(kOwnTextsProperty, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Each button's slot reads fGrid at click time, so it uses a grid set or replaced later. A
    // QPointer that has turned null after the grid's destruction makes the click a no-op.
    auto makeButton = [&](const char* name, QStyle::StandardPixmap icon, std::function<void(TLineGrid&)> action) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(style()->standardIcon(icon));
        button->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus and its current cell
        connect(button, &QToolButton::clicked, this, [this, action] {
            if (fGrid)
                action(*fGrid);
        });
        layout->addWidget(button);
        return button;
    };
    bFirst = makeButton("bFirst", QStyle::SP_MediaSkipBackward, &TLineGrid::First);
    bPrior = makeButton("bPrior", QStyle::SP_MediaSeekBackward, &TLineGrid::Prior);
    bNext = makeButton("bNext", QStyle::SP_MediaSeekForward, &TLineGrid::Next);
    bLast = makeButton("bLast", QStyle::SP_MediaSkipForward, &TLineGrid::Last);
    bInsert = makeButton("bInsert", QStyle::SP_FileDialogNewFolder, &TLineGrid::InsertRow);
    bDelete = makeButton("bDelete", QStyle::SP_TrashIcon, &TLineGrid::DeleteRow);
    bPost = makeButton("bPost", QStyle::SP_DialogApplyButton, &TLineGrid::Post);
    bCancel = makeButton("bCancel", QStyle::SP_DialogCancelButton, &TLineGrid::Cancel);
    layout->addStretch();
    if (TdmApp* dm = TdmApp::Instance())
        SetTexts(dm->SectionTexts(QStringLiteral("TLineNavigator")));
    // With no grid yet, this disables every button.
    UpdateButtons();
}

void TLineNavigator::SetGrid(TLineGrid* grid)
{
    // Drops every connection from the old grid to this navigator, so the old grid's StateChanged
    // no longer updates these buttons.
    if (fGrid)
        disconnect(fGrid, nullptr, this, nullptr);
    fGrid = grid;
    if (fGrid)
        connect(fGrid, &TLineGrid::StateChanged, this, &TLineNavigator::UpdateButtons);
    UpdateButtons();
}

QToolButton* TLineNavigator::ButtonOf(Button button) const
{
    // The entries follow the order of the Button enum, which indexes this array.
    const QToolButton* buttons[] = {bFirst, bPrior, bNext, bLast, bInsert, bDelete, bPost, bCancel};
    return const_cast<QToolButton*>(buttons[button]);
}

void TLineNavigator::SetVisibleButtons(std::initializer_list<Button> buttons)
{
    // Relies on nbFirst to nbCancel being contiguous. A button not in the list is hidden, and one
    // listed twice is simply shown.
    for (int b = nbFirst; b <= nbCancel; ++b)
        ButtonOf(static_cast<Button>(b))->setVisible(std::find(buttons.begin(), buttons.end(), b) != buttons.end());
}

void TLineNavigator::SetTexts(const TNameValueList& texts)
{
    for (int b = nbFirst; b <= nbCancel; ++b) {
        QToolButton* button = ButtonOf(static_cast<Button>(b));
        // Keyed by the object name, e.g. "bFirst"; each button is set from the section, whatever
        // the section holds for that name.
        button->setToolTip(texts.Value(button->objectName()));
    }
}

void TLineNavigator::UpdateButtons()
{
    const int rows = fGrid ? fGrid->RowCount() : 0;
    const int row = fGrid ? fGrid->CurrentRow() : -1;
    // Example: with 3 rows and current row 2, First and Prior are enabled but Next and Last are
    // not. With rows but no current row (-1), First, Next and Last are enabled and Prior is not.
    const bool onLine = row >= 0 && row < rows;
    const bool modified = fGrid && (fGrid->IsModified() || fGrid->IsEditing());
    bFirst->setEnabled(rows > 0 && row != 0);
    bPrior->setEnabled(row > 0);
    bNext->setEnabled(rows > 0 && row < rows - 1);
    bLast->setEnabled(rows > 0 && row != rows - 1);
    const bool locked = fGrid && fGrid->IsLocked();
    bInsert->setEnabled(fGrid != nullptr && !locked);
    bDelete->setEnabled(onLine && !locked);
    bPost->setEnabled(modified);
    bCancel->setEnabled(modified);
}
