/*
 * Builds two printouts over journal items fetched through IJournal. TReportJournal groups rows by
 * a journal reference built from each row's date, type, object and sequence. Its group footers and
 * summary print debit and credit sums, which are computed by scanning qrySheet at print time.
 * TReportJournalTransfer lists each row's journal reference and user, and its label hook shades
 * the rows in pairs through fCounter.
 */
#include "ledger/Report_Journal.h"

#include "ledger/InterfaceJournal.h"
#include "ledger/JournalReference.h"
#include "ui/QueryModel.h"

namespace {
// The same reference serves as group key, group header text and sum filter, so footers match their
// groups.
QString JournalIdOf(TQuery& d)
{
    return TJournalReference::Make(d.FieldByName("dtmDate").AsDate(), d.FieldByName("szTranscTypeId").AsString(),
                                   d.FieldByName("szObjectId").AsString(), d.FieldByName("intSequence").AsInteger());
}

// Debit and credit of the rows whose journal is journalId (every row for an empty one). The
// dataset's cursor comes back where it was.
std::pair<TAmount, TAmount> Sums(TQuery& d, const QString& journalId)
{
    // Each call walks every row, so each footer label costs a full pass over the dataset.
    const int at = d.RecNo();
    TAmount debit, credit;
    for (d.First(); !d.Eof(); d.Next())
        if (journalId.isEmpty() || JournalIdOf(d) == journalId) {
            debit += d.FieldByName("decDebit").AsAmount();
            credit += d.FieldByName("decCredit").AsAmount();
        }
    d.MoveTo(at);
    return {debit, credit};
}

QString Money(TAmount a)
{
    // Fixed at two decimals, whatever the user's number formats are.
    return TQueryModel::FormatAmount(QStringLiteral("#,##0.00"), 2, a);
}
}  // namespace

TReportJournal::TReportJournal(const TBrowseFilter& filter)
    : TReportAncestor(QStringLiteral("ReportJournal")), fFilter(filter)
{
}

void TReportJournal::Initialize()
{
    const double width = qrSheet.ContentWidth();
    struct Column
    {
        const char* caption;
        double left;
        double width;
    };
    // The annotation takes the remaining space. For a width of 190: annotation 103–134, debit
    // 135–162, credit 163–190, each with a 1-unit gap.
    const Column user{"User", 0, 20}, account{"Account", 21, 45}, subject{"Subject", 67, 35},
        annotation{"Annotation", 103, width - 103 - 56}, debit{"Debit", width - 55, 27},
        credit{"Credit", width - 27, 27};
    TReportBand& header = qrSheet.ColumnHeader();
    for (const Column& c : {user, account, subject, annotation, debit, credit})
        header.AddLabel(QStringLiteral("lbl%1").arg(QString::fromLatin1(c.caption)), QRectF(c.left, 0, c.width, 5),
                        QString::fromLatin1(c.caption));
    header.height = 6;

    TReportGroup& group = qrSheet.AddGroup([](TQuery& d) { return JournalIdOf(d); });
    TReportLabel* journalId = group.Header().AddLabel(QStringLiteral("textJournalId"), QRectF(0, 0, width, 5), {});
    journalId->font.setBold(true);
    // The header text is computed from the current row when it prints, not stored in a field.
    journalId->OnPrint = [this](TReportLabel&, QString& value) { value = JournalIdOf(qrySheet); };
    group.Header().height = 6;

    TReportBand& detail = qrSheet.Detail();
    detail.AddDataField(QStringLiteral("szUserId_J"), QRectF(user.left, 0, user.width, 5), QStringLiteral("szUserId"),
                        TReportFormat::AsText());
    // The account shows as "id ~ name", joined from two fields.
    detail.AddLabel(QStringLiteral("textAccount"), QRectF(account.left, 0, account.width, 5), {})->OnPrint =
        [this](TReportLabel&, QString& value) {
            value = qrySheet.FieldByName("szAccountId").AsString() + " ~ " +
                    qrySheet.FieldByName("szAccountName").AsString();
        };
    detail.AddLabel(QStringLiteral("textSubject"), QRectF(subject.left, 0, subject.width, 5), {})->OnPrint =
        [this](TReportLabel&, QString& value) {
            value = qrySheet.FieldByName("szSubjectId").AsString() + " ~ " +
                    qrySheet.FieldByName("szSubjectName").AsString();
        };
    detail.AddDataField(QStringLiteral("szAnnotation"), QRectF(annotation.left, 0, annotation.width, 5),
                        QStringLiteral("szAnnotation"), TReportFormat::AsText());
    detail.AddDataField(QStringLiteral("decDebit"), QRectF(debit.left, 0, debit.width, 5), QStringLiteral("decDebit"),
                        TReportFormat::AsAmount(2));
    detail.AddDataField(QStringLiteral("decCredit"), QRectF(credit.left, 0, credit.width, 5),
                        QStringLiteral("decCredit"), TReportFormat::AsAmount(2));
    detail.height = 5;

    // The sums of a journal and of the whole printout.
    auto sumLabels = [&](TReportBand& band, const char* name, bool whole) {
        // Label names get a D or C suffix, for example "textJournalSumD" and "textTotalC".
        for (const auto& [column, isDebit] : {std::pair{debit, true}, std::pair{credit, false}}) {
            TReportLabel* l = band.AddLabel(QStringLiteral("%1%2").arg(QString::fromLatin1(name), isDebit ? "D" : "C"),
                                            QRectF(column.left, 0, column.width, 5), {});
            l->alignment = Qt::AlignRight | Qt::AlignVCenter;
            l->font.setBold(true);
            // isDebit is copied into the capture because C++17 lambdas cannot capture structured
            // bindings.
            l->OnPrint = [this, isDebit = isDebit, whole](TReportLabel&, QString& value) {
                // With whole set, the empty id makes Sums add every row. Otherwise only rows of
                // the current row's journal are added.
                const auto [d, c] = Sums(qrySheet, whole ? QString() : JournalIdOf(qrySheet));
                value = Money(isDebit ? d : c);
            };
        }
        band.height = 6;
    };
    sumLabels(group.Footer(), "textJournalSum", false);
    sumLabels(qrSheet.Summary(), "textTotal", true);

    qrSheet.SetDataSet(&qrySheet);
    // CurrentUser() is dereferenced here, so a current user must exist when the report
    // initializes.
    Manager<IJournal>(TJournalConstants::ManagerClassName())
        ->PrepareDataBrowserJournalItem(*CurrentUser(), false, qrySheet, fFilter);
}

TReportJournalTransfer::TReportJournalTransfer(const TBrowseFilter& filter)
    : TReportAncestor(QStringLiteral("ReportJournalTransfer")), fFilter(filter)
{
}

void TReportJournalTransfer::Initialize()
{
    const double width = qrSheet.ContentWidth();
    TReportBand& header = qrSheet.ColumnHeader();
    header.AddLabel(QStringLiteral("lblJournalId"), QRectF(0, 0, 80, 5), QStringLiteral("Journal"));
    header.AddLabel(QStringLiteral("lblUserId"), QRectF(82, 0, 40, 5), QStringLiteral("User"));
    header.height = 6;
    TReportBand& detail = qrSheet.Detail();
    shpRow = detail.AddShape(QStringLiteral("shpRow"), QRectF(0, 0, width, 5), TReportShape::Rectangle);
    shpRow->penWidth = 0;
    textJournalId = detail.AddLabel(QStringLiteral("textJournalId"), QRectF(1, 0, 80, 5), {});
    textJournalId->OnPrint = [this](TReportLabel&, QString& value) {
        // Rows go grey and white in pairs; the counter starts again with each pass over the rows.
        if (qrySheet.RecNo() == 1)
            fCounter = 0;
        // fCounter values 0 and 1 give grey, 2 and 3 give white, and 4 gives grey again.
        shpRow->fillColor = fCounter % 4 < 2 ? QColor(228, 228, 228) : QColor(Qt::white);
        ++fCounter;
        // The same hook that shades the row also supplies the journal text.
        value = JournalIdOf(qrySheet);
    };
    detail.AddDataField(QStringLiteral("szUserId"), QRectF(82, 0, 40, 5), QStringLiteral("szUserId"),
                        TReportFormat::AsText());
    detail.height = 5;
    qrSheet.SetDataSet(&qrySheet);
    Manager<IJournal>(TJournalConstants::ManagerClassName())
        ->PrepareDataBrowserJournalTransfer(*CurrentUser(), qrySheet, fFilter);
}
