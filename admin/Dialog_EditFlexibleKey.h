#pragma once

#include "admin/InterfaceFlexibleKey.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Adds or edits one numbering scheme of the user's workplace. A number has at most 25 characters,
// of which the format without its counter may take 20.
class TDialogEditFlexibleKey : public TDialogEditEntry<TEntryFlexibleKey>
{
    Q_OBJECT
public:
    TDialogEditFlexibleKey(const QString& entryKey, const QString& title, int mode);

    // The length of a number of the format without its counter: each kind of placeholder counts
    // once with the width it expands to, whatever its letter case; the rest counts as written.
    static int FixedLength(const QString& format, const QString& workplaceId);

    QLineEdit* edFlexibleKeyId;
    QLineEdit* edFormat;
    QLineEdit* edPrefix;
    QSpinBox* edCounter;
    QSpinBox* edLength;
    QCheckBox* checkReset;
    QCheckBox* checkLeadingZero;
    QPlainTextEdit* memoDescription;
    QLabel* lblCounter;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryFlexibleKey> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryFlexibleKey& entry) override;
    void NewEntry(TEntryFlexibleKey& entry) override;
    void EntryLoaded(const TEntryFlexibleKey& entry) override;

private:
    IFlexibleKey* FlexibleKey() const;
    qint64 fLoadedCounter = 0;
    QString UserWorkplaceId() const;
    void ResetControls();
    void FormatChanged();
    QString fLastFormat;
};
