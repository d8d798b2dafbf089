/*
 * Tests the disposal reference lists (reasons, conditions and workplace-bound receivers) through
 * their list frames, edit dialogs and managers, plus the seeded disposal and depreciation method
 * pairs. The fixture runs the base setup first and then fetches the three managers by class name;
 * tests drive the screens with simulated clicks and typing. Messages shown along the way are
 * compared through `boxes`, and stored results are checked both through the managers and with
 * direct SQL. A dialog handler must be registered with WhenDialogOpens before the frame button
 * that opens the dialog is clicked.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "fixedassets/Dialog_EditFixedAssetCondition.h"
#include "fixedassets/Dialog_EditFixedAssetDisposalReason.h"
#include "fixedassets/Dialog_EditFixedAssetDisposalReceiver.h"
#include "fixedassets/Frame_DataBrowserFixedAssetCondition.h"
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalReason.h"
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalReceiver.h"
#include "fixedassets/InterfaceDepreciationMethod.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"
#include "fixedassets/InterfaceFixedAssetDisposalMethod.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"
#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"
#include "framework/Errors.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

namespace {
// Flattens a pair list into "Key=Value" strings in list order so it can be compared with a
// QStringList. A null list gives an empty list, which matters because an empty reason table yields
// a null pointer.
QStringList Pairs(const TPairList* pairs)
{
    QStringList texts;
    if (pairs)
        for (const auto& p : *pairs)
            texts << p->Key + "=" + p->Value;
    return texts;
}

// Builds a receiver entry without a ReceiverId; tests that need the id read it back from the table
// or from the list row.
TEntryFixedAssetDisposalReceiver Receiver(const QString& name, const QString& workplace, const QString& notes = "")
{
    TEntryFixedAssetDisposalReceiver e;
    e.ReceiverName = name;
    e.WorkplaceId = workplace;
    e.Notes = notes;
    return e;
}

// Adds direct access to the three reference-list managers on top of the fixed asset screen
// fixture.
class DisposalReferenceLists : public TFixedAssetScreens
{
protected:
    void SetUp() override
    {
        TFixedAssetScreens::SetUp();
        // The base SetUp runs first, so the managers are looked up only after it has prepared the
        // session.
        reasons = Manager<IFixedAssetDisposalReason>(TFixedAssetDisposalReasonConst::ManagerClassName());
        conditions = Manager<IFixedAssetCondition>(TFixedAssetConditionConst::ManagerClassName());
        receivers = Manager<IFixedAssetDisposalReceiver>(TFixedAssetDisposalReceiverConst::ManagerClassName());
    }
    // Reads one workplace's receiver names straight from the table, bypassing the manager. The
    // names are joined with '|' in ReceiverId order and split again; for example, two rows "City
    // Auction" give "City Auction|City Auction", which becomes two items. SkipEmptyParts turns a
    // workplace with no rows into an empty list.
    QStringList ReceiverNamesOf(const QString& workplace)
    {
        return SelectText(TSql::Fill("SELECT GROUP_CONCAT(ReceiverName ORDER BY ReceiverId SEPARATOR '|') FROM "
                                     "CRV_FA_DisposalReceiver WHERE WorkplaceId = %s",
                                     {TSql::Text(workplace)}))
            .split('|', Qt::SkipEmptyParts);
    }
    // Each pointer stays null until SetUp fills it.
    IFixedAssetDisposalReason* reasons = nullptr;
    IFixedAssetCondition* conditions = nullptr;
    IFixedAssetDisposalReceiver* receivers = nullptr;
};

// Adds an id twice through the list's dialog: the second is refused with the dialog's message, and
// the first stays as it was.
template <typename TFrame, typename TDialog>
void ExpectDuplicateRefused(QStringList& boxes, const char* idControl, const char* nameControl, const QString& message)
{
    TFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Cleared here so that only the messages from this call are compared at the end.
    boxes.clear();
    // The handler runs when the frame's Add click below opens the dialog, so it has to be
    // registered first.
    EntityRoundTrip::WhenDialogOpens<TDialog>([&](TDialog& d) {
        auto* id = d.template findChild<QLineEdit*>(idControl);
        auto* name = d.template findChild<QLineEdit*>(nameControl);
        QTest::keyClicks(id, "SOLD");
        QTest::keyClicks(name, "First");
        d.bAdd->click();
        // The second add types the id with a leading space. The test expects it to be refused as
        // the same key SOLD.
        QTest::keyClicks(id, " SOLD");
        QTest::keyClicks(name, "Second");
        d.bAdd->click();
        // After the refusal the focus is back on the id field, so the user can correct the key.
        EXPECT_EQ(d.focusWidget(), id);
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    // Exactly one message is expected: the first add must show none, and the second shows only the
    // refusal.
    EXPECT_EQ(boxes, QStringList({message}));
    // One row means only the first add reached the list.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}
}  // namespace

TEST_F(DisposalReferenceLists, ReasonsRoundTripThroughListAndDialog)
{
    TFrameDataBrowserFixedAssetDisposalReason frame;
    Show(frame);
    // The answer hook is set to null before the round trip starts.
    TDialogs::SetAnswerHook(nullptr);
    EntityRoundTrip::Run<TDialogEditFixedAssetDisposalReason, TEntryFixedAssetDisposalReason>(
        frame, kFixedAssetDisposalReasonFields, "edReasonId", [&](const QString& id) { return reasons->GetEntry(id); },
        {{"edReasonId", " "}, {"edReasonName", "  "}});
}

TEST_F(DisposalReferenceLists, ConditionsRoundTripThroughListAndDialog)
{
    TFrameDataBrowserFixedAssetCondition frame;
    Show(frame);
    TDialogs::SetAnswerHook(nullptr);
    EntityRoundTrip::Run<TDialogEditFixedAssetCondition, TEntryFixedAssetCondition>(
        frame, kFixedAssetConditionFields, "edConditionId", [&](const QString& id) { return conditions->GetEntry(id); },
        {{"edConditionId", " "}, {"edConditionName", ""}});
}

TEST_F(DisposalReferenceLists, ADuplicateIdIsRefusedInAddModeWithItsKey)
{
    ExpectDuplicateRefused<TFrameDataBrowserFixedAssetDisposalReason, TDialogEditFixedAssetDisposalReason>(
        boxes, "edReasonId", "edReasonName",
        Text("DialogEditFixedAssetDisposalReason", "MsgErr__ReasonIdAlreadyExist"));
    // The refused second add left the first name untouched.
    EXPECT_EQ(reasons->GetEntry("SOLD")->Reason, "First");
    // The same key SOLD works again here because conditions are kept apart from reasons.
    ExpectDuplicateRefused<TFrameDataBrowserFixedAssetCondition, TDialogEditFixedAssetCondition>(
        boxes, "edConditionId", "edConditionName",
        Text("DialogEditFixedAssetCondition", "MsgErr__ConditionIdAlreadyExist"));
    EXPECT_EQ(conditions->GetEntry("SOLD")->Condition, "First");
}

TEST_F(DisposalReferenceLists, AReasonGoesOnlyAfterItsOwnQuestion)
{
    TEntryFixedAssetDisposalReason sold;
    sold.ReasonId = "SOLD";
    sold.Reason = "Sold";
    reasons->AddEntry(sold);
    TFrameDataBrowserFixedAssetDisposalReason frame;
    Show(frame);
    Search(frame, "");
    ASSERT_TRUE(frame.dbgBrowser->Locate("ReasonId", "SOLD"));
    // The first answer is No, and the hook records the question it was asked.
    TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrNo;
    });
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete this disposal reason?"}));
    // Answering No must keep the entry.
    EXPECT_TRUE(reasons->IsEntryExist("SOLD"));
    // The second hook answers Yes without recording, so `boxes` still holds only the first
    // question.
    TDialogs::SetAnswerHook([](TDialogKind, const QString&) { return TModalResult::mrYes; });
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_FALSE(reasons->IsEntryExist("SOLD"));
    // The deleted row also leaves the list.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
}

TEST_F(DisposalReferenceLists, AConditionNameWithQuotesAndBackslashIsStoredListedFoundAndEdited)
{
    // The name holds an apostrophe and a backslash, both characters that SQL string literals and
    // LIKE patterns treat specially.
    const QString dented = QStringLiteral("Dented, won't start \\ rear");
    // GOOD is stored first so that the pair list later has two keys to order.
    conditions->AddEntry([] {
        TEntryFixedAssetCondition e;
        e.ConditionId = "GOOD";
        e.Condition = "Good";
        return e;
    }());
    TFrameDataBrowserFixedAssetCondition frame;
    Show(frame);
    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetCondition>([&](TDialogEditFixedAssetCondition& d) {
        QTest::keyClicks(d.edConditionId, "DENT");
        d.edConditionName->setText(dented);
        d.edNotes->setText("Left side");
        d.bAdd->click();
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_NE(conditions->GetEntry("DENT"), nullptr);
    EXPECT_EQ(conditions->GetEntry("DENT")->Condition, dented);
    EXPECT_TRUE(Column(*frame.dbgBrowser, "Condition").contains(dented));

    // The search text is t, space, backslash, which occurs in "start \" of the dented name. The
    // expected result is that only DENT matches and GOOD does not.
    Search(frame, "t \\");
    EXPECT_EQ(Column(*frame.dbgBrowser, "ConditionId"), QStringList({"DENT"}));
    EXPECT_EQ(Column(*frame.dbgBrowser, "Condition"), QStringList({dented}));

    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetCondition>([&](TDialogEditFixedAssetCondition& d) {
        // In edit mode the id is read-only, so the save can only change the other fields.
        EXPECT_TRUE(d.edConditionId->isReadOnly());
        EXPECT_EQ(d.edConditionName->text(), dented);
        d.edConditionName->setText(dented + " 'again'");
        d.bSave->click();
        // A save that succeeds closes the dialog; a dialog still visible means the save was
        // refused.
        EXPECT_FALSE(d.isVisible()) << "the save was refused";
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(conditions->GetEntry("DENT")->Condition, dented + " 'again'");
    // Notes that were not touched in the edit survive it.
    EXPECT_EQ(conditions->GetEntry("DENT")->Notes, "Left side");
    EXPECT_EQ(Column(*frame.dbgBrowser, "Condition"), QStringList({dented + " 'again'"}));

    const auto pairs = conditions->GetEntryPairData();
    // The pairs come in key order, so DENT comes before GOOD even though GOOD was stored first.
    EXPECT_EQ(Pairs(pairs.get()), QStringList({"DENT=" + dented + " 'again'", "GOOD=Good"}));
    EXPECT_TRUE(conditions->IsEntryExist("DENT"));

    ASSERT_TRUE(frame.dbgBrowser->Locate("ConditionId", "DENT"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The fixture's default answer lets the delete go through, so the only message is the
    // question.
    EXPECT_EQ(boxes, QStringList({"Delete this asset condition?"}));
    EXPECT_FALSE(conditions->IsEntryExist("DENT"));
}

TEST_F(DisposalReferenceLists, ReasonsAndConditionsIgnoreTheWorkplaceAndDateFilters)
{
    TEntryFixedAssetDisposalReason reason;
    reason.ReasonId = "OLD";
    reason.Reason = "Worn out";
    reasons->AddEntry(reason);
    TEntryFixedAssetCondition condition;
    condition.ConditionId = "OLD";
    condition.Condition = "Worn";
    conditions->AddEntry(condition);
    TBrowseFilter filter;
    // Reasons and conditions carry no workplace, date, year or kind, so a filter set to W2, a
    // future date range, 2030 and "X" still leaves the one stored row.
    filter.SetWorkplace("W2").SetDateRange(QDate(2030, 1, 1), QDate(2030, 1, 2)).SetYear(2030).SetKind("X");
    for (IManager* list : std::initializer_list<IManager*>{reasons, conditions}) {
        TQuery dataset;
        list->PrepareDataBrowser(dataset, filter);
        EXPECT_EQ(dataset.RecordCount(), 1);
        // "worn" matches the stored "Worn out" and "Worn", so the keyword match ignores case.
        list->PrepareDataBrowser(dataset, TBrowseFilter(filter).SetKeyword("worn"));
        EXPECT_EQ(dataset.RecordCount(), 1);
        // A keyword built from a quote and SQL text is matched as plain text and found in no name.
        list->PrepareDataBrowser(dataset, TBrowseFilter(filter).SetKeyword("' OR 1=1 -- "));
        EXPECT_EQ(dataset.RecordCount(), 0);
    }
}

TEST_F(DisposalReferenceLists, AReceiverBelongsToItsWorkplaceAndNamesMayRepeat)
{
    // This receiver belongs to W2, while the logged-on user works at W1, so the frame below must
    // not list it.
    receivers->AddEntry(Receiver("Scrap yard", "W2"));
    {
        TFrameDataBrowserFixedAssetDisposalReceiver frame;
        Show(frame);
        Search(frame, "");
        EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
        EXPECT_FALSE(frame.bEmpty->isVisibleTo(&frame));

        EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetDisposalReceiver>(
            [&](TDialogEditFixedAssetDisposalReceiver& d) {
                // The same name is added twice with different notes, which shows that names may
                // repeat within a workplace.
                for (const char* notes : {"North", "South"}) {
                    QTest::keyClicks(d.edReceiverName, "City Auction");
                    d.edNotes->setText(notes);
                    // The focus is moved to the notes so that the check below proves the add
                    // itself moves it back to the name.
                    d.edNotes->setFocus();
                    d.bAdd->click();
                    EXPECT_EQ(d.focusWidget(), d.edReceiverName) << notes;
                    // After each successful add the name is cleared for the next entry.
                    EXPECT_EQ(d.edReceiverName->text(), "");
                }
                // The third add has an empty name and is the only one refused, which gives the
                // single message checked below.
                d.bAdd->click();  // an empty name
                EXPECT_EQ(d.focusWidget(), d.edReceiverName);
            });
        QTest::mouseClick(frame.bAdd, Qt::LeftButton);
        EXPECT_EQ(boxes,
                  QStringList({Text("DialogEditFixedAssetDisposalReceiver", "MsgErr__ReceiverNameMustBeFilled")}));
        // Both stored rows take the user's workplace, W1.
        EXPECT_EQ(ReceiverNamesOf("W1"), QStringList({"City Auction", "City Auction"}));
        EXPECT_EQ(Column(*frame.dbgBrowser, "ReceiverName"), QStringList({"City Auction", "City Auction"}));

        // Edit the second one: its id comes from the row, its workplace stays.
        boxes.clear();
        // Row 1 is the second "City Auction", in the order the list shows them.
        ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(1));
        // The id comes from the list row, because the two names alone cannot tell the rows apart.
        const QString id = frame.Value("ReceiverId");
        EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetDisposalReceiver>(
            [&](TDialogEditFixedAssetDisposalReceiver& d) {
                EXPECT_EQ(d.edNotes->text(), receivers->GetEntry(id)->Notes);
                d.edReceiverName->setText("City Auction House");
                d.bSave->click();
                EXPECT_FALSE(d.isVisible()) << "the save was refused";
            });
        QTest::mouseClick(frame.bEdit, Qt::LeftButton);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        EXPECT_EQ(receivers->GetEntry(id)->ReceiverName, "City Auction House");
        EXPECT_EQ(receivers->GetEntry(id)->WorkplaceId, "W1");
        // Editing a W1 receiver leaves W2's receiver untouched.
        EXPECT_EQ(ReceiverNamesOf("W2"), QStringList({"Scrap yard"}));

        // "house" finds "City Auction House" even though the case differs, which leaves one row
        // current for the delete.
        Search(frame, "house");
        EXPECT_EQ(Column(*frame.dbgBrowser, "ReceiverName"), QStringList({"City Auction House"}));
        QTest::mouseClick(frame.bDelete, Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList({"Delete this disposal receiver?"}));
        EXPECT_EQ(receivers->GetEntry(id), nullptr);
        // Only the edited receiver was deleted; its twin with the same original name stays.
        EXPECT_EQ(ReceiverNamesOf("W1"), QStringList({"City Auction"}));
    }

    // W2 sees its own receiver only, in its list and in its pairs.
    const auto w2 = receivers->GetEntryPairData("W2");
    ASSERT_EQ(Pairs(w2.get()).size(), 1);
    EXPECT_TRUE(Pairs(w2.get())[0].endsWith("=Scrap yard"));
    const auto w1 = receivers->GetEntryPairData("W1");
    ASSERT_EQ(Pairs(w1.get()).size(), 1);
    EXPECT_TRUE(Pairs(w1.get())[0].endsWith("=City Auction"));
    // The frame above was destroyed at the end of its block before the user switches to clerk2 at
    // W2. The new frame then lists only W2's receiver.
    LogOn("clerk2", "W2");
    TFrameDataBrowserFixedAssetDisposalReceiver other;
    Show(other);
    Search(other, "");
    EXPECT_EQ(Column(*other.dbgBrowser, "ReceiverName"), QStringList({"Scrap yard"}));
}

TEST_F(DisposalReferenceLists, ReceiverIdsThatAreNoNumberFindAndDeleteNothing)
{
    receivers->AddEntry(Receiver("City Auction", "W1", "it's"));
    // MIN picks the one receiver just added, since the table holds no other.
    const QString id = SelectText("SELECT MIN(ReceiverId) FROM CRV_FA_DisposalReceiver");
    const auto stored = receivers->GetEntry(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ReceiverId, id);
    EXPECT_EQ(stored->Notes, "it's");
    // There are four ids that are not plain numbers: digits followed by a letter, the real id with
    // a suffix, the real id followed by SQL text, and an empty id. Each one must find nothing and
    // delete nothing, and an update with it must throw EDatabaseError.
    for (const QString& bad : {QString("7x"), id + "x", id + " OR 1=1", QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(receivers->GetEntry(bad), nullptr);
        receivers->DeleteEntry(bad);
        TEntryFixedAssetDisposalReceiver update = Receiver("Changed", "W1");
        update.ReceiverId = bad;
        EXPECT_THROW(receivers->UpdateEntry(update), EDatabaseError);
    }
    // None of the bad ids reached the stored row.
    EXPECT_EQ(receivers->GetEntry(id)->ReceiverName, "City Auction");
    // A blank name and an unknown workplace W9 are both refused with EDatabaseError, so neither
    // row is stored.
    EXPECT_THROW(receivers->AddEntry(Receiver(" ", "W1")), EDatabaseError);
    EXPECT_THROW(receivers->AddEntry(Receiver("Nobody", "W9")), EDatabaseError);
    // Only the first receiver remains after every refused call.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalReceiver"), 1);
}

TEST_F(DisposalReferenceLists, MethodPairsComeFromTheSeedInIdOrder)
{
    const auto disposal =
        Manager<IFixedAssetDisposalMethod>(TFixedAssetDisposalMethodConst::ManagerClassName())->GetEntryPairData();
    // The disposal method keys are ordered by text: DONATION, SALE, SCRAP, TRADEIN.
    EXPECT_EQ(Pairs(disposal.get()),
              QStringList({"DONATION=Donation", "SALE=Sale", "SCRAP=Scrap", "TRADEIN=Trade-in"}));
    const auto depreciation =
        Manager<IDepreciationMethod>(TDepreciationMethodConst::ManagerClassName())->GetListEntryPairData();
    EXPECT_EQ(Pairs(depreciation.get()), QStringList({"1=Straight line", "2=Declining balance"}));
}

TEST_F(DisposalReferenceLists, AnEmptyReasonTableGivesNoPairsAndAnEmptyPick)
{
    const auto none = reasons->GetEntryPairData();
    // An empty table yields a null pointer, not an empty list.
    EXPECT_EQ(none, nullptr);
    TPickEdit pick;
    // Filling a pick from the null list leaves it with no items.
    THelper::FillPickEdit(&pick, none.get(), false);
    EXPECT_EQ(pick.count(), 0);

    TEntryFixedAssetDisposalReason b;
    b.ReasonId = "B";
    b.Reason = "Broken";
    reasons->AddEntry(b);
    // A copies B, so only the id and the name differ between the two entries.
    TEntryFixedAssetDisposalReason a = b;
    a.ReasonId = "A";
    a.Reason = "Aged";
    reasons->AddEntry(a);
    const auto two = reasons->GetEntryPairData();
    // B was stored before A, yet A comes first, so the pairs follow the key and not the order they
    // were inserted.
    EXPECT_EQ(Pairs(two.get()), QStringList({"A=Aged", "B=Broken"}));
    THelper::FillPickEdit(&pick, two.get(), false);
    EXPECT_EQ(pick.count(), 2);
    // The pick shows each pair as key, tilde, value.
    EXPECT_EQ(pick.itemText(0), "A ~ Aged");
}
