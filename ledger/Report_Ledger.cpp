/*
 * Prints ledger rows grouped by year and month, with per-month and grand debit and credit sums.
 * Initialize lays out the columns and bands, fetches rows into a local query and copies them into
 * qrySheet sorted by intYear and intMonth, which the month groups need. The sum labels call Sums.
 * Its first call scans the sheet once and caches the totals per "year/month" key, plus an empty
 * key for the whole printout.
 */
#include "ledger/Report_Ledger.h"

#include <algorithm>

#include "ledger/InterfaceLedger.h"
#include "ui/QueryModel.h"

namespace {
QString YearMonthOf(TQuery& d)
{
    // The key has no padding: year 1 and month 3 give "1/3". It is used as group key and as the
    // sums key.
    return QStringLiteral("%1/%2").arg(d.FieldByName("intYear").AsInteger()).arg(d.FieldByName("intMonth").AsInteger());
}

QString PickOf(TQuery& d, const char* idField, const char* nameField)
{
    return d.FieldByName(QString::fromLatin1(idField)).AsString() + " ~ " +
           d.FieldByName(QString::fromLatin1(nameField)).AsString();
}

QString Money(TAmount a)
{
    return TQueryModel::FormatAmount(QStringLiteral("#,##0.00"), 2, a);
}

// The rows come in the server's order; a group per month needs them in year and month order.
void SortByYearMonth(TQuery& from, TQuery& into)
{
    // The column definitions are copied so that the sorted copy has the same fields in the same
    // order.
    std::vector<TFieldDef> fields;
    for (int c = 0; c < from.FieldCount(); ++c)
        fields.push_back(from.FieldDef(c));
    const int year = from.FieldIndex(QStringLiteral("intYear"));
    const int month = from.FieldIndex(QStringLiteral("intMonth"));
    std::vector<int> order(from.RowCount());
    for (int r = 0; r < from.RowCount(); ++r)
        order[r] = r;
    // A missing cell reads as an empty string and becomes 0, as does any text that is not a
    // number.
    const auto number = [&from](int row, int column) { return from.Cell(row, column).value_or(QString()).toInt(); };
    // The stable sort keeps the server's order of rows within the same month.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(number(a, year), number(a, month)) < std::pair(number(b, year), number(b, month));
    });
    std::vector<TQuery::TRow> rows;
    rows.reserve(order.size());
    for (int r : order) {
        TQuery::TRow row(fields.size());
        for (int c = 0; c < static_cast<int>(fields.size()); ++c)
            row[c] = from.Cell(r, c);
        rows.push_back(std::move(row));
    }
    // into receives the copied definitions and the reordered rows.
    into.Assign(std::move(fields), std::move(rows));
}
}  // namespace

TReportLedger::TReportLedger(const TBrowseFilter& filter)
    : TReportAncestor(QStringLiteral("ReportLedger")), fFilter(filter)
{
}

const std::pair<TAmount, TAmount>& TReportLedger::Sums(const QString& yearMonth)
{
    // The sheet's filter is set after Initialize, so the sums are taken at the first print.
    if (!fSummed) {
        // The cursor is saved and restored because this runs from an OnPrint hook in the middle of
        // printing.
        const int at = qrySheet.RecNo();
        for (qrySheet.First(); !qrySheet.Eof(); qrySheet.Next()) {
            const TAmount debit = qrySheet.FieldByName("decDebit").AsAmount();
            const TAmount credit = qrySheet.FieldByName("decCredit").AsAmount();
            // Each row is added twice. With rows of 10 in "1/3" and 5 in "1/4", the sums are "1/3"
            // = 10, "1/4" = 5 and "" = 15.
            for (const QString& key : {YearMonthOf(qrySheet), QString()}) {
                auto& sums = fSums[key];
                sums.first += debit;
                sums.second += credit;
            }
        }
        qrySheet.MoveTo(at);
        fSummed = true;
    }
    // A key with no rows gets a zero pair inserted by operator[].
    return fSums[yearMonth];
}

void TReportLedger::Initialize()
{
    const double width = qrSheet.ContentWidth();
    struct Column
    {
        const char* name;
        double left;
        double width;
    };
    const double amount = 27;
    // For a width of 190: text is (190 − 54 − 4) / 3 = 44. Account 0–44, object 45–88, subject
    // 89–132, debit 135–162 and credit 163–190.
    const double text = (width - 2 * amount - 4) / 3;
    const Column account{"Account", 0, text}, object{"Object", text + 1, text - 1},
        subject{"Subject", 2 * text + 1, text - 1}, debit{"Debit", width - 2 * amount - 1, amount},
        credit{"Credit", width - amount, amount};
    TReportBand& header = qrSheet.ColumnHeader();
    for (const auto& [c, isAmount] : {std::pair{account, false}, std::pair{object, false}, std::pair{subject, false},
                                      std::pair{debit, true}, std::pair{credit, true}}) {
        TReportLabel* l = header.AddLabel(QStringLiteral("lbl%1").arg(QString::fromLatin1(c.name)),
                                          QRectF(c.left, 0, c.width, 5), QString::fromLatin1(c.name));
        if (isAmount)
            l->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    header.height = 6;

    // The group key is the same string Sums uses, so each month footer finds its own totals.
    TReportGroup& group = qrSheet.AddGroup([](TQuery& d) { return YearMonthOf(d); });
    TReportLabel* yearMonth = group.Header().AddLabel(QStringLiteral("textYearMonth"), QRectF(0, 0, width, 5), {});
    yearMonth->font.setBold(true);
    yearMonth->OnPrint = [this](TReportLabel&, QString& value) { value = YearMonthOf(qrySheet); };
    group.Header().height = 6;

    TReportBand& detail = qrSheet.Detail();
    for (const auto& [column, idField, nameField] :
         {std::tuple{account, "szAccountId", "szAccountName"}, std::tuple{object, "szObjectId", "szObjectName"},
          std::tuple{subject, "szSubjectId", "szSubjectName"}})
        detail
            .AddLabel(QStringLiteral("text%1").arg(QString::fromLatin1(column.name)),
                      QRectF(column.left, 0, column.width, 5), {})
            ->OnPrint = [this, idField = idField, nameField = nameField](TReportLabel&, QString& value) {
            value = PickOf(qrySheet, idField, nameField);
        };
    for (const auto& [c, isDebit] : {std::pair{debit, true}, std::pair{credit, false}}) {
        TReportLabel* l = detail.AddLabel(QStringLiteral("text%1Print").arg(QString::fromLatin1(c.name)),
                                          QRectF(c.left, 0, c.width, 5), {});
        l->alignment = Qt::AlignRight | Qt::AlignVCenter;
        const QString field = isDebit ? QStringLiteral("decDebit") : QStringLiteral("decCredit");
        l->OnPrint = [this, field](TReportLabel&, QString& value) {
            value = Money(qrySheet.FieldByName(field).AsAmount());
        };
        // Only the debit label is kept in textDebitPrint; the credit label is not stored.
        if (isDebit)
            textDebitPrint = l;
    }
    detail.height = 5;

    // The sums of a month and of the whole printout.
    auto sumLabels = [&](TReportBand& band, const char* name, bool whole) {
        for (const auto& [column, isDebit] : {std::pair{debit, true}, std::pair{credit, false}}) {
            TReportLabel* l = band.AddLabel(QStringLiteral("%1%2").arg(QString::fromLatin1(name), isDebit ? "D" : "C"),
                                            QRectF(column.left, 0, column.width, 5), {});
            l->alignment = Qt::AlignRight | Qt::AlignVCenter;
            l->font.setBold(true);
            l->OnPrint = [this, isDebit = isDebit, whole](TReportLabel&, QString& value) {
                const auto& [d, c] = Sums(whole ? QString() : YearMonthOf(qrySheet));
                value = Money(isDebit ? d : c);
            };
        }
        band.height = 6;
    };
    sumLabels(group.Footer(), "textMonthSum", false);
    sumLabels(qrSheet.Summary(), "textTotal", true);

    // Rows land in a local query first, because SortByYearMonth rebuilds qrySheet from them before
    // it is bound.
    TQuery rows;
    Manager<ILedger>(TLedgerConstants::ManagerClassName())->PrepareDataBrowserLedger(rows, fFilter);
    SortByYearMonth(rows, qrySheet);
    qrSheet.SetDataSet(&qrySheet);
}
