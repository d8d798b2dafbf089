#include "reference/Frame_DataBrowserWorkplace.h"

#include <QPushButton>

#include "framework/InterfaceFactoryObject.h"
#include "reference/Dialog_EditWorkplace.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/WindowRegistry.h"

namespace {
const QString kKeyField = QStringLiteral("szWorkplaceId");
}
REGISTER_FRAME(TFrameDataBrowserWorkplace)

TFrameDataBrowserWorkplace::TFrameDataBrowserWorkplace(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserWorkplace"), parent)
{
    if (IFactoryObject* factory = Factory())
        Workplace = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    dbgBrowser->SetColumns({kKeyField, QStringLiteral("szWpName"), QStringLiteral("szWpTypeName")});
    bEmpty->hide();
    lblSearchDefault->hide();  // only the simple keyword search
    pnlSearchAdvance->setEnabled(false);
    InitializeBrowser();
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
    StoreLastPosition(kKeyField);
}

void TFrameDataBrowserWorkplace::AddEntry()
{
    ShowEditDialog<TDialogEditWorkplace>(fTitleAdd, 0);
}

void TFrameDataBrowserWorkplace::EditEntry()
{
    ShowEditDialog<TDialogEditWorkplace>(fTitleEdit, 1);
}

void TFrameDataBrowserWorkplace::DeleteEntry()
{
    const QString id = qryBrowser->FieldByName(kKeyField).AsString();
    const QString name = qryBrowser->FieldByName(QStringLiteral("szWpName")).AsString();
    if (!ConfirmDelete(fDeleteQuestion, {id, name}))
        return;
    Workplace->DeleteEntry(id);
    RefreshAgain();
}
