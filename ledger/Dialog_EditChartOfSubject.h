#pragma once

#include "ledger/AccountIdBuilder.h"
#include "ledger/InterfaceCos.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class TButtonEdit;
class TDataGrid;

// Adds or edits one subject of the user's workplace and the employee it stands for.
class TDialogEditChartOfSubject : public TDialogEditEntry<TEntryCos>
{
    Q_OBJECT
public:
    TDialogEditChartOfSubject(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditChartOfSubject() override;

    // The text of a panel of the status bar (0 to 3).
    QString PanelText(int panel) const;

    QLineEdit* edParentId;
    QPlainTextEdit* memoParentName;
    QLineEdit* edSubjectId;
    QCheckBox* checkActive;
    QPlainTextEdit* memoSubjectName;
    QLineEdit* edChildDigit;
    QLineEdit* edGroupDetail;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    QLabel* lblInfoSubjectIdMustBeFilled;
    QStatusBar* StatusBar;
    TDataGrid* dbgBrowser;
    std::unique_ptr<TQuery> qryBrowser;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCos> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCos& entry) override;
    void LoadEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ICos* Cos() const;
    QString WorkplaceId() const;
    void edSubjectIdChange();
    void edParentIdChange();
    void edEmployeeIdExit();
    void ShowChildren(const QString& parentId);
    bool ContinuesParent(const QString& id);

    // Subject ids keep the dots typed or pasted into them.
    TAccountIdBuilder fBuilder{4, QStringLiteral("1"), false};
    QString fOldWorkplaceId;
    QString fOldSubjectId;
    std::vector<QLabel*> fPanels;
    bool fBuilding = false;
};
