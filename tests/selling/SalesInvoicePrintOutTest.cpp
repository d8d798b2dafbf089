/*
 * Tests how the sales invoice print-out totals, groups and labels a stored invoice, judged on its
 * computed fields and on the text taken back from the PDF it exports. The totals come from the
 * invoice's stored amounts and tax rate, not from current settings. Lines of the same product,
 * unit and price are merged into one row. The currency line prints the negotiation rate with its
 * own decimals, or the remarks' qualifier line. A pre-printed form setting drops the captions but
 * keeps the values.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/PrintOut_SalesInvoice.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"

namespace {
// PDF text breaks lines and pads columns, so a quantity and its unit may come out as "6.00\n PCS";
// collapsing every whitespace run to one space makes such pairs match "6.00 PCS".
QString Flat(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}
}  // namespace

// The worked invoice of W1 in USD at its stored VAT rate 0.11: P1 (VAT) 4 x 20.00 and 2 x 20.00,
// P2 (VAT) 3 x 15.00, P3 (no VAT) 1 x 35.00.
class SalesInvoicePrintOut : public SellingScreens
{
protected:
    // One invoice line of W1 in USD. Its amount is the unit price times the quantity, rounded
    // half-even: 4 x 20.00 gives 80.00.
    static std::unique_ptr<TEntrySalesInvoiceItem> Line(const char* product, const char* name, double qty,
                                                        const char* price, bool vat, const char* uom = "PCS")
    {
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "W1";
        line->szProductId = product;
        line->szProductName = name;
        line->decQty = qty;
        line->szUomClassId = "COUNT";
        line->szUomId = uom;
        line->decUnitPrice = TAmount::Parse(price);
        line->decAmount = line->decUnitPrice.MultipliedHalfEven(qty);
        line->isVATSubject = vat;
        line->szCurrencyId = "USD";
        return line;
    }
    // The header totals are set by hand and must agree with the lines: 200 = 80 + 45 + 40 + 35,
    // and the tax base 165 = 80 + 45 + 40 leaves out the non-VAT P3.
    static std::unique_ptr<TEntrySalesInvoice> WorkedInvoice()
    {
        auto e = std::make_unique<TEntrySalesInvoice>();
        e->szWorkplaceId = "W1";
        e->Key = "SI-0001";
        e->szStatusId = "Queue";
        e->dtmDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        e->szCustomerId = "C1";
        e->szDeliverTo = "Toko O'Hara";
        e->szCurrencyId = "USD";
        e->decExchangeRate = 15400;
        e->szPaymentTermId = "NET30";
        e->decTaxRate = 0.11;
        e->Items.push_back(Line("P1", "Primer", 4, "20.00", true));
        e->Items.push_back(Line("P2", "Topcoat", 3, "15.00", true));
        // The lower-case unit "pcs" still merges with the first P1 line into one row of 6.00 PCS.
        e->Items.push_back(Line("P1", "Primer", 2, "20.00", true, "pcs"));
        e->Items.push_back(Line("P3", "Thinner", 1, "35.00", false));
        e->decAmount = TAmount::Parse("200");
        e->decTaxBase = TAmount::Parse("165");
        return e;
    }
    // Exports into the fixture's home directory under the given name and returns the text read
    // back from that PDF.
    QString PrintToPdf(const TEntrySalesInvoice& invoice, const QString& name)
    {
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(&invoice);
        const QString file = home.filePath(name + ".pdf");
        printOut->ExportToPdf(file);
        return PdfText(file);
    }
};

TEST_F(SalesInvoicePrintOut, TotalsComeFromTheInvoiceAndTheWordsFromTwoDecimals)
{
    // Today's VAT setting is not the invoice's.
    Exec("UPDATE CRV_GEN_Tax SET decValue = 0.12 WHERE szTaxId = 'VAT'");
    const auto invoice = WorkedInvoice();
    // The amount is spelled from 218.15 both times, so a grid setting of three decimals must not
    // change the words.
    const QString words = QStringLiteral("# %1 #").arg(TUtils::SpellAmount("218.15", "USD"));
    for (const char* decimals : {"2", "3"}) {
        SCOPED_TRACE(decimals);
        // The fixture logs on again after each change of the setting.
        General(TCommonConstants::CurrencyDecimalPlacesForGridKey(), decimals);
        LogOn("clerk", "W1");
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(invoice.get());
        EXPECT_EQ(printOut->SubTotal, TAmount::Parse("200"));
        // 165 x 0.11 = 18.15, and 200 + 18.15 gives the total 218.15.
        EXPECT_EQ(printOut->VAT, TAmount::Parse("18.15"));
        EXPECT_EQ(printOut->Total, TAmount::Parse("218.15"));
        EXPECT_EQ(printOut->SayIt, words);
        const QString file = home.filePath(QStringLiteral("invoice-%1.pdf").arg(decimals));
        printOut->ExportToPdf(file);
        const QString text = Flat(PdfText(file));
        // Same product, unit (any case) and price: one row of 6; P2 and P3 rows of their own.
        EXPECT_TRUE(text.contains("6.00 PCS")) << text.toStdString();
        EXPECT_FALSE(text.contains("4.00 PCS"));
        EXPECT_TRUE(text.contains("3.00 PCS"));
        EXPECT_TRUE(text.contains("Thinner"));
        // The merged row's amount is 6 x 20.00 = 120.00.
        EXPECT_TRUE(text.contains("120.00"));
        EXPECT_TRUE(text.contains("VAT (11%)")) << "the invoice's stored rate";
        EXPECT_TRUE(text.contains("18.15"));
        EXPECT_TRUE(text.contains("218.15"));
        EXPECT_TRUE(text.contains(Flat(words))) << text.toStdString();
        EXPECT_TRUE(text.contains("SI-0001"));
    }
}

TEST_F(SalesInvoicePrintOut, TheSameProductAtTwoPricesPrintsTwoRows)
{
    auto invoice = WorkedInvoice();
    // A fifth line of P1 at another price stays a row of its own: 5 x 19.50 = 97.50, beside the
    // merged 6.00 PCS row.
    invoice->Items.push_back(Line("P1", "Primer", 5, "19.50", true));
    const QString text = Flat(PrintToPdf(*invoice, "prices"));
    EXPECT_TRUE(text.contains("6.00 PCS")) << text.toStdString();
    EXPECT_TRUE(text.contains("5.00 PCS"));
    EXPECT_TRUE(text.contains("97.50"));
}

TEST_F(SalesInvoicePrintOut, TheCurrencyLineNamesThePricesAndRateOrTheRemarksValue)
{
    General(TCommonConstants::RegularProductQualifierKey(), "REG");
    Config("TSalesInvoice", "Currency info qualifier", "KURS");
    // Priced 10 in USD, invoiced in IDR at the negotiation rate 9,500.
    auto foreign = WorkedInvoice();
    // The line stays priced in USD while the invoice is in IDR, so the line's amount is set to 10
    // x 9,500 = 95,000.
    foreign->szCurrencyId = "IDR";
    foreign->decNegotiationExchangeRate = 9500;
    foreign->Items.clear();
    auto line = Line("P1", "Primer", 1, "10", true);
    line->szCategoryItemIdList = "REG";
    line->decAmount = TAmount::Parse("95000");
    foreign->Items.push_back(std::move(line));
    foreign->decAmount = TAmount::Parse("95000");
    foreign->decTaxBase = TAmount::Parse("95000");
    auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(foreign.get());
    // The rate prints as a rate: its own decimals, not the amounts'.
    EXPECT_EQ(printOut->CurrencyInfo, "Currency: IDR ~ USD(10.00)*9,500.0000");
    const QString text = Flat(PrintToPdf(*foreign, "foreign"));
    EXPECT_TRUE(text.contains("95,000.00")) << text.toStdString();

    // In the base currency at rate 1: the remarks' line of the qualifier.
    auto local = WorkedInvoice();
    // The invoice and every line are in IDR, so no negotiation rate is printed; the text after
    // "KURS=" on the remarks' line that starts with the qualifier is used instead.
    local->szCurrencyId = "IDR";
    local->szRemarks = "first line\nKURS=USD 1 = IDR 15,400\nlast";
    for (auto& item : local->Items)
        static_cast<TEntrySalesInvoiceItem&>(*item).szCurrencyId = "IDR";
    auto localOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(local.get());
    EXPECT_EQ(localOut->CurrencyInfo, "Currency: IDR ~ USD 1 = IDR 15,400");
}

// A negotiation rate of four decimals prints whole and without the symbol the grids' amount format
// carries.
TEST_F(SalesInvoicePrintOut, TheCurrencyLineShowsTheRateAsARate)
{
    General(TCommonConstants::RegularProductQualifierKey(), "REG");
    // The grids' format carries the "Rp" symbol and two decimals, and neither may reach the
    // printed rate.
    General(TCommonConstants::CurrencyViewFormatForGridKey(), "Rp #,##0.00");
    LogOn("clerk", "W1");
    auto foreign = WorkedInvoice();
    foreign->szCurrencyId = "IDR";
    foreign->decNegotiationExchangeRate = 15123.4567;
    foreign->Items.clear();
    auto line = Line("P1", "Primer", 1, "10", true);
    line->szCategoryItemIdList = "REG";
    foreign->Items.push_back(std::move(line));
    auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(foreign.get());
    EXPECT_TRUE(printOut->CurrencyInfo.endsWith(")*15,123.4567")) << printOut->CurrencyInfo.toStdString();
}

TEST_F(SalesInvoicePrintOut, APrePrintedFormLeavesOutItsCaptionsAndKeepsTheValues)
{
    // Each caption is read from the print-out's section texts. The check that it is not empty
    // keeps the absence test meaningful, since an empty caption is contained in any text.
    Config("TCommon", "PrintOut - sales invoice - print on pre printed form", "1");
    const QString text = Flat(PrintToPdf(*WorkedInvoice(), "preprinted"));
    const auto& captions = dm->SectionTexts("PrintOutSalesInvoice");
    for (const char* key : {"lblTitle_cbh", "lblCaptionInvoiceId_cbh", "lblColumnUnitPrice_cbh", "lblSubTotal_cbh"}) {
        const QString caption = captions.Value(key);
        ASSERT_FALSE(caption.isEmpty()) << key;
        EXPECT_FALSE(text.contains(caption)) << key;
    }
    EXPECT_TRUE(text.contains("SI-0001"));
    EXPECT_TRUE(text.contains("218.15"));
    EXPECT_TRUE(text.contains("6.00 PCS"));
}
