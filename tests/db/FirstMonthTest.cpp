#include <gtest/gtest.h>

#include <QDate>

#include "ledger/JournalReference.h"
#include "selling/InterfaceCustomer.h"
#include "tests/db/DemoWalkFixture.h"

namespace {
// A trading company's first month on the demo company, through the managers the windows use and
// with no setting typed first: buying, selling, moving stock, a payroll and an asset. Each document
// that books a journal must find it stored; the balance sheet balances at the end.
class FirstMonth : public TDemoWalkTest
{
protected:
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
};
}  // namespace

TEST_F(FirstMonth, BuyingSellingStockPayrollAndAnAssetBookTheirJournalsAndTheBooksBalance)
{
    // ---- buying: a new supplier, an order, its receipt, the payable and its payment
    const QString supplier = NewSupplier("CV Warna Abadi");
    ASSERT_FALSE(supplier.isEmpty());

    TEntryPurchaseOrder po;
    FillOrder(po, supplier, "IDR", 1, {DemoPaint(240, "12500")}, Day().date(), Day(7).date(), "NET30");
    Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->AddEntry(po);
    ASSERT_FALSE(po.szPOId.isEmpty());

    TEntryReceiptGood receipt;
    FillReceipt(receipt, po.szPOId, supplier, "WH-MAIN", {DemoPaint(240, "12500")}, Day().date());
    Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName())->AddEntry(receipt);
    ASSERT_FALSE(receipt.szReceiptId.isEmpty());
    EXPECT_EQ(Count("CRV_INV_Stock", "szWarehouseId = 'WH-MAIN' AND decQtyIn = 240"), "1");

    auto* payables = Get<IPayable>(TPayableConstants::ManagerClassName());
    TEntryPayable payable;
    FillPayable(payable, po.szPOId, supplier, "SW-INV-001", "3000000", "3330000", "IDR", 1, "NET30", Day());
    payable.szAnnotation = "Paint of the first order";
    payables->AddEntry(payable, "admin", true);
    ASSERT_GT(payable.intPayableId, 0);
    const auto storedPayable = payables->GetEntry(payable.intPayableId);
    ASSERT_TRUE(storedPayable);
    EXPECT_EQ(JournalTotal(storedPayable->szJournalReferenceId), "3330000.0000") << "the payable's journal";

    TEntryPayablePayment paid;
    FillPayment(paid, payable.intPayableId, Day(1), "3330000", "1110");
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
    FillSalesOrder(so, customer->szCustomerId, "Toko Pelangi", 40, "18500", Day(2), Day(3), "NET30");
    Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(so);
    ASSERT_FALSE(so.Key.isEmpty());

    const QString stock = StockRow("WH-MAIN", "PT-RED-1L");
    TEntryDeliveryOrder delivery;
    FillDeliveryOrder(delivery, so.Key, customer->szCustomerId, "Toko Pelangi", "WH-MAIN", stock, 40, Day(3));
    Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())->AddEntry(delivery);
    ASSERT_FALSE(delivery.Key.isEmpty());

    TEntrySalesInvoice invoice;
    FillInvoice(invoice, delivery.Key, customer->szCustomerId, "Toko Pelangi", stock, 40, "18500", "12500", Day(4),
                "NET30");
    Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())->AddEntry(invoice);
    ASSERT_FALSE(invoice.Key.isEmpty());
    // Without a deposit the invoice books nothing itself: its receivable books the sale.

    auto* receivables = Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TEntryReceivable receivable;
    FillReceivable(receivable, invoice.Key, customer->szCustomerId, "740000", "821400", "NET30", Day(4));
    receivable.szAnnotation = "Paint to Toko Pelangi";
    receivables->AddEntry(receivable, "admin");
    ASSERT_GT(receivable.intReceivableId, 0);
    const auto storedReceivable = receivables->GetEntry(receivable.intReceivableId);
    ASSERT_TRUE(storedReceivable);
    EXPECT_FALSE(JournalTotal(storedReceivable->szJournalReferenceId).isEmpty()) << "the receivable's journal";

    TEntryReceivablePayment collected;
    FillCollection(collected, receivable.intReceivableId, Day(5), "821400", "1110");
    collected.szAnnotation = "Received by transfer";
    receivables->AddEntryPayment(collected);
    ASSERT_GT(collected.intPaymentId, 0);
    EXPECT_EQ(Count("CRV_CASH_CashIn", "szWorkplaceId = 'HO' AND decAmount = 821400"), "1") << "the payment's cash-in";

    // ---- stock: a mutation to the east warehouse
    ASSERT_FALSE(MovePigment(Day(5)).isEmpty());
    EXPECT_EQ(Count("CRV_INV_Stock", "szWarehouseId = 'WH-EAST' AND szProductId = 'RM-PR254' AND decQtyIn = 5000"),
              "1");

    // ---- payroll: the office's template, approved and so paid
    const QString payroll = PayOffice(Day(6));
    ASSERT_FALSE(payroll.isEmpty());
    const auto approved = Get<IPayroll>(TPayrollConstants::ManagerClassName())->GetEntry("HO", payroll);
    ASSERT_TRUE(approved);
    EXPECT_TRUE(approved->IsApproved());
    EXPECT_EQ(Count("CRV_CASH_CashOut", "szWorkplaceId = 'HO' AND decAmount = 15500000"), "1")
        << "two employees at 7,750,000 paid from the bank";

    // ---- fixed assets: the laptop acquired a month ago, then the depreciation run
    const QString assetId = DemoAsset();
    ASSERT_FALSE(assetId.isEmpty()) << "the demo company has an asset";
    const QDate start(Today().date().year(), Today().date().month(), 1);
    TEntryFixedAssetAcquisition acquisition;
    FillLaptop(acquisition, assetId, start.addMonths(-1));
    Acquisitions()->AddEntry(acquisition);
    ASSERT_FALSE(acquisition.AcquisitionId.isEmpty());
    EXPECT_EQ(Count("CRV_CASH_CashOut", "szWorkplaceId = 'HO' AND decAmount = 24000000"), "1") << "its cash-out";
    DepreciateOn(start);
    const QString depreciation =
        TSql::Fill("FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s", {TSql::Text(acquisition.AcquisitionId)});
    EXPECT_NE(SelectText("SELECT COUNT(*) " + depreciation), "0") << "the month was depreciated";
    EXPECT_EQ(SelectText("SELECT COUNT(*) " + depreciation + " AND JournalReferenceId = ''"), "0");
    EXPECT_FALSE(JournalTotal(SelectText("SELECT MAX(JournalReferenceId) " + depreciation)).isEmpty())
        << "the depreciation's journal";

    // ---- the books: every journal balanced, and the balance sheet after posting them
    EXPECT_EQ(UnbalancedJournals(), "0");
    Post();
    const auto [assets, liabilities] = ClassTotals();
    EXPECT_EQ(assets.ToString(), liabilities.ToString()) << "the balance sheet balances";
}
