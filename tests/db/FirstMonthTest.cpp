#include <gtest/gtest.h>

#include <QDate>

#include "fixedassets/InterfaceFixedAsset.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStockMutation.h"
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
