#include "reference/Dialog_EditWorkplace.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "framework/InterfaceFactoryObject.h"
#include "framework/Utils.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

namespace {
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* Caption(QWidget* parent, const QString& controlName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lbl") + controlName);
    return label;
}
}  // namespace

TDialogEditWorkplace::TDialogEditWorkplace(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditWorkplace"), entryKey, title, mode)
{
    if (IFactoryObject* factory = Factory())
        Workplace = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    auto* head = new QFormLayout;
    edWorkplaceId = Named<QLineEdit>(this, "edWorkplaceId");
    edWorkplaceId->setMaxLength(25);
    edWorkplaceName = Named<QLineEdit>(this, "edWorkplaceName");
    edWorkplaceName->setMaxLength(100);
    edWorkplaceType = Named<TPickEdit>(this, "edWorkplaceType");
    edWorkplaceType->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edWorkplaceId, edWorkplaceName, edWorkplaceType})
        head->addRow(Caption(this, w->objectName().mid(2)), w);
    BodyLayout()->addLayout(head);

    PageControl = Named<QTabWidget>(this, "PageControl");
    tsAddress = Named<QWidget>(PageControl, "tsAddress");
    memoAddress = Named<QPlainTextEdit>(tsAddress, "memoAddress");
    edCity = Named<QLineEdit>(tsAddress, "edCity");
    edState = Named<QLineEdit>(tsAddress, "edState");
    edPostalCode = Named<QLineEdit>(tsAddress, "edPostalCode");
    edPostalCode->setInputMask(QStringLiteral("00000"));
    edCountry = Named<QLineEdit>(tsAddress, "edCountry");
    edEmail = Named<QLineEdit>(tsAddress, "edEmail");
    edWebsite = Named<QLineEdit>(tsAddress, "edWebsite");
    auto* address = new QFormLayout(tsAddress);
    for (QWidget* w : QList<QWidget*>{memoAddress, edCity, edState, edPostalCode, edCountry, edEmail, edWebsite})
        address->addRow(Caption(tsAddress, w->objectName().mid(w->objectName().startsWith("memo") ? 4 : 2)), w);
    tsPhoneNumber = Named<QWidget>(PageControl, "tsPhoneNumber");
    edPhoneNumber_1 = Named<QLineEdit>(tsPhoneNumber, "edPhoneNumber_1");
    edPhoneNumber_2 = Named<QLineEdit>(tsPhoneNumber, "edPhoneNumber_2");
    edFaxNumber = Named<QLineEdit>(tsPhoneNumber, "edFaxNumber");
    auto* phones = new QFormLayout(tsPhoneNumber);
    for (QLineEdit* w : {edPhoneNumber_1, edPhoneNumber_2, edFaxNumber}) {
        w->setMaxLength(25);
        phones->addRow(Caption(tsPhoneNumber, w->objectName().mid(2)), w);
    }
    PageControl->addTab(tsAddress, QString());
    PageControl->addTab(tsPhoneNumber, QString());
    BodyLayout()->addWidget(PageControl);

    if (Workplace) {
        const auto types = Workplace->GetWorkplaceTypePairData();
        THelper::FillPickEdit(edWorkplaceType, types.get(), false);
    }
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

bool TDialogEditWorkplace::Refuse(const QString& key, QWidget* focus)
{
    TDialogs::Error(FormTexts().Value(key));
    if (focus)
        focus->setFocus();
    return false;
}

bool TDialogEditWorkplace::Validate()
{
    const QString id = edWorkplaceId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceIdMustBeFilled"), edWorkplaceId);
    if (IsAddMode() && Workplace->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__WorkplaceAlreadyExist"), nullptr);
    if (edWorkplaceName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceNameMustBeFilled"), edWorkplaceName);
    if (edWorkplaceType->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceTypeNeverDefined"), edWorkplaceType);
    for (QLineEdit* phone : {edPhoneNumber_1, edPhoneNumber_2, edFaxNumber}) {
        const QString text = phone->text().trimmed();
        if (!text.isEmpty() && !TUtils::IsNumeric(text)) {
            PageControl->setCurrentWidget(tsPhoneNumber);
            return Refuse(QStringLiteral("MessageError__InvalidInteger"), phone);
        }
    }
    return true;
}

void TDialogEditWorkplace::LoadEntry()
{
    edWorkplaceId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
    auto* browser = dynamic_cast<TFrameDataBrowser*>(BrowserFrame);
    if (!browser || browser->qryBrowser->Eof()) {
        // Opened without its list: the record comes from the database.
        const auto e = Workplace->GetEntry(EntryKey);
        if (!e)
            return;
        edWorkplaceId->setText(e->szWorkplaceId);
        edWorkplaceName->setText(e->szWpName);
        edWorkplaceType->SetText(THelper::PickText(e->szWpTypeId, QString()));
        return;
    }
    TQuery& q = *browser->qryBrowser;
    auto text = [&q](const char* field) { return q.FieldByName(QString::fromLatin1(field)).AsString(); };
    edWorkplaceId->setText(text("szWorkplaceId"));
    edWorkplaceName->setText(text("szWpName"));
    edWorkplaceType->SetText(THelper::PickText(text("szWpTypeId"), text("szWpTypeName")));
    memoAddress->setPlainText(text("szAddress"));
    edCity->setText(text("szCity"));
    edState->setText(text("szState"));
    edPostalCode->setText(text("szPostalCode"));
    edCountry->setText(text("szCountry"));
    edEmail->setText(text("szEmail"));
    edWebsite->setText(text("szWebsite"));
    edPhoneNumber_1->setText(text("szPhoneNumber_1"));
    edPhoneNumber_2->setText(text("szPhoneNumber_2"));
    edFaxNumber->setText(text("szFaxNumber"));
}

TEntryWorkplace TDialogEditWorkplace::Entry() const
{
    TEntryWorkplace e;
    e.szWorkplaceId = edWorkplaceId->text().trimmed();
    e.szWpName = edWorkplaceName->text().trimmed();
    e.szWpTypeId = THelper::GetPickKey(edWorkplaceType);
    e.szAddress = memoAddress->toPlainText().trimmed();
    e.szCity = edCity->text().trimmed();
    e.szState = edState->text().trimmed();
    e.szPostalCode = edPostalCode->text().trimmed();
    e.szCountry = edCountry->text().trimmed();
    e.szPhoneNumber_1 = edPhoneNumber_1->text().trimmed();
    e.szPhoneNumber_2 = edPhoneNumber_2->text().trimmed();
    e.szFaxNumber = edFaxNumber->text().trimmed();
    e.szEmail = edEmail->text().trimmed();
    e.szWebsite = edWebsite->text().trimmed();
    return e;
}

void TDialogEditWorkplace::RefreshBrowser()
{
    if (auto* browser = dynamic_cast<TFrameDataBrowser*>(BrowserFrame))
        browser->RefreshAgain();
}

void TDialogEditWorkplace::AddEntry()
{
    Workplace->AddEntry(Entry());
    RefreshBrowser();
}

void TDialogEditWorkplace::UpdateEntry()
{
    Workplace->UpdateEntry(Entry());
    RefreshBrowser();
}
