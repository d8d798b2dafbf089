/*
 * Free helpers for the document dialog template: store a record member's value into a line table
 * field by its type, turn bound controls and line cells into one comparable text, ask whether to
 * discard changes, and tell finished statuses.
 */
#include "ui/Dialog_EditDocument.h"

#include "reference/InterfaceDocumentStatus.h"
#include "ui/Dialogs.h"

namespace DocumentDialog {

void SetField(TField field, const QVariant& value)
{
    // Amounts are tested first, as their own registered type; any type no branch names (an int, a
    // qint64) is stored as an integer through toLongLong.
    if (value.userType() == qMetaTypeId<TAmount>())
        field.SetAsAmount(value.value<TAmount>());
    else if (value.userType() == QMetaType::Double)
        field.SetAsFloat(value.toDouble());
    else if (value.userType() == QMetaType::Bool)
        field.SetAsBoolean(value.toBool());
    else if (value.userType() == QMetaType::QDate)
        field.SetAsDate(value.toDate());
    else if (value.userType() == QMetaType::QDateTime)
        field.SetAsDateTime(value.toDateTime());
    else if (value.userType() == QMetaType::QString)
        field.SetAsString(value.toString());
    else
        field.SetAsInteger(value.toLongLong());
}

QString Fingerprint(const std::vector<QWidget*>& controls, TMemTable* lines)
{
    QStringList parts;
    for (QWidget* control : controls) {
        const QVariant value = ControlValue(control);
        parts << (value.userType() == qMetaTypeId<TAmount>() ? value.value<TAmount>().ToString() : value.toString());
    }
    // Lines count only when the table exists and is open; a cell without a value gets a
    // placeholder part, so it differs from a cell holding empty text.
    if (lines && lines->Active())
        for (int row = 0; row < lines->RowCount(); ++row)
            for (int column = 0; column < lines->FieldCount(); ++column)
                parts << lines->Cell(row, column).value_or(QStringLiteral("\x01"));
    return parts.join(QChar(0x1f));
}

bool ConfirmDiscard(TDialogEdit& dialog)
{
    return TDialogs::Confirm(dialog.FormTexts().Value(QStringLiteral("Confirmation__DiscardChanges"))) ==
           TModalResult::mrYes;
}

bool IsFinishedStatus(const QString& status)
{
    // Surrounding spaces and letter case are ignored, so a status stored with trailing blanks
    // still counts as finished.
    const QString s = status.trimmed();
    return s.compare(TDocumentStatusConstants::StatusClosed(), Qt::CaseInsensitive) == 0 ||
           s.compare(TDocumentStatusConstants::StatusCanceled(), Qt::CaseInsensitive) == 0;
}

}  // namespace DocumentDialog
