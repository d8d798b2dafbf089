/*
 * Tests the fixed-asset depreciation report frame against seeded acquisitions. The fixture adds
 * acquisitions in two workplaces and two departments of W1, one of them disposed. The first test
 * runs the frame's default search and checks the visible rows, the grouping by department then
 * division, the group and footer sums of the base-currency columns, which buttons are enabled, and
 * how the keyword narrows the rows. The second test follows the main form's Depreciation button to
 * its registered frame and checks the frame's title and its seeded access right. SetUp must run
 * the shared acquisition data first, because the asset ids it looks up come from that data.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "fixedassets/Frame_ReportFixedAssetDepreciation.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/DataGrid.h"
#include "ui/Form_Main.h"
#include "ui/GroupSummaries.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

namespace {
// The base-currency columns GroupSums reports for each department, in this order, joined by " | ".
const QStringList kBaseColumns = {"AcquisitionCostBase", "DepreciationCostBase", "AccumulatedDepreciationCostBase",
                                  "BookValueBase"};

// W1 holds acquisitions in two departments, D1 (Production / Machining) and D2 (Logistics / Fleet),
// one of D2 disposed; W2 holds one more. Values in USD at 15,900 and in the base currency IDR.
class DepreciationReport : public TFixedAssetScreens
{
protected:
    // The base setup runs first, then the shared acquisition data, and only then the extra
    // department and division rows, which depend on both.
    void SetUp() override
    {
        // INSERT IGNORE lets these rows coexist with any D2/V2 rows the shared data may already
        // hold.
        TFixedAssetScreens::SetUp();
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName) VALUES "
            "('W1', 'D2', 'Logistics')");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName) VALUES "
            "('W1', 'D2', 'V2', 'Fleet')");
        // Add picks the lathe for W1 rows and the truck for every other workplace.
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
        //          no      wp    dept  div   cur    rate     cost       depreciation accumulated book   disposed
        Add("FA-1", "W1", "D1", "V1", "USD", "15900", "1000", "2.5", "100", "900", false);
        // An IDR row at rate 1, so its base values equal its own: 5,000,000 cost adds straight
        // into D1's sum.
        Add("FA-2", "W1", "D1", "V1", "IDR", "1", "5000000", "1000", "20000", "4980000", false);
        // Four decimals, so the base value rounds: 200.1234 × 15,900 = 3,181,962.06 and 0.3333 ×
        // 15,900 = 5,299.47.
        Add("FA-3", "W1", "D2", "V2", "USD", "15900", "200.1234", "0.3333", "0.3333", "199.7901", false);
        // Disposed, so the report leaves it out and D2 sums FA-3 alone.
        Add("FA-4", "W1", "D2", "V2", "USD", "15900", "700", "1", "70", "630", true);
        // The only W2 row; the test expects it to be absent from the report.
        Add("FA-5", "W2", "D1", "V1", "USD", "15900", "900", "1", "10", "890", false);
    }
    // Depreciation rows are deleted before the acquisitions they belong to, and both are deleted
    // before the base teardown.
    void TearDown() override
    {
        Exec("DELETE FROM CRV_FA_AssetDepreciation");
        Exec("DELETE FROM CRV_FA_AssetAcquisition");
        TFixedAssetScreens::TearDown();
    }
    // Each call inserts one acquisition with fixed dates, a life of 60, zero salvage and method 1.
    // The amounts are given as text and parsed with TAmount::Parse. A disposed acquisition gets
    // its DisposedDate in a second statement.
    void Add(const char* no, const char* wp, const char* department, const char* division, const char* currency,
             const char* rate, const char* cost, const char* depreciation, const char* accumulated, const char* book,
             bool disposed)
    {
        // The values bind to the %s placeholders in order, so this list must match the column
        // order above.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, DepreciationCost, AccumulatedDepreciationCost, BookValue, "
            "LastDepreciationDate) VALUES ('2025-01-01', '2025-01-01', %s, %s, %s, %s, %s, 60, 0, 1, "
            "%s, %s, %s, 0, 1, %s, %s, %s, '2025-06-30')",
            {TSql::Text(QString::fromLatin1(wp) == "W1" ? lathe : truck), TSql::Text(no), TSql::Text(currency),
             TSql::Amount(TAmount::Parse(rate)), TSql::Amount(TAmount::Parse(cost)), TSql::Text(wp),
             TSql::Text(department), TSql::Text(division), TSql::Amount(TAmount::Parse(depreciation)),
             TSql::Amount(TAmount::Parse(accumulated)), TSql::Amount(TAmount::Parse(book))}));
        // The update is keyed on AssetNo, so asset numbers must stay unique across Add calls.
        if (disposed)
            Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2025-07-01' WHERE AssetNo = %s",
                            {TSql::Text(no)}));
    }
    // A linear search over the display columns by field name. It returns -1 when the field is
    // absent, which is why the test asserts on the cost column before using it.
    static int ColumnOf(TQueryModel* model, const QString& field)
    {
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                return c;
        return -1;
    }
    // "group text: sum of each base column" of every group, in the grid's order.
    static QStringList GroupSums(TQueryModel* model)
    {
        const TGroupSummaries* sums = TGroupSummaries::Of(model);
        QStringList groups;
        // Only level 0, the departments, is read here. The division groups beneath them are read
        // separately in the test.
        for (const QModelIndex& group : model->GroupIndexes()) {
            if (model->GroupLevel(group) != 0)
                continue;  // the departments
            QStringList texts;
            for (const QString& field : kBaseColumns)
                texts << sums->Text(group, ColumnOf(model, field));
            groups << model->GroupText(group) + ": " + texts.join(" | ");
        }
        return groups;
    }

    QString lathe, truck;
};

// Worked D1 sums: cost 15,900,000 + 5,000,000 = 20,900,000; depreciation 2.5 × 15,900 + 1,000 =
// 40,750; accumulated 1,590,000 + 20,000 = 1,610,000; book 14,310,000 + 4,980,000 = 19,290,000.
TEST_F(DepreciationReport, GroupsByDepartmentAndDivisionWithTheSumsOfTheBaseValues)
{
    TFrameReportFixedAssetDepreciation frame;
    Show(frame);
    frame.bSearchDefault->click();
    TQueryModel* model = frame.dbgBrowser->Model();
    // FA-1, FA-2 and FA-3 remain.
    ASSERT_EQ(model->DataRowCount(), 3);  // neither the disposed one nor W2's
    EXPECT_EQ(frame.dbgBrowser->GroupFields(), QStringList({"Department", "Division"}));

    // Base values: 1,000 USD = 15,900,000; 200.1234 USD = 3,181,962.06; 0.3333 USD = 5,299.47.
    const int cost = ColumnOf(model, "AcquisitionCostBase");
    ASSERT_GE(cost, 0);
    QStringList rows;
    for (int r = 0; r < model->DataRowCount(); ++r)
        rows << model->DisplayText(r, ColumnOf(model, "AssetNo")) + " " + model->DisplayText(r, cost) + " " +
                    model->DisplayText(r, ColumnOf(model, "Category"));
    // The rows are sorted so the check does not depend on the order the grid gives them within its
    // groups.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"FA-1 15,900,000.00 MAC ~ Machines", "FA-2 5,000,000.00 MAC ~ Machines",
                                 "FA-3 3,181,962.06 MAC ~ Machines"}));

    // Every group row sums its own rows, in the amount format, "Sum is #,##0.00"; the footer sums all.
    EXPECT_EQ(GroupSums(model).join("\n").toStdString(),
              (QStringList{
                   "Department : D1 ~ Production: Sum is 20,900,000.00 | Sum is 40,750.00 | Sum is 1,610,000.00 | "
                   "Sum is 19,290,000.00",
                   "Department : D2 ~ Logistics: Sum is 3,181,962.06 | Sum is 5,299.47 | Sum is 5,299.47 | "
                   "Sum is 3,176,662.59",
               })
                  .join("\n")
                  .toStdString());
    QStringList divisions;
    for (const QModelIndex& department : model->GroupIndexes())
        for (int d = 0; model->GroupLevel(department) == 0 && d < model->rowCount(department); ++d) {
            const QModelIndex division = model->index(d, 0, department);
            divisions << model->GroupText(division) + ": " + TGroupSummaries::Of(model)->Text(division, cost);
        }
    EXPECT_EQ(divisions.join("\n").toStdString(),
              "Division : V1 ~ Machining: Sum is 20,900,000.00\nDivision : V2 ~ Fleet: Sum is 3,181,962.06");
    // 20,900,000 + 3,181,962.06 = 24,081,962.06, and on the book column 19,290,000 + 3,176,662.59
    // = 22,466,662.59.
    EXPECT_EQ(TGroupSummaries::Of(model)->FooterText(cost), "Sum is 24,081,962.06");
    EXPECT_EQ(TGroupSummaries::Of(model)->FooterText(ColumnOf(model, "BookValueBase")), "Sum is 22,466,662.59");
    // The grid's own summary text is the bare amount, without the "Sum is" prefix of the group
    // summaries.
    EXPECT_EQ(frame.dbgBrowser->SummaryText("AcquisitionCostBase"), "24,081,962.06");  // the footer's own

    // A grid to export, not to print.
    EXPECT_FALSE(frame.tbPrintPreview->isEnabled());
    EXPECT_TRUE(frame.tbSaveTo->isEnabled());

    // The keyword narrows the rows and the sums follow.
    frame.edKeyword->setText("Logistics");
    frame.bSearchDefault->click();
    EXPECT_EQ(model->DataRowCount(), 1);
    EXPECT_EQ(TGroupSummaries::Of(model)->FooterText(cost), "Sum is 3,181,962.06");
    // The fixture's collected message boxes must stay empty; their texts are shown if any
    // appeared.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// The Depreciation button of the Fixed Assets page opens the report; its rights are seeded.
TEST_F(DepreciationReport, TheDepreciationButtonOpensTheReport)
{
    // Counts the buttons named bFixedAssetDepreciation, so a duplicate or a missing button fails
    // the final check.
    int found = 0;
    for (const auto& row : TFormMain::Buttons()) {
        if (QLatin1String(row.button) != QLatin1String("bFixedAssetDepreciation"))
            continue;
        ++found;
        // The button's target class must resolve to a creator, and the frame it builds must be the
        // depreciation report.
        const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
        ASSERT_TRUE(create);
        std::unique_ptr<QWidget> frame(create());
        EXPECT_NE(qobject_cast<TFrameReportFixedAssetDepreciation*>(frame.get()), nullptr);
        const auto* title = frame->findChild<QLabel*>("lblTitle");
        ASSERT_NE(title, nullptr);
        // The title must come from the frame's text resource and must not be empty.
        EXPECT_EQ(title->text(), Text("FrameReportFixedAssetDepreciation", "lblTitle"));
        EXPECT_FALSE(title->text().isEmpty());
    }
    EXPECT_EQ(found, 1);
    // The default search needs at least one seeded access-right row for this form.
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId = "
                          "'FrameReportFixedAssetDepreciation' AND szAccessRightId = 'bSearchDefault'"),
              0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}
}  // namespace
