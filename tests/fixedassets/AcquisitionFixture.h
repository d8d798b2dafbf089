#pragma once

#include <QStringList>
#include <functional>

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "framework/Sql.h"

// The acquisition data both the manager and the screen tests start from: W1 buys with USD from
// 1112 (and EUR from 1120) onto 1510 under the parent 15; department D1 with division V1 in W1
// and W2; a "Lathe" of W1 and a "Truck" of W2 in the category MAC (five years); asset numbers
// "FA-yymm-nnnnn" per workplace; cash-outs numbered CO-0001 ... in W1; the commercial book is
// booked. Deletes every acquisition first.
namespace AcquisitionData {

inline void Setup(const std::function<void(const QString&)>& exec)
{
    for (const char* sql : {
             "DELETE FROM CRV_FA_AssetDepreciation",
             "DELETE FROM CRV_FA_AssetAcquisition",
             "DELETE FROM CRV_FA_Asset",
             "DELETE FROM CRV_FA_Category",
             "DELETE FROM CRV_GEN_Division WHERE szDepartmentId = 'D1'",
             "DELETE FROM CRV_GEN_Department WHERE szDepartmentId = 'D1'",
             "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
             "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$'), ('EUR', 'Euro', 'E'), ('JPY', 'Yen', 'Y')",
             "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy, "
             "isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('11', 'Cash and bank', 1, '1', '1', 1), "
             "('15', 'Fixed assets', 1, '1', '1', 1)",
             "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
             "VALUES ('1112', 'Bank USD', 2, '11', '1,11'), ('1120', 'Bank EUR', 2, '11', '1,11'), "
             "('1510', 'Equipment', 2, '15', '1,15')",
             "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD'), "
             "('1120', 'EUR')",
             "INSERT INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName) VALUES "
             "('W1', 'D1', 'Production'), ('W2', 'D1', 'Production')",
             "INSERT INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName) VALUES "
             "('W1', 'D1', 'V1', 'Machining'), ('W2', 'D1', 'V1', 'Machining')",
             "INSERT INTO CRV_FA_Category (CategoryId, CategoryName, UsefulLife, UomClassId, UomId) VALUES "
             "('MAC', 'Machines', 60, 'TIME', 'YEAR')",
             "INSERT INTO CRV_FA_Asset (AssetName, CategoryId, WorkplaceId) VALUES ('Lathe', 'MAC', 'W1'), "
             "('Truck', 'MAC', 'W2')",
             "DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId IN ('W1', 'W2')",
             "DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId IN ('W1', 'W2') AND szFlexibleKeyId IN ('ASSET', "
             "'CASHOUT')",
             "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
             "isLeadingZero) VALUES ('W1', 'ASSET', 'FA-@year_yy@month-@counter', '@year', 5, 1, 1), "
             "('W2', 'ASSET', 'FA-@year_yy@month-@counter', '@year', 5, 1, 1), "
             "('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0, 1)",
         })
        exec(QString::fromLatin1(sql));
}

// The ids of the two assets.
inline QString AssetId(const std::function<QString(const QString&)>& select, const QString& name)
{
    return select(TSql::Fill("SELECT AssetId FROM CRV_FA_Asset WHERE AssetName = %s", {TSql::Text(name)}));
}

// An acquisition of the lathe in W1: 4,800 USD at 15,900 on 14 March 2025, commercial book,
// paid from 1112 onto 1510.
inline TEntryFixedAssetAcquisition Lathe(const QString& assetId)
{
    TEntryFixedAssetAcquisition e;
    e.AcquisitionDate = QDate(2025, 3, 14);
    e.StartUsageDate = QDate(2025, 3, 14);
    e.ReferenceNo = "INV-77";
    e.AssetId = assetId;
    e.CurrencyId = "USD";
    e.ExchangeRate = 15900;
    e.AcquisitionCost = TAmount::Parse("4800");
    e.UsefulLife = 60;
    e.UomClassId = "TIME";
    e.UomId = "YEAR";
    e.SalvageValue = TAmount::Parse("300");
    e.DepreciationMethodId = "1";
    e.WorkplaceId = "W1";
    e.DepartmentId = "D1";
    e.DivisionId = "V1";
    e.IsFiscal = false;
    e.IsTangiable = true;
    e.FixedAssetAccountId = "1510";
    e.FixedAssetOpponentAccountId = "1112";
    e.Notes = "Hall 2";
    return e;
}

}  // namespace AcquisitionData
