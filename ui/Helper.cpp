/*
 * Holds the helpers that forms and frames share. PrepareControls walks a widget tree and styles
 * each editor by its read-only state, optionally clearing it and attaching a focus handler, while
 * it walks into containers; ApplyNumberFormat and AssignLookupButtons walk trees the same way.
 * Pick edits hold 'key ~ value' texts, built by PickText and split again by GetPickItemPart.
 * Process-wide state comes from sources the application sets: the current user and the active
 * page; the progress window lives in gProgress between OpenProgress and CloseProgress. A control
 * name's last underscore part, such as Resume, Link, DropDownList, Float or GridCurrFormat,
 * selects its treatment.
 */
#include "ui/Helper.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QThread>

#include "admin/InterfaceInputHistory.h"
#include "admin/InterfaceUser.h"
#include "framework/Amount.h"
#include "framework/Errors.h"
#include "framework/Utils.h"
#include "inventory/InterfaceProduct.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/JournalReference.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Progress.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

namespace {
// In a form a memo is one field among others: Tab moves on as everywhere else, and Ctrl+Tab types
// the tab character where one is wanted.
class TMemoTabKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    // Only Ctrl+Tab presses are taken; a read-only memo swallows them without inserting anything,
    // and plain Tab is left to the focus chain that MoveFocusOnTab sets up.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(watched); plain && !plain->isReadOnly())
            plain->insertPlainText(QStringLiteral("\t"));
        else if (auto* text = qobject_cast<QTextEdit*>(watched); text && !text->isReadOnly())
            text->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

// The property marks a memo as already handled, so preparing a form again does not install a
// second filter.
void MoveFocusOnTab(QWidget* memo)
{
    if (memo->property("crvMemoTabKeys").toBool())
        return;
    memo->setProperty("crvMemoTabKeys", true);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(memo))
        plain->setTabChangesFocus(true);
    else if (auto* text = qobject_cast<QTextEdit*>(memo))
        text->setTabChangesFocus(true);
    // The filter is a child of the memo and is deleted with it.
    memo->installEventFilter(new TMemoTabKeys(memo));
}

const QColor kReadOnlyColor(255, 255, 202);
const QColor kDropDownListColor(255, 204, 204);
// Style names are stored in each editor's styleController property, and BorderColor picks the
// border from them.
const char* kEditStyle = "EditStyleController";
const char* kReadOnlyStyle = "StyleControllerReadOnly";
const char* kAmountReadOnlyStyle = "StyleControllerAmountReadOnly";

// A function-local static that stays empty until SetCurrentUserSource is called; until then
// CurrentUser returns nullptr and the helpers that need a user do nothing.
std::function<const TEntryUser*()>& CurrentUserSource()
{
    static std::function<const TEntryUser*()> source;
    return source;
}

std::function<QWidget*()>& ActivePageSource()
{
    static std::function<QWidget*()> source;
    return source;
}

// The time, in milliseconds, that CloseProgress keeps the progress window painted before
// destroying it.
int gProgressCloseDelay = 2000;
std::unique_ptr<TFormProgress> gProgress;

// The edit style gets a blue-grey border and the amount style a navy one; the read-only style and
// any other name get black.
QString BorderColor(const QString& style)
{
    if (style == QLatin1String(kEditStyle))
        return QStringLiteral("rgb(129, 154, 197)");
    if (style == QLatin1String(kAmountReadOnlyStyle))
        return QStringLiteral("navy");
    return QStringLiteral("black");
}

// Colour and border of an editor; the style name stays readable as a property.
void Style(QWidget* w, const QColor& background, const char* style)
{
    w->setProperty("styleController", QString::fromLatin1(style));
    // A '.ClassName' selector matches only widgets of exactly that class, so inner parts of other
    // classes keep their own look; the Base colour is set in the palette as well.
    w->setStyleSheet(QStringLiteral(".%1 { border: 1px solid %2; background-color: %3; }")
                         .arg(QString::fromLatin1(w->metaObject()->className()),
                              BorderColor(QString::fromLatin1(style)), background.name()));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, background);
    w->setPalette(palette);
}

QColor WindowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

// The on-enter handler of a control, replaced when the controls are prepared again.
class TFocusHook : public QObject
{
public:
    // A child of its control that SetFocusHandler finds again by type; it runs the handler on each
    // focus-in and never consumes the event.
    TFocusHook(QWidget* control, THelper::TControlHandler handler) : QObject(control), fHandler(std::move(handler))
    {
        setObjectName(QStringLiteral("crvFocusHook"));
        control->installEventFilter(this);
    }
    void SetHandler(THelper::TControlHandler handler) { fHandler = std::move(handler); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && fHandler)
            fHandler(static_cast<QWidget*>(watched));
        return false;
    }

private:
    THelper::TControlHandler fHandler;
};

void SetFocusHandler(QWidget* control, const THelper::TControlHandler& handler)
{
    // An existing hook has its handler replaced, an empty one included, so repeated preparation
    // never stacks hooks; a new hook is made only when there is a handler to run.
    for (QObject* child : control->children())
        if (auto* hook = dynamic_cast<TFocusHook*>(child)) {
            hook->SetHandler(handler);
            return;
        }
    if (handler)
        new TFocusHook(control, handler);
}

QList<QWidget*> ChildWidgets(QObject* parent)
{
    QList<QWidget*> out;
    // Direct children only; objects that are not widgets, such as event filters, are skipped.
    for (QObject* child : parent->children())
        if (child->isWidgetType())
            out << static_cast<QWidget*>(child);
    return out;
}

bool IsResume(const QWidget* w)
{
    // Example: 'edTotal_Resume' is a resume edit; 'edResume' is not, because it has no underscore
    // before the part.
    return THelper::IsLastNamePart(w->objectName(), QStringLiteral("Resume"));
}

// Handles one control; false when it is a container to walk into.
bool PrepareControl(QWidget* w, bool clear, const THelper::TControlHandler& readOnlyHandler,
                    const THelper::TControlHandler& editableHandler)
{
    // Tests run from specific classes to general ones: QCheckBox before QAbstractButton, QListView
    // before QAbstractItemView, and TDateEdit and TButtonEdit before QLineEdit; the first match
    // decides. Returning true means handled, false means the widget is walked into.
    const bool readOnly = THelper::IsReadOnly(w);
    const auto& focusHandler = readOnly ? readOnlyHandler : editableHandler;
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        // A check box gets the read-only handler when read-only and none otherwise, which also
        // removes an earlier handler.
        SetFocusHandler(check, readOnly ? readOnlyHandler : THelper::TControlHandler());
        return true;
    }
    if (qobject_cast<QAbstractButton*>(w)) {
        SetFocusHandler(w, editableHandler);
        return true;
    }
    if (auto* list = qobject_cast<QListView*>(w)) {
        // Clearing empties only a QListWidget; a list view showing a model is left as it is.
        if (clear)
            if (auto* items = qobject_cast<QListWidget*>(list))
                items->clear();
        // Read-only lists are only tinted: they get no style sheet and no focus handler.
        if (readOnly) {
            QPalette palette = list->palette();
            palette.setColor(QPalette::Base, kReadOnlyColor);
            list->setPalette(palette);
        }
        return true;
    }
    if (qobject_cast<QAbstractItemView*>(w)) {
        SetFocusHandler(w, editableHandler);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label named like 'lbl_Link' is drawn as a link: underlined, blue, with a pointing-hand
        // cursor.
        if (THelper::IsLastNamePart(label->objectName(), QStringLiteral("Link"))) {
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::blue);
            label->setPalette(palette);
            label->setCursor(Qt::PointingHandCursor);
        }
        return true;
    }
    if (auto* date = qobject_cast<TDateEdit*>(w)) {
        Style(date, readOnly ? kReadOnlyColor : WindowColor(), readOnly ? kReadOnlyStyle : kEditStyle);
        SetFocusHandler(date, focusHandler);
        return true;
    }
    if (auto* button = qobject_cast<TButtonEdit*>(w)) {
        if (clear)
            button->clear();
        // The edit's buttons are hidden while it is read-only.
        button->SetButtonsVisible(!readOnly);
        Style(button, readOnly ? kReadOnlyColor : WindowColor(), readOnly ? kReadOnlyStyle : kEditStyle);
        SetFocusHandler(button, focusHandler);
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Masked edits never take the amount style, whatever their name.
        const bool masked = !edit->inputMask().isEmpty();
        if (clear) {
            // Currency and float edits clear through ClearValue rather than clear().
            if (auto* currency = qobject_cast<TCurrencyEdit*>(edit))
                currency->ClearValue();
            else if (auto* number = qobject_cast<TFloatEdit*>(edit))
                number->ClearValue();
            else
                edit->clear();
        }
        const char* style = readOnly ? kReadOnlyStyle : kEditStyle;
        // A resume edit keeps the navy amount border even when editable; only its background
        // follows the read-only state.
        if (!masked && IsResume(edit))
            style = kAmountReadOnlyStyle;
        Style(edit, readOnly ? kReadOnlyColor : WindowColor(), style);
        SetFocusHandler(edit, focusHandler);
        return true;
    }
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        if (clear) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
                plain->clear();
            else
                static_cast<QTextEdit*>(w)->clear();
        }
        Style(w, readOnly ? kReadOnlyColor : WindowColor(), readOnly ? kReadOnlyStyle : kEditStyle);
        SetFocusHandler(w, focusHandler);
        MoveFocusOnTab(w);
        return true;
    }
    if (auto* pick = qobject_cast<TPickEdit*>(w)) {
        if (clear)
            pick->ClearText();
        QColor color = readOnly ? kReadOnlyColor : WindowColor();
        // An editable pick edit named '..._DropDownList' is tinted pink; when read-only, the
        // read-only colour wins.
        if (!readOnly && THelper::IsLastNamePart(pick->objectName(), QStringLiteral("DropDownList")))
            color = kDropDownListColor;
        Style(pick, color, readOnly ? kReadOnlyStyle : kEditStyle);
        SetFocusHandler(pick, focusHandler);
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        if (clear) {
            // Clearing sets 0 moved into the spin box's range: with a range of 5 to 10 the value
            // becomes 5.
            if (auto* s = qobject_cast<QSpinBox*>(spin))
                s->setValue(std::clamp(0, s->minimum(), s->maximum()));
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(spin))
                d->setValue(std::clamp(0.0, d->minimum(), d->maximum()));
        }
        Style(spin, readOnly ? kReadOnlyColor : WindowColor(), readOnly ? kReadOnlyStyle : kEditStyle);
        SetFocusHandler(spin, focusHandler);
        return true;
    }
    return false;
}

void PrepareTree(QObject* root, bool clear, const THelper::TControlHandler& readOnlyHandler,
                 const THelper::TControlHandler& editableHandler)
{
    // Only widgets that PrepareControl did not handle are walked into, so the children of a
    // handled editor are never prepared on their own.
    for (QWidget* child : ChildWidgets(root))
        if (!PrepareControl(child, clear, readOnlyHandler, editableHandler))
            PrepareTree(child, clear, readOnlyHandler, editableHandler);
}

void WaitKeepingPainted(int milliseconds)
{
    // Runs pending events other than user input in slices of at most 20 ms until the deadline, so
    // windows stay painted while input is deferred. 2000 ms is about 100 slices, and 0 ms returns
    // at once.
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, deadline.remainingTime())));
    }
}

QDate EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate accepts negative years; here they are refused along with impossible dates by throwing
    // EAppError.
    if (!date.isValid() || year < 1)
        throw EAppError(QStringLiteral("Invalid argument to date encode"));
    return date;
}
}  // namespace

void THelper::SetCurrentUserSource(std::function<const TEntryUser*()> source)
{
    CurrentUserSource() = std::move(source);
}

const TEntryUser* THelper::CurrentUser()
{
    return CurrentUserSource() ? CurrentUserSource()() : nullptr;
}

QString THelper::LastNamePart(const QString& name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    // Example: 'edAmount_Float' gives 'Float'; a name without an underscore is returned whole.
    return at < 0 ? name : name.mid(at + 1);
}

bool THelper::IsLastNamePart(const QString& name, const QString& part)
{
    return LastNamePart(name).compare(part, Qt::CaseInsensitive) == 0;
}

bool THelper::IsInNameParts(const QString& text, const QString& name)
{
    QStringList parts;
    // Matches any underscore part, not only the last: 'a_Float_b' contains 'float'.
    TUtils::Split(parts, text, {QLatin1Char('_')});
    for (const QString& part : parts)
        if (part.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString THelper::PickText(const QString& key, const QString& value)
{
    // Example: key 'W01' and value 'Main' give 'W01 ~ Main'; an empty value gives just the key.
    return value.isEmpty() ? key : QStringLiteral("%1 ~ %2").arg(key, value);
}

void THelper::FillPickEdit(TPickEdit* edit, const TPairList* list, bool addBlank)
{
    // With no edit or no list nothing changes: the edit keeps its items and its text.
    if (!edit || !list)
        return;
    // The shown text stays as it was; only the items change.
    const QString text = edit->Text();
    edit->clear();
    if (addBlank)
        edit->addItem(QString());
    for (const auto& pair : *list)
        edit->addItem(PickText(pair->Key, pair->Value));
    edit->ClearText();
    edit->SetText(text);
}

void THelper::FillPickColumn(TLineGridColumn* column, const TPairList* list, bool addBlank)
{
    if (!column || !list)
        return;
    QStringList items;
    if (addBlank)
        items << QString();
    for (const auto& pair : *list)
        items << PickText(pair->Key, pair->Value);
    column->SetPickItems(items);
}

QString THelper::GetPickItemPart(const QString& text, int index)
{
    if (text.isEmpty())
        return QString();
    QStringList parts;
    TUtils::Split(parts, text, {QLatin1Char('~')});
    // Example: 'W01 ~ Main' gives 'W01' for index 0, 'Main' for 1, and an empty text for 2 or for
    // a negative index.
    return index >= 0 && index < parts.size() ? parts[index].trimmed() : QString();
}

QString THelper::GetPickKey(const TPickEdit* edit)
{
    return GetPickItemPart(edit->Text(), 0);
}

QString THelper::GetPickValue(const TPickEdit* edit)
{
    return GetPickItemPart(edit->Text(), 1);
}

void THelper::FillInputHistory(const QWidget* dialog, TPickEdit* edit, IInputHistory* history)
{
    const TEntryUser* user = CurrentUser();
    if (!user || !history)
        return;
    // Histories are kept per workplace, dialog and edit, the last two by object name; when
    // GetHistory gives no list, FillPickEdit leaves the edit as it is.
    const auto list = history->GetHistory(user->szWorkplaceId, dialog->objectName(), edit->objectName());
    FillPickEdit(edit, list.get(), false);
}

void THelper::FillInputHistories(const QWidget* dialog, const QList<TPickEdit*>& edits, IInputHistory* history)
{
    const TEntryUser* user = CurrentUser();
    if (!user || !history)
        return;
    QStringList inputIds;
    for (const TPickEdit* edit : edits)
        inputIds << edit->objectName();
    // One call serves all edits; an edit missing from the result is passed nullptr and keeps its
    // items.
    const auto lists = history->GetHistories(user->szWorkplaceId, dialog->objectName(), inputIds);
    for (TPickEdit* edit : edits) {
        const auto found = lists.find(edit->objectName());
        FillPickEdit(edit, found != lists.end() ? found->second.get() : nullptr, false);
    }
}

void THelper::LoadAccessRights(TNameValueList& list, const QString& formId, IUser* users)
{
    const TEntryUser* user = CurrentUser();
    if (!user || !users)
        return;
    // Groups and rights in one statement: every window and frame runs this when it opens.
    const auto rights = users->GetFormAccessRights(user->szUserId, formId);
    if (!rights)
        return;
    // Each right is keyed by form id followed directly by right id: 'frmSales' and 'Print' give
    // 'frmSalesPrint'. A null result leaves the list untouched.
    for (const auto& right : *rights)
        list.Add(right->szFormId + right->szAccessRightId, right->szAccessRightName);
}

QObject* THelper::FindComponentByName(QObject* root, const QString& name)
{
    // Searches depth-first over every QObject, checking each child before its own children with
    // names compared case-insensitively; the first match in child order wins.
    if (!root)
        return nullptr;
    for (QObject* child : root->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (QObject* found = FindComponentByName(child, name))
            return found;
    }
    return nullptr;
}

void THelper::CollectControlsByName(QWidget* parent, const QString& name, QList<QWidget*>& list)
{
    if (!parent)
        return;
    for (QWidget* child : ChildWidgets(parent)) {
        // A match ends the search among this parent's remaining children without entering the
        // match. Matches already found inside earlier siblings stay in the list, so it may hold
        // more than one.
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            list << child;
            return;
        }
        CollectControlsByName(child, name, list);
    }
}

QWidget* THelper::FindControlOnPage(QWidget* page, const QString& name)
{
    QList<QWidget*> found;
    CollectControlsByName(page, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

TQuery* THelper::FindBrowserQuery(QWidget* page, const QString& frameName)
{
    // nullptr when no control has that name or the control is not a data browser frame.
    auto* frame = dynamic_cast<TFrameDataBrowser*>(FindControlOnPage(page, frameName));
    return frame ? frame->qryBrowser.get() : nullptr;
}

QWidget* THelper::NextControlByTabOrder(QWidget* control)
{
    // Qt keeps one focus chain per window that wraps around; the tab order of a parent's
    // controls is their order in it from the window on, without wrapping.
    QWidget* parent = control->parentWidget();
    QWidget* window = control->window();
    bool after = false;
    // The walk stops on reaching the window again. The first later control with the same parent
    // and Tab focus is returned, or the parent when there is none.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w == control)
            after = true;
        else if (after && w->parentWidget() == parent && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return parent;
}

QString THelper::DialogNameToBrowserName(const QWidget* dialog)
{
    // Example: 'SalesDialogEdit' gives 'SalesFrameDataBrowser'; working on a copy keeps the
    // dialog's own name unchanged.
    return QString(dialog->objectName()).replace(QStringLiteral("DialogEdit"), QStringLiteral("FrameDataBrowser"));
}

void THelper::SetActivePageSource(std::function<QWidget*()> source)
{
    ActivePageSource() = std::move(source);
}

QWidget* THelper::ActivePage()
{
    // nullptr until SetActivePageSource has been called.
    return ActivePageSource() ? ActivePageSource()() : nullptr;
}

void THelper::AssignLookupButtons(QObject* root, const TLookupHandler& handler, QObject* owner)
{
    for (QWidget* child : ChildWidgets(root)) {
        if (auto* edit = qobject_cast<TButtonEdit*>(child)) {
            if (!edit->IsLookup())
                continue;
            // Every earlier connection of the signal is cut first, so running this again leaves
            // one handler per button; the new connection ends when owner is destroyed.
            QObject::disconnect(edit, &TButtonEdit::lookupRequested, nullptr, nullptr);
            QObject::connect(edit, &TButtonEdit::lookupRequested, owner, [handler](TButtonEdit* e) { handler(e); });
            continue;
        }
        if (auto* grid = qobject_cast<TLineGrid*>(child)) {
            for (TLineGridColumn* column : grid->Columns()) {
                // Only button columns marked as lookups take the handler; neither a grid's
                // children nor a button edit's are walked further.
                if (column->Kind() != TLineColumnKind::Button || !column->IsLookup())
                    continue;
                QObject::disconnect(column, &TLineGridColumn::lookupRequested, nullptr, nullptr);
                QObject::connect(column, &TLineGridColumn::lookupRequested, owner,
                                 [handler](TLineGridColumn* c) { handler(c); });
            }
            continue;
        }
        AssignLookupButtons(child, handler, owner);
    }
}

void THelper::PrepareControls(QObject* root, bool clear, const TControlHandler& readOnlyHandler,
                              const TControlHandler& editableHandler)
{
    PrepareTree(root, clear, readOnlyHandler, editableHandler);
}

void THelper::ApplyNumberFormat(QObject* root, const TEntryFormatNumber& format)
{
    for (QWidget* child : ChildWidgets(root)) {
        if (auto* edit = qobject_cast<TCurrencyEdit*>(child)) {
            // Currency edits choose by name: '_GridCurrFormat' takes the grid currency format,
            // '_Float' the float format, and every other name the currency format.
            if (IsLastNamePart(edit->objectName(), QStringLiteral("GridCurrFormat"))) {
                edit->ApplySharedFormat(format.szGridCurrencyFormat, format.intGridCurrencyDecimalPlaces);
            } else if (IsLastNamePart(edit->objectName(), QStringLiteral("Float"))) {
                edit->ApplySharedFormat(format.szFloatFormat, format.intFloatDecimalPlaces);
            } else {
                edit->ApplySharedFormat(format.szCurrencyFormat, format.intCurrencyDecimalPlaces);
            }
            continue;
        }
        if (auto* edit = qobject_cast<TFloatEdit*>(child)) {
            // Float edits with a rate name take the rate format; all others take the float format.
            if (TGridNumberFormat::IsRateName(edit->objectName()))
                edit->ApplySharedFormat(format.szRateFormat, format.intRateDecimalPlaces);
            else
                edit->ApplySharedFormat(format.szFloatFormat, format.intFloatDecimalPlaces);
            continue;
        }
        if (auto* lines = qobject_cast<TLineGrid*>(child)) {
            lines->SetNumberFormat(format);
            continue;
        }
        if (auto* grid = qobject_cast<TDataGrid*>(child)) {
            // The grid gives columns named "_Float" the float format and rates the rate format itself.
            grid->SetNumberFormat({format.szGridCurrencyFormat, format.intGridCurrencyDecimalPlaces,
                                   format.szFloatFormat, format.intFloatDecimalPlaces, format.szRateFormat,
                                   format.intRateDecimalPlaces});
            continue;
        }
        ApplyNumberFormat(child, format);
    }
}

// An item view is read-only when it has no edit triggers. Widgets without their own read-only
// state report the readOnly property that SetReadOnly sets, and a missing property means editable.
bool THelper::IsReadOnly(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly();
    if (auto* pick = qobject_cast<const TPickEdit*>(control))
        return pick->IsReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->isReadOnly();
    if (auto* view = qobject_cast<const QAbstractItemView*>(control))
        return view->editTriggers() == QAbstractItemView::NoEditTriggers;
    return control->property("readOnly").toBool();
}

void THelper::SetReadOnly(QWidget* control, bool readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->setReadOnly(readOnly);
    else if (auto* pick = qobject_cast<TPickEdit*>(control))
        pick->SetReadOnly(readOnly);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(readOnly);
    else {
        // A check box keeps its state: the mouse cannot reach it and its focus moves on.
        control->setProperty("readOnly", readOnly);
        // Mouse events pass through the widget, so a click cannot change it.
        control->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    }
}

bool THelper::ListContains(const QStringList& list, const QString& text)
{
    // List items are trimmed before comparing; text is not.
    for (const QString& item : list)
        if (item.trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool THelper::IsAnyGroupInList(const TEntryList<TEntryUserGroup>& groups, const QString& groupIds)
{
    return ::IsAnyGroupInList(groups, groupIds);
}

// Example: '0.00;-0.00' with prefix 'Sum' and a blank gives 'Sum 0.00;Sum -0.00'.
QString THelper::PrefixList(const QString& displayFormat, const QString& prefix, bool withBlank)
{
    QStringList parts;
    TUtils::Split(parts, displayFormat, {QLatin1Char(';')});
    const QString head = withBlank ? prefix + QLatin1Char(' ') : prefix;
    for (QString& part : parts)
        part.prepend(head);
    return parts.join(QLatin1Char(';'));
}

QString THelper::ExpandKeyTemplate(const QString& keyTemplate, const QDate& date)
{
    const TEntryUser* user = CurrentUser();
    // With no current user, the template gets an empty workplace id.
    return TUtils::ExpandKeyTemplate(keyTemplate, date, user ? user->szWorkplaceId : QString());
}

QDate THelper::ParseConfigurationDate(const QString& text)
{
    QStringList parts;
    TUtils::Split(parts, text, {QLatin1Char('-')});
    // The text must be year-month-day in three parts. A part that is not a number reads as 0,
    // which EncodeDate refuses as a year, a month or a day.
    if (parts.size() != 3)
        throw EAppError(QStringLiteral("Invalid format of configuration date."));
    auto number = [](const QString& part) { return part.trimmed().toInt(); };  // not a number: 0
    return EncodeDate(number(parts[0]), number(parts[1]), number(parts[2]));
}

bool THelper::IsValidValue(const QString& value, const QString& typeName)
{
    // Type names are compared lowercased, and an unknown type accepts every value.
    const QString type = typeName.toLower();
    const QString trimmed = value.trimmed();
    bool ok = true;
    if (type == QLatin1String("datetime")) {
        try {
            // Dates are checked by parsing and catching the EAppError; the untrimmed value is
            // passed because each part is trimmed there.
            ParseConfigurationDate(value);
        } catch (const EAppError&) {
            ok = false;
        }
    } else if (type == QLatin1String("float")) {
        double number = 0;
        ok = TUtils::TryParseFloat(trimmed, number);
    } else if (type == QLatin1String("integer")) {
        trimmed.toInt(&ok);
    } else if (type == QLatin1String("currency")) {
        TAmount amount;
        ok = TAmount::TryParse(trimmed, amount);
    } else if (type == QLatin1String("boolean")) {
        // A boolean is 'true' or 'false' in any case, or any number, such as 1 or 0.
        ok = trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
             trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        if (!ok)
            trimmed.toDouble(&ok);
    }
    return ok;
}

QString THelper::ActionName(int action)
{
    return JournalActionName(action);
}

QString THelper::JoinPair(const QString& a, const QString& b)
{
    QStringList parts;
    TUtils::Split(parts, QStringLiteral("%1|%2").arg(a, b), {QLatin1Char('|')});
    // Example: 'a' and 'b' give 'a, b'; a split into any other number of parts gives an empty
    // text.
    return parts.size() == 2 ? parts[0] + QStringLiteral(", ") + parts[1] : QString();
}

bool THelper::SplitJournalReference(const QString& reference, QDate& date, QString& transactionTypeId,
                                    QString& objectId, int& sequence)
{
    return TJournalReference::Split(reference, date, transactionTypeId, objectId, sequence);
}

void THelper::SetJournalItemsSequence(TEntryJournal& journal, int sequence)
{
    for (auto& item : journal.Items)
        item->intSequence = sequence;
}

QString THelper::CustomerAddressText(const TCustomerAddress& c, bool withPhone)
{
    const QString line1 = TUtils::Coalesce(c.szBuilding_1, c.szBuilding_2);
    const QString line2 = TUtils::Coalesce(c.szStreet_1, c.szStreet_2);
    QString phone;
    if (withPhone) {
        const QString number = TUtils::Coalesce(c.szPhoneNumber_1, c.szPhoneNumber_2);
        if (!number.isEmpty())
            phone = QStringLiteral("Phone: %1").arg(number);
    }
    const QString country = c.szCountryId.isEmpty() ? QString() : QStringLiteral(", %1").arg(c.szCountryId);
    // Lines are joined by CRLF, and trimming drops the empty lines left at the ends, such as the
    // phone line when there is no phone. The country is upper-cased together with its comma, and
    // one trailing comma is cut before the final period is added.
    QString text = QStringLiteral("%1\r\n%2\r\n%3 %4 %5\r\n%6")
                       .arg(line1, line2, c.szCityId, c.szPostalCode, country.toUpper(), phone)
                       .trimmed();
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text + QLatin1Char('.');
}

QString THelper::WorkplaceAddressText(const TEntryWorkplace& w)
{
    // The last line ends in a period even when the country is empty; trimming removes only the
    // whitespace at the ends.
    return QStringLiteral("%1\r\n%2 %3\r\n%4.")
        .arg(w.szAddress, w.szCity, w.szPostalCode, w.szCountry.toUpper())
        .trimmed();
}

QString THelper::ProductSpecText(const QStringList& categoryItemIds)
{
    // Always gives exactly 20 ids joined by commas: extra ids are cut and missing ones are padded
    // with empty texts, so 3 ids give those 3 followed by 17 empty fields.
    QStringList ids = categoryItemIds.mid(0, 20);
    while (ids.size() < 20)
        ids << QString();
    return ids.join(QLatin1Char(','));
}

QString THelper::ProductSpecText(const TEntryProduct& product)
{
    QStringList ids;
    // kProductCategoryItemIds lists member pointers of TEntryProduct, which are read in its order.
    for (auto member : kProductCategoryItemIds)
        ids << product.*member;
    return ProductSpecText(ids);
}

void THelper::OpenProgress()
{
    // Replaces any window opened before; processEvents lets the new window paint before the
    // caller's work starts.
    gProgress = std::make_unique<TFormProgress>();
    gProgress->show();
    QApplication::processEvents();
}

void THelper::ShowProgress(int value, const QString& text)
{
    // Updates the window TFormProgress::Current returns, and does nothing when there is none. The
    // value is clamped, so 150 shows 100.
    TFormProgress* window = TFormProgress::Current();
    if (!window)
        return;
    window->repaint();
    window->Gauge->setValue(std::clamp(value, 0, 100));
    window->lblProgress->setText(text);
    window->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void THelper::CloseProgress()
{
    // Keeps the finished window on screen for the delay, still repainting, before destroying it.
    WaitKeepingPainted(gProgressCloseDelay);
    gProgress.reset();
}

TFormProgress* THelper::Progress()
{
    return TFormProgress::Current();
}

void THelper::SetProgressCloseDelay(int milliseconds)
{
    // A delay of 0 closes the window at once, because the wait's deadline has already passed.
    gProgressCloseDelay = milliseconds;
}
