#pragma once

#include <functional>

#include "ui/Dialog_Ancestor.h"

class QFrame;
class QLabel;
class QPushButton;
#include <QVBoxLayout>

// The base of every dialog that adds or edits a record. In add mode (0) each successful save
// clears the inputs for the next record and the dialog stays open; in edit mode (1) a successful
// save closes it with mrYes. A failed save shows its error and keeps the input.
//
// A descendant builds its controls into BodyLayout(), calls InitializeForm(), and supplies
// Validate, LoadEntry, UpdateEntry and AddEntry. A throw from the last two is shown by the base.
class TDialogEdit : public TDialogAncestor
{
    Q_OBJECT
public:
    TDialogEdit(const QString& name, const QString& entryKey, const QString& title, int mode);

    bool IsAddMode() const { return Mode == 0; }
    // The list frame named after this dialog ("DialogEdit" -> "FrameDataBrowser") on the main
    // window's active page, or nullptr.
    QWidget* FindBrowserFrame() const;

    IUser* EditUserManager = nullptr;
    IConfiguration* EditConfigurationManager = nullptr;
    std::function<void(TDialogEdit* sender)> OnSaved;
    const int Mode;
    const QString EntryKey;
    bool CheckAccessOnSave = false;
    QWidget* BrowserFrame = nullptr;

    QFrame* pnlTitle;
    QLabel* lblTitle;
    QFrame* pnlAction;
    QPushButton* bAdd;
    QPushButton* bCancel;
    QPushButton* bSave;

public slots:
    // The handler of both Add and Save: record, check when asked, validate, save.
    void bAddClick();
    void bCancelClick();

protected:
    // Checks the inputs and shows its own message when one is wrong; false stops the save.
    virtual bool Validate() = 0;
    virtual void LoadEntry() = 0;
    virtual void UpdateEntry() = 0;
    virtual void AddEntry() = 0;
    // Message texts from FormTexts(); runs during creation.
    virtual void LoadTexts() {}
    virtual void Save();

    void PrepareAddMode();
    void PrepareEditMode();
    QVBoxLayout* BodyLayout() const { return fBody; }

    void CreateForm() override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QString fTitle;
    QVBoxLayout* fBody;
    bool fLoaded = false;
    bool fFocusPlaced = false;
};
