/*
 * Sits between the generic data browser and the fixed-asset screens. DeleteEntry asks the screen's
 * own delete question with the shape's confirm fields as values, then calls the subclass's
 * DeleteRecord and refreshes. UserWorkplaceId gives the current user's workplace, or empty text
 * when there is no user.
 */
#include "fixedassets/Frame_FixedAssetList.h"

TFrameFixedAssetList::TFrameFixedAssetList(const QString& name, TBrowserShape shape, const QString& deleteQuestionKey,
                                           QWidget* parent)
    : TFrameDataBrowser(name, std::move(shape), parent), fDeleteQuestionKey(deleteQuestionKey)
{
}

void TFrameFixedAssetList::DeleteEntry()
{
    // Nothing is asked or deleted when there is no current row.
    if (qryBrowser->Eof())
        return;
    QStringList values;
    for (const QString& field : Shape().confirmFields)
        values << Value(field);
    if (!ConfirmDelete(fTexts.Value(fDeleteQuestionKey), values))
        return;
    DeleteRecord();
    // Refreshes only after a confirmed delete, so the removed row leaves the list.
    RefreshAgain();
}

QString TFrameFixedAssetList::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}
