/*
 * Tests the disposal request list frame and edit dialog. It covers a full round trip, document
 * numbering and the header fields kept for the next request, refusals with their focus, buttons
 * that follow the request state, the approval right, the main window's disposal buttons and the
 * colours of the line cells. The fixture seeds three W1 acquisitions and one W2 acquisition;
 * TypeLine and FillHeader fill a dialog the way a user would. Messages are compared through
 * `boxes`, and stored requests are read back through Requests() or with direct SQL.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "admin/UserSetup.h"
#include "fixedassets/Dialog_EditFixedAssetDisposalRequest.h"
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalRequest.h"
#include "tests/fixedassets/DisposalScreensFixture.h"
#include "ui/DateEdit.h"
#include "ui/Form_Main.h"
#include "ui/WindowRegistry.h"

using DocumentRoundTrip::TypeCell;
using EntityRoundTrip::WhenDialogOpens;

namespace {
// This is the translation context for the dialog's texts; Key looks a message key up in it.
const QString kDialog = "DialogEditFixedAssetDisposalRequest";

// Three acquisitions of W1 in IDR (book values 800, 500 and 300) and one of W2.
class DisposalRequestScreens : public TDisposalScreens
{
protected:
    void SetUp() override
    {
        TDisposalScreens::SetUp();
        // Each book value is the first amount less the second: 1000 − 200 = 800, 700 − 200 = 500
        // and 400 − 100 = 300. The W2 acquisition has a book value of 900.
        a = Acquisition("FA-A", "IDR", 1, "1000", "200");
        b = Acquisition("FA-B", "IDR", 1, "700", "200");
        c = Acquisition("FA-C", "IDR", 1, "400", "100");
        other = Acquisition("FA-W2", "IDR", 1, "900", "0", "W2");
    }
    QString Key(const char* key) { return Text(kDialog, QString::fromLatin1(key)); }
    // Types one line after the last: acquisition, reason, condition (each may be empty).
    static void TypeLine(TDialogEditFixedAssetDisposalRequest& d, const QString& acquisition, const QString& reason,
                         const QString& condition)
    {
        // The row index equals the current row count, so each call appends a new line after the
        // last one.
        const int line = d.dbgItems->RowCount();
        TypeCell(d.dbgItems, line, "dbgItemsAcquisitionId", acquisition);
        // An empty reason or condition is not typed at all, which leaves the cell blank for the
        // refusal cases.
        if (!reason.isEmpty())
            TypeCell(d.dbgItems, line, "dbgItemsReasonId", reason);
        if (!condition.isEmpty())
            TypeCell(d.dbgItems, line, "dbgItemsConditionId", condition);
    }
    // The requested date is not set here, so the dialog's own default applies.
    static void FillHeader(TDialogEditFixedAssetDisposalRequest& d)
    {
        Pick(d.edDepartment_DropdownList, "D1");
        Pick(d.edDivision_DropdownList, "V1");
        Pick(d.edDisposalMethod_DropdownList, "SCRAP");
        d.edNotes->setPlainText("Hall 2 cleared");
    }

    // These hold the acquisition ids returned by Acquisition in SetUp.
    QString a, b, c, other;
};
}  // namespace

TEST_F(DisposalRequestScreens, RoundTrip)
{
    TFrameDataBrowserFixedAssetDisposalRequest frame;
    Show(frame);
    // The ids are kept as QByteArray so that the char pointers stored in o.lines stay valid for
    // the whole round trip.
    const QByteArray ids[] = {a.toLatin1(), b.toLatin1(), c.toLatin1()};
    DocumentRoundTrip::TOptions<TEntryFixedAssetDisposalRequest> o;
    o.frame = &frame;
    o.read = [this](const QString& key) { return Requests()->GetEntry(key); };
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalRequest")); };
    o.listField = "RequestedDate";
    o.header = {{"edRequestedDate", QDate::currentDate()},
                {"edDepartment_DropdownList", "D1"},
                {"edDivision_DropdownList", "V1"},
                {"edDisposalMethod_DropdownList", "SALE"}};
    o.lines = {
        {{"dbgItemsAcquisitionId", ids[0].constData()}, {"dbgItemsReasonId", "OLD"}, {"dbgItemsConditionId", "BROKEN"}},
        {{"dbgItemsAcquisitionId", ids[1].constData()}, {"dbgItemsReasonId", "WORN"}, {"dbgItemsConditionId", "GOOD"}},
        {{"dbgItemsAcquisitionId", ids[2].constData()}, {"dbgItemsReasonId", "OLD"}, {"dbgItemsConditionId", "GOOD"}}};
    // The edit step changes a line's reason to WORN.
    o.changedLine = {"dbgItemsReasonId", "WORN"};
    // The workplace is the user's, not a control's.
    o.notShown = {"WorkplaceId"};
    o.refusals = {{"dbgItemsAcquisitionId", "999999", 0}};
    DocumentRoundTrip::Run<TDialogEditFixedAssetDisposalRequest, TEntryFixedAssetDisposalRequest,
                           TEntryFixedAssetDisposalRequestItem>(o, kFixedAssetDisposalRequestFields,
                                                                kFixedAssetDisposalRequestItemFields);
}

TEST_F(DisposalRequestScreens, AnAddedRequestIsNumberedAndTheNextKeepsDepartmentDivisionAndMethod)
{
    // The dialog is opened in Add mode with no key.
    TDialogEditFixedAssetDisposalRequest d(QString(), "Add", 0);
    ShowDialog(d);
    EXPECT_EQ(d.edDocumentNo->text(), Key("Caption__DocumentNoNew"));
    EXPECT_EQ(d.edRequestBy->text(), "clerk1");
    EXPECT_EQ(d.edRequestedDate->Date(), QDate::currentDate());
    // An unsaved request can be neither approved nor have its approval cancelled.
    EXPECT_FALSE(d.bApprove->isEnabled());
    EXPECT_FALSE(d.bCancelApproval->isEnabled());
    FillHeader(d);
    TypeLine(d, a, "OLD", "BROKEN");
    TypeLine(d, b, "WORN", "GOOD");
    // The acquisition fills the line: number, name and book value in the base currency.
    EXPECT_EQ(Cells(d.tbmItems, "AssetNo"), QStringList({"FA-A", "FA-B"}));
    EXPECT_EQ(Cells(d.tbmItems, "AssetName"), QStringList({"Lathe", "Lathe"}));
    // The book values are the fixture's 800 and 500, shown with four decimals.
    EXPECT_EQ(Amounts(d.tbmItems, "BookValue"), QStringList({"800.0000", "500.0000"}));
    // A date left empty takes today, as leaving the field does.
    d.edRequestedDate->ClearDate();
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

    // The first request stored for W1 is numbered FDR-0001.
    const auto stored = Requests()->GetEntryByDocumentId("W1", "FDR-0001");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->RequestedDate, QDate::currentDate());
    EXPECT_EQ(stored->RequestedBy, "clerk1");
    EXPECT_EQ(stored->DisposalMethodId, "SCRAP");
    EXPECT_EQ(stored->Notes, "Hall 2 cleared");
    EXPECT_EQ(stored->Status(), "0 ~ WAIT FOR APPROVED");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[1]->AcquisitionId, b);
    EXPECT_EQ(stored->Items[1]->ReasonId, "WORN");
    EXPECT_EQ(stored->Items[1]->ConditionId, "GOOD");

    // After the add the dialog stays open for the next request. It keeps the department, division
    // and method, and clears the lines and notes.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edDocumentNo->text(), Key("Caption__DocumentNoNew"));
    EXPECT_EQ(d.edRequestBy->text(), "clerk1");
    EXPECT_EQ(THelper::GetPickKey(d.edDepartment_DropdownList), "D1");
    EXPECT_EQ(THelper::GetPickKey(d.edDivision_DropdownList), "V1");
    EXPECT_EQ(THelper::GetPickKey(d.edDisposalMethod_DropdownList), "SCRAP");
    EXPECT_EQ(d.tbmItems.RowCount(), 0);
    EXPECT_TRUE(d.edNotes->toPlainText().isEmpty());
}

// Each refusal shows its own text and puts the focus where the fault is; nothing is stored.
TEST_F(DisposalRequestScreens, EachRefusalNamesItsKeyAndFocusesTheLineAndColumn)
{
    struct Case
    {
        const char* name;
        const char* key;
        std::function<void(TDialogEditFixedAssetDisposalRequest&)> fill;
        // When the focus is on the empty grid, the row is still -1.
        int row;  // -1: the focus is on a header control or the empty grid
        const char* column;
    };
    using D = TDialogEditFixedAssetDisposalRequest;
    const Case cases[] = {
        {"no division", "MsgErr__DivisionMustBePicked", [](D& d) { d.edDivision_DropdownList->ClearText(); }, -1,
         nullptr},
        {"no line at all", "MsgErr__NoAssetDefined", [](D&) {}, -1, nullptr},
        {"one acquisition in lines 1 and 3", "MsgErr__EntryAlreadyExist",
         [&](D& d) {
             TypeLine(d, a, "OLD", "BROKEN");
             TypeLine(d, b, "OLD", "BROKEN");
             TypeLine(d, a, "WORN", "GOOD");
         },
         2, "dbgItemsAcquisitionId"},
        {"an unknown acquisition", "MsgMrr__AcquisitionIdDoesNotExist",
         [&](D& d) {
             TypeLine(d, a, "OLD", "BROKEN");
             TypeLine(d, "999999", "OLD", "BROKEN");
         },
         1, "dbgItemsAcquisitionId"},
        {"another workplace's acquisition", "MsgMrr__AcquisitionIdDoesNotExist",
         [&](D& d) { TypeLine(d, other, "OLD", "BROKEN"); }, 0, "dbgItemsAcquisitionId"},
        {"no reason", "MsgErr__ReasonMustBeDefined",
         [&](D& d) {
             TypeLine(d, a, "OLD", "BROKEN");
             TypeLine(d, b, "", "BROKEN");
         },
         1, "dbgItemsReasonId"},
        {"no condition", "MsgErr__ConditionMustBeDefined", [&](D& d) { TypeLine(d, c, "OLD", ""); }, 0,
         "dbgItemsConditionId"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.clear();
        // A fresh dialog is created for each case so that no lines or messages carry over between
        // cases.
        D d(QString(), "Add", 0);
        ShowDialog(d);
        FillHeader(d);
        k.fill(d);
        d.bAdd->click();
        // Each case shows exactly its own message.
        ASSERT_EQ(boxes, QStringList{Key(k.key)});
        if (k.row >= 0) {
            EXPECT_EQ(QApplication::focusWidget(), d.dbgItems->View());
            EXPECT_EQ(d.dbgItems->CurrentRow(), k.row);
            EXPECT_EQ(d.dbgItems->CurrentColumnName(), QString::fromLatin1(k.column));
        } else if (QString::fromLatin1(k.key) == "MsgErr__NoAssetDefined") {
            EXPECT_EQ(QApplication::focusWidget(), d.dbgItems->View());
        } else {
            // The remaining header case puts the focus on the division picker.
            EXPECT_EQ(QApplication::focusWidget(), d.edDivision_DropdownList);
        }
    }
    // A typed id that names no acquisition leaves the line without an asset, not with the last one.
    D d(QString(), "Add", 0);
    ShowDialog(d);
    TypeLine(d, a, "OLD", "BROKEN");
    TypeCell(d.dbgItems, 0, "dbgItemsAcquisitionId", "999999");
    EXPECT_EQ(Cells(d.tbmItems, "AssetNo"), QStringList{""});
    // None of the refused adds stored a request.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalRequest"), 0);
}

// What can be done with a request follows its state, in the dialog and in the list.
TEST_F(DisposalRequestScreens, TheButtonsFollowTheStateOfTheRequest)
{
    QString waitingId, approvedId, closedId;
    // StoredRequest returns the document number and writes the row id through its last argument.
    const QString waiting = StoredRequest({a}, false, "W1", &waitingId);
    const QString approved = StoredRequest({b}, true, "W1", &approvedId);
    const QString closed = StoredRequest({c}, true, "W1", &closedId);
    // The closed state is set directly in the table so the third request can be tested.
    Exec(TSql::Fill("UPDATE CRV_FA_DisposalRequest SET IsClosed = 1 WHERE RequestId = %s",
                    {TSql::Int(closedId.toLongLong())}));

    struct Case
    {
        QString number;
        QString status;
        bool approve, save, cancelApproval, del;
    };
    // A waiting request can be approved, saved and deleted. An approved one can only have its
    // approval cancelled, and a closed one allows nothing.
    const Case cases[] = {{waiting, "0 ~ WAIT FOR APPROVED", true, true, false, true},
                          {approved, "1 ~ APPROVED", false, false, true, false},
                          {closed, "2 ~ DISPOSED & CLOSED", false, false, false, false}};
    TFrameDataBrowserFixedAssetDisposalRequest frame;
    Show(frame);
    Search(frame, "");
    // The list groups rows by status, in the order 0, 1, 2.
    const QStringList groups = Groups(*frame.dbgBrowser);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups[0].endsWith("0 ~ WAIT FOR APPROVED")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].endsWith("1 ~ APPROVED")) << groups[1].toStdString();
    EXPECT_TRUE(groups[2].endsWith("2 ~ DISPOSED & CLOSED")) << groups[2].toStdString();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status.toStdString());
        ASSERT_TRUE(frame.dbgBrowser->Locate("DocumentNo", k.number));
        const int row = frame.qryBrowser->CurrentRow();
        EXPECT_EQ(frame.RowStatus(row), k.status);
        // Only a deletable row is drawn light red; the other rows keep the default colour.
        EXPECT_EQ(frame.RowBackground(row), k.del ? QColor(255, 204, 204) : QColor());
        EXPECT_EQ(frame.bDelete->isEnabled(), k.del);
        bool opened = false;
        WhenDialogOpens<TDialogEditFixedAssetDisposalRequest>([&](TDialogEditFixedAssetDisposalRequest& d) {
            opened = true;
            EXPECT_EQ(d.edDocumentNo->text(), k.number);
            EXPECT_EQ(d.bApprove->isEnabled(), k.approve);
            EXPECT_EQ(d.bSave->isEnabled(), k.save);
            EXPECT_EQ(d.bCancelApproval->isEnabled(), k.cancelApproval);
            EXPECT_EQ(d.edApprovedBy->text(), k.approve ? "" : "boss");
        });
        QTest::mouseClick(frame.bEdit, Qt::LeftButton);
        // This confirms that the Edit click really opened the dialog, since the checks inside the
        // handler would otherwise be skipped.
        EXPECT_TRUE(opened);
    }
    // The waiting request goes after its question; the others stay.
    ASSERT_TRUE(frame.dbgBrowser->Locate("DocumentNo", waiting));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The delete asks its question once before removing the request.
    EXPECT_EQ(boxes, QStringList{Text("FrameDataBrowserFixedAssetDisposalRequest", "Confirmation__DeleteEntry")});
    EXPECT_FALSE(Requests()->GetEntry(waitingId));
    EXPECT_TRUE(Requests()->GetEntry(approvedId));
}

// Approving and cancelling the approval close the dialog; a user without the right reads why
// nothing happened, and the request stays as it was.
TEST_F(DisposalRequestScreens, ApprovalNeedsItsRightAndItsRefusalIsShown)
{
    QString requestId;
    StoredRequest({a, b}, false, "W1", &requestId);
    // The user and group are removed first so that the inserts below do not meet an earlier copy.
    Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk3'");
    Exec("DELETE FROM CRV_SYS_Group WHERE szGroupId = 'REQUESTERS'");
    Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('REQUESTERS', 'Ask, never approve')");
    // The new group gets every administrator right except bApprove on this dialog.
    Exec(
        "INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT 'REQUESTERS', szFormId, "
        "szAccessRightId FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR' AND NOT (szFormId = "
        "'DialogEditFixedAssetDisposalRequest' AND szAccessRightId = 'bApprove')");
    TUserSetup::AddUser(*dm->Factory, "clerk3", "secret", {"REQUESTERS"}, "W1");
    LogOn("clerk3", "W1");
    {
        TDialogEditFixedAssetDisposalRequest d(requestId, "Edit", 1);
        ShowDialog(d);
        // The button stays enabled; the right is checked only when it is clicked.
        ASSERT_TRUE(d.bApprove->isEnabled());
        d.bApprove->click();
        ASSERT_EQ(boxes.size(), 1);
        // The dialog's own access text is shown, or the general fallback when that text is empty.
        EXPECT_EQ(boxes[0],
                  d.AccessViolationText.isEmpty() ? TAncestorBase::AccessViolationFallback() : d.AccessViolationText);
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(Requests()->GetEntry(requestId)->Status(), "0 ~ WAIT FOR APPROVED");

    boxes.clear();
    LogOn("clerk1", "W1");
    {
        TDialogEditFixedAssetDisposalRequest d(requestId, "Edit", 1);
        ShowDialog(d);
        d.bApprove->click();
        // Approval asks for confirmation, then closes the dialog with mrOk.
        EXPECT_EQ(boxes, QStringList{Key("Confirmation__Approval")});
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), TModalResult::mrOk);
    }
    const auto approved = Requests()->GetEntry(requestId);
    EXPECT_EQ(approved->Status(), "1 ~ APPROVED");
    EXPECT_EQ(approved->ApprovedBy, "clerk1");

    // A disposal closes the request between the opening and the click: the manager's refusal is shown.
    boxes.clear();
    {
        TDialogEditFixedAssetDisposalRequest d(requestId, "Edit", 1);
        ShowDialog(d);
        ASSERT_TRUE(d.bCancelApproval->isEnabled());
        // The request is closed after the dialog has opened, so the button is still enabled. The
        // click then shows the confirmation followed by the manager's refusal.
        Exec(TSql::Fill("UPDATE CRV_FA_DisposalRequest SET IsClosed = 1 WHERE RequestId = %s",
                        {TSql::Int(requestId.toLongLong())}));
        d.bCancelApproval->click();
        EXPECT_EQ(boxes, QStringList({Key("Confirmation__CancelApproval"),
                                      Text("TFixedAssetDisposalRequest", "Exception__ReferedByDisposalDocument")}));
        EXPECT_TRUE(d.isVisible());
    }
    // The request is reopened so that the next cancellation can succeed.
    Exec(TSql::Fill("UPDATE CRV_FA_DisposalRequest SET IsClosed = 0 WHERE RequestId = %s",
                    {TSql::Int(requestId.toLongLong())}));
    boxes.clear();
    {
        TDialogEditFixedAssetDisposalRequest d(requestId, "Edit", 1);
        ShowDialog(d);
        d.bCancelApproval->click();
        EXPECT_EQ(boxes, QStringList{Key("Confirmation__CancelApproval")});
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(Requests()->GetEntry(requestId)->Status(), "0 ~ WAIT FOR APPROVED");
}

// The three buttons of the Fixed Asset page open their frames under their titles, with their rights.
TEST_F(DisposalRequestScreens, TheDisposalButtonsOpenTheirFrames)
{
    // Each entry pairs a main window button with the object name of the frame it must open.
    const std::pair<const char*, const char*> buttons[] = {
        {"bFixedAssetDisposalRequest", "FrameDataBrowserFixedAssetDisposalRequest"},
        {"bFixedAssetDisposal", "FrameDataBrowserFixedAssetDisposal"},
        {"bFixedAssetDisposedAssets", "FrameReportFixedAssetDisposedAsset"}};
    for (const auto& [button, frameName] : buttons) {
        SCOPED_TRACE(button);
        int found = 0;
        // The main window's button table is scanned; each disposal button must appear in exactly
        // one row.
        for (const auto& row : TFormMain::Buttons()) {
            if (QLatin1String(row.button) != QLatin1String(button))
                continue;
            ++found;
            // The frame is created through the window registry from the row's target class.
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
            ASSERT_TRUE(create);
            std::unique_ptr<QWidget> frame(create());
            EXPECT_EQ(frame->objectName(), QString::fromLatin1(frameName));
            const auto* title = frame->findChild<QLabel*>("lblTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->text().isEmpty());
            // The title is the frame's translated lblTitle text and must not be empty.
            EXPECT_EQ(title->text(), Text(frameName, "lblTitle"));
        }
        EXPECT_EQ(found, 1);
        // Each frame needs a bSearchDefault access right.
        EXPECT_GT(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId = %s AND "
                                         "szAccessRightId = 'bSearchDefault'",
                                         {TSql::Text(frameName)})),
                  0);
    }
    // All four of the dialog's rights must be seeded.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId = "
                          "'DialogEditFixedAssetDisposalRequest' AND szAccessRightId IN ('bApprove', "
                          "'bCancelApproval', 'bAdd', 'bSave')"),
              4);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// Cells the user cannot change are drawn light yellow, cells picked from a list light red.
TEST_F(DisposalRequestScreens, TheLineCellsShowWhetherTheyAreTypedPickedOrFixed)
{
    TDialogEditFixedAssetDisposalRequest d(QString(), "Add", 0);
    ShowDialog(d);
    TypeLine(d, a, "OLD", "BROKEN");
    TypeLine(d, b, "OLD", "BROKEN");
    QTableView* view = d.dbgItems->View();
    // The current cell is moved to row 1 so that the colours checked on row 0 are not changed by
    // selection.
    d.dbgItems->SetCurrentCell(1, "dbgItemsAcquisitionId");
    const QImage image = view->viewport()->grab().toImage();
    // Finds a column's index by its object name and samples row 0's cell two pixels inside its
    // top-left corner, clear of the grid line.
    const auto corner = [&](const char* column) {
        int c = 0;
        while (d.dbgItems->Columns()[c]->objectName() != QLatin1String(column))
            ++c;
        const QRect cell = view->visualRect(view->model()->index(0, c));
        return image.pixelColor(cell.topLeft() + QPoint(2, 2));
    };
    EXPECT_EQ(corner("dbgItemsReasonId"), QColor(255, 204, 204));
    EXPECT_EQ(corner("dbgItemsConditionId"), QColor(255, 204, 204));
    EXPECT_EQ(corner("dbgItemsAssetNo"), QColor(255, 255, 202));
    EXPECT_EQ(corner("dbgItemsBookValue"), QColor(255, 255, 202));
    // The acquisition id is typed rather than picked, so it must not be light red; its exact
    // colour is not checked.
    EXPECT_NE(corner("dbgItemsAcquisitionId"), QColor(255, 204, 204));
}
