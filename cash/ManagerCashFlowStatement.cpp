// The cash flow statement of TCashFlowLayer: the administrator's template turned into report
// lines, and the plain list of the accounts' sums.
#include <QSet>

#include "admin/InterfaceConfiguration.h"
#include "cash/ManagerCashFlowLayer.h"
#include "framework/InterfaceCommon.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/Utils.h"
#include "ledger/InterfaceLedger.h"

namespace {
// The first slot is the current section's cash flow type and the second is the period conditions,
// giving one sum per account.
constexpr const char* kAccounts =
    "SELECT szAccountId, szAccountName, SUM(decBalance) AS decBalance FROM View_Report_CashFlowStatement "
    "WHERE szCashFlowTypeId = %s %s GROUP BY szAccountId ORDER BY szAccountId";
// TRUE gives the appended conditions a complete predicate to follow, as the other templates do.
constexpr const char* kEarlierMonths = "SELECT SUM(decBalance) FROM View_Report_CashFlowStatement WHERE TRUE %s";
// The flat per-account list for the browser, covering every cash flow type.
constexpr const char* kList =
    "SELECT szWorkplaceId, szCashFlowTypeId, szAccountId, szAccountName, SUM(decBalance) AS decBalance "
    "FROM View_Report_CashFlowStatement WHERE TRUE %s GROUP BY szAccountId ORDER BY szAccountId";
// The configuration key that holds the administrator's comma-separated template.
const QString kTemplateKey = QStringLiteral("Report - cash flow statement - report components");
const QString kInvalidSettingKey = QStringLiteral("MessageError__InvalidSetting");
const QString kInvalidItemKey = QStringLiteral("MessageError__InvalidStatementItem");

// The kinds of template items by their marker; the first marker of this list present decides.
enum class TItemKind { Header, Subtotal, NetChange, Beginning, Ending, Account };
// Index i here is enum value i, and KindOf casts the index directly: '*' is Header, '@' Subtotal,
// '#' NetChange, '&' Beginning and '~' Ending. Reordering either the string or the enum changes
// every mapping.
const QString kMarkers = QStringLiteral("*@#&~");

// Markers are tested in string order, so an item holding both '@' and '~' counts as a Subtotal. An
// item with no marker is an Account.
TItemKind KindOf(const QString& item)
{
    for (int i = 0; i < kMarkers.size(); ++i)
        if (item.contains(kMarkers.at(i)))
            return static_cast<TItemKind>(i);
    return TItemKind::Account;
}

// Removes every marker character wherever it appears, including inside the caption.
QString WithoutMarkers(QString item)
{
    for (const QChar marker : kMarkers)
        item.remove(marker);
    return item;
}

// Splits text at any of the given characters.
QStringList Pieces(const QString& text, std::initializer_list<QChar> separators)
{
    QStringList pieces;
    TUtils::Split(pieces, text, QSet<QChar>(separators));
    return pieces;
}

// One printed line of the report sheet; an unset amount stays NULL.
void AppendLine(TMemTable& sheet, const QString& text, const std::optional<TAmount>& amount, const char* flag)
{
    // The new row becomes current, so the field writes below go to it.
    sheet.Append();
    sheet.FieldByName("szAnnotation").SetAsString(text);
    if (amount)
        sheet.FieldByName("decAmount").SetAsAmount(*amount);
    for (const char* name : {"isParent", "isDetail", "isSummary", "isParentSection"})
        sheet.FieldByName(name).SetAsBoolean(flag && qstrcmp(flag, name) == 0);
}

// A spacer row with no amount and no flag set.
void AppendBlank(TMemTable& sheet)
{
    AppendLine(sheet, QStringLiteral(" "), std::nullopt, nullptr);
}
}  // namespace

// Each value replaces the next %s, searching from the start of the text. Values left over when no
// %s remains are dropped. When the key has no text, key + ": %s" is used, so for key K and values
// {a, b} the result is "K: a".
QString TCashFlowLayer::Message(const QString& key, const QStringList& values) const
{
    QString text = Text(key);
    if (text.isEmpty())
        text = key + QStringLiteral(": %s");
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

// Reads the ledger's financial-year setting for the current user's workplace, or an empty
// workplace when no user is logged in. The text is trimmed, so surrounding blanks are accepted.
// The upper bound of 9999 keeps the QDate values built from the year valid.
int TCashFlowLayer::FinancialYear()
{
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString text =
        configuration->GetConfig(TLedgerConstants::ManagerClassName(), user ? user->szWorkplaceId : QString(),
                                 TLedgerConstants::FinancialYearKey());
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        throw EAppError(Message(kInvalidSettingKey, {TLedgerConstants::FinancialYearKey(), text}));
    return year;
}

// Every call reads the year setting again. firstMonth 0 adds no date range, which leaves the whole
// year. For months 1 to 3 the range runs from day 1 of month 1 to day 1 of month 3 plus
// daysInMonth - 1 days; for a 31-day month that is day 1 + 30 = day 31.
TBrowseFilter TCashFlowLayer::StatementFilter(const QString& workplaceId, int firstMonth, int lastMonth)
{
    const int year = FinancialYear();
    TBrowseFilter filter;
    filter.SetWorkplace(workplaceId).SetYear(year);
    if (firstMonth > 0) {
        const QDate last(year, lastMonth, 1);
        filter.SetDateRange(QDate(year, firstMonth, 1), last.addDays(last.daysInMonth() - 1));
    }
    return filter;
}

namespace {
// Maps the filter parts to the view's columns; the year is compared against YEAR(dtmDate).
TSqlValue Conditions(const TBrowseFilter& filter)
{
    return filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate", .year = "YEAR(dtmDate)"});
}

// 0 is allowed and means the whole year; StatementFilter and BeginningBalance both treat it that
// way.
void CheckMonth(int month)
{
    if (month < 0 || month > 12)
        throw EAppError(QStringLiteral("There is no month %1.").arg(month));
}
}  // namespace

// The ledger's opening balance of the year, and for a month after January the movements of the
// months before it.
TAmount TCashFlowLayer::BeginningBalance(const QString& workplaceId, int month)
{
    // With month 4, the ledger's opening balance is added to the sum of months 1 to 3. With month
    // 0 or 1, only the opening balance is returned.
    auto* ledger = Factory()->Get<ILedger>(TLedgerConstants::ManagerClassName());
    TAmount balance = ledger->GetCashAndBankBalance(workplaceId, FinancialYear());
    if (month > 1)
        balance += ReadAmount(TSql::Fill(kEarlierMonths, {Conditions(StatementFilter(workplaceId, 1, month - 1))}));
    return balance;
}

void TCashFlowLayer::PrepareDataReportCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month)
{
    CheckMonth(month);
    // The fields are rebuilt on every call, and AppendLine's FieldByName needs them to exist
    // before the first row.
    dataset.Close();
    dataset.ClearFields();
    dataset.AddField("szAnnotation", TFieldType::String);
    dataset.AddField("decAmount", TFieldType::Decimal);
    for (const char* flag : {"isParent", "isDetail", "isSummary", "isParentSection"})
        dataset.AddField(flag, TFieldType::Boolean);
    dataset.Open();

    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // The template comes from the configuration for the user's workplace, or an empty workplace
    // when there is no user.
    const QString templateText = configuration->GetConfig(TCommonConstants::ConfigurationOwner(),
                                                          user ? user->szWorkplaceId : QString(), kTemplateKey);
    // The whole template is checked before the first query, so a bad item costs no database work.
    const QStringList items = Pieces(templateText, {QLatin1Char(',')});
    // A Header must split into a type and a caption. An Account item must leave at least one piece
    // for its caption.
    for (const QString& item : items) {
        const TItemKind kind = KindOf(item);
        const QString text = WithoutMarkers(item);
        if ((kind == TItemKind::Header && Pieces(text, {QLatin1Char('['), QLatin1Char(']')}).size() < 2) ||
            (kind == TItemKind::Account &&
             Pieces(text, {QLatin1Char('-'), QLatin1Char('['), QLatin1Char(']')}).isEmpty()))
            throw EAppError(Message(kInvalidItemKey, {item}));
    }

    // The same period is used for every account item; month 0 gives the whole year.
    const TBrowseFilter period = StatementFilter(workplaceId, month, month);
    // Set by the last Header seen. Account items before any Header query with an empty type.
    QString sectionType;
    // subtotal restarts after each Subtotal line. netChange keeps growing over the whole template.
    // beginning stays zero until a Beginning item runs, so an Ending placed before it shows only
    // netChange.
    TAmount subtotal, netChange, beginning;
    for (const QString& item : items) {
        const QString text = WithoutMarkers(item);
        switch (KindOf(item)) {
            case TItemKind::Header: {
                // For an item shaped like TYPE[Caption], piece 0 is the cash flow type used by the
                // following accounts and piece 1 is the printed caption.
                const QStringList parts = Pieces(text, {QLatin1Char('['), QLatin1Char(']')});
                sectionType = parts.at(0);
                AppendLine(dataset, parts.at(1), std::nullopt, "isParent");
                AppendBlank(dataset);
                break;
            }
            case TItemKind::Subtotal:
                AppendLine(dataset, text, subtotal, "isSummary");
                AppendBlank(dataset);
                subtotal = TAmount();
                break;
            case TItemKind::NetChange:
                AppendLine(dataset, text, netChange, "isSummary");
                AppendBlank(dataset);
                break;
            case TItemKind::Beginning:
                beginning = BeginningBalance(workplaceId, month);
                AppendLine(dataset, text, beginning, "isSummary");
                AppendBlank(dataset);
                break;
            case TItemKind::Ending:
                // Ending prints whatever beginning has been loaded by that point; it is not
                // followed by a spacer.
                AppendLine(dataset, text, netChange + beginning, "isSummary");
                break;
            case TItemKind::Account: {
                // The "-" only chooses the accounts listed; amounts keep their sign.
                const bool negative = text.contains(QLatin1Char('-'));
                AppendLine(dataset, Pieces(text, {QLatin1Char('-'), QLatin1Char('['), QLatin1Char(']')}).at(0),
                           std::nullopt, "isParentSection");
                // The query runs once for each Account item, so two items in the same section read
                // the same sums.
                auto accounts = OpenQuery(TSql::Fill(kAccounts, {TSql::Text(sectionType), Conditions(period)}));
                TAmount itemSum;
                for (accounts->First(); !accounts->Eof(); accounts->Next()) {
                    const TAmount balance = accounts->FieldByName("decBalance").AsAmount();
                    // A plain item lists zero and positive sums, and a "-" item lists negative
                    // ones. With sums 50, -20 and 0, the plain item shows 50 and 0 and the "-"
                    // item shows -20.
                    if ((balance < TAmount()) != negative)
                        continue;
                    AppendLine(dataset, accounts->FieldByName("szAccountName").AsString(), balance, "isDetail");
                    itemSum += balance;
                }
                // The listed sums feed both the running subtotal and the net change.
                subtotal += itemSum;
                netChange += itemSum;
                break;
            }
        }
    }
    // Leaves the cursor on the first line for the report.
    dataset.First();
}

void TCashFlowLayer::PrepareDataBrowserCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month)
{
    CheckMonth(month);
    dataset.Close();
    dataset.ClearFields();
    for (const char* name : {"szCashFlowTypeId", "szFlowDirectionId", "szAccountId", "szAccountName"})
        dataset.AddField(name, TFieldType::String);
    dataset.AddField("decBalance", TFieldType::Decimal);
    dataset.Open();

    // The first row holds the beginning balance in the type column, with no account.
    dataset.Append();
    dataset.FieldByName("szCashFlowTypeId").SetAsString(fCaptionCashBeginningBalance);
    dataset.FieldByName("decBalance").SetAsAmount(BeginningBalance(workplaceId, month));
    auto accounts = OpenQuery(TSql::Fill(kList, {Conditions(StatementFilter(workplaceId, month, month))}));
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        const TAmount balance = accounts->FieldByName("decBalance").AsAmount();
        dataset.Append();
        dataset.FieldByName("szCashFlowTypeId").SetAsString(accounts->FieldByName("szCashFlowTypeId").AsString());
        // A sum of exactly 0 counts as outgoing.
        dataset.FieldByName("szFlowDirectionId")
            .SetAsString(balance > TAmount() ? fCaptionDirectionIncoming : fCaptionDirectionOutgoing);
        dataset.FieldByName("szAccountId").SetAsString(accounts->FieldByName("szAccountId").AsString());
        dataset.FieldByName("szAccountName").SetAsString(accounts->FieldByName("szAccountName").AsString());
        dataset.FieldByName("decBalance").SetAsAmount(balance);
    }
    // Leaves the cursor on the first row.
    dataset.First();
}
