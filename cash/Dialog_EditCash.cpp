/*
 * Builds and runs the controls that a cash document dialog shares: a header with cash account,
 * object, dates, giro and currency fields, a line grid over the in-memory lines table, and a
 * resume of the current line and the totals. BuildForm creates the controls and wires them, and
 * StartForm reads the settings and fills the cash account list. After that, ShowLoaded follows a
 * load and ClearForNext follows a save; the dialog calls the three validators before saving.
 * Names, symbols and currencies go through a cache keyed by kind and id, which Know fills from a
 * loading document and Looked reads. The Loading flag keeps defaults and rate proposals from
 * overwriting what is being loaded.
 */
#include "cash/Dialog_EditCash.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "ledger/InterfaceCos.h"
#include "reference/InterfaceCurrency.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// Each of these helpers fetches its manager on every call.
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}
ICoo* Coo()
{
    return TAncestorBase::Manager<ICoo>(TCooConstants::ManagerClassName());
}
ICos* Cos()
{
    return TAncestorBase::Manager<ICos>(TCosConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

// The third member is left empty.
TRefusal Refusal(const QString& key, QWidget* focus)
{
    return {key, focus, {}};
}

// A name or id looked up once while a document loads: its controls ask for the same one again.
QString Looked(const QString& kind, const QString& id, const std::function<QString()>& read)
{
    // The cache key joins kind and id with a newline, for example "account currency\n1101"; read
    // builds the value handed to TWindowOpen::Once for that key.
    return *TWindowOpen::Once<QString>(kind + QLatin1Char('\n') + id,
                                       [&] { return std::make_shared<const QString>(read()); });
}

// What a loading document brought along, for its controls to look up.
void Know(const QString& kind, const QString& id, const QString& value)
{
    // Uses the same key form as Looked, so a value put here is the one Looked finds.
    TWindowOpen::Put<QString>(kind + QLatin1Char('\n') + id, std::make_shared<const QString>(value));
}

QString AccountCurrency(const QString& account)
{
    return Looked(QStringLiteral("account currency"), account, [&] { return Coa()->GetCurrencyId(account); });
}

// The workplace is part of the kind, so a subject id is named only within one workplace; the full
// key is kind, workplace and subject id joined by newlines.
QString SubjectNameKind(const QString& workplaceId)
{
    return QStringLiteral("subject name\n") + workplaceId;
}

// The form's settings, other than the owner's annotation text.
QList<TConfigKey> SharedSettings()
{
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString currency = TCurrencyConstants::ManagerClassName();
    // StartForm reads the results by position, 0 to 5 in this order, and appends the owner's
    // annotation text as 6, so reordering this list shifts every setting it reads.
    return {{common, TCommonConstants::CashAndBankParentAccountIdKey()},
            {common, TCommonConstants::DefaultIdForTheObjectKey()},
            {common, TCommonConstants::DefaultIdForTheSubjectKey()},
            {common, TCommonConstants::CurrencyViewFormatKey()},
            {currency, TCurrencyConstants::ExchangeRateDisplayFormatKey()},
            {currency, TCurrencyConstants::ExchangeRateDecimalPlacesKey()}};
}

// Come with the settings every window base reads: the dialog's creation needs no statement of its own.
const bool cashFormSettingsDeclared = [] {
    // Runs during the program's static initialization, before any dialog exists; the bool only
    // serves to run this lambda. The cash-out and cash-in owners both declare the annotation
    // setting under the cash-out key name.
    for (const TConfigKey& key : SharedSettings())
        TWindowOpen::DeclareSetting(key.szObjectId, key.szConfigId);
    for (const QString& owner : {TCashOutConstants::ManagerClassName(), TCashInConstants::ManagerClassName()})
        TWindowOpen::DeclareSetting(owner, TCashOutConstants::AnnotationConstantTextKey());
    return true;
}();
}  // namespace

// The dialog and names are stored first: the callbacks wired below use fDialog, and
// ValidateGiroAndLines uses fNoLinesKey.
void TCashDocumentForm::BuildForm(TDialogEdit* dialog, QVBoxLayout* body, const TCashDialogNames& names)
{
    fDialog = dialog;
    fNoLinesKey = names.noLinesKey;
    fOwner = names.owner;
    tbmLines.AddField(QStringLiteral("szAccountId"), TFieldType::String);
    tbmLines.AddField(QStringLiteral("szAnnotation"), TFieldType::String);
    tbmLines.AddField(QStringLiteral("decAmount"), TFieldType::Decimal);
    tbmLines.AddField(QStringLiteral("szSubjectId"), TFieldType::String);
    tbmLines.AddField(QStringLiteral("intTranscItemId"), TFieldType::Integer);
    // Not shown: the rest of the line record, so that a line reads back through its field map.
    tbmLines.AddField(QStringLiteral("szWorkplaceId"), TFieldType::String);
    tbmLines.AddField(QStringLiteral("intTransactionId"), TFieldType::Integer);
    tbmLines.AddField(QStringLiteral("szAccountName"), TFieldType::String);
    tbmLines.AddField(QStringLiteral("szSubjectName"), TFieldType::String);
    // Opened after every field is added and before the grid is bound to it.
    tbmLines.Open();

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    edCashAccount = NewNamed<TPickEdit>(dialog, "edCashAccount");
    edCashAccount->SetDropDownList(true);
    edPersonName = NewNamed<TButtonEdit>(dialog, names.person);
    edAnnotation = NewNamed<QLineEdit>(dialog, "edAnnotation");
    edObjectId = NewNamed<TButtonEdit>(dialog, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(dialog, "edObjectName");
    edObjectName->setReadOnly(true);
    edCashId = NewNamed<QLineEdit>(dialog, "edCashId");
    edCashId->setReadOnly(true);
    dateDate = NewNamed<TDateEdit>(dialog, "dateDate");
    edDocReference = NewNamed<QLineEdit>(dialog, "edDocReference");
    dateDocDate = NewNamed<TDateEdit>(dialog, "dateDocDate");
    checkPostDated = NewNamed<QCheckBox>(dialog, "checkPostDated");
    edGiroNumber = NewNamed<QLineEdit>(dialog, "edGiroNumber");
    dateDueDate = NewNamed<TDateEdit>(dialog, "dateDueDate");
    edCurrencyId = NewNamed<QLineEdit>(dialog, "edCurrencyId");
    edCurrencyId->setReadOnly(true);
    checkUseBaseCurrency = NewNamed<QCheckBox>(dialog, "checkUseBaseCurrency");
    // Starts disabled; CurrencyChanged sets whether it is checked.
    checkUseBaseCurrency->setEnabled(false);
    edExchangeRate = NewNamed<TFloatEdit>(dialog, "edExchangeRate");
    edOriginalExchangeRate = NewNamed<TFloatEdit>(dialog, "edOriginalExchangeRate");
    edOriginalExchangeRate->setReadOnly(true);

    AddCaptionedRow(left, edCashAccount);
    AddCaptionedRow(left, edPersonName);
    AddCaptionedRow(left, edAnnotation);
    auto* object = new QHBoxLayout;
    object->addWidget(edObjectId);
    object->addWidget(edObjectName, 1);
    left->addRow(NewNamed<QLabel>(dialog, "lblObjectId"), object);
    AddCaptionedRow(left, edDocReference);
    AddCaptionedRow(left, dateDocDate);
    AddCaptionedRow(right, edCashId);
    AddCaptionedRow(right, dateDate);
    right->addRow(checkPostDated);
    lblGiroNumber = AddCaptionedRow(right, edGiroNumber);
    lblDueDate = AddCaptionedRow(right, dateDueDate);
    AddCaptionedRow(right, edCurrencyId);
    right->addRow(checkUseBaseCurrency);
    AddCaptionedRow(right, edExchangeRate);
    AddCaptionedRow(right, edOriginalExchangeRate);
    auto* header = new QHBoxLayout;
    header->addLayout(left, 1);
    header->addLayout(right, 1);
    body->addLayout(header);

    grdLines = NewNamed<TLineGrid>(dialog, names.grid);
    grdLines->SetDataSet(&tbmLines);
    grdLines->AddColumn(QStringLiteral("szAccountId"), QStringLiteral("szAccountId"), TLineColumnKind::Button);
    grdLines->AddColumn(QStringLiteral("szAnnotation"), QStringLiteral("szAnnotation"), TLineColumnKind::Text);
    grdLines->AddColumn(QStringLiteral("decAmount"), QStringLiteral("decAmount"), TLineColumnKind::Money);
    grdLines->AddColumn(QStringLiteral("szSubjectId"), QStringLiteral("szSubjectId"), TLineColumnKind::Button);
    // The grid can add a line, and OnNewRecord below fills in its subject.
    grdLines->SetNewItemRow(true);
    auto* navigator = NewNamed<TLineNavigator>(dialog, names.navigator);
    navigator->SetGrid(grdLines);
    navigator->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                  TLineNavigator::nbLast, TLineNavigator::nbDelete});
    navLines = navigator;
    body->addWidget(navigator);
    body->addWidget(grdLines, 1);

    auto* resume = new QFormLayout;
    edAccount_Resume = NewNamed<QLineEdit>(dialog, "edAccount_Resume");
    edSubject_Resume = NewNamed<QLineEdit>(dialog, "edSubject_Resume");
    edTotalAmount_Resume = NewNamed<TCurrencyEdit>(dialog, "edTotalAmount_Resume");
    edBaseTotalAmount_Resume = NewNamed<TCurrencyEdit>(dialog, "edBaseTotalAmount_Resume");
    for (QLineEdit* e : {edAccount_Resume, edSubject_Resume, static_cast<QLineEdit*>(edTotalAmount_Resume),
                         static_cast<QLineEdit*>(edBaseTotalAmount_Resume)}) {
        e->setReadOnly(true);
        AddCaptionedRow(resume, e);
    }
    body->addLayout(resume);
    dialog->resize(860, 620);

    QObject::connect(checkPostDated, &QCheckBox::toggled, dialog, [this] { EnableGiro(); });
    QObject::connect(edCashAccount, &QComboBox::currentTextChanged, dialog, [this] {
        // In edit mode the account is the stored one, read-only once loaded: the items the pick
        // list passes while it is filled are never shown.
        if (!fDialog->IsAddMode() && !Loading)
            return;
        TAncestorBase::Attempt([this] {
            const QString account = THelper::GetPickKey(edCashAccount).trimmed();
            // An emptied account clears the currency. Otherwise the account's currency, cached per
            // account, goes into edCurrencyId and from there triggers CurrencyChanged.
            edCurrencyId->setText(account.isEmpty() ? QString() : AccountCurrency(account));
        });
    });
    QObject::connect(edCurrencyId, &QLineEdit::textChanged, dialog,
                     [this] { TAncestorBase::Attempt([this] { CurrencyChanged(); }); });
    // Checking puts the base currency in; unchecking puts back the account's currency, read
    // through Coa() without the cache.
    QObject::connect(checkUseBaseCurrency, &QCheckBox::clicked, dialog, [this](bool checked) {
        TAncestorBase::Attempt([this, checked] {
            const QString account = THelper::GetPickKey(edCashAccount).trimmed();
            const TEntryCurrency* base = fDialog->BaseCurrency.get();
            edCurrencyId->setText(checked ? (base ? base->szCurrencyId : QString()) : Coa()->GetCurrencyId(account));
        });
    });
    QObject::connect(dateDate, &TDateEdit::dateChanged, dialog,
                     [this] { TAncestorBase::Attempt([this] { ProposeRate(); }); });
    // In add mode the original rate follows every change, so it holds the last rate entered or
    // proposed; in edit mode it stays the loaded rate.
    QObject::connect(edExchangeRate, &TFloatEdit::valueChanged, dialog, [this] {
        UpdateTotals();
        if (fDialog->IsAddMode())
            edOriginalExchangeRate->SetValue(edExchangeRate->Value());
    });
    QObject::connect(edOriginalExchangeRate, &TFloatEdit::valueChanged, dialog, [this] { UpdateTotals(); });

    // A rate left at 0 falls back to the original rate.
    OnExit(edExchangeRate, [this] {
        if (edExchangeRate->Value() == 0)
            edExchangeRate->SetValue(edOriginalExchangeRate->Value());
    });
    // Once ShowLoaded makes the object read-only, leaving the field no longer refreshes the name.
    OnExit(edObjectId, [this] {
        if (!edObjectId->isReadOnly())
            ObjectExit();
    });
    OnExit(edPersonName, [this] { PersonExit(); });
    // A date left reading all zeros becomes today, unless the date is read-only.
    for (TDateEdit* date : {dateDate, dateDueDate})
        OnExit(date, [date] {
            if (!date->isReadOnly() && date->DateText() == QLatin1String("0000-00-00"))
                date->SetDate(QDate::currentDate());
        });

    // Leaving a line posts it: a line left without a subject takes the default one.
    grdLines->AfterPost = [this](TMemTable& lines) {
        TField subject = lines.FieldByName(QStringLiteral("szSubjectId"));
        // Lines being loaded keep their subject as stored, even an empty one.
        if (!Loading && subject.AsString().trimmed().isEmpty() && !DefaultSubjectId.isEmpty()) {
            subject.SetAsString(DefaultSubjectId);
            grdLines->View()->viewport()->update();
        }
        UpdateTotals();
    };
    // Each new line starts with the default subject, which may be empty.
    grdLines->OnNewRecord = [this](TMemTable& lines) {
        lines.FieldByName(QStringLiteral("szSubjectId")).SetAsString(DefaultSubjectId);
    };
    // With no lines left, the resume of the last current line is cleared.
    grdLines->AfterDelete = [this] {
        UpdateTotals();
        if (tbmLines.RecordCount() == 0) {
            edAccount_Resume->clear();
            edSubject_Resume->clear();
        }
    };
    // RecNo counts records from 1, while ShowResume counts rows from 0.
    grdLines->AfterScroll = [this](TMemTable& lines) {
        TAncestorBase::Attempt([&] { ShowResume(lines.RecNo() - 1); });
    };
    // Moving to another column of a line without a subject puts the default one in.
    QObject::connect(grdLines->View()->selectionModel(), &QItemSelectionModel::currentChanged, dialog,
                     [this](const QModelIndex& current, const QModelIndex& previous) {
                         // Only a move between columns of the same in-range line whose subject is
                         // still empty fills it in; LineText and MoveTo both move the cursor to
                         // that line, with records counted from 1.
                         if (Loading || current.row() != previous.row() || current.column() == previous.column() ||
                             current.row() < 0 || current.row() >= tbmLines.RecordCount() ||
                             !LineText(current.row(), "szSubjectId").trimmed().isEmpty())
                             return;
                         tbmLines.MoveTo(current.row() + 1);
                         tbmLines.FieldByName(QStringLiteral("szSubjectId")).SetAsString(DefaultSubjectId);
                         grdLines->View()->viewport()->update();
                     });
}

// Reads the shared settings plus the owner's annotation text in one call, then applies them.
// WindowSettings must return one value per key in key order, since the result is indexed up to 6.
// The rate decimals are set only when that setting parses as an integer. The cash account list
// holds the accounts under the configured cash and bank parent, with no text chosen. In add mode
// the id shows the new-document caption, the object and its name take the default, and the date is
// today.
void TCashDocumentForm::StartForm(TDialogEdit* dialog)
{
    grdLines->SetCaptions(dialog->FormTexts());
    auto* config = TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString wp = CashDocument::UserWorkplace(THelper::CurrentUser());
    QList<TConfigKey> keys = SharedSettings();
    keys.append({fOwner, TCashOutConstants::AnnotationConstantTextKey()});
    const QStringList settings = WindowSettings(config, wp, keys);
    CashAndBankParentId = settings[0].trimmed();
    DefaultObjectId = settings[1].trimmed();
    DefaultSubjectId = settings[2].trimmed();
    CurrencyViewFormat = settings[3];
    const QString rateFormat = settings[4];
    bool ok = false;
    const int rateDecimals = settings[5].trimmed().toInt(&ok);
    AnnotationText = settings[6];
    for (TFloatEdit* rate : {edExchangeRate, edOriginalExchangeRate}) {
        rate->SetDisplayFormat(rateFormat);
        if (ok)
            rate->SetDecimalPlaces(rateDecimals);
    }
    const TEntryCurrency* base = dialog->BaseCurrency.get();
    const QString symbol = base ? base->szSymbol : QString();
    edBaseTotalAmount_Resume->SetDisplayFormat(THelper::PrefixList(CurrencyViewFormat, symbol, true));
    edTotalAmount_Resume->SetDisplayFormat(THelper::PrefixList(CurrencyViewFormat, symbol, true));
    dialog->LookupAdditional = CashAndBankParentId;

    // Only a new document can be marked post-dated.
    checkPostDated->setEnabled(dialog->IsAddMode());
    THelper::FillPickEdit(edCashAccount, Coa()->GetAccountPairData(CashAndBankParentId).get(), false);
    edCashAccount->ClearText();
    dateDueDate->SetDate(QDate::currentDate());
    dateDocDate->ClearDate();
    if (dialog->IsAddMode()) {
        edCashId->setText(dialog->FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
        edObjectId->setText(DefaultObjectId);
        ObjectExit();
        dateDate->SetDate(QDate::currentDate());
    }
    EnableGiro();
    UpdateTotals();
}

// Prepares the form for the next document after a save. It keeps the given cash account and the
// given date, or today when that date is invalid. The rate is proposed before Loading is raised,
// so it reflects the kept currency and date. Loading then covers the emptying of the lines, so
// that the line callbacks add no default subject.
void TCashDocumentForm::ClearForNext(const QString& accountId, const QDate& date)
{
    SetControlValue(edCashAccount, accountId);
    edCashId->setText(fDialog->FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    edObjectId->setText(DefaultObjectId);
    ObjectExit();
    dateDate->SetDate(date.isValid() ? date : QDate::currentDate());
    dateDueDate->SetDate(QDate::currentDate());
    dateDocDate->ClearDate();
    ProposeRate();
    Loading = true;
    tbmLines.EmptyTable();
    grdLines->Reload();
    Loading = false;
    edAccount_Resume->clear();
    edSubject_Resume->clear();
    UpdateTotals();
    EnableGiro();
    edPersonName->setFocus();
}

// A giro number marks the document post-dated. Both rates take the stored rate, because in edit
// mode the original rate no longer follows the rate edit. The account, id, object and date are
// locked, and the first line becomes current with its resume shown.
void TCashDocumentForm::ShowLoaded(double rate, const QString& giroNumber)
{
    checkPostDated->setChecked(!giroNumber.isEmpty());
    edExchangeRate->SetValue(rate);
    edOriginalExchangeRate->SetValue(rate);
    edCashAccount->SetReadOnly(true);
    edCashId->setReadOnly(true);
    edObjectId->setReadOnly(true);
    edObjectId->SetButtonsVisible(false);
    dateDate->setReadOnly(true);
    grdLines->Reload();
    UpdateTotals();
    if (tbmLines.RecordCount() > 0) {
        grdLines->SetCurrentCell(0, QStringLiteral("szAccountId"));
        ShowResume(0);
    }
}

// Ids are trimmed to match the keys that Looked builds from trimmed text.
void TCashDocumentForm::KnowAccountCurrency(const QString& accountId, const QString& currencyId)
{
    Know(QStringLiteral("account currency"), accountId.trimmed(), currencyId.trimmed());
}

// An empty currency id is not cached, and CurrencyChanged never looks one up.
void TCashDocumentForm::KnowCurrencySymbol(const QString& currencyId, const QString& symbol)
{
    if (!currencyId.trimmed().isEmpty())
        Know(QStringLiteral("currency symbol"), currencyId.trimmed(), symbol);
}

void TCashDocumentForm::KnowLineNames(const QString& workplaceId, const QString& accountId, const QString& accountName,
                                      const QString& subjectId, const QString& subjectName)
{
    Know(QStringLiteral("account name"), accountId.trimmed(), accountName);
    // The resume names the subject of the user's workplace; a line of another keeps its lookup.
    const QString wp = CashDocument::UserWorkplace(THelper::CurrentUser());
    if (workplaceId.trimmed() == wp)
        Know(SubjectNameKind(wp), subjectId.trimmed(), subjectName);
}

// The giro number and due date, with their captions, can be used only while the document is marked
// post-dated.
void TCashDocumentForm::EnableGiro()
{
    const bool on = checkPostDated->isChecked();
    for (QWidget* w : QList<QWidget*>{lblGiroNumber, lblDueDate, edGiroNumber, dateDueDate})
        w->setEnabled(on);
}

// The base-currency box is checked when the currency equals the base one ignoring case, and the
// rate edit is then disabled. ProposeRate then sets the rate to 1 for the base currency. The total
// is formatted with the currency's symbol, which is cached per currency.
void TCashDocumentForm::CurrencyChanged()
{
    const QString currency = edCurrencyId->text().trimmed();
    const QString symbol = currency.isEmpty() ? QString() : Looked(QStringLiteral("currency symbol"), currency, [&] {
        return Currency()->GetCurrencySymbol(currency);
    });
    const TEntryCurrency* base = fDialog->BaseCurrency.get();
    const bool isBase = base && currency.compare(base->szCurrencyId, Qt::CaseInsensitive) == 0;
    checkUseBaseCurrency->setChecked(isBase);
    edExchangeRate->setEnabled(!isBase);
    edTotalAmount_Resume->SetDisplayFormat(THelper::PrefixList(CurrencyViewFormat, symbol, true));
    ProposeRate();
}

// Nothing is proposed while loading, so a stored rate stays. The proposal is the middle of the
// selling and buying rates for the document date: selling 15100 and buying 14900 give 15000. When
// no rate is found the edit keeps its value. For the base currency, 1 is set after any rate found
// and so replaces it.
void TCashDocumentForm::ProposeRate()
{
    const QString currency = edCurrencyId->text().trimmed();
    const TEntryCurrency* base = fDialog->BaseCurrency.get();
    if (currency.isEmpty() || !base || Loading)
        return;
    if (auto rate = Currency()->GetEntryExchangeRate(CashDocument::UserWorkplace(THelper::CurrentUser()), currency,
                                                     base->szCurrencyId, dateDate->Date()))
        edExchangeRate->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
    if (currency.compare(base->szCurrencyId, Qt::CaseInsensitive) == 0)
        edExchangeRate->SetValue(1);
}

// An empty object takes the default. The name is read without the cache, and an empty name is what
// ValidateHeader refuses as an unknown object.
void TCashDocumentForm::ObjectExit()
{
    if (edObjectId->text().trimmed().isEmpty())
        edObjectId->setText(DefaultObjectId);
    const QString id = edObjectId->text().trimmed();
    edObjectName->setText(id.isEmpty() ? QString()
                                       : Coo()->GetObjectName(CashDocument::UserWorkplace(THelper::CurrentUser()), id));
}

// Each %s in the configured annotation, in either case, becomes the trimmed name: "Paid to %s"
// with the name Sam gives "Paid to Sam". An empty name leaves the annotation as it is.
void TCashDocumentForm::PersonExit()
{
    const QString person = edPersonName->text().trimmed();
    if (person.isEmpty())
        return;
    // QString::replace does not look into what it put in: a name holding "%s" stays as typed.
    edAnnotation->setText(QString(AnnotationText).replace(QStringLiteral("%s"), person, Qt::CaseInsensitive));
}

// Moves the table's cursor to the line as a side effect; rows count from 0 here, records from 1.
QString TCashDocumentForm::LineText(int row, const char* field)
{
    tbmLines.MoveTo(row + 1);
    return tbmLines.FieldByName(QString::fromLatin1(field)).AsString();
}

// Leaves the cursor on the last line.
TAmount TCashDocumentForm::LinesTotal()
{
    TAmount total;
    for (int row = 0; row < tbmLines.RecordCount(); ++row) {
        tbmLines.MoveTo(row + 1);
        total += tbmLines.FieldByName(QStringLiteral("decAmount")).AsAmount();
    }
    return total;
}

// The base total is the lines total multiplied by the exchange rate through MultipliedHalfEven:
// 100 at a rate of 15000 gives 1500000.
void TCashDocumentForm::UpdateTotals()
{
    const TAmount total = LinesTotal();
    edTotalAmount_Resume->SetValue(total);
    edBaseTotalAmount_Resume->SetValue(total.MultipliedHalfEven(edExchangeRate->Value()));
}

// An out-of-range row does nothing, and an empty account or subject leaves that resume field as it
// was. Subjects are named within the user's workplace, matching what KnowLineNames caches.
void TCashDocumentForm::ShowResume(int row)
{
    if (row < 0 || row >= tbmLines.RecordCount())
        return;
    const QString account = LineText(row, "szAccountId").trimmed();
    const QString subject = LineText(row, "szSubjectId").trimmed();
    if (!account.isEmpty())
        edAccount_Resume->setText(THelper::PickText(
            account, Looked(QStringLiteral("account name"), account, [&] { return Coa()->GetAccountName(account); })));
    if (!subject.isEmpty()) {
        const QString wp = CashDocument::UserWorkplace(THelper::CurrentUser());
        edSubject_Resume->setText(THelper::PickText(
            subject, Looked(SubjectNameKind(wp), subject, [&] { return Cos()->GetSubjectName(wp, subject); })));
    }
}

// A post-dated document is marked PENDING; any other is marked CLEARED.
QString TCashDocumentForm::GiroStatus() const
{
    return checkPostDated->isChecked() ? QStringLiteral("PENDING") : QStringLiteral("CLEARED");
}

// Returns the first failing check with its control to focus; a default TRefusal means the header
// passed. An empty object name means ObjectExit found no such object.
TRefusal TCashDocumentForm::ValidateHeader()
{
    if (THelper::GetPickKey(edCashAccount).trimmed().isEmpty())
        return Refusal(QStringLiteral("MessageError__CashAccountMustBeDefined"), edCashAccount);
    const QString object = edObjectId->text().trimmed();
    const QString wp = CashDocument::UserWorkplace(THelper::CurrentUser());
    if (object.isEmpty())
        return Refusal(QStringLiteral("MessageError__ObjectIdMustBeDefined"), edObjectId);
    if (edObjectName->text().trimmed().isEmpty())
        return Refusal(QStringLiteral("MessageError__ObjectIdDoesNotExist"), edObjectId);
    if (Coo()->IsHasChild(wp, object))
        return Refusal(QStringLiteral("MessageError__ParentObjectCanNotBeUsed"), edObjectId);
    if (!Coo()->IsActive(wp, object))
        return Refusal(QStringLiteral("MessageError__ObjectIdIsInactive"), edObjectId);
    if (edCashId->text().trimmed().isEmpty())
        return Refusal(QStringLiteral("MessageError__CashInMustBeFilled"), edCashId);
    return {};
}

// Returns the first problem, or nullopt when the giro and every line pass. A post-dated document
// needs a giro number, and every document needs at least one line. Each line's account is checked
// in order, and the account cell of the failing line becomes current.
std::optional<TRefusal> TCashDocumentForm::ValidateGiroAndLines()
{
    if (checkPostDated->isChecked() && edGiroNumber->text().trimmed().isEmpty())
        return Refusal(QStringLiteral("MessageError__GiroNumberMustBeFilled"), edGiroNumber);
    if (tbmLines.RecordCount() == 0)
        return Refusal(fNoLinesKey, grdLines);
    for (int row = 0; row < tbmLines.RecordCount(); ++row) {
        const QString account = LineText(row, "szAccountId").trimmed();
        QString key;
        if (account.isEmpty())
            key = QStringLiteral("MessageError__AccountIdMustBeDefined");
        else if (!Coa()->IsAccountExist(account))
            key = QStringLiteral("MessageError__AccountIdDoesNotExist");
        else if (!Coa()->IsActive(account))
            key = QStringLiteral("MessageError__AccountIdIsInactive");
        else if (Coa()->IsHasChild(account))
            key = QStringLiteral("MessageError__ParentAccountCanNotBeUsed");
        if (!key.isEmpty()) {
            grdLines->SetCurrentCell(row, QStringLiteral("szAccountId"));
            return Refusal(key, grdLines);
        }
    }
    return std::nullopt;
}

// A rate of 0 would store a layer that is never used up and a journal that books nothing.
TRefusal TCashDocumentForm::ValidateRate()
{
    // A negative rate is refused as well as 0.
    if (!(edExchangeRate->Value() > 0))
        return Refusal(QStringLiteral("MessageError__ExchangeRateMustBeDefined"), edExchangeRate);
    return {};
}
