/*
 * Builds the documents of a trading month on the demo company for workplace HO. The Fill helpers
 * only set fields on an entry the caller owns. The caller then stores it through the manager from
 * Get, which leaves the new id in the entry for the next document to reference. So an order is
 * stored before its receipt, a receipt before the stock row StockRow finds for a delivery and
 * invoice, and a payable or receivable before its payment. A few helpers store on their own and
 * return the id, empty on failure; UnbalancedJournals and Post check the books once the documents
 * are in.
 */
#pragma once

#include <QDate>
#include <vector>

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStockMutation.h"
#include "ledger/InterfaceJournal.h"
#include "payroll/InterfacePayroll.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/InterfaceSalesOrder.h"
#include "tests/db/DemoCompanyFixture.h"

// One line of goods: product, unit class and unit, quantity, unit price.
struct TDemoGoods
{
    const char* product;
    const char* unitClass;
    const char* unit;
    double qty;
    // Kept as text; M parses it into a TAmount when a line is filled.
    const char* price;
};
// A template with zero quantity and price: DemoPaint copies it, and the selling helpers and
// FillReceipt read its product, class and unit directly. As an inline variable it is one object in
// every file that includes this header.
inline const TDemoGoods kDemoPaint{"PT-RED-1L", "QUANTITY", "PCS", 0, "0"};

// DemoPaint(240, "12500") is 240 PCS of PT-RED-1L at 12,500 each.
inline TDemoGoods DemoPaint(double qty, const char* price)
{
    TDemoGoods g = kDemoPaint;
    g.qty = qty;
    g.price = price;
    return g;
}

// The documents a trading month on the demo company is walked through, filled as the windows
// fill them for the head office; a walk sets its dates, parties and amounts and stores them
// through the managers.
class TDemoWalkTest : public TDemoCompanyTest
{
protected:
    template <typename I>
    I* Get(const QString& name)
    {
        return factory->Get<I>(name);
    }
    // Parses Latin-1 text such as "3330000" into an amount.
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // The first incoming stock row of a product in a warehouse, as the opening stock or a receipt made it.
    QString StockRow(const char* warehouse, const char* product)
    {
        // MIN picks the lowest stock id among rows with incoming quantity, so with several
        // receipts it is the lowest-numbered one; the text form is what the entries' intStockId
        // fields take.
        return SelectText(QStringLiteral("SELECT MIN(intStockId) FROM CRV_INV_Stock WHERE szWorkplaceId = 'HO' AND "
                                         "szWarehouseId = '%1' AND szProductId = '%2' AND decQtyIn > 0")
                              .arg(QLatin1String(warehouse), QLatin1String(product)));
    }

    // ---- buying

    // A new supplier made from the demo's own under another name (and currency); its id, empty
    // when it was not stored.
    QString NewSupplier(const char* name, const char* currency = nullptr)
    {
        auto* suppliers = Get<ISupplier>(TSupplierConstants::ManagerClassName());
        // The demo's supplier serves as a template: its id is cleared before AddEntry, and the id
        // the call leaves in the entry is returned.
        auto supplier = suppliers->GetEntry("HO", "SUP-HO-DEMO");
        if (!supplier) {
            // ADD_FAILURE does not stop the test, so callers must check for the empty id
            // themselves.
            ADD_FAILURE() << "the demo company has no supplier SUP-HO-DEMO";
            return QString();
        }
        supplier->szSupplierId.clear();
        supplier->szSupplierName = name;
        // Without a currency the copy keeps the demo supplier's.
        if (currency)
            supplier->szCurrencyId = currency;
        suppliers->AddEntry(*supplier);
        return supplier->szSupplierId;
    }
    void FillOrder(TEntryPurchaseOrder& po, const QString& supplier, const char* currency, double rate,
                   const std::vector<TDemoGoods>& goods, const QDate& date, const QDate& delivery, const char* term)
    {
        po.szWorkplaceId = "HO";
        po.szStatusId = "Queue";
        po.dtmDate = date;
        po.dtmDeliveryDate = delivery;
        po.szEmployeeId = "EMP-BUYER";
        po.szSupplierId = supplier;
        po.szDeliverTo = "Main warehouse";
        po.szDeliveryAddress = "Jl. Sudirman 1, Jakarta";
        po.szCurrencyId = currency;
        po.decExchangeRate = rate;
        po.szPaymentTermId = term;
        // The rate is a fraction: 240 at 12,500 is a base of 3,000,000, and 3,330,000 with 11%
        // tax.
        po.decTaxRate = 0.11;
        po.szUomTypeId = "SMALLEST";
        // One order line per goods item, each subject to VAT and in the unit the item names.
        for (const TDemoGoods& g : goods) {
            auto line = std::make_unique<TEntryPurchaseOrderItem>();
            line->szWorkplaceId = "HO";
            line->szProductId = g.product;
            line->decQty = g.qty;
            line->szUomClassId = g.unitClass;
            line->szUomId = g.unit;
            line->decUnitPrice = M(g.price);
            line->isVATSubject = true;
            po.Items.push_back(std::move(line));
        }
    }
    // The goods received (or, with a parent row, sent back from it); paint comes in lot L-2401.
    void FillReceipt(TEntryReceiptGood& receipt, const QString& po, const QString& supplier, const char* warehouse,
                     const std::vector<TDemoGoods>& goods, const QDate& date, const QString& returnedFrom = QString())
    {
        receipt.szWorkplaceId = "HO";
        // A non-empty parent stock row turns the receipt into a return from that row; the same row
        // goes into each line's intStockId.
        receipt.isReturn = !returnedFrom.isEmpty();
        receipt.dtmDate = date;
        receipt.szEmployeeId = "EMP-BUYER";
        receipt.szSupplierId = supplier;
        receipt.szPOId = po;
        receipt.szWarehouseId = warehouse;
        receipt.szUomTypeId = "SMALLEST";
        for (const TDemoGoods& g : goods) {
            auto line = std::make_unique<TEntryReceiptGoodItem>();
            line->szWorkplaceId = "HO";
            line->szProductId = g.product;
            // Other products get an empty lot; the delivery and invoice helpers name L-2401, so
            // paint must come in under it.
            line->szLotId = QString::fromLatin1(g.product) == kDemoPaint.product ? "L-2401" : "";
            line->decQty = g.qty;
            line->szUomClassId = g.unitClass;
            line->szUomId = g.unit;
            line->intStockId = returnedFrom;
            receipt.Items.push_back(std::move(line));
        }
    }
    void FillPayable(TEntryPayable& payable, const QString& po, const QString& supplier, const QString& invoice,
                     const char* taxBase, const char* amount, const char* currency, double rate, const char* term,
                     const QDateTime& date)
    {
        payable.szWorkplaceId = "HO";
        payable.szPOId = po;
        payable.szInvoiceId = invoice;
        payable.szSupplierId = supplier;
        payable.szPaymentTermId = term;
        // Tax base and gross amount are given separately, e.g. 3,000,000 and 3,330,000 for the
        // order above.
        payable.decTaxBaseAmount = M(taxBase);
        payable.decAmount = M(amount);
        payable.szCurrencyId = currency;
        payable.decExchangeRate = rate;
        // The taxation rate is always the same as the payment rate.
        payable.decTaxationExchangeRate = rate;
        payable.isTaxable = true;
        payable.dtmInvoiceDate = date;
    }
    // A cleared payment from the account, any discount booked to it too.
    void FillPayment(TEntryPayablePayment& paid, qint64 payable, const QDateTime& date, const char* amount,
                     const char* account, const char* currency = "IDR", double rate = 1)
    {
        // The payable's numeric id from the stored payable, not its invoice number.
        paid.intPayableId = payable;
        paid.dtmPaymentDate = date;
        paid.decAmount = M(amount);
        // Defaults are rupiah at rate 1, the currency the selling helpers use throughout.
        paid.szCurrencyId = currency;
        paid.decExchangeRate = rate;
        paid.szWorkplaceId = "HO";
        paid.szGiroStatusId = "CLEARED";
        paid.szAccountId = account;
        paid.szAccountIdDiscount = account;
    }

    // ---- selling, one line of paint in rupiah

    void FillSalesOrder(TEntrySalesOrder& so, const QString& customer, const char* deliverTo, double qty,
                        const char* price, const QDateTime& date, const QDateTime& delivery, const char* term)
    {
        // Always one paint line in rupiah at rate 1; only quantity, price, customer, dates and
        // term vary.
        so.szWorkplaceId = "HO";
        so.szStatusId = "Queue";
        so.dtmDate = date;
        so.dtmDeliveryDate = delivery;
        so.szEmployeeId = "E-002";
        so.szCustomerId = customer;
        so.szDeliverTo = deliverTo;
        so.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
        so.szCurrencyId = "IDR";
        so.decExchangeRate = 1;
        so.decTaxationExchangeRate = 1;
        so.szPaymentTermId = term;
        so.decTaxRate = 0.11;
        so.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntrySalesOrderItem>();
        line->szWorkplaceId = "HO";
        line->szProductId = kDemoPaint.product;
        line->decQty = qty;
        line->szUomClassId = kDemoPaint.unitClass;
        line->szUomId = kDemoPaint.unit;
        line->decUnitPrice = M(price);
        line->isVATSubject = true;
        line->szCategoryItemIdList = "REGULAR";
        so.Items.push_back(std::move(line));
    }
    void FillDeliveryOrder(TEntryDeliveryOrder& order, const QString& salesOrder, const QString& customer,
                           const char* deliverTo, const char* warehouse, const QString& row, double qty,
                           const QDateTime& date)
    {
        // The line names the given stock row and lot L-2401, so the row must hold paint received
        // in that lot; the delivery date equals the document date.
        order.szWorkplaceId = "HO";
        order.szWarehouseId = warehouse;
        order.szStatusId = "Queue";
        order.szReferenceId = salesOrder;
        order.dtmDate = date;
        order.dtmDeliveryDate = date;
        order.szEmployeeId = "E-002";
        order.szCustomerId = customer;
        order.szDeliverTo = deliverTo;
        order.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntryDeliveryOrderItem>();
        line->szWorkplaceId = "HO";
        line->szProductId = kDemoPaint.product;
        line->szLotId = "L-2401";
        line->decQty = qty;
        line->szUomClassId = kDemoPaint.unitClass;
        line->szUomId = kDemoPaint.unit;
        line->intStockId = row;
        order.Items.push_back(std::move(line));
    }
    // Cost goes into decStockPrice next to the selling price: 40 at 18,500 gives a base of 740,000
    // and 821,400 with 11% tax, against a cost of 40 at 12,500.
    void FillInvoice(TEntrySalesInvoice& invoice, const QString& deliveryOrder, const QString& customer,
                     const char* deliverTo, const QString& row, double qty, const char* price, const char* cost,
                     const QDateTime& date, const char* term)
    {
        invoice.szWorkplaceId = "HO";
        invoice.szStatusId = "Queue";
        invoice.szReferenceId = deliveryOrder;
        invoice.dtmDate = date;
        invoice.szEmployeeId = "E-002";
        invoice.szCustomerId = customer;
        invoice.szDeliverTo = deliverTo;
        invoice.szDeliveryAddress = "Jl. Pasar Baru 3, Jakarta";
        invoice.szCurrencyId = "IDR";
        invoice.decExchangeRate = 1;
        invoice.decTaxationExchangeRate = 1;
        // All three exchange rates are 1, the invoice being in rupiah.
        invoice.decNegotiationExchangeRate = 1;
        invoice.szPaymentTermId = term;
        invoice.decTaxRate = 0.11;
        invoice.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "HO";
        line->intStockId = row;
        line->szProductId = kDemoPaint.product;
        line->szLotId = "L-2401";
        line->decQty = qty;
        line->szUomClassId = kDemoPaint.unitClass;
        line->szUomId = kDemoPaint.unit;
        line->decUnitPrice = M(price);
        line->szCurrencyId = "IDR";
        line->decStockPrice = M(cost);
        line->isVATSubject = true;
        line->szCategoryItemIdList = "REGULAR";
        invoice.Items.push_back(std::move(line));
    }
    void FillReceivable(TEntryReceivable& receivable, const QString& invoice, const QString& customer,
                        const char* taxBase, const char* amount, const char* term, const QDateTime& date)
    {
        receivable.szWorkplaceId = "HO";
        receivable.szInvoiceId = invoice;
        receivable.szCustomerId = customer;
        receivable.szPaymentTermId = term;
        // Base and gross are given as text, e.g. 740,000 and 821,400 for the invoice above.
        receivable.decTaxBaseAmount = M(taxBase);
        receivable.decAmount = M(amount);
        receivable.szCurrencyId = "IDR";
        receivable.decExchangeRate = 1;
        receivable.decTaxationExchangeRate = 1;
        receivable.isTaxable = true;
        receivable.dtmInvoiceDate = date;
    }
    // A cleared payment into the account, any discount booked to it too.
    void FillCollection(TEntryReceivablePayment& collected, qint64 receivable, const QDateTime& date,
                        const char* amount, const char* account)
    {
        // Mirrors FillPayment for a receivable, fixed to rupiah at rate 1.
        collected.intReceivableId = receivable;
        collected.dtmPaymentDate = date;
        collected.decAmount = M(amount);
        collected.szCurrencyId = "IDR";
        collected.decExchangeRate = 1;
        collected.szWorkplaceId = "HO";
        collected.szGiroStatusId = "CLEARED";
        collected.szAccountId = account;
        collected.szAccountIdDiscount = account;
    }

    // ---- stock, payroll and the laptop

    // 5,000 g of pigment moved from the main to the east warehouse; the mutation's id.
    QString MovePigment(const QDateTime& date)
    {
        TEntryStockMutation mutation;
        mutation.szWorkplaceId = "HO";
        mutation.dtmDate = date;
        mutation.szEmployeeId = "E-001";
        mutation.szFromWarehouseId = "WH-MAIN";
        mutation.szToWarehouseId = "WH-EAST";
        mutation.szUomTypeId = "SMALLEST";
        auto moved = std::make_unique<TEntryStockMutationItem>();
        // The first incoming pigment row in WH-MAIN is the source; 5000 is in the smallest unit,
        // per the unit type set above.
        moved->intStockId = StockRow("WH-MAIN", "RM-PR254");
        moved->decQty = 5000;
        mutation.Items.push_back(std::move(moved));
        Get<IStockMutation>(TStockMutationConstants::ManagerClassName())->AddEntry(mutation);
        // The id the manager leaves in the mutation; empty when it was not stored.
        return mutation.szMutationId;
    }
    // The office's payroll template, approved and so paid; the payroll's id, empty when not stored.
    QString PayOffice(const QDateTime& date)
    {
        auto* payrolls = Get<IPayroll>(TPayrollConstants::ManagerClassName());
        TEntryPayroll payroll;
        payroll.szWorkplaceId = "HO";
        payroll.dtmDate = date;
        payroll.szNote = "First month";
        // The payroll is stored blank first because loading the template and approving both need
        // its id; the order store, load, approve must hold.
        payrolls->AddEntry(payroll);
        if (payroll.szPayrollId.isEmpty()) {
            ADD_FAILURE() << "the payroll was not stored";
            return QString();
        }
        // Fills the stored payroll from the OFFICE template of HO.
        payrolls->LoadPayrollTemplate("HO", "OFFICE", payroll.szPayrollId);
        payrolls->Approve("HO", payroll.szPayrollId);
        return payroll.szPayrollId;
    }
    // The demo's laptop bought for 24,000,000 rupiah in the booked book, paid from the bank.
    void FillLaptop(TEntryFixedAssetAcquisition& a, const QString& assetId, const QDate& date)
    {
        // Acquisition and start of use fall on the same day, with a useful life of 48 months.
        a.AcquisitionDate = date;
        a.StartUsageDate = date;
        a.ReferenceNo = "LAP-001";
        a.AssetId = assetId;
        a.CurrencyId = "IDR";
        a.ExchangeRate = 1;
        a.AcquisitionCost = M("24000000");
        a.UsefulLife = 48;
        a.UomClassId = "TIME";
        a.UomId = "MONTH";
        a.DepreciationMethodId = "1";
        a.WorkplaceId = "HO";
        a.DepartmentId = "ADM";
        a.DivisionId = "GEN";
        a.IsFiscal = false;
        a.IsTangiable = true;
        // Asset account 1510 against 1110, the account the acquisition is paid from.
        a.FixedAssetAccountId = "1510";
        a.FixedAssetOpponentAccountId = "1110";
    }
    // The lowest asset id of HO, used as the asset the laptop is acquired for.
    QString DemoAsset() { return SelectText("SELECT MIN(AssetId) FROM CRV_FA_Asset WHERE WorkplaceId = 'HO'"); }
    IFixedAssetAcquisition* Acquisitions()
    {
        return Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    }
    // The depreciation run as started on the morning of the day.
    void DepreciateOn(const QDate& day)
    {
        // Setting the MySQL session timestamp makes NOW() and similar functions return that day at
        // 10:00 on this connection, so the run sees that day as today; DEFAULT restores the real
        // clock afterwards.
        connection->ExecSQL(
            TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(day.toString(Qt::ISODate) + " 10:00:00")}));
        Acquisitions()->Depreciate("HO", "admin");
        connection->ExecSQL("SET timestamp = DEFAULT");
    }

    // ---- the books

    // How many journals of the head office do not balance.
    QString UnbalancedJournals()
    {
        // Journal items are grouped by date, object, type and sequence, the four parts that also
        // identify a journal reference; each group whose debits differ from its credits counts
        // once, so "0" means all balance.
        return SelectText(
            "SELECT COUNT(*) FROM (SELECT 1 FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'HO' "
            "GROUP BY dtmDate, szObjectId, szTranscTypeId, intSequence HAVING SUM(decDebit) <> SUM(decCredit)) "
            "unbalanced");
    }
    // Posts every journal of the head office; none is left unposted.
    void Post()
    {
        // No-op progress callbacks during posting, put back to empty ones afterwards.
        TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
        Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries("HO", true);
        TManagerProgress::Connect({}, {});
        // EXPECT, not ASSERT, so the caller goes on to check the balance sheet even if a journal
        // stayed unposted.
        EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szWorkplaceId = 'HO' AND isPosted = 0"), "0");
    }
};
