/*
 * Tests the entry record types and the query-to-list helpers through their public behaviour. Each
 * class factory must yield a blank manual record, NewInstance must keep the dynamic class, and a
 * document must own and free its lines. ContainsText must match without regard to case and reject
 * an empty text, and a user copy must own its groups. The common constant keys must match their
 * stored spelling, and the query helpers must read every row from the first. A counting item
 * subclass records destructor calls in a shared global, so any test that reads it resets it first.
 */
#include <gtest/gtest.h>

#include "framework/Commons.h"
#include "framework/EntryUser.h"
#include "framework/InterfaceCommon.h"
#include "framework/PairList.h"

namespace {
// Counts TCountedItem destructions across all tests; it is never reset automatically.
int gItemsFreed = 0;
class TCountedItem : public TEntryDocumentItem
{
    CRV_ENTRY_CLASS(TCountedItem)
public:
    ~TCountedItem() override { ++gItemsFreed; }
};
}  // namespace

TEST(Entries, EveryClassCreatesAnEmptyManualRecord)
{
    const TEntryClass classes[] = {TEntry::Class(),
                                   TEntryNonDocument::Class(),
                                   TEntryDocument::Class(),
                                   TEntryCustomDocument::Class(),
                                   TEntryInventoryDocument::Class(),
                                   TEntryOrderDocument::Class(),
                                   TEntryDocumentItem::Class(),
                                   TEntryPairData::Class(),
                                   TEntryChart::Class(),
                                   TEntryUser::Class()};
    // Each TEntryClass is called like a function, and each call makes a new record of that class.
    for (TEntryClass entryClass : classes) {
        const auto e = entryClass();
        EXPECT_TRUE(e->isManual);
        EXPECT_FALSE(e->isDefault);
        EXPECT_TRUE(e->Key.isEmpty());
    }
}

TEST(Entries, VirtualConstructorKeepsTheClass)
{
    TEntryOrderDocument order;
    // Calling through a TEntry reference makes NewInstance dispatch virtually, so the copy's class
    // comes from the object and not from the static type.
    const std::unique_ptr<TEntry> copy = static_cast<const TEntry&>(order).NewInstance();
    EXPECT_NE(dynamic_cast<TEntryOrderDocument*>(copy.get()), nullptr);
    EXPECT_TRUE(static_cast<TEntryOrderDocument*>(copy.get())->Items.empty());
}

TEST(Entries, DocumentFreesEachLineOnce)
{
    // Reset here so that destructions from earlier tests do not count.
    gItemsFreed = 0;
    {
        TEntryCustomDocument document;
        document.Items.push_back(std::make_unique<TCountedItem>());
        document.Items.push_back(std::make_unique<TCountedItem>());
    }
    // Leaving the inner block destroys the document, which must free both of its lines, each
    // exactly once.
    EXPECT_EQ(gItemsFreed, 2);
    {
        TEntryCustomDocument empty;
    }
    // An empty document frees nothing, so the count stays at 2.
    EXPECT_EQ(gItemsFreed, 2);
}

TEST(Entries, ContainsTextIgnoresCase)
{
    TEntryDocumentItem item;
    EXPECT_FALSE(item.ContainsText("DISC"));
    // The list holds "disc01" in lower case, yet "DISC01" must still be found.
    item.szCategoryItemIdList = "REG,disc01";
    EXPECT_TRUE(item.ContainsText("DISC01"));
    EXPECT_FALSE(item.ContainsText("NET"));
}

// A qualifier setting left empty marks no line, though every text contains the empty text.
TEST(Entries, ContainsTextOfAnEmptyTextIsFalse)
{
    struct Case
    {
        const char* list;
        const char* text;
        bool found;
    };
    // An empty text never matches, even in a non-empty list. "disc" is found inside "DISCO", so
    // this is a substring match, not a match on whole comma-separated items.
    const Case cases[] = {
        {"X,DISC,Y", "", false}, {"", "", false},          {"X,DISC,Y", "disc", true},
        {"DISCO", "disc", true}, {"X,REG", "disc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.text);
        TEntryDocumentItem item;
        item.szCategoryItemIdList = c.list;
        EXPECT_EQ(item.ContainsText(c.text), c.found);
    }
}

TEST(Entries, UserCopyOwnsItsOwnGroups)
{
    TEntryUser user;
    user.szUserId = "u";
    user.Groups.push_back(std::make_unique<TEntryUserGroup>());
    user.Groups.back()->szGroupId = "G1";
    // Clearing the source's groups after the copy destroys them, so the copy can still read "G1"
    // only if it holds groups of its own.
    TEntryUser copy(user);
    user.Groups.clear();
    ASSERT_EQ(copy.Groups.size(), 1u);
    EXPECT_EQ(copy.Groups[0]->szGroupId, "G1");
    EXPECT_TRUE(copy.Key.isEmpty());
}

TEST(CommonConstants, KeysAreSpelledAsStored)
{
    EXPECT_EQ(TCommonConstants::ConfigurationOwner(), "TCommon");
    EXPECT_EQ(TCommonConstants::CurrencyViewFormatKey(), "Common - currency view format");
    EXPECT_EQ(TCommonConstants::ReportIncomeStatementNetIncomeAfterTaxTextKey(),
              "Report - income statement - Net income after tax text");
    EXPECT_EQ(TCommonConstants::AccountIdForPaymentFromTheOutstandingChecksKey(),
              "Common - account id for payment from the \"outstanding checks\"");
    EXPECT_EQ(TCommonConstants::ReferencePrefixFACQ(), "FACQ");
    EXPECT_EQ(TCommonConstants::DoubleBlankJoinFormat(), "%s  %s");
}

TEST(ListFromQuery, EveryRowFromTheFirstAndNoListWithoutRows)
{
    TMemTable rows;
    rows.AddField("szId", TFieldType::String);
    rows.AddField("szName", TFieldType::String);
    rows.Open();
    // With no rows, both helpers return null rather than an empty list.
    EXPECT_EQ(PairListFromQuery(rows, "szId", "szName"), nullptr);
    EXPECT_EQ(StringListFromQuery(rows, "szId"), nullptr);
    for (const char* id : {"B", "A"}) {
        rows.Append();
        rows.FieldByName("szId").SetAsString(id);
        rows.FieldByName("szName").SetAsString(QStringLiteral("name of ") + id);
    }
    // The cursor stands on the last row; the list still starts at the first.
    const auto pairs = PairListFromQuery(rows, "szId", "szName");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ(pairs->at(0)->Key, "B");
    EXPECT_EQ(pairs->at(0)->Value, "name of B");
    // When no value field is named, each pair's Value is a null QString.
    EXPECT_EQ(PairListFromQuery(rows, "szId")->at(1)->Value, QString());
    // The string list keeps the row order, with "B" before "A", and does not sort it.
    EXPECT_EQ(*StringListFromQuery(rows, "szId"), QStringList({"B", "A"}));
}
