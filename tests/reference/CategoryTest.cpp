/*
 * Database tests of the category manager, whose categories hold items keyed by category and item
 * id. SetUp clears items before categories and fetches the manager. AddColoursAndSizes adds two
 * categories and three items through the manager, with one brief containing quotes. Items runs
 * FetchItemData for one category and keyword and returns the ids sorted. The tests cover reading a
 * category with its items, filtering inside a category, existence checks across categories and the
 * rule that a category holding items can't be deleted.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "reference/InterfaceCategory.h"
#include "tests/support/TestDatabase.h"

namespace {
TEntryCategoryItem Item(const char* category, const char* id, const char* brief)
{
    TEntryCategoryItem i;
    i.szCategoryId = QString::fromUtf8(category);
    i.szCategoryItemId = QString::fromUtf8(id);
    i.szBrief = QString::fromUtf8(brief);
    return i;
}

class Category : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GEN_CategoryItem");
        Exec("DELETE FROM CRV_GEN_Category");
        categories = factory->Get<ICategory>(TCategoryConstants::ManagerClassName());
    }
    void AddColoursAndSizes()
    {
        // COLOUR gets a brief with the word "product", which the category search below finds.
        for (const auto& [id, brief] : {std::pair{"COLOUR", "Colours of a product"}, std::pair{"SIZE", "Sizes"}}) {
            TEntryCategory c;
            c.szCategoryId = id;
            c.szBrief = brief;
            categories->InsertEntry(c);
        }
        categories->InsertEntryItem(Item("COLOUR", "RED", "Red"));
        categories->InsertEntryItem(Item("COLOUR", "BLUE", "Dark 'navy' blue"));
        categories->InsertEntryItem(Item("SIZE", "XL", "Extra large"));
    }
    QStringList Items(const QString& category, const QString& typed)
    {
        TQuery dataset;
        categories->FetchItemData(dataset, category, TBrowseFilter().SetKeyword(typed));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szCategoryItemId").AsString();
        ids.sort();
        return ids;
    }
    ICategory* categories = nullptr;
};
}  // namespace

TEST_F(Category, CategoriesHoldTheirItems)
{
    AddColoursAndSizes();
    const auto colour = categories->GetEntryCategory("COLOUR");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->szBrief, "Colours of a product");
    // The category arrives with its items, both of them COLOUR's.
    ASSERT_EQ(colour->Items.size(), 2u);
    for (const auto& item : colour->Items)
        EXPECT_EQ(item.szCategoryId, "COLOUR");
    EXPECT_EQ(categories->GetEntryCategory("NONE"), nullptr);

    const auto blue = categories->GetEntryCategoryItem("COLOUR", "BLUE");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->szBrief, "Dark 'navy' blue");
    // An item is found only under its own category.
    EXPECT_EQ(categories->GetEntryCategoryItem("SIZE", "BLUE"), nullptr);

    const auto pairs = categories->GetCategoryItemsPairData("SIZE");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0]->Key, "XL");
    // The pair's value is empty even though XL's brief is "Extra large", so the brief is not what
    // pairs carry.
    EXPECT_EQ((*pairs)[0]->Value, "");
    // An unknown category gives no list at all, rather than an empty one.
    EXPECT_EQ(categories->GetCategoryItemsPairData("NONE"), nullptr);
}

TEST_F(Category, ItemListFiltersWithinItsCategory)
{
    AddColoursAndSizes();
    struct Case
    {
        const char* name;
        const char* category;
        const char* typed;
        QStringList ids;
    };
    const Case cases[] = {
        {"everything of the category", "COLOUR", "", {"BLUE", "RED"}},
        {"by id", "COLOUR", "RE", {"RED"}},
        {"by brief, quote inside", "COLOUR", "'navy'", {"BLUE"}},
        {"not another category's item", "COLOUR", "XL", {}},
        {"no category gives nothing", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Items(c.category, c.typed), c.ids);
    }
    TQuery list;
    // The category list searches briefs as well as ids.
    categories->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("product"));  // a word of a brief
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("szCategoryId").AsString(), "COLOUR");
}

TEST_F(Category, ItemIdsAreCheckedOverAllCategoriesAndUsedCategoriesStay)
{
    AddColoursAndSizes();
    // Only an item id is given, so the check covers all categories.
    EXPECT_TRUE(categories->IsEntryItemExist("XL"));
    EXPECT_FALSE(categories->IsEntryItemExist("XXL"));
    EXPECT_TRUE(categories->IsEntryExist("SIZE"));

    // An item can't be added to a category that doesn't exist.
    EXPECT_THROW(categories->InsertEntryItem(Item("NONE", "GREEN", "")), EDatabaseError);
    EXPECT_THROW(categories->DeleteEntry("COLOUR"), EDatabaseError);  // it holds items
    EXPECT_TRUE(categories->IsEntryExist("COLOUR"));

    categories->UpdateEntryItem(Item("COLOUR", "RED", "Bright red"));
    EXPECT_EQ(categories->GetEntryCategoryItem("COLOUR", "RED")->szBrief, "Bright red");
    // Once both of its items are gone, COLOUR can be deleted.
    categories->DeleteEntryItem("COLOUR", "RED");
    categories->DeleteEntryItem("COLOUR", "BLUE");
    categories->DeleteEntry("COLOUR");
    EXPECT_FALSE(categories->IsEntryExist("COLOUR"));
}
