/*
 * Checks that a report built on the report ancestor prints its data fields with the number formats
 * set for the workplace. The fixture writes the currency and float formats into the configuration
 * table and logs on. The test report fills a memory table from strings, binds it to its sheet, and
 * is exported to PDF. The test then reads the PDF text.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/Sql.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Report_Ancestor.h"

namespace {
// A report over its memory table: the data fields follow their columns.
class TReportNumbers : public TReportAncestor
{
public:
    TReportNumbers() : TReportAncestor(QStringLiteral("ReportNumbers")) {}

protected:
    void Initialize() override
    {
        tbmSheet.AddField("szItemId", TFieldType::String);
        tbmSheet.AddField("decAmount", TFieldType::Decimal);
        tbmSheet.AddField("decQty_Float", TFieldType::Decimal);
        tbmSheet.Open();
        // Values are given as text, with more decimals than the formats show, so rounding is
        // visible.
        const std::tuple<const char*, const char*, const char*> rows[] = {{"ITEM-1", "1234567.891", "2.718282"},
                                                                          {"ITEM-2", "-42.5", "0.000001"}};
        for (const auto& [id, amount, qty] : rows) {
            tbmSheet.Append();
            tbmSheet.FieldByName("szItemId").SetAsString(id);
            tbmSheet.FieldByName("decAmount").SetAsString(amount);
            tbmSheet.FieldByName("decQty_Float").SetAsString(qty);
        }
        qrSheet.SetDataSet(&tbmSheet);
        qrSheet.Detail().AddDataField("fldItemId", QRectF(0, 0, 40, 5), "szItemId");
        // No format is given here; the test expects the amount in currency format and the quantity
        // in float format.
        qrSheet.Detail().AddDataField("fldAmount", QRectF(45, 0, 60, 5), "decAmount");
        qrSheet.Detail().AddDataField("fldQty", QRectF(110, 0, 60, 5), "decQty_Float");
        qrSheet.Detail().height = 5;
    }
};
}  // namespace

class ReportNumberFormatTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // The section after the semicolon formats negatives, so -42.5 should print as (IDR 42.50).
        SetSetting("Common - currency view format for grid", "IDR #,##0.00;(IDR #,##0.00)");
        SetSetting("Common - currency decimal places for grid", "2");
        SetSetting("Common - float view format", "#,##0.######");
        SetSetting("Common - float decimal places", "6");
        // Logs on after the settings are written, so the session picks them up.
        LogOn("reporter", "WPR");
    }
    void SetSetting(const QString& key, const QString& value)
    {
        Exec(
            TSql::Fill("UPDATE CRV_SYS_ConfigurationGeneral SET szValue = %s WHERE szObjectId = 'TCommon' AND "
                       "szConfigId = %s",
                       {TSql::Text(value), TSql::Text(key)}));
    }
    QTemporaryDir dir;
};

TEST_F(ReportNumberFormatTest, DataFieldsOverAMemoryTablePrintWithTheWorkplaceNumberFormats)
{
    auto report = TReportAncestor::New<TReportNumbers>("Stock values");
    const QString file = dir.filePath("numbers.pdf");
    report->ExportToPdf(file);
    const QString text = PdfText(file, 1);
    // 1234567.891 at two decimal places reads IDR 1,234,567.89, while the float keeps its six
    // digits.
    EXPECT_TRUE(text.contains(QRegularExpression("ITEM-1\\s+IDR 1,234,567.89\\s+2.718282"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("ITEM-2\\s+\\(IDR 42.50\\)\\s+0.000001"))) << text.toStdString();
    // Amount fields are expected to be right-aligned without any alignment being set.
    EXPECT_EQ(report->qrSheet.Find<TReportDataField>("fldAmount")->alignment & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}
