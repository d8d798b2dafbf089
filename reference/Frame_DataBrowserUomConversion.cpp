/*
 * Lists unit conversions grouped by class, keyed by class, from-unit and to-unit. It shows the
 * multiplier as a float column and tracks the current row by all three ids. The edit and delete
 * buttons are enabled only when the current row's multiplier is above 1, and that check runs after
 * every open and every scroll.
 */
#include "reference/Frame_DataBrowserUomConversion.h"

#include <QPushButton>

#include "reference/Dialog_EditUomConversion.h"
#include "reference/InterfaceUom.h"

TFrameDataBrowserUomConversion::TFrameDataBrowserUomConversion(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserUomConversion"),
                        {.keyFields = {"szUomClassId", "szFromUomId", "szToUomId"},
                         .calculated = {{"decMultiplier_Float",
                                         [](const TQuery& dataset, int row) {
                                             // The field index is looked up for every cell that is
                                             // drawn.
                                             const int column = dataset.FieldIndex(QStringLiteral("decMultiplier"));
                                             // A cell that returns no value is shown as an empty
                                             // string.
                                             return dataset.Cell(row, column).value_or(QString());
                                         },
                                         TColumnKind::Float}},
                         .columns = {"szUomClassId", "szFromUomId", "szToUomId", "decMultiplier_Float"},
                         .groupFields = {"szUomClassId"},
                         .confirmFields = {"szFromUomId", "szToUomId"},
                         .dialog = EditDialog<TDialogEditUomConversion>(),
                         .simpleSearchOnly = true},
                        parent),
      fTracker(TCalculatedColumn::Concat({"szUomClassId", "szFromUomId", "szToUomId"}))
{
    InitializeBrowser();
}

void TFrameDataBrowserUomConversion::Refresh()
{
    Manager<IUom>(TUomConstants::ManagerClassName())->PrepareDataBrowserConversion(*qryBrowser, Filter());
}

void TFrameDataBrowserUomConversion::DeleteRecord()
{
    Manager<IUom>(TUomConstants::ManagerClassName())
        ->DeleteEntryConversion(Value("szUomClassId"), Value("szFromUomId"), Value("szToUomId"));
}

void TFrameDataBrowserUomConversion::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The row is restored before the buttons are evaluated, so they match the restored row.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
    EnableRowButtons();
}

void TFrameDataBrowserUomConversion::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
    EnableRowButtons();
}

void TFrameDataBrowserUomConversion::EnableRowButtons()
{
    // For example, a multiplier of 12 enables both buttons, while 1, 0.5, or no current row at all
    // disables them.
    const bool larger = !qryBrowser->Eof() && qryBrowser->FieldByName("decMultiplier").AsFloat() > 1;
    bEdit->setEnabled(larger);
    bDelete->setEnabled(larger);
}
