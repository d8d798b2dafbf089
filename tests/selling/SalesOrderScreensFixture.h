/*
 * Sets up the selling screen tests: each test starts on the selling fixture with workplace W1, a
 * logged-on clerk and the products, tax, rate and settings the class comment lists, then drives
 * real widgets. The helpers type, leave, pick and show the way a user would, so the lookups that
 * run on focus changes run too. Config writes settings for W1 and General upserts the common ones.
 * Every dialog message is collected in boxes, and each confirmation is answered with answer, so a
 * test can check for messages and choose Yes or No. CatchPreview polls for the next modal report
 * preview, exports it and closes it.
 */
#pragma once

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"
#include "ui/report/ReportPreview.h"

// The selling screens as clerk of W1 (base currency IDR) works them, on the selling fixture plus:
// P1 "Primer" subject to VAT, P2 "Topcoat" not, DSC "Volume discount" whose category items name
// "Disc-10"; the VAT id "VAT" at 0.11 and the discount qualifier "DISC"; today's USD rate to IDR
// 15,400 (taxation 15,350); Sari (E1) the salesman.
class SellingScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1"});
        // The fixture's SQL runs through this test's Exec, so it reaches the same database
        // connection as the statements that follow.
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) VALUES ('W1', 'TRUCK'), "
            "('W1', 'SEA')");
        // The VAT flags are set explicitly, whatever the fixture gave P1 and P2, because the tax
        // base depends on them: only VAT lines enter it.
        Exec("UPDATE CRV_INV_Product SET isVATSubject = 1 WHERE szProductId = 'P1'");
        Exec("UPDATE CRV_INV_Product SET isVATSubject = 0 WHERE szProductId = 'P2'");
        Exec(
            "INSERT IGNORE INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
            "szProductGroupId, isVATSubject, szCategoryId_1, szCategoryItemId_1) VALUES "
            "('DSC', 'Volume discount', 'COUNT', 'PCS', 'PCS', 'G1', 1, 'KIND', 'Disc-10')");
        // The row is deleted and inserted rather than inserted with IGNORE, so the rate is 0.11
        // even if an earlier run left a different value.
        Exec("DELETE FROM CRV_GEN_Tax WHERE szTaxId = 'VAT'");
        Exec("INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT', 'VAT 11%', 0.11)");
        // With every rate deleted, this single USD-to-IDR row, dated the day before today, is the
        // only rate the screens can find.
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        Exec(QStringLiteral(
                 "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
                 "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'USD', 'IDR', '%1', 15450, "
                 "15350, 15350)")
                 .arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
        // The user is deleted first so AddUser creates the clerk afresh on each run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        General("Common - discount qualifier", "DISC");
        General("Common - Value Added Tax (VAT) id", "VAT");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
               QString::number(QDate::currentDate().year()));
        Config("TSalesOrder", "Product uom type for the items", "SMALLEST");
        Config("TSalesOrder", "Free demurrage", "7");
        // Logging on comes after the settings, so the session starts with them already stored.
        LogOn("clerk", "W1");
        // Every message text is recorded, whatever its kind. A confirmation returns answer (Yes
        // unless a test changes it), and every other kind returns Ok. Tests assert boxes is empty
        // to prove a save raised no message.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Pending preview polls are stopped first, while the hook and the application still exist,
        // so no timer fires into a finished test.
        StopCatching();
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    IConfiguration* Configuration()
    {
        return dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        Configuration()->UpdateConfig(owner, "W1", key, value);
    }
    void General(const QString& key, const QString& value)
    {
        // The ON DUPLICATE KEY clause overwrites an existing value, so a test can change a common
        // setting that SetUp or the database already holds. Both key and value are quoted through
        // TSql::Text.
        Exec(QStringLiteral("INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES "
                            "('TCommon', %1, %2) ON DUPLICATE KEY UPDATE szValue = VALUES(szValue)")
                 .arg(TSql::Text(key).Text(), TSql::Text(value).Text()));
    }
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // The test fails here if the window never becomes active; keyboard input sent afterwards
        // would otherwise go elsewhere.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        // Events are processed so the focus change is handled before the selection. selectAll then
        // makes the typed text replace the field's content instead of being appended to it.
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focusing w and then next delivers w's focus-out, which is where the screens react to a
        // finished entry.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& id)
    {
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    // The next modal preview exports its report to the file and closes; the caller then triggers it.
    // The preview is waited for: the save before it may run the event loop.
    void CatchPreview(const QString& file, bool* caught)
    {
        // The timer is parented to the application, not the test, so it survives until it deletes
        // itself. It polls every 10 ms because the preview's modal loop blocks the caller; its
        // timeouts are delivered from inside that loop.
        auto* timer = new QTimer(QApplication::instance());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, file, caught] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            timer->stop();
            timer->deleteLater();
            // The provider returns file regardless of the proposed name, so the export writes
            // there without a save dialog.
            preview->SaveFileNameProvider = [file](const QString&, const QString&, const QString&) { return file; };
            preview->actExportPdf->trigger();
            *caught = true;
            // Rejecting ends the preview's modal loop and returns control to the code that clicked
            // Print.
            preview->reject();
        });
        timer->start();
        // Only guarded pointers are kept, because a timer that caught its preview deletes itself.
        // StopCatching skips those that are already null.
        previewTimers << timer;
    }
    // Stops the waits no preview ended.
    void StopCatching()
    {
        for (QTimer* t : previewTimers)
            if (t)
                t->deleteLater();
        previewTimers.clear();
    }

    QList<QPointer<QTimer>> previewTimers;
    QStringList boxes;
    // Mode results are kept as int; Yes by default, so delete confirmations go ahead unless a test
    // sets No.
    int answer = TModalResult::mrYes;
};
