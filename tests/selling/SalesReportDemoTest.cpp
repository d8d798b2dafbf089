#include <gtest/gtest.h>

#include <QDate>

#include "framework/BrowseFilter.h"
#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Query.h"
#include "framework/Sql.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/db/DemoCompanyFixture.h"

namespace {
// The sales reports on the demo company as a new installation has it: its settings give each report
// its unit, currency and reference rate, and an invoice in rupiah entered with no rate shows in all
// three with its figures.
class SalesReportDemo : public TDemoCompanyTest
{
protected:
    void SetUp() override
    {
        TDemoCompanyTest::SetUp();
        invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
    }
    void Exec(const QString& sql)
    {
        connection->ExecSQL(sql);
        connection->Commit();
    }
    QDate Day() { return Today().date(); }
    // Two boxes of twelve tins of red paint to C001 at 150,000 a box, in rupiah, sent without rate.
    QString AddInvoice()
    {
        TEntrySalesInvoice e;
        e.szWorkplaceId = "HO";
        e.szStatusId = "Queue";
        e.dtmDate = Day().startOfDay();
        e.szCustomerId = "C001";
        e.szCurrencyId = "IDR";
        e.decExchangeRate = 0;
        e.decTaxationExchangeRate = 0;
        e.szPaymentTermId = "NET30";
        e.decTaxRate = 0.11;
        e.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "HO";
        line->szProductId = "PT-RED-1L";
        line->decQty = 2;
        line->szUomClassId = "QUANTITY";
        line->szUomId = "BOX";
        line->decUnitPrice = TAmount::Parse("150000");
        line->isVATSubject = true;
        e.Items.push_back(std::move(line));
        e.decAmount = TAmount::Parse("300000");
        e.decTaxBase = e.decAmount;
        invoices->AddEntry(e);
        return e.Key;
    }
    // The figure of the row whose key fields hold the keys; 0 when there is no such row.
    static double Figure(TQuery& q, const QStringList& keyFields, const QStringList& keys, const char* field)
    {
        for (q.First(); !q.Eof(); q.Next()) {
            bool match = true;
            for (int k = 0; k < keyFields.size(); ++k)
                match = match && q.FieldByName(keyFields[k]).AsString() == keys[k];
            if (match)
                return q.FieldByName(field).AsFloat();
        }
        return 0;
    }
    struct TFigures
    {
        double qty, amount, foreign, detailQty, supplierQty;
        QString unit;
    };
    TFigures Reports()
    {
        TFigures f;
        TQuery q;
        invoices->PrepareDataBrowserSalesReportByCustomer("HO", q, TBrowseFilter());
        f.qty = Figure(q, {"szCustomerId"}, {"C001"}, "decQty_fy0");
        f.amount = Figure(q, {"szCustomerId"}, {"C001"}, "decAmount_fy0");
        f.foreign = Figure(q, {"szCustomerId"}, {"C001"}, "decForeignAmount_fy0");
        invoices->PrepareDataBrowserSalesReportByCustomerDetail("HO", q, TBrowseFilter());
        f.detailQty = Figure(q, {"szCustomerId", "szProductId"}, {"C001", "PT-RED-1L"}, "decQty_fy0");
        f.unit = q.RecordCount() > 0 ? (q.First(), q.FieldByName("szUomId").AsString()) : QString();
        invoices->PrepareDataBrowserSalesReportBySupplier("HO", q, TBrowseFilter());
        f.supplierQty = Figure(q, {"szSupplierId", "szProductId", "szCustomerId"}, {"SUP-HO-DEMO", "PT-RED-1L", "C001"},
                               "decQty_fy0");
        connection->Rollback();
        return f;
    }

    ISalesInvoice* invoices = nullptr;
};
}  // namespace

TEST_F(SalesReportDemo, EachReportShowsTheInvoiceWithItsFigures)
{
    // The demo supplier delivers the paint, so that the report by supplier has its line.
    Exec(
        "INSERT IGNORE INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId) VALUES ('HO', "
        "'PT-RED-1L', 'SUP-HO-DEMO')");
    const TFigures before = Reports();
    const QString invoiceId = AddInvoice();
    const TFigures after = Reports();

    // Counted in pieces (two boxes of twelve), valued in rupiah at rate 1, and in dollars at the
    // reference rate of 15,500.
    EXPECT_DOUBLE_EQ(after.qty - before.qty, 24);
    EXPECT_DOUBLE_EQ(after.amount - before.amount, 300000);
    EXPECT_NEAR(after.foreign - before.foreign, 300000.0 / 15500, 1e-4);
    EXPECT_DOUBLE_EQ(after.detailQty - before.detailQty, 24);
    EXPECT_EQ(after.unit, "PCS");
    EXPECT_DOUBLE_EQ(after.supplierQty - before.supplierQty, 24);
    auto q = connection->Open(
        TSql::Fill("SELECT CONCAT(CAST(decExchangeRate AS DOUBLE), ' ', CAST(decTaxationExchangeRate AS DOUBLE)) FROM "
                   "CRV_AR_SalesInvoice WHERE szWorkplaceId = 'HO' AND szSIId = %s",
                   {TSql::Text(invoiceId)}));
    EXPECT_EQ(q->Fields(0).AsString(), "1 1");
    connection->Rollback();

    // A reference rate of 0 or of a text stops the report by customer, as before.
    for (const char* rate : {"0", "abc"}) {
        SCOPED_TRACE(rate);
        Exec(
            TSql::Fill("UPDATE CRV_SYS_ConfigurationGeneral SET szValue = %s WHERE szObjectId = 'TCommon' AND "
                       "szConfigId = 'Report - sales report - reference rate for foreign currency'",
                       {TSql::Text(QString::fromLatin1(rate))}));
        TQuery report;
        EXPECT_THROW(invoices->PrepareDataBrowserSalesReportByCustomer("HO", report, TBrowseFilter()), EAppError);
    }
}

// The demo's rupiah base rate comes from the schema, its dollars have a rate for every month of the
// reports' three years, and the rates read as a clerk's documents read them.
TEST_F(SalesReportDemo, TheDemoHasItsBaseRateAndDatedDollarRates)
{
    auto q = connection->Open(
        "SELECT CONCAT_WS(' ', dtmDate, CAST(decSellingRate AS DOUBLE), CAST(decBuyingRate AS DOUBLE), "
        "CAST(decTaxationRate AS DOUBLE)) FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'HO' AND "
        "szFromCurrencyId = 'IDR' AND szToCurrencyId = 'IDR'");
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), "1900-01-01 1 1 1");
    connection->Rollback();

    auto* currencies = factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
    const int year = Day().year();
    for (const QDate& day : {QDate(year - 2, 1, 1), QDate(year - 1, 7, 15), Day()}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(currencies->GetExchangeRate("HO", "IDR", day), 1);
        EXPECT_DOUBLE_EQ(currencies->GetTaxationExchangeRate("HO", "IDR", "IDR", day), 1);
        EXPECT_DOUBLE_EQ(currencies->GetExchangeRate("HO", "USD", day), 15500);
        EXPECT_DOUBLE_EQ(currencies->GetTaxationExchangeRate("HO", "USD", "IDR", day), 15500);
    }
}
