#include "admin/Dialog_DataRetriever.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QVBoxLayout>

#include "admin/Dialog_EditDataRetrieverShiftQuery.h"
#include "admin/Frame_DataRetriever.h"
#include "framework/InterfaceFactoryObject.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"

namespace {
TDataRetrieverValues WindowValues(const TSqlValue& goodStockTypes, const TSqlValue& additionalEx2,
                                  const TSqlValue& additionalEx, const QString& additional)
{
    TDataRetrieverValues values;
    values.additional = additional;
    values.additionalEx = additionalEx;
    values.additionalEx2 = additionalEx2;
    values.goodStockTypes = goodStockTypes;
    return values;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool MovesRows(const QKeyEvent* key)
{
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

// What a lookup is for, as its window captions the control: the grid column's caption, a label
// whose buddy the control is, or the label of the form row that holds it; empty without one.
QString CaptionOf(QWidget* window, QObject* control)
{
    if (auto* column = qobject_cast<TLineGridColumn*>(control))
        return column->Caption;
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget || !window)
        return QString();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == widget)
            return label->text();
    for (QFormLayout* form : window->findChildren<QFormLayout*>())
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            const bool holds =
                field && (field->widget() == widget || (field->layout() && field->layout()->indexOf(widget) >= 0));
            if (holds && label && qobject_cast<QLabel*>(label->widget()))
                return static_cast<QLabel*>(label->widget())->text();
        }
    return QString();
}

// The lookup behind every lookup button: run the dialog, write the key field of the chosen row
// into the control the lookup's query belongs to (a button edit's text, a data-aware edit's
// dataset, a grid button column's cell of the current row).
void OpenLookupDialog(QWidget* window, TAncestorBase& base, QObject* control)
{
    TDialogDataRetriever dialog(base.Name(), base.LookupGoodStockTypes, base.LookupAdditionalEx2,
                                base.LookupAdditionalEx, base.LookupAdditional, control->objectName());
    // Titled by what it looks up, so that a lookup over another window says which field it fills.
    const QString caption = CaptionOf(window, control).trimmed().remove(QRegularExpression(QStringLiteral(":$")));
    const QString title = dialog.FormTexts().Value(QStringLiteral("Caption__Title"));
    dialog.setWindowTitle(caption.isEmpty() ? title : QStringLiteral("%1 - %2").arg(title, caption));
    // The target may go away while the dialog runs (a window closing behind it).
    QPointer<QObject> target = THelper::FindComponentByName(window, dialog.LastUsed()->szRetrieverId);
    const QStringList lines = dialog.Retrieve();
    // The key field of the query the rows came from: the user may have switched it meanwhile.
    if (lines.isEmpty() || !dialog.LastUsed())
        return;
    const QString keyField = dialog.LastUsed()->szKeyField;
    TNameValueList row;
    for (const QString& line : lines)
        row.Add(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    // The target knows the key by its field name; the row may show it under a column name in words.
    const QString column = TDataRetrieverLookup::KeyColumn(dialog.LastUsed()->szFields, keyField);
    if (auto* lookupTarget = dynamic_cast<ILookupTarget*>(target.data()))
        lookupTarget->WriteLookupKey(keyField, row.Value(column));
}

const bool kLookupOpenerInstalled = [] {
    TAncestorBase::SetLookupOpener(OpenLookupDialog);
    return true;
}();
}  // namespace

TDialogDataRetriever::TDialogDataRetriever(const QString& formId, const TSqlValue& goodStockTypes,
                                           const TSqlValue& additionalEx2, const TSqlValue& additionalEx,
                                           const QString& additional, const QString& retrieverId)
    : TDialogAncestor(QStringLiteral("DialogDataRetriever")), FormId(formId), RetrieverId(retrieverId)
{
    FrameDataRetriever = new TFrameDataRetriever(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FrameDataRetriever);
    resize(640, 440);
    InitializeForm();

    LookupGoodStockTypes = goodStockTypes;
    LookupAdditionalEx2 = additionalEx2;
    LookupAdditionalEx = additionalEx;
    LookupAdditional = additional;
    LoadTexts();

    connect(FrameDataRetriever->bSearchDefault, &QPushButton::clicked, this,
            &TDialogDataRetriever::bSearchDefaultClick);
    connect(FrameDataRetriever->bShiftQuery, &QPushButton::clicked, this, &TDialogDataRetriever::bShiftQueryClick);
    connect(FrameDataRetriever->bRetrieve, &QPushButton::clicked, this, &TDialogDataRetriever::Choose);
    connect(FrameDataRetriever->dbgRetriever, &TDataGrid::EnterPressed, this, &TDialogDataRetriever::Choose);
    connect(FrameDataRetriever->dbgRetriever, &TDataGrid::DoubleClicked, this, &TDialogDataRetriever::Choose);

    if (IFactoryObject* factory = Factory())
        QueryManager = factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    if (!QueryManager)  // no data module: there is no stored query to run
        throw EAppError(NoLastUsedText);
    fLookup = std::make_unique<TDataRetrieverLookup>(
        *QueryManager, FormId, RetrieverId, WindowValues(goodStockTypes, additionalEx2, additionalEx, additional),
        NoLastUsedText);
    fLookup->ReadLastUsed();
    Search();
    setFocusProxy(FrameDataRetriever->dbgRetriever->View());
    FrameDataRetriever->dbgRetriever->View()->setFocus();
}

void TDialogDataRetriever::LoadTexts()
{
    ShiftTitle = FormTexts().Value(QStringLiteral("TitleEdit__DialogEditDataRetrieverShiftQuery"));
    NoLastUsedText = FormTexts().Value(QStringLiteral("MessageError__LastUsedQueryNeverBeInitiated"));
}

void TDialogDataRetriever::Search()
{
    try {
        fLookup->Search(FrameDataRetriever->qryRetriever, FrameDataRetriever->edKeyword->text());
    } catch (...) {
        // The dataset may be closed by now: the grid must not keep showing rows it no longer has.
        FrameDataRetriever->ShowRows();
        throw;
    }
    FrameDataRetriever->ShowRows();
}

void TDialogDataRetriever::bSearchDefaultClick()
{
    try {
        Search();
    } catch (const EAbort&) {
    } catch (const EAppError& e) {
        TDialogs::Error(e.Message());
    }
}

void TDialogDataRetriever::bShiftQueryClick()
{
    // The switch changes the lookup for every user, so it is a right of its own.
    Guard(FrameDataRetriever->bShiftQuery, [this] {
        TDialogEditDataRetrieverShiftQuery shift(FormId, ShiftTitle, RetrieverId);
        // The grid keeps its rows; the next search runs the query chosen now.
        shift.OnSaved = [this](TDialogEdit*) { fLookup->ReadLastUsed(); };
        shift.exec();
    });
}

void TDialogDataRetriever::Choose()
{
    done(TModalResult::mrYes);
}

QStringList TDialogDataRetriever::Retrieve()
{
    if (exec() != TModalResult::mrYes || FrameDataRetriever->qryRetriever.FieldCount() == 0)
        return {};
    if (!FrameDataRetriever->MoveToCurrentRow())
        return {};
    return TDataRetrieverLookup::RowLines(FrameDataRetriever->qryRetriever);
}

bool TDialogDataRetriever::KeyDownHook(QKeyEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    QLineEdit* keyword = FrameDataRetriever->edKeyword;
    QTreeView* rows = FrameDataRetriever->dbgRetriever->View();
    if (focused == keyword && IsEnter(event)) {
        bSearchDefaultClick();
        if (FrameDataRetriever->dbgRetriever->RowCount() > 0)
            rows->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (focused == keyword && MovesRows(event)) {
        rows->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(rows, &copy);
        return true;
    }
    // Typing in the grid goes on in the keyword.
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (focused == rows && printable) {
        keyword->setFocus(Qt::OtherFocusReason);
        keyword->insert(event->text());
        return true;
    }
    return false;
}

void TDialogDataRetriever::reject()
{
    done(TModalResult::mrCancel);
}
