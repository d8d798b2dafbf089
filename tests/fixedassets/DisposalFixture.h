/*
 * Supplies the shared setup for fixed-asset disposal tests. DisposalTexts maps each manager
 * section to short refusal words, so an assertion can tell one refusal from another. Any other
 * section falls back to the journal texts. DisposalTest builds on the cash-out fixture: SetUp
 * clears the disposal tables, loads acquisition data, accounts, reasons, a receiver and numbering
 * keys, then fetches the three managers and writes per-workplace configuration. Helpers insert
 * acquisitions directly, build request and disposal entries, and read back cash-in lines,
 * acquisition columns, request status and a one-string snapshot of everything a disposal writes.
 */
#pragma once

#include <QStringList>

#include "cash/InterfaceCashIn.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/fixedassets/AcquisitionFixture.h"

namespace DisposalTexts {
// The managers' texts are short words, so that a test reads which refusal it got.
inline const QString kNeverApproved = "never approved";
inline const QString kHasClosed = "has closed";
inline const QString kNoAcquisition = "no acquisition";
inline const QString kAlreadyDisposed = "already disposed: %s";
inline const QString kNegative = "negative: %s";
inline const QString kNoDisposal = "no disposal";
inline const QString kReferenceChanged = "reference changed";
inline const QString kNoRequest = "no request";
inline const QString kReferred = "referred by a disposal";
inline const QString kAlreadyApproved = "already approved";
inline const QString kInsufficient = "insufficient";

// Returns only the keys of the one matching section. A section with no branch here goes to
// TJournalDatabaseTest::JournalTexts, so journal refusals still resolve to their own texts.
inline TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TFixedAssetDisposalConst::ManagerClassName()) {
        texts.Add(TFixedAssetDisposalConst::ReferenceDocumentNeverBeenApprovedKey(), kNeverApproved);
        texts.Add(TFixedAssetDisposalConst::ReferenceDocumentHasClosedKey(), kHasClosed);
        texts.Add(TFixedAssetDisposalConst::AssetAcquisitionEntryDoesNotExistKey(), kNoAcquisition);
        texts.Add(TFixedAssetDisposalConst::AssetAlreadyDisposedKey(), kAlreadyDisposed);
        texts.Add(TFixedAssetDisposalConst::NegativeDisposalValueKey(), kNegative);
        texts.Add(TFixedAssetDisposalConst::EntryDoesNotExistKey(), kNoDisposal);
        texts.Add(TFixedAssetDisposalConst::ReferenceCannotChangeKey(), kReferenceChanged);
    } else if (section == TFixedAssetDisposalRequestConst::ManagerClassName()) {
        texts.Add(TFixedAssetDisposalRequestConst::EntryDoesNotExistKey(), kNoRequest);
        texts.Add(TFixedAssetDisposalRequestConst::ReferedByDisposalDocumentKey(), kReferred);
        texts.Add(TFixedAssetDisposalRequestConst::AlreadyApprovedKey(), kAlreadyApproved);
    } else if (section == TCashInConstants::ManagerClassName()) {
        texts.Add(TCashInConstants::InsufficientCashBalanceKey(), kInsufficient);
    } else {
        return TJournalDatabaseTest::JournalTexts(section);
    }
    return texts;
}
}  // namespace DisposalTexts

// The acquisition data with disposals in W1 (base IDR, financial year 2025): the value comes into
// the bank 1110 in IDR, gains and losses go to 3420, accumulated depreciation and amortization are
// 1710 and 1720; cash-in journals of type CI under object 15, subject 11; annotation "Disposal of
// @assetno". Requests are numbered FDR-0001 ..., disposals FDS-0001 ... in W1 and W2. Every
// request, disposal and cash-in is deleted first.
class DisposalTest : public CashOut
{
protected:
    // CashOut::SetUp must run first, because everything below relies on Exec, SelectText and
    // factory being ready.
    void SetUp() override
    {
        CashOut::SetUp();
        // Item tables are cleared before their headers. The receiver table is cleared because the
        // plain INSERT below would otherwise add another receiver row on every run.
        for (const char* sql : {
                 "DELETE FROM CRV_FA_DisposalItem",
                 "DELETE FROM CRV_FA_Disposal",
                 "DELETE FROM CRV_FA_DisposalRequestItem",
                 "DELETE FROM CRV_FA_DisposalRequest",
                 "DELETE FROM CRV_CASH_CashIn",
                 "DELETE FROM CRV_FA_DisposalReceiver",
             })
            Exec(QString::fromLatin1(sql));
        // Loads the shared acquisition data through a callback, so AcquisitionData runs its SQL on
        // this fixture's connection.
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        // INSERT IGNORE keeps rows left by earlier runs without failing. The flexible keys are
        // deleted and reinserted, so the format, a length of 4 and leading zeros always hold, and
        // the first numbers come out as FDR-0001 and FDS-0001.
        for (const char* sql : {
                 "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
                 "szHierarchy) VALUES ('1110', 'Bank IDR', 1, '1', '1'), ('1610', 'Software', 1, '1', '1'), "
                 "('1710', 'Accumulated depreciation', 1, '1', '1'), ('1720', 'Accumulated amortization', 1, '1', "
                 "'1'), ('3420', 'Gain or loss on disposal', 1, '7', '7')",
                 "INSERT IGNORE INTO CRV_FA_DisposalReason (ReasonId, Reason) VALUES ('OLD', 'Obsolete')",
                 "INSERT IGNORE INTO CRV_FA_Condition (ConditionId, `Condition`) VALUES ('BROKEN', 'Broken')",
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
        // The receiver table was emptied above, so MAX picks the single row just inserted.
        receiverId = SelectText("SELECT MAX(ReceiverId) FROM CRV_FA_DisposalReceiver");
        UseSectionTexts(DisposalTexts::Texts);
        cashIn = factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
        requests = factory->Get<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
        disposals = factory->Get<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
        // Each manager setting is written for both W1 and W2, so disposals in either workplace
        // find the same accounts, keys and base currency.
        for (const char* wp : {"W1", "W2"}) {
            Config(TFixedAssetDisposalRequestConst::ManagerClassName(),
                   TFixedAssetDisposalRequestConst::FlexibleKeyIdKey(), "DISPOSALREQUEST", wp);
            Config(TFixedAssetDisposalConst::ManagerClassName(), TFixedAssetDisposalConst::FlexibleKeyIdKey(),
                   "DISPOSAL", wp);
            Config(TFixedAssetDisposalConst::ManagerClassName(), TFixedAssetDisposalConst::CashAccountIdKey(), "1110",
                   wp);
            Config(TFixedAssetDisposalConst::ManagerClassName(), TFixedAssetDisposalConst::RevenueObjectIdKey(), "3420",
                   wp);
            Config(TFixedAssetDisposalConst::ManagerClassName(), TFixedAssetDisposalConst::AnnotationKey(),
                   "Disposal of @assetno", wp);
            Config(TFixedAssetAcquisitionConst::ManagerClassName(),
                   TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey(), "1710", wp);
            Config(TFixedAssetAcquisitionConst::ManagerClassName(),
                   TFixedAssetAcquisitionConst::AmortizationAccountIdKey(), "1720", wp);
            Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR", wp);
            Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI", wp);
        }
        // The object and subject ids for system transactions are set for W1 only.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ObjectIdSystemTransactionKey(), "15", "W1");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::SubjectIdSystemTransactionKey(), "11", "W1");
        // Looks up the asset ids loaded by AcquisitionData by name. Acquisition attaches lathe to
        // W1 rows and truck to rows in any other workplace.
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
    }

    // The parameter order differs from UpdateConfig, which takes owner, workplace, key, value.
    void Config(const QString& owner, const QString& key, const QString& value, const QString& wp)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())->UpdateConfig(owner, wp, key, value);
    }

    // An acquisition written straight into its table, with the run figures a depreciation would
    // have left; returns its id.
    QString Acquisition(const char* assetNo, const char* currency, double rate, const char* cost,
                        const char* accumulated, bool tangible = true, const char* wp = "W1")
    {
        // Book value is stored as cost minus accumulated: a cost of "1000" with "400" accumulated
        // stores a BookValue of 600.
        const TAmount c = M(cost), a = M(accumulated);
        // Tangible assets post to 1510 and intangible ones to 1610. The last depreciation date of
        // 2025-05-31 lies before the request date of 2025-06-02 and the disposal date of
        // 2025-06-10.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, FixedAssetAccountId, AccumulatedDepreciationCost, BookValue, "
            "LastDepreciationDate) VALUES ('2024-01-02', '2024-01-02', %s, %s, %s, %s, %s, 60, 0, 1, %s, 'D1', 'V1', "
            "False, %s, %s, %s, %s, '2025-05-31')",
            {TSql::Text(QString::fromLatin1(wp) == "W1" ? lathe : truck), TSql::Text(assetNo), TSql::Text(currency),
             TSql::Decimal(rate), TSql::Amount(c), TSql::Text(wp), TSql::Bool(tangible),
             TSql::Text(tangible ? "1510" : "1610"), TSql::Amount(a), TSql::Amount(c - a)}));
        // Finds the new row by AssetNo, so each call needs an asset number not already in the
        // table.
        return SelectText(
            TSql::Fill("SELECT AcquisitionId FROM CRV_FA_AssetAcquisition WHERE AssetNo = %s", {TSql::Text(assetNo)}));
    }

    // Every item gets reason OLD and condition BROKEN, the two rows that SetUp inserts. An empty
    // list yields a request with no items.
    static TEntryFixedAssetDisposalRequest Request(const QStringList& acquisitionIds, const QString& wp = "W1")
    {
        TEntryFixedAssetDisposalRequest r;
        r.RequestedDate = QDate(2025, 6, 2);
        r.RequestedBy = "clerk";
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
        return r;
    }
    // A stored request of the acquisitions, approved unless said otherwise; returns its number.
    QString StoredRequest(const QStringList& acquisitionIds, bool approved = true, QString* requestId = nullptr)
    {
        // RequestId and DocumentNo are read back from r after AddEntry, so the manager fills them
        // on the entry passed in.
        TEntryFixedAssetDisposalRequest r = Request(acquisitionIds);
        requests->AddEntry(r);
        // Approval is skipped when approved is false, which leaves the request open for the
        // not-approved cases.
        if (approved)
            requests->Approve(r.RequestId, "boss");
        if (requestId)
            *requestId = r.RequestId;
        return r.DocumentNo;
    }
    // A disposal of the request with one item per (acquisition id, value).
    static TEntryFixedAssetDisposal Disposal(const QString& documentNo,
                                             const std::vector<std::pair<QString, const char*>>& items,
                                             const QString& wp = "W1")
    {
        // ReferenceId carries the request's document number, not its RequestId.
        TEntryFixedAssetDisposal d;
        d.ReferenceId = documentNo;
        d.DisposedDate = QDate(2025, 6, 10);
        d.DisposedBy = "clerk";
        d.WorkplaceId = wp;
        d.DepartmentId = "D1";
        d.DivisionId = "V1";
        d.DisposalMethodId = "SALE";
        d.Notes = "Sold";
        // One item per pair. The value string goes through M, so "250" becomes the DisposalValue
        // 250.
        for (const auto& [id, value] : items) {
            auto item = std::make_unique<TEntryFixedAssetDisposalItem>();
            item->AcquisitionId = id;
            item->ReasonId = "OLD";
            item->ConditionId = "BROKEN";
            item->DisposalValue = M(value);
            item->BookValue = M("1");  // the caller's figure, never booked
            d.Items.push_back(std::move(item));
        }
        return d;
    }
    // The lines of a cash-in as "account amount", in order.
    QStringList Lines(qint64 transactionId)
    {
        // A missing cash-in gives an empty list rather than failing. The order of lines is the
        // order of the entry's items.
        const auto doc = cashIn->GetEntry(transactionId);
        QStringList lines;
        if (doc)
            for (const auto& item : doc->Items)
                lines << item->szAccountId + " " + item->decAmount.ToString();
        return lines;
    }
    // The column name is spliced in through arg before Fill replaces %s with the id. COALESCE
    // turns NULL into '', so a DisposedDate that is not set reads as an empty string.
    QString Acq(const QString& id, const char* column)
    {
        return SelectText(
            TSql::Fill(QStringLiteral("SELECT COALESCE(%1, '') FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s")
                           .arg(QLatin1String(column)),
                       {TSql::Int(id.toLongLong())}));
    }
    // An unknown request id gives an empty QString.
    QString Status(const QString& requestId)
    {
        const auto r = requests->GetEntry(requestId);
        return r ? r->Status() : QString();
    }
    // Everything a disposal writes, with the numbering counters.
    QString State()
    {
        // Joins with '|': disposal and item counts, cash-ins with amounts, cash-in item and
        // journal item counts, cash balances, each asset with its disposed date or '-', each
        // request with its closed flag and approval date, then the numbering counters. Comparing
        // the string before and after a refused call shows whether anything was written. The
        // request group has no COALESCE, so with no requests it is NULL and CONCAT_WS drops that
        // field.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_FA_Disposal), (SELECT COUNT(*) FROM CRV_FA_DisposalItem), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szCashInId, decAmount) ORDER BY szCashInId), '') FROM "
            "CRV_CASH_CashIn), (SELECT COUNT(*) FROM CRV_CASH_CashInItem), (SELECT COUNT(*) FROM "
            "CRV_GL_JournalItem), (SELECT COALESCE(GROUP_CONCAT(CONCAT(szAccountId, decExchangeRate, decBalance) "
            "ORDER BY szAccountId), '') FROM CRV_CASH_CashBalance), (SELECT COALESCE(GROUP_CONCAT(CONCAT(AssetNo, "
            "COALESCE(DisposedDate, '-')) ORDER BY AssetNo), '') FROM CRV_FA_AssetAcquisition), (SELECT "
            "GROUP_CONCAT(CONCAT(DocumentNo, IsClosed, COALESCE(ApprovedDate, '-')) ORDER BY DocumentNo) FROM "
            "CRV_FA_DisposalRequest), (SELECT COALESCE(GROUP_CONCAT(CONCAT(szWorkplaceId, szFlexibleKeyId, "
            "intCounter)), '') FROM CRV_SYS_FlexibleKeyCounter))");
    }

    // Fetched from the factory in SetUp and null before it runs.
    ICashIn* cashIn = nullptr;
    IFixedAssetDisposalRequest* requests = nullptr;
    IFixedAssetDisposal* disposals = nullptr;
    // lathe and truck hold asset ids from AcquisitionData. receiverId is the id of the receiver
    // inserted in SetUp.
    QString lathe, truck, receiverId;
};
