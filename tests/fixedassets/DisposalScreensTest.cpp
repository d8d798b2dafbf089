/*
 * Drives the disposal dialog, its data browser, the disposed-asset report and the lookups against
 * the real managers and tables. Each test starts from the DisposalScreens data: FA-A and FA-B sit
 * in one approved W1 request, and W2 has requests of its own. A test types into a dialog or stores
 * entries through the managers, clicks a button, then checks what the managers read back and which
 * message boxes were collected in boxes. The dialog takes a request over when its number field is
 * left, filling the header and one locked line per asset. It keeps the total equal to the sum of
 * the lines' disposal values.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "admin/DataRetrieverLookup.h"
#include "fixedassets/Dialog_EditFixedAssetDisposal.h"
#include "fixedassets/Frame_DataBrowserFixedAssetDisposal.h"
#include "fixedassets/Frame_ReportFixedAssetDisposedAsset.h"
#include "tests/fixedassets/DisposalScreensFixture.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"

using DocumentRoundTrip::TypeCell;
using EntityRoundTrip::WhenDialogOpens;

namespace {
// Section of the dialog's texts; Key reads its shipped captions and messages.
const QString kDialog = "DialogEditFixedAssetDisposal";

// A: tangible, 2,000 USD at 15,000 with 450 depreciated (book value 23,250,000 IDR); B: 800 IDR
// with 600 depreciated (book value 200). Their request FDR-0001 of W1 is approved; W2's only
// request is FDR-0002 there.
class DisposalScreens : public TDisposalScreens
{
protected:
    void SetUp() override
    {
        TDisposalScreens::SetUp();
        // FA-A's book value in IDR is (2000 − 450) × 15000 = 23,250,000. FA-B's, at rate 1, is 800
        // − 600 = 200.
        a = Acquisition("FA-A", "USD", 15000, "2000", "450");
        b = Acquisition("FA-B", "IDR", 1, "800", "600");
        // W1's first request takes FDR-0001. Its id is kept so tests can read the request's status
        // after a disposal.
        number = StoredRequest({a, b}, true, "W1", &requestId);
        const QString w2 = Acquisition("FA-W2", "IDR", 1, "900", "0", "W2");
        // This W2 request stays waiting and takes W2's first number. The approved one stored after
        // it is therefore FDR-0002, a number no W1 request holds at this point.
        StoredRequest({w2}, false, "W2");
        w2Number = StoredRequest({w2}, true, "W2");
    }
    QString Key(const char* key) { return Text(kDialog, QString::fromLatin1(key)); }
    // The total is compared as four-decimal text, so the typed "75.50" and a computed 75.5 agree.
    static QString Total(TDialogEditFixedAssetDisposal& d) { return d.edAmount_Resume->Value().ToFixed(4); }

    QString a, b, number, requestId, w2Number;
};
}  // namespace

TEST_F(DisposalScreens, TakingOverARequestFillsTheDialogAndTheTotalFollowsTheValues)
{
    // Both numbers are pinned here, so a change in numbering fails before the later steps type
    // them.
    ASSERT_EQ(number, "FDR-0001");
    ASSERT_EQ(w2Number, "FDR-0002");
    // Opened with no id and mode "Add", the dialog starts a new disposal, as the document-id
    // caption below shows.
    TDialogEditFixedAssetDisposal d(QString(), "Add", 0);
    ShowDialog(d);
    EXPECT_EQ(d.edDocumentId->text(), Key("Caption__DocumentIdNew"));
    EXPECT_EQ(d.edDisposedBy->text(), "clerk1");
    EXPECT_EQ(d.edReceiver_DropdownList->itemText(0), "");  // the receiver is optional
    EXPECT_EQ(Text(kDialog, "lblAmount_Resume"), "Nilai Penghapusan Total");
    const QDate date = QDate::currentDate().addDays(-1);
    // The date is set before the take-over, to show that taking the request does not overwrite it.
    d.edDisposedDate->SetDate(date);

    // Leaving the reference field takes the request over. It fills the department, division,
    // method, notes and one line per requested asset, each with the request's reason and
    // condition, the book value in IDR and a disposal value of zero.
    Type(d.edReferenceId, number, d.edNotes);
    EXPECT_EQ(d.edDepartment_DropdownList->Text(), "D1 ~ Production");
    EXPECT_EQ(d.edDivision_DropdownList->Text(), "V1 ~ Machining");
    EXPECT_EQ(THelper::GetPickKey(d.edDisposalMethod_DropdownList), "SALE");
    EXPECT_EQ(d.edNotes->toPlainText(), "Old machines");
    EXPECT_EQ(d.edDisposedDate->Date(), date);  // the typed date stays
    EXPECT_EQ(Cells(d.tbmItems, "AcquisitionId"), QStringList({a, b}));
    EXPECT_EQ(Cells(d.tbmItems, "AssetNo"), QStringList({"FA-A", "FA-B"}));
    EXPECT_EQ(Cells(d.tbmItems, "ReasonId"), QStringList({"OLD", "OLD"}));
    EXPECT_EQ(Cells(d.tbmItems, "ConditionId"), QStringList({"BROKEN", "BROKEN"}));
    EXPECT_EQ(Amounts(d.tbmItems, "BookValue"), QStringList({"23250000.0000", "200.0000"}));
    EXPECT_EQ(Amounts(d.tbmItems, "DisposalValue"), QStringList({"0.0000", "0.0000"}));
    EXPECT_EQ(Total(d), "0.0000");
    // The assets are the request's: no line is added or removed here.
    EXPECT_TRUE(d.dbgItems->IsLocked());

    // The lines then hold 3400 and 75.50, so the total is recomputed to 3475.5 as the cells are
    // typed.
    TypeCell(d.dbgItems, 0, "dbgItemsDisposalValue", "3400");
    TypeCell(d.dbgItems, 1, "dbgItemsDisposalValue", "75.50");
    // A line's condition may differ from the request's BROKEN, and the stored line keeps the
    // changed one.
    TypeCell(d.dbgItems, 1, "dbgItemsConditionId", "GOOD");
    EXPECT_EQ(Total(d), "3475.5000");
    // Add stores the disposal and leaves the dialog open for the next one. Any message box raised
    // would have been collected in boxes.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

    // What FA4's manager stores and shows.
    const QString disposalId = SelectText("SELECT MAX(DisposalId) FROM CRV_FA_Disposal");
    const auto stored = Disposals()->GetEntry(disposalId);
    ASSERT_TRUE(stored);
    // The disposal is numbered from W1's DISPOSAL key, apart from the request's FDR numbering.
    EXPECT_EQ(stored->DocumentId, "FDS-0001");
    EXPECT_EQ(stored->ReferenceId, number);
    EXPECT_EQ(stored->DisposedDate, date);
    EXPECT_EQ(stored->DisposedBy, "clerk1");
    EXPECT_EQ(stored->DepartmentId, "D1");
    EXPECT_EQ(stored->DivisionId, "V1");
    EXPECT_EQ(stored->DisposalMethodId, "SALE");
    EXPECT_EQ(stored->ReceiverId, "");
    EXPECT_EQ(stored->Notes, "Old machines");
    EXPECT_EQ(stored->DisposalValueTotal, TAmount::Parse("3475.5"));
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->DisposalValue, TAmount::Parse("3400"));
    // A line stores the book value shown at take-over, in IDR, not the USD figure of the
    // acquisition row.
    EXPECT_EQ(stored->Items[0]->BookValue, TAmount::Parse("23250000"));
    EXPECT_EQ(stored->Items[1]->DisposalValue, TAmount::Parse("75.5"));
    EXPECT_EQ(stored->Items[1]->ConditionId, "GOOD");
    // Storing the disposal closes its request.
    EXPECT_EQ(Requests()->GetEntry(requestId)->Status(), "2 ~ DISPOSED & CLOSED");

    // The next disposal starts empty but for today and the user.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edDocumentId->text(), Key("Caption__DocumentIdNew"));
    EXPECT_EQ(d.edDisposedDate->Date(), QDate::currentDate());
    EXPECT_EQ(d.edDisposedBy->text(), "clerk1");
    EXPECT_TRUE(d.edReferenceId->text().isEmpty());
    EXPECT_TRUE(d.edDepartment_DropdownList->Text().isEmpty());
    EXPECT_EQ(d.tbmItems.RowCount(), 0);
    EXPECT_EQ(Total(d), "0.0000");
}

// Another workplace's number empties the dialog but keeps the text, and the save tells why; a
// request still waiting is refused by the manager, in an error box; a value below zero is refused
// in its cell.
TEST_F(DisposalScreens, ARequestThatCannotBeDisposedIsRefused)
{
    TDialogEditFixedAssetDisposal d(QString(), "Add", 0);
    ShowDialog(d);
    // The approved request first fills two lines, so the next step can show that they are removed.
    Type(d.edReferenceId, number, d.edNotes);
    ASSERT_EQ(d.tbmItems.RowCount(), 2);
    // W2's FDR-0002 is not a W1 request. The lines, department and notes are emptied, but the
    // typed number stays in the field.
    Type(d.edReferenceId, w2Number, d.edNotes);
    EXPECT_EQ(d.edReferenceId->text(), w2Number);
    EXPECT_EQ(d.tbmItems.RowCount(), 0);
    EXPECT_TRUE(d.edDepartment_DropdownList->Text().isEmpty());
    EXPECT_TRUE(d.edNotes->toPlainText().isEmpty());
    EXPECT_EQ(d.edDisposedBy->text(), "clerk1");
    // The save is refused with the reference message, and focus goes back to the reference field.
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Key("MsgErr__ReferenceDoesNotExist")});
    EXPECT_EQ(QApplication::focusWidget(), d.edReferenceId);

    boxes.clear();
    // A waiting W1 request is taken over like an approved one; only the save refuses it.
    const QString c = Acquisition("FA-C", "IDR", 1, "300", "0");
    const QString waiting = StoredRequest({c}, false);
    TDialogEditFixedAssetDisposal w(QString(), "Add", 0);
    ShowDialog(w);
    Type(w.edReferenceId, waiting, w.edNotes);
    ASSERT_EQ(Cells(w.tbmItems, "AssetNo"), QStringList{"FA-C"});
    // A negative value is refused by the dialog itself, with its own text, and the grid's current
    // column is moved to the value.
    TypeCell(w.dbgItems, 0, "dbgItemsDisposalValue", "-5");
    w.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Key("MsgErr__DisposalValueMustNotBeNegative")});
    EXPECT_EQ(w.dbgItems->CurrentColumnName(), "dbgItemsDisposalValue");
    boxes.clear();
    TypeCell(w.dbgItems, 0, "dbgItemsDisposalValue", "10");
    // With a valid value the manager refuses the unapproved request, with the text from
    // TFixedAssetDisposal's section, and the dialog stays open.
    w.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("TFixedAssetDisposal", "Exception__ReferenceDocumentNeverBeenApproved")});
    EXPECT_TRUE(w.isVisible());
    // None of the refused saves wrote a disposal or a cash-in.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 0);
}

// In edit mode the request stays: leaving its field keeps what was entered, and the update saves it.
TEST_F(DisposalScreens, EditModeKeepsTheRequestAndSavesTheChangedValues)
{
    // The disposal is stored through the manager rather than the dialog, with line values 1000 and
    // 20 and W1's receiver.
    TEntryFixedAssetDisposal disposal;
    disposal.ReferenceId = number;
    disposal.DisposedDate = QDate::currentDate();
    disposal.DisposedBy = "clerk1";
    disposal.WorkplaceId = "W1";
    disposal.DepartmentId = "D1";
    disposal.DivisionId = "V1";
    disposal.DisposalMethodId = "SALE";
    disposal.ReceiverId = receiverId;
    for (const auto& [id, value] : {std::pair{a, "1000"}, std::pair{b, "20"}}) {
        auto item = std::make_unique<TEntryFixedAssetDisposalItem>();
        item->AcquisitionId = id;
        item->ReasonId = "OLD";
        item->ConditionId = "BROKEN";
        item->DisposalValue = TAmount::Parse(value);
        disposal.Items.push_back(std::move(item));
    }
    // AddEntry fills DisposalId on the entry, and that id is used below to fetch the stored
    // disposal.
    Disposals()->AddEntry(disposal);

    TFrameDataBrowserFixedAssetDisposal frame;
    Show(frame);
    // An empty search lists the workplace's disposals. Locate then puts the browser on FDS-0001,
    // the row that Edit opens.
    Search(frame, "");
    ASSERT_TRUE(frame.dbgBrowser->Locate("DocumentId", "FDS-0001"));
    // Pick columns show the key and the name joined by " ~ ".
    EXPECT_EQ(Column(*frame.dbgBrowser, "Receiver"), QStringList{receiverId + " ~ Scrap dealer"});
    EXPECT_EQ(Column(*frame.dbgBrowser, "DisposalMethod"), QStringList{"SALE ~ Sale"});
    bool opened = false;
    // The handler is registered before the Edit click because its checks must run while the opened
    // dialog is showing. opened records that it ran.
    WhenDialogOpens<TDialogEditFixedAssetDisposal>([&](TDialogEditFixedAssetDisposal& d) {
        opened = true;
        // In edit mode the reference cannot be retyped, so the lines stay those of the stored
        // disposal.
        EXPECT_TRUE(d.edReferenceId->isReadOnly());
        EXPECT_EQ(d.edDocumentId->text(), "FDS-0001");
        // As loaded the total is 1000 + 20 = 1020. After 1500 is typed in the first line it
        // becomes 1500 + 20 = 1520.
        EXPECT_EQ(Total(d), "1020.0000");
        EXPECT_EQ(THelper::GetPickKey(d.edReceiver_DropdownList), receiverId);
        TypeCell(d.dbgItems, 0, "dbgItemsDisposalValue", "1500");
        // Tabbing through the request's field takes nothing over again.
        d.edReferenceId->setFocus();
        QApplication::processEvents();
        d.edNotes->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(Amounts(d.tbmItems, "DisposalValue"), QStringList({"1500.0000", "20.0000"}));
        EXPECT_EQ(d.edDocumentId->text(), "FDS-0001");
        EXPECT_EQ(Total(d), "1520.0000");
        // A successful save closes the dialog, while a refused save would leave it visible.
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << "the save was refused";
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    // If no dialog opened, none of the checks inside ran, so the test stops here.
    ASSERT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const auto stored = Disposals()->GetEntry(disposal.DisposalId);
    ASSERT_TRUE(stored);
    // The update stores the new total and line value and keeps the receiver picked before.
    EXPECT_EQ(stored->DisposalValueTotal, TAmount::Parse("1520"));
    EXPECT_EQ(stored->Items[0]->DisposalValue, TAmount::Parse("1500"));
    EXPECT_EQ(stored->ReceiverId, receiverId);

    // Deleting it undoes it and opens its request again.
    ASSERT_TRUE(frame.dbgBrowser->Locate("DocumentId", "FDS-0001"));
    // Delete acts on the row the browser is on, which is why Locate comes first.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_FALSE(Disposals()->GetEntry(disposal.DisposalId));
    EXPECT_EQ(Requests()->GetEntry(requestId)->Status(), "1 ~ APPROVED");
}

// The report: W1's disposed assets only, whatever its date fields say, by department and division,
// the base columns at each acquisition's rate; the spreadsheet holds every row.
TEST_F(DisposalScreens, TheReportListsEveryDisposedAssetOfTheWorkplace)
{
    // A second department and division give the report two groups of each.
    Exec(
        "INSERT IGNORE INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName) VALUES ('W1', 'D2', "
        "'Logistics')");
    Exec(
        "INSERT IGNORE INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName) VALUES "
        "('W1', 'D2', 'V2', 'Fleet')");
    // FA-C at rate 0.5 carries four-decimal figures. Its base cost 1000.0003 × 0.5 = 500.00015
    // shows as 500.00, accumulated 200.0001 × 0.5 as 100.00, and book value as 400.00.
    const QString c = Acquisition("FA-C", "USD", 0.5, "1000.0003", "200.0001", "W1", "D2", "V2");
    // FA-KEPT is never disposed and must not appear, neither in the grid nor in the sheet.
    const QString kept = Acquisition("FA-KEPT", "IDR", 1, "100", "0");
    Q_UNUSED(kept);
    // Stores a W1 disposal headed D1 / V1 with a value of 10 on each line. The report's groups
    // still follow each asset's own department and division, as FA-C under D2 shows.
    const auto dispose = [&](const QString& reference, const QString& wp, const QStringList& ids, const QDate& date) {
        TEntryFixedAssetDisposal d;
        d.ReferenceId = reference;
        d.DisposedDate = date;
        d.DisposedBy = "clerk1";
        d.WorkplaceId = wp;
        d.DepartmentId = "D1";
        d.DivisionId = "V1";
        d.DisposalMethodId = "SALE";
        for (const QString& id : ids) {
            auto item = std::make_unique<TEntryFixedAssetDisposalItem>();
            item->AcquisitionId = id;
            item->ReasonId = "OLD";
            item->ConditionId = "BROKEN";
            item->DisposalValue = TAmount::Parse("10");
            d.Items.push_back(std::move(item));
        }
        Disposals()->AddEntry(d);
    };
    dispose(number, "W1", {a, b}, QDate::currentDate());
    // FA-C gets its own request, stored and approved within this call, before it is disposed.
    dispose(StoredRequest({c}, true), "W1", {c}, QDate::currentDate());
    // Long before the date fields' range: the report shows it all the same.
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2020-03-01' WHERE AcquisitionId = %s",
                    {TSql::Int(a.toLongLong())}));
    // W2's disposal, written as its manager would have left it.
    Exec(
        TSql::Fill("INSERT INTO CRV_FA_Disposal (DocumentId, DisposedDate, DisposedBy, ReferenceId, WorkplaceId, "
                   "DepartmentId, DivisionId, DisposalMethodId, DisposalValueTotal) VALUES ('FDS-0001', CURDATE(), "
                   "'clerk2', %s, 'W2', 'D1', 'V1', 'SALE', 10)",
                   {TSql::Text(w2Number)}));
    // The W2 line names FA-W2 and the highest W2 disposal, which is the header just inserted.
    // FA-W2 is then marked disposed today.
    Exec(
        "INSERT INTO CRV_FA_DisposalItem (DisposalId, AcquisitionId, ReasonId, ConditionId, BookValue, DisposalValue) "
        "SELECT MAX(DisposalId), (SELECT AcquisitionId FROM CRV_FA_AssetAcquisition WHERE AssetNo = 'FA-W2'), 'OLD', "
        "'BROKEN', 900, 10 FROM CRV_FA_Disposal WHERE WorkplaceId = 'W2'");
    Exec("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = CURDATE() WHERE AssetNo = 'FA-W2'");

    TFrameReportFixedAssetDisposedAsset frame;
    Show(frame);
    EXPECT_FALSE(frame.tbPrintPreview->isVisible());
    // Both dates are today, yet FA-A, whose disposed date is moved back to 2020 above, is still
    // listed.
    frame.dateFrom->SetDate(QDate::currentDate());
    frame.dateTo->SetDate(QDate::currentDate());
    frame.bSearchDefault->click();
    QStringList assets = Column(*frame.dbgBrowser, "AssetNo");
    assets.sort();
    EXPECT_EQ(assets, QStringList({"FA-A", "FA-B", "FA-C"}));
    // Group headers come department then division: D1, V1, D2, V2.
    const QStringList groups = Groups(*frame.dbgBrowser);
    ASSERT_EQ(groups.size(), 4) << groups.join(" | ").toStdString();
    EXPECT_TRUE(groups[0].endsWith("D1 ~ Production")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].endsWith("V1 ~ Machining")) << groups[1].toStdString();
    EXPECT_TRUE(groups[2].endsWith("D2 ~ Logistics")) << groups[2].toStdString();
    EXPECT_TRUE(groups[3].endsWith("V2 ~ Fleet")) << groups[3].toStdString();

    QStringList rows;
    const QStringList no = Column(*frame.dbgBrowser, "AssetNo");
    const QStringList cost = Column(*frame.dbgBrowser, "AcquisitionCostBase");
    const QStringList accumulated = Column(*frame.dbgBrowser, "AccumulatedDepreciationCostBase");
    const QStringList book = Column(*frame.dbgBrowser, "BookValueBase");
    // The stored useful life 62 shows as 5/2, that is 5 × 12 + 2.
    const QStringList life = Column(*frame.dbgBrowser, "UsefulLifeComposite");
    const QStringList reason = Column(*frame.dbgBrowser, "Reason");
    for (int i = 0; i < no.size(); ++i)
        rows << QStringList{no[i], cost[i], accumulated[i], book[i], life[i], reason[i]}.join(" | ");
    // Rows are sorted so the comparison does not depend on the grid's order.
    rows.sort();
    // FA-A at 15,000, FA-B at 1, FA-C at 0.5.
    EXPECT_EQ(rows.join("\n").toStdString(),
              QStringList({"FA-A | 30,000,000.00 | 6,750,000.00 | 23,250,000.00 | 5/2 | OLD ~ Obsolete",
                           "FA-B | 800.00 | 600.00 | 200.00 | 5/2 | OLD ~ Obsolete",
                           "FA-C | 500.00 | 100.00 | 400.00 | 5/2 | OLD ~ Obsolete"})
                  .join("\n")
                  .toStdString());
    // The grid shows base amounts rounded to two places, while the query's AcquisitionCost cell
    // keeps the stored 1000.0003.
    const int column = frame.qryBrowser->FieldIndex("AcquisitionCost");
    ASSERT_TRUE(frame.dbgBrowser->Locate("AssetNo", "FA-C"));
    EXPECT_EQ(frame.qryBrowser->Cell(frame.qryBrowser->CurrentRow(), column).value_or(""), "1000.0003");

    QTemporaryDir dir;
    const QString file = dir.filePath("Disposed.xlsx");
    // The provider stands in for the save-file dialog, so the export writes into the temporary
    // directory without asking.
    frame.SaveFileNameProvider = [&](const QString&, const QString&) { return file; };
    frame.ExportTo(TExportFormat::Spreadsheet, frame.menuSaveToXLS);
    QProcess unzip;
    // The sheet's XML is printed to standard output by the unzip tool, which must be on the path;
    // the wait allows ten seconds.
    unzip.start("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* asset : {"FA-A", "FA-B", "FA-C"})
        EXPECT_TRUE(sheet.contains(QStringLiteral(">%1<").arg(QLatin1String(asset)))) << asset;
    EXPECT_FALSE(sheet.contains(">FA-W2<"));
    EXPECT_FALSE(sheet.contains(">FA-KEPT<"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// A request line looks up the acquisitions of the workplace not disposed yet; a disposal looks up
// the approved requests of the workplace that no disposal has closed.
TEST_F(DisposalScreens, TheLookupsOfferOnlyWhatCanBeTaken)
{
    const QString c = Acquisition("FA-C", "IDR", 1, "300", "0");
    // The waiting request takes another W1 number and must not be offered.
    const QString waiting = StoredRequest({c}, false);
    // FA-B is marked disposed here, so the request lookup leaves it out.
    Exec("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = CURDATE() WHERE AssetNo = 'FA-B'");
    auto* queries = Manager<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    const auto offered = [&](const char* form, const char* retriever, const char* column) {
        // Each lookup is built from a form name and the retriever's field name with no preset
        // values. ReadLastUsed runs before the empty search that lists every row offered.
        TDataRetrieverLookup lookup(*queries, form, retriever, TDataRetrieverValues(), "no query");
        lookup.ReadLastUsed();
        TQuery rows;
        lookup.Search(rows, "");
        QStringList values;
        for (rows.First(); !rows.Eof(); rows.Next())
            values << rows.FieldByName(column).AsString();
        return values;
    };
    // W1's acquisitions not disposed are FA-A and FA-C. FA-B is disposed, and FA-W2 belongs to W2.
    EXPECT_EQ(offered("DialogEditFixedAssetDisposalRequest", "dbgItemsAcquisitionId", "Asset number"),
              QStringList({"FA-A", "FA-C"}));
    // Only FDR-0001 is approved, not closed and of W1. W2's FDR-0002 and the waiting request are
    // left out.
    EXPECT_EQ(offered("DialogEditFixedAssetDisposal", "edReferenceId", "Request number"), QStringList{number});
    EXPECT_NE(waiting, number);
}
