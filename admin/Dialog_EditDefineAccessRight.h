#pragma once

#include <memory>

#include "framework/Query.h"
#include "ui/Dialog_Edit.h"

class QLineEdit;
class TLineGrid;
class TPickEdit;

// Grants the rights of one group, form by form: one ticked row per right granted. It stays open
// after a save, so that further forms can follow.
class TDialogEditDefineAccessRight : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditDefineAccessRight(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditDefineAccessRight() override;

    QLineEdit* edGroupId;
    TPickEdit* cbFormId;
    TLineGrid* dbgAccessRight;
    std::unique_ptr<TMemTable> tbmAccessRight;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    void UpdateEntry() override;
    void AddEntry() override {}
    void Save() override;

private:
    void FormChanged(const QString& formId);
};
