/*
 * Holds the widget factories and checks that the chart-of-tree edit dialogs share. The factories
 * create named child widgets of the owner: the read-only parent fields, the child grid over the
 * caller's query, and a four-panel status bar whose labels go into the caller's vector. The key
 * helpers tell the dialogs' event filters which keys type text and which id a key extends.
 * CheckChildDigits and BrowserOnParent back those dialogs' Validate and LoadEntry.
 */
#include "ledger/Dialog_EditChartOfTree.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ui/DataGrid.h"
#include "ui/NamedControl.h"

void TChartOfTreeDialog::NewParentControls(QWidget* owner, QLineEdit*& edParentId, QPlainTextEdit*& memoParentName)
{
    edParentId = NewNamed<QLineEdit>(owner, "edParentId");
    edParentId->setReadOnly(true);
    memoParentName = NewNamed<QPlainTextEdit>(owner, "memoParentName");
    memoParentName->setReadOnly(true);
    memoParentName->setMaximumHeight(48);
}

TDataGrid* TChartOfTreeDialog::NewChildBrowser(QWidget* owner, TQuery* query, const QStringList& columns,
                                               const std::vector<TCalculatedColumn>& extra)
{
    auto* grid = NewNamed<TDataGrid>(owner, "dbgBrowser");
    // The flag columns are added first and the caller's extra columns after them, both before the
    // dataset and the visible columns are set.
    for (const auto& column : TFrameDataBrowserChartOfAccount::FlagColumns())
        grid->AddCalculatedColumn(column);
    for (const auto& column : extra)
        grid->AddCalculatedColumn(column);
    grid->SetDataSet(query);
    grid->SetColumns(columns);
    return grid;
}

QStatusBar* TChartOfTreeDialog::NewStatusBar(QWidget* owner, std::vector<QLabel*>& panels)
{
    auto* bar = NewNamed<QStatusBar>(owner, "StatusBar");
    bar->setSizeGripEnabled(false);
    // The labels are appended to panels in order, so panels[1] is the one with stretch 1 and takes
    // the spare width.
    for (int i = 0; i < 4; ++i) {
        panels.push_back(new QLabel(bar));
        bar->addWidget(panels.back(), i == 1 ? 1 : 0);
    }
    return bar;
}

bool TChartOfTreeDialog::TypesText(const QKeyEvent& key)
{
    // Any Ctrl or Alt modifier marks the key as a shortcut, even when it also carries text.
    const bool editing = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool moving = key.text().isEmpty() && key.key() != Qt::Key_Backspace;
    return !editing && !moving;
}

QString TChartOfTreeDialog::IdBeforeKey(const QLineEdit* edId)
{
    // Only a selection covering the whole text counts as a replacement; a partial selection still
    // returns the full text.
    const bool replacesId = edId->hasSelectedText() && edId->selectedText() == edId->text();
    return replacesId ? QString() : edId->text();
}

TRefusal TChartOfTreeDialog::CheckChildDigits(QLineEdit* edChildDigit, const QString& id, int limit)
{
    const QString digitsText = edChildDigit->text().trimmed();
    bool isInteger = false;
    // Empty or non-numeric text fails toInt, and the refusal quotes the text as it was entered.
    const int digits = digitsText.toInt(&isInteger);
    if (!isInteger)
        return {QStringLiteral("MessageError__ChildDigitInvalidInput"), edChildDigit, {digitsText}};
    // With an id of 4 characters, 3 child digits and a limit of 6, the total is 7 > 6, so it is
    // refused.
    if (id.size() + digits > limit)
        return {QStringLiteral("MessageError__DigitLengthExceeded"), edChildDigit, {}};
    return {};
}

bool TChartOfTreeDialog::BrowserOnParent(QWidget* browserFrame)
{
    auto* browser = qobject_cast<TFrameDataBrowser*>(browserFrame);
    // Eof is checked before the field is read, so an empty list reads no field and counts as not
    // on a parent.
    return browser && !browser->qryBrowser->Eof() && browser->qryBrowser->FieldByName("isParent").AsInteger() != 0;
}
