/*
 * Database fixture for the stock opname manager tests. SetUp empties the counts and journals,
 * rebuilds the StockFixture world, adds the employee, chart rows, transaction type and numbering
 * key, stores the manager's configuration, and then fetches the opname, stock, price and journal
 * managers that the tests share through the fields. The helpers write stock rows, each in its own
 * committed transaction and optionally priced, and build count lines and headers. Approved adds a
 * document and approves it in one step.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockOpname.h"
#include "inventory/InterfaceStockPrice.h"
#include "ledger/InterfaceJournal.h"
#include "tests/inventory/StockFixture.h"

// The stock world of StockFixture with the counts' books: employee E1, object 15 and subject 11 of
// W1, the accounts 1310 (inventory, the opponent), 3420 (gain) and 3530 (loss), transaction type OP,
// counts numbered "OP-0001" ... in W1, the annotation "Stock opname of row %s". The manager texts
// are their keys, "%s" appended where the text names something.
class TStockOpnameTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // The counts and all journal tables, its counter included, are emptied so that numbering
        // and journal assertions start from nothing.
        Exec("DELETE FROM CRV_INV_StockOpname");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalHistory");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        StockFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Counter one')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('1310', 'Inventory', 1, '1', '1'), ('3420', 'Stock gain', 1, '3', '3'), "
            "('3530', 'Stock loss', 1, '3', '3')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('OP', 'Stock opname')");
        // The counter and the key are replaced, so W1's numbering restarts at OP-0001: the prefix
        // plus a 4-digit zero-padded counter.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'STOCKOPNAME'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'STOCKOPNAME', 'OP-@counter', 'OP-', 4, 0, 1)");
        // Workplace settings stored for these two objects are removed before this test writes its
        // own.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId IN ('TStockOpname', 'TStockOpnameStatus')");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // The texts are registered before any manager is fetched.
        UseSectionTexts(Texts);
        const QString owner = TStockOpnameConstants::ManagerClassName();
        Config(owner, TStockOpnameConstants::LostAccountIdKey(), "3530");
        Config(owner, TStockOpnameConstants::GainAccountIdKey(), "3420");
        Config(owner, TStockOpnameConstants::OpponentAccountIdKey(), "1310");
        Config(owner, TStockOpnameConstants::ObjectIdKey(), "15");
        Config(owner, TStockOpnameConstants::TransactionTypeIdKey(), "OP");
        Config(owner, TStockOpnameConstants::AnnotationKey(), "Stock opname of row %s");
        // The default subject is stored under the common owner, not the opname manager.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        opname = factory->Get<IStockOpname>(owner);
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
        prices = factory->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
    }

    static TNameValueList Texts(const QString& section)
    {
        TNameValueList texts;
        if (section == TStockOpnameConstants::ManagerClassName()) {
            // Each text is its key with "%s" where the manager fills in an argument, so an
            // assertion shows both the key and the argument.
            texts.Add(TStockOpnameConstants::StockHasMovedKey(), "Exception__StockHasMoved %s");
            texts.Add(TStockOpnameConstants::JournalEntryNotFoundKey(), "Exception__JournalEntryNotFound");
            texts.Add(TStockOpnameConstants::DocumentStateChangedKey(), "Exception__DocumentStateChanged %s");
            texts.Add(TStockOpnameConstants::NegativeCountKey(), "Exception__NegativeCount %s");
            texts.Add(TStockOpnameConstants::StockNotInWarehouseKey(), "Exception__StockNotInWarehouse %s");
        } else if (section == TStockPriceConstants::ManagerClassName()) {
            texts.Add(TStockPriceConstants::PriceNeverDefinedKey(), "Exception__PurchasingPriceNeverDefined");
        } else if (section == TStockConstants::ManagerClassName()) {
            // The stock manager's texts carry a "ledger:" prefix, so its refusals can be told
            // apart from the opname manager's.
            texts.Add("Exception__StockHasMoved", "ledger: moved %s");
            texts.Add("Exception__InsufficientStock", "ledger: insufficient %s %s");
        }
        return texts;
    }

    void Config(const QString& owner, const QString& key, const QString& value, const QString& wp = "W1")
    {
        // Writes through the configuration manager for the given workplace, W1 unless another is
        // named.
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())->UpdateConfig(owner, wp, key, value);
    }

    // An incoming good row of PR in W1's main store, in pieces, priced per piece in IDR at 1 when
    // a price is given; its id.
    QString Row(double qty, const char* price = nullptr, const QString& id = QString(),
                const QString& warehouse = "MAIN")
    {
        // When id is empty, no stock id is given for the row.
        TEntryStock row = StockFixture::Row(qty, 0, "PCS");
        row.szStockId = id;
        row.szWarehouseId = warehouse;
        const QString stockId = Write(row);
        if (price) {
            TEntryStockPrice p;
            p.intStockId = stockId;
            p.szCurrencyId = "IDR";
            // The price text is parsed as an amount, so tests can state exact decimals.
            p.decPurchasingPrice = TAmount::Parse(QString::fromLatin1(price));
            p.decMultiplier = 1;
            prices->AddEntry(p);
        }
        return stockId;
    }
    // Writes the row in a unit of its own (drawing on the parent when given); its id.
    QString Write(TEntryStock row, const QString& parent = QString())
    {
        // The row is added and its id read inside one transaction scope, before Commit.
        TTransaction scope(*connection);
        stock->AddEntry_woc(row, parent);
        const QString id = stock->GetLastStockId();
        scope.Commit();
        return id;
    }

    // held becomes decQtyCurrent and counted becomes decQty; their difference is what the count
    // finds lost or gained.
    static std::unique_ptr<TEntryStockOpnameItem> Counted(const QString& stockId, double held, double counted)
    {
        auto item = std::make_unique<TEntryStockOpnameItem>();
        item->szWorkplaceId = "W1";
        item->intStockId = stockId;
        item->szProductId = "PR";
        item->szStockTypeId = "GOOD";
        item->decQtyCurrent = held;
        item->decQty = counted;
        item->szUomClassId = "COUNT";
        item->szUomId = "PCS";
        return item;
    }
    static std::unique_ptr<TEntryStockOpnameItem> Found(double qty, const char* price, const QString& currency,
                                                        double multiplier)
    {
        // A newly found line has no stock id and holds 0, so its whole quantity is a gain, priced
        // by the given price, currency and multiplier.
        auto item = Counted(QString(), 0, qty);
        item->szLotId = "L-9";
        item->decStockPrice = TAmount::Parse(QString::fromLatin1(price));
        item->szCurrencyId = currency;
        item->decMultiplier = multiplier;
        return item;
    }
    static std::unique_ptr<TEntryStockOpname> Header()
    {
        auto d = std::make_unique<TEntryStockOpname>();
        d->szWorkplaceId = "W1";
        // A fixed document date, so dated results do not depend on when the test runs.
        d->dtmDate = QDateTime(QDate(2026, 4, 30), QTime(16, 0));
        d->szWarehouseId = "MAIN";
        d->szEmployeeId = "E1";
        d->szUomTypeId = "SMALLEST";
        return d;
    }
    // Adds the document and approves it; its number.
    QString Approved(TEntryStockOpname& d)
    {
        // AddEntry writes the new number into d, and approval uses that number.
        opname->AddEntry(d);
        opname->ApproveDocument("W1", d.szSOpId);
        return d.szSOpId;
    }
    QString Status(const QString& sopId)
    {
        // Reads the status column directly rather than through the manager.
        return SelectText(
            TSql::Fill("SELECT szStatusId FROM CRV_INV_StockOpname WHERE szSOpId = %s", {TSql::Text(sopId)}));
    }

    IStockOpname* opname = nullptr;
    IStock* stock = nullptr;
    IStockPrice* prices = nullptr;
    IJournal* journals = nullptr;
};
