#pragma once

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QWidget;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Adds or edits an acquisition of the user's workplace. Accounts are offered below the parents the
// settings name for a tangible or an intangible asset, and are asked for only when the
// acquisition belongs to the booked book (it is then paid by a cash-out from the paying account).
// After an add the dialog stays open with the pickers, rate and life as they were. Once any
// depreciation has run, only the notes can change.
class TDialogEditFixedAssetAcquisition : public TDialogEditEntry<TEntryFixedAssetAcquisition>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetAcquisition(const QString& entryKey, const QString& title, int mode);

    TDateEdit* edAcquistionDate;
    TDateEdit* edStartUsageDate;
    QLineEdit* edReferenceNo;
    QLineEdit* edAssetNo;
    TButtonEdit* edAssetId;
    QLineEdit* edAssetName;
    TPickEdit* edDepartment_DropdownList;
    TPickEdit* edDivision_DropdownList;
    QCheckBox* checkFiscalAsset;
    QCheckBox* checkIsTangiable;
    QTabWidget* pgcDetail;
    QWidget* tsDepreciationDetail;
    QWidget* tsAccountDetail;
    QWidget* tsNotes;
    TPickEdit* edDepreciationMethod_DropdownList;
    TPickEdit* edCurrencyId_DropdownList;
    QCheckBox* checkUseBaseCurrencyId;
    TFloatEdit* edExchangeRate_Float;
    TFloatEdit* edExchangeRateCurrent_Float;
    TCurrencyEdit* edAcquisitionCost;
    TCurrencyEdit* edAcquisitionCostBase;
    TCurrencyEdit* edSalvageValue;
    TCurrencyEdit* edSalvageValueBase;
    QSpinBox* edUsefulLifeYears;
    QSpinBox* edUsefulLifeMonths;
    TPickEdit* edFixedAssetAccountId_DropdownList;
    TPickEdit* edFixedAssetOpponentAccountId_DropdownList;
    QPlainTextEdit* edNotes;

    void edAcquistionDateExit();
    void edAssetIdExit();
    void edDepartment_DropdownListChange();
    void checkIsTangiableChange();
    void edCurrencyId_DropdownListChange();
    void checkUseBaseCurrencyIdChange();
    void edAcquisitionCostExit();

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryFixedAssetAcquisition> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryFixedAssetAcquisition& entry) override;
    void EntryLoaded(const TEntryFixedAssetAcquisition& entry) override;

private:
    struct TKeptState
    {
        QString department, division, method, currency, fixedAssetAccount, opponentAccount;
        double rate = 0, currentRate = 0;
        int years = 1, months = 0;
        bool useBaseCurrency = false;
    };
    IFixedAssetAcquisition* Acquisitions() const;
    QString UserWorkplaceId() const;
    QString Setting(const QString& key) const;
    bool IsBaseCurrency(const QString& currencyId) const;
    bool BookedBookIsFiscal() const;
    bool IsBookedBook() const;
    void BuildLayout();
    void ConnectHandlers();
    void FillLists();
    void ProposeExchangeRate();
    void StartNextEntry();
    void MakeAllButNotesReadOnly();

    TKeptState fKept;
    QString fBaseCurrencyId;
    QString fCurrencyViewFormat;
    QString fUomClassId, fUomId;
    std::unique_ptr<TPairList> fFixedAssetAccounts[2], fOpponentAccounts[2];  // [0] intangible, [1] tangible
    QString fDefaultFixedAssetAccount[2], fDefaultOpponentAccount[2];
};
