#include <gtest/gtest.h>

#include "selling/InterfaceSalesOrder.h"
#include "tests/selling/ReceivableFixture.h"
#include "tests/selling/SellingFixture.h"

namespace {
// One road through selling, once in the base currency with no rate typed by anyone (the documents
// even come with rate 0, as the screens used to send them) and once in dollars at the rate of
// 2025-01-01: the sales order, the invoice of four pieces, its receivable with VAT, the aging while
// it is open, its payment in full, the aging and the journals after.
struct RoadCase
{
    const char* name;
    const char* currency;
    double rate;          // what the caller sends as the exchange rate
    double taxationRate;  // and as the taxation rate
    double storedRate;    // what the documents keep
    double storedTaxation;
    const char* unitPrice;
    const char* goods;      // four pieces
    const char* vat;        // 11 %
    const char* vatInBase;  // paid in the base currency
};

const RoadCase kRoads[] = {
    {"Rupiah", "IDR", 0, 0, 1, 1, "4000000", "16000000", "1760000", "1760000"},
    {"Dollar", "USD", 15400, 15350, 15400, 15350, "300", "1200", "132", "2026200"},
};

class ReceivableRoad : public ReceivableTest, public testing::WithParamInterface<RoadCase>
{
protected:
    void SetUp() override
    {
        ReceivableTest::SetUp();
        // Dated today, so that the open receivable stands in the aging's current bucket; a term
        // without an early-payment discount, so that paying it in full leaves nothing else.
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
               QString::number(QDate::currentDate().year()));
        Exec(
            "INSERT IGNORE INTO CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId, szDescription, intDueDays, "
            "decDiscount, intDiscountDays) VALUES ('W1', 'N30', '30 days net', 30, 0, 0)");
        Exec(TSql::Fill("UPDATE CRV_AR_Customer SET szCurrencyId = %s WHERE szCustomerId = 'C9'",
                        {TSql::Text(QString::fromLatin1(GetParam().currency))}));
    }
    static QDateTime Today() { return QDate::currentDate().startOfDay(); }

    QString Invoice(const RoadCase& c)
    {
        TEntrySalesInvoice e;
        e.szWorkplaceId = "W1";
        e.szStatusId = "Queue";
        e.dtmDate = Today();
        e.szCustomerId = "C9";
        e.szCurrencyId = c.currency;
        e.decExchangeRate = c.rate;
        e.decTaxationExchangeRate = c.taxationRate;
        e.szPaymentTermId = "N30";
        e.decTaxRate = 0.11;
        e.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "W1";
        line->szProductId = "P1";
        line->decQty = 4;
        line->szUomClassId = "COUNT";
        line->szUomId = "PCS";
        line->decUnitPrice = M(c.unitPrice);
        line->isVATSubject = true;
        line->intStockId = "901";
        e.Items.push_back(std::move(line));
        e.decAmount = M(c.goods);
        e.decTaxBase = M(c.goods);
        invoices->AddEntry(e);
        return e.Key;
    }
    QStringList Aging()
    {
        TQuery dataset;
        receivables->PrepareDataBrowerReceivableAging(dataset, TBrowseFilter().SetWorkplace("W1"));
        QStringList rows;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            rows << QStringList{dataset.FieldByName("szCustomerId").AsString(),
                                dataset.FieldByName("decCurrent").AsAmount().ToString(),
                                dataset.FieldByName("decBalance").AsAmount().ToString()}
                        .join('|');
        return rows;
    }
    TAmount Net(const char* account)
    {
        return TAmount::Parse(SelectText(
            TSql::Fill("SELECT COALESCE(SUM(decDebit - decCredit), 0) FROM CRV_GL_JournalItem WHERE szAccountId = %s",
                       {TSql::Text(QString::fromLatin1(account))})));
    }
    QString Unbalanced()
    {
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', szTranscTypeId, dtmDate, intSequence)), '') FROM (SELECT "
            "szTranscTypeId, dtmDate, intSequence FROM CRV_GL_JournalItem GROUP BY szWorkplaceId, dtmDate, "
            "szObjectId, szTranscTypeId, intSequence HAVING SUM(decDebit) <> SUM(decCredit)) j");
    }
    QString StoredRates(const char* table, const char* idColumn, const QString& id)
    {
        return SelectText(TSql::Fill(QStringLiteral("SELECT CONCAT(CAST(decExchangeRate AS DOUBLE), ' ', "
                                                    "CAST(decTaxationExchangeRate AS DOUBLE)) FROM %1 WHERE %2 = %s")
                                         .arg(QLatin1String(table), QLatin1String(idColumn)),
                                     {TSql::Text(id)}));
    }
};

TEST_P(ReceivableRoad, SoldPaidAndNothingLeftOpen)
{
    const RoadCase& c = GetParam();
    const QString rates = QStringLiteral("%1 %2").arg(c.storedRate, 0, 'f', 0).arg(c.storedTaxation, 0, 'f', 0);

    auto order = SellingFixture::NewSalesOrder("C9", c.currency);
    order->decExchangeRate = c.rate;
    order->decTaxationExchangeRate = c.taxationRate;
    order->Items.push_back(SellingFixture::SoLine("P1", 4, c.unitPrice));
    factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(*order);
    EXPECT_EQ(StoredRates("CRV_AR_SalesOrder", "szSOId", order->Key), rates);

    const QString invoiceId = Invoice(c);
    EXPECT_EQ(StoredRates("CRV_AR_SalesInvoice", "szSIId", invoiceId), rates);

    // The receivable as the dialog takes it over from the invoice.
    TEntryReceivable r = Receivable(invoiceId, "0");
    r.szCurrencyId = c.currency;
    r.szPaymentTermId = "N30";
    r.dtmInvoiceDate = Today();
    r.decTaxBaseAmount = M(c.goods);
    r.decAmount = M(c.goods) + M(c.vat);
    r.decExchangeRate = c.rate;
    r.decTaxationExchangeRate = c.taxationRate;
    const qint64 id = AddReceivable(std::move(r));
    const auto stored = receivables->GetEntry(id);
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->decExchangeRate, c.storedRate);
    EXPECT_DOUBLE_EQ(stored->decTaxationExchangeRate, c.storedTaxation);
    const TAmount goodsInBase = M(c.goods).MultipliedHalfEven(c.storedRate);
    const TAmount owed = goodsInBase + M(c.vatInBase);
    EXPECT_EQ(stored->decBaseAmount, owed);
    EXPECT_EQ(Aging(), QStringList({QStringLiteral("C9|%1|%1").arg(owed.ToString())}));
    EXPECT_EQ(Net("1140"), owed);

    TEntryReceivablePayment goods = Payment(id, c.goods, Today(), c.currency);
    Pay(goods);
    TEntryReceivablePayment vat = Payment(id, c.vatInBase, Today(), "IDR", true);
    Pay(vat);

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(Row(id), QStringLiteral("0.0000|0.0000|0.0000|%1|%1").arg(today));
    EXPECT_EQ(Aging(), QStringList());
    EXPECT_EQ(Unbalanced(), "");
    // The customer's account is cleared in the base currency; the cash took in what was owed, a
    // dollar payment's difference of rate apart.
    EXPECT_EQ(Net("1140"), TAmount());
    EXPECT_EQ(Net("1111") + Net("1112") + Net("7110"), owed);
    EXPECT_EQ(CashIns().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(InTheBaseCurrencyAndInDollars, ReceivableRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });
}  // namespace
