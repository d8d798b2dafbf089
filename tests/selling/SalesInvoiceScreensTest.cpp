/*
 * Drives the sales invoice edit dialog and the invoice list frame against a test database, as a
 * user would type into them. The set-up clears invoices and stock, marks P1 and P2 as regular,
 * adds the stock rows S, T and U, resets the numbering keys and logs on with the ADMINISTRATOR
 * group. Helpers create a sales order and its delivery order through the managers, take that order
 * into a new dialog or type a free invoice, and read grid cells back as text or amounts. The tests
 * check carried-over data, totals, tax, rates, deposits, refusals, status changes and
 * saved-then-reopened invoices. A final test counts the database statements sent while an invoice
 * opens.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <iostream>

#include "cash/InterfaceDepositBalance.h"
#include "framework/EntryUser.h"
#include "framework/InterfaceCommon.h"
#include "selling/Dialog_EditSalesInvoice.h"
#include "selling/Frame_DataBrowserSalesInvoice.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/InterfaceSalesOrder.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/OpenStatements.h"
#include "tests/support/TestValues.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"

using DocumentRoundTrip::TypeCell;

// The invoice screens on the selling screens: P1 and P2 are regular products ("Regular"), the
// stock rows S (P1) and T (P2) cost 14.00 and 9.00 USD a piece, U (P1) has no price yet; the
// negotiation rate is tagged "NEGO" in a sales order's remarks; the clerk's group sees the profit;
// invoices are numbered SI-0001.
class SalesInvoiceScreens : public SellingScreens
{
protected:
    // The base set-up runs first; this set-up then replaces its stock and invoice data and writes
    // the settings before the last log-on.
    void SetUp() override
    {
        SellingScreens::SetUp();
        for (const char* table : {"CRV_AR_SalesInvoice", "CRV_INV_StockPrice", "CRV_INV_Stock"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(
            "UPDATE CRV_INV_Product SET szCategoryId_1 = 'KIND', szCategoryItemId_1 = 'Regular' "
            "WHERE szProductId IN ('P1', 'P2')");
        General(TCommonConstants::RegularProductQualifierKey(), "Regular");
        // S, T and U hold the ids of the new stock rows, which the tests type into the grids; U
        // gets no price row, so typing it is refused.
        S = AddStock("P1", "14.00");
        T = AddStock("P2", "9.00");
        U = AddStock("P1", nullptr);
        Exec(
            "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('SALESINVOICE', 'SALESINVOICERETURN', "
            "'TAXINVOICE')");
        // With the counter reset and a length of 4 with leading zeros, the first invoice saved
        // becomes SI-0001.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset, isLeadingZero) VALUES ('W1', 'SALESINVOICE', 'SI-@counter', 'SI-', 4, 0, 1), "
            "('W1', 'SALESINVOICERETURN', 'SR-@counter', 'SR-', 4, 0, 1), "
            "('W1', 'TAXINVOICE', 'TI-@counter', 'TI-', 4, 0, 1)");
        // DeliveryOrder writes "NEGO=1.25" into the sales order's remarks by default, and the
        // dialog reads the negotiation rate 1.25 from it.
        Config("TSalesOrder", "Negotiation exchange rate tag for auto identification", "NEGO");
        // The log-on below adds the ADMINISTRATOR group, so the profit is shown unless a test
        // changes this setting and logs on again.
        Config("TSalesInvoice", "The groups who are allowed to view the selling profit", "ADMINISTRATOR");
        // Off by default; the bonded-zone test turns it on to see the dialog turn it off again.
        Config("TSalesInvoice", "By default, deposit is used to pay the tax if sufficient", "False");
        Config("TStock", "Activate lot number", "False");
        LogOnAsAdministrator();
    }
    void TearDown() override
    {
        // The customers go with the next set-up: what refers to them goes first.
        for (const char* table : {"CRV_AR_SalesInvoice", "CRV_CASH_DepositBalance"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        SellingScreens::TearDown();
    }
    // The clerk with the group the user set-up gave him (a test log-on reads no groups).
    void LogOnAsAdministrator()
    {
        LogOn("clerk", "W1");
        auto group = std::make_unique<TEntryUserGroup>();
        group->szGroupId = "ADMINISTRATOR";
        // The group is pushed after LogOn because the log-on itself reads no groups.
        dm->CurrentUser->Groups.push_back(std::move(group));
    }
    // Taken anew: a test that logs on again gets new managers.
    ISalesOrder* SalesOrders() { return dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName()); }
    IDeliveryOrder* Deliveries()
    {
        return dm->Factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    }
    ISalesInvoice* Invoices() { return dm->Factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName()); }
    // Adds 2000 PCS of the product in WH1, lot LOT-A, and takes the highest stock id as the new
    // row. A null price leaves the row without a purchase price.
    QString AddStock(const char* product, const char* price)
    {
        Exec(QStringLiteral("INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, "
                            "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', %1, "
                            "'LOT-A', 'GOOD', '2026-02-01', 2000, 'COUNT', 'PCS')")
                 .arg(TSql::Text(QString::fromLatin1(product)).Text()));
        const QString id = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
        if (price)
            Exec(QStringLiteral("INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, "
                                "decMultiplier) VALUES (%1, 'USD', %2, 1)")
                     .arg(id, QString::fromLatin1(price)));
        return id;
    }
    // A sales order of C1 in USD with a discount line (DSC 1 x 5.00, unless not discounted) and the
    // remarks given, and its delivery order of qty pieces of P1 from S; the delivery order's id.
    QString DeliveryOrder(double qty, const QString& remarks = "NEGO=1.25", bool discounted = true)
    {
        // The sales order and its delivery order are both dated today; the invoice's due date is
        // checked against today.
        auto so = SellingFixture::NewSalesOrder();
        so->dtmDate = QDate::currentDate().startOfDay();
        so->szRemarks = remarks;
        so->Items.push_back(SellingFixture::SoLine("P1", qty, "20"));
        if (discounted) {
            auto discount = SellingFixture::SoLine("DSC", 1, "5");
            discount->szUomId = "PCS";
            // The discount line carries the Disc-10 category item; in the dialog it shows on the
            // discount page, not among the goods.
            discount->szCategoryItemIdList = "Disc-10";
            so->Items.push_back(std::move(discount));
        }
        SalesOrders()->AddEntry(*so);
        auto order = SellingFixture::NewDeliveryOrder(so->Key);
        order->dtmDate = QDate::currentDate().startOfDay();
        order->szDeliveryAddress = "Jl. Raya 1\nJakarta";
        // Only the P1 goods are delivered from S; the discount stays on the sales order and
        // reaches the invoice from there.
        order->Items.push_back(SellingFixture::DoLine("P1", qty, S));
        Deliveries()->AddEntry(*order);
        return order->Key;
    }
    // Takes the delivery order into a new invoice as a user: its id typed and left.
    static void Take(TDialogEditSalesInvoice& d, const QString& doId)
    {
        // Leaving the field is what loads the delivery order, so focus moves on to the tax invoice
        // id.
        Type(d.edReferenceId, doId);
        Leave(d.edReferenceId, d.edTaxInvoiceId);
    }
    // A cell that holds nothing reads as an empty string.
    static QString Cell(TMemTable& table, int row, const char* field)
    {
        return table.Cell(row, table.FieldIndex(QString::fromLatin1(field))).value_or(QString());
    }
    static TAmount AmountCell(TMemTable& table, int row, const char* field)
    {
        // An empty cell counts as 0, so a price not typed yet equals TAmount().
        return TAmount::Parse(Cell(table, row, field).isEmpty() ? QStringLiteral("0") : Cell(table, row, field));
    }
    // The wording the dialog shows for a message key, so a refusal can be compared with the box
    // text.
    QString Text(TDialogEditSalesInvoice& d, const char* key) { return d.FormTexts().Value(QString::fromLatin1(key)); }
    qint64 Count() { return SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoice"); }
    // A new invoice without a delivery order: header typed, lines by stock row with their prices.
    void TypeFreeInvoice(TDialogEditSalesInvoice& d, const std::vector<std::pair<QString, const char*>>& lines)
    {
        // A new dialog starts with the reference box checked, so one click turns it off.
        d.checkUseReference->click();
        Type(d.edEmployeeId, "E1");
        Type(d.edSecondPartyId, "C1");
        // Leaving the customer field fills the rest of the header from the customer.
        Leave(d.edSecondPartyId, d.edDeliverTo);
        Pick(d.edPaymentTermId_DropDownList, "NET30");
        int row = 0;
        // Each pair fills the next grid row with a stock id and a unit price; the quantity is left
        // at the grid's default.
        for (const auto& [stock, price] : lines) {
            TypeCell(d.dbgItems, row, "intStockId", stock);
            TypeCell(d.dbgItems, row, "decUnitPrice", price);
            ++row;
        }
    }

    QString S, T, U;
};

TEST_F(SalesInvoiceScreens, ADeliveryOrderBringsItsLinesDiscountsRateAndTerms)
{
    // Four pieces of P1 plus the discount line, at the rate 1.25.
    const QString doId = DeliveryOrder(4);
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    EXPECT_TRUE(d.checkUseReference->isChecked()) << "a new invoice starts from a delivery order";
    Take(d, doId);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(d.edSecondPartyId->text(), "C1");
    EXPECT_EQ(d.edDeliverTo->text(), "Gudang");
    EXPECT_EQ(d.edPOId->text(), "PO-77 'urgent'");
    EXPECT_EQ(d.dateDueDate->Date(), QDate::currentDate().addDays(30));
    EXPECT_DOUBLE_EQ(d.edNegotiationExchangeRate->Value(), 1.25);
    EXPECT_EQ(d.edCurrencyId_DropdownList->Text(), "USD");
    // The DSC line is on the sales order but is not a regular product, so only P1 reaches the
    // goods grid.
    ASSERT_EQ(d.tbmItems.RecordCount(), 1) << "the regular line only";
    EXPECT_EQ(Cell(d.tbmItems, 0, "szProductId"), "P1");
    EXPECT_EQ(Cell(d.tbmItems, 0, "intStockId"), S);
    // The unit price starts empty for the user to type, while the stock price 14 comes from S's
    // price row.
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decUnitPrice"), TAmount());
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decStockPrice"), M("14"));
    ASSERT_EQ(d.tbmDiscounts.RecordCount(), 1) << "the sales order's discount on its own page";
    EXPECT_EQ(Cell(d.tbmDiscounts, 0, "szProductId"), "DSC");
    EXPECT_EQ(AmountCell(d.tbmDiscounts, 0, "decAmount"), M("5"));

    // Pricing the line computes its amount and profit at once: 4 x 20.00 x 1.25 = 100.
    TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decAmount"), M("100")) << "4 x 20.00 at 1.25";
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decSellingProfit"), M("30")) << "(20.00 - 14.00) x 4 at 1.25";
    EXPECT_EQ(d.edSellingProfit_Resume->Value(), M("30"));
    EXPECT_EQ(d.edAmount_Resume->Value(), M("100"));
    EXPECT_EQ(d.edDiscount_Resume->Value(), M("5"));
    EXPECT_TRUE(d.ShowsProfit()) << d.SellingProfitGroups.toStdString();
    EXPECT_TRUE(d.edSellingProfit_Resume->isVisible());

    // Add saves the invoice and clears the dialog for the next one, as the last two checks show.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(Count(), 1);
    const auto stored = Invoices()->GetEntry("W1", d.SavedInvoiceId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Key, "SI-0001");
    EXPECT_EQ(stored->szReferenceId, doId);
    EXPECT_DOUBLE_EQ(stored->decNegotiationExchangeRate, 1.25);
    EXPECT_EQ(stored->szPaymentTermId, "NET30");
    // The goods line comes first and the discount follows it, both as items of the stored invoice.
    ASSERT_EQ(stored->Items.size(), 2u);
    const auto& goods = static_cast<const TEntrySalesInvoiceItem&>(*stored->Items[0]);
    EXPECT_EQ(goods.intStockId, S);
    EXPECT_EQ(goods.decUnitPrice, M("20"));
    EXPECT_EQ(goods.decStockPrice, M("14"));
    // The goods line keeps a link to its delivery order line, and the discount keeps a link to its
    // sales order line.
    EXPECT_FALSE(goods.intItemReferenceId.isEmpty() || goods.intItemReferenceId == "0");
    const auto& discount = static_cast<const TEntrySalesInvoiceItem&>(*stored->Items[1]);
    EXPECT_EQ(discount.szItemProductId, "DSC");
    EXPECT_EQ(discount.decUnitPrice, M("5"));
    EXPECT_FALSE(discount.intItemSOReferenceId.isEmpty() || discount.intItemSOReferenceId == "0");
    EXPECT_TRUE(d.checkUseReference->isChecked()) << "the next invoice waits for its delivery order";
    EXPECT_EQ(d.tbmDiscounts.RecordCount(), 0);
}

// The tax is taken on the taxed goods less the discount: the sales order's discount of an invoice
// taken from a delivery order, or one typed on the discount page of an invoice typed by hand. Saved
// and opened again, the invoice shows the same totals.
TEST_F(SalesInvoiceScreens, TheTaxIsOnTheTaxBaseLessTheDiscount)
{
    // One way to fill the dialog, with the rates and totals it must show, both new and reopened.
    struct Case
    {
        const char* name;
        std::function<void(TDialogEditSalesInvoice&)> input;
        double rate, taxationRate;
        const char* amount;
        const char* discount;
        const char* taxBase;  // the taxed goods less the discount
        const char* tax;
        const char* total;
        const char* baseTotal;  // shown with the base currency's two decimals
    };
    const Case cases[] = {
        // 4 x 20.00 at 1.25 less 5; 95 x 15,500.25 + 10.45 x 15,400.5 = 1,633,458.975.
        {"from a delivery order",
         [this](TDialogEditSalesInvoice& d) {
             Take(d, DeliveryOrder(4));
             TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
         },
         15500.25, 15400.5, "100", "5", "95", "10.45", "105.45", "1633458.98"},
        // 20.00 taxed and 10.00 not, less 2 x 1.50; 27 x 15,400 + 1.87 x 15,350.
        {"typed by hand",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{S, "20"}, {T, "10"}});
             d.PageControl->setCurrentWidget(d.tsDiscounts);
             TypeCell(d.dbgDiscounts, 0, "szDiscountProductId", "DSC");
             TypeCell(d.dbgDiscounts, 0, "decQty", "2");
             TypeCell(d.dbgDiscounts, 0, "decUnitPrice", "1.5");
         },
         15400, 15350, "30", "3", "17", "1.87", "28.87", "444504.5"},
    };
    // Each case builds its own dialog and saves its own invoice, so the numbering just goes on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same checks run on the new dialog and again on the dialog reopened in Edit mode, so
        // the stored amounts must reproduce every shown total.
        const auto expectTotals = [&c](TDialogEditSalesInvoice& d) {
            EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), c.rate);
            EXPECT_DOUBLE_EQ(d.edTaxationExchangeRate->Value(), c.taxationRate);
            EXPECT_EQ(d.edAmount_Resume->Value(), M(c.amount));
            EXPECT_EQ(d.edDiscount_Resume->Value(), M(c.discount));
            EXPECT_EQ(d.edTaxBases_Resume->Value(), M(c.taxBase));
            EXPECT_EQ(d.edTax_Resume->Value(), M(c.tax));
            EXPECT_EQ(d.edTotalAmount_Resume->Value(), M(c.total));
            EXPECT_EQ(d.edBaseTotalAmount_Resume->Value(), M(c.baseTotal));
        };
        TDialogEditSalesInvoice d(QString(), "Add", 0);
        Show(&d);
        c.input(d);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        // Both cases end with exactly one discount row: the sales order's own, or the one typed.
        ASSERT_EQ(d.tbmDiscounts.RecordCount(), 1);
        expectTotals(d);

        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        const auto stored = Invoices()->GetEntry("W1", d.SavedInvoiceId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->decAmount, M(c.amount));
        EXPECT_EQ(stored->decDiscount, M(c.discount));
        EXPECT_EQ(stored->decTaxBase, M(c.taxBase));

        // Reopened by the id that Add saved, in Edit mode.
        TDialogEditSalesInvoice edit(d.SavedInvoiceId, "Edit", 1);
        Show(&edit);
        SCOPED_TRACE("opened again");
        expectTotals(edit);
    }
}

// Turning the rate over gives 1 / 1.25 = 0.8; the typed price stays, and the amount becomes 4 x
// 20.00 x 0.8 = 64.
TEST_F(SalesInvoiceScreens, TheReciprocalTurnsTheRateAndRepricesTheLines)
{
    const QString doId = DeliveryOrder(4);
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    Take(d, doId);
    TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
    d.checkReciproc->click();
    EXPECT_DOUBLE_EQ(d.edNegotiationExchangeRate->Value(), 0.8);
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decAmount"), M("64"));
    EXPECT_EQ(AmountCell(d.tbmItems, 0, "decUnitPrice"), M("20")) << "the price typed stays";
    EXPECT_TRUE(d.checkReciproc->text().contains("0.8")) << d.checkReciproc->text().toStdString();
}

TEST_F(SalesInvoiceScreens, TheProfitIsHiddenFromOtherGroups)
{
    // The logged-on clerk has only the ADMINISTRATOR group, so no group matches MANAGERS.
    Config("TSalesInvoice", "The groups who are allowed to view the selling profit", "MANAGERS");
    // Logs on again so the dialog sees the changed setting, as the set-up does with its own.
    LogOnAsAdministrator();
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    EXPECT_FALSE(d.edSellingProfit_Resume->isVisible());
    EXPECT_FALSE(d.dbgItems->IsColumnVisible("decSellingProfit"));
}

// Amount 900 (45 x 20.00 at rate 1, VAT subject), tax 99.
TEST_F(SalesInvoiceScreens, TheDepositIsProposedFromTheCustomersBalance)
{
    auto* deposits = dm->Factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    // Each case is the customer's balance, whether the tax is paid too, the deposit proposed and
    // the total left to pay.
    const struct
    {
        const char* balance;
        bool forTax;
        const char* deposit;
        const char* total;
    } cases[] = {
        {"250", false, "250", "749"},
        {"1500", false, "900", "99"},
        {"1500", true, "999", "0"},
    };
    // Empty remarks carry no NEGO tag, so the rate is 1, and without the discount line the amount
    // stays 45 x 20.00 = 900.
    const QString doId = DeliveryOrder(45, "", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance + std::string(c.forTax ? " for tax" : ""));
        // Only the one balance of this case may count, so the earlier case's balance is removed
        // first.
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        deposits->AddEntry("W1", "C1", "USD", 15000, M(c.balance));
        TDialogEditSalesInvoice d(QString(), "Add", 0);
        // Each case opens a new dialog, so the deposit is proposed anew from the new balance.
        Show(&d);
        Take(d, doId);
        TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
        ASSERT_EQ(d.edAmount_Resume->Value(), M("900"));
        ASSERT_EQ(d.edTax_Resume->Value(), M("99"));
        // Clicking switches on paying the tax from the deposit, which the set-up leaves off.
        if (c.forTax)
            d.checkUseDepositForTax->click();
        EXPECT_EQ(d.edDeposit_Resume->Value(), M(c.deposit));
        EXPECT_EQ(d.edTotalAmount_Resume->Value(), M(c.total));
    }
}

TEST_F(SalesInvoiceScreens, ABondedZoneCustomerCannotPayTheTaxWithTheDeposit)
{
    // The default is on here, and logging on again makes the dialog read it.
    Config("TSalesInvoice", "By default, deposit is used to pay the tax if sufficient", "True");
    LogOnAsAdministrator();
    Exec("UPDATE CRV_AR_Customer SET IsBondedZone = 1 WHERE szCustomerId = 'C1'");
    const QString doId = DeliveryOrder(4);
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    EXPECT_TRUE(d.checkUseDepositForTax->isChecked()) << "the default";
    // Taking the delivery order loads the bonded-zone customer C1, which clears and locks the box.
    Take(d, doId);
    EXPECT_FALSE(d.checkUseDepositForTax->isChecked());
    EXPECT_FALSE(d.checkUseDepositForTax->isEnabled());
}

// Three lines typed without a delivery order: leaving the rate unchanged keeps them as they are,
// a new rate prices them again.
TEST_F(SalesInvoiceScreens, TypedLinesAreRepricedNotRemovedByANewRate)
{
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    TypeFreeInvoice(d, {{S, "20"}, {T, "10"}, {S, "30"}});
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(d.tbmItems.RecordCount(), 3);
    // Leaving the rate without typing must neither drop nor reprice the three typed lines.
    Leave(d.edNegotiationExchangeRate, d.edTaxInvoiceId);
    ASSERT_EQ(d.tbmItems.RecordCount(), 3) << "tabbing through the rate keeps the lines";
    EXPECT_EQ(AmountCell(d.tbmItems, 1, "decAmount"), M("10"));
    // At the rate 2 each line is priced again: S at 20 gives 40 and profit (20 - 14) x 2 = 12, T
    // at 10 gives 20 and (10 - 9) x 2 = 2, S at 30 gives 60 and (30 - 14) x 2 = 32.
    Type(d.edNegotiationExchangeRate, "2");
    Leave(d.edNegotiationExchangeRate, d.edTaxInvoiceId);
    ASSERT_EQ(d.tbmItems.RecordCount(), 3);
    const char* amounts[] = {"40", "20", "60"};
    const char* profits[] = {"12", "2", "32"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(AmountCell(d.tbmItems, row, "decAmount"), M(amounts[row])) << row;
        EXPECT_EQ(AmountCell(d.tbmItems, row, "decSellingProfit"), M(profits[row])) << row;
    }
    EXPECT_EQ(d.edAmount_Resume->Value(), M("120"));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(Count(), 1);
    const auto stored = Invoices()->GetEntry("W1", d.SavedInvoiceId);
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->decNegotiationExchangeRate, 2);
    EXPECT_EQ(stored->decAmount, M("120"));
    EXPECT_EQ(stored->Items.size(), 3u);
}

TEST_F(SalesInvoiceScreens, ChecksRefuseInTheirOrderAndNothingIsStored)
{
    // In each case only one input is wrong, and the refusal named is the message the save must
    // show.
    const struct
    {
        const char* name;
        std::function<void(TDialogEditSalesInvoice&)> input;
        const char* refusal;
    } cases[] = {
        {"no purchase price",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{U, "20"}});
         },
         "MsgErr__PurchasingPriceNeverDefined"},
        {"no unit price",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{S, "0"}});
         },
         "MsgErr__UnitPriceMustBeDefined"},
        {"discount row without the qualifier",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{S, "20"}});
             d.PageControl->setCurrentWidget(d.tsDiscounts);
             TypeCell(d.dbgDiscounts, 0, "szDiscountProductId", "P2");
             TypeCell(d.dbgDiscounts, 0, "decUnitPrice", "1");
         },
         "MsgErr__InvalidDiscountItemId"},
        {"rate 0",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{S, "20"}});
             Type(d.edNegotiationExchangeRate, "0");
             Leave(d.edNegotiationExchangeRate, d.edTaxInvoiceId);
         },
         "MsgErr__NegotiationExchangeRateMustGreaterThanZero"},
        {"no payment term",
         [this](TDialogEditSalesInvoice& d) {
             TypeFreeInvoice(d, {{S, "20"}});
             d.edPaymentTermId_DropDownList->ClearText();
         },
         "MsgErr__PaymentTermMustBeDefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogEditSalesInvoice d(QString(), "Add", 0);
        Show(&d);
        c.input(d);
        // Clearing the boxes here leaves only the messages of the save attempt.
        boxes.clear();
        d.bAdd->click();
        // Exactly one box: the first check that fails stops the save before any later check.
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
        EXPECT_EQ(boxes.first(), Text(d, c.refusal));
        // A refused save keeps the dialog open and writes no invoice.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(SalesInvoiceScreens, PrintingANewInvoiceSavesItAndAsksWhenNothingWasDelivered)
{
    const QString doId = DeliveryOrder(4);
    TDialogEditSalesInvoice d(QString(), "Add", 0);
    Show(&d);
    Take(d, doId);
    TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
    // The answer given to the confirmation that printing raises.
    answer = TModalResult::mrNo;
    d.bPrint->click();
    EXPECT_EQ(Count(), 1) << "saved first";
    // The only box is the confirmation, and it comes after the invoice has been saved.
    EXPECT_EQ(boxes, QStringList{Text(d, "Confirmation__DeliveryGoodCannotBeFound")});
    EXPECT_TRUE(d.isVisible()) << "printing keeps the dialog open";
}

TEST_F(SalesInvoiceScreens, ListChangesTheStatusOnlyWhenItDiffersAndDeletes)
{
    const QString doId = DeliveryOrder(4);
    {
        TDialogEditSalesInvoice d(QString(), "Add", 0);
        Show(&d);
        Take(d, doId);
        TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
        d.bAdd->click();
        ASSERT_EQ(Count(), 1) << boxes.join(" | ").toStdString();
    }
    TFrameDataBrowserSalesInvoice frame;
    Show(&frame);
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSIId", "SI-0001"));
    // The stored status differs from "Queue" only in case.
    Exec("UPDATE CRV_AR_SalesInvoice SET szStatusId = 'queue' WHERE szSIId = 'SI-0001'");
    frame.RefreshAgain();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSIId", "SI-0001"));
    const QString sql = "SELECT szStatusId FROM CRV_AR_SalesInvoice WHERE szSIId = 'SI-0001'";
    Pick(frame.edDocumentStatus, "Queue");
    frame.bChangeStatus->click();
    // Picking "Queue" writes nothing, because the stored status is the same once case is ignored.
    EXPECT_EQ(SelectText(sql), "queue") << "the same status is not written again";
    Pick(frame.edDocumentStatus, "Closed");
    frame.bChangeStatus->click();
    EXPECT_EQ(SelectText(sql), "Closed");
    Pick(frame.edDocumentStatus, "Queue");
    frame.bChangeStatus->click();
    // A real change is written in the case picked.
    EXPECT_EQ(SelectText(sql), "Queue");
    boxes.clear();
    // Answers yes to the delete confirmation.
    answer = TModalResult::mrYes;
    frame.DeleteEntry();
    EXPECT_EQ(Count(), 0) << boxes.join(" | ").toStdString();
}

// The invoice and its lines as stored, every member.
QStringList StoredInvoice(ISalesInvoice* invoices, const QString& id)
{
    // An empty list means the invoice was not found, which the caller's ASSERT_FALSE catches.
    QStringList members;
    const auto invoice = invoices->GetEntry("W1", id);
    if (!invoice)
        return members;
    // Amounts are written with TAmount's own text, so a stored value compares exactly; any other
    // value uses QVariant's text.
    const auto text = [](const QVariant& v) {
        return v.metaType() == QMetaType::fromType<TAmount>() ? v.value<TAmount>().ToString() : v.toString();
    };
    const auto& header = static_cast<const TEntrySalesInvoice&>(*invoice);
    for (const auto& f : kSalesInvoiceFields.Fields())
        members << f.Column() + "=" + text(f.Get(header));
    // A line's own id is left out: the lines are written anew at every save.
    for (const auto& item : invoice->Items) {
        const auto* line = dynamic_cast<const TEntrySalesInvoiceItem*>(item.get());
        // A line of another type is recorded by a marker alone, so a change of type still shows as
        // a difference.
        members << (line ? QStringLiteral("line") : QStringLiteral("a line of another kind"));
        if (line)
            for (const auto& f : kSalesInvoiceItemFields.Fields())
                if (f.Column() != QLatin1String("intOrderId"))
                    members << f.Column() + "=" + text(f.Get(*line));
    }
    return members;
}

// Each total with the name of its field and the text as shown, so both the value and its format
// are compared.
QStringList ShownTotals(TDialogEditSalesInvoice& d)
{
    QStringList shown;
    for (TCurrencyEdit* e : {d.edAmount_Resume, d.edDiscount_Resume, d.edTaxBases_Resume, d.edTax_Resume,
                             d.edDeposit_Resume, d.edTotalAmount_Resume})
        shown << e->objectName() + " " + e->text();
    return shown;
}

// The qualifier settings an invoice's products may meet: a new company leaves them empty, and a
// product may carry none of them.
struct QualifierCase
{
    const char* name;
    const char* regularQualifier;
    const char* productCategory;
};
const QualifierCase kQualifierCases[] = {
    {"qualifiers as a new company leaves them", "", "Regular"},
    {"a product without the regular qualifier", "Regular", ""},
    {"regular products", "Regular", "Regular"},
};

// A saved invoice reopens with the lines and totals it was saved with; a Save without a change
// stores it as it was.
TEST_F(SalesInvoiceScreens, AReopenedInvoiceShowsAndKeepsItsLinesAndTotals)
{
    // Each case sets the qualifier and the products' category before a new invoice is typed.
    for (const auto& c : kQualifierCases) {
        SCOPED_TRACE(c.name);
        General(TCommonConstants::RegularProductQualifierKey(), c.regularQualifier);
        Exec(TSql::Fill("UPDATE CRV_INV_Product SET szCategoryItemId_1 = %s WHERE szProductId IN ('P1', 'P2')",
                        {TSql::Text(QString::fromLatin1(c.productCategory))}));
        QString id;
        QStringList totals;
        {
            TDialogEditSalesInvoice d(QString(), "Add", 0);
            Show(&d);
            // A large price and one with a fraction, so a loss of digits or decimals on reopening
            // would show.
            TypeFreeInvoice(d, {{S, "18500"}, {T, "12.5"}});
            ASSERT_EQ(d.tbmItems.RecordCount(), 2);
            totals = ShownTotals(d);
            d.bAdd->click();
            ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
            id = d.SavedInvoiceId;
        }
        const QStringList stored = StoredInvoice(Invoices(), id);
        ASSERT_FALSE(stored.isEmpty());
        {
            TDialogEditSalesInvoice d(id, "Edit", 1);
            Show(&d);
            ASSERT_EQ(d.tbmItems.RecordCount(), 2) << "the lines are shown";
            EXPECT_EQ(AmountCell(d.tbmItems, 0, "decUnitPrice"), M("18500"));
            EXPECT_EQ(AmountCell(d.tbmItems, 1, "decUnitPrice"), M("12.5"));
            // The reopened dialog must show the totals the new dialog showed before Add.
            EXPECT_EQ(ShownTotals(d), totals);
            d.bSave->click();
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        }
        // A Save without a change must leave every stored member of the header and lines as it
        // was.
        EXPECT_EQ(StoredInvoice(Invoices(), id), stored);
    }
}

// An invoice without a delivery order, its lines by stock row (the second by its lookup).
TEST_F(SalesInvoiceScreens, RoundTrip)
{
    // The byte arrays stay alive for the whole test, so the constData pointers given to the
    // options stay valid while Run uses them.
    const QByteArray s = S.toLatin1();
    const QByteArray t = T.toLatin1();
    const QByteArray u = U.toLatin1();
    TFrameDataBrowserSalesInvoice frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryOrderDocument> o;
    o.frame = &frame;
    // Read and count go through the invoice manager and the table, so the round trip checks what
    // was really stored.
    o.read = [this](const QString& key) -> std::unique_ptr<TEntryOrderDocument> {
        return Invoices()->GetEntry("W1", key);
    };
    o.count = [this] { return int(Count()); };
    o.listField = "szCustomerId";
    // Unchecking the reference lets the header be typed by hand.
    o.prepare = [](TDialogEdit& dialog) {
        auto& d = static_cast<TDialogEditSalesInvoice&>(dialog);
        d.checkUseReference->click();  // no delivery order: the header is the user's
    };
    o.header = {{"dateDate", QDate::currentDate()},
                {"edEmployeeId", "E1"},
                {"edSecondPartyId", "C1"},
                {"checkIsReturn", false},
                {"edCurrencyId_DropdownList", "USD"},
                {"edPaymentTermId_DropDownList", "NET30"}};
    // Two lines from S at different prices and one from T with 4 pieces.
    o.lines = {{{"intStockId", s.constData()}, {"decUnitPrice", "20"}},
               {{"intStockId", s.constData()}, {"decUnitPrice", "21.5"}},
               {{"intStockId", t.constData()}, {"decQty", "4"}, {"decUnitPrice", "12"}}};
    o.lookup = {"intStockId", t.constData()};
    o.totals = {"edAmount_Resume", "edDiscount_Resume", "edTaxBases_Resume",
                "edTax_Resume",    "edDeposit_Resume",  "edTotalAmount_Resume"};
    o.changedLine = {"decQty", "3"};
    o.changedHeader = {"edDeliverTo", "Toko O'Hara"};
    // An invoice's money is counted, its workplace and unit type are the dialog's; it keeps no
    // delivery date, terms of shipping nor marks.
    o.notShown = {"szWorkplaceId", "decTaxRate", "decDiscount", "decTaxBase", "decAmount", "szUomTypeId"};
    o.lineNotShown = {"intOrderId",   "szWorkplaceId", "szDocumentId",         "szUomClassId",
                      "decLastPrice", "decAmount",     "szCategoryItemIdList", "intItemReferenceId"};
    // An unknown employee, the unpriced stock row U and a negative price are the values to be
    // refused.
    o.refusals = {{"edEmployeeId", "E9"}, {"intStockId", u.constData(), 0}, {"decUnitPrice", "-1", 1}};
    DocumentRoundTrip::Run<TDialogEditSalesInvoice, TEntryOrderDocument, TEntryDocumentItem>(o, kOrderDocumentFields,
                                                                                             kOrderDocumentLineFields);
}

// Over a branch's line every statement is a wait: a stored invoice opens from its list in a few
// statements, the second time too, and none is sent twice in one open.
TEST_F(SalesInvoiceScreens, AStoredInvoiceOpensInAFewStatementsAndNoneTwice)
{
    const QString doId = DeliveryOrder(4);
    {
        TDialogEditSalesInvoice d(QString(), "Add", 0);
        Show(&d);
        Take(d, doId);
        TypeCell(d.dbgItems, 0, "decUnitPrice", "20");
        d.bAdd->click();
        ASSERT_EQ(Count(), 1) << boxes.join(" | ").toStdString();
    }
    const QString id = SelectText("SELECT szSIId FROM CRV_AR_SalesInvoice");
    // Logging on again gives new managers, so the open below begins with a fresh log-on.
    LogOnAsAdministrator();
    // The list frame is opened first and its statements are not checked, as a user opens an
    // invoice from its list.
    StatementsOfOpen([]() -> QWidget* { return new TFrameDataBrowserSalesInvoice; });
    for (const char* open : {"first", "second"}) {
        SCOPED_TRACE(open);
        const QStringList texts =
            StatementsOfOpen([&]() -> QWidget* { return new TDialogEditSalesInvoice(id, "Edit", 1); });
        std::cout << "sales invoice dialog, edit, " << open << " open: " << texts.size() << " statements\n";
        // Prints the count and allows at most 8 statements for one open, the second open as well
        // as the first.
        EXPECT_LE(texts.size(), 8) << texts.join("\n").toStdString();
        EXPECT_TRUE(RepeatedStatements(texts).isEmpty()) << RepeatedStatements(texts).join("\n").toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}
