/*
 * Supplies the fixed key strings under which the cost of goods sold statement looks up its account
 * settings, row captions, title and print options. It also defines the three-column table that the
 * statement's rows are written into.
 */
#pragma once

#include <QString>

#include "framework/Query.h"

// Settings and the table of the cost of goods sold statement.
class TCostOfGoodsSoldConstants
{
public:
    // These two account settings name the accounts whose balances the statement reads for
    // purchases and for sales returns.
    static QString PurchasingAccountKey()
    {
        return QStringLiteral("Report - cost of goods sold - account id for representing the purchasing");
    }
    static QString SellingReturnAccountKey()
    {
        return QStringLiteral("Report - cost of goods sold - account id for representing the selling return");
    }
    // There is one caption key for each of the statement's five rows.
    static QString BeginningCaptionKey()
    {
        return QStringLiteral("Report - cost of goods sold - caption for stock beginning balance");
    }
    static QString MovementCaptionKey()
    {
        return QStringLiteral("Report - cost of goods sold - caption for stock movement");
    }
    static QString GoodsAvailableCaptionKey()
    {
        return QStringLiteral("Report - cost of goods sold - caption for goods available");
    }
    static QString EndingCaptionKey()
    {
        return QStringLiteral("Report - cost of goods sold - caption for stock ending balance");
    }
    static QString CostOfGoodsSoldCaptionKey()
    {
        return QStringLiteral("Report - cost of goods sold - caption for cost of goods sold");
    }
    static QString TitleKey() { return QStringLiteral("Report - cost of goods sold - title"); }
    static QString WorkplaceGroupsKey()
    {
        return QStringLiteral("Report - cost of goods sold - groups are allowed to see report on entire system");
    }
    static QString ContinuousPaperKey()
    {
        return QStringLiteral("Report - cost of goods sold - continuous paper printing");
    }
    static QString RowColorKey() { return QStringLiteral("Report - cost of goods sold - show row color"); }

    // szCaption, decBalance, isSummary (a result row); opened empty.
    static void DefineTable(TMemTable& table)
    {
        // Clearing the fields first means a table that already has columns ends up with exactly
        // these three and no others.
        table.ClearFields();
        table.AddField(QStringLiteral("szCaption"), TFieldType::String);
        table.AddField(QStringLiteral("decBalance"), TFieldType::Decimal);
        table.AddField(QStringLiteral("isSummary"), TFieldType::Boolean);
        // The statement can be filled only after the table is open.
        table.Open();
    }
};
