#pragma once

#include <functional>
#include <memory>

#include "admin/InterfaceTips.h"
#include "ui/Dialog_Edit.h"

class QCheckBox;
class QPlainTextEdit;

// Shows tips one at a time in the given language, with Previous and Next and a box saying whether
// the tips shall appear again; the caller stores that answer through OnClosed.
class TDialogEditTips : public TDialogEdit
{
    Q_OBJECT
public:
    // With a list, the dialog shows copies of its tips; without, the tips of the class (every
    // class when empty) stored for no workplace.
    TDialogEditTips(const TTipsList* tips, const QString& languageName, const QString& classId);

    // Runs the dialog modally from the current tip; OnClosed then hears the modal result and the
    // box's state. Returns the modal result.
    int ShowTips();
    std::function<void(int modalResult, bool showInFuture)> OnClosed;

    QPlainTextEdit* memoTips;
    QLabel* Image1;
    QPushButton* bPreviousTips;
    QPushButton* bNextTips;
    QCheckBox* checkFutureShow;

    int CurrentIndex() const { return fIndex; }

public slots:
    void bPreviousTipsClick();
    void bNextTipsClick();

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override {}
    void UpdateEntry() override {}
    void AddEntry() override {}

private:
    void ShowTip();
    void SetButtons();

    ITips* fTipsManager = nullptr;
    QString fLanguage;
    std::unique_ptr<TTipsList> fTips;
    int fIndex = 0;
};
