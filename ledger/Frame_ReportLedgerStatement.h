#pragma once

#include "ui/Frame_Report.h"
#include "ui/Report_Ancestor.h"

// A ledger statement screen: a workplace and a month to report on.
class TFrameReportLedgerStatement : public TFrameReport
{
    Q_OBJECT
public:
    using TFrameReport::TFrameReport;

    // What the screen asks for; read by its printout. Month 0: none chosen.
    QString WorkplaceId() const;
    int Month() const;

protected:
    // A statement whose depth runs over the levels of the accounts below accountPrefix, starting
    // at the lowest; the levels come with the months in one read.
    TFrameReportLedgerStatement(const QString& name, const QString& accountPrefix, QWidget* parent);
};

// A ledger statement printed as one indented column under its period, closed by a signature block.
class TReportLedgerStatement : public TReportAncestor
{
    Q_OBJECT
public:
    using TReportAncestor::TReportAncestor;

    bool ContinuousPaper = false;
    int IndentWidth = 60;
    TReportLabel* lblPeriod = nullptr;

    // The layout constants are in screen pixels of the report designer (96 per inch).
    static double Mm(double pixels);
    static bool IsTrue(const QString& text);
    static int IntOr(const QString& text, int fallback);

protected:
    // Reads the statement's settings (its continuous paper setting under the given key) and adds
    // the period line to the title band.
    void InitializeStatement(const QString& continuousPaperKey);
    // Adds the labels of the signature block to the summary band.
    void AddSignatureBlock();
    // Places a row's account text and balance by its level in the tree.
    void IndentRow(QRectF& account, QRectF& balance, int level) const;
    // Fills the signature block and the period of the month (0: the whole year).
    void FillStatementCaptions(int month);

private:
    QStringList fSettings;
};
