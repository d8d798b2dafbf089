#include "fixedassets/Frame_FixedAssetList.h"

TFrameFixedAssetList::TFrameFixedAssetList(const QString& name, TBrowserShape shape, const QString& deleteQuestionKey,
                                           QWidget* parent)
    : TFrameDataBrowser(name, std::move(shape), parent), fDeleteQuestionKey(deleteQuestionKey)
{
}

void TFrameFixedAssetList::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    QStringList values;
    for (const QString& field : Shape().confirmFields)
        values << Value(field);
    if (!ConfirmDelete(fTexts.Value(fDeleteQuestionKey), values))
        return;
    DeleteRecord();
    RefreshAgain();
}

QString TFrameFixedAssetList::Cell(const TQuery& dataset, int row, const QString& field)
{
    const int column = dataset.FieldIndex(field);
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}

QString TFrameFixedAssetList::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}
