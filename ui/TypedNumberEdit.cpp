#include "ui/TypedNumberEdit.h"

#include <QFocusEvent>
#include <QTimer>

#include "framework/DataModule.h"
#include "ui/Dialogs.h"
#include "ui/LanguageCaptions.h"

namespace {
// Focus that moves because the user went elsewhere in the window; not a box or another window
// taking it for a while, nor the window closing.
bool UserLeaves(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason;
}
}  // namespace

TTypedNumberEdit::TTypedNumberEdit(QWidget* parent) : QLineEdit(parent) {}

QString TTypedNumberEdit::InvalidNumberText(const QString& section, const QString& example)
{
    TdmApp* dm = TdmApp::Instance();
    const QString text =
        dm ? dm->SectionTexts(section).Value(QStringLiteral("MessageError__InvalidNumber")) : QString();
    return FormatText(text.isEmpty() ? QStringLiteral("This is not a valid number (for example %s).") : text,
                      {example});
}

bool TTypedNumberEdit::AcceptTyped()
{
    if (!fEditing)
        return true;
    if (!TypedTextIsNumber()) {
        Refuse();
        return false;
    }
    Commit();
    return true;
}

void TTypedNumberEdit::Refuse()
{
    if (fRefusing)
        return;
    fRefusing = true;
    TDialogs::Error(InvalidText());
    fRefusing = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TTypedNumberEdit::focusInEvent(QFocusEvent* event)
{
    // Back from a box or a refusal: the typed text stays.
    if (!fEditing) {
        fEditing = !isReadOnly();
        ShowValue();
    }
    QLineEdit::focusInEvent(event);
    if (fEditing)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TTypedNumberEdit::focusOutEvent(QFocusEvent* event)
{
    if (fEditing) {
        // A text that is no number stays as typed; the user who moves on is told so.
        if (!TypedTextIsNumber()) {
            QLineEdit::focusOutEvent(event);
            if (UserLeaves(event->reason()))
                Refuse();
            return;
        }
        Commit();
        fEditing = false;
    }
    ShowValue();
    QLineEdit::focusOutEvent(event);
}
