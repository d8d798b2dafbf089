/*
 * Builds the parts shared by ledger statements: the screen's depth and month pickers, and the
 * printout's settings, period line, signature block and row indentation. The screen constructor
 * reads the account levels and the months below a prefix in one call and bounds the depth spinner
 * by them. On the printout, InitializeStatement fills fSettings, whose positions 0 to 8
 * FillStatementCaptions reads, and creates lblPeriod, so it has to run before
 * FillStatementCaptions. FillStatementCaptions also looks up by name the labels that
 * AddSignatureBlock creates, so AddSignatureBlock must come first as well.
 */
#include "ledger/Frame_ReportLedgerStatement.h"

#include <QDate>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceMonthOfYear.h"
#include "ui/ButtonEdit.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"

TFrameReportLedgerStatement::TFrameReportLedgerStatement(const QString& name, const QString& accountPrefix,
                                                         QWidget* parent)
    : TFrameReport(name, TMonthsLater(), parent)
{
    auto* coa = Manager<ICoa>(TCoaConstants::ManagerClassName());
    // Without the chart manager the months still come from MonthManager when there is one, and the
    // depth spinner keeps its limits.
    if (!coa) {
        if (MonthManager)
            FillMonths(MonthManager->GetMonths().get());
        return;
    }
    // Both levels are 0 when no account matches the prefix.
    const TCoaLevelsAndMonths filters = coa->GetLevelsAndMonths(accountPrefix);
    FillMonths(filters.Months.get());
    // Level 0 holds only the class roots, which a statement never lists: the depth starts at 1.
    edDepth->setMaximum(std::max(1, filters.MaximumLevel));
    // Clamping keeps the depth at least 1: levels 0..0 give the range 1..1, and levels 1 to 4 give
    // 1..4.
    edDepth->setMinimum(std::max(1, filters.MinimumLevel));
    edDepth->setValue(edDepth->minimum());
}

QString TFrameReportLedgerStatement::WorkplaceId() const
{
    return THelper::GetPickKey(edWorkplace);
}

int TFrameReportLedgerStatement::Month() const
{
    // QString::toInt yields 0 for an empty or non-numeric key, which callers read as no month
    // chosen.
    return THelper::GetPickKey(edMonthTo).toInt();
}

double TReportLedgerStatement::Mm(double pixels)
{
    // Converts designer pixels at 96 per inch to millimetres: 96 px gives 25.4 mm, and 60 px gives
    // 15.875 mm.
    return pixels * 25.4 / 96.0;
}

bool TReportLedgerStatement::IsTrue(const QString& text)
{
    // Only "true", in any case and with surrounding spaces ignored, counts; "1" or "yes" give
    // false.
    return text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

int TReportLedgerStatement::IntOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // An empty or non-integer setting gives the fallback, so a missing indent width becomes 60.
    return ok ? value : fallback;
}

void TReportLedgerStatement::InitializeStatement(const QString& continuousPaperKey)
{
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString userWorkplace = user ? user->szWorkplaceId : QString();
    const QString common = TCommonConstants::ConfigurationOwner();
    const auto key = [&common](const char* k) { return TConfigKey{common, QString::fromLatin1(k)}; };
    // The list order fixes the positions in fSettings: 0 continuous paper, 1 indent width, 2 date
    // format, 3 to 7 the signature texts, and 8 the financial year from the ledger section. The
    // settings are read for the current user's workplace, which is empty when there is no user.
    fSettings = configuration->GetConfigs(
        userWorkplace, {{common, continuousPaperKey},
                        key("Report - indent width"),
                        key("Report - date format"),
                        key("Report - balance sheet - undersigned position"),
                        key("Report - balance sheet - undersigned name"),
                        key("Report - balance sheet - known text"),
                        key("Report - balance sheet - known position"),
                        key("Report - balance sheet - known name"),
                        {TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()}});
    // QStringList::value gives an empty string for a missing position, which IsTrue reads as
    // false.
    ContinuousPaper = IsTrue(fSettings.value(0));
    SetContinuousPaper(ContinuousPaper);
    IndentWidth = IntOr(fSettings.value(1), 60);

    // This centred period line spans the content width, 8 below the band top; it stays empty until
    // FillStatementCaptions.
    lblPeriod = qrbandTitle->AddLabel(QStringLiteral("lblPeriod"), QRectF(0, 8, qrSheet.ContentWidth(), 5), QString());
    lblPeriod->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    qrbandTitle->height = 16;
}

void TReportLedgerStatement::AddSignatureBlock()
{
    TReportBand& summary = qrSheet.Summary();
    // The labels sit at tops 4 to 32 and are 5 high, so the lowest ends at 37, inside a height of
    // 40.
    summary.height = 40;
    // There are two half-width columns: the known party's texts on the left, and the place, date
    // and undersigned on the right.
    const double column = qrSheet.ContentWidth() / 2;
    for (const auto& [name, left, top] :
         std::initializer_list<std::tuple<const char*, double, double>>{{"lblPlaceDate", column, 4},
                                                                        {"lblKnownText", 0, 10},
                                                                        {"lblKnownPosition", 0, 15},
                                                                        {"lblUndersignedPosition", column, 15},
                                                                        {"lblKnown", 0, 32},
                                                                        {"lblUndersigned", column, 32}})
        summary.AddLabel(QString::fromLatin1(name), QRectF(left, top, column, 5), QString());
}

void TReportLedgerStatement::IndentRow(QRectF& account, QRectF& balance, int level) const
{
    // Level 1 gets no indent, and each deeper level adds IndentWidth. For example, IndentWidth 60
    // at level 3 gives an indent of 120 and a half of 60. The account text then starts 60 px
    // further right and is 60 px narrower, while the balance moves 120 px left.
    const int indent = std::max(0, level - 1) * IndentWidth;
    const double half = std::round(indent / 2.0);
    account.setLeft(Mm(TCommonConstants::ReportAccountTextLeft() + half));
    account.setWidth(Mm(TCommonConstants::ReportAccountTextWidth() - half));
    balance.moveLeft(Mm(TCommonConstants::ReportBalanceLeft() - indent));
}

void TReportLedgerStatement::FillStatementCaptions(int month)
{
    auto* months = Manager<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    const QStringList& settings = fSettings;
    auto caption = [this](const char* name, const QString& text) {
        // The label found is dereferenced without a check, so AddSignatureBlock must already have
        // added it.
        qrSheet.Find<TReportLabel>(QString::fromLatin1(name))->caption = text;
    };
    // A part left empty in the settings prints nothing, not the comma that would follow it.
    const auto followedByComma = [](const QString& text) {
        return text.trimmed().isEmpty() ? QString() : text + QStringLiteral(", ");
    };
    // This prints "city, date" in the date format from position 2; without a workplace or a city,
    // only the date prints.
    caption("lblPlaceDate", followedByComma(Workplace ? Workplace->szCity : QString()) +
                                QDate::currentDate().toString(settings.value(2)));
    caption("lblUndersignedPosition", followedByComma(settings.value(3)));
    caption("lblUndersigned", settings.value(4).trimmed());
    caption("lblKnownText", settings.value(5).trimmed());
    caption("lblKnownPosition", followedByComma(settings.value(6)));
    caption("lblKnown", settings.value(7).trimmed());

    // A chosen month names both ends of the period; without one the whole year.
    const QString year = settings.value(8).trimmed();
    // The month number becomes its month id through the month manager; without the manager it is
    // empty.
    const QString monthText = month > 0 && months ? months->GetMonthId(QString::number(month)) : QString();
    // The period text takes start month, end month and year. For example, month 3 gives {id of 3,
    // id of 3, year}, and month 0 gives January, December and the year.
    lblPeriod->caption =
        FormatText(FormTexts().Value(QStringLiteral("lblPeriod")),
                   month > 0 ? QStringList{monthText, monthText, year}
                             : QStringList{QStringLiteral("January"), QStringLiteral("December"), year});
}
