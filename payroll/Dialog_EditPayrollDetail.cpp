/*
 * One line of a payroll: an employee, a salary component, an amount in a chosen currency and its
 * exchange rate, with the base amount shown read-only as amount times rate. The constructor fills
 * the component and currency drop-downs, takes the payroll id from the payroll list on the active
 * page, and wires the employee box to a name lookup and the currency, amount and rate boxes to
 * recalculation. edCurrencyIdChange needs the payroll's date to propose a rate, then calls
 * ShowAmountBase. In add mode Save puts back the payroll, employee and currency of the line just
 * added.
 */
#include "payroll/Dialog_EditPayrollDetail.h"

#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "payroll/InterfacePayroll.h"
#include "payroll/InterfaceSalaryComponent.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceEmployee.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
IPayroll* Payrolls()
{
    return TAncestorBase::Manager<IPayroll>(TPayrollConstants::ManagerClassName());
}

ICurrency* Currencies()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

// The control is found by object name on the active page; the result is null when there is no such
// control or when it is not a TFrameDataBrowser.
TFrameDataBrowser* FindList(const QString& name)
{
    return qobject_cast<TFrameDataBrowser*>(THelper::FindControlOnPage(THelper::ActivePage(), name));
}
}  // namespace

TDialogEditPayrollDetail::TDialogEditPayrollDetail(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditPayrollDetail"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    edPayrollId = NewNamed<QLineEdit>(this, "edPayrollId");
    edPayrollId->setReadOnly(true);
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setReadOnly(true);
    edSalaryComponentId_DropdownList = NewNamed<TPickEdit>(this, "edSalaryComponentId_DropdownList");
    edSalaryComponentId_DropdownList->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(this, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    edAmountBase = NewNamed<QLineEdit>(this, "edAmountBase");
    edAmountBase->setReadOnly(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edPayrollId, edEmployeeId, edEmployeeName, edSalaryComponentId_DropdownList,
                                         edAmount, edCurrencyId_DropdownList, edExchangeRate_Float, edAmountBase})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    // Without a factory no configuration is read and both drop-downs stay empty, so Validate
    // refuses every save.
    if (Factory()) {
        fCurrencyViewFormat = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TCommonConstants::ConfigurationOwner(), Workplace(),
                                              TCommonConstants::CurrencyViewFormatKey());
        if (auto pairs = Manager<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName())->GetPairDataEntries())
            for (const auto& pair : *pairs)
                edSalaryComponentId_DropdownList->addItem(pair->Key);
        if (auto ids = Currencies()->GetListCurrencyId())
            edCurrencyId_DropdownList->addItems(*ids);
    }
    // Index -1 leaves nothing picked, so the user must choose a component and a currency before
    // Validate accepts.
    edSalaryComponentId_DropdownList->setCurrentIndex(-1);
    edCurrencyId_DropdownList->setCurrentIndex(-1);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // The payroll comes from the payroll list and not from the entry; in edit mode LoadEntry
    // overwrites it with the line's own payroll id.
    if (auto* payrolls = FindList(QStringLiteral("FrameDataBrowserPayroll")))
        edPayrollId->setText(payrolls->Value(QStringLiteral("szPayrollId")));
    connect(edEmployeeId, &QLineEdit::editingFinished, this, [this] { edEmployeeIdExit(); });
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this, [this] { edCurrencyIdChange(); });
    connect(edAmount, &TCurrencyEdit::valueChanged, this, [this] { ShowAmountBase(); });
    connect(edExchangeRate_Float, &TFloatEdit::valueChanged, this, [this] { ShowAmountBase(); });
}

void TDialogEditPayrollDetail::edEmployeeIdExit()
{
    QString name;
    // name starts empty, and Validate reads an empty name as an employee id that does not exist.
    Manager<IEmployee>(TEmployeeConstants::ManagerClassName())->GetEmployeeName(edEmployeeId->text().trimmed(), name);
    edEmployeeName->setText(name);
}

// The rate of the chosen currency on the payroll's date: 1 and read only for the base currency.
void TDialogEditPayrollDetail::edCurrencyIdChange()
{
    const auto payroll = Payrolls()->GetEntry(Workplace(), edPayrollId->text().trimmed());
    // Without a payroll entry (for example an empty payroll id) the rate, its read-only state and
    // the base amount keep their previous values.
    if (!payroll)
        return;
    const QString currencyId = edCurrencyId_DropdownList->currentText().trimmed();
    // The match ignores case, so "usd" counts as the base currency "USD". With no BaseCurrency no
    // currency counts as base.
    const bool isBase = BaseCurrency && currencyId.compare(BaseCurrency->szCurrencyId, Qt::CaseInsensitive) == 0;
    edExchangeRate_Float->setReadOnly(isBase);
    // Redraws the controls so the rate box shows its new read-only state.
    PrepareControls(this, false);
    edAmount->SetDisplayFormat(
        THelper::PrefixList(fCurrencyViewFormat, Currencies()->GetCurrencySymbol(currencyId), true));
    edExchangeRate_Float->SetValue(Currencies()->GetExchangeRate(Workplace(), currencyId, payroll->dtmDate.date()));
    ShowAmountBase();
}

void TDialogEditPayrollDetail::ShowAmountBase()
{
    // The product is rounded half to even, so an exact tie goes to the even last digit. For
    // example, 100.00 at rate 1.5 shows 150.00.
    const TAmount base = edAmount->Value().MultipliedHalfEven(edExchangeRate_Float->Value());
    edAmountBase->setText(base.ToString());
}

TRefusal TDialogEditPayrollDetail::Validate()
{
    // The checks run in this order: an empty id, then a fresh name lookup, then an unknown id,
    // then component and currency. The first failure is the one reported.
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdMustBeDefined"), edEmployeeId);
    // The lookup runs again so that the name checked next belongs to the id as it stands now, even
    // if the box never lost focus.
    edEmployeeIdExit();
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdDoesnotExist"), edEmployeeId);
    // GetPickKey gives an empty key while nothing is picked, which is the state the constructor
    // leaves.
    if (THelper::GetPickKey(edSalaryComponentId_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__SalaryComponentMustBeDefined"), edSalaryComponentId_DropdownList);
    if (THelper::GetPickKey(edCurrencyId_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrencyId_DropdownList);
    return Accepted();
}

QString TDialogEditPayrollDetail::CurrentLineId() const
{
    auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    // In edit mode the line is the list's current intOrderId; EntryKey is used only when
    // BrowserFrame is not a data browser.
    return list ? list->Value(QStringLiteral("intOrderId")) : EntryKey;
}

// The stored rate is not shown: setting the currency proposes the payroll date's rate again.
void TDialogEditPayrollDetail::LoadEntry()
{
    const auto item = Payrolls()->GetEntryItem(CurrentLineId());
    if (!item)
        throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
    edPayrollId->setText(item->szPayrollId);
    edEmployeeId->setText(item->szEmployeeId);
    edEmployeeName->setText(item->szEmployeeName);
    edSalaryComponentId_DropdownList->SetText(item->szSalaryComponentId);
    edAmount->SetValue(item->decAmount);
    edCurrencyId_DropdownList->SetText(item->szCurrencyId);
    // Called directly so the payroll date's rate and the base amount are shown for the loaded
    // currency. This replaces the stored rate in the rate box.
    edCurrencyIdChange();
}

namespace {
TEntryPayrollItem Record(const TDialogEditPayrollDetail& d, const QString& workplaceId)
{
    TEntryPayrollItem item;
    item.szWorkplaceId = workplaceId;
    item.szPayrollId = d.edPayrollId->text().trimmed();
    item.szEmployeeId = d.edEmployeeId->text().trimmed();
    item.szSalaryComponentId = THelper::GetPickKey(d.edSalaryComponentId_DropdownList);
    item.szCurrencyId = THelper::GetPickKey(d.edCurrencyId_DropdownList);
    item.decAmount = d.edAmount->Value();
    // The saved rate is whatever the box holds, which is usually the rate proposed for the
    // payroll's date.
    item.decExchangeRate = d.edExchangeRate_Float->Value();
    return item;
}
}  // namespace

void TDialogEditPayrollDetail::AddEntry()
{
    Payrolls()->AddEntryItem(Record(*this, Workplace()));
    // Kept for Save, which puts these values back after the base class has handled the add.
    fLastPayrollId = edPayrollId->text();
    fLastEmployeeId = edEmployeeId->text().trimmed();
    fLastEmployeeName = edEmployeeName->text();
    fLastCurrency = edCurrencyId_DropdownList->currentText();
}

void TDialogEditPayrollDetail::UpdateEntry()
{
    TEntryPayrollItem item = Record(*this, Workplace());
    // The key is set after Record, which leaves it unset, so the update targets the list's current
    // line.
    item.Key = CurrentLineId();
    Payrolls()->UpdateEntryItem(item);
    RefreshBrowser();
}

void TDialogEditPayrollDetail::Save()
{
    TDialogEdit::Save();
    if (!IsAddMode())
        return;
    edPayrollId->setText(fLastPayrollId);
    edEmployeeId->setText(fLastEmployeeId);
    edEmployeeName->setText(fLastEmployeeName);
    // The currency is cleared first, so setting the kept currency is a text change that fires
    // edCurrencyIdChange again and proposes a fresh rate for the payroll.
    edCurrencyId_DropdownList->setCurrentIndex(-1);
    edCurrencyId_DropdownList->SetText(fLastCurrency);
}

QString TDialogEditPayrollDetail::Workplace() const
{
    // Empty when no user is signed in.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}
