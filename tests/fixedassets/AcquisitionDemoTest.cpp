/*
 * Tests the fixed-asset acquisition dialog against the demo company built by the demo database
 * script, logged on as a clerk of the head office HO. SetUp loads the demo and logs the clerk on.
 * UseFiscalBook writes the fiscal-book setting for HO, and FillLaptop types a complete acquisition
 * of the demo's first HO asset. The single test runs once for each setting value. Each run opens a
 * new dialog, checks the book check box, saves, and then looks in the database for the
 * acquisition, its cash-out and its journal debit, finding them by that run's own cost.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "framework/DbErrorMessages.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "tests/support/TestUsers.h"
#include "tests/support/UserInput.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

namespace {
using UserInput::Pick;
using UserInput::Type;

// Section name under which the dialog's texts are looked up.
const QString kDialog = "DialogEditFixedAssetAcquisition";

// The demo company as scripts/run makes it, with a clerk of its head office.
class AcquisitionOnTheDemo : public TFixedAssetWindowTest
{
protected:
    // Order matters: the demo is loaded first, then the clerk is added to HO and logged on, so the
    // clerk's workplace exists when the user is created.
    void SetUp() override
    {
        TFixedAssetWindowTest::SetUp();
        ASSERT_EQ(TTestDatabase::RunDbScript({QStringLiteral("demo"), TTestDatabase::Instance().Params().database}), 0);
        AddTestUser(*dm->Factory, "clerk", "Pw-1", {QStringLiteral("ADMINISTRATOR")}, "HO");
        dm->CurrentUser = LogOnTestUser(*dm->Factory, "clerk");
        dm->Factory->FreeObjects();
    }
    // Writes the acquisition manager's fiscal-book key for workplace HO through the configuration
    // manager.
    void UseFiscalBook(const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TFixedAssetAcquisitionConst::ManagerClassName(), "HO",
                           TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(), value);
    }
    // The demo's laptop bought for 24,000,000 rupiah, typed in as the dialog proposes the rest.
    void FillLaptop(TDialogEditFixedAssetAcquisition& d)
    {
        // The lowest asset id of HO is used, so the helper does not depend on what the demo
        // numbers its assets.
        const QString asset = SelectText("SELECT MIN(AssetId) FROM CRV_FA_Asset WHERE WorkplaceId = 'HO'");
        ASSERT_FALSE(asset.isEmpty());
        Type(d.edAssetId, asset, d.edReferenceNo);
        Type(d.edReferenceNo, "LAP-001", d.edAssetNo);
        Pick(d.edDepartment_DropdownList, "ADM");
        Pick(d.edDivision_DropdownList, "GEN");
        Pick(d.edDepreciationMethod_DropdownList, "1");
        Pick(d.edCurrencyId_DropdownList, "IDR");
        Type(d.edAcquisitionCost, "24000000", d.edSalvageValue);
    }
};
}  // namespace

// The book check box starts in the booked book, whichever the setting names, and says what it is;
// an acquisition saved as proposed is paid and journalized.
TEST_F(AcquisitionOnTheDemo, ANewAcquisitionStartsInTheBookedBookAndIsPaid)
{
    // One row per setting value. Each row has its own cost, 24000000, 24000001 and 24000002, so
    // every later query finds only that run's acquisition, cash-out and journal. An empty setting
    // is expected to behave like False.
    const struct
    {
        const char* setting;
        bool fiscal;
        const char* amount;
    } cases[] = {{"False", false, "24000000"}, {"True", true, "24000001"}, {"", false, "24000002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        UseFiscalBook(QString::fromLatin1(c.setting));
        // A new dialog for every case, so each reads the setting just written.
        TDialogEditFixedAssetAcquisition d(QString(), "Add", 0);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.checkFiscalAsset->isChecked(), c.fiscal);
        EXPECT_FALSE(d.checkFiscalAsset->text().isEmpty()) << "the box says which book it is";
        // The box's caption must be the dialog's text for checkFiscalAsset, not merely any
        // non-empty text.
        EXPECT_EQ(d.checkFiscalAsset->text(), dm->SectionTexts(kDialog).Value("checkFiscalAsset"));
        EXPECT_TRUE(d.checkFiscalAsset->isVisible());

        FillLaptop(d);
        // Overwrites the cost FillLaptop typed with this case's own amount.
        Type(d.edAcquisitionCost, QString::fromLatin1(c.amount), d.edSalvageValue);
        d.bAdd->click();
        // Any message box means the save was refused. The joined texts show why.
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        // The accounts 1510 and 1110 are expected whichever book the box starts in.
        EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', IsFiscal, FixedAssetAccountId, "
                                        "FixedAssetOpponentAccountId) FROM CRV_FA_AssetAcquisition WHERE "
                                        "AcquisitionCost = %s",
                                        {TSql::Text(QString::fromLatin1(c.amount))})),
                  QStringLiteral("%1|1510|1110").arg(c.fiscal ? 1 : 0));
        EXPECT_EQ(SelectText(TSql::Fill("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szWorkplaceId = 'HO' AND "
                                        "szCashTypeId = 'FixedAssetAcquisition' AND decAmount = %s",
                                        {TSql::Text(QString::fromLatin1(c.amount))})),
                  "1")
            << "the acquisition is paid";
        // The cash-out points at its journal through a reference built as date, transaction type,
        // object and sequence joined with dots. The query rebuilds that key from each journal item
        // and sums the debits on 1510, expected to equal the cost with four decimals, for example
        // 24000000.0000.
        EXPECT_EQ(SelectText(TSql::Fill("SELECT SUM(i.decDebit) FROM CRV_CASH_CashOut o JOIN CRV_GL_JournalItem i "
                                        "ON CONCAT_WS('.', DATE(i.dtmDate), i.szTranscTypeId, "
                                        "i.szObjectId, i.intSequence) = o.szJournalReferenceId "
                                        "WHERE o.szCashTypeId = 'FixedAssetAcquisition' AND o.decAmount = %s "
                                        "AND i.szAccountId = '1510'",
                                        {TSql::Text(QString::fromLatin1(c.amount))})),
                  QString::fromLatin1(c.amount) + ".0000")
            << "its journal debits the asset account";
    }
}
