/*
 * Tests the read-only lookup lists against the test database: months, document statuses, reasons,
 * stock sample kinds and stock types. Each list comes back as a TPairList. The Keys and Values
 * helpers flatten a list into string lists, so a whole list compares in one expectation. Several
 * tests delete a table's rows to check that an empty table yields null rather than an empty list.
 * The month tests also check that GetMonthId accepts only a whole number and leaves the table
 * untouched when it refuses the input.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "framework/Errors.h"
#include "reference/InterfaceDocumentStatus.h"
#include "reference/InterfaceMonthOfYear.h"
#include "reference/InterfaceReason.h"
#include "reference/InterfaceStockSampleKind.h"
#include "reference/InterfaceStockType.h"
#include "tests/support/TestDatabase.h"

namespace {
// Collects keys in list order. The pairs are held by pointer, hence the arrow.
QStringList Keys(const TPairList& list)
{
    QStringList keys;
    for (const auto& pair : list)
        keys << pair->Key;
    return keys;
}

QStringList Values(const TPairList& list)
{
    QStringList values;
    for (const auto& pair : list)
        values << pair->Value;
    return values;
}

class SmallLookupLists : public TDatabaseTest
{
protected:
    // Fetches the manager from the factory again on every call, so each test needs no stored
    // pointer.
    IMonthOfYear* Months() { return factory->Get<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName()); }
};
}  // namespace

TEST_F(SmallLookupLists, MonthsComeInSequenceWithDecimalKeys)
{
    const auto months = Months()->GetMonths();
    ASSERT_NE(months, nullptr);
    // Keys are the sequence numbers written in decimal, and the values are the month names.
    EXPECT_EQ(Keys(*months), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(Values(*months).first(), "January");
    EXPECT_EQ(Values(*months).at(9), "October");
    EXPECT_EQ(Values(*months).last(), "December");
}

TEST_F(SmallLookupLists, MonthsInAnOrderTheTableDoesNotHave)
{
    // Stored out of order, listed by sequence: 10 after 9, not after 1.
    connection->ExecSQL("DELETE FROM CRV_GEN_MonthOfYear");
    // Only four months are stored, and they are inserted out of sequence.
    connection->ExecSQL("INSERT INTO CRV_GEN_MonthOfYear VALUES (10, 'Oct'), (2, 'Feb'), (9, 'Sep'), (1, 'Jan')");
    const auto months = Months()->GetMonths();
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(Keys(*months), QStringList({"1", "2", "9", "10"}));
    EXPECT_EQ(Values(*months), QStringList({"Jan", "Feb", "Sep", "Oct"}));
}

TEST_F(SmallLookupLists, NoMonthsGiveNoList)
{
    connection->ExecSQL("DELETE FROM CRV_GEN_MonthOfYear");
    // An empty month table gives null rather than an empty list.
    EXPECT_EQ(Months()->GetMonths(), nullptr);
}

TEST_F(SmallLookupLists, MonthIdOfASequenceNumber)
{
    const struct
    {
        const char* sequence;
        const char* monthId;
    } cases[] = {{"3", "March"}, {"12", "December"}, {" 1 ", "January"}, {"13", ""}, {"0", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        EXPECT_EQ(Months()->GetMonthId(c.sequence), QString(c.monthId));
    }
}

TEST_F(SmallLookupLists, MonthIdRefusesWhatIsNotANumber)
{
    // The number goes into the statement bare; nothing else may get there.
    for (const char* text : {"", "March", "3) OR (1", "3; DELETE FROM CRV_GEN_MonthOfYear", "2.5"}) {
        SCOPED_TRACE(text);
        // Empty text, a word, a decimal and text with extra SQL after a number each throw
        // EAppError.
        EXPECT_THROW(Months()->GetMonthId(text), EAppError);
    }
    // Whatever the refused inputs contained, all 12 months are still in the table.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_MonthOfYear"), 12);
}

TEST_F(SmallLookupLists, DocumentStatusesAreTheThreeWithRulesAndNoNames)
{
    auto* statuses = factory->Get<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName());
    const auto list = statuses->GetEntryPairData();
    ASSERT_NE(list, nullptr);
    const QStringList keys = Keys(*list);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              QSet<QString>({TDocumentStatusConstants::StatusQueue(), TDocumentStatusConstants::StatusClosed(),
                             TDocumentStatusConstants::StatusCanceled()}));
    // The pairs carry only the status ids, and every value is empty.
    EXPECT_EQ(Values(*list), QStringList({"", "", ""}));
    EXPECT_EQ(TDocumentStatusConstants::StatusQueue(), "Queue");
    EXPECT_EQ(TDocumentStatusConstants::StatusClosed(), "Closed");
    EXPECT_EQ(TDocumentStatusConstants::StatusCanceled(), "Canceled");

    // With the status table emptied, the pair list becomes null.
    connection->ExecSQL("DELETE FROM CRV_GEN_DocumentStatus");
    EXPECT_EQ(statuses->GetEntryPairData(), nullptr);
}

TEST_F(SmallLookupLists, ReasonsOfOneClassOnly)
{
    auto* reasons = factory->Get<IReason>("treason");
    // The class name contains a quote, doubled in this SQL literal, to check that the class filter
    // treats a quote as text.
    connection->ExecSQL("INSERT INTO CRV_GEN_Reason VALUES ('O''Neil', 'Q1', 'Quoted class')");
    const struct
    {
        const char* reasonClass;
        QStringList keys;
        QStringList descriptions;
    } cases[] = {
        {"RETURN", {"DAMAGED", "EXPIRED", "WRONGITEM"}, {"Goods damaged", "Goods expired", "Wrong item delivered"}},
        {"OPNAME", {"BROKEN", "LOST"}, {"Broken in the warehouse", "Lost or not found"}},
        {"O'Neil", {"Q1"}, {"Quoted class"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reasonClass);
        const auto list = reasons->GetEntryPairData(c.reasonClass);
        ASSERT_NE(list, nullptr);
        // The keys are sorted because the order within a class is not under test. Each pair's
        // value is then checked against the description at its key's position in the case.
        QStringList keys = Keys(*list);
        keys.sort();
        EXPECT_EQ(keys, c.keys);
        for (const auto& pair : *list)
            EXPECT_EQ(pair->Value, c.descriptions.at(c.keys.indexOf(pair->Key)));
    }
    // An unknown class, an empty class and a text that forms a quoted condition all give null, so
    // the class text never widens the match.
    for (const char* none : {"NOSUCHCLASS", "", "x' OR '1'='1"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(reasons->GetEntryPairData(none), nullptr);
    }
}

TEST_F(SmallLookupLists, SampleKindsOrderedByNameCarryTheIdAlone)
{
    const auto list = factory->Get<IStockSampleKind>(TStockSampleKindConstants::ManagerClassName())->GetPairEntries();
    ASSERT_NE(list, nullptr);
    // The order follows the kinds' names rather than their ids, which is why the ids are not
    // alphabetical.
    EXPECT_EQ(Keys(*list), QStringList({"RETAIN", "LAB", "FREE"}));  // Archive, Laboratory, Promotion
    EXPECT_EQ(Values(*list), QStringList({"", "", ""}));
}

TEST_F(SmallLookupLists, StockTypesOrderedById)
{
    auto* types = factory->Get<IStockType>(TStockTypeConstants::ManagerClassName());
    const auto list = types->GetPairDataEntries();
    ASSERT_NE(list, nullptr);
    // Stock types follow id order, and like the other lists their values are empty.
    EXPECT_EQ(Keys(*list), QStringList({"GOOD", "REJECT", "RETURN"}));
    EXPECT_EQ(Values(*list), QStringList({"", "", ""}));
    // The configuration key texts that name the good and return stock types are fixed strings.
    EXPECT_EQ(TStockTypeConstants::GoodStockTypeIdKey(), "Good stock type id");
    EXPECT_EQ(TStockTypeConstants::ReturnStockTypeIdKey(), "Return stock type id");

    connection->ExecSQL("DELETE FROM CRV_INV_StockType");
    EXPECT_EQ(types->GetPairDataEntries(), nullptr);
}
