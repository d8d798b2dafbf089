#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>

#include "ui/LineGrid.h"

class QToolButton;
class TNameValueList;

// The navigator of a line grid: buttons that move to the first, previous, next and last line,
// insert and delete a line, and post or cancel the current line's changes. Each button does what
// the grid's slot of the same name does; a button is enabled only where that has an effect.
class TLineNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel };

    explicit TLineNavigator(QWidget* parent = nullptr);

    // The grid the buttons act on (not owned).
    void SetGrid(TLineGrid* grid);
    // Shows only these buttons (all are shown at first).
    void SetVisibleButtons(std::initializer_list<Button> buttons);
    // The buttons' tool tips, the "TLineNavigator" section of the language file.
    void SetTexts(const TNameValueList& texts);

    QToolButton* bFirst;
    QToolButton* bPrior;
    QToolButton* bNext;
    QToolButton* bLast;
    QToolButton* bInsert;
    QToolButton* bDelete;
    QToolButton* bPost;
    QToolButton* bCancel;

private:
    void UpdateButtons();
    QToolButton* ButtonOf(Button button) const;

    QPointer<TLineGrid> fGrid;
};
