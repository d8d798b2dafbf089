/*
 * Builds the lookup frame: a search row, a single-selection grid bound to the member dataset
 * qryRetriever, and a bottom row with the column-width checkbox and the choose button. The stretch
 * choice is read from the user's workplace setting at construction and kept in StretchColumns; the
 * checkbox drives SetStretch from then on. ShowRows and MoveToCurrentRow translate between the
 * grid's rows and the dataset's records, since the grid can show group rows.
 */
#include "admin/Frame_DataRetriever.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "framework/DataModule.h"
#include "ui/DataGrid.h"

namespace {
QPushButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the keyword (search) and the grid (choose), never to a focused button.
    button->setAutoDefault(false);
    return button;
}

// Parses a setting text: True or False in any letter case, else a number where non-zero means
// true; ok turns false for anything else. Examples: " false " gives false with ok, "2.5" gives
// true, "yes" gives false with ok false.
bool IsTrueText(const QString& text, bool& ok)
{
    const QString value = text.trimmed();
    ok = true;
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const double number = value.toDouble(&ok);
    return ok && number != 0;
}
}  // namespace

TFrameDataRetriever::TFrameDataRetriever(QWidget* parent) : TFrameAncestor(QStringLiteral("FrameDataRetriever"), parent)
{
    pnlHeader->hide();

    pnlSearch = new QFrame(this);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    lblKeywordDefault = new QLabel(pnlSearch);
    lblKeywordDefault->setObjectName(QStringLiteral("lblKeywordDefault"));
    edKeyword = new QLineEdit(pnlSearch);
    edKeyword->setObjectName(QStringLiteral("edKeyword"));
    lblKeywordDefault->setBuddy(edKeyword);
    bSearchDefault = NewButton(pnlSearch, "bSearchDefault");
    bShiftQuery = NewButton(pnlSearch, "bShiftQuery");
    auto* search = new QHBoxLayout(pnlSearch);
    search->addWidget(lblKeywordDefault);
    search->addWidget(edKeyword, 1);
    search->addWidget(bSearchDefault);
    search->addWidget(bShiftQuery);
    FrameLayout()->addWidget(pnlSearch);

    dbgRetriever = new TDataGrid(this);
    dbgRetriever->setObjectName(QStringLiteral("dbgRetriever"));
    dsRetriever = dbgRetriever->Model();
    dsRetriever->setObjectName(QStringLiteral("dsRetriever"));
    dbgRetriever->SetDataSet(&qryRetriever);
    // The grid's own captions (group panel, header menu), as every list has them.
    if (TdmApp* dm = TdmApp::Instance())
        dbgRetriever->SetGridTexts(dm->SectionTexts(QStringLiteral("TDataGrid")));
    dbgRetriever->View()->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgRetriever->View()->header()->setSectionsMovable(true);
    FrameLayout()->addWidget(dbgRetriever, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    bRetrieve = NewButton(Panel1, "bRetrieve");
    checkAutoWidth = new QCheckBox(Panel1);
    checkAutoWidth->setObjectName(QStringLiteral("checkAutoWidth"));
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->addWidget(checkAutoWidth);
    bottom->addStretch();
    bottom->addWidget(bRetrieve);
    FrameLayout()->addWidget(Panel1);

    setTabOrder(edKeyword, bSearchDefault);
    setTabOrder(bSearchDefault, bShiftQuery);
    setTabOrder(bShiftQuery, dbgRetriever->View());
    setTabOrder(dbgRetriever->View(), checkAutoWidth);
    setTabOrder(checkAutoWidth, bRetrieve);

    InitializeFrame();
    // Connected before LoadStretchSetting, so a checkbox change made while loading also reaches
    // SetStretch.
    connect(checkAutoWidth, &QCheckBox::toggled, this, &TFrameDataRetriever::SetStretch);
    LoadStretchSetting();
}

void TFrameDataRetriever::LoadStretchSetting()
{
    const TEntryUser* user = CurrentUser();
    // Without a user or a settings manager, the checkbox stays unchecked and the header keeps its
    // initial resize mode.
    if (!user || !ConfigurationManager)
        return;
    const QString owner = TDataRetrieverQueryConstants::ManagerClassName();
    const QString key = TDataRetrieverQueryConstants::StretchGridColumnsKey();
    bool ok = false;
    bool stretch = IsTrueText(ConfigurationManager->GetConfig(owner, user->szWorkplaceId, key), ok);
    // A stored value that is no truth value takes the catalogue's default, so that a wrong setting
    // cannot keep every lookup from opening.
    if (!ok)
        stretch = IsTrueText(ConfigurationManager->GetConfigDefaultValue(owner, key), ok) && ok;
    checkAutoWidth->setChecked(stretch);
    // Called directly because setChecked emits toggled only on a change: a box that is already
    // unchecked and set to false would otherwise never apply the mode.
    SetStretch(stretch);
}

void TFrameDataRetriever::SetStretch(bool stretch)
{
    StretchColumns = stretch;
    QHeaderView* header = dbgRetriever->View()->header();
    // Stretch divides the width among all columns; Interactive lets the user size them, with the
    // last column filling whatever width remains.
    header->setSectionResizeMode(stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (!stretch)
        header->setStretchLastSection(true);
}

void TFrameDataRetriever::ShowRows()
{
    dbgRetriever->Reload();
    const QModelIndex first = dsRetriever->index(0, 0);
    // The first row is made current only when it is a data row; a leading group row is not
    // selected.
    if (first.isValid() && !dsRetriever->IsGroup(first))
        dbgRetriever->View()->setCurrentIndex(first);
}

bool TFrameDataRetriever::MoveToCurrentRow()
{
    const int row = dbgRetriever->CurrentRow();
    if (row < 0)
        return false;
    // The view's row is mapped to the dataset's record number, since the two differ once the grid
    // shows group rows.
    qryRetriever.MoveTo(dsRetriever->RecNoOfRow(row));
    return !qryRetriever.Eof();
}

TFrameDataRetriever::~TFrameDataRetriever()
{
    // The grid goes while the dataset it shows (a member, destroyed before the children) is there.
    delete dbgRetriever;
}
