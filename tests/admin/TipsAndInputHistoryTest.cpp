/*
 * Tests the tips manager and the input-history manager directly against the database. AddTip
 * inserts a tip and then its messages under the id it reads back, and Values flattens a history
 * list into its texts. The tests check filtering by workplace, class and language, the null result
 * when nothing matches, deep copies of tips, and that history is kept apart per workplace, form
 * and input.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceInputHistory.h"
#include "admin/InterfaceTips.h"
#include "tests/admin/AdminFixture.h"

namespace {
class TipsAndHistory : public TAdminTest
{
protected:
    void SetUp() override
    {
        TAdminTest::SetUp();
        AddWorkplaces({"WP1", "WP2"});
    }
    ITips* Tips() { return factory->Get<ITips>(TTipsConstants::ManagerClassName()); }
    IInputHistory* History() { return factory->Get<IInputHistory>(TInputHistoryConstants::ManagerClassName()); }

    qint64 AddTip(const QString& classId, const QString& workplaceId, const QStringList& languageAndText)
    {
        Exec(TSql::Fill("INSERT INTO CRV_SYS_Tips(szClassId, szWorkplaceId) VALUES(%s, %s)",
                        {TSql::Text(classId), TSql::Text(workplaceId)}));
        // The new tip's id is taken as the highest id in the table, so the messages go to the row
        // just inserted.
        const qint64 id = SelectCount("SELECT MAX(intTipsId) FROM CRV_SYS_Tips");
        // Walks language/text pairs and ignores a trailing odd element; three elements insert only
        // the first pair, since 2 + 1 < 3 fails.
        for (int i = 0; i + 1 < languageAndText.size(); i += 2)
            Exec(TSql::Fill("INSERT INTO CRV_SYS_TipsMessage VALUES(%d, %s, %s)",
                            {TSql::Int(id), TSql::Text(languageAndText[i]), TSql::Text(languageAndText[i + 1])}));
        return id;
    }
    void Add(const QString& wp, const QString& form, const QString& input, const QString& value)
    {
        TEntryInputHistory e;
        e.szWorkplaceId = wp;
        e.szFormId = form;
        e.szInputId = input;
        e.szValue = value;
        History()->AddEntry(e);
    }
    QStringList Values(const QString& wp, const QString& form, const QString& input)
    {
        QStringList values;
        // A null list, returned when nothing was recorded, gives an empty result.
        if (const auto list = History()->GetHistory(wp, form, input))
            for (const auto& pair : *list) {
                // Each history pair carries the entered text as Key and an empty Value.
                EXPECT_TRUE(pair->Value.isEmpty());
                values << pair->Key;
            }
        return values;
    }
};
}  // namespace

TEST_F(TipsAndHistory, TipsComeByWorkplaceClassAndLanguage)
{
    const qint64 first = AddTip("BeforeLogon", "", {"English", "Press F1 for help.", "Deutsch", "F1 hilft."});
    AddTip("BeforeLogon", "", {"English", "Tip's second."});
    const qint64 untranslated = AddTip("AfterLogon", "", {"Deutsch", "Nur deutsch."});
    AddTip("BeforeLogon", "WP1", {"English", "Only for WP1."});

    // Only the two shared BeforeLogon tips come back for an empty workplace: the WP1 tip and the
    // AfterLogon one are left out. Tips come in order of id, each with only its English message.
    const auto before = Tips()->FetchTips("", TTipsConstants::BeforeLogonClassId(), "English");
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->size(), 2u);
    EXPECT_EQ((*before)[0]->intTipsId, first);
    EXPECT_EQ((*before)[0]->szClassId, "BeforeLogon");
    ASSERT_EQ((*before)[0]->Messages.size(), 1u);
    EXPECT_EQ((*before)[0]->Messages[0]->szMessage, "Press F1 for help.");
    EXPECT_EQ((*before)[0]->Messages[0]->szLanguageId, "English");
    EXPECT_EQ((*before)[1]->Messages[0]->szMessage, "Tip's second.");

    // With no class given, all three shared tips return, and the untranslated one comes with an
    // empty message list instead of being dropped.
    const auto all = Tips()->FetchTips("", "", "English");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 3u);
    for (const auto& tip : *all)
        EXPECT_EQ(tip->Messages.empty(), tip->intTipsId == untranslated) << tip->intTipsId;

    // No match gives a null pointer, not an empty list.
    EXPECT_EQ(Tips()->FetchTips("WP9", "", "English"), nullptr);
    EXPECT_EQ(Tips()->FetchTips("", "NoSuchClass", "English"), nullptr);

    const TEntryTips copy(*(*before)[0]);  // the dialog keeps copies of the tips it is given
    (*before)[0]->Messages[0]->szMessage = "changed";
    // The copy still holds the old text, so copying a tip copies its messages instead of sharing
    // them.
    EXPECT_EQ(copy.Messages[0]->szMessage, "Press F1 for help.");
}

TEST_F(TipsAndHistory, InputHistoryIsKeptPerWorkplaceFormAndInput)
{
    EXPECT_EQ(History()->GetHistory("WP1", "DialogEditPurchaseOrder", "cbShipTo"), nullptr);
    Add("WP1", "DialogEditPurchaseOrder", "cbShipTo", "Warehouse B");
    Add("WP1", "DialogEditPurchaseOrder", "cbShipTo", "Annex 'A'");
    Add("WP1", "DialogEditPurchaseOrder", "cbShipTo", "Warehouse B");  // kept once
    Add("WP2", "DialogEditPurchaseOrder", "cbShipTo", "Dock 9");
    Add("WP1", "DialogEditPurchaseOrder", "cbNotify", "Mr. X");

    // The repeated "Warehouse B" appears once, and WP2's and cbNotify's entries stay out of this
    // list.
    EXPECT_EQ(Values("WP1", "DialogEditPurchaseOrder", "cbShipTo"), QStringList({"Annex 'A'", "Warehouse B"}));
    EXPECT_EQ(Values("WP2", "DialogEditPurchaseOrder", "cbShipTo"), QStringList({"Dock 9"}));
    EXPECT_EQ(Values("WP1", "DialogEditPurchaseOrder", "cbNotify"), QStringList({"Mr. X"}));
    // The same workplace and input under another form have no history.
    EXPECT_EQ(History()->GetHistory("WP1", "DialogEditSalesOrder", "cbShipTo"), nullptr);
}
