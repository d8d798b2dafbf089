/*
 * Turns the data browser into a report list. The constructor hides the entry buttons and date
 * filters, adds depth, object, subject and month filters, opens the memory table tbmBrowser and
 * shows it in the grid. The public constructor then fills the month pickers from a kept list; the
 * tag constructor leaves that to the descendant's FillMonths call. A workplace chosen by the user
 * enables the object and subject filters and searches again. Refresh detaches the grid, the
 * descendant refills tbmBrowser and calls BindBrowser, and PrintPreview asks the descendant's
 * CreateReport for the report.
 */
#include "ui/Frame_Report.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "framework/InterfaceFactoryObject.h"
#include "framework/PairList.h"
#include "reference/InterfaceMonthOfYear.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/PickEdit.h"
#include "ui/Report_Ancestor.h"
#include "ui/WindowOpen.h"

namespace {
// Creates a child widget of parent with an object name, so code that looks controls up by name
// finds it.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Enter in a filter edit is consumed and searches as the advanced search button.
class TSearchOnEnter : public QObject
{
public:
    TSearchOnEnter(QObject* parent, QAbstractButton* button) : QObject(parent), fButton(button) {}

protected:
    // Only Return and keypad Enter presses are taken, and returning true keeps the edit from
    // seeing them; every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        fButton->click();
        return true;
    }

private:
    QAbstractButton* fButton;
};

// A label shown and hidden with the control it names, so that a window hiding the control hides
// its label too.
class TLabelFollows : public QObject
{
public:
    // The filter is a child of the control and is deleted with it. ShowToParent and HideToParent
    // come from the control's own show and hide, not from its window's.
    TLabelFollows(QWidget* control, QLabel* label) : QObject(control), fLabel(label)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            fLabel->show();
        else if (event->type() == QEvent::HideToParent)
            fLabel->hide();
        return false;
    }

private:
    QLabel* fLabel;
};

// A widget placed on a tool bar is shown through its action, not through the widget itself; the
// loop finds the action that holds this button.
void ShowToolButton(QToolBar* toolBar, QWidget* button)
{
    // The tool bar's action hands its own enabled state to the button when it changes.
    const bool enabled = button->isEnabled();
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == button)
            action->setVisible(true);
    // Restores the state read before the action changed it, so a disabled print preview stays
    // disabled.
    button->setEnabled(enabled);
}
}  // namespace

// Delegates first, so MonthManager has already been looked up when the months are read; without a
// manager the month pickers stay empty.
TFrameReport::TFrameReport(const QString& name, QWidget* parent) : TFrameReport(name, TMonthsLater(), parent)
{
    // The months are a catalogue nobody changes: every report frame takes them from one read.
    if (MonthManager)
        FillMonths(TWindowOpen::Kept<TPairList>(QStringLiteral("months"), [this] {
                       return std::shared_ptr<const TPairList>(MonthManager->GetMonths());
                   }).get());
}

TFrameReport::TFrameReport(const QString& name, TMonthsLater, QWidget* parent) : TFrameDataBrowser(name, parent)
{
    for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty, lblDateFrom, dateFrom, lblDateTo, dateTo,
                                      lblSearchDefault, lblSearchAdvance})
        w->hide();
    ShowToolButton(toolBar, tbPrintPreview);
    BuildFilters();
    tbmBrowser.Open();
    dbgBrowser->SetDataSet(&tbmBrowser);

    // Without a factory MonthManager stays nullptr, and the public constructor fills no months.
    if (IFactoryObject* factory = Factory())
        MonthManager = factory->Get<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    // The filters follow whatever the workplace edit shows; only the user's choice searches again,
    // so that the list does not search by itself while it is created.
    connect(edWorkplace, &QComboBox::currentTextChanged, this, &TFrameReport::UpdateWorkplaceFilters);
    // activated is emitted only on the user's choice, unlike currentTextChanged, which also fires
    // when code sets the text.
    connect(edWorkplace, &QComboBox::activated, this, &TFrameReport::edWorkplaceChange);
}

// Both pickers get the same items with a blank first entry, so a blank month is a valid choice.
void TFrameReport::FillMonths(const TPairList* months)
{
    THelper::FillPickEdit(edMonthFrom, months, true);
    THelper::FillPickEdit(edMonthTo, months, true);
}

TFrameReport::~TFrameReport()
{
    ReleaseGrid();  // the grid shows tbmBrowser, which goes before the base's destructor runs
}

void TFrameReport::BuildFilters()
{
    lblDepth = Named<QLabel>(pnlFilter, "lblDepth");
    edDepth = Named<QSpinBox>(pnlFilter, "edDepth");
    lblObjectId = Named<QLabel>(pnlFilter, "lblObjectId");
    edObjectId = Named<TButtonEdit>(pnlFilter, "edObjectId");
    lblSubjectId = Named<QLabel>(pnlFilter, "lblSubjectId");
    edSubjectId = Named<TButtonEdit>(pnlFilter, "edSubjectId");
    auto* filter = static_cast<QHBoxLayout*>(pnlFilter->layout());
    for (QWidget* w : QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId})
        filter->addWidget(w);
    // Wide enough for about 18 average characters of the frame's font.
    for (TButtonEdit* edit : {edObjectId, edSubjectId})
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
    // Enter in any of these three edits runs the advanced search; each filter object is a child of
    // its edit and goes with it.
    for (QWidget* w : QList<QWidget*>{edDepth, edObjectId, edSubjectId})
        w->installEventFilter(new TSearchOnEnter(w, bSearchAdvance));

    edMonthFrom = Named<TPickEdit>(pnlSearchAdvance, "edMonthFrom");
    edMonthTo = Named<TPickEdit>(pnlSearchAdvance, "edMonthTo");
    // Each insert goes at the index the search button had and pushes earlier inserts to the right.
    // Inserting edMonthTo, lblMonthTo, edMonthFrom and lblMonthFrom there gives lblMonthFrom,
    // edMonthFrom, lblMonthTo, edMonthTo, then the button.
    const int at = AdvanceRow->indexOf(bSearchAdvance);
    lblMonthFrom = Named<QLabel>(pnlSearchAdvance, "lblMonthFrom");
    lblMonthTo = Named<QLabel>(pnlSearchAdvance, "lblMonthTo");
    for (auto [month, label] : {std::pair{edMonthTo, lblMonthTo}, std::pair{edMonthFrom, lblMonthFrom}}) {
        month->SetDropDownList(true);
        month->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // "12 ~ December" in full
        month->setMinimumContentsLength(13);
        AdvanceRow->insertWidget(at, month);
        AdvanceRow->insertWidget(at, label);
        label->setBuddy(month);
        new TLabelFollows(month, label);
    }
    ChainTabOrder({edKeywordAdvance, edMonthFrom, edMonthTo, edWorkplace, edYear, edDepth, edObjectId, edSubjectId,
                   bSearchAdvance});
}

void TFrameReport::Refresh()
{
    // The grid shows no dataset until the descendant has filled tbmBrowser and calls BindBrowser.
    dbgBrowser->SetDataSet(nullptr);
}

void TFrameReport::BindBrowser()
{
    dbgBrowser->SetDataSet(&tbmBrowser);
}

void TFrameReport::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    tbmBrowserAfterPost();
}

void TFrameReport::tbmBrowserAfterPost()
{
    // Rows in either dataset are enough to offer save, print preview and print.
    const bool rows = tbmBrowser.RecordCount() > 0 || qryBrowser->RecordCount() > 0;
    for (QWidget* w : QList<QWidget*>{tbSaveTo, tbPrintPreview, tbPrint})
        w->setEnabled(rows);
}

void TFrameReport::UpdateWorkplaceFilters()
{
    // Only the key part of the workplace text is kept: 'W01 ~ Main' gives 'W01', and the blank
    // entry gives an empty key.
    LookupAdditional = THelper::GetPickKey(edWorkplace);
    const bool chosen = !LookupAdditional.isEmpty();
    for (QWidget* w : QList<QWidget*>{edSubjectId, edObjectId, lblSubjectId, lblObjectId})
        w->setEnabled(chosen);
    // Without a workplace the object and subject ids are cleared as well as disabled, so no id
    // from an earlier workplace stays in the filter.
    if (!chosen) {
        edSubjectId->clear();
        edObjectId->clear();
    }
}

void TFrameReport::edWorkplaceChange()
{
    UpdateWorkplaceFilters();
    RefreshAgain();
}

void TFrameReport::PrintPreview()
{
    // The report keeps the rows the grid shows: the memory table's own filter and the user's.
    auto report = CreateReport(lblTitle->text(), dbgBrowser->ShownRowsFilter(), dbgBrowser->FilterText(), KeywordText);
    // A list whose CreateReport returns nullptr does nothing on print preview.
    if (report)
        report->PreparePageCount();
}

std::unique_ptr<TReportAncestor> TFrameReport::CreateReport(const QString&, const TQuery::TRowFilter&, const QString&,
                                                            const QString&)
{
    return nullptr;
}
