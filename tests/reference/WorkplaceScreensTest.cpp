/*
 * GUI tests for the workplace list frame, its edit dialog, and the base list's search panel,
 * driven with QTest. The fixture removes workplaces whose id starts with "T", makes sure WP1
 * exists and logs on a clerk there. Its answer hook records every message box and answers
 * confirmations with `answer` (Yes unless a test changes it) and other boxes with Ok. A test that
 * opens a modal dialog first calls WhenDialogOpens and then clicks, so the driver runs inside the
 * dialog's event loop. TFrameDataBrowserProbe is a bare list over workplaces that keeps the last
 * date constraint a search sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "reference/Dialog_EditWorkplace.h"
#include "reference/Frame_DataBrowserWorkplace.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/DateEdit.h"
#include "ui/GridFilter.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"

namespace {
// A bare list over workplaces that shows its advanced search, for the date-range rule.
class TFrameDataBrowserProbe : public TFrameDataBrowser
{
public:
    // Uses the workplace list's name and sets up the browser immediately, so the search panel and
    // workplace filter exist as soon as the frame is built.
    TFrameDataBrowserProbe() : TFrameDataBrowser(QStringLiteral("FrameDataBrowserWorkplace")) { InitializeBrowser(); }
    void Refresh() override
    {
        // Keeps the constraint each refresh computes, so tests can read the dates the search would
        // send.
        constraint = GetDateConstraint();
        Factory()->Get<IWorkplace>("TWorkplace")->PrepareDataBrowser(*qryBrowser, Filter());
    }
    // The probe only searches, so the record actions do nothing.
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void EmptyEntries() override {}
    std::unique_ptr<TEntryDateConstraint> constraint;
};

// Runs `drive` on the next modal dialog once it is shown.
void WhenDialogOpens(const std::function<void(TDialogEditWorkplace&)>& drive)
{
    // A zero-delay timer fires on the next event-loop pass, which happens inside the modal
    // dialog's loop once the click has opened it.
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<TDialogEditWorkplace*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no workplace dialog";
            return;
        }
        // The timer is parented to the dialog, so it dies with the dialog. If the driver stalls,
        // the dialog closes after 10 seconds with result -1.
        QTimer::singleShot(10000, dialog, [dialog] { dialog->done(-1); });  // never hang the suite
        drive(*dialog);
        // Closes a dialog the driver left open, so the modal loop returns and the test goes on.
        if (dialog->isVisible())
            dialog->bCancel->click();
    });
}

// Fills every field the dialog checks except the type, which each caller picks separately.
void Fill(TDialogEditWorkplace& d, const QString& id, const QString& name)
{
    d.edWorkplaceId->setText(id);
    d.edWorkplaceName->setText(name);
    d.memoAddress->setPlainText("Jl. Asia Afrika 8");
    d.edCity->setText("Bandung");
    d.edPostalCode->setText("40111");
    d.edCountry->setText("Indonesia");
    d.edPhoneNumber_1->setText("0224201");
}
}  // namespace

class WorkplaceScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Test workplaces all have ids starting with "T", so only their rows are removed and WP1
        // is kept.
        Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId LIKE 'T%'");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        // INSERT IGNORE keeps an existing WP1 row as it is.
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            // Confirmation boxes get the test's chosen answer; all other boxes are answered with
            // Ok.
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void SearchFor(TFrameDataBrowser& frame, const QString& keyword)
    {
        // Clears the keyword before typing, so the search never appends to an earlier keyword.
        frame.edKeyword->clear();
        QTest::keyClicks(frame.edKeyword, keyword);
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    QString Current(TFrameDataBrowser& frame, const char* field)
    {
        return frame.qryBrowser->FieldByName(field).AsString();
    }
    QString Stored(const QString& id, const char* column)
    {
        // The id is quoted with TSql::Text, so ids with quotes and backslashes can be looked up. A
        // missing row reads as "", which the delete check relies on.
        return SelectText(
            QString("SELECT %1 FROM CRV_GEN_Workplace WHERE szWorkplaceId = %2").arg(column, TSql::Text(id).Text()));
    }
    QStringList boxes;
    int answer = TModalResult::mrYes;
};

TEST_F(WorkplaceScreens, AddFindEditAndDeleteThroughTheList)
{
    TFrameDataBrowserWorkplace frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.bAdd->text(), "Add");
    EXPECT_TRUE(frame.bEmpty->isHidden());

    SearchFor(frame, "no such workplace");
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    // With no rows, every per-record button and the export button are disabled.
    for (QWidget* w : QList<QWidget*>{frame.bEdit, frame.bDelete, frame.bEmpty, frame.tbSaveTo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // add two in one run of the dialog; the list refreshes after each
    WhenDialogOpens([&](TDialogEditWorkplace& d) {
        EXPECT_TRUE(d.bAdd->isVisible());
        EXPECT_EQ(d.edWorkplaceType->count(), 3);
        // The dialog opens with no type chosen, from three choices.
        EXPECT_EQ(d.edWorkplaceType->Text(), "");  // the user picks the type
        Fill(d, "TA", "Alpha");
        d.edWorkplaceType->setCurrentIndex(0);
        d.bAdd->click();
        Fill(d, "TB'\\2", "Beta O'Neil \\ branch");
        // Index 2 is stored as "WH", as the check after the dialog shows.
        d.edWorkplaceType->setCurrentIndex(2);
        d.bAdd->click();
        // After each add the dialog stays open with the id cleared, so a second record can be
        // added in the same run.
        EXPECT_EQ(d.edWorkplaceId->text(), "");  // cleared for the next one
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(Stored("TB'\\2", "szPostalCode"), "40111");
    EXPECT_EQ(Stored("TB'\\2", "szCountry"), "Indonesia");
    EXPECT_EQ(Stored("TB'\\2", "szWpTypeId"), "WH");

    SearchFor(frame, "O'Neil \\");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(Current(frame, "szWorkplaceId"), "TB'\\2");
    // The keyword also matches part of the id, including its quote and backslash.
    SearchFor(frame, "'\\2");
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_TRUE(frame.bEdit->isEnabled());
    EXPECT_TRUE(frame.tbSaveTo->isEnabled());

    // edit the second row of the list; afterwards that row is current again
    SearchFor(frame, "T");
    ASSERT_GE(frame.dbgBrowser->RowCount(), 2);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szWorkplaceId", "TB'\\2"));
    // Setting the current row to itself makes the located row the grid's current row before the
    // edit.
    frame.dbgBrowser->SetCurrentRow(frame.dbgBrowser->CurrentRow());
    WhenDialogOpens([&](TDialogEditWorkplace& d) {
        EXPECT_TRUE(d.edWorkplaceId->isReadOnly());
        EXPECT_EQ(d.edWorkplaceId->text(), "TB'\\2");
        EXPECT_EQ(d.edPostalCode->text(), "40111");
        EXPECT_EQ(d.edCountry->text(), "Indonesia");
        EXPECT_EQ(d.edWorkplaceType->Text(), "WH ~ Warehouse");
        d.edWorkplaceName->setText("Beta renamed");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    frame.dbgBrowser->setFocus();
    // Enter in the grid opens the edit dialog, just like the Edit button.
    QTest::keyClick(frame.dbgBrowser->View(), Qt::Key_Return);  // Enter in the grid edits
    EXPECT_EQ(Stored("TB'\\2", "szWpName"), "Beta renamed");
    // After the save the list reloads and the edited row is current again with the new name.
    EXPECT_EQ(Current(frame, "szWorkplaceId"), "TB'\\2");  // last position re-selected
    EXPECT_EQ(Current(frame, "szWpName"), "Beta renamed");

    // delete asks with id and name; No keeps the row
    answer = TModalResult::mrNo;
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    // The confirmation names the workplace by id and name. With the No answer the row stays.
    EXPECT_EQ(boxes[0], "Delete the workplace TB'\\2 - Beta renamed?");
    EXPECT_EQ(Stored("TB'\\2", "szWpName"), "Beta renamed");
    answer = TModalResult::mrYes;
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The row is gone, so Stored reads "", while the other test workplace TA is untouched.
    EXPECT_EQ(Stored("TB'\\2", "szWpName"), "");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'TA'"), 1);
}

TEST_F(WorkplaceScreens, DialogRefusesInTheOrderOfItsChecks)
{
    TEntryWorkplace existing;
    existing.szWorkplaceId = "TX";
    existing.szWpName = "Existing";
    existing.szWpTypeId = "HO";
    dm->Factory->Get<IWorkplace>("TWorkplace")->AddEntry(existing);
    TDialogEditWorkplace d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    // Each step fixes the previous refusal and triggers the next, so the list shows the order of
    // the dialog's checks. " TX " is trimmed and matches the existing TX. The empty type comes
    // before the phone checks, then the first phone number, then the fax.
    const std::vector<TStep> steps = {
        {[] {}, "The workplace id must be filled.", d.edWorkplaceId},
        {[&] { d.edWorkplaceId->setText(" TX "); }, "The workplace already exists.", nullptr},
        {[&] { d.edWorkplaceId->setText("TY"); }, "The workplace name must be filled.", d.edWorkplaceName},
        {[&] {
             d.edWorkplaceName->setText("Y");
             d.edWorkplaceType->setCurrentIndex(-1);
         },
         "The workplace type must be chosen.", d.edWorkplaceType},
        {[&] {
             d.edWorkplaceType->setCurrentIndex(0);
             d.edPhoneNumber_1->setText("022-123");
         },
         "Only the digits 0 to 9 are allowed here.", d.edPhoneNumber_1},
        {[&] {
             d.edPhoneNumber_1->setText(" 022123 ");
             d.edFaxNumber->setText("1 2");
         },
         "Only the digits 0 to 9 are allowed here.", d.edFaxNumber},
    };
    for (const auto& step : steps) {
        boxes.clear();
        // Each step starts on the address tab with focus on the city, so a focus move or tab
        // switch on refusal can be seen.
        d.PageControl->setCurrentWidget(d.tsAddress);
        d.edCity->setFocus();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message});
        if (step.focus) {
            EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        } else {
            // The duplicate-id refusal does not move focus.
            EXPECT_EQ(QApplication::focusWidget(), d.edCity);  // stays where it was
        }
        if (step.focus == d.edPhoneNumber_1 || step.focus == d.edFaxNumber) {
            // A refused phone or fax number switches to the phone tab.
            EXPECT_EQ(d.PageControl->currentWidget(), d.tsPhoneNumber);
        }
        // No refused attempt stores the workplace.
        EXPECT_EQ(Stored("TY", "szWpName"), "");
    }
    boxes.clear();
    d.edFaxNumber->clear();  // an empty phone number is accepted
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The blanks around " 022123 " are stripped before saving.
    EXPECT_EQ(Stored("TY", "szPhoneNumber_1"), "022123");
}

TEST_F(WorkplaceScreens, DateRangeRuleAndTheSimpleSearchUpperBound)
{
    // Sets financial year 2024 for WP1. The probe reads it, so the start date defaults to 1
    // January 2024.
    dm->Factory->Get<IConfiguration>("TConfiguration")
        ->UpdateConfig("TLedger", "WP1", "Ledger - financial year", "2024");
    TFrameDataBrowserProbe frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.FinancialYear, 2024);
    EXPECT_EQ(frame.dateFrom->Date(), QDate(2024, 1, 1));

    // the simple search always sends the last day there is
    frame.dateTo->SetDate(QDate(2024, 6, 30));
    frame.bSearchDefault->click();
    ASSERT_TRUE(frame.constraint);
    EXPECT_EQ(frame.constraint->szDateFrom, "'2024-01-01'");
    // The simple search ignores the end date the user set (30 June) and sends '9999-12-31'.
    EXPECT_EQ(frame.constraint->szDateTo, "'9999-12-31'");

    QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(frame.pnlSearchAdvance->isVisible());
    frame.dateFrom->setFocus();
    frame.dateFrom->selectAll();
    // Types 31 December 2023, a date before the financial year starts.
    QTest::keyClicks(frame.dateFrom, "31122023");
    frame.edKeywordAdvance->setFocus();  // leaving the date runs the rule
    // On leaving the field, the start date is reset to the year's first day with a message, and
    // focus stays on it.
    ASSERT_EQ(boxes, QStringList{"System can not search the entries that are older than the date of 1 January 2024."});
    EXPECT_EQ(frame.dateFrom->Date(), QDate(2024, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), frame.dateFrom);

    frame.bSearchAdvance->click();
    // Unlike the simple search, the advanced search sends the chosen end date.
    EXPECT_EQ(frame.constraint->szDateTo, "'2024-06-30'");

    boxes.clear();
    // With AllowOlderDates set, an earlier start date is kept without a message.
    frame.AllowOlderDates = true;
    frame.dateFrom->SetDate(QDate(2023, 12, 31));
    frame.edKeywordAdvance->setFocus();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(frame.dateFrom->Date(), QDate(2023, 12, 31));
}

TEST_F(WorkplaceScreens, ExportMenuAddsTheExtensionAndCancelWritesNothing)
{
    TEntryWorkplace w;
    w.szWorkplaceId = "TE";
    w.szWpName = "Export <me>";
    w.szWpTypeId = "BR";
    dm->Factory->Get<IWorkplace>("TWorkplace")->AddEntry(w);
    TFrameDataBrowserWorkplace frame;
    frame.show();
    SearchFor(frame, "TE");
    QTemporaryDir dir;
    QString title;
    // Replaces the save dialog. It returns a path without an extension, so the export must append
    // ".html" itself.
    frame.SaveFileNameProvider = [&](const QString& t, const QString& filter) {
        title = t;
        EXPECT_TRUE(filter.startsWith("HTML")) << filter.toStdString();
        return dir.filePath("list");
    };
    frame.menuSaveToHTML->trigger();
    EXPECT_EQ(title, "Save to HTML");
    QFile html(dir.filePath("list.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // The HTML export escapes the angle brackets in the name.
    EXPECT_TRUE(html.readAll().contains("Export &lt;me&gt;"));
    // An empty file name stands for Cancel: no text file is written and no message appears.
    frame.SaveFileNameProvider = [](const QString&, const QString&) { return QString(); };
    frame.menuSaveToText->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath("list.txt")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(WorkplaceScreens, WorkplaceFilterShowsTheOwnWorkplaceAndOpensOnlyToListedGroups)
{
    Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
    auto group = std::make_unique<TEntryUserGroup>();
    group->Key = "clerk";
    group->szGroupId = "ACCOUNTING";
    // Gives the current user the ACCOUNTING group, which the second group list includes.
    dm->CurrentUser->Groups.push_back(std::move(group));
    for (const auto& [groups, enabled] :
         {std::pair{QString("SALES,PURCHASING"), false}, std::pair{QString("SALES, ACCOUNTING"), true}}) {
        TFrameDataBrowserProbe frame;
        EXPECT_EQ(frame.edWorkplace->Text(), "WP1 ~ Head office");
        // The workplace filter shows the logged-on workplace as "id ~ name" and starts with a
        // blank item.
        EXPECT_EQ(frame.edWorkplace->itemText(0), "");  // a blank first item
        frame.WorkplaceSelectGroups = groups;
        frame.pnlFilter->setEnabled(true);  // as a list with the filter shows it
        frame.pnlFilter->show();
        frame.resize(700, 500);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        EXPECT_EQ(frame.edWorkplace->isEnabled(), enabled) << groups.toStdString();
    }
}

TEST_F(WorkplaceScreens, AdvancedSearchGivesEveryFieldRoomAndTabsInReadingOrder)
{
    Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
    auto group = std::make_unique<TEntryUserGroup>();
    group->Key = "clerk";
    group->szGroupId = "ACCOUNTING";
    dm->CurrentUser->Groups.push_back(std::move(group));
    TFrameDataBrowserProbe frame;
    frame.WorkplaceSelectGroups = "ACCOUNTING";
    frame.pnlFilter->setEnabled(true);
    frame.pnlFilter->show();
    frame.resize(800, 500);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(frame.pnlSearchAdvance->isVisible());
    QApplication::processEvents();

    const QFontMetrics metrics(frame.edKeywordAdvance->font());
    // The keyword field must be wide enough for the text "a keyword of twenty", and the workplace
    // box wide enough for its size hint.
    EXPECT_GE(frame.edKeywordAdvance->width(), metrics.horizontalAdvance("a keyword of twenty"));
    EXPECT_EQ(frame.edWorkplace->currentText(), "WP1 ~ Head office");
    EXPECT_GE(frame.edWorkplace->width(), frame.edWorkplace->sizeHint().width()) << "the workplace is cut off";
    EXPECT_LE(frame.pnlSearchAdvance->minimumSizeHint().width(), frame.width()) << "the panel overflows";

    frame.edKeywordAdvance->setFocus();
    QStringList order{frame.edKeywordAdvance->objectName()};
    // Five Tab presses visit the fields after the keyword. Focus on an unnamed or "qt_" inner
    // widget is traced up to its named parent.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_")))
            w = w->parentWidget();  // the spin box's own edit
        order << (w ? w->objectName() : QString());
    }
    EXPECT_EQ(order.join(' ').toStdString(), "edKeywordAdvance dateFrom dateTo edWorkplace edYear bSearchAdvance");
}

TEST_F(WorkplaceScreens, DialogOpensInItsFirstField)
{
    TDialogEditWorkplace d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), d.edWorkplaceId);
    // The title is the caption given to the constructor, with nothing added.
    EXPECT_EQ(d.windowTitle(), "Add") << "the window system adds the program name once";
}

TEST_F(WorkplaceScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    TFrameDataBrowserWorkplace frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* workplaces = dm->Factory->Get<IWorkplace>("TWorkplace");
    // The last argument pairs the phone and fax fields with values that break their digits-only
    // rule.
    EntityRoundTrip::Run<TDialogEditWorkplace, TEntryWorkplace>(
        frame, kWorkplaceFields, "edWorkplaceId", [&](const QString& id) { return workplaces->GetEntry(id); },
        {{"edPhoneNumber_1", "022-1"}, {"edPhoneNumber_2", "12a"}, {"edFaxNumber", "1 2"}});
}

TEST_F(WorkplaceScreens, EditingARecordTheListNoLongerHoldsKeepsEveryField)
{
    // Opened without its list's row, the dialog reads the record itself: every field, so a save
    // does not blank what it did not show.
    TEntryWorkplace full;
    full.szWorkplaceId = "TF";
    full.szWpName = "Full";
    full.szWpTypeId = "BR";
    full.szState = "West Java";
    full.szWebsite = "example.org";
    full.szPhoneNumber_2 = "0229";
    auto* workplaces = dm->Factory->Get<IWorkplace>("TWorkplace");
    workplaces->AddEntry(full);
    TDialogEditWorkplace d("TF", "Edit", 1);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.edState->text(), "West Java");
    // The chosen type is read from the stored record, not from a list row.
    EXPECT_EQ(THelper::GetPickKey(d.edWorkplaceType), "BR");
    d.edWorkplaceName->setText("Renamed");
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const auto stored = workplaces->GetEntry("TF");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szWpName, "Renamed");
    EXPECT_EQ(stored->szWebsite, "example.org");
    // Fields the list does not carry, such as website, state and the second phone, survive the
    // save.
    EXPECT_EQ(stored->szPhoneNumber_2, "0229");
    EXPECT_EQ(stored->szState, "West Java");
}

TEST_F(WorkplaceScreens, AUserFilterThatHidesEveryRowLeavesNothingToEditOrExport)
{
    TFrameDataBrowserWorkplace frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    SearchFor(frame, "");
    ASSERT_GT(frame.dbgBrowser->RowCount(), 0);
    const QList<QWidget*> recordButtons{frame.bEdit, frame.bDelete, frame.tbSaveTo};
    for (QWidget* w : recordButtons)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // Parses a grid filter condition that no workplace id meets, so the grid shows no rows.
    const auto condition = TFilterCondition::Parse("szWorkplaceId", "= no such workplace");
    ASSERT_TRUE(condition);
    TGridFilter nothing;
    nothing.Set(*condition);
    frame.dbgBrowser->SetFilter(nothing);
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    // Hiding every row with the grid filter disables the same buttons an empty search does.
    for (QWidget* w : recordButtons)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    frame.dbgBrowser->ClearFilter();
    // Clearing the filter brings the rows back and enables the buttons again.
    for (QWidget* w : recordButtons)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}
