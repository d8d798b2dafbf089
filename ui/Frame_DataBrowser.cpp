/*
 * Implements the list frame: the constructor stacks the simple and advanced search panels, the
 * grid and the action panel into the frame layout in that order. It then takes the workplace and
 * configuration managers from the factory and reads the financial year. A search runs from a
 * guarded button: Search reads the keyword, calls the descendant's Refresh, then QueryAfterOpen
 * reloads the grid, returns to LastPosition and enables the record buttons by row count. While
 * fOpening is set, row changes in the grid do not overwrite LastPosition, so the reload can return
 * to the row the user left. A descendant calls InitializeBrowser after its own construction, once
 * the frame's texts can be applied.
 */
#include "ui/Frame_DataBrowser.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "admin/InterfaceConfiguration.h"
#include "framework/DataModule.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/ServerWait.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FinancialYearFallback.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/SaveLocation.h"
#include "ui/WindowOpen.h"

namespace {
const QString kLedgerOwner = QStringLiteral("TLedger");
const QString kFinancialYearKey = QStringLiteral("Ledger - financial year");
const QString kDateLimitDefault =
    QStringLiteral("System can not search the entries that are older than the date of 1 January %d.");
// The open bounds used by the date range when a date edit holds no valid date.
const QDate kNoDateFrom(1900, 1, 1);
const QDate kNoDateTo(9999, 12, 31);

// The parent takes ownership of the widget. The object name is also the key ExportTo looks a menu
// item's title up by.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Gives the save dialog's filter string for each export format, each with an "All" entry after its
// own pattern. A value missing from the switch yields an empty filter.
QString FilterOf(TExportFormat format)
{
    switch (format) {
        case TExportFormat::Spreadsheet:
            return QStringLiteral("Spreadsheet (*.xlsx);;All (*.*)");
        case TExportFormat::Xml:
            return QStringLiteral("XML (*.xml);;All (*.*)");
        case TExportFormat::Html:
            return QStringLiteral("HTML (*.htm *.html);;All (*.*)");
        case TExportFormat::Text:
            return QStringLiteral("Text File (*.txt *.csv);;All (*.*)");
    }
    return QString();
}

// Enter in an edit: consumed, then the action.
class TEnterFilter : public QObject
{
public:
    TEnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), fAction(std::move(action)) {}

protected:
    // Only Return and keypad Enter key presses are consumed; returning true keeps the edit from
    // handling them. Every other event passes on unchanged.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        fAction();
        return true;
    }

private:
    std::function<void()> fAction;
};

// The workplaces, kept for the session.
std::shared_ptr<const TPairList> Workplaces(IWorkplace* workplaces)
{
    return TWindowOpen::Kept<TPairList>(QStringLiteral("workplaces"), [workplaces] {
        return std::shared_ptr<const TPairList>(workplaces->GetEntryPairData());
    });
}
}  // namespace

// Looks the id up in the session's list first, so "wp1" finds the entry keyed "WP1". Null pairs
// are skipped.
QString WindowWorkplaceName(IWorkplace* workplaces, const QString& workplaceId)
{
    // The list's name when the list holds the workplace (the server compares ids without regard
    // to case).
    if (const auto list = Workplaces(workplaces))
        for (const auto& pair : *list)
            if (pair && pair->Key.compare(workplaceId, Qt::CaseInsensitive) == 0)
                return pair->Value;
    // Otherwise the manager is asked; the name stays empty when it fills nothing.
    QString name;
    workplaces->GetWorkplaceName(workplaceId, name);
    return name;
}

// The label's own handling runs first; without an onClick a press does nothing more.
void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (onClick)
        onClick();
}

// The delegated constructor has built every control, so ApplyShape can reach the grid, bEmpty and
// the search panels.
TFrameDataBrowser::TFrameDataBrowser(const QString& name, TBrowserShape shape, QWidget* parent)
    : TFrameDataBrowser(name, parent)
{
    fShape = std::move(shape);
    ApplyShape();
}

// The query is created in the initializer list, before the grid is bound to it.
TFrameDataBrowser::TFrameDataBrowser(const QString& name, QWidget* parent)
    : TFrameAncestor(name, parent), qryBrowser(std::make_unique<TQuery>())
{
    AddBaseTexts(QStringLiteral("FrameDataBrowser"));
    BuildSearchPanels();
    dbgBrowser = Named<TDataGrid>(this, "dbgBrowser");
    dbgBrowser->SetDataSet(qryBrowser.get());
    if (TdmApp* dm = TdmApp::Instance())
        dbgBrowser->SetGridTexts(dm->SectionTexts(QStringLiteral("TDataGrid")));
    // Stretch 1 gives the grid the spare height, leaving the search and action panels at their
    // natural height.
    FrameLayout()->addWidget(dbgBrowser, 1);
    BuildActionPanel();

    // Without a factory both managers stay null; FillWorkplaces and LoadFinancialYear check for
    // that.
    if (IFactoryObject* factory = Factory()) {
        WorkplaceManager = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
        BrowserConfigurationManager = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    }
    // May throw EAppError out of the constructor when the stored year is not an integer.
    LoadFinancialYear();
    LastPosition = std::make_unique<TEntryPairData>();

    // The click goes through the button's guarded handler, so Enter does nothing while bEdit is
    // disabled or hidden.
    connect(dbgBrowser, &TDataGrid::EnterPressed, bEdit, &QPushButton::click);
    connect(dbgBrowser, &TDataGrid::DoubleClicked, this, [this] {
        if (bEdit->isEnabled() && pnlAction->isVisibleTo(this))
            bEdit->click();
    });
    // A grid filter changes the visible row count, so the record buttons are enabled again by it.
    connect(dbgBrowser, &TDataGrid::FilterChanged, this, [this] { EnableRecordButtons(); });
    // Row moves during a search's reload are ignored, so LastPosition keeps the row to return to.
    connect(dbgBrowser, &TDataGrid::CurrentRowChanged, this, [this] {
        if (!fOpening)
            QueryAfterScroll();
    });
}

TFrameDataBrowser::~TFrameDataBrowser()
{
    ReleaseGrid();
}

void TFrameDataBrowser::ReleaseGrid()
{
    // Members go before the children: a grid that lays itself out once more while the frame
    // closes would read a dataset that is gone. The grid goes first, while its dataset is there.
    delete dbgBrowser;
    // Nulled so a later call, such as the base destructor's after a descendant's, deletes nothing.
    dbgBrowser = nullptr;
}

// Calculated columns are added before SetColumns and GroupBy, which may name them. An empty
// columns or group list leaves the grid's own setting.
void TFrameDataBrowser::ApplyShape()
{
    for (const auto& column : fShape.calculated)
        dbgBrowser->AddCalculatedColumn(column);
    if (!fShape.columns.isEmpty())
        dbgBrowser->SetColumns(fShape.columns);
    if (!fShape.groupFields.isEmpty())
        dbgBrowser->GroupBy(fShape.groupFields);
    bEmpty->setVisible(fShape.canEmpty);
    if (fShape.simpleSearchOnly) {
        // Hiding the link leaves no way to switch, so the advanced panel is never shown.
        lblSearchDefault->hide();
        pnlSearchAdvance->setEnabled(false);
    }
}

// Eof is taken as "no current row".
QString TFrameDataBrowser::Value(const QString& field) const
{
    return qryBrowser->Eof() ? QString() : qryBrowser->FieldByName(field).AsString();
}

// pnlSearch hidden means the advanced search is shown. The keyword is the one the last Search
// stored, not the edits' current text. Example: simple search with dateFrom 2024-01-01 gives the
// range 2024-01-01 to 9999-12-31 and year 0.
TBrowseFilter TFrameDataBrowser::Filter() const
{
    TBrowseFilter filter;
    filter.SetKeyword(fKeyword);
    QString workplaceId;
    if (pnlSearch->isHidden() && !pnlFilter->isHidden())
        workplaceId = THelper::GetPickKey(edWorkplace);
    else if (const TEntryUser* user = CurrentUser())
        workplaceId = user->szWorkplaceId;
    filter.SetWorkplace(workplaceId);
    const QDate from = dateFrom->Date().isValid() ? dateFrom->Date() : kNoDateFrom;
    QDate to = dateTo->Date().isValid() ? dateTo->Date() : kNoDateTo;
    if (!pnlSearch->isHidden())
        to = kNoDateTo;  // the simple search has no upper bound
    filter.SetDateRange(from, to);
    filter.SetYear(pnlFilter->isHidden() ? 0 : edYear->value());
    filter.SetDocument(fShape.document);
    return filter;
}

// Mode 0 with an empty key; the title key is "DialogEdit" + entity + "__TitleAdd".
void TFrameDataBrowser::AddEntry()
{
    if (fShape.dialog)
        fShape.dialog(*this, QString(), fTexts.Value(DialogName() + QStringLiteral("__TitleAdd")), 0);
}

// Mode 1 with the current row's value of the last key field; a shape without key fields passes an
// empty key.
void TFrameDataBrowser::EditEntry()
{
    if (fShape.dialog && !qryBrowser->Eof())
        fShape.dialog(*this, fShape.keyFields.isEmpty() ? QString() : Value(fShape.keyFields.last()),
                      fTexts.Value(DialogName() + QStringLiteral("__TitleEdit")), 1);
}

void TFrameDataBrowser::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    QStringList values;
    // The values follow confirmFields' order, one for each "%s" place in the question.
    for (const QString& field : fShape.confirmFields)
        values << Value(field);
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__Delete") + EntityName()), values))
        return;
    DeleteRecord();
    // Searches again through the search button, so the grid drops the deleted row.
    RefreshAgain();
}

void TFrameDataBrowser::QueryAfterScroll()
{
    if (!fShape.keyFields.isEmpty())
        StoreLastPosition(fShape.keyFields.last());
}

QString TFrameDataBrowser::EntityName() const
{
    static const QString prefix = QStringLiteral("FrameDataBrowser");
    // A name without the prefix is used whole.
    return Name().startsWith(prefix) ? Name().mid(prefix.size()) : Name();
}

QString TFrameDataBrowser::DialogName() const
{
    return QStringLiteral("DialogEdit") + EntityName();
}

// InitializeFrame comes first so the controls have their texts. The user's workplace is written
// only after FillWorkplaces, which clears the edit. ResetDateRange needs FinancialYear, which the
// constructor has read.
void TFrameDataBrowser::InitializeBrowser()
{
    InitializeFrame();
    FillWorkplaces();
    if (const TEntryUser* user = CurrentUser(); user && WorkplaceManager) {
        edWorkplace->SetText(
            THelper::PickText(user->szWorkplaceId, WindowWorkplaceName(WorkplaceManager, user->szWorkplaceId)));
    }
    LoadTexts();
    ResetDateRange();
}

void TFrameDataBrowser::BuildSearchPanels()
{
    pnlSearch = Named<QFrame>(this, "pnlSearch");
    lblKeywordDefault = Named<QLabel>(pnlSearch, "lblKeywordDefault");
    edKeyword = Named<QLineEdit>(pnlSearch, "edKeyword");
    bSearchDefault = Named<QPushButton>(pnlSearch, "bSearchDefault");
    lblSearchDefault = Named<TLinkLabel>(pnlSearch, "lblSearchDefault");
    auto* simple = new QHBoxLayout(pnlSearch);
    for (QWidget* w : QList<QWidget*>{lblKeywordDefault, edKeyword, bSearchDefault, lblSearchDefault})
        simple->addWidget(w);
    simple->addStretch();
    FrameLayout()->addWidget(pnlSearch);

    pnlSearchAdvance = Named<QFrame>(this, "pnlSearchAdvance");
    lblKeywordAdvance = Named<QLabel>(pnlSearchAdvance, "lblKeywordAdvance");
    edKeywordAdvance = Named<QLineEdit>(pnlSearchAdvance, "edKeywordAdvance");
    bSearchAdvance = Named<QPushButton>(pnlSearchAdvance, "bSearchAdvance");
    lblSearchAdvance = Named<TLinkLabel>(pnlSearchAdvance, "lblSearchAdvance");
    lblDateFrom = Named<QLabel>(pnlSearchAdvance, "lblDateFrom");
    dateFrom = Named<TDateEdit>(pnlSearchAdvance, "dateFrom");
    lblDateTo = Named<QLabel>(pnlSearchAdvance, "lblDateTo");
    dateTo = Named<TDateEdit>(pnlSearchAdvance, "dateTo");
    pnlFilter = Named<QFrame>(pnlSearchAdvance, "pnlFilter");
    lblWorkplace = Named<QLabel>(pnlFilter, "lblWorkplace");
    edWorkplace = Named<TPickEdit>(pnlFilter, "edWorkplace");
    // The pick edit is a drop-down list only, with no free text.
    edWorkplace->SetDropDownList(true);
    // "WP1 ~ Head Office" in full, and room for it before the list is filled.
    edWorkplace->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    edWorkplace->setMinimumContentsLength(16);
    lblYear = Named<QLabel>(pnlFilter, "lblYear");
    edYear = Named<QSpinBox>(pnlFilter, "edYear");
    // 0 is the lowest value and means no year.
    edYear->setRange(0, 9999);
    edYear->setSpecialValueText(QStringLiteral(" "));  // 0 shows empty: no year filter
    auto* filter = new QHBoxLayout(pnlFilter);
    filter->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : QList<QWidget*>{lblWorkplace, edWorkplace, lblYear, edYear})
        filter->addWidget(w);
    // The filter row stays hidden and disabled until a descendant shows it. Filter() reads
    // edWorkplace only while the row is shown.
    pnlFilter->hide();
    pnlFilter->setEnabled(false);
    // Keyword, dates and the search button on one row, the filters on a row of their own below:
    // on one row they squeezed the keyword and the workplace to nothing.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    edKeywordAdvance->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    for (TDateEdit* date : {dateFrom, dateTo})
        date->setFixedWidth(digits + 16);
    edYear->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 32);
    auto* advance = new QVBoxLayout(pnlSearchAdvance);
    AdvanceRow = new QHBoxLayout;
    for (QWidget* w : QList<QWidget*>{lblKeywordAdvance, edKeywordAdvance, lblDateFrom, dateFrom, lblDateTo, dateTo,
                                      bSearchAdvance, lblSearchAdvance})
        AdvanceRow->addWidget(w);
    AdvanceRow->addStretch();
    advance->addLayout(AdvanceRow);
    advance->addWidget(pnlFilter, 0, Qt::AlignLeft);
    // Tab runs keyword, dates, filters, then the search button, whichever row each control sits
    // on.
    ChainTabOrder({edKeywordAdvance, dateFrom, dateTo, edWorkplace, edYear, bSearchAdvance});
    pnlSearchAdvance->hide();
    FrameLayout()->addWidget(pnlSearchAdvance);

    for (TLinkLabel* link : {lblSearchDefault, lblSearchAdvance}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        link->setStyleSheet(QStringLiteral("color: blue"));
        link->setCursor(Qt::PointingHandCursor);
        // Both links call the same toggle, each from the panel that is currently shown.
        link->onClick = [this] { SwitchSearch(); };
    }
    // Every search goes through Guarded, so Enter in an advanced edit is ignored while its button
    // is disabled or hidden.
    auto search = [this](QPushButton* button) { Guarded(button, [this] { Search(); }); };
    connect(bSearchDefault, &QPushButton::clicked, this, [=, this] { search(bSearchDefault); });
    connect(bSearchAdvance, &QPushButton::clicked, this, [=, this] { search(bSearchAdvance); });
    edKeyword->installEventFilter(new TEnterFilter(edKeyword, [this] { bSearchDefault->click(); }));
    for (QWidget* w : QList<QWidget*>{edKeywordAdvance, edYear})
        w->installEventFilter(new TEnterFilter(w, [=, this] { search(bSearchAdvance); }));
    // CheckDateRange throws on a date before the financial year; Attempt runs it for each edit.
    auto dateRule = [this](TDateEdit* edit) { Attempt([this, edit] { CheckDateRange(edit); }); };
    // dateFrom is checked when editing finishes, dateTo on every date change. Resetting dateTo to
    // the first day sends one more change, which then passes the check.
    connect(dateFrom, &QLineEdit::editingFinished, this, [=, this] { dateRule(dateFrom); });
    connect(dateTo, &TDateEdit::dateChanged, this, [=, this] { dateRule(dateTo); });
}

void TFrameDataBrowser::BuildActionPanel()
{
    pnlAction = Named<QFrame>(this, "pnlAction");
    bAdd = Named<QPushButton>(pnlAction, "bAdd");
    bEdit = Named<QPushButton>(pnlAction, "bEdit");
    bDelete = Named<QPushButton>(pnlAction, "bDelete");
    bEmpty = Named<QPushButton>(pnlAction, "bEmpty");
    bPrint = Named<QPushButton>(pnlAction, "bPrint");
    // The record buttons stay disabled until QueryAfterOpen finds rows.
    for (QPushButton* b : {bEdit, bDelete, bEmpty, bPrint})
        b->setEnabled(false);
    bPrint->hide();
    toolBar = Named<QToolBar>(pnlAction, "toolBar");
    tbSaveTo = Named<QToolButton>(toolBar, "tbSaveTo");
    menuSaveTo = Named<QMenu>(tbSaveTo, "menuSaveTo");
    auto item = [this](const char* name) {
        auto* action = menuSaveTo->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    menuSaveToXLS = item("menuSaveToXLS");
    menuSaveToXML = item("menuSaveToXML");
    menuSaveToHTML = item("menuSaveToHTML");
    menuSaveToText = item("menuSaveToText");
    tbSaveTo->setMenu(menuSaveTo);
    tbSaveTo->setPopupMode(QToolButton::MenuButtonPopup);
    tbPrintPreview = Named<QToolButton>(toolBar, "tbPrintPreview");
    tbPrint = Named<QToolButton>(toolBar, "tbPrint");
    toolBar->addWidget(tbSaveTo);
    // addWidget returns the toolbar action that holds the button. Hiding that action hides the
    // button, so showing the button means showing the action, not the widget.
    toolBar->addWidget(tbPrintPreview)->setVisible(false);
    toolBar->addWidget(tbPrint)->setVisible(false);
    for (QToolButton* b : {tbSaveTo, tbPrintPreview, tbPrint})
        b->setEnabled(false);
    auto* layout = new QHBoxLayout(pnlAction);
    for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty, bPrint})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(toolBar);
    FrameLayout()->addWidget(pnlAction);

    connect(bAdd, &QPushButton::clicked, this, [this] { Guarded(bAdd, [this] { AddEntry(); }); });
    connect(bEdit, &QPushButton::clicked, this, [this] { Guarded(bEdit, [this] { EditEntry(); }); });
    connect(bDelete, &QPushButton::clicked, this, [this] { Guarded(bDelete, [this] { DeleteEntry(); }); });
    connect(bEmpty, &QPushButton::clicked, this, [this] { Guarded(bEmpty, [this] { EmptyEntries(); }); });
    connect(bPrint, &QPushButton::clicked, this, [this] { Guarded(bPrint, [this] { PrintEntry(); }); });
    // Each print button calls its member function through a pointer, after its name is shown on
    // the status panel.
    for (auto [button, action] : {std::pair{tbPrint, &TFrameDataBrowser::PrintAction},
                                  std::pair{tbPrintPreview, &TFrameDataBrowser::PrintPreview}})
        connect(button, &QToolButton::clicked, this, [this, button = button, action = action] {
            ShowStatusName(button->objectName());
            Guarded(button, [this, action] { (this->*action)(); });
        });
    // The button's main part exports a spreadsheet, the same as the menu's first item.
    connect(tbSaveTo, &QToolButton::clicked, this, [this] { ExportTo(TExportFormat::Spreadsheet, menuSaveToXLS); });
    for (auto [action, format] :
         {std::pair{menuSaveToXLS, TExportFormat::Spreadsheet}, std::pair{menuSaveToXML, TExportFormat::Xml},
          std::pair{menuSaveToHTML, TExportFormat::Html}, std::pair{menuSaveToText, TExportFormat::Text}})
        connect(action, &QAction::triggered, this,
                [this, action = action, format = format] { ExportTo(format, action); });
    // The default save dialog proposes a path from the export source's title. It can be replaced,
    // for example by a provider that returns a fixed name.
    SaveFileNameProvider = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, ProposedSavePath(ExportSource->lblTitle->text()), filter);
    };
}

// Visibility is judged relative to the frame, so a button counts as usable while the frame itself
// is not yet shown. isVisibleTo takes a non-const widget, hence the cast.
bool TFrameDataBrowser::IsUsable(const QWidget* button) const
{
    return button->isEnabled() && button->isVisibleTo(const_cast<TFrameDataBrowser*>(this));
}

void TFrameDataBrowser::Guarded(QObject* component, const std::function<void()>& action)
{
    // Only widgets are checked; a QAction always goes on to Guard.
    if (auto* widget = qobject_cast<QWidget*>(component); widget && !IsUsable(widget))
        return;
    Guard(component, action);
}

void TFrameDataBrowser::LoadTexts()
{
    DateLimitText = fTexts.Value(DateOutOfRangeKey());
    AccessViolationText = fTexts.Value(AccessViolationKey());
}

void TFrameDataBrowser::LoadFinancialYear()
{
    const TEntryUser* user = CurrentUser();
    if (!user || !BrowserConfigurationManager)
        return;
    // One statement whether the year is stored or only the catalogue default; in a window opening
    // the base has read it with the other settings.
    const QString text = *TWindowOpen::Kept<QString>(TWindowOpen::FinancialYearKey(user->szWorkplaceId), [&] {
        return std::make_shared<const QString>(
            BrowserConfigurationManager->GetConfigs(user->szWorkplaceId, {{kLedgerOwner, kFinancialYearKey}}).value(0));
    });
    bool ok = false;
    // Example: " 2024 " reads as 2024, while "" fails. A failure then uses the catalogue default
    // when the fallback is active, or else throws.
    FinancialYear = text.trimmed().toInt(&ok);
    if (!ok && TFinancialYearFallback::Active())
        FinancialYear =
            BrowserConfigurationManager->GetConfigDefaultValue(kLedgerOwner, kFinancialYearKey).trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

void TFrameDataBrowser::FillWorkplaces()
{
    edWorkplace->clear();
    // With no manager the pick edit gets a single empty item.
    if (!WorkplaceManager) {
        edWorkplace->addItem(QString());
        return;
    }
    const auto list = Workplaces(WorkplaceManager);
    THelper::FillPickEdit(edWorkplace, list.get(), true);
    // An empty item is also added when the list came back null.
    if (!list)
        edWorkplace->addItem(QString());
}

void TFrameDataBrowser::ResetDateRange()
{
    // Example: FinancialYear 2023 gives 2023-01-01 to 9999-12-31. A year of 0 starts the range at
    // 1 January of the current year instead.
    dateFrom->SetDate(QDate(FinancialYear > 0 ? FinancialYear : QDate::currentDate().year(), 1, 1));
    dateTo->SetDate(kNoDateTo);
}

void TFrameDataBrowser::CheckDateRange(TDateEdit* edit)
{
    // No rule without a financial year, or when older dates are allowed.
    if (AllowOlderDates || FinancialYear <= 0)
        return;
    // An empty dateFrom counts as 1900-01-01 and so always fails. An empty dateTo counts as
    // 9999-12-31 and passes.
    const QDate date = edit->Date().isValid() ? edit->Date() : (edit == dateFrom ? kNoDateFrom : kNoDateTo);
    const QDate first(FinancialYear, 1, 1);
    if (date >= first)
        return;
    // The edit is reset to the first day before the throw, so it already shows a valid date when
    // the error box appears.
    edit->setFocus();
    edit->SetDate(first);
    const QString text = DateLimitText.isEmpty() ? kDateLimitDefault : DateLimitText;
    // The text's "%d" is turned into "%s" for FormatText. With year 2023 the default text ends "1
    // January 2023.".
    DateLimitText =
        FormatText(QString(text).replace(QStringLiteral("%d"), QStringLiteral("%s")), {QString::number(FinancialYear)});
    throw EAppError(DateLimitText);
}

std::unique_ptr<TEntryDateConstraint> TFrameDataBrowser::GetDateConstraint() const
{
    auto c = std::make_unique<TEntryDateConstraint>();
    // Builds the same range as Filter(), as SQL date texts.
    const QDate from = dateFrom->Date().isValid() ? dateFrom->Date() : kNoDateFrom;
    QDate to = dateTo->Date().isValid() ? dateTo->Date() : kNoDateTo;
    if (!pnlSearch->isHidden())
        to = kNoDateTo;  // the simple search has no upper bound
    c->szDateFrom = TSql::Date(from).Text();
    c->szDateTo = TSql::Date(to).Text();
    return c;
}

QString TFrameDataBrowser::GetYearFilter() const
{
    // "%" when the spin box is 0, which shows empty; otherwise the year as digits.
    return edYear->value() == 0 ? QStringLiteral("%") : QString::number(edYear->value());
}

void TFrameDataBrowser::SwitchSearch()
{
    // pnlSearch hidden means the advanced search is shown, so the switch goes to the simple one.
    const bool toSimple = pnlSearch->isHidden();
    pnlSearch->setVisible(toSimple);
    pnlSearchAdvance->setVisible(!toSimple);
    if (toSimple) {
        edKeyword->setFocus();
        // The dates go back to the financial year's start, because the simple search keeps the
        // lower date bound.
        ResetDateRange();
    } else {
        edKeywordAdvance->setFocus();
    }
}

void TFrameDataBrowser::Search()
{
    fKeyword = (pnlSearch->isHidden() ? edKeywordAdvance : edKeyword)->text().trimmed();
    KeywordText = TSql::Keyword(fKeyword).Text();
    fOpening = true;
    try {
        // The long-run object lives only for the try block, so it ends before the grid is
        // reloaded.
        std::optional<TLongStatements> longRun;
        if (RunsLong)
            longRun.emplace();
        Refresh();
    } catch (...) {
        fOpening = false;
        throw;  // the buttons keep their state
    }
    QueryAfterOpen();
    fOpening = false;
}

void TFrameDataBrowser::QueryAfterOpen()
{
    // The flag is saved and restored because Search calls this with the flag already set. Setting
    // it here also covers a call from elsewhere.
    const bool wasOpening = fOpening;
    fOpening = true;
    dbgBrowser->Reload();
    // Locate moves the current row, and the set flag keeps that move from overwriting
    // LastPosition. An empty key leaves the row where Reload put it.
    if (LastPosition && !LastPosition->Key.isEmpty())
        dbgBrowser->Locate(LastPosition->Key, LastPosition->Value);
    fOpening = wasOpening;
    EnableRecordButtons();
}

void TFrameDataBrowser::EnableRecordButtons()
{
    // The rows the grid shows: a user filter that hides every row leaves nothing to edit or print.
    const bool rows = dbgBrowser->RowCount() > 0;
    // The export and print buttons follow the same rule as the record buttons.
    for (QWidget* w : QList<QWidget*>{bEdit, bDelete, bEmpty, bPrint, tbSaveTo, tbPrintPreview, tbPrint})
        w->setEnabled(rows);
}

// The button of whichever search panel is shown is clicked, so Guarded checks it as it would a
// user's click.
void TFrameDataBrowser::RefreshAgain()
{
    (pnlSearch->isHidden() ? bSearchAdvance : bSearchDefault)->click();
}

void TFrameDataBrowser::ExportTo(TExportFormat format, QAction* item)
{
    ShowStatusName(item->objectName());
    // Guard is given the menu item, and item->objectName() also keys the dialog title. An empty
    // file name, such as a cancelled dialog, writes nothing.
    Guard(item, [&] {
        const QString title = fTexts.Value(item->objectName());
        const QString chosen = SaveFileNameProvider ? SaveFileNameProvider(title, FilterOf(format)) : QString();
        if (!chosen.isEmpty())
            RememberSaveFolder(ExportSource->dbgBrowser->Export(format, chosen));
    });
}

void TFrameDataBrowser::resizeEvent(QResizeEvent* event)
{
    TFrameAncestor::resizeEvent(event);
    const TEntryUser* user = CurrentUser();
    // Checked again on every resize. Without a user, or with none of WorkplaceSelectGroups among
    // the user's groups, the workplace pick stays disabled.
    edWorkplace->setEnabled(user && THelper::IsAnyGroupInList(user->Groups, WorkplaceSelectGroups));
}

void TFrameDataBrowser::ChainTabOrder(const QList<QWidget*>& controls)
{
    // Each control is linked to the one before it; a list of fewer than two does nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

bool TFrameDataBrowser::ConfirmDelete(const QString& question, const QStringList& values) const
{
    return TDialogs::Confirm(FormatText(question, values)) == TModalResult::mrYes;
}

void TFrameDataBrowser::StoreLastPosition(const QString& keyField)
{
    // Without a current row the previous position is kept.
    if (qryBrowser->Eof())
        return;
    LastPosition->Key = keyField;
    LastPosition->Value = qryBrowser->FieldByName(keyField).AsString();
}
