/*
 * Tests the stock opname document through its managers: a header is built, lines are added as
 * counted rows or as newly found stock, and the document is approved and then written off or the
 * write-off is cancelled. WriteOff turns each nonzero difference into an adjustment stock row and
 * a journal. A loss row hangs under the counted row as its parent, while a gain or a found line
 * gets a parentless row and a purchasing price of its own. The fixture helpers Header, Row,
 * Counted, Found, Approved and Status build and read the data, and the local helpers read journals
 * and parents straight from the stores. Statuses move Waiting → Approved → Closed and back, and
 * each lifecycle step refuses to start from any other state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "documents/DocumentServices.h"
#include "tests/inventory/StockOpnameFixture.h"
#include "tests/support/Raised.h"

namespace {

class StockOpname : public TStockOpnameTest
{
protected:
    // The journal a line's reference names: "account debit credit" per line, then the annotation
    // of the first line.
    QStringList Booked(const QString& reference)
    {
        // Returns an empty list when the reference cannot be split under workplace W1, and a
        // single "missing" entry when no journal has that key, so an unwritten line never equals a
        // booked journal.
        TJournalKey key;
        if (!Documents::SplitReference("W1", reference, key))
            return {};
        const auto journal = journals->GetEntry(key);
        if (!journal)
            return {QStringLiteral("missing")};
        QStringList lines;
        // Each journal item becomes "account debit credit" with both amounts fixed at four
        // decimals, e.g. "3530 10370.3673 0.0000". Only the first item's annotation is appended,
        // so each expectation lists the annotation once.
        for (const auto& item : journal->Items)
            lines << QStringLiteral("%1 %2 %3")
                         .arg(item->szAccountId, item->decDebit.ToFixed(4), item->decCredit.ToFixed(4));
        if (!journal->Items.empty())
            lines << journal->Items.front()->szAnnotation;
        return lines;
    }
    QString ParentOf(const QString& stockId)
    {
        // COALESCE turns a NULL parent into an empty string, so a row without a parent reads back
        // as "" rather than as a missing value.
        return SelectText(TSql::Fill("SELECT COALESCE(intParentStockId, '') FROM CRV_INV_Stock WHERE intStockId = %s",
                                     {TSql::Text(stockId)}));
    }
    qint64 Count(const char* table)
    {
        // The table name is pasted into the SQL unquoted; every caller passes a fixed table name.
        return SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
};

TEST_F(StockOpname, WriteOffBooksEachDifferenceWithItsRowAndJournal)
{
    // All cases go into one document, so a single WriteOff is checked against every kind of
    // difference at once.
    struct TCase
    {
        const char* name;
        const char* price;  // per piece, IDR at 1
        double held, counted;
        double in, out;      // the adjustment row
        const char* amount;  // nullptr: nothing written
    };
    // Amounts are the quantity difference × price, rounded half to even at four decimals. For
    // example, 3 × 3456.7891 = 10370.3673, and 0.3 × 1234.5678 = 370.37034 → 370.3703. Then 0.5 ×
    // 2.0001 = 1.00005 → 1.0000, because the last kept digit 0 is already even, while 0.5 × 1.0003
    // = 0.50015 → 0.5002, because 1 rounds up to the even 2.
    const TCase cases[] = {
        {"loss", "3456.7891", 24, 21, 0, 3, "10370.3673"},
        {"gain", "3456.7891", 24, 27, 3, 0, "10370.3673"},
        {"equal", "3456.7891", 24, 24, 0, 0, nullptr},
        {"both zero", "3456.7891", 0, 0, 0, 0, nullptr},
        {"tenths", "1234.5678", 24, 23.7, 0, 0.3, "370.3703"},
        {"tie stays even", "2.0001", 24, 23.5, 0, 0.5, "1.0000"},
        {"tie goes to even", "1.0003", 24, 24.5, 0.5, 0, "0.5002"},
    };
    auto d = Header();
    QStringList rows;
    for (const TCase& c : cases) {
        // Every row holds 24 at the case's price. What gets written follows the line's held and
        // counted values, as "both zero" shows: it writes nothing although its row holds 24.
        rows << Row(24, c.price);
        d->Items.push_back(Counted(rows.back(), c.held, c.counted));
    }
    // Approved saves and approves the header, the one state WriteOff accepts.
    const QString id = Approved(*d);
    opname->WriteOff("W1", id);

    EXPECT_EQ(Status(id), "Closed");
    const auto stored = opname->GetEntry("W1", id);
    ASSERT_NE(stored, nullptr);
    // Stored lines keep their order, so stored->Items[i] matches cases[i] and rows[i].
    ASSERT_EQ(stored->Items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        const TEntryStockOpnameItem& line = *stored->Items[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line.intStockId, rows[i]);
        // Equal lines keep empty stock and journal references.
        if (!c.amount) {
            EXPECT_EQ(line.intStockReferenceId, "");
            EXPECT_EQ(line.szJournalReferenceId, "");
            continue;
        }
        const auto row = stock->GetStock(line.intStockReferenceId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->decQtyIn, c.in);
        EXPECT_EQ(row->decQtyOut, c.out);
        EXPECT_TRUE(row->isAdjustment);
        EXPECT_EQ(row->dtmDate, d->dtmDate);
        const QString a = TAmount::Parse(QString::fromLatin1(c.amount)).ToFixed(4);
        const QString annotation = "Stock opname of row " + rows[i];
        // A loss (out > 0) debits 3530 and credits 1310, and its row hangs under the counted row
        // without a price. A gain has no parent, carries a copy of the counted row's IDR price and
        // books the reverse, debiting 1310 and crediting 3420.
        if (c.out > 0) {
            EXPECT_EQ(ParentOf(line.intStockReferenceId), rows[i]) << "a loss draws on the counted row";
            EXPECT_FALSE(prices->IsPurchasingPriceDefined(line.intStockReferenceId));
            EXPECT_EQ(Booked(line.szJournalReferenceId),
                      QStringList({"3530 " + a + " 0.0000", "1310 0.0000 " + a, annotation}));
        } else {
            EXPECT_EQ(ParentOf(line.intStockReferenceId), "") << "a gain is a batch of its own";
            const auto price = prices->GetEntry(line.intStockReferenceId);
            ASSERT_NE(price, nullptr);
            EXPECT_EQ(price->szCurrencyId, "IDR") << "the counted row's price goes with the gain";
            EXPECT_EQ(price->decPurchasingPrice, TAmount::Parse(QString::fromLatin1(c.price)));
            EXPECT_EQ(price->decMultiplier, 1.0);
            EXPECT_EQ(Booked(line.szJournalReferenceId),
                      QStringList({"3420 0.0000 " + a, "1310 " + a + " 0.0000", annotation}));
        }
    }
    // One journal per nonzero difference: the loss, the gain, the tenths and the two ties make
    // five, and the two equal lines add none.
    EXPECT_EQ(Count("CRV_GL_Journal"), 5);
}

// Rows bought in dollars: the journal values the difference at the price in the base currency,
// price x multiplier, and rounds that price and then quantity x price half to even on four decimals.
TEST_F(StockOpname, AWriteOffOfStockBoughtInAnotherCurrencyIsBookedInTheBaseCurrency)
{
    // Each row gets a USD price with its own multiplier. The base price is rounded half to even
    // first, then multiplied by the difference and rounded again.
    struct TCase
    {
        const char* name;
        const char* price;  // per piece, in USD
        double multiplier;
        double held, counted;
        const char* amount;
    };
    // 1.2345 × 15600.5 = 19258.81725 → 19258.8172, and × 2 = 38517.6344. 1.2345 × 15600 = 19258.2,
    // and × 0.03125 = 601.81875 → 601.8188. 1.2347 × 15600 = 19261.32, and × 0.03125 = 601.91625 →
    // 601.9162. 2.5 × 15600 = 39000 a piece, so three lost give 117000 and two gained give 78000.
    const TCase cases[] = {
        {"whole pieces", "2.5", 15600, 24, 21, "117000.0000"},
        {"the base price ties to even", "1.2345", 15600.5, 24, 22, "38517.6344"},
        {"tie goes up to even", "1.2345", 15600, 24, 23.96875, "601.8188"},
        {"tie stays even", "1.2347", 15600, 24, 23.96875, "601.9162"},
        {"a gain at the same price", "2.5", 15600, 24, 26, "78000.0000"},
    };
    auto d = Header();
    QStringList rows;
    for (const TCase& c : cases) {
        // Row(24) is created without a price, so the USD price added here is the only one the
        // write-off can value the row with.
        rows << Row(24);
        TEntryStockPrice p;
        p.intStockId = rows.back();
        p.szCurrencyId = "USD";
        p.decPurchasingPrice = TAmount::Parse(QString::fromLatin1(c.price));
        p.decMultiplier = c.multiplier;
        prices->AddEntry(p);
        d->Items.push_back(Counted(rows.back(), c.held, c.counted));
    }
    const QString id = Approved(*d);
    opname->WriteOff("W1", id);

    const auto stored = opname->GetEntry("W1", id);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString a = QString::fromLatin1(c.amount);
        const QString annotation = "Stock opname of row " + rows[i];
        // The booking direction comes from counted against held: fewer counted books a loss,
        // otherwise a gain.
        EXPECT_EQ(Booked(stored->Items[i]->szJournalReferenceId),
                  c.counted < c.held ? QStringList({"3530 " + a + " 0.0000", "1310 0.0000 " + a, annotation})
                                     : QStringList({"3420 0.0000 " + a, "1310 " + a + " 0.0000", annotation}));
    }
}

TEST_F(StockOpname, NewlyFoundStockGetsItsRowPriceAndJournal)
{
    auto d = Header();
    // 6 pieces at 4.50 EUR with multiplier 17300 are booked as 6 × 4.50 × 17300 = 467100 in the
    // base currency.
    d->Items.push_back(Found(6, "4.50", "EUR", 17300));
    // The found line names a row in intStockParentId, yet the written row gets no parent.
    d->Items.back()->intStockParentId = Row(2, "1");
    const QString id = Approved(*d);
    opname->WriteOff("W1", id);

    const auto stored = opname->GetEntry("W1", id);
    ASSERT_NE(stored, nullptr);
    const TEntryStockOpnameItem& line = *stored->Items.at(0);
    EXPECT_EQ(line.intStockId, "") << "a newly found line stays one";
    const auto row = stock->GetStock(line.intStockReferenceId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->decQtyIn, 6.0);
    EXPECT_EQ(row->szLotId, "L-9");
    EXPECT_TRUE(row->isAdjustment);
    EXPECT_EQ(ParentOf(line.intStockReferenceId), "") << "the named row is no parent";
    const auto price = prices->GetEntry(line.intStockReferenceId);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->szCurrencyId, "EUR");
    EXPECT_EQ(price->decPurchasingPrice.ToFixed(4), "4.5000");
    EXPECT_EQ(price->decMultiplier, 17300.0);
    // The annotation names the newly written row, since a found line has no counted row of its
    // own.
    EXPECT_EQ(Booked(line.szJournalReferenceId), QStringList({"3420 0.0000 467100.0000", "1310 467100.0000 0.0000",
                                                              "Stock opname of row " + line.intStockReferenceId}));
}

TEST_F(StockOpname, AFailingLineLeavesTheCountApprovedWithNothingWritten)
{
    // The failing line comes third, after a gain and a found line that would be written earlier,
    // so the checks show that the write-off is all or nothing.
    struct TCase
    {
        const char* name;
        std::function<QString()> countedRow;
        QString raised;
    };
    // An unpriced row cannot value its loss. A row that shipped 23 after the count no longer holds
    // the 24 the line recorded, and that message names the row through %1.
    const TCase cases[] = {
        {"unpriced row", [this] { return Row(24); }, "Exception__PurchasingPriceNeverDefined"},
        {"delivered down to 1 since the count",
         [this] {
             const QString row = Row(24, "3456.7891");
             Write(StockFixture::Row(0, 23, "PCS"), row);
             return row;
         },
         "Exception__StockHasMoved '%1'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Header();
        d->Items.push_back(Counted(Row(10, "5"), 10, 12));  // a gain that would be written first
        d->Items.push_back(Found(1, "2", "IDR", 1));
        const QString counted = c.countedRow();
        d->Items.push_back(Counted(counted, 24, 21));
        const QString id = Approved(*d);
        // The counts are taken after approval, so only what WriteOff might add is compared.
        const qint64 rows = Count("CRV_INV_Stock"), priced = Count("CRV_INV_StockPrice");

        EXPECT_EQ(RaisedMessage([&] { opname->WriteOff("W1", id); }),
                  c.raised.contains("%1") ? c.raised.arg(counted) : c.raised);

        // The failure leaves the status, rows, prices and journals as they were, and no line keeps
        // a stock or journal reference.
        EXPECT_EQ(Status(id), "Approved");
        EXPECT_EQ(Count("CRV_INV_Stock"), rows);
        EXPECT_EQ(Count("CRV_INV_StockPrice"), priced);
        EXPECT_EQ(Count("CRV_GL_Journal"), 0);
        EXPECT_EQ(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_INV_StockOpnameItem WHERE szSOpId = %s AND "
                                         "(intStockReferenceId IS NOT NULL OR szJournalReferenceId <> '')",
                                         {TSql::Text(id)})),
                  0);
    }
}

TEST_F(StockOpname, CancelWriteOffTakesEverythingAwayUnlessAJournalIsPosted)
{
    // A loss, a gain and a found line give three adjustment rows, but only the gain and the found
    // line write prices, hence +3 rows and +2 prices.
    auto d = Header();
    d->Items.push_back(Counted(Row(24, "3456.7891"), 24, 21));
    d->Items.push_back(Counted(Row(24, "3456.7891"), 24, 27));
    d->Items.push_back(Found(6, "4.50", "EUR", 17300));
    const QString id = Approved(*d);
    const qint64 rows = Count("CRV_INV_Stock"), priced = Count("CRV_INV_StockPrice");
    opname->WriteOff("W1", id);
    ASSERT_EQ(Count("CRV_INV_Stock"), rows + 3);
    ASSERT_EQ(Count("CRV_INV_StockPrice"), priced + 2);

    // Posting the gain's journal makes the cancellation fail as a whole: the status stays Closed
    // and all three rows and journals remain.
    TJournalKey posted;
    ASSERT_TRUE(Documents::SplitReference("W1", opname->GetEntry("W1", id)->Items[1]->szJournalReferenceId, posted));
    journals->SetPosted(posted);
    EXPECT_EQ(RaisedMessage([&] { opname->CancelWriteOff("W1", id); }), "Exception__JournalEntryNotFound");
    EXPECT_EQ(Status(id), "Closed");
    EXPECT_EQ(Count("CRV_INV_Stock"), rows + 3);
    EXPECT_EQ(Count("CRV_GL_Journal"), 3);

    // Once the journal is unposted, cancelling deletes the rows, their prices and the journals,
    // clears every line's references and returns the count to Approved.
    journals->SetUnposted(posted);
    opname->CancelWriteOff("W1", id);
    EXPECT_EQ(Status(id), "Approved");
    EXPECT_EQ(Count("CRV_INV_Stock"), rows);
    EXPECT_EQ(Count("CRV_INV_StockPrice"), priced) << "the prices the write-off wrote go with their rows";
    EXPECT_EQ(Count("CRV_GL_Journal"), 0);
    const auto cancelled = opname->GetEntry("W1", id);
    for (const auto& line : cancelled->Items) {
        EXPECT_EQ(line->intStockReferenceId, "");
        EXPECT_EQ(line->szJournalReferenceId, "");
    }

    // Written off again, it books the same once more.
    opname->WriteOff("W1", id);
    // The same three rows and journals are written again, so a cancelled write-off can be
    // repeated.
    EXPECT_EQ(Count("CRV_INV_Stock"), rows + 3);
    EXPECT_EQ(Count("CRV_GL_Journal"), 3);
}

TEST_F(StockOpname, ASecondWriteOffIsRefused)
{
    auto d = Header();
    d->Items.push_back(Counted(Row(24, "3456.7891"), 24, 21));
    const QString id = Approved(*d);
    // Both pages showed the count approved; the first writes it off.
    opname->WriteOff("W1", id);
    const qint64 rows = Count("CRV_INV_Stock");
    EXPECT_EQ(RaisedMessage([&] { opname->WriteOff("W1", id); }), "Exception__DocumentStateChanged '" + id + "'");
    EXPECT_EQ(Count("CRV_INV_Stock"), rows);
    EXPECT_EQ(Count("CRV_GL_Journal"), 1);
    EXPECT_EQ(Status(id), "Closed");
}

TEST_F(StockOpname, OnlyTheLifecycleStepsOfEachStatePass)
{
    auto d = Header();
    d->Items.push_back(Counted(Row(24, "1"), 24, 24));
    // The document is saved but not approved, and its only line is equal, so no operation that
    // passes books anything.
    opname->AddEntry(*d);
    QString id = d->szSOpId;
    // The lambdas capture id by reference, so they follow the new id the document gets when it is
    // added again after a delete.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"update", [&] { opname->UpdateEntry(*opname->GetEntry("W1", id)); }},
        {"delete", [&] { opname->DeleteEntry("W1", id); }},
        {"approve", [&] { opname->ApproveDocument("W1", id); }},
        {"cancel approval", [&] { opname->CancelDocumentApproval("W1", id); }},
        {"write off", [&] { opname->WriteOff("W1", id); }},
        {"cancel write-off", [&] { opname->CancelWriteOff("W1", id); }},
    };
    // The one state each operation starts from, and the state it leaves ("gone": deleted).
    const std::map<QString, std::pair<QString, QString>> passes = {
        {"update", {"Waiting", "Waiting"}},    {"delete", {"Waiting", "gone"}},
        {"approve", {"Waiting", "Approved"}},  {"cancel approval", {"Approved", "Waiting"}},
        {"write off", {"Approved", "Closed"}}, {"cancel write-off", {"Closed", "Approved"}},
    };
    // Six operations are tried from each of three states, eighteen runs in all, and the state is
    // forced with SQL before each run.
    for (const auto& [name, operation] : operations) {
        for (const QString state : {"Waiting", "Approved", "Closed"}) {
            SCOPED_TRACE(std::string(name) + " from " + state.toStdString());
            // Only a successful delete empties the table; the header is then added again so the
            // next run has a document to act on.
            if (SelectCount("SELECT COUNT(*) FROM CRV_INV_StockOpname") == 0) {
                opname->AddEntry(*d);  // the delete took it
                id = d->szSOpId;
            }
            // Stored in another letter case: statuses compare without it.
            Exec(TSql::Fill("UPDATE CRV_INV_StockOpname SET szStatusId = %s WHERE szSOpId = %s",
                            {TSql::Text(state.toLower()), TSql::Text(id)}));
            const QString raised = RaisedMessage(operation);
            const auto& [from, to] = passes.at(name);
            // A refused operation raises DocumentStateChanged and leaves the lowercase status
            // untouched. An allowed one ends in its listed state, written in its usual letter
            // case.
            if (state != from) {
                EXPECT_EQ(raised, "Exception__DocumentStateChanged '" + id + "'");
                EXPECT_EQ(Status(id), state.toLower()) << "stays as it was";
            } else {
                EXPECT_EQ(raised, "");
                if (to == "gone")
                    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockOpname"), 0);
                else
                    EXPECT_EQ(Status(id), to);
            }
        }
    }
    EXPECT_EQ(Count("CRV_GL_Journal"), 0) << "an equal count books nothing";
}

TEST_F(StockOpname, SaveNumbersStoresAndReadsTheCountBack)
{
    auto d = Header();
    d->szStatusId = "Closed";  // a new count waits for approval, whatever the record says
    d->Items.push_back(Counted(Row(24, "1"), 24, 20.5));
    d->Items.push_back(Found(3, "1.2345", "USD", 15600.5));
    opname->AddEntry(*d);
    // AddEntry writes the drawn number back into d, and the first number is OP-0001.
    EXPECT_EQ(d->szSOpId, "OP-0001");

    auto stored = opname->GetEntry("W1", "OP-0001");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->szStatusId, "Waiting");
    EXPECT_EQ(stored->szWarehouseName, "Main store");
    EXPECT_EQ(stored->szEmployeeName, "Counter one");
    EXPECT_EQ(stored->dtmDate, d->dtmDate);
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->intStockId, d->Items[0]->intStockId);
    EXPECT_EQ(stored->Items[0]->decQty, 20.5);
    EXPECT_EQ(stored->Items[0]->szProductName, "Primer");
    EXPECT_EQ(stored->Items[0]->szWarehouseId, "MAIN");
    EXPECT_EQ(stored->Items[1]->intStockId, "") << "newly found stock has no row";
    EXPECT_EQ(stored->Items[1]->decStockPrice.ToFixed(4), "1.2345");
    EXPECT_EQ(stored->Items[1]->decMultiplier, 15600.5);
    EXPECT_EQ(stored->Items[1]->szCurrencyId, "USD");

    // After the found line is dropped and the count changed, the update replaces the stored lines,
    // so one line with 22 remains.
    stored->Items.erase(stored->Items.begin() + 1);
    stored->Items[0]->decQty = 22;
    opname->UpdateEntry(*stored);
    const auto updated = opname->GetEntry("W1", "OP-0001");
    ASSERT_EQ(updated->Items.size(), 1u);
    EXPECT_EQ(updated->Items[0]->decQty, 22.0);
}

TEST_F(StockOpname, SaveRefusesNegativeCountsAndRowsOfAnotherPlace)
{
    struct TCase
    {
        const char* name;
        std::function<std::unique_ptr<TEntryStockOpnameItem>()> line;
        QString raised;
    };
    // BACK differs from the MAIN warehouse the other rows are in.
    const QString back = Row(5, "1", QString(), "BACK");
    // outgoing holds the id Write returns for a row with one piece out, written against a fresh
    // row of five.
    const QString outgoing = Write(StockFixture::Row(0, 1, "PCS"), Row(5, "1"));
    const TCase cases[] = {
        {"counted below zero", [&] { return Counted(Row(5, "1"), 5, -1); }, "Exception__NegativeCount PR"},
        {"newly found below zero", [&] { return Found(-2, "1", "IDR", 1); }, "Exception__NegativeCount PR"},
        {"row of another warehouse", [&] { return Counted(back, 5, 4); },
         "Exception__StockNotInWarehouse '" + back + "'"},
        {"outgoing row", [&] { return Counted(outgoing, 1, 0); }, "Exception__StockNotInWarehouse '" + outgoing + "'"},
        {"no such row", [&] { return Counted("999999", 1, 0); }, "Exception__StockNotInWarehouse '999999'"},
    };
    // Each refused save leaves d without a number and the header table empty.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Header();
        d->Items.push_back(c.line());
        EXPECT_EQ(RaisedMessage([&] { opname->AddEntry(*d); }), c.raised);
        EXPECT_EQ(d->szSOpId, "");
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockOpname"), 0);
    }
    // Nothing drew a number.
    auto d = Header();
    d->Items.push_back(Counted(Row(5, "1"), 5, 5));
    opname->AddEntry(*d);
    EXPECT_EQ(d->szSOpId, "OP-0001");
}

TEST_F(StockOpname, TheAnnotationFillsItsOnePlaceAndLeavesOtherPercentSigns)
{
    // The template has one %s plus a literal "100%" and a "%d". Only %s is filled, here with the 7
    // passed to Row, and the rest stays as written.
    Config(TStockOpnameConstants::ManagerClassName(), TStockOpnameConstants::AnnotationKey(), "Count %s (100% of %d)");
    auto d = Header();
    d->Items.push_back(Counted(Row(24, "2", "7"), 24, 23));
    const QString id = Approved(*d);
    opname->WriteOff("W1", id);
    const QStringList booked = Booked(opname->GetEntry("W1", id)->Items.at(0)->szJournalReferenceId);
    // Two journal items followed by the annotation.
    ASSERT_EQ(booked.size(), 3);
    EXPECT_EQ(booked[2], "Count 7 (100% of %d)");
}

}  // namespace
