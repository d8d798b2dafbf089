/*
 * Builds a form that pairs a product id with a lot id and a note, shows the product's name
 * read-only beside the id, and passes the entry to the product lot manager. Leaving the id field
 * fills the name, and Validate treats an empty name as an unknown product. An existing lot is read
 * by the two ids of the browser's current row; once it is loaded both ids are locked, so only the
 * note stays editable.
 */
#include "inventory/Dialog_EditProductLot.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "inventory/InterfaceProduct.h"
#include "ui/ButtonEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/NamedControl.h"

TDialogEditProductLot::TDialogEditProductLot(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditProductLot"), entryKey, title, mode, kProductLotFields)
{
    auto* form = new QFormLayout;
    edProductId = NewNamed<TButtonEdit>(this, "edProductId");
    edProductId->setMaxLength(25);
    edProductName = NewNamed<QLineEdit>(this, "edProductName");
    edProductName->setReadOnly(true);
    edLotId = NewNamed<QLineEdit>(this, "edLotId");
    edLotId->setMaxLength(50);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    for (QWidget* w : QList<QWidget*>{edProductId, edProductName, edLotId, memoNote})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edProductId, &TEntryProductLot::szProductId);
    Bind(edProductName, &TEntryProductLot::szProductName);
    Bind(edLotId, &TEntryProductLot::szLotId);
    Bind(memoNote, &TEntryProductLot::szNote);
    // Runs when editing of the id finishes, through Attempt like the other handlers.
    connect(edProductId, &QLineEdit::editingFinished, this, [this] { Attempt([this] { edProductIdExit(); }); });
    // After each save the cursor returns to the product id, ready for the next lot.
    OnSaved = [this](TDialogEdit*) { edProductId->setFocus(); };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IProductLot* TDialogEditProductLot::ProductLot() const
{
    return Manager<IProductLot>(TProductLotConstants::ManagerClassName());
}

IProduct* TDialogEditProductLot::Product() const
{
    return Manager<IProduct>(TProductConstants::ManagerClassName());
}

void TDialogEditProductLot::edProductIdExit()
{
    const QString id = edProductId->text().trimmed();
    // A locked id keeps the name that came with the loaded entry.
    if (!id.isEmpty() && !edProductId->isReadOnly())
        edProductName->setText(Product()->GetProductName(id));
}

TRefusal TDialogEditProductLot::Validate()
{
    // The name shown belongs to the id typed now, also when the user saves without leaving the id.
    edProductIdExit();
    const QString productId = edProductId->text().trimmed();
    if (productId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductIdMustBeFilled"), edProductId);
    if (edProductName->text().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductDoesNotExist"), edProductId);
    const QString lotId = edLotId->text().trimmed();
    if (lotId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__LotIdMustBeFilled"), edLotId);
    // Only the product and lot pair must be new; the same lot id under another product passes.
    if (IsAddMode() && ProductLot()->IsEntryExist(productId, lotId))
        return Refuse(QStringLiteral("MsgErr__ProductLotEntryIsExisting"), edLotId);
    return Accepted();
}

std::unique_ptr<TEntryProductLot> TDialogEditProductLot::ReadEntry(const QString&)
{
    // The key argument is ignored; without a data browser frame nothing is read and the result is
    // null.
    auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    return list ? ProductLot()->GetEntry(list->Value("szProductId"), list->Value("szLotId")) : nullptr;
}

void TDialogEditProductLot::SaveEntry(const TEntryProductLot& entry)
{
    if (IsAddMode())
        ProductLot()->AddEntry(entry);
    else
        ProductLot()->UpdateEntry(entry);
}

void TDialogEditProductLot::EntryLoaded(const TEntryProductLot&)
{
    edProductId->setReadOnly(true);
    edLotId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
