/*
 * Builds the shared setting for the disposal screen tests. SetUp empties the disposal, request,
 * cash-in and journal tables and loads the acquisition data, charts, reasons, conditions and
 * receiver. It then writes fresh numbering keys and the settings both workplaces read, and logs
 * clerk1 of W1 on. Tests add acquisitions straight into their table with Acquisition, store
 * requests through the request manager with StoredRequest, and drive the dialogs with ShowDialog,
 * Type and Pick. Cells and Amounts read the line tables back. TearDown clears the same tables plus
 * the depreciation and acquisition rows before the base class runs.
 */
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

// The disposal screens as clerk1 of W1 works them, with the shipped texts: the acquisition data of
// AcquisitionFixture, reasons OLD and WORN, conditions BROKEN and GOOD, a receiver of W1; requests
// numbered FDR-0001 ..., disposals FDS-0001 ... per workplace; a disposal's value comes into the
// bank 1110 in IDR, gains and losses go to 3420; cash-in journals of type CI under object 15,
// subject 11; the financial year is this year.
class TDisposalScreens : public TFixedAssetScreens
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so its connection, log-on and managers exist before any
        // statement here uses them.
        TFixedAssetScreens::SetUp();
        // The tables are also emptied before anything is added. Every test then starts with no
        // disposals, requests, cash-ins or journals, whatever ran before it.
        ClearDisposals();
        // The acquisition data's statements run through this fixture's Exec, on the same
        // connection as everything below.
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        // Chart rows use INSERT IGNORE and stay if already present, while the reason, condition
        // and receiver rows are plain inserts. Both workplaces' DISPOSAL and DISPOSALREQUEST keys
        // are deleted and written again. The formats FDS-@counter and FDR-@counter, with four
        // leading-zero digits, are then the ones in force.
        for (const char* sql : {
                 "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
                 "szHierarchy, isParent) VALUES ('3', 'Equity', 0, NULL, '', 1)",
                 "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
                 "szHierarchy) VALUES ('1110', 'Bank IDR', 2, '11', '1,11'), ('1610', 'Software', 2, '15', '1,15'), "
                 "('1710', 'Accumulated depreciation', 2, '15', '1,15'), ('1720', 'Accumulated amortization', 2, "
                 "'15', '1,15'), ('3420', 'Gain or loss on disposal', 1, '3', '3')",
                 "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in')",
                 "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
                 "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)",
                 "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
                 "szParentId, intLevel) VALUES ('W1', '11', 'General', NULL, NULL, 0)",
                 "INSERT INTO CRV_FA_DisposalReason (ReasonId, Reason) VALUES ('OLD', 'Obsolete'), ('WORN', 'Worn "
                 "out')",
                 "INSERT INTO CRV_FA_Condition (ConditionId, `Condition`) VALUES ('BROKEN', 'Broken'), ('GOOD', "
                 "'Good')",
                 "INSERT INTO CRV_FA_DisposalReceiver (ReceiverName, WorkplaceId) VALUES ('Scrap dealer', 'W1')",
                 "DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId IN ('W1', 'W2') AND szFlexibleKeyId IN "
                 "('DISPOSAL', 'DISPOSALREQUEST')",
                 "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
                 "isReset, isLeadingZero) VALUES ('W1', 'DISPOSAL', 'FDS-@counter', 'FDS-', 4, 0, 1), "
                 "('W1', 'DISPOSALREQUEST', 'FDR-@counter', 'FDR-', 4, 0, 1), "
                 "('W2', 'DISPOSAL', 'FDS-@counter', 'FDS-', 4, 0, 1), "
                 "('W2', 'DISPOSALREQUEST', 'FDR-@counter', 'FDR-', 4, 0, 1)",
             })
            Exec(QString::fromLatin1(sql));
        // The receiver's id is read back as the highest ReceiverId. That is the row just inserted
        // when no higher one exists.
        receiverId = SelectText("SELECT MAX(ReceiverId) FROM CRV_FA_DisposalReceiver");
        // Both workplaces get the same manager settings, so W2's requests and disposals can be
        // stored and numbered too. The common object and subject settings further down are written
        // for W1 only.
        for (const char* wp : {"W1", "W2"}) {
            using D = TFixedAssetDisposalConst;
            Config(TFixedAssetDisposalRequestConst::ManagerClassName(),
                   TFixedAssetDisposalRequestConst::FlexibleKeyIdKey(), "DISPOSALREQUEST", wp);
            Config(D::ManagerClassName(), D::FlexibleKeyIdKey(), "DISPOSAL", wp);
            Config(D::ManagerClassName(), D::CashAccountIdKey(), "1110", wp);
            Config(D::ManagerClassName(), D::RevenueObjectIdKey(), "3420", wp);
            Config(D::ManagerClassName(), D::AnnotationKey(), "Disposal of @assetno", wp);
            Config(TFixedAssetAcquisitionConst::ManagerClassName(),
                   TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey(), "1710", wp);
            Config(TFixedAssetAcquisitionConst::ManagerClassName(),
                   TFixedAssetAcquisitionConst::AmortizationAccountIdKey(), "1720", wp);
            Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR", wp);
            Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI", wp);
            // The financial year follows the clock, so it matches the current-date disposals and
            // requests the tests store.
            Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
                   QString::number(QDate::currentDate().year()), wp);
        }
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(common, TCommonConstants::ObjectIdSystemTransactionKey(), "15", "W1");
        Config(common, TCommonConstants::SubjectIdSystemTransactionKey(), "11", "W1");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11", "W1");
        Config(common, TCommonConstants::ValueAddedTaxVATIdKey(), "", "W1");
        // Both asset ids are looked up by name in the loaded acquisition data. Acquisition uses
        // the lathe for W1 rows and the truck for any other workplace.
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
        // The managers read the user of the log-on.
        LogOn("clerk1", "W1");
    }
    void TearDown() override
    {
        // Disposal and request rows go before the depreciation and acquisition rows they name. All
        // of them go before the base TearDown.
        ClearDisposals();
        Exec("DELETE FROM CRV_FA_AssetDepreciation");
        Exec("DELETE FROM CRV_FA_AssetAcquisition");
        TFixedAssetScreens::TearDown();
    }
    void ClearDisposals()
    {
        // Lines are deleted before their headers: disposal items before disposals, and request
        // items before requests.
        for (const char* table : {"CRV_FA_DisposalItem", "CRV_FA_Disposal", "CRV_FA_DisposalRequestItem",
                                  "CRV_FA_DisposalRequest", "CRV_CASH_CashIn", "CRV_CASH_CashBalance",
                                  "CRV_CASH_CashFlowLayer", "CRV_GL_Journal", "CRV_GL_JournalCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    // Arguments arrive as owner, key, value, workplace and are passed on in the order owner,
    // workplace, key, value.
    void Config(const QString& owner, const QString& key, const QString& value, const QString& wp)
    {
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())->UpdateConfig(owner, wp, key, value);
    }
    IFixedAssetDisposalRequest* Requests()
    {
        return Manager<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
    }
    IFixedAssetDisposal* Disposals()
    {
        return Manager<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
    }

    // An acquisition written straight into its table, with the figures a depreciation would have
    // left, in department D1 / V1 unless said otherwise; returns its id.
    QString Acquisition(const char* assetNo, const char* currency, double rate, const char* cost,
                        const char* accumulated, const char* wp = "W1", const char* department = "D1",
                        const char* division = "V1", bool tangible = true)
    {
        // Book value is stored as cost minus accumulated, in the acquisition's own currency. For
        // cost "2000" and accumulated "450" it is 1550.
        const TAmount c = TAmount::Parse(cost), a = TAmount::Parse(accumulated);
        // The fixed figures are a useful life of 62, no salvage, method 1, IsFiscal False and a
        // last depreciation on 2025-05-31. A tangible asset books to account 1510 and any other to
        // 1610.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, FixedAssetAccountId, AccumulatedDepreciationCost, BookValue, "
            "LastDepreciationDate) VALUES ('2024-01-02', '2024-01-02', %s, %s, %s, %s, %s, 62, 0, 1, %s, %s, %s, "
            "False, %s, %s, %s, %s, '2025-05-31')",
            {TSql::Text(QString::fromLatin1(wp) == "W1" ? lathe : truck), TSql::Text(assetNo), TSql::Text(currency),
             TSql::Decimal(rate), TSql::Amount(c), TSql::Text(wp), TSql::Text(department), TSql::Text(division),
             TSql::Bool(tangible), TSql::Text(tangible ? "1510" : "1610"), TSql::Amount(a), TSql::Amount(c - a)}));
        // The id is found again by asset number, so each asset number may be used only once per
        // test.
        return SelectText(
            TSql::Fill("SELECT AcquisitionId FROM CRV_FA_AssetAcquisition WHERE AssetNo = %s", {TSql::Text(assetNo)}));
    }
    // A stored request of the acquisitions in D1 / V1 by method SALE, reasons OLD and conditions
    // BROKEN; returns its number.
    QString StoredRequest(const QStringList& acquisitionIds, bool approved, const QString& wp = "W1",
                          QString* requestId = nullptr)
    {
        TEntryFixedAssetDisposalRequest r;
        r.RequestedDate = QDate::currentDate();
        r.RequestedBy = "clerk1";
        r.WorkplaceId = wp;
        r.DepartmentId = "D1";
        r.DivisionId = "V1";
        r.DisposalMethodId = "SALE";
        r.Notes = "Old machines";
        for (const QString& id : acquisitionIds) {
            auto item = std::make_unique<TEntryFixedAssetDisposalRequestItem>();
            item->AcquisitionId = id;
            item->ReasonId = "OLD";
            item->ConditionId = "BROKEN";
            r.Items.push_back(std::move(item));
        }
        // AddEntry fills RequestId and DocumentNo on the entry, which is why both are read from r
        // afterwards. Approval is a second call by another user, and without it the request stays
        // waiting.
        Requests()->AddEntry(r);
        if (approved)
            Requests()->Approve(r.RequestId, "boss");
        if (requestId)
            *requestId = r.RequestId;
        return r.DocumentNo;
    }

    static void ShowDialog(QWidget& d)
    {
        d.show();
        // Activation is needed because Type moves focus between fields and the dialog reacts to
        // those focus changes. A failed ASSERT here ends only this helper; the calling test goes
        // on.
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Types into the field and moves on to the next one, as a user tabbing on.
    static void Type(QLineEdit* w, const QString& text, QWidget* next)
    {
        // Focus goes in first and events are processed, so the field has been entered before any
        // key reaches it.
        w->setFocus();
        QApplication::processEvents();
        // Selecting all and pressing Backspace clears the old text the way a user would, instead
        // of setting it directly.
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, text);
        // Moving focus to next and processing events lets the field's leave handling run, such as
        // taking a request over.
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& key)
    {
        // Items match on the first part of their text, so Pick(w, "SALE") selects "SALE ~ Sale".
        // The first match wins.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == key) {
                w->setCurrentIndex(i);
                return;
            }
        // A key that is not offered marks the test failed but does not stop it.
        ADD_FAILURE() << key.toStdString() << " is not offered in " << w->objectName().toStdString();
    }
    // The cells of a line table's field, row by row ("" for none).
    static QStringList Cells(TMemTable& table, const QString& field)
    {
        QStringList cells;
        // A null cell reads as an empty string, so the list holds exactly one entry per row.
        for (int row = 0; row < table.RowCount(); ++row)
            cells << table.Cell(row, table.FieldIndex(field)).value_or(QString());
        return cells;
    }

    // The amounts of a line table's field, row by row, with four decimals.
    static QStringList Amounts(TMemTable& table, const QString& field)
    {
        QStringList amounts;
        for (const QString& cell : Cells(table, field)) {
            TAmount value;
            // A cell that does not parse is kept as it is, while "75.5" becomes "75.5000".
            amounts << (TAmount::TryParse(cell, value) ? value.ToFixed(4) : cell);
        }
        return amounts;
    }

    // Set by SetUp: lathe and truck are asset ids from the acquisition data, and receiverId is
    // W1's receiver.
    QString lathe, truck, receiverId;
};
