#include <gtest/gtest.h>

#include "tests/purchasing/PayableFixture.h"

namespace {
// One road through purchasing, once in the base currency with no rate typed by anyone (the order
// and the payables even come with rate 0, as the screens used to send them) and once in dollars at
// the rate of 2026-01-01: the order, a payable with VAT and one without, their payments in full,
// then the aging and the journals.
struct RoadCase
{
    const char* name;
    const char* currency;
    double rate;            // what the caller sends as the exchange rate
    double taxationRate;    // and as the taxation rate of the payable with VAT
    double storedRate;      // what the payables keep
    double storedTaxation;  // the VAT payable's taxation rate as kept
    const char* price;      // the one order line, without VAT
    const char* discount;
    const char* vat;          // 10 % of the price less the discount
    const char* vatInBase;    // paid in the base currency
    const char* cashAccount;  // that pays the goods
};

const RoadCase kRoads[] = {
    {"Rupiah", "IDR", 0, 0, 1, 1, "2500000", "100000", "240000", "240000", "1111"},
    {"Dollar", "USD", 15800, 15700, 15800, 15700, "2500", "100", "240", "3768000", "1112"},
};

class PayableRoad : public PayableTest, public testing::WithParamInterface<RoadCase>
{
protected:
    QString Order(const RoadCase& c)
    {
        TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate(2026, 1, 2));
        o.szCurrencyId = c.currency;
        o.decExchangeRate = c.rate;
        o.decTaxRate = 0.1;
        o.Items.push_back(PurchaseOrderFixture::Line("P2", 1, c.price, false));
        orders->AddEntry(o);
        return o.szPOId;
    }
    TEntryPayable Invoice(const RoadCase& c, const QString& po, bool vat)
    {
        const TAmount goods = M(c.price) - M(c.discount);
        TEntryPayable r = Payable(po);
        r.szCurrencyId = c.currency;
        r.decDiscountAmount = M(c.discount);
        r.decTaxBaseAmount = goods;
        r.decAmount = vat ? goods + M(c.vat) : goods;
        r.isTaxable = vat;
        r.decExchangeRate = c.rate;
        // Without VAT the dialog sends the taxation rate 0.
        r.decTaxationExchangeRate = vat ? c.taxationRate : 0;
        return r;
    }
    // An amount as the server shows a stored one.
    static QString Stored(TAmount a) { return QString::number(a.ToDouble(), 'f', 4); }
    // The aging rows of W1 as "supplier|balance in the base currency".
    QStringList Aging()
    {
        TQuery dataset;
        payables->PrepareDataBrowerPayableAging(dataset, TBrowseFilter().SetWorkplace("W1"));
        QStringList rows;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            rows << dataset.FieldByName("szSupplierId").AsString() + "|" +
                        dataset.FieldByName("decBalance").AsAmount().ToString();
        return rows;
    }
    // Debits less credits of an account over every journal.
    TAmount Net(const char* account)
    {
        return TAmount::Parse(SelectText(
            TSql::Fill("SELECT COALESCE(SUM(decDebit - decCredit), 0) FROM CRV_GL_JournalItem WHERE szAccountId = %s",
                       {TSql::Text(QString::fromLatin1(account))})));
    }
    // Journals whose debits and credits differ, as "type date number".
    QString Unbalanced()
    {
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', szTranscTypeId, dtmDate, intSequence)), '') FROM (SELECT "
            "szTranscTypeId, dtmDate, intSequence FROM CRV_GL_JournalItem GROUP BY szWorkplaceId, dtmDate, "
            "szObjectId, szTranscTypeId, intSequence HAVING SUM(decDebit) <> SUM(decCredit)) j");
    }
};

TEST_P(PayableRoad, BoughtPaidAndNothingLeftOpen)
{
    const RoadCase& c = GetParam();
    const QString po = Order(c);
    const QString poWithoutVat = Order(c);
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT CAST(decExchangeRate AS DOUBLE) FROM CRV_AP_PurchaseOrder WHERE szPOId = %s",
                              {TSql::Text(po)})),
        QString::number(c.storedRate, 'f', 0));

    const qint64 withVat = AddPayable(Invoice(c, po, true));
    const qint64 withoutVat = AddPayable(Invoice(c, poWithoutVat, false));
    const TAmount goods = M(c.price) - M(c.discount);
    const TAmount goodsInBase = goods.MultipliedHalfEven(c.storedRate);
    const TAmount vatInBase = M(c.vatInBase);

    const auto vatPayable = payables->GetEntry(withVat);
    ASSERT_TRUE(vatPayable);
    EXPECT_DOUBLE_EQ(vatPayable->decExchangeRate, c.storedRate);
    EXPECT_DOUBLE_EQ(vatPayable->decTaxationExchangeRate, c.storedTaxation);
    EXPECT_EQ(vatPayable->decBaseAmount, goodsInBase + vatInBase);
    EXPECT_EQ(Row(withVat), QStringLiteral("%1|%2|%3|-|-").arg(Stored(goods), Stored(M(c.vat)), Stored(vatInBase)));
    const auto plainPayable = payables->GetEntry(withoutVat);
    ASSERT_TRUE(plainPayable);
    EXPECT_DOUBLE_EQ(plainPayable->decExchangeRate, c.storedRate);
    EXPECT_DOUBLE_EQ(plainPayable->decTaxationExchangeRate, 0);
    EXPECT_EQ(plainPayable->decBaseAmount, goodsInBase);
    // Without VAT nothing of a VAT part is owed: it counts as paid from the invoice date on.
    EXPECT_EQ(Row(withoutVat), QStringLiteral("%1|0.0000|0.0000|-|2026-01-02").arg(Stored(goods)));
    EXPECT_EQ(JournalLines("AP"), QStringList({QStringLiteral("1 2101 0 %1").arg((goodsInBase + vatInBase).ToString()),
                                               QStringLiteral("2 5101 %1 0").arg(goodsInBase.ToString()),
                                               QStringLiteral("3 1410 %1 0").arg(vatInBase.ToString()),
                                               QStringLiteral("1 2101 0 %1").arg(goodsInBase.ToString()),
                                               QStringLiteral("2 5101 %1 0").arg(goodsInBase.ToString())}));
    EXPECT_EQ(Aging(), QStringList({"S1|" + (goodsInBase + vatInBase + goodsInBase).ToString()}));

    // Paid in full after the discount days: goods in the payable's currency, VAT in the base currency.
    const QDateTime day = D(2026, 1, 20);
    TEntryPayablePayment goodsPayment = Payment(withVat, "0", day, c.currency);
    goodsPayment.decAmount = goods;
    Pay(goodsPayment);
    TEntryPayablePayment vatPayment = Payment(withVat, "0", day, "IDR", true);
    vatPayment.decAmount = vatInBase;
    Pay(vatPayment);
    TEntryPayablePayment plainPayment = Payment(withoutVat, "0", day, c.currency);
    plainPayment.decAmount = goods;
    Pay(plainPayment);

    EXPECT_EQ(Row(withVat), "0.0000|0.0000|0.0000|2026-01-20|2026-01-20");
    EXPECT_EQ(Row(withoutVat), "0.0000|0.0000|0.0000|2026-01-20|2026-01-02");
    EXPECT_EQ(Aging(), QStringList());
    EXPECT_EQ(Unbalanced(), "");
    // The supplier's account is cleared in the base currency; what the cash paid is what was owed,
    // a dollar payment's difference of rate apart.
    EXPECT_EQ(Net("2101"), TAmount());
    EXPECT_EQ(Net("1111") + Net("1112") + Net("7110"), -(goodsInBase + goodsInBase + vatInBase));
    EXPECT_EQ(CashOuts().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(InTheBaseCurrencyAndInDollars, PayableRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });
}  // namespace
