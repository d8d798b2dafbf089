/*
 * Screen tests for categories and their items, run against live frames and dialogs. SetUp loads
 * the shipped language, clears both tables, adds WP1, makes "clerk" an administrator and logs on.
 * It also installs a hook that records every message box and answers confirmations with yes and
 * other boxes with OK; TearDown removes the hook. Show sizes a frame and waits until it is
 * exposed. Ids moves through every grid row and returns the field's values sorted. The tests run
 * each entity's fields through list and dialog, follow the wrapper as it keeps the item list in
 * step with the category list, and check how the item dialog behaves when adding and editing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "reference/Dialog_EditCategory.h"
#include "reference/Dialog_EditCategoryItem.h"
#include "reference/Frame_DataBrowserCategory.h"
#include "reference/Frame_DataBrowserCategoryItem.h"
#include "reference/Frame_WrapperCategory.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

class CategoryScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Items are cleared before their categories, the same order the manager needs when
        // deleting a category that holds items.
        Exec("DELETE FROM CRV_GEN_CategoryItem");
        Exec("DELETE FROM CRV_GEN_Category");
        AddWorkplaces({"WP1"});
        // The clerk is removed first, so AddUser starts each run without that user.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        categories = dm->Factory->Get<ICategory>(TCategoryConstants::ManagerClassName());
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void AddColoursAndSizes()
    {
        Exec("INSERT INTO CRV_GEN_Category VALUES ('COLOUR', 'Colours'), ('SIZE', 'Sizes')");
        Exec(
            "INSERT INTO CRV_GEN_CategoryItem VALUES ('COLOUR', 'RED', 'Red'), ('COLOUR', 'BLUE', 'Blue'), "
            "('SIZE', 'XL', 'Extra large')");
    }
    template <typename F>
    void Show(F& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    QStringList Ids(TFrameDataBrowser& list, const char* field)
    {
        QStringList ids;
        // Value reads the grid's current row, so the grid is moved to each row first and rows it
        // can't move to are skipped.
        for (int row = 0; row < list.qryBrowser->RowCount(); ++row)
            if (list.dbgBrowser->SetCurrentRow(row))
                ids << list.Value(field);
        ids.sort();
        return ids;
    }
    QStringList boxes;
    ICategory* categories = nullptr;
};

TEST_F(CategoryScreens, EveryCategoryFieldRoundTripsThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    Exec("INSERT INTO CRV_GEN_Category VALUES ('SIZE', 'Sizes')");
    TFrameDataBrowserCategory frame;  // alone: there is no item list to keep in step
    Show(frame);
    EntityRoundTrip::Run<TDialogEditCategory, TEntryCategory>(
        frame, kCategoryFields, "edCategoryId", [&](const QString& id) { return categories->GetEntryCategory(id); },
        {{"edCategoryId", ""}, {"edCategoryId", "SIZE"}});
}

TEST_F(CategoryScreens, EveryItemFieldRoundTripsThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    AddColoursAndSizes();
    TFrameDataBrowserCategoryItem frame;
    frame.CategoryId = "COLOUR";
    Show(frame);
    EntityRoundTrip::Run<TDialogEditCategoryItem, TEntryCategoryItem>(
        frame, kCategoryItemFields, "edCategoryItemId",
        [&](const QString& id) { return categories->GetEntryCategoryItem("COLOUR", id); },
        {{"edCategoryItemId", ""}, {"edCategoryItemId", "XL"}});  // XL is an item of another category
}

TEST_F(CategoryScreens, MovingInTheCategoryListShowsThatCategorysItems)
{
    AddColoursAndSizes();
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameWrapperCategory"));  // the Category button is live
    TFrameWrapperCategory wrapper;
    Show(wrapper);
    // The wrapper opens on its first page.
    EXPECT_EQ(wrapper.pageControl->currentIndex(), 0);
    TFrameDataBrowserCategory& list = *wrapper.FrameDataBrowserCategory;
    TFrameDataBrowserCategoryItem& items = *wrapper.FrameDataBrowserCategoryItem;
    // The search fills the category list; moving to a row sets the item list's CategoryId and
    // refills it.
    list.bSearchDefault->click();
    ASSERT_TRUE(list.dbgBrowser->Locate("szCategoryId", "SIZE"));
    EXPECT_EQ(items.CategoryId, "SIZE");
    EXPECT_EQ(Ids(items, "szCategoryItemId"), QStringList{"XL"});

    // the item list keeps its own keyword
    items.edKeyword->setText("BL");
    // Moving to COLOUR with the keyword "BL" left in place shows BLUE but not RED.
    ASSERT_TRUE(list.dbgBrowser->Locate("szCategoryId", "COLOUR"));
    EXPECT_EQ(Ids(items, "szCategoryItemId"), QStringList{"BLUE"});

    // a search for a word of a brief; nothing found empties the item list
    list.edKeyword->setText("Sizes");
    list.bSearchDefault->click();
    EXPECT_EQ(Ids(list, "szCategoryId"), QStringList{"SIZE"});
    // When nothing matches, no category is current, so the item list loses its CategoryId and its
    // rows.
    list.edKeyword->setText("nothing like it");
    list.bSearchDefault->click();
    EXPECT_EQ(items.CategoryId, "");
    EXPECT_EQ(items.dbgBrowser->RowCount(), 0);
    // The handler is registered before the click; it never runs, because Add is stopped by a
    // message instead.
    WhenDialogOpens<TDialogEditCategoryItem>([&](TDialogEditCategoryItem& d) {
        d.edCategoryItemId->setText("GREEN");
        d.bAdd->click();
    });
    QTest::mouseClick(items.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"Choose a category in the category list first."});
    EXPECT_FALSE(categories->IsEntryItemExist("GREEN"));
}

TEST_F(CategoryScreens, ItemDialogKeepsItsCategoryForTheNextItemAndEditChecksOnlyTheCategory)
{
    AddColoursAndSizes();
    TFrameDataBrowserCategoryItem frame;
    frame.CategoryId = "SIZE";
    Show(frame);
    frame.bSearchDefault->click();
    WhenDialogOpens<TDialogEditCategoryItem>([&](TDialogEditCategoryItem& d) {
        // The category comes from the frame and can't be edited in the dialog.
        EXPECT_TRUE(d.edCategoryId->isReadOnly());
        // Two adds in one dialog session: after each one the category stays SIZE for the next
        // item.
        for (const char* id : {"S", "M"}) {
            d.edCategoryItemId->setText(id);
            d.bAdd->click();
            EXPECT_EQ(d.edCategoryId->text(), "SIZE");
        }
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The two new items join the existing XL.
    EXPECT_EQ(Ids(frame, "szCategoryItemId"), (QStringList{"M", "S", "XL"}));

    // Edit works on the current row, so the grid is moved to XL first.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szCategoryItemId", "XL"));
    WhenDialogOpens<TDialogEditCategoryItem>([&](TDialogEditCategoryItem& d) {
        // When editing, the item id is read-only; the save succeeds with no message.
        EXPECT_TRUE(d.edCategoryItemId->isReadOnly());
        d.memoBrief->setPlainText("Larger than large");
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(categories->GetEntryCategoryItem("SIZE", "XL")->szBrief, "Larger than large");
}
