#pragma once

#include "framework/Query.h"
#include "ui/Frame_Ancestor.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataGrid;
class TQueryModel;

// The search line, the grid and the choose button of the lookup dialog. The dialog runs the
// searches; the frame shows their rows and keeps the column-width choice.
class TFrameDataRetriever : public TFrameAncestor
{
    Q_OBJECT
public:
    explicit TFrameDataRetriever(QWidget* parent = nullptr);
    ~TFrameDataRetriever() override;

    // Reads the stretch setting of the user's workplace and applies it to checkAutoWidth and the grid.
    void LoadStretchSetting();
    // Columns fill the grid's width (true) or keep their own widths (false).
    void SetStretch(bool stretch);
    // Shows the rows of qryRetriever after it was re-opened, the first row current.
    void ShowRows();
    // Moves the dataset's cursor to the grid's current row; false when no data row is current.
    bool MoveToCurrentRow();

    bool StretchColumns = false;

    QFrame* pnlSearch;
    QLabel* lblKeywordDefault;
    QLineEdit* edKeyword;
    QPushButton* bSearchDefault;
    QPushButton* bShiftQuery;
    TDataGrid* dbgRetriever;
    TQueryModel* dsRetriever;
    QFrame* Panel1;
    QPushButton* bRetrieve;
    QCheckBox* checkAutoWidth;
    TQuery qryRetriever;
};
