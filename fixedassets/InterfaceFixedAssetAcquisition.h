#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, configuration owner and language section of the acquisition manager, with the keys
// of its settings and messages. The keys are spelled as the settings catalogue has them.
class TFixedAssetAcquisitionConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetAcquisition"); }
    static QString DefaultAmortizationAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - default - amortization");
    }
    static QString DefaultDepreciationAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - default - depreciation");
    }
    static QString DefaultAmortizationOpponentAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - default - amortization opponent");
    }
    static QString DefaultDepreciationOpponentAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - default - depreciation opponent");
    }
    static QString TangibleDepreciationCostAccountIdKey()
    {
        return QStringLiteral("Depreciation - account id - depreciation cost - tangiable");
    }
    static QString ParentAmortizationAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - parent - amortization");
    }
    static QString ParentDepreciationAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - parent - depreciation");
    }
    static QString ParentAmortizationOpponentAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - parent - amortization opponent");
    }
    static QString ParentDepreciationOpponentAccountIdKey()
    {
        return QStringLiteral("Acquisition - account id - parent - depreciation opponent");
    }
    static QString StraightLineQualifierKey()
    {
        return QStringLiteral("Acquisition - depreciation method id - qualifier - straight line");
    }
    static QString DecliningBalanceQualifierKey()
    {
        return QStringLiteral("Acquisition - depreciation method id - qualifier - declining balance");
    }
    static QString DepreciationObjectIdKey() { return QStringLiteral("Depreciation - object id"); }
    static QString DepreciationTransactionTypeIdKey() { return QStringLiteral("Depreciation - transaction type id"); }
    static QString AmortizationAccountIdKey() { return QStringLiteral("Depreciation - account id - amortization"); }
    static QString AccumulatedDepreciationAccountIdKey()
    {
        return QStringLiteral("Depreciation - account id - accumulated depreciation");
    }
    static QString DepreciationAnnotationKey() { return QStringLiteral("Depreciation - annotation"); }
    static QString UseFiscalDepreciationKey() { return QStringLiteral("Depreciation - use fiscal depreciation?"); }
    static QString NoAssetDefinedKey() { return QStringLiteral("Exception__NoAssetDefined"); }
    static QString DepreciationAlreadyUptodateKey() { return QStringLiteral("Exception__DepreciationAlreadyUptodate"); }
    static QString IntangibleDepreciationCostAccountIdKey()
    {
        return QStringLiteral("Depreciation - account id - depreciation cost - intangiable");
    }
    static QString AcquisitionAnnotationKey() { return QStringLiteral("Acquisition - annotation"); }
    static QString ProgressLabelKey() { return QStringLiteral("Caption__ProgressLabel"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Acquisition - flexible key id"); }

    // Messages of this system's own checks, in the manager's section.
    static QString EntryDoesNotExistKey() { return QStringLiteral("Exception__EntryDoesNotExist"); }
    // "%s": the asset number of the acquisition whose journal is posted.
    static QString JournalPostedKey() { return QStringLiteral("Exception__AcquisitionJournalPosted"); }
    static QString CashOutNotFoundKey() { return QStringLiteral("Exception__CashOutNotFound"); }
    static QString DepreciationNotReadyKey() { return QStringLiteral("Exception__DepreciationNotAvailable"); }
    // "%s": the key of the journal setting that is empty.
    static QString DepreciationSettingMissingKey() { return QStringLiteral("Exception__DepreciationSettingMissing"); }
};

// An asset of a workplace taken into use: its cost in its currency, the book it belongs to, its
// accounts and life. The rate is kept to four decimals (RoundedRate), so that the row, the
// cash-out and every base amount use the same rate.
class TEntryFixedAssetAcquisition : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetAcquisition)
public:
    // The rate as it is stored: rounded to four decimals, half away from zero.
    static double RoundedRate(double rate) { return TAmount::FromDouble(rate).ToDouble(); }

    bool IsTangiable = true;
    QDate AcquisitionDate;
    TAmount SalvageValue;
    qint32 UsefulLife = 0;
    QString CashOutReferenceId;  // no column: the transaction id of the cash-out, as text
    QString FixedAssetOpponentAccountId;
    QString AssetId;
    QString DepartmentId;
    QString DivisionId;
    QString UomClassId;
    QString AcquisitionId;
    QString WorkplaceName;
    QString DepreciationMethodName;
    QString UomId;
    QString DepreciationMethodId;
    QString FixedAssetOpponentAccountName;
    QString WorkplaceId;
    QString ReferenceNo;
    QString DepartmentName;
    QString DivisionName;
    QString AssetNo;
    QString Notes;
    QDate StartUsageDate;
    QDate DisposedDate;
    TAmount AcquisitionCost;
    QString FixedAssetAccountName;
    QString FixedAssetAccountId;
    double ExchangeRate = 0;
    QString CurrencyId;
    QString AssetName;
    bool IsFiscal = false;
    QDate LastDepreciationDate;
    TAmount AccumulatedDepreciationCost;
    TAmount DepreciationCost;
    bool IsExpired = false;
    TAmount BookValue;
};

// Against FixedAsset_AssetAcquisition: the id, then the written members in the order the adding
// procedure takes them; the rest only read.
inline const TFieldMap<TEntryFixedAssetAcquisition> kFixedAssetAcquisitionFields = {
    {"AcquisitionId", &TEntryFixedAssetAcquisition::AcquisitionId},
    {"AcquisitionDate", &TEntryFixedAssetAcquisition::AcquisitionDate},
    {"StartUsageDate", &TEntryFixedAssetAcquisition::StartUsageDate},
    {"ReferenceNo", &TEntryFixedAssetAcquisition::ReferenceNo},
    {"AssetId", &TEntryFixedAssetAcquisition::AssetId},
    {"AssetNo", &TEntryFixedAssetAcquisition::AssetNo},
    {"CurrencyId", &TEntryFixedAssetAcquisition::CurrencyId},
    {"ExchangeRate", &TEntryFixedAssetAcquisition::ExchangeRate},
    {"AcquisitionCost", &TEntryFixedAssetAcquisition::AcquisitionCost},
    {"UsefulLife", &TEntryFixedAssetAcquisition::UsefulLife},
    {"UomClassId", &TEntryFixedAssetAcquisition::UomClassId},
    {"UomId", &TEntryFixedAssetAcquisition::UomId},
    {"SalvageValue", &TEntryFixedAssetAcquisition::SalvageValue},
    {"DepreciationMethodId", &TEntryFixedAssetAcquisition::DepreciationMethodId},
    {"WorkplaceId", &TEntryFixedAssetAcquisition::WorkplaceId},
    {"DepartmentId", &TEntryFixedAssetAcquisition::DepartmentId},
    {"DivisionId", &TEntryFixedAssetAcquisition::DivisionId},
    {"IsFiscal", &TEntryFixedAssetAcquisition::IsFiscal},
    {"IsTangiable", &TEntryFixedAssetAcquisition::IsTangiable},
    {"FixedAssetAccountId", &TEntryFixedAssetAcquisition::FixedAssetAccountId},
    {"FixedAssetOpponentAccountId", &TEntryFixedAssetAcquisition::FixedAssetOpponentAccountId},
    {"Notes", &TEntryFixedAssetAcquisition::Notes},
    {"WorkplaceName", &TEntryFixedAssetAcquisition::WorkplaceName, TFieldUse::Read},
    {"DepreciationMethodName", &TEntryFixedAssetAcquisition::DepreciationMethodName, TFieldUse::Read},
    {"FixedAssetOpponentAccountName", &TEntryFixedAssetAcquisition::FixedAssetOpponentAccountName, TFieldUse::Read},
    {"DepartmentName", &TEntryFixedAssetAcquisition::DepartmentName, TFieldUse::Read},
    {"DivisionName", &TEntryFixedAssetAcquisition::DivisionName, TFieldUse::Read},
    {"FixedAssetAccountName", &TEntryFixedAssetAcquisition::FixedAssetAccountName, TFieldUse::Read},
    {"AssetName", &TEntryFixedAssetAcquisition::AssetName, TFieldUse::Read},
    {"DisposedDate", &TEntryFixedAssetAcquisition::DisposedDate, TFieldUse::Read},
    {"LastDepreciationDate", &TEntryFixedAssetAcquisition::LastDepreciationDate, TFieldUse::Read},
    {"AccumulatedDepreciationCost", &TEntryFixedAssetAcquisition::AccumulatedDepreciationCost, TFieldUse::Read},
    {"DepreciationCost", &TEntryFixedAssetAcquisition::DepreciationCost, TFieldUse::Read},
    {"IsExpired", &TEntryFixedAssetAcquisition::IsExpired, TFieldUse::Read},
    {"BookValue", &TEntryFixedAssetAcquisition::BookValue, TFieldUse::Read},
};

// One depreciation period of one acquisition, built by the depreciation run.
class TEntryFixedAssetDepreciation : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDepreciation)
public:
    QDate DepreciationDate;
    TAmount AccumulatedDepreciationCost;
    TAmount DepreciationCost;
    qint32 DayCount = 0;
    QString AcquisitionId;
    QString JournalReferenceId;
    QString WorkplaceId;
    QString UserId;
    QString AssetNo;
    double ExchangeRate = 0;
    bool IsTangiable = false;
    TAmount BookValue;
};

// What a disposal needs of an acquisition; the three amounts in the base currency.
class TEntryFixedAssetAcquisitionHelperDisposal : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetAcquisitionHelperDisposal)
public:
    TAmount AccumulatedDepreciationCost;
    TAmount AcquisitionCost;
    TAmount BookValue;
    QString AcquisitionId;
    QString FixedAssetAccountId;
    double ExchangeRate = 0;
    bool IsTangiable = false;
};

// The acquisitions. An acquisition of the booked book (the setting "Depreciation - use fiscal
// depreciation?" of its workplace names it) is paid by a cleared cash-out with its journal. Add,
// update and delete each commit once or leave nothing; the readers give nullptr when nothing is
// found.
class IFixedAssetAcquisition : public IManager
{
public:
    // 1-4: reading. The list holds both books, disposed acquisitions included.
    virtual std::unique_ptr<TEntryFixedAssetAcquisition> GetEntry(const QString& acquisitionId) = 0;
    virtual std::unique_ptr<TEntryList<TEntryFixedAssetAcquisition>> GetEntryList(const QString& workplaceId) = 0;
    // The latest day any depreciation run covered, in any workplace; an invalid date when none.
    virtual QDate GetDepreciationDateLast() = 0;
    virtual std::unique_ptr<TEntryFixedAssetAcquisitionHelperDisposal> GetEntryHelperDisposal(
        const QString& acquisitionId) = 0;
    // 5-7: writing. AddEntry gives the record its AssetNo, AcquisitionId, rounded rate and, for
    // the booked book, CashOutReferenceId. Once any run has taken place, UpdateEntry changes the
    // notes only.
    virtual void AddEntry(TEntryFixedAssetAcquisition& entry) = 0;
    virtual void UpdateEntry(const TEntryFixedAssetAcquisition& entry) = 0;
    // Only an acquisition of the workplace; its cash-out, period journals and periods go with it.
    virtual void DeleteEntry(const QString& workplaceId, const QString& acquisitionId) = 0;
    // 8: the depreciation run of the workplace.
    virtual void Depreciate(const QString& workplaceId, const QString& userId) = 0;
    // 9: sets (or, with an invalid date, clears) the disposed date inside the caller's transaction.
    virtual void UpdateDisposedDate_woc(const QString& acquisitionId, const QDate& disposedDate) = 0;
    // 10: the depreciation report's rows.
    virtual void PrepareDataBrowserDepreciation(TQuery& dataset, const TBrowseFilter& filter) = 0;
};
