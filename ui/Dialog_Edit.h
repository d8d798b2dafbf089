#pragma once

#include <functional>

#include "ui/Dialog_Ancestor.h"

#include <QStringList>
#include <QVBoxLayout>

class QFrame;
class QLabel;
class QPushButton;

// A dialog's answer to "may this be saved?": accepted, or refused with the message key of the
// dialog's texts (its "%s" places filled with args) and the control the user must correct.
struct TRefusal
{
    QString key;
    QWidget* focus = nullptr;
    QStringList args;
    bool Refused() const { return !key.isEmpty(); }
};

// The base of every dialog that adds or edits a record. In add mode (0) each successful save
// clears the inputs for the next record and the dialog stays open; in edit mode (1) a successful
// save closes it with mrYes. A failed save shows its error and keeps the input.
//
// A descendant builds its controls into BodyLayout(), calls InitializeForm(), and supplies
// Validate, LoadEntry, UpdateEntry and AddEntry. A throw from the last two is shown by the base.
// Dialogs over one record derive from TDialogEditEntry, which does the last three itself.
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
    // Checks the inputs; a refusal stops the save, and the base shows its message, brings the
    // control's page forward and focuses it.
    virtual TRefusal Validate() = 0;
    // Runs before Validate on Add and Save; false stops the save (the reason has been shown).
    virtual bool BeforeValidate() { return true; }
    // Runs before Cancel closes the dialog; false keeps it open.
    virtual bool CanClose() { return true; }
    static TRefusal Accepted() { return {}; }
    static TRefusal Refuse(const QString& key, QWidget* focus = nullptr, const QStringList& args = {})
    {
        return {key, focus, args};
    }
    void ShowRefusal(const TRefusal& refusal);
    // Makes the list that opened the dialog search again, so a new or changed row shows.
    void RefreshBrowser();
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
