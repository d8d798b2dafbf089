#include "cash/Dialog_EditCashAdvance.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/DepositTexts.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceCustomer.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}
ICoo* Coo()
{
    return TAncestorBase::Manager<ICoo>(TCooConstants::ManagerClassName());
}
}  // namespace

TDialogEditCashAdvance::TDialogEditCashAdvance(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCashAdvance"), entryKey, title, mode, kCashAdvanceFields)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edCashAdvanceId = NewNamed<QLineEdit>(this, "edCashAdvanceId");
    edCashAdvanceId->setReadOnly(true);
    edCustomerId = NewNamed<TButtonEdit>(this, "edCustomerId");
    edCustomerName = NewNamed<QLineEdit>(this, "edCustomerName");
    edCustomerName->setReadOnly(true);
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edObjectName->setReadOnly(true);
    edAccount_DropdownList = NewNamed<TPickEdit>(this, "edAccount_DropdownList");
    edAccount_DropdownList->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(this, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    edCurrencyId_DropdownList->SetReadOnly(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    edExchangeRate_Float->setReadOnly(true);
    memoRemarks = NewNamed<QPlainTextEdit>(this, "memoRemarks");
    AddCaptionedRow(form, dateDate);
    AddCaptionedRow(form, edCashAdvanceId);
    for (auto [id, name] : {std::pair{edCustomerId, edCustomerName}, std::pair{edObjectId, edObjectName}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(id);
        row->addWidget(name, 1);
        form->addRow(NewNamed<QLabel>(this, ("lbl" + id->objectName().mid(2)).toLatin1().constData()), row);
    }
    for (QWidget* w : QList<QWidget*>{edAccount_DropdownList, edAmount, edCurrencyId_DropdownList, edExchangeRate_Float,
                                      memoRemarks})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(dateDate, &TEntryCashAdvance::dtmDate);
    Bind(edCashAdvanceId, &TEntryCashAdvance::szCashAdvanceId);
    Bind(edCustomerId, &TEntryCashAdvance::szCustomerId);
    Bind(edCustomerName, &TEntryCashAdvance::szCustomerName);
    Bind(edObjectId, &TEntryCashAdvance::szObjectId);
    Bind(edObjectName, &TEntryCashAdvance::szObjectName);
    Bind(edAccount_DropdownList, &TEntryCashAdvance::szAccountId);
    Bind(edAmount, &TEntryCashAdvance::decAmount);
    Bind(edCurrencyId_DropdownList, &TEntryCashAdvance::szCurrencyId);
    Bind(edExchangeRate_Float, &TEntryCashAdvance::decExchangeRate);
    Bind(memoRemarks, &TEntryCashAdvance::szRemarks);

    connect(edAccount_DropdownList, &QComboBox::currentTextChanged, this, [this] {
        if (Factory())
            Attempt([this] {
                const QString currency = Coa()->GetCurrencyId(THelper::GetPickKey(edAccount_DropdownList).trimmed());
                edCurrencyId_DropdownList->SetText(currency);
            });
    });
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { CurrencyChanged(); }); });
    connect(dateDate, &TDateEdit::dateChanged, this, [this] { Attempt([this] { DateChanged(); }); });
    connect(dateDate, &QLineEdit::editingFinished, this, [this] {
        if (!dateDate->Date().isValid())
            dateDate->SetDate(QDate::currentDate());
    });
    edCustomerId->installEventFilter(this);
    edObjectId->installEventFilter(this);
    // The next advance starts on the date and object of the last one.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            StartNew();
    };

    InitializeForm();
    edExchangeRate_Float->SetDecimalPlaces(10);
    BrowserFrame = FindBrowserFrame();
    if (Factory()) {
        const QString parent = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(),
                                                          CashDocument::UserWorkplace(CurrentUser()),
                                                          TCommonConstants::CashAndBankParentAccountIdKey());
        THelper::FillPickEdit(edAccount_DropdownList, Coa()->GetAccountPairData(parent).get(), false);
        if (const auto ids = Currency()->GetListCurrencyId())
            edCurrencyId_DropdownList->addItems(*ids);
        if (IsAddMode()) {
            fLastDate = QDate::currentDate();
            fLastObjectId = Configuration()->GetConfig(TCashAdvanceConstants::ManagerClassName(),
                                                       CashDocument::UserWorkplace(CurrentUser()),
                                                       TCashAdvanceConstants::DefaultObjectKey());
            StartNew();
        }
    }
}

ICashAdvance* TDialogEditCashAdvance::CashAdvance() const
{
    return Manager<ICashAdvance>(TCashAdvanceConstants::ManagerClassName());
}

QString TDialogEditCashAdvance::BaseCurrency() const
{
    return Configuration()->GetConfig(TCurrencyConstants::ManagerClassName(),
                                      CashDocument::UserWorkplace(CurrentUser()),
                                      TCurrencyConstants::BaseCurrencyIdKey());
}

void TDialogEditCashAdvance::StartNew()
{
    edCashAdvanceId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    dateDate->SetDate(fLastDate);
    edObjectId->setText(fLastObjectId);
    ObjectExit();
    if (edCurrencyId_DropdownList->currentText().isEmpty())
        edCurrencyId_DropdownList->SetText(BaseCurrency());
}

void TDialogEditCashAdvance::CustomerExit()
{
    edCustomerName->setText(
        Manager<ICustomer>(TCustomerConstants::ManagerClassName())->GetCustomerName(edCustomerId->text().trimmed()));
}

void TDialogEditCashAdvance::ObjectExit()
{
    edObjectName->setText(
        Coo()->GetObjectName(CashDocument::UserWorkplace(CurrentUser()), edObjectId->text().trimmed()));
}

void TDialogEditCashAdvance::DateChanged()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    if (const auto rate = Currency()->GetEntryExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency,
                                                           BaseCurrency(), dateDate->Date()))
        edExchangeRate_Float->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
}

void TDialogEditCashAdvance::CurrencyChanged()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    edAmount->SetDisplayFormat(DepositTexts::SymbolFormat(
        Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), CashDocument::UserWorkplace(CurrentUser()),
                                   TCommonConstants::CurrencyViewFormatKey()),
        Currency()->GetCurrencySymbol(currency)));
    edExchangeRate_Float->SetValue(
        Currency()->GetExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency, dateDate->Date()));
    edExchangeRate_Float->setEnabled(currency.compare(BaseCurrency(), Qt::CaseInsensitive) != 0);
}

bool TDialogEditCashAdvance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edCustomerId)
            Attempt([this] { CustomerExit(); });
        else if (watched == edObjectId)
            Attempt([this] { ObjectExit(); });
    }
    return TDialogEditEntry::eventFilter(watched, event);
}

TRefusal TDialogEditCashAdvance::Validate()
{
    const QString wp = CashDocument::UserWorkplace(CurrentUser());
    const QString object = edObjectId->text().trimmed();
    const QString account = THelper::GetPickKey(edAccount_DropdownList).trimmed();
    CustomerExit();
    if (edCashAdvanceId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CashAdvanceIdMustBeDefined"), edCashAdvanceId);
    if (edCustomerId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerIdMustBeDefined"), edCustomerId);
    if (edCustomerName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerDoestnotExist"), edCustomerId);
    if (object.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ObjectIdMustBeDefined"), edObjectId);
    if (!Coo()->IsObjectExist(wp, object))
        return Refuse(QStringLiteral("MsgErr__ObjectIdDoestnotExist"), edObjectId);
    if (Coo()->IsHasChild(wp, object))
        return Refuse(QStringLiteral("MsgErr__CannotUseParentObject"), edObjectId);
    if (account.isEmpty())
        return Refuse(QStringLiteral("MsgErr__AccountIdMustBeDefined"), edAccount_DropdownList);
    if (!Coa()->IsAccountExist(account))
        return Refuse(QStringLiteral("MsgErr__AccountIdDoestnotExist"), edAccount_DropdownList);
    if (Coa()->IsHasChild(account))
        return Refuse(QStringLiteral("MsgErr__CannotUseParentAccount"), edAccount_DropdownList);
    // Below zero as well: the server's check would refuse it with a text of its own.
    if (edAmount->Value() <= TAmount())
        return Refuse(QStringLiteral("MsgErr__AmountMustBeDefined"), edAmount);
    if (edCurrencyId_DropdownList->currentText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrencyId_DropdownList);
    if (edExchangeRate_Float->Value() == 0.0)
        return Refuse(QStringLiteral("MsgErr__ExchangeMustBeDefined"), edExchangeRate_Float);
    return Accepted();
}

std::unique_ptr<TEntryCashAdvance> TDialogEditCashAdvance::ReadEntry(const QString& key)
{
    return CashAdvance()->GetEntry(CashDocument::UserWorkplace(CurrentUser()), key);
}

void TDialogEditCashAdvance::SaveEntry(const TEntryCashAdvance& entry)
{
    TEntryCashAdvance advance = entry;
    advance.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    if (IsAddMode()) {
        CashAdvance()->AddEntry(advance);
        fLastDate = advance.dtmDate.date();
        fLastObjectId = advance.szObjectId;
    } else {
        CashAdvance()->UpdateEntry(advance);
    }
}

void TDialogEditCashAdvance::NewEntry(TEntryCashAdvance& entry)
{
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditCashAdvance::EntryLoaded(const TEntryCashAdvance& entry)
{
    // The handlers that ran while the controls were loaded may have proposed another rate.
    edExchangeRate_Float->SetValue(entry.decExchangeRate);
    for (QWidget* w : QList<QWidget*>{dateDate, edCustomerId, edAccount_DropdownList})
        THelper::SetReadOnly(w, true);
    PrepareControls(this, false);
}
