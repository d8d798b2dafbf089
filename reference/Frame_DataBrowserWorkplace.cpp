#include "reference/Frame_DataBrowserWorkplace.h"

#include <QPushButton>

#include "framework/InterfaceFactoryObject.h"
#include "reference/Dialog_EditWorkplace.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/Dialogs.h"
#include "ui/LanguageCaptions.h"

namespace {
const QString kKeyField = QStringLiteral("szWorkplaceId");
}

TFrameDataBrowserWorkplace::TFrameDataBrowserWorkplace(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserWorkplace"), parent)
{
    if (IFactoryObject* factory = Factory())
        Workplace = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    dbgBrowser->SetColumns({kKeyField, QStringLiteral("szWpName"), QStringLiteral("szWpTypeName")});
    bEmpty->hide();
    lblSearchDefault->hide();  // only the simple keyword search
    pnlSearchAdvance->setEnabled(false);
    InitializeFrame();
    LoadTexts();
}

void TFrameDataBrowserWorkplace::LoadTexts()
{
    TFrameDataBrowser::LoadTexts();
    fDeleteQuestion = FrameTexts().Value(QStringLiteral("Confirmation__DeleteWorkplace"));
    fTitleAdd = FrameTexts().Value(QStringLiteral("DialogEditWorkplace__TitleAdd"));
    fTitleEdit = FrameTexts().Value(QStringLiteral("DialogEditWorkplace__TitleEdit"));
}

void TFrameDataBrowserWorkplace::Refresh()
{
    Workplace->PrepareDataBrowser(*qryBrowser, KeywordValue(), QString());
}

void TFrameDataBrowserWorkplace::QueryAfterScroll()
{
    LastPosition->Key = kKeyField;
    LastPosition->Value = qryBrowser->FieldByName(kKeyField).AsString();
}

void TFrameDataBrowserWorkplace::OpenDialog(const QString& title, int mode)
{
    TDialogEditWorkplace dialog(QString(), title, mode);
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;  // opened from this list
    dialog.exec();
}

void TFrameDataBrowserWorkplace::AddEntry()
{
    OpenDialog(fTitleAdd, 0);
}

void TFrameDataBrowserWorkplace::EditEntry()
{
    OpenDialog(fTitleEdit, 1);
}

void TFrameDataBrowserWorkplace::DeleteEntry()
{
    const QString id = qryBrowser->FieldByName(kKeyField).AsString();
    const QString name = qryBrowser->FieldByName(QStringLiteral("szWpName")).AsString();
    if (TDialogs::Confirm(FormatText(fDeleteQuestion, {id, name})) != TModalResult::mrYes)
        return;
    Workplace->DeleteEntry(id);
    RefreshAgain();
}
