/*
 * Runs the same screen tests on the cash-out and cash-in documents through a typed suite.
 * TCashOutScreen and TCashInScreen supply each document's dialog, browser frame, configuration
 * owner, id column and a way to add a saved document, while FillDocument sets the fields both
 * share. The fixture adds a cash layer, accounts and a subject. It offers helpers that drive the
 * modal lookup dialog from a timer, search and pick rows in it, set the browser's date range and
 * read its listed ids. The tests cover the default subject of lines, what each lookup offers and
 * fills, and which dates the list accepts.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "cash/Dialog_EditCashIn.h"
#include "cash/Dialog_EditCashOut.h"
#include "cash/Frame_DataBrowserCashIn.h"
#include "cash/Frame_DataBrowserCashOut.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "tests/cash/CashScreensFixture.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"

// What the cash-out and cash-in screens do alike, run on both: the default subject of the lines,
// the lookups of the dialog and the list's date range.
namespace {
// Fills the fields both documents share. The single line carries the header's amount.
template <typename TDoc, typename TItem>
void FillDocument(TDoc& e, TItem& item, const QString& id, const QDate& date)
{
    e.szWorkplaceId = "W1";
    e.szObjectId = "15";
    e.dtmDate = QDateTime(date, QTime(0, 0));
    e.szGiroStatusId = "CLEARED";
    e.szAnnotation = id;
    e.szAccountId = "1112";
    e.decAmount = TAmount::Parse("10");
    e.szCurrencyId = "USD";
    e.decExchangeRate = 15640;
    item.szWorkplaceId = "W1";
    item.szAccountId = "6105";
    item.szSubjectId = "11";
    item.decAmount = e.decAmount;
}
}  // namespace

// Traits for the cash-out document: its types, the owner and key of its older-entries setting, its
// id column, and an Add that saves a document through the manager.
struct TCashOutScreen
{
    using Dialog = TDialogEditCashOut;
    using Frame = TFrameDataBrowserCashOut;
    static constexpr const char* Owner = "TCashOut";
    static constexpr const char* IdField = "szCashOutId";
    static QString OlderKey() { return TCashOutConstants::ViewOlderEntriesKey(); }
    // Builds one document with one line and saves it with AddEntry; the person becomes the payee.
    static void Add(IFactoryObject& factory, const QString& id, const QDate& date, const QString& person)
    {
        TEntryCashOut e;
        auto item = std::make_unique<TEntryCashOutItem>();
        FillDocument(e, *item, id, date);
        e.szCashTypeId = "Out";
        e.szCashOutId = id;
        e.szPayeeId = person;
        e.Items.push_back(std::move(item));
        factory.Get<ICashOut>(TCashOutConstants::ManagerClassName())->AddEntry(e, false);
    }
};

// The same traits for cash-in, where the person becomes the payer.
struct TCashInScreen
{
    using Dialog = TDialogEditCashIn;
    using Frame = TFrameDataBrowserCashIn;
    static constexpr const char* Owner = "TCashIn";
    static constexpr const char* IdField = "szCashInId";
    static QString OlderKey() { return TCashInConstants::ViewOlderEntriesKey(); }
    static void Add(IFactoryObject& factory, const QString& id, const QDate& date, const QString& person)
    {
        TEntryCashIn e;
        auto item = std::make_unique<TEntryCashInItem>();
        FillDocument(e, *item, id, date);
        e.szCashTypeId = "In";
        e.szCashInId = id;
        e.szPayerId = person;
        e.Items.push_back(std::move(item));
        factory.Get<ICashIn>(TCashInConstants::ManagerClassName())->AddEntry(e, false);
    }
};

template <typename TScreen>
class CashDocumentScreens : public TCashScreenTest
{
protected:
    // Adds a layer of 1112 for the documents to draw on and accounts that test how the account
    // lookup judges cash accounts. It also marks object 1 as a parent and adds a second subject,
    // 12.
    void SetUp() override
    {
        TCashScreenTest::SetUp();
        Layer("1112", "15500", "5000");
        // 6111 holds "11" in its id and 2111 sits under 21: neither is a cash account.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent, isActive) VALUES ('21', 'Liabilities', 0, NULL, '', 1, 1), "
            "('2111', 'Payable', 1, '21', '21,', 0, 1), ('6111', 'Printing', 1, '6', '6,', 0, 1)");
        // The chart's manager marks the parent of 15 when it adds 15.
        Exec("UPDATE CRV_GL_ChartOfObject SET isParent = 1 WHERE szObjectWpId = 'W1' AND szObjectId = '1'");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '12', 'Marketing', NULL, NULL, 0)");
    }
    // Saves a document of the suite's type; the person defaults to Supplier.
    void Add(const QString& id, const QDate& date, const QString& person = "Supplier")
    {
        TScreen::Add(*dm->Factory, id, date, person);
    }

    // Presses a lookup button and lets act drive the lookup dialog once it shows. Returns whether
    // a lookup dialog showed.
    static bool RunLookup(const std::function<void()>& press, const std::function<void(TDialogDataRetriever&)>& act)
    {
        // The lookup dialog is modal, so press does not return while it is open. A timer polling
        // every 10 ms finds the dialog as the active modal widget and runs act from inside its
        // event loop.
        bool shown = false;
        bool done = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            shown = true;
            Show(dialog);
            act(*dialog);
            // If act left the dialog open, it is cancelled so that press can return and the test
            // does not hang.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the lookup stayed open";
                dialog->done(TModalResult::mrCancel);
            }
            done = true;
        });
        poll.start();
        press();
        // Waits at most 5 seconds for the timer callback to finish, then handles the events still
        // pending.
        for (QDeadlineTimer deadline(5000); !done && !deadline.hasExpired();)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        return shown;
    }
    // The first column of the rows the lookup offers, in their order.
    static QStringList Offered(TDialogDataRetriever& lookup)
    {
        // Reads the display text of column 0 for every row of the lookup's query model, taking
        // each row through RowOf.
        TQueryModel* model = lookup.FrameDataRetriever->dsRetriever;
        QStringList ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->DisplayText(model->RowOf(model->index(r, 0)), 0);
        return ids;
    }
    static void Search(TDialogDataRetriever& lookup, const QString& keyword)
    {
        QLineEdit* edit = lookup.FrameDataRetriever->edKeyword;
        edit->setFocus();
        edit->clear();
        // Typing the keyword and pressing Return runs the search; the tests use an empty keyword
        // to see the whole offer.
        QTest::keyClicks(edit, keyword);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Searches for the keyword and takes the row it finds.
    static void Choose(TDialogDataRetriever& lookup, const QString& keyword)
    {
        Search(lookup, keyword);
        // Retrieve takes the row the search found. The lookup must close after it, or RunLookup
        // reports a failure.
        QTest::mouseClick(lookup.FrameDataRetriever->bRetrieve, Qt::LeftButton);
    }

    static void SearchRange(TFrameDataBrowser& frame, const QDate& from, const QDate& to)
    {
        // Clicks the default search label only while the search panel is showing, then sets both
        // dates and runs the advanced search.
        if (!frame.pnlSearch->isHidden())
            QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
        frame.dateFrom->SetDate(from);
        frame.dateTo->SetDate(to);
        frame.bSearchAdvance->click();
    }
    static QStringList Listed(TFrameDataBrowser& frame)
    {
        QStringList ids;
        const int column = frame.qryBrowser->FieldIndex(TScreen::IdField);
        // Cells without a value read as empty. The ids are sorted so cases compare without
        // depending on the list's order.
        for (int row = 0; row < frame.qryBrowser->RecordCount(); ++row)
            ids << frame.qryBrowser->Cell(row, column).value_or("");
        ids.sort();
        return ids;
    }
    // Opens the cell's editor with F2, then selects and deletes its text, leaving the editor open
    // on an empty cell.
    static void ClearCell(TCashDocumentForm& d, int row, const char* column)
    {
        d.grdLines->View()->setFocus();
        ASSERT_TRUE(d.grdLines->SetCurrentCell(row, column));
        Key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        Key(Qt::Key_Backspace);
    }
    int Year() const { return QDate::currentDate().year(); }
};

using CashScreens = ::testing::Types<TCashOutScreen, TCashInScreen>;
TYPED_TEST_SUITE(CashDocumentScreens, CashScreens);

TYPED_TEST(CashDocumentScreens, ALineWithoutSubjectGetsTheDefaultOne)
{
    typename TypeParam::Dialog d(QString(), "Add", 0);
    this->Show(&d);
    this->TypeLine(d, "6105", "Fees", "10");
    this->TypeLine(d, "6105", "Travel", "5");
    ASSERT_EQ(d.tbmLines.RecordCount(), 2);
    EXPECT_EQ(this->Line(d, 0, "szSubjectId"), "11");  // a new line
    EXPECT_EQ(this->Line(d, 1, "szSubjectId"), "11");

    // Emptied, then another column of the same line.
    this->ClearCell(d, 0, "szSubjectId");
    // Backtab moves to another column of the same line; leaving the emptied cell refills 11.
    this->Key(Qt::Key_Backtab);
    EXPECT_EQ(this->Line(d, 0, "szSubjectId"), "11");

    // Emptied, then another line.
    this->ClearCell(d, 1, "szSubjectId");
    this->Key(Qt::Key_Up);
    EXPECT_EQ(this->Line(d, 1, "szSubjectId"), "11");
    EXPECT_EQ(this->Line(d, 0, "szSubjectId"), "11");
    EXPECT_TRUE(this->boxes.isEmpty()) << this->boxes.join('|').toStdString();
}

TYPED_TEST(CashDocumentScreens, LookupsFillTheirControls)
{
    // Two people whose names sort in reverse of their adding order, one of them holding a quote.
    this->Add("D-1", QDate::currentDate(), "Ms O'Hara");
    this->Add("D-2", QDate::currentDate(), "Mr Brown");
    typename TypeParam::Dialog d(QString(), "Add", 0);
    this->Show(&d);

    EXPECT_TRUE(this->RunLookup([&] { d.edPersonName->ClickButton(); },
                                [&](TDialogDataRetriever& lookup) {
                                    this->Search(lookup, "");
                                    EXPECT_EQ(this->Offered(lookup), QStringList({"Mr Brown", "Ms O'Hara"}));
                                    // Searching O'Ha, quote included, finds the one person, whose
                                    // name then fills the control.
                                    this->Choose(lookup, "O'Ha");
                                }));
    EXPECT_EQ(d.edPersonName->text(), "Ms O'Hara");

    // The object is cleared so the pick must fill it again.
    d.edObjectId->clear();
    EXPECT_TRUE(this->RunLookup([&] { d.edObjectId->ClickButton(); },
                                [&](TDialogDataRetriever& lookup) {
                                    this->Search(lookup, "");
                                    EXPECT_EQ(this->Offered(lookup), QStringList{"15"});  // not the parent 1
                                    this->Choose(lookup, "Head");
                                }));
    EXPECT_EQ(d.edObjectId->text(), "15");

    this->Show(&d);
    // A line without an account, filled by the F4 lookup on its account cell.
    this->TypeLine(d, "", "Fees", "10");
    d.grdLines->View()->setFocus();
    ASSERT_TRUE(d.grdLines->SetCurrentCell(0, "szAccountId"));
    EXPECT_TRUE(
        this->RunLookup([&] { this->Key(Qt::Key_F4); },
                        [&](TDialogDataRetriever& lookup) {
                            this->Search(lookup, "");
                            // Active leaf accounts outside the cash-and-bank parent 11.
                            EXPECT_EQ(this->Offered(lookup), QStringList({"2111", "4105", "6105", "6111", "7110"}));
                            // Choosing by the name Printing puts 6111 in the line's account.
                            this->Choose(lookup, "Printing");
                        }));
    EXPECT_EQ(this->Line(d, 0, "szAccountId"), "6111");

    this->Show(&d);
    d.grdLines->View()->setFocus();
    ASSERT_TRUE(d.grdLines->SetCurrentCell(0, "szSubjectId"));
    EXPECT_TRUE(this->RunLookup([&] { this->Key(Qt::Key_F4); },
                                [&](TDialogDataRetriever& lookup) {
                                    this->Search(lookup, "");
                                    // 12 is the subject that SetUp added.
                                    EXPECT_EQ(this->Offered(lookup), QStringList({"1", "11", "12"}));
                                    this->Choose(lookup, "Market");
                                }));
    EXPECT_EQ(this->Line(d, 0, "szSubjectId"), "12");
    // Picking a subject leaves the account picked before it.
    EXPECT_EQ(this->Line(d, 0, "szAccountId"), "6111");
    EXPECT_TRUE(this->boxes.isEmpty()) << this->boxes.join('|').toStdString();
}

TYPED_TEST(CashDocumentScreens, ListShowsTheDateRangeOnly)
{
    const int year = this->Year();
    // The older-entries setting is on before the frame is built, so the range may start before
    // this year.
    this->Config(TypeParam::Owner, TypeParam::OlderKey(), "True");
    this->Add("D-OLD", QDate(year - 1, 12, 31));
    this->Add("D-FEB", QDate(year, 2, 1));
    this->Add("D-NOV", QDate(year, 11, 1));
    typename TypeParam::Frame frame;
    this->Show(&frame);
    struct TCase
    {
        QDate from, to;
        QStringList listed;
    };
    // Only D-FEB lies in January to March, and a one-day range on its date still lists it.
    // February 2 to October 31 lists nothing, and the range starting at last year's last day lists
    // all three.
    const std::vector<TCase> cases = {
        {QDate(year, 1, 1), QDate(year, 3, 31), {"D-FEB"}},
        {QDate(year, 2, 1), QDate(year, 2, 1), {"D-FEB"}},  // both ends count
        {QDate(year, 2, 2), QDate(year, 10, 31), {}},
        {QDate(year - 1, 12, 31), QDate(year, 12, 31), {"D-FEB", "D-NOV", "D-OLD"}},  // older allowed
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.to.toString(Qt::ISODate).toStdString());
        this->SearchRange(frame, c.from, c.to);
        EXPECT_EQ(this->Listed(frame), c.listed);
    }
    EXPECT_TRUE(this->boxes.isEmpty()) << this->boxes.join('|').toStdString();
}

TYPED_TEST(CashDocumentScreens, WithoutTheOlderEntriesSettingTheRangeStartsAtTheFinancialYear)
{
    const int year = this->Year();
    this->Config(TypeParam::Owner, TypeParam::OlderKey(), "False");
    this->Add("D-OLD", QDate(year - 1, 12, 31));
    this->Add("D-FEB", QDate(year, 2, 1));
    typename TypeParam::Frame frame;
    this->Show(&frame);
    // With the setting False, the frame allows no older dates.
    EXPECT_FALSE(frame.AllowOlderDates);
    QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
    frame.dateFrom->setFocus();
    frame.dateFrom->selectAll();
    // Typing December 1 of last year in the display format and pressing Return must raise one
    // message naming this year and reset the start to January 1.
    QTest::keyClicks(frame.dateFrom, QDate(year - 1, 12, 1).toString(TDateEdit::DisplayFormat()));
    QTest::keyClick(frame.dateFrom, Qt::Key_Return);
    ASSERT_EQ(this->boxes.size(), 1);
    EXPECT_TRUE(this->boxes[0].contains(QString::number(year))) << this->boxes[0].toStdString();
    EXPECT_EQ(frame.dateFrom->Date(), QDate(year, 1, 1));
    frame.bSearchAdvance->click();
    // D-OLD falls before the reset start and stays out.
    EXPECT_EQ(this->Listed(frame), QStringList{"D-FEB"});
}
