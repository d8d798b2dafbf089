#pragma once

#include <QString>
#include <vector>

#include "ui/Dialog_Edit.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QWidget;
class TDataGrid;
class TQuery;
struct TCalculatedColumn;

// What the dialogs over the charts of accounts, objects and subjects build and check alike.
struct TChartOfTreeDialog
{
    // The read-only parent id and name at the head of the dialog.
    static void NewParentControls(QWidget* owner, QLineEdit*& edParentId, QPlainTextEdit*& memoParentName);
    // The grid "dbgBrowser" of the parent's children over query, with the flag columns and extra.
    static TDataGrid* NewChildBrowser(QWidget* owner, TQuery* query, const QStringList& columns,
                                      const std::vector<TCalculatedColumn>& extra = {});
    // The status bar "StatusBar" of four panels, the second one stretching.
    static QStatusBar* NewStatusBar(QWidget* owner, std::vector<QLabel*>& panels);

    // Whether the key types into the field: shortcuts and moves (arrows, Tab, Home) are let through.
    static bool TypesText(const QKeyEvent& key);
    // The id a typed key continues: a key that replaces the whole id starts a new one.
    static QString IdBeforeKey(const QLineEdit* edId);

    // Whether id is the parent's id followed by the parent's child digits; getEntry reads a node.
    template <class TGetEntry>
    static bool ContinuesParent(const QString& id, const QString& parentId, TGetEntry getEntry)
    {
        const auto parent = parentId.isEmpty() ? nullptr : getEntry(parentId);
        return parent && id.startsWith(parentId) && id.size() == parentId.size() + parent->intChildDigit;
    }
    // The child digits must be a number that keeps the children's ids within limit.
    static TRefusal CheckChildDigits(QLineEdit* edChildDigit, const QString& id, int limit);
    // Whether the list that opened the dialog stands on a parent node.
    static bool BrowserOnParent(QWidget* browserFrame);
};
