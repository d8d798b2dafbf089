/*
 * Browses numbering schemes keyed by workplace id and scheme id. Each row also gets two computed
 * true/false columns and a composite key. A Reset button is added to the action row and enabled
 * only while the query has rows. Clicking it asks for confirmation, resets the current row's
 * counter through the flexible-key manager and reads the list again. Deleting a record uses both
 * key fields of the row.
 */
#include "admin/Frame_DataBrowserFlexibleKey.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "admin/Dialog_EditFlexibleKey.h"
#include "admin/InterfaceFlexibleKey.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/LanguageCaptions.h"
#include "ui/WindowRegistry.h"

namespace {
IFlexibleKey* FlexibleKey()
{
    return TAncestorBase::Manager<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
}

// Turns a numeric field into the text True or False. Any nonzero integer gives True, and a
// non-numeric cell converts to 0 and gives False. Example: isReset 2 shows True.
TCalculatedColumn Flag(const char* field, const char* source)
{
    return {QString::fromLatin1(field),
            [source](const TQuery& dataset, int row) {
                return CellText(dataset, row, source).toLongLong() != 0 ? QStringLiteral("True")
                                                                        : QStringLiteral("False");
            },
            TColumnKind::Boolean};
}

// Joins the workplace id and the scheme id with " ~ ". Example: W1 and INV give "W1 ~ INV".
TCalculatedColumn CompositeKey()
{
    return {QStringLiteral("CompositeKey"), [](const TQuery& dataset, int row) {
                return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                       CellText(dataset, row, "szFlexibleKeyId");
            }};
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserFlexibleKey)

TFrameDataBrowserFlexibleKey::TFrameDataBrowserFlexibleKey(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserFlexibleKey"),
          {.keyFields = {"szWorkplaceId", "szFlexibleKeyId"},
           .calculated = {CompositeKey(), Flag("Reset", "isReset"), Flag("LeadingZero", "isLeadingZero")},
           .columns = {"szFlexibleKeyId", "szFormat", "szPrefix", "intCounter", "intLength", "Reset", "LeadingZero"},
           .confirmFields = {"szFlexibleKeyId", "szFormat"},
           .dialog = EditDialog<TDialogEditFlexibleKey>(),
           .simpleSearchOnly = true},
          parent)
{
    // Parented to the action panel, and placed right after Print only when the panel's layout is a
    // QHBoxLayout.
    bReset = new QPushButton(pnlAction);
    bReset->setObjectName(QStringLiteral("bReset"));
    bReset->setEnabled(false);
    if (auto* layout = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        layout->insertWidget(layout->indexOf(bPrint) + 1, bReset);
    // The click is checked again for enabled and visible, then ResetCounter runs under Guard with
    // the button.
    connect(bReset, &QPushButton::clicked, this, [this] {
        if (bReset->isEnabled() && bReset->isVisible())
            Guard(bReset, [this] { ResetCounter(); });
    });
    InitializeBrowser();
}

void TFrameDataBrowserFlexibleKey::Refresh()
{
    FlexibleKey()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFlexibleKey::DeleteRecord()
{
    FlexibleKey()->DeleteEntry(Value("szWorkplaceId"), Value("szFlexibleKeyId"));
}

void TFrameDataBrowserFlexibleKey::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Reset is usable only while the list has rows.
    bReset->setEnabled(qryBrowser->RecordCount() > 0);
}

void TFrameDataBrowserFlexibleKey::ResetCounter()
{
    if (qryBrowser->Eof())
        return;
    const QString workplaceId = Value("szWorkplaceId");
    const QString id = Value("szFlexibleKeyId");
    // The scheme id fills in the question, and anything but Yes stops here.
    const QString question = FormatText(FrameTexts().Value(QStringLiteral("Confirmation__ResetCounter")), {id});
    if (TDialogs::Confirm(question) != TModalResult::mrYes)
        return;
    FlexibleKey()->Reset(workplaceId, id);
    // Read again so the list shows the reset counter.
    RefreshAgain();
}
