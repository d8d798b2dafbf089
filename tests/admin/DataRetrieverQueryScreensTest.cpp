/*
 * Drives the admin screens for lookup templates and their WHERE variants through a wrapper page
 * holding a template list and a variant list. SetUp empties the three system tables. Helpers read
 * stored entries back either through the manager or with raw SQL. Dialogs are answered by
 * callbacks registered with WhenDialogOpens before the button that opens them is clicked, and
 * messages shown are checked through boxes. The last test feeds the manager template parts that
 * hold more than one SELECT's text and expects them refused.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "admin/Dialog_EditDataRetrieverQueryTemplate.h"
#include "admin/Dialog_EditDataRetrieverQueryWhere.h"
#include "admin/Frame_DataBrowserDataRetrieverQueryTemplate.h"
#include "admin/Frame_DataBrowserDataRetrieverQueryWhere.h"
#include "admin/Frame_WrapperDataRetrieverQuery.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "tests/admin/AdminScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"

namespace {
class DataRetrieverQueryScreens : public TAdminScreensTest
{
protected:
    void SetUp() override
    {
        TAdminScreensTest::SetUp();
        for (const char* table : {"CRV_SYS_DataRetrieverQueryLastUsed", "CRV_SYS_DataRetrieverQueryWhere",
                                  "CRV_SYS_DataRetrieverQueryTemplate"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    IDataRetrieverQuery* Queries()
    {
        return dm->Factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    }
    // Searches every template of the lookup for the given template and WHERE ids and returns a
    // copy of the match, or null when none matches or the lookup has no templates.
    std::unique_ptr<TEntryDataRetrieverQueryWhere> Variant(const QString& form, const QString& retriever,
                                                           const QString& templ, const QString& whereId)
    {
        auto list = Queries()->GetQueryTemplates(form, retriever);
        if (list)
            for (const auto& t : *list)
                for (const auto& w : t->WhereList)
                    if (t->szTemplateId == templ && w->szWhereId == whereId)
                        return std::make_unique<TEntryDataRetrieverQueryWhere>(*w);
        return nullptr;
    }
    // One "template/where=text/system flag" entry per variant, sorted by template then WHERE id
    // and joined by commas, so a whole table is compared as one string.
    QString Variants()
    {
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT(szTemplateId, '/', szWhereId, '=', szWhere, '/', isSystemEntry) "
            "ORDER BY szTemplateId, szWhereId) FROM CRV_SYS_DataRetrieverQueryWhere");
    }
    // Adds a template through its dialog, as the user would.
    void AddTemplate(TFrameWrapperDataRetrieverQuery& page, const QString& templ, const QString& tables)
    {
        auto& list = *page.FrameDataBrowserDataRetrieverQueryTemplate;
        // Registered first, because the click below opens the dialog and the callback fills it.
        // Every template added here uses form DialogEditThing and control edThingId, which Variant
        // and IsTemplateExist later look up.
        EntityRoundTrip::WhenDialogOpens<TDialogEditDataRetrieverQueryTemplate>(
            [&](TDialogEditDataRetrieverQueryTemplate& d) {
                d.edFormId->setText("DialogEditThing");
                d.edRetrieverId->setText("edThingId");
                d.edTemplateId->setText(templ);
                d.memoFields->setPlainText("szThingId, szName");
                d.memoTables->setPlainText(tables);
                d.edKeyField->setText("szThingId");
                d.bAdd->click();
            });
        QTest::mouseClick(list.bAdd, Qt::LeftButton);
    }
};
}  // namespace

TEST_F(DataRetrieverQueryScreens, TemplatesRoundTripThroughListAndDialog)
{
    TFrameWrapperDataRetrieverQuery page;
    Show(page);
    // The getter reads the stored template back by its id so the round trip can compare it with
    // what the dialog entered.
    EntityRoundTrip::Run<TDialogEditDataRetrieverQueryTemplate, TEntryDataRetrieverQueryTemplate>(
        *page.FrameDataBrowserDataRetrieverQueryTemplate, kDataRetrieverQueryTemplateFields, "edTemplateId",
        [&](const QString& id) { return Queries()->GetQueryTemplate("4000", "4001", id); });
}

TEST_F(DataRetrieverQueryScreens, VariantsRoundTripThroughListAndDialog)
{
    TFrameWrapperDataRetrieverQuery page;
    Show(page);
    AddTemplate(page, "Things", "CRV_TEST_Thing");
    auto& variants = *page.FrameDataBrowserDataRetrieverQueryWhere;
    // Adding a template is expected to have created exactly one variant before the round trip
    // starts.
    ASSERT_EQ(variants.dbgBrowser->RowCount(), 1);
    EntityRoundTrip::Run<TDialogEditDataRetrieverQueryWhere, TEntryDataRetrieverQueryWhere>(
        variants, kDataRetrieverQueryWhereFields, "edWhereId",
        [&](const QString& id) { return Variant("DialogEditThing", "edThingId", "Things", id); });
}

TEST_F(DataRetrieverQueryScreens, NewTemplateBringsOneSystemVariantThatCannotBeDeleted)
{
    TFrameWrapperDataRetrieverQuery page;
    Show(page);
    auto& templates = *page.FrameDataBrowserDataRetrieverQueryTemplate;
    auto& variants = *page.FrameDataBrowserDataRetrieverQueryWhere;
    // With no template selected the variant list is empty and its Add button stays disabled.
    SearchFor(templates, "");
    EXPECT_EQ(variants.dbgBrowser->RowCount(), 0);
    EXPECT_FALSE(variants.bAdd->isEnabled());

    AddTemplate(page, "Things", "CRV_TEST_Thing t");
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // A new template gets variant All with WHERE TRUE, flagged as a system entry (1).
    EXPECT_EQ(Variants(), "Things/All=TRUE/1");
    ASSERT_EQ(variants.dbgBrowser->RowCount(), 1);  // shown as soon as the template is selected
    EXPECT_TRUE(variants.bAdd->isEnabled());

    // Further variants take the template of the list; the dialog stays on it after each addition.
    EntityRoundTrip::WhenDialogOpens<TDialogEditDataRetrieverQueryWhere>([&](TDialogEditDataRetrieverQueryWhere& d) {
        EXPECT_EQ(d.edTemplateId->text(), "Things");
        EXPECT_EQ(d.memoTables->toPlainText(), "CRV_TEST_Thing t");
        d.edWhereId->setText("Good");
        d.memoWhere->setPlainText("t.szTypeId = 'GOOD'");
        d.bAdd->click();
        EXPECT_EQ(d.edTemplateId->text(), "Things");
        EXPECT_EQ(d.edWhereId->text(), "");
        d.edWhereId->setText("Bad");
        d.bAdd->click();  // no WHERE text
    });
    QTest::mouseClick(variants.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"The WHERE clause must be filled."});
    EXPECT_EQ(Variants(), "Things/All=TRUE/1,Things/Good=t.szTypeId = 'GOOD'/0");
    EXPECT_EQ(variants.dbgBrowser->RowCount(), 2);

    boxes.clear();
    ASSERT_TRUE(variants.dbgBrowser->Locate("szWhereId", "All"));
    QTest::mouseClick(variants.bDelete, Qt::LeftButton);
    // The second box is the refusal; a system variant survives the delete.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "This WHERE variant is a system entry and cannot be deleted.");
    ASSERT_TRUE(variants.dbgBrowser->Locate("szWhereId", "Good"));
    // An ordinary variant is deleted, leaving only the system one.
    QTest::mouseClick(variants.bDelete, Qt::LeftButton);
    EXPECT_EQ(Variants(), "Things/All=TRUE/1");

    boxes.clear();
    AddTemplate(page, "Things", "CRV_TEST_Thing");
    // The same template id for the same lookup is refused.
    EXPECT_EQ(boxes, QStringList{"This template already exists for the lookup."});
}

TEST_F(DataRetrieverQueryScreens, OnlyPartsOfOneSelectAreStored)
{
    struct Case
    {
        const char* name;
        const char* tables;
        const char* where;
        bool stored;
    };
    // Semicolons, comment markers and quotes inside string literals are accepted. A second
    // statement, a comment outside literals, an unclosed literal, UNION or INTO are refused.
    const Case cases[] = {
        {"join", "CRV_TEST_Thing t LEFT JOIN CRV_TEST_Kind k ON k.szKindId = t.szKindId", "TRUE", true},
        {"markers inside literals", "CRV_TEST_Thing", "szName LIKE '%;--#/*' OR szName = 'it''s; fine'", true},
        {"second statement", "CRV_TEST_Thing; DELETE FROM CRV_SYS_User", "TRUE", false},
        {"statement in the WHERE", "CRV_TEST_Thing", "TRUE; DROP TABLE CRV_SYS_User", false},
        {"line comment", "CRV_TEST_Thing -- ", "TRUE", false},
        {"hash comment", "CRV_TEST_Thing", "TRUE #", false},
        {"block comment", "CRV_TEST_Thing /*", "TRUE", false},
        {"unclosed literal", "CRV_TEST_Thing", "szName = 'x", false},
        {"union", "CRV_TEST_Thing", "TRUE UNION SELECT szPassword, szUserId FROM CRV_SYS_User", false},
        {"into", "CRV_TEST_Thing", "TRUE INTO OUTFILE '/tmp/x'", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryDataRetrieverQueryTemplate t;
        t.Key = "DialogEditThing";
        t.szRetrieverId = "edThingId";
        // A distinct template id per case lets IsTemplateExist tell each case apart.
        t.szTemplateId = QString::number(++n);
        t.szFields = "szThingId";
        t.szTables = QString::fromUtf8(c.tables);
        t.szKeyField = "szThingId";
        auto w = std::make_unique<TEntryDataRetrieverQueryWhere>();
        w->szWhereId = "All";
        w->szWhere = QString::fromUtf8(c.where);
        t.WhereList.push_back(std::move(w));
        if (c.stored) {
            EXPECT_NO_THROW(Queries()->AddQueryTemplate(t));
        } else {
            EXPECT_THROW(Queries()->AddQueryTemplate(t), EAppError);
        }
        // A refused template must leave nothing stored.
        EXPECT_EQ(Queries()->IsTemplateExist(t.Key, t.szRetrieverId, t.szTemplateId), c.stored);
    }

    // The dialog shows the refusal and stores nothing.
    TFrameWrapperDataRetrieverQuery page;
    Show(page);
    boxes.clear();
    // Through the dialog the same refusal appears as one message box, and nothing is stored.
    AddTemplate(page, "Evil", "CRV_TEST_Thing; DROP TABLE CRV_SYS_User");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("The lookup query must be one SELECT")) << boxes[0].toStdString();
    EXPECT_FALSE(Queries()->IsTemplateExist("DialogEditThing", "edThingId", "Evil"));
}
