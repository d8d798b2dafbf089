#include <gtest/gtest.h>

#include "tests/purchasing/PayableFixture.h"

namespace {

class PayableAgingTest : public PayableTest
{
protected:
    void SetUp() override
    {
        PayableTest::SetUp();
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        Exec(
            "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES "
            "('W1', 'K-07', 'Kencana', 'IDR'), ('W1', 'K-08', 'Kosong', 'IDR'), ('W2', 'K-07', 'Kencana W2', 'IDR')");
    }

    // An open payable in IDR without VAT (its VAT part is paid), due `days` ago (ahead when negative).
    void AddOpen(const char* workplace, const char* supplier, int days, const char* amount, bool isReturn = false)
    {
        Exec(TSql::Fill(
            "INSERT INTO CRV_AP_Payable (szWorkplaceId, szSupplierId, isReturn, szCurrencyId, decExchangeRate, "
            "decTaxationExchangeRate, decAmount, decBalance, decBalanceInitial, dtmInvoiceDate, dtmPaidDateFiscal) "
            "VALUES (%s, %s, %s, 'IDR', 1, 1, %s, %s, %s, DATE_SUB(CURDATE(), INTERVAL %s DAY), "
            "DATE_SUB(CURDATE(), INTERVAL %s DAY))",
            {TSql::Text(workplace), TSql::Text(supplier), TSql::Bool(isReturn), TSql::Amount(M(amount)),
             TSql::Amount(M(amount)), TSql::Amount(M(amount)), TSql::Int(days), TSql::Int(days)}));
    }

    // The rows of the aging as "id|current|30|60|90|120|over|balance", amounts without decimals.
    QStringList Aging(const QString& keyword = QString())
    {
        TQuery dataset;
        payables->PrepareDataBrowerPayableAging(dataset, TBrowseFilter().SetWorkplace("W1").SetKeyword(keyword));
        QStringList rows;
        for (dataset.First(); !dataset.Eof(); dataset.Next()) {
            QStringList cells{dataset.FieldByName("szSupplierId").AsString()};
            for (const char* column :
                 {"decCurrent", "dec30days", "dec60days", "dec90days", "dec120days", "decOver120days", "decBalance"})
                cells << dataset.FieldByName(column).AsAmount().ToString();
            rows << cells.join('|');
        }
        return rows;
    }
};

TEST_F(PayableAgingTest, BucketsOfOneSupplierMakeOneRowWithItsBalance)
{
    struct Open
    {
        int days;
        const char* amount;
    };
    // The bounds 30, 60 (here 90) and 120 belong to the lower bucket.
    for (const Open& o : {Open{-3, "1000"}, Open{0, "50"}, Open{30, "200"}, Open{31, "300"}, Open{90, "70"},
                          Open{91, "40"}, Open{121, "5"}})
        AddOpen("W1", "K-07", o.days, o.amount);
    AddOpen("W1", "K-08", 10, "0");       // nothing open: no row
    AddOpen("W2", "K-07", 10, "999999");  // another workplace's
    EXPECT_EQ(Aging(), QStringList({"K-07|1050|200|300|70|40|5|1665"}));

    // The same supplier stored in other letters joins the row; a return counts against it.
    AddOpen("W1", "k-07", 15, "25");
    AddOpen("W1", "K-07", -1, "100", true);
    EXPECT_EQ(Aging(), QStringList({"K-07|950|225|300|70|40|5|1590"}));
    EXPECT_TRUE(Aging("Kosong").isEmpty());
    EXPECT_EQ(Aging("kencana").size(), 1);
}

TEST_F(PayableAgingTest, ASupplierFirstMetInALaterBucketGetsItsRowThere)
{
    AddOpen("W1", "K-08", 45, "7");
    AddOpen("W1", "K-07", 0, "1");
    AddOpen("W1", "K-08", 200, "3");
    // Bucket 0 is written first, so K-07 comes first; K-08 gets zeros in its earlier columns.
    EXPECT_EQ(Aging(), QStringList({"K-07|1|0|0|0|0|0|1", "K-08|0|0|7|0|0|3|10"}));

    // Nothing open: an empty dataset with the aging's columns.
    Exec("DELETE FROM CRV_AP_Payable");
    TQuery dataset;
    payables->PrepareDataBrowerPayableAging(dataset, TBrowseFilter().SetWorkplace("W1"));
    EXPECT_EQ(dataset.RecordCount(), 0);
    EXPECT_EQ(dataset.FieldNames(),
              QStringList({"Workplace", "szSupplierId", "szSupplierName", "decCurrent", "dec30days", "dec60days",
                           "dec90days", "dec120days", "decOver120days", "decBalance"}));
}

TEST_F(PayableAgingTest, APartlyPaidPayableShowsWhatIsLeftInTheBaseCurrency)
{
    // USD 1,000.00 at 15,800 on 2026-01-02, term NET30.
    const qint64 id = AddPayable(OpeningBalance("1000"));
    const int days = static_cast<int>(QDate(2026, 2, 1).daysTo(QDate::currentDate()));
    const int bucket = AgingBuckets::BucketOf(days);
    auto expected = [&](const char* amount) {
        QStringList cells{"S1"};
        for (int b = 0; b < AgingBuckets::kBucketCount; ++b)
            cells << (b == bucket ? amount : "0");
        return QStringList{(cells << amount).join('|')};
    };
    EXPECT_EQ(Aging(), expected("15800000"));
    Pay(Payment(id, "400", D(2026, 1, 20)));
    EXPECT_EQ(Aging(), expected("9480000"));
    Pay(Payment(id, "600", D(2026, 1, 21)));
    EXPECT_TRUE(Aging().isEmpty());
}
}  // namespace
