#include <gtest/gtest.h>

#include <QDate>
#include <map>
#include <string>
#include <vector>

#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashTransfer.h"
#include "documents/Settlement.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockOpname.h"
#include "inventory/InterfaceStockPrice.h"
#include "inventory/StockReportFields.h"
#include "tests/db/DemoWalkFixture.h"

namespace {
// A trading month on the demo company, walked through the managers the windows use, then held
// against the subledgers: after posting, each control account of the ledger must read what its
// subledger holds (inventory = stock value, payables and receivables = what the aging reports
// hold open, each cash account = its cash balance layers) and the balance-sheet classes must net
// to zero.
class BooksAgree : public TDemoWalkTest
{
protected:
    static std::string S(TAmount amount) { return amount.ToString().toStdString(); }
    // A first day that leaves ten more in the financial year.
    QDateTime Start()
    {
        QDate date = Today().date();
        if (date.month() == 12 && date.day() > 20)
            date = date.addDays(-10);
        return QDateTime(date, QTime(0, 0));
    }
    QDateTime On(int offset) { return Start().addDays(offset); }

    // ---- buying

    QString Order(const QString& supplier, const char* currency, double rate, const std::vector<TDemoGoods>& goods,
                  bool isReturn = false)
    {
        TEntryPurchaseOrder po;
        FillOrder(po, supplier, currency, rate, goods, On(0).date(), On(1).date(), "COD");
        po.isReturn = isReturn;
        Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
        EXPECT_FALSE(po.szPOId.isEmpty());
        return po.szPOId;
    }
    // Receives the goods (or, for a return, sends them back from the parent row); the stock rows
    // written, one per line.
    QStringList Receive(const QString& po, const QString& supplier, const char* warehouse,
                        const std::vector<TDemoGoods>& goods, const QString& returnedFrom = QString())
    {
        auto* receipts = Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
        TEntryReceiptGood receipt;
        FillReceipt(receipt, po, supplier, warehouse, goods, On(1).date(), returnedFrom);
        receipts->AddEntry(receipt);
        QStringList rows;
        if (const auto stored = receipts->GetEntry("HO", receipt.szReceiptId))
            for (const auto& line : stored->Items)
                rows << line->intStockReferenceId;
        EXPECT_EQ(rows.size(), static_cast<qsizetype>(goods.size()));
        return rows;
    }
    // Prices a received row, as the stock price dialog does.
    void Price(const QString& row, const char* currency, const char* price, double multiplier)
    {
        TEntryStockPrice p;
        p.intStockId = row;
        p.szCurrencyId = currency;
        p.decPurchasingPrice = M(price);
        p.decMultiplier = multiplier;
        Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(p);
    }
    qint64 Payable(const QString& po, const QString& supplier, const char* taxBase, const char* amount,
                   const char* currency = "IDR", double rate = 1, const char* term = "COD", bool isReturn = false)
    {
        TEntryPayable payable;
        FillPayable(payable, po, supplier, "INV-" + po, taxBase, amount, currency, rate, term, On(1));
        payable.isReturn = isReturn;
        payable.szAnnotation = "Goods for stock";
        Payables()->AddEntry(payable, "admin", true);
        EXPECT_GT(payable.intPayableId, 0);
        return payable.intPayableId;
    }
    // A cleared payment of the goods part, or of the VAT part when fiscal.
    qint64 Pay(qint64 payable, bool fiscal, const char* amount, const char* account, const char* currency = "IDR",
               double rate = 1)
    {
        TEntryPayablePayment paid;
        FillPayment(paid, payable, On(2), amount, account, currency, rate);
        paid.isFiscalPayment = fiscal;
        paid.szAnnotation = "Payment";
        Payables()->AddEntryPayment(paid);
        EXPECT_GT(paid.intPaymentId, 0);
        return paid.intPaymentId;
    }

    // ---- selling: the order, its delivery order, the goods delivered (or taken back) and the
    // invoice, all on one stock row; the invoice's id.
    QString Sell(const char* customer, const char* warehouse, const QString& row, double qty, const char* price,
                 const char* cost, bool isReturn = false)
    {
        TEntrySalesOrder so;
        FillSalesOrder(so, customer, "Toko", qty, price, On(3), On(3), "COD");
        so.isReturn = isReturn;
        Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);

        TEntryDeliveryOrder order;
        FillDeliveryOrder(order, so.Key, customer, "Toko", warehouse, row, qty, On(4));
        order.isReturn = isReturn;
        Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(order);

        TEntryDeliveryGood goods;
        goods.szWorkplaceId = "HO";
        goods.isReturn = isReturn;
        goods.dtmDate = On(4);
        goods.szStatusId = "Queue";
        goods.szUomTypeId = "SMALLEST";
        goods.szCustomerId = customer;
        goods.szEmployeeId = "E-002";
        goods.szWarehouseId = warehouse;
        goods.szReferenceId = order.Key;
        auto shipped = std::make_unique<TEntryDeliveryGoodItem>();
        shipped->szWorkplaceId = "HO";
        shipped->szProductId = kDemoPaint.product;
        shipped->szLotId = "L-2401";
        shipped->decQty = qty;
        shipped->szUomClassId = kDemoPaint.unitClass;
        shipped->szUomId = kDemoPaint.unit;
        shipped->intStockId = row;
        shipped->intItemReferenceId = order.Items.at(0)->Key;
        shipped->szCategoryItemIdList = "REGULAR";
        goods.Items.push_back(std::move(shipped));
        Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())->AddEntry(goods);

        TEntrySalesInvoice invoice;
        FillInvoice(invoice, order.Key, customer, "Toko", row, qty, price, cost, On(5), "COD");
        invoice.isReturn = isReturn;
        Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
        EXPECT_FALSE(invoice.Key.isEmpty());
        return invoice.Key;
    }
    qint64 Receivable(const QString& invoice, const char* customer, const char* taxBase, const char* amount,
                      bool isReturn = false)
    {
        TEntryReceivable receivable;
        FillReceivable(receivable, invoice, customer, taxBase, amount, "COD", On(5));
        receivable.isReturn = isReturn;
        receivable.szAnnotation = "Paint";
        Receivables()->AddEntry(receivable, "admin");
        EXPECT_GT(receivable.intReceivableId, 0);
        return receivable.intReceivableId;
    }
    void Collect(qint64 receivable, bool fiscal, const char* amount, const char* account)
    {
        TEntryReceivablePayment collected;
        FillCollection(collected, receivable, On(6), amount, account);
        collected.isFiscalPayment = fiscal;
        collected.szAnnotation = "Payment received";
        Receivables()->AddEntryPayment(collected);
        EXPECT_GT(collected.intPaymentId, 0);
    }

    // ---- an acquisition of the demo's laptop in the booked book, paid from the bank
    TEntryFixedAssetAcquisition Laptop(const QDate& date)
    {
        TEntryFixedAssetAcquisition a;
        FillLaptop(a, DemoAsset(), date);
        Acquisitions()->AddEntry(a);
        EXPECT_FALSE(a.AcquisitionId.isEmpty());
        return a;
    }

    // ---- the books

    IPayable* Payables() { return Get<IPayable>(TPayableConstants::ManagerClassName()); }
    IReceivable* Receivables() { return Get<IReceivable>(TReceivableConstants::ManagerClassName()); }
    // The account's balance over the year, opening included (classes 2 and 3 credit-positive).
    TAmount Ledger(const char* account)
    {
        const TAmount balance = Get<ILedger>(TLedgerConstants::ManagerClassName())
                                    ->GetBalance("HO", "", "", FinancialYear(), 0, QString::fromLatin1(account), true);
        connection->Rollback();
        return balance;
    }
    // The value of the stock as the stock position shows it, every warehouse of the head office.
    TAmount StockValue()
    {
        TMemTable position;
        StockReportFields::DefinePosition(position);
        TNameValueList minimum;
        TStockFilter filter;
        filter.szWorkplaceId = "HO";
        Get<IStock>(TStockConstants::ManagerClassName())->FetchStock(minimum, position, "", filter);
        TAmount value;
        for (position.First(); !position.Eof(); position.Next())
            value += position.FieldByName("decStockPriceBase").AsAmount();
        connection->Rollback();
        return value;
    }
    // What the aging reports hold open, every party, in the base currency.
    TAmount OpenPayables()
    {
        TQuery dataset;
        Payables()->PrepareDataBrowerPayableAging(dataset, TBrowseFilter().SetWorkplace("HO"));
        return Sum(dataset);
    }
    TAmount OpenReceivables()
    {
        TQuery dataset;
        Receivables()->PrepareDataBrowerReceivableAging(dataset, TBrowseFilter().SetWorkplace("HO"));
        return Sum(dataset);
    }
    TAmount Sum(TQuery& aging)
    {
        TAmount open;
        for (aging.First(); !aging.Eof(); aging.Next())
            open += aging.FieldByName("decBalance").AsAmount();
        connection->Rollback();
        return open;
    }
    // The cash balance layers of the account at their base-currency value.
    TAmount Cash(const char* account)
    {
        TAmount value;
        const auto layers = Get<ICashBalance>(TCashBalanceConstants::ManagerClassName())
                                ->GetEntriesIn("HO", QString::fromLatin1(account));
        if (layers)
            for (const auto& layer : *layers)
                value += Documents::Times(layer->decBalance, layer->decExchangeRate);
        connection->Rollback();
        return value;
    }
    // Posts every journal and holds each control account against its subledger.
    void HoldTheBooks()
    {
        EXPECT_EQ(UnbalancedJournals(), "0") << "every journal balances";
        Post();
        EXPECT_EQ(S(Ledger("1310")), S(StockValue())) << "inventory = stock value";
        EXPECT_EQ(S(Ledger("2110")), S(OpenPayables())) << "payables = open payables";
        EXPECT_EQ(S(Ledger("1401")), S(OpenReceivables())) << "receivables = open receivables";
        for (const char* account : {"1101", "1110", "1112"})
            EXPECT_EQ(S(Ledger(account)), S(Cash(account))) << "cash of " << account;
        // Trial balance: the balance-sheet classes net to zero (the current-profit account carries
        // the income statement, whose net it equals).
        const QString year = TSql::Int(FinancialYear()).Text();
        EXPECT_EQ(SelectText("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = 'HO' AND "
                             "intYear = " +
                             year + " AND szAccountId NOT LIKE '3%'"),
                  "0.0000");
        EXPECT_EQ(SelectText("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = 'HO' AND "
                             "intYear = " +
                             year + " AND szAccountId LIKE '3%'"),
                  SelectText("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = 'HO' AND "
                             "intYear = " +
                             year + " AND szAccountId = '2310'"));
        const auto [assets, liabilities] = ClassTotals();
        EXPECT_EQ(S(assets), S(liabilities)) << "the balance sheet balances";
        HoldTheCashFlowStatement();
    }
    // The cash flow statement, over the year and for December (whose beginning carries the months
    // before it), ends at the cash held, and every flow it lists names its account.
    void HoldTheCashFlowStatement()
    {
        TAmount held;
        for (const char* account : {"1101", "1110", "1112"})
            held += Cash(account);
        auto* statement = Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
        for (const int month : {0, 12}) {
            TMemTable sheet;
            statement->PrepareDataReportCashFlowStatement(sheet, "HO", month);
            connection->Rollback();
            QString ending;
            for (sheet.First(); !sheet.Eof(); sheet.Next()) {
                if (sheet.FieldByName("isDetail").AsBoolean())
                    EXPECT_FALSE(sheet.FieldByName("szAnnotation").AsString().trimmed().isEmpty())
                        << "a flow without its account, month " << month;
                if (sheet.FieldByName("isSummary").AsBoolean())
                    ending = sheet.FieldByName("decAmount").AsAmount().ToString();
            }
            EXPECT_EQ(ending.toStdString(), S(held)) << "the statement's last line is the cash held, month " << month;

            TMemTable list;
            statement->PrepareDataBrowserCashFlowStatement(list, "HO", month);
            connection->Rollback();
            TAmount total;
            for (list.First(); !list.Eof(); list.Next()) {
                total += list.FieldByName("decBalance").AsAmount();
                if (list.RecNo() > 1)
                    EXPECT_FALSE(list.FieldByName("szAccountId").AsString().isEmpty()) << "month " << month;
            }
            EXPECT_EQ(S(total), S(held)) << "the list's total is the cash held, month " << month;
        }
    }
    // The year's flow of each account as the cash flow statement's list shows it.
    std::map<std::string, std::string> ListedFlows()
    {
        TMemTable list;
        Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName())
            ->PrepareDataBrowserCashFlowStatement(list, "HO", 0);
        connection->Rollback();
        std::map<std::string, std::string> flows;
        for (list.First(); !list.Eof(); list.Next())
            if (!list.FieldByName("szAccountId").AsString().isEmpty())
                flows[list.FieldByName("szCashFlowTypeId").AsString().toStdString() + " " +
                      list.FieldByName("szAccountId").AsString().toStdString()] =
                    S(list.FieldByName("decBalance").AsAmount());
        return flows;
    }
};
}  // namespace

// Buy, receive, invoice and pay in part; sell, deliver, invoice and receive in part; a payroll and
// an asset: every control account reads what its subledger holds.
TEST_F(BooksAgree, AFirstMonthOfTrading)
{
    EXPECT_EQ(S(Ledger("1310")), S(StockValue())) << "the opening stock stands in the opening balances";
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(S(Ledger(account)), S(Cash(account))) << "opening cash of " << account;

    const QString po = Order("SUP-HO-DEMO", "IDR", 1, {DemoPaint(240, "12500")});
    Price(Receive(po, "SUP-HO-DEMO", "WH-MAIN", {DemoPaint(240, "12500")}).value(0), "IDR", "12500", 1);
    const qint64 payable = Payable(po, "SUP-HO-DEMO", "3000000", "3330000");
    Pay(payable, false, "1000000", "1101");
    Pay(payable, false, "1500000", "1110");
    EXPECT_EQ(Payables()->GetOutstandingPayable(payable), M("830000"));

    const QString invoice = Sell("C001", "WH-MAIN", StockRow("WH-MAIN", "PT-RED-1L"), 40, "18500", "12500");
    const qint64 receivable = Receivable(invoice, "C001", "740000", "821400");
    Collect(receivable, false, "400000", "1101");
    Collect(receivable, false, "300000", "1110");
    EXPECT_EQ(Receivables()->GetOutstandingReceivable(receivable), M("121400"));

    PayOffice(On(7));
    Laptop(On(8).date());

    HoldTheBooks();
    EXPECT_EQ(S(StockValue()), "10750000") << "8,250,000 opening + 3,000,000 bought - 500,000 sold";
    EXPECT_EQ(S(OpenPayables()), "830000");
    EXPECT_EQ(S(OpenReceivables()), "121400");
    EXPECT_EQ(S(Cash("1101")), "4400000") << "5,000,000 - 1,000,000 + 400,000";
    EXPECT_EQ(S(Cash("1110")), "59300000") << "100,000,000 - 1,500,000 + 300,000 - 15,500,000 - 24,000,000";
    EXPECT_EQ(ListedFlows(),
              (std::map<std::string, std::string>{{"OPERATING 1101", "-600000"}, {"OPERATING 1110", "-40700000"}}))
        << "the month's flows of the two accounts that moved";
}

// Paint bought in dollars and paid from the dollar account, pigment moved to the other warehouse,
// a receivable paid 800 short and written off, and a depreciation run: the asset account holds
// the booked acquisition's cost and the accumulated depreciation what the run accumulated.
TEST_F(BooksAgree, DollarsAStockMoveAWriteOffAndDepreciation)
{
    const QString supplier = NewSupplier("Global Pigments Ltd", "USD");
    ASSERT_FALSE(supplier.isEmpty());
    const QString po = Order(supplier, "USD", 15500, {DemoPaint(200, "0.8")});
    const QString dollarRow = Receive(po, supplier, "WH-EAST", {DemoPaint(200, "0.8")}).value(0);
    Price(dollarRow, "USD", "0.8", 15500);
    const qint64 payable = Payable(po, supplier, "160", "177.6", "USD", 15500);
    Pay(payable, false, "160", "1112", "USD", 15600);
    Pay(payable, true, "17.6", "1112", "USD", 15600);
    EXPECT_EQ(Payables()->GetOutstandingPayable(payable), TAmount());

    ASSERT_FALSE(MovePigment(On(2)).isEmpty());

    const QString invoice = Sell("C002", "WH-EAST", dollarRow, 20, "19000", "12400");
    const qint64 receivable = Receivable(invoice, "C002", "380000", "421800");
    Collect(receivable, false, "379200", "1110");
    Collect(receivable, true, "41800", "1110");
    Receivables()->DirectPayOff(receivable, On(7).date());

    // Bought a month before the run; both inside the financial year.
    const QDate start(Today().date().year(), std::max(Today().date().month(), 2), 1);
    const TEntryFixedAssetAcquisition laptop = Laptop(start.addMonths(-1));
    DepreciateOn(start);
    const auto depreciated = Acquisitions()->GetEntry(laptop.AcquisitionId);
    ASSERT_TRUE(depreciated);
    EXPECT_GT(depreciated->AccumulatedDepreciationCost, TAmount()) << "the month was depreciated";

    HoldTheBooks();
    EXPECT_EQ(S(StockValue()), "10482000") << "8,250,000 + 200 x 12,400 - 20 x 12,400";
    EXPECT_EQ(S(OpenReceivables()), "0") << "the rest was written off";
    EXPECT_EQ(S(Ledger("1510")), "24000000") << "the booked acquisition's cost";
    EXPECT_EQ(S(Ledger("1710")),
              S(TAmount() - Documents::Times(depreciated->AccumulatedDepreciationCost, depreciated->ExchangeRate)))
        << "accumulated depreciation = what the run accumulated";
}

// The demo's own order paid within ten days, so that its early-payment discount comes back into
// the bank, and a count of the main warehouse that misses two tins and finds pigment nobody booked.
TEST_F(BooksAgree, ADiscountedPaymentAndAStockCount)
{
    const std::vector<TDemoGoods> ordered = {DemoPaint(120, "12500"), {"RM-PR254", "WEIGHT", "G", 5000, "30"}};
    const QStringList rows = Receive("PO-HO-DEMO", "SUP-HO-DEMO", "WH-MAIN", ordered);
    ASSERT_EQ(rows.size(), 2);
    Price(rows[0], "IDR", "12500", 1);
    Price(rows[1], "IDR", "30", 1);
    const qint64 payable = Payable("PO-HO-DEMO", "SUP-HO-DEMO", "1650000", "1831500", "IDR", 1, "NET30");
    Pay(payable, false, "1650000", "1110");
    Pay(payable, true, "181500", "1110");
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_CASH_CashIn WHERE szWorkplaceId = 'HO' AND decAmount = 33000"), "1")
        << "2 % of 1,650,000 back into the bank";

    auto* opname = Get<IStockOpname>(TStockOpnameConstants::ManagerClassName());
    TEntryStockOpname count;
    count.szWorkplaceId = "HO";
    count.dtmDate = On(3);
    count.szWarehouseId = "WH-MAIN";
    count.szEmployeeId = "E-001";
    count.szUomTypeId = "SMALLEST";
    auto missing = std::make_unique<TEntryStockOpnameItem>();
    missing->szWorkplaceId = "HO";
    missing->intStockId = StockRow("WH-MAIN", "PT-RED-1L");
    missing->szProductId = kDemoPaint.product;
    missing->szLotId = "L-2401";
    missing->szStockTypeId = "GOOD";
    missing->decQtyCurrent = 480;
    missing->decQty = 478;
    missing->szUomClassId = kDemoPaint.unitClass;
    missing->szUomId = kDemoPaint.unit;
    count.Items.push_back(std::move(missing));
    auto found = std::make_unique<TEntryStockOpnameItem>();
    found->szWorkplaceId = "HO";
    found->szProductId = "RM-PR254";
    found->szStockTypeId = "GOOD";
    found->decQty = 100;
    found->szUomClassId = "WEIGHT";
    found->szUomId = "G";
    found->decStockPrice = M("30");
    found->szCurrencyId = "IDR";
    found->decMultiplier = 1;
    count.Items.push_back(std::move(found));
    opname->AddEntry(count);
    opname->ApproveDocument("HO", count.szSOpId);
    opname->WriteOff("HO", count.szSOpId);

    HoldTheBooks();
    EXPECT_EQ(S(StockValue()), "9878000") << "8,250,000 + 1,650,000 - 2 x 12,500 + 100 x 30";
    EXPECT_EQ(S(OpenPayables()), "0");
}

// Goods going back, both ways: twenty tins returned to the supplier and refunded into the bank,
// ten tins taken back from a customer (at the cost they went out with) and refunded from it.
TEST_F(BooksAgree, ReturnsToTheSupplierAndFromACustomer)
{
    const QString opening = StockRow("WH-MAIN", "PT-RED-1L");
    const QString po = Order("SUP-HO-DEMO", "IDR", 1, {DemoPaint(20, "12500")}, true);
    Receive(po, "SUP-HO-DEMO", "WH-MAIN", {DemoPaint(20, "12500")}, opening);
    const qint64 payable = Payable(po, "SUP-HO-DEMO", "250000", "277500", "IDR", 1, "COD", true);
    Pay(payable, false, "250000", "1110");
    Pay(payable, true, "27500", "1110");

    const QString invoice = Sell("C001", "WH-MAIN", opening, 10, "18500", "12500", true);
    const qint64 receivable = Receivable(invoice, "C001", "185000", "205350", true);
    Collect(receivable, false, "-185000", "1110");
    Collect(receivable, true, "-20350", "1110");

    HoldTheBooks();
    EXPECT_EQ(S(StockValue()), "8125000") << "8,250,000 - 20 x 12,500 + 10 x 12,500";
    EXPECT_EQ(S(Cash("1110")), "100072150") << "100,000,000 + 277,500 - 205,350";
}

// Money moved between the rupiah and the dollar account at rates other than the dollars' own, and
// the demo's order paid by a giro: the books agree while it is pending and once it has cleared.
TEST_F(BooksAgree, TransfersAcrossCurrenciesAndAGiro)
{
    auto* transfers = Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
    for (const auto& [from, to, amount, rate] :
         {std::tuple{"1112", "1110", "100", 15800.0}, std::tuple{"1110", "1112", "1000", 15600.0}}) {
        TEntryCashTransfer transfer;
        transfer.dtmDate = On(0).date();
        transfer.szWorkplaceId = "HO";
        transfer.szObjectId = "15";
        transfer.szNote = "Funds transfer";
        transfer.decAmount = M(amount);
        transfer.szFromAccountId = from;
        transfer.szToAccountId = to;
        transfer.decExchangeRate = rate;
        transfers->AddEntry(transfer);
        ASSERT_FALSE(transfer.szReferenceId.isEmpty());
    }

    const QStringList rows = Receive("PO-HO-DEMO", "SUP-HO-DEMO", "WH-MAIN",
                                     {DemoPaint(120, "12500"), {"RM-PR254", "WEIGHT", "G", 5000, "30"}});
    ASSERT_EQ(rows.size(), 2);
    Price(rows[0], "IDR", "12500", 1);
    Price(rows[1], "IDR", "30", 1);
    const qint64 payable = Payable("PO-HO-DEMO", "SUP-HO-DEMO", "1650000", "1831500");
    TEntryPayablePayment giro;
    giro.intPayableId = payable;
    giro.dtmPaymentDate = On(2);
    giro.decGiroAmount = M("1650000");
    giro.szGiroNumber = "GR-000123";
    giro.dtmDueDate = On(5);
    giro.szCurrencyId = "IDR";
    giro.decExchangeRate = 1;
    giro.szWorkplaceId = "HO";
    giro.szGiroStatusId = "PENDING";
    giro.szAccountId = "1110";
    giro.szAccountIdDiscount = "1110";
    giro.szAnnotation = "Giro for the goods";
    Payables()->AddEntryPayment(giro);
    ASSERT_GT(giro.intPaymentId, 0);
    {
        SCOPED_TRACE("the giro pending");
        HoldTheBooks();
        EXPECT_EQ(S(OpenPayables()), "1831500");
    }
    Payables()->ProcessGiro("CLEARED", giro.intPaymentId);
    {
        SCOPED_TRACE("the giro cleared");
        HoldTheBooks();
        EXPECT_EQ(S(OpenPayables()), "181500") << "the VAT is still owed";
    }
    EXPECT_EQ(S(Cash("1112")), "44950000") << "2,000 - 100 + 1,000 dollars, the bought ones at the day's middle rate";
}

// The laptop bought, depreciated for a month and sold: the disposal's cash-in clears its cost and
// its accumulated depreciation, and the gain goes to other income.
TEST_F(BooksAgree, AnAssetBoughtDepreciatedAndSold)
{
    const QDate start(Today().date().year(), std::max(Today().date().month(), 2), 1);
    const TEntryFixedAssetAcquisition laptop = Laptop(start.addMonths(-1));
    DepreciateOn(start);
    connection->ExecSQL("INSERT INTO CRV_FA_DisposalReason (ReasonId, Reason) VALUES ('UPGRADE', 'Replaced')");
    connection->ExecSQL("INSERT INTO CRV_FA_Condition (ConditionId, `Condition`) VALUES ('GOOD', 'Good')");
    connection->Commit();

    auto* requests = Get<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
    TEntryFixedAssetDisposalRequest request;
    request.RequestedDate = start.addDays(1);
    request.RequestedBy = "admin";
    request.WorkplaceId = "HO";
    request.DepartmentId = "ADM";
    request.DivisionId = "GEN";
    request.DisposalMethodId = "SALE";
    auto asked = std::make_unique<TEntryFixedAssetDisposalRequestItem>();
    asked->AcquisitionId = laptop.AcquisitionId;
    asked->ReasonId = "UPGRADE";
    asked->ConditionId = "GOOD";
    request.Items.push_back(std::move(asked));
    requests->AddEntry(request);
    requests->Approve(request.RequestId, "admin");

    TEntryFixedAssetDisposal disposal;
    disposal.ReferenceId = request.DocumentNo;
    disposal.DisposedDate = start.addDays(2);
    disposal.DisposedBy = "admin";
    disposal.WorkplaceId = "HO";
    disposal.DepartmentId = "ADM";
    disposal.DivisionId = "GEN";
    disposal.DisposalMethodId = "SALE";
    auto sold = std::make_unique<TEntryFixedAssetDisposalItem>();
    sold->AcquisitionId = laptop.AcquisitionId;
    sold->ReasonId = "UPGRADE";
    sold->ConditionId = "GOOD";
    sold->DisposalValue = M("23800000");
    disposal.Items.push_back(std::move(sold));
    Get<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName())->AddEntry(disposal);
    ASSERT_FALSE(disposal.DisposalId.isEmpty());

    HoldTheBooks();
    EXPECT_EQ(S(Ledger("1510")), "0") << "the cost left with the asset";
    EXPECT_EQ(S(Ledger("1710")), "0") << "and so did its accumulated depreciation";
    EXPECT_EQ(S(Cash("1110")), "99800000") << "100,000,000 - 24,000,000 + 23,800,000";
}
