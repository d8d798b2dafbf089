#pragma once

#include <QStringList>
#include <memory>

#include "admin/DataRetrieverLookup.h"
#include "ui/Dialog_Ancestor.h"

class TFrameDataRetriever;

// The lookup of one control: the stored query that (window, control) uses now, searched at once
// and again for every keyword; the chosen row goes back to the caller as "field=value" lines.
//
// Created for one lookup and freed after it. The constructor throws EAppError with the
// "no last-used query" text when the lookup has none, and the server's error when the stored
// statement is invalid.
class TDialogDataRetriever : public TDialogAncestor
{
    Q_OBJECT
public:
    // additionalEx2, additionalEx and goodStockTypes are values the calling window wrote
    // through TSql; additional is a plain text (it is searched for between wildcards).
    TDialogDataRetriever(const QString& formId, const TSqlValue& goodStockTypes, const TSqlValue& additionalEx2,
                         const TSqlValue& additionalEx, const QString& additional, const QString& retrieverId);

    // Runs the dialog; the chosen row's "field=value" lines, or an empty list when it was
    // cancelled or nothing was chosen.
    QStringList Retrieve();
    // Re-opens the grid with the trimmed keyword of edKeyword.
    void Search();

    const TEntryDataRetrieverQueryLastUsed* LastUsed() const { return fLookup->LastUsed(); }
    const QString& LastSql() const { return fLookup->LastSql(); }

    TFrameDataRetriever* FrameDataRetriever;
    IDataRetrieverQuery* QueryManager = nullptr;
    QString ShiftTitle;
    QString NoLastUsedText;
    const QString FormId;
    const QString RetrieverId;

public slots:
    void bSearchDefaultClick();
    void bShiftQueryClick();
    // Esc and closing the window: the lookup ends with Cancel.
    void reject() override;

protected:
    bool KeyDownHook(QKeyEvent* event) override;

private:
    void LoadTexts();
    void Choose();

    std::unique_ptr<TDataRetrieverLookup> fLookup;
};
