/*
 * Declares the dialog that adds or edits one TEntryCoo over the generic entry dialog. The entry is
 * read, validated, saved and loaded through the overridden hooks, and typed keys pass through
 * eventFilter. The grid below the form shows, through its own query, the entries returned for a
 * parent id. The public widget pointers and PanelText let code outside read what the form and the
 * four status panels show.
 */
#pragma once

#include "ledger/AccountIdBuilder.h"
#include "ledger/InterfaceCoo.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class TDataGrid;

// Adds or edits one object of the user's workplace.
class TDialogEditChartOfObject : public TDialogEditEntry<TEntryCoo>
{
    Q_OBJECT
public:
    TDialogEditChartOfObject(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditChartOfObject() override;

    // The text of a panel of the status bar (0 to 3).
    QString PanelText(int panel) const;

    QLineEdit* edParentId;
    QPlainTextEdit* memoParentName;
    QLineEdit* edObjectId;
    QCheckBox* checkActive;
    QPlainTextEdit* memoObjectName;
    QLineEdit* edChildDigit;
    QLineEdit* edGroupDetail;
    QLabel* lblInfoObjectIdMustBeFilled;
    QStatusBar* StatusBar;
    TDataGrid* dbgBrowser;
    // dbgBrowser is a raw pointer, while the query it displays is owned here through unique_ptr,
    // so the destructor has to decide which of the two goes first.
    std::unique_ptr<TQuery> qryBrowser;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCoo> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCoo& entry) override;
    void LoadEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ICoo* Coo() const;
    QString WorkplaceId() const;
    void edObjectIdChange();
    void edParentIdChange();
    void ShowChildren(const QString& parentId);
    bool ContinuesParent(const QString& id);

    TAccountIdBuilder fBuilder{4, QStringLiteral("1")};
    QString fOldWorkplaceId;
    QString fOldObjectId;
    std::vector<QLabel*> fPanels;
    bool fBuilding = false;
};
