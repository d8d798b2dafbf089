/*
 * Adds or edits a numbering scheme kept for the current user's workplace: an id, a format with
 * placeholders, a prefix, a counter and a digit length. Each change to the format recomputes the
 * largest allowed digit length as the format limit minus the format's fixed length. Validate,
 * ReadEntry, NewEntry and SaveEntry are the entry dialog's hooks, and each of them works in the
 * user's workplace. In add mode each save resets the controls, prefilled with the format just
 * saved. In edit mode the save keeps the stored counter unless the user changed it.
 */
#include "admin/Dialog_EditFlexibleKey.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <limits>

#include "framework/InterfaceCommon.h"
#include "ui/NamedControl.h"

TDialogEditFlexibleKey::TDialogEditFlexibleKey(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditFlexibleKey"), entryKey, title, mode, kFlexibleKeyFields)
{
    auto* form = new QFormLayout;
    edFlexibleKeyId = NewNamed<QLineEdit>(this, "edFlexibleKeyId");
    edFlexibleKeyId->setMaxLength(25);
    edFormat = NewNamed<QLineEdit>(this, "edFormat");
    edFormat->setMaxLength(255);
    edPrefix = NewNamed<QLineEdit>(this, "edPrefix");
    edPrefix->setMaxLength(255);
    edCounter = NewNamed<QSpinBox>(this, "edCounter");
    edLength = NewNamed<QSpinBox>(this, "edLength");
    checkReset = NewNamed<QCheckBox>(this, "checkReset");
    checkLeadingZero = NewNamed<QCheckBox>(this, "checkLeadingZero");
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    for (QWidget* w : QList<QWidget*>{edFlexibleKeyId, edFormat, edPrefix})
        AddCaptionedRow(form, w);
    lblCounter = AddCaptionedRow(form, edCounter);
    AddCaptionedRow(form, edLength);
    form->addRow(checkReset);
    form->addRow(checkLeadingZero);
    AddCaptionedRow(form, memoDescription);
    BodyLayout()->addLayout(form);

    connect(edFormat, &QLineEdit::textChanged, this, &TDialogEditFlexibleKey::FormatChanged);
    connect(edPrefix, &QLineEdit::textChanged, this, &TDialogEditFlexibleKey::FormatChanged);

    Bind(edFlexibleKeyId, &TEntryFlexibleKey::szFlexibleKeyId);
    Bind(edFormat, &TEntryFlexibleKey::szFormat);  // before the length, whose limit it sets
    Bind(edPrefix, &TEntryFlexibleKey::szPrefix);
    if (!IsAddMode())  // a new scheme has no counter yet: it starts at 0
        Bind(edCounter, &TEntryFlexibleKey::intCounter);
    Bind(edLength, &TEntryFlexibleKey::intLength);
    Bind(checkReset, &TEntryFlexibleKey::isReset);
    Bind(checkLeadingZero, &TEntryFlexibleKey::isLeadingZero);
    Bind(memoDescription, &TEntryFlexibleKey::szDescription);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    ResetControls();
    // After a save in add mode the controls go back to their starting values, prefilled with the
    // saved format, and focus returns to the id for the next scheme.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode()) {
            ResetControls();
            edFlexibleKeyId->setFocus();
        }
    };
}

// With format INV-@year@counter, @year adds 4 and is removed, @counter is removed, and INV- counts
// 4, giving 8. @year_yy is tried before @year, because @year would otherwise match its first five
// letters and leave _yy counted as text. Each take removes every occurrence, so a repeated
// placeholder counts once.
int TDialogEditFlexibleKey::FixedLength(const QString& format, const QString& workplaceId)
{
    QString work = format;
    int length = 0;
    const auto take = [&work](const char* placeholder) {
        const QString p = QString::fromLatin1(placeholder);
        if (!work.contains(p, Qt::CaseInsensitive))
            return false;
        work.remove(p, Qt::CaseInsensitive);
        return true;
    };
    if (take("@year_yy"))
        length = 2;
    if (take("@year"))
        length += 4;
    if (take("@month"))
        length += 2;
    // @workplace counts as many characters as the user's workplace id has, and zero when there is
    // no user.
    if (take("@workplace"))
        length += int(workplaceId.size());
    // The counter adds nothing here; its width is the digit length, which FormatChanged bounds.
    take("@counter");
    return length + int(work.size());
}

IFlexibleKey* TDialogEditFlexibleKey::FlexibleKey() const
{
    return Manager<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
}

QString TDialogEditFlexibleKey::UserWorkplaceId() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

// Only edit mode lets the user type a counter; a new scheme starts at 0. FormatChanged runs after
// the minimum of 1 is set, because the maximum it computes is never allowed below that minimum.
void TDialogEditFlexibleKey::ResetControls()
{
    edFormat->setText(fLastFormat);
    edCounter->setRange(0, std::numeric_limits<int>::max());
    edCounter->setValue(0);
    edCounter->setEnabled(!IsAddMode());
    lblCounter->setEnabled(!IsAddMode());
    edLength->setMinimum(1);
    FormatChanged();
    edLength->setValue(1);
    checkReset->setChecked(true);
    checkLeadingZero->setChecked(false);
}

// If the limit is 25 and the fixed length is 8, the digit length may go up to 17. A fixed length
// at or past the limit leaves a maximum of 1. Lowering the maximum also pulls a larger current
// value down to it.
void TDialogEditFlexibleKey::FormatChanged()
{
    const int room =
        TCommonConstants::FlexibleKeyFormatLimit() - FixedLength(edFormat->text().trimmed(), UserWorkplaceId());
    edLength->setMaximum(std::max(edLength->minimum(), room));
}

// The checks stop at the first failure, and the refusal points at the control involved. The id
// must be unique only when adding, and only within the user's workplace.
TRefusal TDialogEditFlexibleKey::Validate()
{
    const QString id = edFlexibleKeyId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__FlexibleKeyIdMustbeFilled"), edFlexibleKeyId);
    if (IsAddMode() && FlexibleKey()->IsEntryExist(UserWorkplaceId(), id))
        return Refuse(QStringLiteral("MessageError__FlexibleKeyIdIsAlreadyExisting"), edFlexibleKeyId);
    const QString format = edFormat->text().trimmed();
    if (format.isEmpty())
        return Refuse(QStringLiteral("MessageError__FormatMustBeFilled"), edFormat);
    // The fixed length is checked here against its own maximum, separate from the format limit
    // that bounds the length field.
    if (FixedLength(format, UserWorkplaceId()) > TFlexibleKeyConstants::MaxFixedLength())
        return Refuse(QStringLiteral("MessageError__MaxLenghtExceeded"), edFormat,
                      {QString::number(TFlexibleKeyConstants::MaxFixedLength())});
    if (edLength->value() == 0)
        return Refuse(QStringLiteral("MessageError__MinimumLengthIsOneDigit"), edLength);
    return Accepted();
}

std::unique_ptr<TEntryFlexibleKey> TDialogEditFlexibleKey::ReadEntry(const QString& key)
{
    return FlexibleKey()->GetEntry(UserWorkplaceId(), key);
}

void TDialogEditFlexibleKey::NewEntry(TEntryFlexibleKey& entry)
{
    entry.szWorkplaceId = UserWorkplaceId();
    entry.szLastPrefix.clear();
    entry.intCounter = 0;
}

void TDialogEditFlexibleKey::SaveEntry(const TEntryFlexibleKey& entry)
{
    if (IsAddMode()) {
        FlexibleKey()->AddEntry(entry);
        // The format is kept so that the next reset in add mode starts from it.
        fLastFormat = entry.szFormat;
    } else if (entry.intCounter != fLoadedCounter) {
        FlexibleKey()->UpdateEntry(entry);
    } else {
        // The user left the counter alone: documents numbered while the dialog was open keep
        // their numbers, and the next one follows them instead of repeating one.
        TEntryFlexibleKey current = entry;
        // If the stored scheme can't be read, the counter shown in the dialog is written instead.
        if (const auto stored = FlexibleKey()->GetEntry(entry.szWorkplaceId, entry.szFlexibleKeyId))
            current.intCounter = stored->intCounter;
        FlexibleKey()->UpdateEntry(current);
    }
}

void TDialogEditFlexibleKey::EntryLoaded(const TEntryFlexibleKey& entry)
{
    // The loaded counter is kept so SaveEntry can tell whether the user changed it. The id is the
    // key, so it becomes read-only.
    fLoadedCounter = entry.intCounter;
    edFlexibleKeyId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
