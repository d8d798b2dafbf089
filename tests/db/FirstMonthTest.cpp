#include <gtest/gtest.h>

#include <QDate>

#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashTransfer.h"
#include "documents/Settlement.h"
#include "fixedassets/InterfaceFixedAsset.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockMutation.h"
#include "inventory/InterfaceStockOpname.h"
#include "inventory/InterfaceStockPrice.h"
#include "inventory/StockReportFields.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/JournalReference.h"
#include "payroll/InterfacePayroll.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/InterfaceSalesOrder.h"
#include "tests/db/DemoCompanyFixture.h"

namespace {
// A trading company's first month on the demo company, through the managers the windows use and
// with no setting typed first: buying, selling, moving stock, a payroll and an asset. Each document
// that books a journal must find it stored; the balance sheet balances at the end.
class FirstMonth : public TDemoCompanyTest
{
protected:
    template <typename I>
    I* Get(const QString& name)
    {
        return factory->Get<I>(name);
    }
    QString Count(const QString& table, const QString& where)
    {
        return SelectText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }
    // The debit total of the journal a document names, when that journal is stored and balanced;
    // empty otherwise.
    QString JournalTotal(const QString& reference)
    {
        QDate date;
        QString type, object;
        int sequence = 0;
        if (!TJournalReference::Split(reference, date, type, object, sequence))
            return QString();
        return SelectText(
            TSql::Fill("SELECT CASE WHEN SUM(decDebit) = SUM(decCredit) THEN SUM(decDebit) END "
                       "FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'HO' AND dtmDate = %s AND "
                       "szTranscTypeId = %s AND szObjectId = %s AND intSequence = %s",
                       {TSql::Date(date), TSql::Text(type), TSql::Text(object), TSql::Int(sequence)}));
    }
    QDateTime Day(int offset = 0) { return Today().addDays(offset); }
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // The incoming stock row of a product in a warehouse, as the opening stock or a receipt made it.
    QString StockRow(const char* warehouse, const char* product)
    {
        return SelectText(QStringLiteral("SELECT MIN(intStockId) FROM CRV_INV_Stock WHERE szWorkplaceId = 'HO' AND "
                                         "szWarehouseId = '%1' AND szProductId = '%2' AND decQtyIn > 0")
                              .arg(QLatin1String(warehouse), QLatin1String(product)));
    }
};
}  // namespace

TEST_F(FirstMonth, BuyingSellingStockPayrollAndAnAssetBookTheirJournalsAndTheBooksBalance)
{
    // ---- buying: a new supplier, an order, its receipt, the payable and its payment
    auto* suppliers = Get<ISupplier>(TSupplierConstants::ManagerClassName());
    auto supplier = suppliers->GetEntry("HO", "SUP-HO-DEMO");
    ASSERT_TRUE(supplier);
    supplier->szSupplierId.clear();
    supplier->szSupplierName = "CV Warna Abadi";
    suppliers->AddEntry(*supplier);
    ASSERT_FALSE(supplier->szSupplierId.isEmpty());

    TEntryPurchaseOrder po;
    po.szWorkplaceId = "HO";
    po.szStatusId = "Queue";
    po.dtmDate = Day().date();
    po.dtmDeliveryDate = Day(7).date();
    po.szEmployeeId = "EMP-BUYER";
    po.szSupplierId = supplier->szSupplierId;
    po.szDeliverTo = "Main warehouse";
    po.szDeliveryAddress = "Jl. Sudirman 1, Jakarta";
    po.szCurrencyId = "IDR";
    po.decExchangeRate = 1;
    po.szPaymentTermId = "NET30";
    po.decTaxRate = 0.11;
    po.szUomTypeId = "SMALLEST";
    auto poLine = std::make_unique<TEntryPurchaseOrderItem>();
    poLine->szWorkplaceId = "HO";
    poLine->szProductId = "PT-RED-1L";
    poLine->decQty = 240;
    poLine->szUomClassId = "QUANTITY";
    poLine->szUomId = "PCS";
    poLine->decUnitPrice = M("12500");
    poLine->isVATSubject = true;
    po.Items.push_back(std::move(poLine));
    Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
    ASSERT_FALSE(po.szPOId.isEmpty());

    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.dtmDate = Day().date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = supplier->szSupplierId;
    receipt.szPOId = po.szPOId;
    receipt.szWarehouseId = "WH-MAIN";
    receipt.szUomTypeId = "SMALLEST";
    auto received = std::make_unique<TEntryReceiptGoodItem>();
    received->szWorkplaceId = "HO";
    received->szProductId = "PT-RED-1L";
    received->szLotId = "L-2401";
    received->decQty = 240;
    received->szUomClassId = "QUANTITY";
    received->szUomId = "PCS";
    receipt.Items.push_back(std::move(received));
    Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName())->AddEntry(receipt);
    ASSERT_FALSE(receipt.szReceiptId.isEmpty());
    EXPECT_EQ(Count("CRV_INV_Stock", "szWarehouseId = 'WH-MAIN' AND decQtyIn = 240"), "1");

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = po.szPOId;
    payable.szInvoiceId = "SW-INV-001";
    payable.szSupplierId = supplier->szSupplierId;
    payable.szPaymentTermId = "NET30";
    payable.decTaxBaseAmount = M("3000000");
    payable.decAmount = M("3330000");
    payable.szCurrencyId = "IDR";
    payable.decExchangeRate = 1;
    payable.decTaxationExchangeRate = 1;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = Day();
    payable.szAnnotation = "Paint of the first order";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    const auto storedPayable = payables->GetEntry(payable.intPayableId);
    ASSERT_TRUE(storedPayable);
    EXPECT_EQ(JournalTotal(storedPayable->szJournalReferenceId), "3330000.0000") << "the payable's journal";

    TEntryPayablePayment paid;
    paid.intPayableId = payable.intPayableId;
    paid.dtmPaymentDate = Day(1);
    paid.decAmount = M("3330000");
    paid.szCurrencyId = "IDR";
    paid.decExchangeRate = 1;
    paid.szWorkplaceId = "HO";
    paid.szGiroStatusId = "CLEARED";
    paid.szAccountId = "1110";
    paid.szAccountIdDiscount = "1110";
    paid.szAnnotation = "Paid by transfer";
    payables->AddEntryPayment(paid);
    ASSERT_GT(paid.intPaymentId, 0);
    EXPECT_EQ(payables->GetOutstandingPayable(payable.intPayableId), TAmount());
    EXPECT_EQ(Count("CRV_CASH_CashOut", "szWorkplaceId = 'HO' AND decAmount = 3330000"), "1")
        << "the payment's cash-out";

    // ---- selling: a new customer, an order, its delivery, the invoice, the receivable and its payment
    auto* customers = Get<ICustomer>(TCustomerConstants::ManagerClassName());
    auto customer = customers->GetEntry("C001");
    ASSERT_TRUE(customer);
    customer->szCustomerId.clear();
    customer->szCustomerName = "Toko Pelangi";
    customers->AddEntry(*customer);
    ASSERT_FALSE(customer->szCustomerId.isEmpty());

    TEntrySalesOrder so;
    so.szWorkplaceId = "HO";
    so.szStatusId = "Queue";
    so.dtmDate = Day(2);
    so.dtmDeliveryDate = Day(3);
    so.szEmployeeId = "E-002";
    so.szCustomerId = customer->szCustomerId;
    so.szDeliverTo = "Toko Pelangi";
    so.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
    so.szCurrencyId = "IDR";
    so.decExchangeRate = 1;
    so.decTaxationExchangeRate = 1;
    so.szPaymentTermId = "NET30";
    so.decTaxRate = 0.11;
    so.szUomTypeId = "SMALLEST";
    auto soLine = std::make_unique<TEntrySalesOrderItem>();
    soLine->szWorkplaceId = "HO";
    soLine->szProductId = "PT-RED-1L";
    soLine->decQty = 40;
    soLine->szUomClassId = "QUANTITY";
    soLine->szUomId = "PCS";
    soLine->decUnitPrice = M("18500");
    soLine->isVATSubject = true;
    soLine->szCategoryItemIdList = "REGULAR";
    so.Items.push_back(std::move(soLine));
    Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);
    ASSERT_FALSE(so.Key.isEmpty());

    const QString stock = StockRow("WH-MAIN", "PT-RED-1L");
    TEntryDeliveryOrder delivery;
    delivery.szWorkplaceId = "HO";
    delivery.szWarehouseId = "WH-MAIN";
    delivery.szStatusId = "Queue";
    delivery.szReferenceId = so.Key;
    delivery.dtmDate = Day(3);
    delivery.dtmDeliveryDate = Day(3);
    delivery.szEmployeeId = "E-002";
    delivery.szCustomerId = customer->szCustomerId;
    delivery.szDeliverTo = "Toko Pelangi";
    delivery.szUomTypeId = "SMALLEST";
    auto doLine = std::make_unique<TEntryDeliveryOrderItem>();
    doLine->szWorkplaceId = "HO";
    doLine->szProductId = "PT-RED-1L";
    doLine->szLotId = "L-2401";
    doLine->decQty = 40;
    doLine->szUomClassId = "QUANTITY";
    doLine->szUomId = "PCS";
    doLine->intStockId = stock;
    delivery.Items.push_back(std::move(doLine));
    Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(delivery);
    ASSERT_FALSE(delivery.Key.isEmpty());

    TEntrySalesInvoice invoice;
    invoice.szWorkplaceId = "HO";
    invoice.szStatusId = "Queue";
    invoice.szReferenceId = delivery.Key;
    invoice.dtmDate = Day(4);
    invoice.szEmployeeId = "E-002";
    invoice.szCustomerId = customer->szCustomerId;
    invoice.szDeliverTo = "Toko Pelangi";
    invoice.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
    invoice.szCurrencyId = "IDR";
    invoice.decExchangeRate = 1;
    invoice.decTaxationExchangeRate = 1;
    invoice.decNegotiationExchangeRate = 1;
    invoice.szPaymentTermId = "NET30";
    invoice.decTaxRate = 0.11;
    invoice.szUomTypeId = "SMALLEST";
    auto siLine = std::make_unique<TEntrySalesInvoiceItem>();
    siLine->szWorkplaceId = "HO";
    siLine->intStockId = stock;
    siLine->szProductId = "PT-RED-1L";
    siLine->szLotId = "L-2401";
    siLine->decQty = 40;
    siLine->szUomClassId = "QUANTITY";
    siLine->szUomId = "PCS";
    siLine->decUnitPrice = M("18500");
    siLine->szCurrencyId = "IDR";
    siLine->decStockPrice = M("12500");
    siLine->isVATSubject = true;
    siLine->szCategoryItemIdList = "REGULAR";
    invoice.Items.push_back(std::move(siLine));
    Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
    ASSERT_FALSE(invoice.Key.isEmpty());
    // Without a deposit the invoice books nothing itself: its receivable books the sale.

    auto* receivables = Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TEntryReceivable receivable;
    receivable.szWorkplaceId = "HO";
    receivable.szInvoiceId = invoice.Key;
    receivable.szCustomerId = customer->szCustomerId;
    receivable.szPaymentTermId = "NET30";
    receivable.decTaxBaseAmount = M("740000");
    receivable.decAmount = M("821400");
    receivable.szCurrencyId = "IDR";
    receivable.decExchangeRate = 1;
    receivable.decTaxationExchangeRate = 1;
    receivable.isTaxable = true;
    receivable.dtmInvoiceDate = Day(4);
    receivable.szAnnotation = "Paint to Toko Pelangi";
    receivables->AddEntry(receivable, "admin");
    ASSERT_GT(receivable.intReceivableId, 0);
    const auto storedReceivable = receivables->GetEntry(receivable.intReceivableId);
    ASSERT_TRUE(storedReceivable);
    EXPECT_FALSE(JournalTotal(storedReceivable->szJournalReferenceId).isEmpty()) << "the receivable's journal";

    TEntryReceivablePayment collected;
    collected.intReceivableId = receivable.intReceivableId;
    collected.dtmPaymentDate = Day(5);
    collected.decAmount = M("821400");
    collected.szCurrencyId = "IDR";
    collected.decExchangeRate = 1;
    collected.szWorkplaceId = "HO";
    collected.szGiroStatusId = "CLEARED";
    collected.szAccountId = "1110";
    collected.szAccountIdDiscount = "1110";
    collected.szAnnotation = "Received by transfer";
    receivables->AddEntryPayment(collected);
    ASSERT_GT(collected.intPaymentId, 0);
    EXPECT_EQ(Count("CRV_CASH_CashIn", "szWorkplaceId = 'HO' AND decAmount = 821400"), "1") << "the payment's cash-in";

    // ---- stock: a mutation to the east warehouse
    TEntryStockMutation mutation;
    mutation.szWorkplaceId = "HO";
    mutation.dtmDate = Day(5);
    mutation.szEmployeeId = "E-001";
    mutation.szFromWarehouseId = "WH-MAIN";
    mutation.szToWarehouseId = "WH-EAST";
    mutation.szUomTypeId = "SMALLEST";
    auto moved = std::make_unique<TEntryStockMutationItem>();
    moved->intStockId = StockRow("WH-MAIN", "RM-PR254");
    moved->decQty = 5000;
    mutation.Items.push_back(std::move(moved));
    Get<IStockMutation>(TStockMutationConstants::ManagerClassName())->AddEntry(mutation);
    ASSERT_FALSE(mutation.szMutationId.isEmpty());
    EXPECT_EQ(Count("CRV_INV_Stock", "szWarehouseId = 'WH-EAST' AND szProductId = 'RM-PR254' AND decQtyIn = 5000"),
              "1");

    // ---- payroll: the office's template, approved and so paid
    auto* payrolls = Get<IPayroll>(TPayrollConstants::ManagerClassName());
    TEntryPayroll payroll;
    payroll.szWorkplaceId = "HO";
    payroll.dtmDate = Day(6);
    payroll.szNote = "First month";
    payrolls->AddEntry(payroll);
    ASSERT_FALSE(payroll.szPayrollId.isEmpty());
    payrolls->LoadPayrollTemplate("HO", "OFFICE", payroll.szPayrollId);
    payrolls->Approve("HO", payroll.szPayrollId);
    const auto approved = payrolls->GetEntry("HO", payroll.szPayrollId);
    ASSERT_TRUE(approved);
    EXPECT_TRUE(approved->IsApproved());
    EXPECT_EQ(Count("CRV_CASH_CashOut", "szWorkplaceId = 'HO' AND decAmount = 15500000"), "1")
        << "two employees at 7,750,000 paid from the bank";

    // ---- fixed assets: the laptop acquired a month ago, then the depreciation run
    const QString assetId = SelectText("SELECT MIN(AssetId) FROM CRV_FA_Asset WHERE WorkplaceId = 'HO'");
    ASSERT_FALSE(assetId.isEmpty()) << "the demo company has an asset";
    const QDate start(Today().date().year(), Today().date().month(), 1);
    TEntryFixedAssetAcquisition acquisition;
    acquisition.AcquisitionDate = start.addMonths(-1);
    acquisition.StartUsageDate = start.addMonths(-1);
    acquisition.ReferenceNo = "LAP-001";
    acquisition.AssetId = assetId;
    acquisition.CurrencyId = "IDR";
    acquisition.ExchangeRate = 1;
    acquisition.AcquisitionCost = M("24000000");
    acquisition.UsefulLife = 48;
    acquisition.UomClassId = "TIME";
    acquisition.UomId = "MONTH";
    acquisition.DepreciationMethodId = "1";
    acquisition.WorkplaceId = "HO";
    acquisition.DepartmentId = "ADM";
    acquisition.DivisionId = "GEN";
    acquisition.IsTangiable = true;
    acquisition.FixedAssetAccountId = "1510";
    acquisition.FixedAssetOpponentAccountId = "1110";
    auto* acquisitions = Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    acquisitions->AddEntry(acquisition);
    ASSERT_FALSE(acquisition.AcquisitionId.isEmpty());
    EXPECT_EQ(Count("CRV_CASH_CashOut", "szWorkplaceId = 'HO' AND decAmount = 24000000"), "1") << "its cash-out";
    connection->ExecSQL(
        TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(start.toString(Qt::ISODate) + " 10:00:00")}));
    acquisitions->Depreciate("HO", "admin");
    connection->ExecSQL("SET timestamp = DEFAULT");
    const QString depreciation =
        TSql::Fill("FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s", {TSql::Text(acquisition.AcquisitionId)});
    EXPECT_NE(SelectText("SELECT COUNT(*) " + depreciation), "0") << "the month was depreciated";
    EXPECT_EQ(SelectText("SELECT COUNT(*) " + depreciation + " AND JournalReferenceId = ''"), "0");
    EXPECT_FALSE(JournalTotal(SelectText("SELECT MAX(JournalReferenceId) " + depreciation)).isEmpty())
        << "the depreciation's journal";

    // ---- the books: every journal balanced, and the balance sheet after posting them
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM (SELECT 1 FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'HO' "
                         "GROUP BY dtmDate, szObjectId, szTranscTypeId, intSequence "
                         "HAVING SUM(decDebit) <> SUM(decCredit)) unbalanced"),
              "0");
    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});
    EXPECT_EQ(Count("CRV_GL_Journal", "szWorkplaceId = 'HO' AND isPosted = 0"), "0");
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString(), liabilities.ToString()) << "the balance sheet balances";
}

namespace {
// The same month held against the subledgers: after posting, each control account of the ledger
// must read what its subledger holds.
class FirstMonthBooks : public FirstMonth
{
protected:
    int Year() { return FinancialYear(); }
    // The account's balance over the year, opening included (classes 2 and 3 credit-positive).
    TAmount Ledger(const char* account)
    {
        const TAmount balance = Get<ILedger>(TLedgerConstants::ManagerClassName())
                                    ->GetBalance("HO", "", "", Year(), 0, QString::fromLatin1(account), true);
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
    // What the aging report holds open, all parties, in the base currency.
    template <typename TManager>
    TAmount Open(TManager* manager, void (TManager::*aging)(TQuery&, const TBrowseFilter&))
    {
        TQuery dataset;
        (manager->*aging)(dataset, TBrowseFilter().SetWorkplace("HO"));
        TAmount open;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            open += dataset.FieldByName("decBalance").AsAmount();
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
    // A first day for the walk that leaves ten more in the financial year.
    QDateTime Start()
    {
        QDate date = Today().date();
        if (date.month() == 12 && date.day() > 20)
            date = date.addDays(-10);
        return QDateTime(date, QTime(0, 0));
    }
};
}  // namespace

TEST_F(FirstMonthBooks, AfterAMonthOfTradingTheLedgerAgreesWithStockOpenItemsAndCash)
{
    const QDateTime day = Start();
    const auto on = [&](int offset) { return day.addDays(offset); };

    // Opening: the ledger already holds the priced opening stock and the opening cash.
    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString()) << "opening stock";
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "opening cash of " << account;

    // ---- buy 240 pieces of paint, receive them, price the new stock, book the invoice, pay part of it
    TEntryPurchaseOrder po;
    po.szWorkplaceId = "HO";
    po.szStatusId = "Queue";
    po.dtmDate = on(0).date();
    po.dtmDeliveryDate = on(1).date();
    po.szEmployeeId = "EMP-BUYER";
    po.szSupplierId = "SUP-HO-DEMO";
    po.szDeliverTo = "Main warehouse";
    po.szDeliveryAddress = "Jl. Sudirman 1, Jakarta";
    po.szCurrencyId = "IDR";
    po.decExchangeRate = 1;
    po.szPaymentTermId = "COD";
    po.decTaxRate = 0.11;
    po.szUomTypeId = "SMALLEST";
    auto poLine = std::make_unique<TEntryPurchaseOrderItem>();
    poLine->szWorkplaceId = "HO";
    poLine->szProductId = "PT-RED-1L";
    poLine->decQty = 240;
    poLine->szUomClassId = "QUANTITY";
    poLine->szUomId = "PCS";
    poLine->decUnitPrice = M("12500");
    poLine->isVATSubject = true;
    po.Items.push_back(std::move(poLine));
    Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
    ASSERT_FALSE(po.szPOId.isEmpty());

    auto* receipts = Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.dtmDate = on(1).date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = "SUP-HO-DEMO";
    receipt.szPOId = po.szPOId;
    receipt.szWarehouseId = "WH-MAIN";
    receipt.szUomTypeId = "SMALLEST";
    auto received = std::make_unique<TEntryReceiptGoodItem>();
    received->szWorkplaceId = "HO";
    received->szProductId = "PT-RED-1L";
    received->szLotId = "L-2401";
    received->decQty = 240;
    received->szUomClassId = "QUANTITY";
    received->szUomId = "PCS";
    receipt.Items.push_back(std::move(received));
    receipts->AddEntry(receipt);
    const auto storedReceipt = receipts->GetEntry("HO", receipt.szReceiptId);
    ASSERT_TRUE(storedReceipt);
    ASSERT_EQ(storedReceipt->Items.size(), 1u);
    TEntryStockPrice price;
    price.intStockId = storedReceipt->Items.at(0)->intStockReferenceId;
    price.szCurrencyId = "IDR";
    price.decPurchasingPrice = M("12500");
    price.decMultiplier = 1;
    Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(price);

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = po.szPOId;
    payable.szInvoiceId = "SM-INV-240";
    payable.szSupplierId = "SUP-HO-DEMO";
    payable.szPaymentTermId = "COD";
    payable.decTaxBaseAmount = M("3000000");
    payable.decAmount = M("3330000");
    payable.szCurrencyId = "IDR";
    payable.decExchangeRate = 1;
    payable.decTaxationExchangeRate = 1;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = on(1);
    payable.szAnnotation = "240 tins of red paint";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    // Paid in two parts, from the cash box and from the bank; the rest stays open.
    for (const auto& [account, amount] : {std::pair{"1101", "1000000"}, std::pair{"1110", "1500000"}}) {
        TEntryPayablePayment paid;
        paid.intPayableId = payable.intPayableId;
        paid.dtmPaymentDate = on(2);
        paid.decAmount = M(amount);
        paid.szCurrencyId = "IDR";
        paid.decExchangeRate = 1;
        paid.szWorkplaceId = "HO";
        paid.szGiroStatusId = "CLEARED";
        paid.szAccountId = account;
        paid.szAccountIdDiscount = account;
        paid.szAnnotation = "Part payment";
        payables->AddEntryPayment(paid);
        ASSERT_GT(paid.intPaymentId, 0);
    }
    EXPECT_EQ(payables->GetOutstandingPayable(payable.intPayableId), M("830000"));

    // ---- sell 40 of the opening stock: order, delivery order, goods delivered, invoice, receivable, part paid
    const QString stock = StockRow("WH-MAIN", "PT-RED-1L");
    TEntrySalesOrder so;
    so.szWorkplaceId = "HO";
    so.szStatusId = "Queue";
    so.dtmDate = on(3);
    so.dtmDeliveryDate = on(4);
    so.szEmployeeId = "E-002";
    so.szCustomerId = "C001";
    so.szDeliverTo = "Cahaya Trading";
    so.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
    so.szCurrencyId = "IDR";
    so.decExchangeRate = 1;
    so.decTaxationExchangeRate = 1;
    so.szPaymentTermId = "COD";
    so.decTaxRate = 0.11;
    so.szUomTypeId = "SMALLEST";
    auto soLine = std::make_unique<TEntrySalesOrderItem>();
    soLine->szWorkplaceId = "HO";
    soLine->szProductId = "PT-RED-1L";
    soLine->decQty = 40;
    soLine->szUomClassId = "QUANTITY";
    soLine->szUomId = "PCS";
    soLine->decUnitPrice = M("18500");
    soLine->isVATSubject = true;
    soLine->szCategoryItemIdList = "REGULAR";
    so.Items.push_back(std::move(soLine));
    Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);
    ASSERT_FALSE(so.Key.isEmpty());

    TEntryDeliveryOrder order;
    order.szWorkplaceId = "HO";
    order.szWarehouseId = "WH-MAIN";
    order.szStatusId = "Queue";
    order.szReferenceId = so.Key;
    order.dtmDate = on(4);
    order.dtmDeliveryDate = on(4);
    order.szEmployeeId = "E-002";
    order.szCustomerId = "C001";
    order.szDeliverTo = "Cahaya Trading";
    order.szUomTypeId = "SMALLEST";
    auto doLine = std::make_unique<TEntryDeliveryOrderItem>();
    doLine->szWorkplaceId = "HO";
    doLine->szProductId = "PT-RED-1L";
    doLine->szLotId = "L-2401";
    doLine->decQty = 40;
    doLine->szUomClassId = "QUANTITY";
    doLine->szUomId = "PCS";
    doLine->intStockId = stock;
    order.Items.push_back(std::move(doLine));
    Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(order);
    ASSERT_FALSE(order.Key.isEmpty());

    TEntryDeliveryGood goods;
    goods.szWorkplaceId = "HO";
    goods.dtmDate = on(4);
    goods.szStatusId = "Queue";
    goods.szUomTypeId = "SMALLEST";
    goods.szCustomerId = "C001";
    goods.szEmployeeId = "E-002";
    goods.szWarehouseId = "WH-MAIN";
    goods.szReferenceId = order.Key;
    auto shipped = std::make_unique<TEntryDeliveryGoodItem>();
    shipped->szWorkplaceId = "HO";
    shipped->szProductId = "PT-RED-1L";
    shipped->szLotId = "L-2401";
    shipped->decQty = 40;
    shipped->szUomClassId = "QUANTITY";
    shipped->szUomId = "PCS";
    shipped->intStockId = stock;
    shipped->intItemReferenceId = order.Items.at(0)->Key;
    shipped->szCategoryItemIdList = "REGULAR";
    goods.Items.push_back(std::move(shipped));
    Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())->AddEntry(goods);
    ASSERT_FALSE(goods.Key.isEmpty());

    TEntrySalesInvoice invoice;
    invoice.szWorkplaceId = "HO";
    invoice.szStatusId = "Queue";
    invoice.szReferenceId = order.Key;
    invoice.dtmDate = on(5);
    invoice.szEmployeeId = "E-002";
    invoice.szCustomerId = "C001";
    invoice.szDeliverTo = "Cahaya Trading";
    invoice.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
    invoice.szCurrencyId = "IDR";
    invoice.decExchangeRate = 1;
    invoice.decTaxationExchangeRate = 1;
    invoice.decNegotiationExchangeRate = 1;
    invoice.szPaymentTermId = "COD";
    invoice.decTaxRate = 0.11;
    invoice.szUomTypeId = "SMALLEST";
    auto siLine = std::make_unique<TEntrySalesInvoiceItem>();
    siLine->szWorkplaceId = "HO";
    siLine->intStockId = stock;
    siLine->szProductId = "PT-RED-1L";
    siLine->szLotId = "L-2401";
    siLine->decQty = 40;
    siLine->szUomClassId = "QUANTITY";
    siLine->szUomId = "PCS";
    siLine->decUnitPrice = M("18500");
    siLine->szCurrencyId = "IDR";
    siLine->decStockPrice = M("12500");
    siLine->isVATSubject = true;
    siLine->szCategoryItemIdList = "REGULAR";
    invoice.Items.push_back(std::move(siLine));
    Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
    ASSERT_FALSE(invoice.Key.isEmpty());

    auto* receivables = Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TEntryReceivable receivable;
    receivable.szWorkplaceId = "HO";
    receivable.szInvoiceId = invoice.Key;
    receivable.szCustomerId = "C001";
    receivable.szPaymentTermId = "COD";
    receivable.decTaxBaseAmount = M("740000");
    receivable.decAmount = M("821400");
    receivable.szCurrencyId = "IDR";
    receivable.decExchangeRate = 1;
    receivable.decTaxationExchangeRate = 1;
    receivable.isTaxable = true;
    receivable.dtmInvoiceDate = on(5);
    receivable.szAnnotation = "Paint to Cahaya Trading";
    receivables->AddEntry(receivable, "admin");
    ASSERT_GT(receivable.intReceivableId, 0);
    for (const auto& [account, amount] : {std::pair{"1101", "400000"}, std::pair{"1110", "300000"}}) {
        TEntryReceivablePayment collected;
        collected.intReceivableId = receivable.intReceivableId;
        collected.dtmPaymentDate = on(6);
        collected.decAmount = M(amount);
        collected.szCurrencyId = "IDR";
        collected.decExchangeRate = 1;
        collected.szWorkplaceId = "HO";
        collected.szGiroStatusId = "CLEARED";
        collected.szAccountId = account;
        collected.szAccountIdDiscount = account;
        collected.szAnnotation = "Part received";
        receivables->AddEntryPayment(collected);
        ASSERT_GT(collected.intPaymentId, 0);
    }
    EXPECT_EQ(receivables->GetOutstandingReceivable(receivable.intReceivableId), M("121400"));

    // ---- the office's payroll, approved and so paid from the bank
    auto* payrolls = Get<IPayroll>(TPayrollConstants::ManagerClassName());
    TEntryPayroll payroll;
    payroll.szWorkplaceId = "HO";
    payroll.dtmDate = on(7);
    payroll.szNote = "First month";
    payrolls->AddEntry(payroll);
    payrolls->LoadPayrollTemplate("HO", "OFFICE", payroll.szPayrollId);
    payrolls->Approve("HO", payroll.szPayrollId);

    // ---- the laptop, acquired in the booked book and paid from the bank
    TEntryFixedAssetAcquisition acquisition;
    acquisition.AcquisitionDate = on(8).date();
    acquisition.StartUsageDate = on(8).date();
    acquisition.ReferenceNo = "LAP-001";
    acquisition.AssetId = SelectText("SELECT MIN(AssetId) FROM CRV_FA_Asset WHERE WorkplaceId = 'HO'");
    acquisition.CurrencyId = "IDR";
    acquisition.ExchangeRate = 1;
    acquisition.AcquisitionCost = M("24000000");
    acquisition.UsefulLife = 48;
    acquisition.UomClassId = "TIME";
    acquisition.UomId = "MONTH";
    acquisition.DepreciationMethodId = "1";
    acquisition.WorkplaceId = "HO";
    acquisition.DepartmentId = "ADM";
    acquisition.DivisionId = "GEN";
    acquisition.IsFiscal = false;
    acquisition.IsTangiable = true;
    acquisition.FixedAssetAccountId = "1510";
    acquisition.FixedAssetOpponentAccountId = "1110";
    Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName())->AddEntry(acquisition);
    ASSERT_FALSE(acquisition.AcquisitionId.isEmpty());

    // ---- the books, posted, against what the subledgers hold
    EXPECT_EQ(Count("(SELECT 1 FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'HO' GROUP BY dtmDate, szObjectId, "
                    "szTranscTypeId, intSequence HAVING SUM(decDebit) <> SUM(decCredit)) unbalanced",
                    "1"),
              "0")
        << "every journal balances";
    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});
    EXPECT_EQ(Count("CRV_GL_Journal", "szWorkplaceId = 'HO' AND isPosted = 0"), "0");

    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString())
        << "inventory = stock value";
    EXPECT_EQ(StockValue().ToString().toStdString(), M("10750000").ToString().toStdString())
        << "8,250,000 opening + 3,000,000 - 500,000";
    const TAmount openPayables = Open(payables, &IPayable::PrepareDataBrowerPayableAging);
    EXPECT_EQ(openPayables.ToString().toStdString(), M("830000").ToString().toStdString());
    EXPECT_EQ(Ledger("2110").ToString().toStdString(), openPayables.ToString().toStdString())
        << "payables = open payables";
    const TAmount openReceivables = Open(receivables, &IReceivable::PrepareDataBrowerReceivableAging);
    EXPECT_EQ(openReceivables.ToString().toStdString(), M("121400").ToString().toStdString());
    EXPECT_EQ(Ledger("1401").ToString().toStdString(), openReceivables.ToString().toStdString())
        << "receivables = open receivables";
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "cash of " << account;
    EXPECT_EQ(Cash("1101").ToString().toStdString(), M("4400000").ToString().toStdString())
        << "5,000,000 - 1,000,000 + 400,000";

    // Trial balance: the balance-sheet classes net to zero (the current-profit account carries the
    // income statement), and the income statement's net is what that account carries.
    EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                    "'HO' AND intYear = %s AND szAccountId NOT LIKE '3%%'",
                                    {TSql::Int(Year())})),
              "0.0000");
    EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                    "'HO' AND intYear = %s AND szAccountId LIKE '3%%'",
                                    {TSql::Int(Year())})),
              SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                    "'HO' AND intYear = %s AND szAccountId = '2310'",
                                    {TSql::Int(Year())})));
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString().toStdString(), liabilities.ToString().toStdString()) << "the balance sheet balances";
}

// The roads around the plain month: a purchase in dollars paid from the dollar account at another
// rate, a stock mutation, a receivable whose rest is written off, and a depreciation run. The
// asset register joins the subledgers: the asset account holds the cost of the booked book's
// acquisitions and the accumulated depreciation what the run accumulated.
TEST_F(FirstMonthBooks, DollarsMutationAWriteOffAndDepreciationKeepTheBooksAgreeing)
{
    // The asset is bought a month before the run: both inside the financial year.
    const QDate start(Today().date().year(), std::max(Today().date().month(), 2), 1);
    const QDateTime day(start, QTime(0, 0));
    const auto on = [&](int offset) { return day.addDays(offset); };

    // ---- a dollar supplier: 200 pieces at 0.80 USD (rate 15,500), paid in full at 15,600 from 1112
    auto* suppliers = Get<ISupplier>(TSupplierConstants::ManagerClassName());
    auto supplier = suppliers->GetEntry("HO", "SUP-HO-DEMO");
    ASSERT_TRUE(supplier);
    supplier->szSupplierId.clear();
    supplier->szSupplierName = "Global Pigments Ltd";
    supplier->szCurrencyId = "USD";
    supplier->szPaymentTermId = "COD";
    suppliers->AddEntry(*supplier);
    ASSERT_FALSE(supplier->szSupplierId.isEmpty());

    TEntryPurchaseOrder po;
    po.szWorkplaceId = "HO";
    po.szStatusId = "Queue";
    po.dtmDate = on(0).date();
    po.dtmDeliveryDate = on(1).date();
    po.szEmployeeId = "EMP-BUYER";
    po.szSupplierId = supplier->szSupplierId;
    po.szDeliverTo = "East warehouse";
    po.szDeliveryAddress = "Jl. Raya Bekasi 20, Bekasi";
    po.szCurrencyId = "USD";
    po.decExchangeRate = 15500;
    po.szPaymentTermId = "COD";
    po.decTaxRate = 0.11;
    po.szUomTypeId = "SMALLEST";
    auto poLine = std::make_unique<TEntryPurchaseOrderItem>();
    poLine->szWorkplaceId = "HO";
    poLine->szProductId = "PT-RED-1L";
    poLine->decQty = 200;
    poLine->szUomClassId = "QUANTITY";
    poLine->szUomId = "PCS";
    poLine->decUnitPrice = M("0.8");
    poLine->isVATSubject = true;
    po.Items.push_back(std::move(poLine));
    Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
    ASSERT_FALSE(po.szPOId.isEmpty());

    auto* receipts = Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.dtmDate = on(1).date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = supplier->szSupplierId;
    receipt.szPOId = po.szPOId;
    receipt.szWarehouseId = "WH-EAST";
    receipt.szUomTypeId = "SMALLEST";
    auto received = std::make_unique<TEntryReceiptGoodItem>();
    received->szWorkplaceId = "HO";
    received->szProductId = "PT-RED-1L";
    received->szLotId = "L-2401";
    received->decQty = 200;
    received->szUomClassId = "QUANTITY";
    received->szUomId = "PCS";
    receipt.Items.push_back(std::move(received));
    receipts->AddEntry(receipt);
    const auto storedReceipt = receipts->GetEntry("HO", receipt.szReceiptId);
    ASSERT_TRUE(storedReceipt);
    const QString dollarRow = storedReceipt->Items.at(0)->intStockReferenceId;
    TEntryStockPrice price;
    price.intStockId = dollarRow;
    price.szCurrencyId = "USD";
    price.decPurchasingPrice = M("0.8");
    price.decMultiplier = 15500;
    Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(price);

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = po.szPOId;
    payable.szInvoiceId = "GP-7781";
    payable.szSupplierId = supplier->szSupplierId;
    payable.szPaymentTermId = "COD";
    payable.decTaxBaseAmount = M("160");
    payable.decAmount = M("177.6");
    payable.szCurrencyId = "USD";
    payable.decExchangeRate = 15500;
    payable.decTaxationExchangeRate = 15500;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = on(1);
    payable.szAnnotation = "Paint bought in dollars";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    // The goods part and the VAT part are paid each by its own payment.
    for (const auto& [fiscal, amount] : {std::pair{false, "160"}, std::pair{true, "17.6"}}) {
        TEntryPayablePayment paid;
        paid.intPayableId = payable.intPayableId;
        paid.isFiscalPayment = fiscal;
        paid.dtmPaymentDate = on(2);
        paid.decAmount = M(amount);
        paid.szCurrencyId = "USD";
        paid.decExchangeRate = 15600;
        paid.szWorkplaceId = "HO";
        paid.szGiroStatusId = "CLEARED";
        paid.szAccountId = "1112";
        paid.szAccountIdDiscount = "1112";
        paid.szAnnotation = "Paid from the dollar account";
        payables->AddEntryPayment(paid);
        ASSERT_GT(paid.intPaymentId, 0);
    }
    EXPECT_EQ(payables->GetOutstandingPayable(payable.intPayableId), TAmount());

    // ---- 5 kg of pigment moved to the east warehouse
    TEntryStockMutation mutation;
    mutation.szWorkplaceId = "HO";
    mutation.dtmDate = on(2);
    mutation.szEmployeeId = "E-001";
    mutation.szFromWarehouseId = "WH-MAIN";
    mutation.szToWarehouseId = "WH-EAST";
    mutation.szUomTypeId = "SMALLEST";
    auto moved = std::make_unique<TEntryStockMutationItem>();
    moved->intStockId = StockRow("WH-MAIN", "RM-PR254");
    moved->decQty = 5000;
    mutation.Items.push_back(std::move(moved));
    Get<IStockMutation>(TStockMutationConstants::ManagerClassName())->AddEntry(mutation);
    ASSERT_FALSE(mutation.szMutationId.isEmpty());

    // ---- 20 of the dollar pieces sold in rupiah; part paid, the rest written off
    TEntrySalesOrder so;
    so.szWorkplaceId = "HO";
    so.szStatusId = "Queue";
    so.dtmDate = on(3);
    so.dtmDeliveryDate = on(3);
    so.szEmployeeId = "E-002";
    so.szCustomerId = "C002";
    so.szDeliverTo = "Sinar Retail";
    so.szDeliveryAddress = "Jl. Merdeka 8, Bogor";
    so.szCurrencyId = "IDR";
    so.decExchangeRate = 1;
    so.decTaxationExchangeRate = 1;
    so.szPaymentTermId = "COD";
    so.decTaxRate = 0.11;
    so.szUomTypeId = "SMALLEST";
    auto soLine = std::make_unique<TEntrySalesOrderItem>();
    soLine->szWorkplaceId = "HO";
    soLine->szProductId = "PT-RED-1L";
    soLine->decQty = 20;
    soLine->szUomClassId = "QUANTITY";
    soLine->szUomId = "PCS";
    soLine->decUnitPrice = M("19000");
    soLine->isVATSubject = true;
    soLine->szCategoryItemIdList = "REGULAR";
    so.Items.push_back(std::move(soLine));
    Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);
    ASSERT_FALSE(so.Key.isEmpty());

    TEntryDeliveryOrder order;
    order.szWorkplaceId = "HO";
    order.szWarehouseId = "WH-EAST";
    order.szStatusId = "Queue";
    order.szReferenceId = so.Key;
    order.dtmDate = on(3);
    order.dtmDeliveryDate = on(3);
    order.szEmployeeId = "E-002";
    order.szCustomerId = "C002";
    order.szDeliverTo = "Sinar Retail";
    order.szUomTypeId = "SMALLEST";
    auto doLine = std::make_unique<TEntryDeliveryOrderItem>();
    doLine->szWorkplaceId = "HO";
    doLine->szProductId = "PT-RED-1L";
    doLine->szLotId = "L-2401";
    doLine->decQty = 20;
    doLine->szUomClassId = "QUANTITY";
    doLine->szUomId = "PCS";
    doLine->intStockId = dollarRow;
    order.Items.push_back(std::move(doLine));
    Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(order);
    ASSERT_FALSE(order.Key.isEmpty());

    TEntryDeliveryGood goods;
    goods.szWorkplaceId = "HO";
    goods.dtmDate = on(3);
    goods.szStatusId = "Queue";
    goods.szUomTypeId = "SMALLEST";
    goods.szCustomerId = "C002";
    goods.szEmployeeId = "E-002";
    goods.szWarehouseId = "WH-EAST";
    goods.szReferenceId = order.Key;
    auto shipped = std::make_unique<TEntryDeliveryGoodItem>();
    shipped->szWorkplaceId = "HO";
    shipped->szProductId = "PT-RED-1L";
    shipped->szLotId = "L-2401";
    shipped->decQty = 20;
    shipped->szUomClassId = "QUANTITY";
    shipped->szUomId = "PCS";
    shipped->intStockId = dollarRow;
    shipped->intItemReferenceId = order.Items.at(0)->Key;
    shipped->szCategoryItemIdList = "REGULAR";
    goods.Items.push_back(std::move(shipped));
    Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())->AddEntry(goods);
    ASSERT_FALSE(goods.Key.isEmpty());

    TEntrySalesInvoice invoice;
    invoice.szWorkplaceId = "HO";
    invoice.szStatusId = "Queue";
    invoice.szReferenceId = order.Key;
    invoice.dtmDate = on(4);
    invoice.szEmployeeId = "E-002";
    invoice.szCustomerId = "C002";
    invoice.szDeliverTo = "Sinar Retail";
    invoice.szDeliveryAddress = "Jl. Merdeka 8, Bogor";
    invoice.szCurrencyId = "IDR";
    invoice.decExchangeRate = 1;
    invoice.decTaxationExchangeRate = 1;
    invoice.decNegotiationExchangeRate = 1;
    invoice.szPaymentTermId = "COD";
    invoice.decTaxRate = 0.11;
    invoice.szUomTypeId = "SMALLEST";
    auto siLine = std::make_unique<TEntrySalesInvoiceItem>();
    siLine->szWorkplaceId = "HO";
    siLine->intStockId = dollarRow;
    siLine->szProductId = "PT-RED-1L";
    siLine->szLotId = "L-2401";
    siLine->decQty = 20;
    siLine->szUomClassId = "QUANTITY";
    siLine->szUomId = "PCS";
    siLine->decUnitPrice = M("19000");
    siLine->szCurrencyId = "IDR";
    siLine->decStockPrice = M("12400");
    siLine->isVATSubject = true;
    siLine->szCategoryItemIdList = "REGULAR";
    invoice.Items.push_back(std::move(siLine));
    Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
    ASSERT_FALSE(invoice.Key.isEmpty());

    auto* receivables = Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TEntryReceivable receivable;
    receivable.szWorkplaceId = "HO";
    receivable.szInvoiceId = invoice.Key;
    receivable.szCustomerId = "C002";
    receivable.szPaymentTermId = "COD";
    receivable.decTaxBaseAmount = M("380000");
    receivable.decAmount = M("421800");
    receivable.szCurrencyId = "IDR";
    receivable.decExchangeRate = 1;
    receivable.decTaxationExchangeRate = 1;
    receivable.isTaxable = true;
    receivable.dtmInvoiceDate = on(4);
    receivable.szAnnotation = "Paint to Sinar Retail";
    receivables->AddEntry(receivable, "admin");
    ASSERT_GT(receivable.intReceivableId, 0);
    // The VAT is paid in full, the goods 800 short; the rest is written off.
    for (const auto& [fiscal, amount] : {std::pair{false, "379200"}, std::pair{true, "41800"}}) {
        TEntryReceivablePayment collected;
        collected.intReceivableId = receivable.intReceivableId;
        collected.isFiscalPayment = fiscal;
        collected.dtmPaymentDate = on(5);
        collected.decAmount = M(amount);
        collected.szCurrencyId = "IDR";
        collected.decExchangeRate = 1;
        collected.szWorkplaceId = "HO";
        collected.szGiroStatusId = "CLEARED";
        collected.szAccountId = "1110";
        collected.szAccountIdDiscount = "1110";
        collected.szAnnotation = "Received";
        receivables->AddEntryPayment(collected);
        ASSERT_GT(collected.intPaymentId, 0);
    }
    receivables->DirectPayOff(receivable.intReceivableId, on(6).date());

    // ---- the laptop acquired a month ago in the booked book, then the depreciation run
    auto* acquisitions = Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    TEntryFixedAssetAcquisition acquisition;
    acquisition.AcquisitionDate = start.addMonths(-1);
    acquisition.StartUsageDate = start.addMonths(-1);
    acquisition.ReferenceNo = "LAP-001";
    acquisition.AssetId = SelectText("SELECT MIN(AssetId) FROM CRV_FA_Asset WHERE WorkplaceId = 'HO'");
    acquisition.CurrencyId = "IDR";
    acquisition.ExchangeRate = 1;
    acquisition.AcquisitionCost = M("24000000");
    acquisition.UsefulLife = 48;
    acquisition.UomClassId = "TIME";
    acquisition.UomId = "MONTH";
    acquisition.DepreciationMethodId = "1";
    acquisition.WorkplaceId = "HO";
    acquisition.DepartmentId = "ADM";
    acquisition.DivisionId = "GEN";
    acquisition.IsFiscal = false;
    acquisition.IsTangiable = true;
    acquisition.FixedAssetAccountId = "1510";
    acquisition.FixedAssetOpponentAccountId = "1110";
    acquisitions->AddEntry(acquisition);
    ASSERT_FALSE(acquisition.AcquisitionId.isEmpty());
    connection->ExecSQL(
        TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(start.toString(Qt::ISODate) + " 10:00:00")}));
    acquisitions->Depreciate("HO", "admin");
    connection->ExecSQL("SET timestamp = DEFAULT");
    const auto depreciated = acquisitions->GetEntry(acquisition.AcquisitionId);
    ASSERT_TRUE(depreciated);
    EXPECT_GT(depreciated->AccumulatedDepreciationCost, TAmount()) << "the month was depreciated";

    // ---- the books, posted, against the subledgers and the asset register
    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});
    EXPECT_EQ(Count("CRV_GL_Journal", "szWorkplaceId = 'HO' AND isPosted = 0"), "0");

    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString())
        << "inventory = stock value";
    EXPECT_EQ(StockValue().ToString().toStdString(), M("10482000").ToString().toStdString())
        << "8,250,000 opening + 200 x 12,400 - 20 x 12,400";
    EXPECT_EQ(Ledger("2110").ToString().toStdString(),
              Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString());
    EXPECT_EQ(Open(receivables, &IReceivable::PrepareDataBrowerReceivableAging).ToString().toStdString(), "0");
    EXPECT_EQ(Ledger("1401").ToString().toStdString(), "0") << "the rest was written off";
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "cash of " << account;
    EXPECT_EQ(Ledger("1510").ToString().toStdString(), "24000000") << "the booked acquisition's cost";
    EXPECT_EQ(Ledger("1710").ToString().toStdString(),
              (TAmount() - Documents::Times(depreciated->AccumulatedDepreciationCost, depreciated->ExchangeRate))
                  .ToString()
                  .toStdString())
        << "accumulated depreciation = what the run accumulated";
    EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                    "'HO' AND intYear = %s AND szAccountId NOT LIKE '3%%'",
                                    {TSql::Int(Year())})),
              "0.0000");
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString().toStdString(), liabilities.ToString().toStdString()) << "the balance sheet balances";
}

// The demo's own order received and paid in time, so that its early-payment discount comes back
// into the bank, and a stock count that finds two tins missing and a bag of pigment nobody booked.
TEST_F(FirstMonthBooks, ADiscountedPaymentAndAStockCountKeepTheBooksAgreeing)
{
    const QDateTime day = Start();
    const auto on = [&](int offset) { return day.addDays(offset); };

    auto* receipts = Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.dtmDate = on(0).date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = "SUP-HO-DEMO";
    receipt.szPOId = "PO-HO-DEMO";
    receipt.szWarehouseId = "WH-MAIN";
    receipt.szUomTypeId = "SMALLEST";
    for (const auto& [product, unitClass, unit, qty] :
         {std::tuple{"PT-RED-1L", "QUANTITY", "PCS", 120.0}, std::tuple{"RM-PR254", "WEIGHT", "G", 5000.0}}) {
        auto line = std::make_unique<TEntryReceiptGoodItem>();
        line->szWorkplaceId = "HO";
        line->szProductId = product;
        line->decQty = qty;
        line->szUomClassId = unitClass;
        line->szUomId = unit;
        receipt.Items.push_back(std::move(line));
    }
    receipts->AddEntry(receipt);
    const auto storedReceipt = receipts->GetEntry("HO", receipt.szReceiptId);
    ASSERT_TRUE(storedReceipt);
    ASSERT_EQ(storedReceipt->Items.size(), 2u);
    for (const auto& line : storedReceipt->Items) {
        TEntryStockPrice price;
        price.intStockId = line->intStockReferenceId;
        price.szCurrencyId = "IDR";
        price.decPurchasingPrice = M(line->szProductId == "RM-PR254" ? "30" : "12500");
        price.decMultiplier = 1;
        Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(price);
    }

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = "PO-HO-DEMO";
    payable.szInvoiceId = "SM-INV-001";
    payable.szSupplierId = "SUP-HO-DEMO";
    payable.szPaymentTermId = "NET30";
    payable.decTaxBaseAmount = M("1650000");
    payable.decAmount = M("1831500");
    payable.szCurrencyId = "IDR";
    payable.decExchangeRate = 1;
    payable.decTaxationExchangeRate = 1;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = on(0);
    payable.szAnnotation = "The first order";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    for (const auto& [fiscal, amount] : {std::pair{false, "1650000"}, std::pair{true, "181500"}}) {
        TEntryPayablePayment paid;
        paid.intPayableId = payable.intPayableId;
        paid.isFiscalPayment = fiscal;
        paid.dtmPaymentDate = on(1);
        paid.decAmount = M(amount);
        paid.szCurrencyId = "IDR";
        paid.decExchangeRate = 1;
        paid.szWorkplaceId = "HO";
        paid.szGiroStatusId = "CLEARED";
        paid.szAccountId = "1110";
        paid.szAccountIdDiscount = "1110";
        paid.szAnnotation = "Paid within ten days";
        payables->AddEntryPayment(paid);
        ASSERT_GT(paid.intPaymentId, 0);
    }
    EXPECT_EQ(Count("CRV_CASH_CashIn", "szWorkplaceId = 'HO' AND decAmount = 33000"), "1")
        << "2 % of 1,650,000 back into the bank";

    // ---- the count of the main warehouse: 478 of 480 tins, and 100 g of pigment not on the books
    auto* opname = Get<IStockOpname>(TStockOpnameConstants::ManagerClassName());
    TEntryStockOpname count;
    count.szWorkplaceId = "HO";
    count.dtmDate = on(2);
    count.szWarehouseId = "WH-MAIN";
    count.szEmployeeId = "E-001";
    count.szUomTypeId = "SMALLEST";
    auto missing = std::make_unique<TEntryStockOpnameItem>();
    missing->szWorkplaceId = "HO";
    missing->intStockId = StockRow("WH-MAIN", "PT-RED-1L");
    missing->szProductId = "PT-RED-1L";
    missing->szLotId = "L-2401";
    missing->szStockTypeId = "GOOD";
    missing->decQtyCurrent = 480;
    missing->decQty = 478;
    missing->szUomClassId = "QUANTITY";
    missing->szUomId = "PCS";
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

    // ---- the books, posted, against the subledgers
    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});
    EXPECT_EQ(Count("CRV_GL_Journal", "szWorkplaceId = 'HO' AND isPosted = 0"), "0");

    EXPECT_EQ(StockValue().ToString().toStdString(), M("9878000").ToString().toStdString())
        << "8,250,000 + 1,650,000 - 2 x 12,500 + 100 x 30";
    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString())
        << "inventory = stock value";
    EXPECT_EQ(Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString(), "0");
    EXPECT_EQ(Ledger("2110").ToString().toStdString(), "0") << "paid off";
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "cash of " << account;
    EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                    "'HO' AND intYear = %s AND szAccountId NOT LIKE '3%%'",
                                    {TSql::Int(Year())})),
              "0.0000");
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString().toStdString(), liabilities.ToString().toStdString()) << "the balance sheet balances";
}

// Twenty tins of the opening stock go back to the supplier: a return order, the goods sent back,
// the return's payable and its refund into the bank.
TEST_F(FirstMonthBooks, AReturnToTheSupplierKeepsTheBooksAgreeing)
{
    const QDateTime day = Start();
    const auto on = [&](int offset) { return day.addDays(offset); };

    TEntryPurchaseOrder po;
    po.szWorkplaceId = "HO";
    po.szStatusId = "Queue";
    po.isReturn = true;
    po.dtmDate = on(0).date();
    po.dtmDeliveryDate = on(1).date();
    po.szEmployeeId = "EMP-BUYER";
    po.szSupplierId = "SUP-HO-DEMO";
    po.szDeliverTo = "PT Sumber Makmur";
    po.szDeliveryAddress = "Jl. Gatot Subroto 12, Jakarta";
    po.szCurrencyId = "IDR";
    po.decExchangeRate = 1;
    po.szPaymentTermId = "COD";
    po.decTaxRate = 0.11;
    po.szUomTypeId = "SMALLEST";
    auto poLine = std::make_unique<TEntryPurchaseOrderItem>();
    poLine->szWorkplaceId = "HO";
    poLine->szProductId = "PT-RED-1L";
    poLine->decQty = 20;
    poLine->szUomClassId = "QUANTITY";
    poLine->szUomId = "PCS";
    poLine->decUnitPrice = M("12500");
    poLine->isVATSubject = true;
    po.Items.push_back(std::move(poLine));
    Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
    ASSERT_FALSE(po.szPOId.isEmpty());

    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.isReturn = true;
    receipt.dtmDate = on(1).date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = "SUP-HO-DEMO";
    receipt.szPOId = po.szPOId;
    receipt.szWarehouseId = "WH-MAIN";
    receipt.szUomTypeId = "SMALLEST";
    auto back = std::make_unique<TEntryReceiptGoodItem>();
    back->szWorkplaceId = "HO";
    back->szProductId = "PT-RED-1L";
    back->szLotId = "L-2401";
    back->decQty = 20;
    back->szUomClassId = "QUANTITY";
    back->szUomId = "PCS";
    back->intStockId = StockRow("WH-MAIN", "PT-RED-1L");
    receipt.Items.push_back(std::move(back));
    Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName())->AddEntry(receipt);
    ASSERT_FALSE(receipt.szReceiptId.isEmpty());

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = po.szPOId;
    payable.isReturn = true;
    payable.szInvoiceId = "SM-CN-001";
    payable.szSupplierId = "SUP-HO-DEMO";
    payable.szPaymentTermId = "COD";
    payable.decTaxBaseAmount = M("250000");
    payable.decAmount = M("277500");
    payable.szCurrencyId = "IDR";
    payable.decExchangeRate = 1;
    payable.decTaxationExchangeRate = 1;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = on(1);
    payable.szAnnotation = "Twenty tins sent back";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    for (const auto& [fiscal, amount] : {std::pair{false, "250000"}, std::pair{true, "27500"}}) {
        TEntryPayablePayment refund;
        refund.intPayableId = payable.intPayableId;
        refund.isFiscalPayment = fiscal;
        refund.dtmPaymentDate = on(2);
        refund.decAmount = M(amount);
        refund.szCurrencyId = "IDR";
        refund.decExchangeRate = 1;
        refund.szWorkplaceId = "HO";
        refund.szGiroStatusId = "CLEARED";
        refund.szAccountId = "1110";
        refund.szAccountIdDiscount = "1110";
        refund.szAnnotation = "Refund of the return";
        payables->AddEntryPayment(refund);
        ASSERT_GT(refund.intPaymentId, 0);
    }

    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});

    EXPECT_EQ(StockValue().ToString().toStdString(), M("8000000").ToString().toStdString());
    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString())
        << "inventory = stock value";
    EXPECT_EQ(Ledger("2110").ToString().toStdString(),
              Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString());
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "cash of " << account;
    EXPECT_EQ(Cash("1110").ToString().toStdString(), "100277500") << "the refund came in";
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString().toStdString(), liabilities.ToString().toStdString());
}

// Ten tins come back from a customer: a return order, its delivery order, the goods taken back,
// the return invoice, its receivable and the refund out of the bank. The goods come back at the
// cost they went out with.
TEST_F(FirstMonthBooks, AReturnFromACustomerKeepsTheBooksAgreeing)
{
    const QDateTime day = Start();
    const auto on = [&](int offset) { return day.addDays(offset); };
    const QString stock = StockRow("WH-MAIN", "PT-RED-1L");

    TEntrySalesOrder so;
    so.szWorkplaceId = "HO";
    so.szStatusId = "Queue";
    so.isReturn = true;
    so.dtmDate = on(0);
    so.dtmDeliveryDate = on(0);
    so.szEmployeeId = "E-002";
    so.szCustomerId = "C001";
    so.szDeliverTo = "Corvanta Demo Company";
    so.szDeliveryAddress = "Jl. Sudirman 1, Jakarta";
    so.szCurrencyId = "IDR";
    so.decExchangeRate = 1;
    so.decTaxationExchangeRate = 1;
    so.szPaymentTermId = "COD";
    so.decTaxRate = 0.11;
    so.szUomTypeId = "SMALLEST";
    auto soLine = std::make_unique<TEntrySalesOrderItem>();
    soLine->szWorkplaceId = "HO";
    soLine->szProductId = "PT-RED-1L";
    soLine->decQty = 10;
    soLine->szUomClassId = "QUANTITY";
    soLine->szUomId = "PCS";
    soLine->decUnitPrice = M("18500");
    soLine->isVATSubject = true;
    soLine->szCategoryItemIdList = "REGULAR";
    so.Items.push_back(std::move(soLine));
    Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);
    ASSERT_FALSE(so.Key.isEmpty());

    TEntryDeliveryOrder order;
    order.szWorkplaceId = "HO";
    order.szWarehouseId = "WH-MAIN";
    order.szStatusId = "Queue";
    order.isReturn = true;
    order.szReferenceId = so.Key;
    order.dtmDate = on(1);
    order.dtmDeliveryDate = on(1);
    order.szEmployeeId = "E-002";
    order.szCustomerId = "C001";
    order.szDeliverTo = "Corvanta Demo Company";
    order.szUomTypeId = "SMALLEST";
    auto doLine = std::make_unique<TEntryDeliveryOrderItem>();
    doLine->szWorkplaceId = "HO";
    doLine->szProductId = "PT-RED-1L";
    doLine->szLotId = "L-2401";
    doLine->decQty = 10;
    doLine->szUomClassId = "QUANTITY";
    doLine->szUomId = "PCS";
    doLine->intStockId = stock;
    order.Items.push_back(std::move(doLine));
    Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(order);
    ASSERT_FALSE(order.Key.isEmpty());

    TEntryDeliveryGood goods;
    goods.szWorkplaceId = "HO";
    goods.isReturn = true;
    goods.dtmDate = on(1);
    goods.szStatusId = "Queue";
    goods.szUomTypeId = "SMALLEST";
    goods.szCustomerId = "C001";
    goods.szEmployeeId = "E-002";
    goods.szWarehouseId = "WH-MAIN";
    goods.szReferenceId = order.Key;
    auto taken = std::make_unique<TEntryDeliveryGoodItem>();
    taken->szWorkplaceId = "HO";
    taken->szProductId = "PT-RED-1L";
    taken->szLotId = "L-2401";
    taken->decQty = 10;
    taken->szUomClassId = "QUANTITY";
    taken->szUomId = "PCS";
    taken->intStockId = stock;
    taken->intItemReferenceId = order.Items.at(0)->Key;
    taken->szCategoryItemIdList = "REGULAR";
    goods.Items.push_back(std::move(taken));
    Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())->AddEntry(goods);
    ASSERT_FALSE(goods.Key.isEmpty());

    TEntrySalesInvoice invoice;
    invoice.szWorkplaceId = "HO";
    invoice.szStatusId = "Queue";
    invoice.isReturn = true;
    invoice.szReferenceId = order.Key;
    invoice.dtmDate = on(2);
    invoice.szEmployeeId = "E-002";
    invoice.szCustomerId = "C001";
    invoice.szDeliverTo = "Corvanta Demo Company";
    invoice.szDeliveryAddress = "Jl. Sudirman 1, Jakarta";
    invoice.szCurrencyId = "IDR";
    invoice.decExchangeRate = 1;
    invoice.decTaxationExchangeRate = 1;
    invoice.decNegotiationExchangeRate = 1;
    invoice.szPaymentTermId = "COD";
    invoice.decTaxRate = 0.11;
    invoice.szUomTypeId = "SMALLEST";
    auto siLine = std::make_unique<TEntrySalesInvoiceItem>();
    siLine->szWorkplaceId = "HO";
    siLine->intStockId = stock;
    siLine->szProductId = "PT-RED-1L";
    siLine->szLotId = "L-2401";
    siLine->decQty = 10;
    siLine->szUomClassId = "QUANTITY";
    siLine->szUomId = "PCS";
    siLine->decUnitPrice = M("18500");
    siLine->szCurrencyId = "IDR";
    siLine->decStockPrice = M("12500");
    siLine->isVATSubject = true;
    siLine->szCategoryItemIdList = "REGULAR";
    invoice.Items.push_back(std::move(siLine));
    Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
    ASSERT_FALSE(invoice.Key.isEmpty());

    auto* receivables = Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TEntryReceivable receivable;
    receivable.szWorkplaceId = "HO";
    receivable.isReturn = true;
    receivable.szInvoiceId = invoice.Key;
    receivable.szCustomerId = "C001";
    receivable.szPaymentTermId = "COD";
    receivable.decTaxBaseAmount = M("185000");
    receivable.decAmount = M("205350");
    receivable.szCurrencyId = "IDR";
    receivable.decExchangeRate = 1;
    receivable.decTaxationExchangeRate = 1;
    receivable.isTaxable = true;
    receivable.dtmInvoiceDate = on(2);
    receivable.szAnnotation = "Ten tins back from Cahaya Trading";
    receivables->AddEntry(receivable, "admin");
    ASSERT_GT(receivable.intReceivableId, 0);
    for (const auto& [fiscal, amount] : {std::pair{false, "-185000"}, std::pair{true, "-20350"}}) {
        TEntryReceivablePayment refund;
        refund.intReceivableId = receivable.intReceivableId;
        refund.isFiscalPayment = fiscal;
        refund.dtmPaymentDate = on(3);
        refund.decAmount = M(amount);
        refund.szCurrencyId = "IDR";
        refund.decExchangeRate = 1;
        refund.szWorkplaceId = "HO";
        refund.szGiroStatusId = "CLEARED";
        refund.szAccountId = "1110";
        refund.szAccountIdDiscount = "1110";
        refund.szAnnotation = "Refund of the return";
        receivables->AddEntryPayment(refund);
        ASSERT_GT(refund.intPaymentId, 0);
    }

    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
    Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
    TManagerProgress::Connect({}, {});

    EXPECT_EQ(StockValue().ToString().toStdString(), M("8375000").ToString().toStdString())
        << "8,250,000 and the ten tins back at 12,500";
    EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString())
        << "inventory = stock value";
    EXPECT_EQ(Ledger("1401").ToString().toStdString(),
              Open(receivables, &IReceivable::PrepareDataBrowerReceivableAging).ToString().toStdString());
    for (const char* account : {"1101", "1110", "1112"})
        EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
            << "cash of " << account;
    EXPECT_EQ(Cash("1110").ToString().toStdString(), "99794650") << "the refund went out";
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString().toStdString(), liabilities.ToString().toStdString());
}

// Money moved between the rupiah and the dollar account at rates other than the one the dollars
// came in at, and a supplier paid by a giro that clears days later.
TEST_F(FirstMonthBooks, TransfersAcrossCurrenciesAndAClearedGiroKeepTheBooksAgreeing)
{
    const QDateTime day = Start();
    const auto on = [&](int offset) { return day.addDays(offset); };

    auto* transfers = Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
    for (const auto& [from, to, amount, rate] :
         {std::tuple{"1112", "1110", "100", 15800.0}, std::tuple{"1110", "1112", "1000", 15600.0}}) {
        TEntryCashTransfer transfer;
        transfer.dtmDate = on(0).date();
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

    auto* receipts = Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = "HO";
    receipt.dtmDate = on(0).date();
    receipt.szEmployeeId = "EMP-BUYER";
    receipt.szSupplierId = "SUP-HO-DEMO";
    receipt.szPOId = "PO-HO-DEMO";
    receipt.szWarehouseId = "WH-MAIN";
    receipt.szUomTypeId = "SMALLEST";
    auto line = std::make_unique<TEntryReceiptGoodItem>();
    line->szWorkplaceId = "HO";
    line->szProductId = "PT-RED-1L";
    line->szLotId = "L-2401";
    line->decQty = 120;
    line->szUomClassId = "QUANTITY";
    line->szUomId = "PCS";
    receipt.Items.push_back(std::move(line));
    line = std::make_unique<TEntryReceiptGoodItem>();
    line->szWorkplaceId = "HO";
    line->szProductId = "RM-PR254";
    line->decQty = 5000;
    line->szUomClassId = "WEIGHT";
    line->szUomId = "G";
    receipt.Items.push_back(std::move(line));
    receipts->AddEntry(receipt);
    const auto storedReceipt = receipts->GetEntry("HO", receipt.szReceiptId);
    ASSERT_TRUE(storedReceipt);
    for (const auto& received : storedReceipt->Items) {
        TEntryStockPrice price;
        price.intStockId = received->intStockReferenceId;
        price.szCurrencyId = "IDR";
        price.decPurchasingPrice = M(received->szProductId == "RM-PR254" ? "30" : "12500");
        price.decMultiplier = 1;
        Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(price);
    }

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    payable.szWorkplaceId = "HO";
    payable.szPOId = "PO-HO-DEMO";
    payable.szInvoiceId = "SM-INV-002";
    payable.szSupplierId = "SUP-HO-DEMO";
    payable.szPaymentTermId = "COD";
    payable.decTaxBaseAmount = M("1650000");
    payable.decAmount = M("1831500");
    payable.szCurrencyId = "IDR";
    payable.decExchangeRate = 1;
    payable.decTaxationExchangeRate = 1;
    payable.isTaxable = true;
    payable.dtmInvoiceDate = on(0);
    payable.szAnnotation = "The first order";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    TEntryPayablePayment giro;
    giro.intPayableId = payable.intPayableId;
    giro.dtmPaymentDate = on(1);
    giro.decGiroAmount = M("1650000");
    giro.szGiroNumber = "GR-000123";
    giro.dtmDueDate = on(5);
    giro.szCurrencyId = "IDR";
    giro.decExchangeRate = 1;
    giro.szWorkplaceId = "HO";
    giro.szGiroStatusId = "PENDING";
    giro.szAccountId = "1110";
    giro.szAccountIdDiscount = "1110";
    giro.szAnnotation = "Giro for the goods";
    payables->AddEntryPayment(giro);
    ASSERT_GT(giro.intPaymentId, 0);

    const auto holds = [&](const char* when) {
        SCOPED_TRACE(when);
        TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
        Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
        TManagerProgress::Connect({}, {});
        EXPECT_EQ(Ledger("1310").ToString().toStdString(), StockValue().ToString().toStdString());
        EXPECT_EQ(Ledger("2110").ToString().toStdString(),
                  Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString());
        for (const char* account : {"1101", "1110", "1112"})
            EXPECT_EQ(Ledger(account).ToString().toStdString(), Cash(account).ToString().toStdString())
                << "cash of " << account;
        EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(decDebit - decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = "
                                        "'HO' AND intYear = %s AND szAccountId NOT LIKE '3%%'",
                                        {TSql::Int(Year())})),
                  "0.0000");
    };
    holds("the giro pending");
    EXPECT_EQ(Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString(), "1831500");

    payables->ProcessGiro("CLEARED", giro.intPaymentId);
    holds("the giro cleared");
    EXPECT_EQ(Open(payables, &IPayable::PrepareDataBrowerPayableAging).ToString().toStdString(), "181500")
        << "the VAT is still owed";
    EXPECT_EQ(Cash("1112").ToString().toStdString(), "44950000")
        << "2,000 - 100 + 1,000 dollars, the bought ones at the day's middle rate of 15,500";
}
