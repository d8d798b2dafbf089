#pragma once

#include "ledger/AccountIdBuilder.h"
#include "ledger/InterfaceCoa.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class TDataGrid;

// Adds or edits one account of the chart of accounts.
class TDialogEditChartOfAccount : public TDialogEditEntry<TEntryCoa>
{
    Q_OBJECT
public:
    TDialogEditChartOfAccount(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditChartOfAccount() override;

    // The text of a panel of the status bar (0 to 3).
    QString PanelText(int panel) const;

    QLineEdit* edParentId;
    QPlainTextEdit* memoParentName;
    QLineEdit* edAccountId;
    QCheckBox* checkActive;
    QPlainTextEdit* memoAccountName;
    QLineEdit* edChildDigit;
    QLineEdit* edGroupDetail;
    QLabel* lblInfoDigitAvailable;
    QLabel* lblInfoAccountIdMustBeFilled;
    QStatusBar* StatusBar;
    TDataGrid* dbgBrowser;
    std::unique_ptr<TQuery> qryBrowser;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCoa> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCoa& entry) override;
    void LoadEntry() override;
    // The list is not searched again after an add: new accounts show at the next search.
    void AddEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ICoa* Coa() const;
    void edAccountIdChange();
    void edParentIdChange();
    void SetPanel(int panel, const QString& text);
    void ShowChildren(const QString& parentId);
    bool ContinuesParent(const QString& id);

    TAccountIdBuilder fBuilder{6, QStringLiteral("123")};
    QString fOldAccountId;
    std::vector<QLabel*> fPanels;
    bool fBuilding = false;
};
