/*
 * Drives the sales order dialog, list frame and printout against the fixture's data and checks
 * what they show, store and print. Most tests type an order through the dialog with FillHeader and
 * TypeLine, save it with Add, Save or Print, then read it back through the ISalesOrder manager or
 * the database. Printout tests store a fixed order through the manager with StoreWorkedOrder,
 * print it to PDF and match the extracted text. The worked order (P1 3 × 125.50, P2 2 × 40.00,
 * discount 16.50) gives amount 456.50, discount 16.50, tax base 360.00, VAT 39.60 and total
 * 479.60, which several tests assert.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeView>

#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "selling/Dialog_EditSalesOrder.h"
#include "selling/Frame_DataBrowserSalesOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/FloatEdit.h"

using DocumentRoundTrip::TypeCell;

namespace {
QString Shown(TCurrencyEdit* e)
{
    // Values are compared as four-decimal text, for example "456.5000", so a mismatch shows the
    // exact digits.
    return e->Value().ToFixed(4);
}
}  // namespace

class SalesOrderScreens : public SellingScreens
{
protected:
    void SetUp() override
    {
        SellingScreens::SetUp();
        orders = dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
    }
    // Types one line after the last as a user: product, quantity, unit price.
    static void TypeLine(TDialogEditSalesOrder& d, const QString& product, const QString& qty, const QString& price)
    {
        // RowCount is the first free row, so each call appends after the last line. The product is
        // typed first because choosing it fills the line's name and unit before quantity and
        // price.
        const int line = d.dbgItems->RowCount();
        TypeCell(d.dbgItems, line, "szProductId", product);
        TypeCell(d.dbgItems, line, "decQty", qty);
        TypeCell(d.dbgItems, line, "decUnitPrice", price);
    }
    // A valid header typed as a user: salesman E1, customer C1 (its currency USD), term NET30.
    static void FillHeader(TDialogEditSalesOrder& d)
    {
        Type(d.edEmployeeId, "E1");
        Type(d.edSecondPartyId, "C1");
        // Leaving the customer field triggers its lookup. The tests rely on this to find the
        // customer's name, currency USD and the proposed rates already filled.
        Leave(d.edSecondPartyId, d.edDeliverTo);
        Type(d.edDeliverTo, "Gudang O'Hara");
        d.memoDeliveryAddress->setPlainText("Jl. Raya 1\nJakarta");
        // Picking is by id, so this fails the test if NET30 is not offered.
        Pick(d.edPaymentTermId_DropDownList, "NET30");
        Type(d.edReferenceId, "PO-77");
    }
    // An order stored through the manager: P1 3 x 125.50, P2 2 x 40.00, the discount 16.50.
    QString StoreWorkedOrder(double taxRate = 0.11)
    {
        // The order goes straight to the manager, so the printout tests do not depend on the
        // dialog.
        auto so = SellingFixture::NewSalesOrder();
        so->dtmDate = QDate::currentDate().startOfDay();
        so->decTaxRate = taxRate;
        auto add = [&](const char* product, const char* name, double qty, const char* price, bool vat,
                       const char* categories) {
            auto line = SellingFixture::SoLine(product, qty, price);
            line->szProductName = name;
            line->isVATSubject = vat;
            line->szCategoryItemIdList = categories;
            line->szUomId = "PCS";
            so->Items.push_back(std::move(line));
        };
        add("P1", "Primer", 3, "125.50", true, "");
        add("P2", "Topcoat", 2, "40.00", false, "");
        // The category list carries Disc-10, the item the discount qualifier selects. This makes
        // the line a discount: with it, 376.50 + 80.00 = 456.50 is the amount and 16.50 the
        // discount.
        add("DSC", "Volume discount", 1, "16.50", true, "Disc-10,,");
        orders->AddEntry(*so);
        return so->Key;
    }
    QString PrintToPdf(const QString& id, const QString& name)
    {
        auto order = orders->GetEntry("W1", id);
        EXPECT_TRUE(order);
        if (!order)
            return {};
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesOrder>(order.get());
        const QString file = home.filePath(name + ".pdf");
        printOut->ExportToPdf(file);
        // The result is the PDF's text, which the tests match with plain strings and regular
        // expressions.
        return PdfText(file);
    }

    ISalesOrder* orders = nullptr;
};

TEST_F(SalesOrderScreens, RoundTrip)
{
    TFrameDataBrowserSalesOrder frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryOrderDocument> o;
    o.frame = &frame;
    // Reads always go to W1, the clerk's workplace.
    o.read = [this](const QString& key) -> std::unique_ptr<TEntryOrderDocument> { return orders->GetEntry("W1", key); };
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder")); };
    o.listField = "szCustomerId";
    o.header = {{"dateDate", QDate::currentDate()},
                {"dateDeliveryDate", QDate::currentDate().addDays(5)},
                {"edEmployeeId", "E1"},
                {"edSecondPartyId", "C1"},
                {"edPaymentTermId_DropDownList", "NET30"},
                {"edCurrencyId_DropdownList", "USD"},
                {"edExchangeRate", 15400.0},
                {"edTaxationExchangeRate", 15350.0},
                {"edOrderTermId", "FOB"},
                {"edConditionId", "New"},
                {"edPortId", "Tanjung Priok"},
                {"edFreeDemurrage", "7"}};
    o.lines = {{{"szProductId", "P1"}, {"decQty", "12"}, {"decUnitPrice", "45.50"}},
               {{"szProductId", "P2"}, {"decQty", "4"}, {"decUnitPrice", "30.25"}},
               {{"szProductId", "P2"}, {"decQty", "2.5"}, {"decUnitPrice", "1.5"}}};
    o.lookup = {"szProductId", "DSC"};
    o.totals = {"edAmount_Resume", "edDiscount_Resume", "edTaxBases_Resume", "edTax_Resume", "edTotalAmount_Resume"};
    o.changedLine = {"decUnitPrice", "9.75"};
    // The apostrophe in the changed reference means the round trip also covers a quote in stored
    // text.
    o.changedHeader = {"edReferenceId", "PO-O'Hara"};
    // The workplace, the VAT rate, the totals and the unit type are the dialog's, not the user's.
    o.notShown = {"szWorkplaceId", "decTaxRate", "decDiscount", "decTaxBase", "decAmount", "szUomTypeId"};
    o.lineNotShown = {"intOrderId",   "szWorkplaceId",        "szDocumentId",      "szLotId",
                      "szUomClassId", "szCategoryItemIdList", "intItemReferenceId"};
    // Each refusal is a value the dialog must reject: an unknown salesman and customer, an unknown
    // product and a negative quantity.
    o.refusals = {{"edEmployeeId", "E9"}, {"edSecondPartyId", "C9"}, {"szProductId", "ZZZ", 0}, {"decQty", "-1", 1}};
    DocumentRoundTrip::Run<TDialogEditSalesOrder, TEntryOrderDocument, TEntryDocumentItem>(o, kOrderDocumentFields,
                                                                                           kOrderDocumentLineFields);
}

// The worked order typed by keyboard: VAT lines 3 x 125.50, a line without VAT 2 x 40.00 and the
// discount 16.50 at VAT 0.11 and the proposed rates 15,400 / 15,350.
TEST_F(SalesOrderScreens, TotalsFollowTheTypedLinesAndReadBackAsSaved)
{
    TDialogEditSalesOrder d(QString(), "Add", 0);
    Show(&d);
    EXPECT_EQ(d.edDocumentStatus->text(), "Queue");
    EXPECT_EQ(d.edFreeDemurrage->text(), "7");
    FillHeader(d);
    EXPECT_EQ(d.edEmployeeName->text(), "Sari");
    EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
    EXPECT_EQ(d.edCurrencyId_DropdownList->Text(), "USD");
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15400);
    EXPECT_DOUBLE_EQ(d.edTaxationExchangeRate->Value(), 15350);
    TypeLine(d, "P1", "3", "125.50");
    TypeLine(d, "P2", "2", "40.00");
    TypeLine(d, "DSC", "1", "16.50");
    // Amount 376.50 + 80.00 = 456.50 leaves out the discount line. The tax base is the VAT line
    // less the discount, 376.50 − 16.50 = 360.00, and VAT is 0.11 × 360.00 = 39.60. The total is
    // 456.50 − 16.50 + 39.60 = 479.60.
    EXPECT_EQ(Shown(d.edAmount_Resume), "456.5000");
    EXPECT_EQ(Shown(d.edDiscount_Resume), "16.5000");
    EXPECT_EQ(Shown(d.edTaxBases_Resume), "360.0000");
    EXPECT_EQ(Shown(d.edTax_Resume), "39.6000");
    EXPECT_EQ(Shown(d.edTotalAmount_Resume), "479.6000");
    // The expected value equals 440.00 × 15,400 + 39.60 × 15,350 = 6,776,000 + 607,860 =
    // 7,383,860, that is, amount less discount at the selling rate and VAT at the taxation rate.
    EXPECT_EQ(Shown(d.edBaseTotalAmount_Resume), "7383860.0000");
    // The product fills the line: its name and the smallest unit.
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szProductName")).value_or(""), "Primer");
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szUomId")).value_or(""), "PCS");

    // A fourth line's amount rounds half to even on the four decimals.
    TypeLine(d, "P2", "2.5", "1.0001");
    d.tbmItems.MoveTo(4);
    // 2.5 × 1.0001 = 2.50025; half to even on four decimals gives 2.5002, not 2.5003.
    EXPECT_EQ(d.tbmItems.FieldByName("decAmount").AsAmount().ToFixed(4), "2.5002");
    // The totals show the currency's two decimals.
    const QString amount = Shown(d.edAmount_Resume);
    // The amount is 456.50 + 2.5002 = 459.0002, shown as 459.00 at the currency's two decimals.
    // The stored line still keeps 2.5002, as checked below.
    EXPECT_EQ(amount, "459.0000");

    d.bAdd->click();
    // The hook records every message, so an empty list means the save raised none.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(d.tbmItems.RecordCount(), 0) << "add mode starts the next order";
    // After the save, add mode keeps the salesman and the Queue status for the next order.
    EXPECT_EQ(d.edEmployeeId->text(), "E1");
    EXPECT_EQ(d.edDocumentStatus->text(), "Queue");
    ASSERT_FALSE(d.SavedDocumentId.isEmpty());
    const auto stored = orders->GetEntry("W1", d.SavedDocumentId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szCustomerId, "C1");
    EXPECT_EQ(stored->szReferenceId, "PO-77");
    EXPECT_EQ(stored->szCurrencyId, "USD");
    EXPECT_DOUBLE_EQ(stored->decExchangeRate, 15400);
    EXPECT_DOUBLE_EQ(stored->decTaxationExchangeRate, 15350);
    EXPECT_DOUBLE_EQ(stored->decTaxRate, 0.11);
    EXPECT_EQ(stored->szUomTypeId, "SMALLEST");
    ASSERT_EQ(stored->Items.size(), 4u);
    // The discount line is stored as a positive 16.50; the printout shows it negated.
    const char* amounts[] = {"376.5000", "80.0000", "16.5000", "2.5002"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(stored->Items[i]->decAmount.ToFixed(4), amounts[i]) << i;

    // Opened again, the dialog shows what was saved.
    TDialogEditSalesOrder edit(d.SavedDocumentId, "Edit", 1);
    Show(&edit);
    EXPECT_EQ(edit.edDocumentId->text(), d.SavedDocumentId);
    EXPECT_EQ(edit.edSecondPartyName->text(), "Cahaya");
    EXPECT_EQ(edit.tbmItems.RecordCount(), 4);
    EXPECT_EQ(Shown(edit.edAmount_Resume), amount);
    EXPECT_EQ(Shown(edit.edTax_Resume), "39.6000");
    EXPECT_DOUBLE_EQ(edit.edExchangeRate->Value(), 15400);
    // The customer cannot be changed on a saved order: the field is disabled or read-only.
    EXPECT_FALSE(edit.edSecondPartyId->isEnabled() && !edit.edSecondPartyId->isReadOnly());
}

// An order in the base currency is worth its amount: rate 1 when it is entered, and when an order
// an earlier version stored with rate 0 is opened again.
TEST_F(SalesOrderScreens, AnOrderInTheBaseCurrencyIsWorthItsAmount)
{
    TDialogEditSalesOrder d(QString(), "Add", 0);
    Show(&d);
    FillHeader(d);
    Pick(d.edCurrencyId_DropdownList, "IDR");
    // Choosing the base currency ticks the base-currency box and sets both rates to 1.
    EXPECT_TRUE(d.checkUseBaseCurrency->isChecked());
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 1);
    EXPECT_DOUBLE_EQ(d.edTaxationExchangeRate->Value(), 1);
    TypeLine(d, "P1", "3", "125000");
    // 3 × 125,000 = 375,000, plus VAT 0.11 × 375,000 = 41,250, gives 416,250. At rate 1 the base
    // total is the same.
    EXPECT_EQ(Shown(d.edTotalAmount_Resume), "416250.0000");
    EXPECT_EQ(Shown(d.edBaseTotalAmount_Resume), "416250.0000");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_FALSE(d.SavedDocumentId.isEmpty());

    // Zero rates are written directly into the stored row; the edit dialog must still show and
    // save 1.
    Exec(TSql::Fill("UPDATE CRV_AR_SalesOrder SET decExchangeRate = 0, decTaxationExchangeRate = 0 WHERE szSOId = %s",
                    {TSql::Text(d.SavedDocumentId)}));
    TDialogEditSalesOrder edit(d.SavedDocumentId, "Edit", 1);
    Show(&edit);
    EXPECT_DOUBLE_EQ(edit.edExchangeRate->Value(), 1);
    EXPECT_DOUBLE_EQ(edit.edTaxationExchangeRate->Value(), 1);
    EXPECT_EQ(Shown(edit.edBaseTotalAmount_Resume), "416250.0000");
    edit.bSave->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const auto stored = orders->GetEntry("W1", d.SavedDocumentId);
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->decExchangeRate, 1);
    EXPECT_DOUBLE_EQ(stored->decTaxationExchangeRate, 1);
}

TEST_F(SalesOrderScreens, WithoutADiscountQualifierNoLineIsADiscount)
{
    // An empty qualifier leaves no category that marks a line as a discount.
    General("Common - discount qualifier", "");
    TDialogEditSalesOrder d(QString(), "Add", 0);
    Show(&d);
    FillHeader(d);
    TypeLine(d, "P1", "3", "125.50");
    TypeLine(d, "DSC", "1", "16.50");
    // DSC becomes an ordinary VAT line: amount 376.50 + 16.50 = 393.00, and since both lines carry
    // VAT the tax base is 393.00 too.
    EXPECT_EQ(Shown(d.edDiscount_Resume), "0.0000");
    EXPECT_EQ(Shown(d.edAmount_Resume), "393.0000");
    EXPECT_EQ(Shown(d.edTaxBases_Resume), "393.0000");
}

TEST_F(SalesOrderScreens, ChangingTheCurrencyOrTheReturnFlagEmptiesTheLines)
{
    TDialogEditSalesOrder d(QString(), "Add", 0);
    Show(&d);
    FillHeader(d);
    TypeLine(d, "P1", "1", "10");
    ASSERT_EQ(d.tbmItems.RecordCount(), 1);
    // Picking another currency clears every typed line.
    Pick(d.edCurrencyId_DropdownList, "EUR");
    EXPECT_EQ(d.tbmItems.RecordCount(), 0);
    TypeLine(d, "P1", "1", "10");
    // Ticking the return flag also empties the lines.
    d.checkIsReturn->click();
    EXPECT_EQ(d.tbmItems.RecordCount(), 0);
    // A return line is chosen by product as well; its quantity is not proposed.
    TypeCell(d.dbgItems, 0, "szProductId", "P1");
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szProductName")).value_or(""), "Primer");
}

TEST_F(SalesOrderScreens, PrintoutTotalsAtTheOrdersOwnRate)
{
    const QString id = StoreWorkedOrder();
    const QString text = PrintToPdf(id, "so");
    // The discount prints negative. SUB-TOTAL is 456.50 − 16.50 = 440.00, and the VAT label
    // carries the order's 11%.
    for (const char* row : {"P1 ~ Primer\\s+3.00 PCS\\s+125.50\\s+376.50", "P2 ~ Topcoat\\s+2.00 PCS\\s+40.00\\s+80.00",
                            "DSC ~ Volume discount\\s+1.00 PCS\\s+-16.50\\s+-16.50", "SUB-TOTAL\\s*:\\s*440.00",
                            "VAT \\(11%\\)\\s*:\\s*39.60", "TOTAL\\s*:\\s*479.60", "Sales Order", "SO #\\s*:\\s*"})
        EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(id));

    // Today's VAT setting does not reach an order already written.
    Exec("UPDATE CRV_GEN_Tax SET decValue = 0.12 WHERE szTaxId = 'VAT'");
    const QString again = PrintToPdf(id, "so-again");
    EXPECT_TRUE(again.contains(QRegularExpression("VAT \\(11%\\)\\s*:\\s*39.60"))) << again.toStdString();
    EXPECT_TRUE(again.contains(QRegularExpression("TOTAL\\s*:\\s*479.60")));

    // On the pre-printed form only the order's values print.
    General("PrintOut - sales order - print on pre printed form", "1");
    const QString preprinted = PrintToPdf(id, "so-preprinted");
    for (const char* value : {"Primer", "376.50", "479.60"})
        EXPECT_TRUE(preprinted.contains(value)) << value << "\n" << preprinted.toStdString();
    // The form already carries labels, headings and the header, so none of these texts may appear.
    for (const char* carried : {"Sales Order", "SUB-TOTAL", "Product Name", "SO #", "Head office"})
        EXPECT_FALSE(preprinted.contains(carried)) << carried;
}

// The currency line prints the order's rate as a rate: all its decimals, no currency symbol, even
// where the grids' amount format carries one.
TEST_F(SalesOrderScreens, PrintoutShowsTheRateAsARate)
{
    // The grid format gains an "Rp" prefix, which the rate line must not use.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyViewFormatForGridKey(), "Rp #,##0.00");
    const QString id = StoreWorkedOrder();
    // A rate with four decimals is written into the order to check that none of them is cut.
    Exec(QStringLiteral("UPDATE CRV_AR_SalesOrder SET decExchangeRate = 15123.4567 WHERE szSOId = %1")
             .arg(TSql::Text(id).Text()));
    const QString text = PrintToPdf(id, "so-rate");
    EXPECT_TRUE(text.contains("USD (15,123.4567)")) << text.toStdString();
    EXPECT_FALSE(text.contains("Rp 15,123")) << text.toStdString();
}

// The salesman signs with his position, the approver under the tag with hers; a pre-printed form
// carries tags and positions, so only the two names print on it.
TEST_F(SalesOrderScreens, PrintoutSignedBySalesmanAndApprover)
{
    const QString id = StoreWorkedOrder();
    General("PrintOut - sales order - print on pre printed form", "0");
    General("PrintOut - sales order - salesman position", "Account manager");
    General("PrintOut - sales order - approved by", "Dewi Lestari");
    General("PrintOut - sales order - approved by tag", "Approved by");
    General("PrintOut - sales order - approved by position", "Sales director");
    const QString text = PrintToPdf(id, "so-signed");
    for (const char* part : {"Sari", "Account manager", "Approved by", "Dewi Lestari", "Sales director"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
    // "Sari (" would mean the position was printed in brackets after the name.
    EXPECT_FALSE(text.contains("Sari (")) << "the position stands under the name, not beside it";

    General("PrintOut - sales order - print on pre printed form", "1");
    const QString preprinted = PrintToPdf(id, "so-signed-preprinted");
    for (const char* name : {"Sari", "Dewi Lestari"})
        EXPECT_TRUE(preprinted.contains(name)) << name << "\n" << preprinted.toStdString();
    for (const char* carried : {"Account manager", "Approved by", "Sales director"})
        EXPECT_FALSE(preprinted.contains(carried)) << carried;
}

TEST_F(SalesOrderScreens, PrePrintedFormSettingIsANumber)
{
    EXPECT_EQ(
        SelectText("SELECT CONCAT(szDataTypeId, '/', szDefaultValue) FROM CRV_SYS_Configuration WHERE "
                   "szObjectId = 'TCommon' AND szConfigId = 'PrintOut - sales order - print on pre printed form'"),
        "integer/0");
    // The setting is typed integer, so "True" cannot be stored through validation.
    EXPECT_FALSE(THelper::IsValidValue("True", "integer"));
    EXPECT_TRUE(THelper::IsValidValue("1", "integer"));
    const struct
    {
        const char* value;
        bool prePrinted;
    } cases[] = {{"1", true}, {" 1 ", true}, {"0", false}, {"2", false}, {"True", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TPrintOutSalesOrder::IsPrePrintedSetting(c.value), c.prePrinted) << c.value;
}

// Print in add mode saves the order typed and prints that one; with no printer the user is told
// and shown the preview.
TEST_F(SalesOrderScreens, PrintSavesTheNewOrderFirstAndPrintsIt)
{
    TDialogEditSalesOrder d(QString(), "Add", 0);
    Show(&d);
    FillHeader(d);
    TypeLine(d, "P1", "3", "125.50");
    bool caught = false;
    const QString first = home.filePath("first.pdf");
    // The catch is armed before the click because the click only returns after the modal preview
    // closes.
    CatchPreview(first, &caught);
    d.bPrint->click();
    // The preview took the focus, so the dialog is activated again before more typing.
    Show(&d);  // the preview took the focus
    ASSERT_TRUE(caught) << boxes.join(" | ").toStdString();
    // The one message is the no-printer notice, which the hook answers before the preview opens.
    ASSERT_EQ(boxes.size(), 1) << "the no-printer question";
    EXPECT_TRUE(d.isVisible()) << "printing keeps the dialog open";
    const QString firstId = d.SavedDocumentId;
    ASSERT_FALSE(firstId.isEmpty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder"), 1);
    EXPECT_TRUE(PdfText(first).contains(firstId));

    // A second order typed after the save: Print saves it and prints it, not the first.
    Type(d.edSecondPartyId, "C1");
    Leave(d.edSecondPartyId, d.edDeliverTo);
    Type(d.edDeliverTo, "Toko Dua");
    d.memoDeliveryAddress->setPlainText("Jl. Dua 2");
    Pick(d.edPaymentTermId_DropDownList, "NET30");
    TypeLine(d, "P2", "2", "40");
    caught = false;
    const QString second = home.filePath("second.pdf");
    CatchPreview(second, &caught);
    d.bPrint->click();
    Show(&d);
    ASSERT_TRUE(caught) << boxes.join(" | ").toStdString();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder"), 2);
    ASSERT_NE(d.SavedDocumentId, firstId);
    const QString secondText = PdfText(second);
    EXPECT_TRUE(secondText.contains(d.SavedDocumentId));
    EXPECT_TRUE(secondText.contains("Topcoat"));
    // Only the second order's product appears, which proves Print saved and printed the new order.
    EXPECT_FALSE(secondText.contains("Primer"));

    // Nothing typed since: the same order again, nothing saved.
    caught = false;
    CatchPreview(home.filePath("third.pdf"), &caught);
    d.bPrint->click();
    Show(&d);
    EXPECT_TRUE(caught);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder"), 2);

    // A refused order (no customer yet) prints nothing.
    boxes.clear();
    // Typing a remark changes the dialog, so Print tries to save an order with no customer; the
    // save is refused with a message and nothing is printed.
    d.memoRemarks->setPlainText("not yet complete");
    d.bPrint->click();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder"), 2);
    ASSERT_FALSE(boxes.isEmpty());
}

TEST_F(SalesOrderScreens, ListChangesStatusDeletesOnConfirmationAndMarksReturns)
{
    const QString plain = StoreWorkedOrder();
    auto ret = SellingFixture::NewSalesOrder();
    ret->dtmDate = QDate::currentDate().startOfDay();
    ret->isReturn = true;
    // The return order has one line, enough to store it.
    ret->Items.push_back(SellingFixture::SoLine("P1", 1, "10"));
    orders->AddEntry(*ret);
    const QString returned = ret->Key;

    TFrameDataBrowserSalesOrder frame;
    Show(&frame);
    frame.edKeyword->clear();
    // An empty keyword followed by Return fills the list, and the test expects both orders in it.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSOId", returned));
    // Return orders stand out.
    const auto coloured = [&frame](const QString& id) {
        EXPECT_TRUE(frame.dbgBrowser->Locate("szSOId", id));
        const QModelIndex current = frame.dbgBrowser->View()->currentIndex();
        // A foreground colour set on the first column is what marks a return row.
        return current.siblingAtColumn(0).data(Qt::ForegroundRole).isValid();
    };
    EXPECT_TRUE(coloured(returned));
    EXPECT_FALSE(coloured(plain));

    // The status of the current order changes; the list keeps it selected.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSOId", plain));
    Pick(frame.edDocumentStatus, "Closed");
    frame.bChangeStatus->click();
    EXPECT_EQ(
        SelectText(
            QStringLiteral("SELECT szStatusId FROM CRV_AR_SalesOrder WHERE szSOId = %1").arg(TSql::Text(plain).Text())),
        "Closed");
    // After the status change the current row is still the same order.
    EXPECT_EQ(frame.Value("szSOId"), plain);
    EXPECT_EQ(THelper::GetPickKey(frame.edDocumentStatus), "Closed");

    // Delete asks first: No keeps the order, Yes removes it.
    answer = TModalResult::mrNo;
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSOId", returned));
    frame.bDelete->click();
    EXPECT_TRUE(orders->GetEntry("W1", returned));
    answer = TModalResult::mrYes;
    // The row is located again before the second delete, so the click applies to the return order.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSOId", returned));
    frame.bDelete->click();
    EXPECT_FALSE(orders->GetEntry("W1", returned));
    // The deleted order no longer appears in the list either.
    EXPECT_FALSE(frame.dbgBrowser->Locate("szSOId", returned));
}
