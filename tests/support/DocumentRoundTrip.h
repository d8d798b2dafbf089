#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "tests/support/EntityRoundTrip.h"
#include "ui/Dialog_EditDocument.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/LineGrid.h"

// The strong test every document gets from its field maps, through its list and its dialog as a
// user: every bound header control is filled and two lines are typed into the grid (one cell of
// them through its lookup), the document is added, found in the list without a new search and
// compared with the database member by member, header and lines; reopened, compared with the
// controls and the grid; a header field and a line changed, a line deleted and one added, saved and
// compared again; then the refusals are tried and the document is deleted from the list.
namespace DocumentRoundTrip {

// One cell the user types: the grid column's Name and the text.
struct TCell
{
    const char* column;
    const char* text;
};
using TLineInput = std::vector<TCell>;

// A refused input: a header control or a line cell (line >= 0: that line of the first two), the
// text typed there, and nothing may be stored.
struct TRefusal
{
    const char* control;
    const char* text;
    int line = -1;
};

// What a document's round trip needs; every member but the first three has a default.
template <typename TDoc>
struct TOptions
{
    TFrameDataBrowser* frame = nullptr;                             // shown, user logged on
    std::function<std::unique_ptr<TDoc>(const QString& key)> read;  // the stored document of a list key
    std::function<int()> count;                                     // the documents stored
    QString listField = {};                    // a bound header column the list shows: finds the new row
    std::vector<TLineInput> lines = {};        // the first two lines and the line added in edit mode
    TCell lookup = {nullptr, nullptr};         // a cell of the second line chosen through its lookup
    TCell changedLine = {nullptr, nullptr};    // the change to the first line in edit mode
    TCell changedHeader = {nullptr, nullptr};  // the header control changed in edit mode
    std::vector<std::pair<const char*, QVariant>> header = {};  // controls given a value of the test's
    QStringList notShown = {};                                  // written header members without a control, on purpose
    QStringList lineNotShown = {};                              // written line members without a column, on purpose
    std::vector<TRefusal> refusals = {};
    std::function<void(TDialogEdit&)> prepare = {};  // the user's first steps in a new dialog (a mode)
    QStringList totals = {};                         // controls showing the document's totals
    QStringList lineIds = {"intOrderId"};            // line id columns other than the line's Key
    QStringList savedStamps = {"dtmTimestamp"};      // header members every save renews
};

// Types text into the line's cell as a user: the cell becomes current, the keys open its editor,
// Tab stores it. The new-item row becomes a line with the first cell typed into it.
inline void TypeCell(TLineGrid* grid, int line, const QString& column, const QString& text)
{
    grid->View()->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(line, column)) << "no cell " << column.toStdString() << " in line " << line;
    QApplication::processEvents();
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// A document without lines (TItem void) has an empty line map.
struct TNoLine
{
};

template <typename TDialog, typename TDoc, typename TItem>
class TRun
{
    static constexpr bool kLines = !std::is_void_v<TItem>;
    using TLine = std::conditional_t<kLines, TItem, TNoLine>;

public:
    TRun(const TOptions<TDoc>& options, const TFieldMap<TDoc>& map, const TFieldMap<TLine>& lineMap)
        : o(options), fMap(map), fLineMap(lineMap)
    {
    }

    void Run()
    {
        // Questions (delete a line, discard a refused document) are answered Yes; messages are kept.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            if (kind == TDialogKind::Confirmation)
                return TModalResult::mrYes;
            fBoxes << message;
            return TModalResult::mrOk;
        });
        o.frame->edKeyword->clear();
        QTest::keyClick(o.frame->edKeyword, Qt::Key_Return);
        Complete();
        Add();
        if (!testing::Test::HasFatalFailure())
            Reopen();
        if (!testing::Test::HasFatalFailure())
            Edit();
        if (!testing::Test::HasFatalFailure())
            Refusals();
        if (!testing::Test::HasFatalFailure())
            Delete();
        TDialogs::SetAnswerHook(nullptr);
    }

private:
    // Every written member has its control or column, unless the document says otherwise.
    void Complete()
    {
        TDialog probe(QString(), QString(), 0);
        QStringList bound, columns;
        for (const auto& b : probe.BoundControls())
            bound << b.column;
        for (const auto& c : probe.BoundColumns())
            columns << c.field;
        for (const auto& f : fMap.Fields()) {
            if (f.Writes() && !o.notShown.contains(f.Column())) {
                EXPECT_TRUE(bound.contains(f.Column())) << f.Column().toStdString() << " has no control";
            }
        }
        for (const auto& f : fLineMap.Fields()) {
            if (f.Writes() && !o.lineNotShown.contains(f.Column())) {
                EXPECT_TRUE(columns.contains(f.Column())) << f.Column().toStdString() << " has no column";
            }
        }
    }

    void FillHeader(TDialog& d, int n)
    {
        for (const auto& b : d.BoundControls()) {
            bool given = false;
            for (const auto& [name, value] : o.header)
                if (b.control->objectName() == QLatin1String(name)) {
                    SetControlValue(b.control, value);
                    given = true;
                }
            if (!given && b.control->isEnabled())
                EntityRoundTrip::FillDistinct(b.control, n);
            ++n;
        }
    }
    void TypeLine(TDialog& d, int line, const TLineInput& cells)
    {
        for (const auto& c : cells)
            TypeCell(d.LineGrid(), line, QString::fromLatin1(c.column), QString::fromUtf8(c.text));
    }
    void FillLines(TDialog& d)
    {
        if (!kLines)
            return;
        ASSERT_GE(o.lines.size(), 2u) << "two lines and the added one";
        TypeLine(d, 0, o.lines[0]);
        TypeLine(d, 1, o.lines[1]);
        if (o.lookup.column) {
            TLineGrid* grid = d.LineGrid();
            ASSERT_TRUE(grid->SetCurrentCell(1, QString::fromLatin1(o.lookup.column)));
            TLineGridColumn* column = grid->Column(QString::fromLatin1(o.lookup.column));
            column->WriteLookupKey(column->FieldName(), QString::fromUtf8(o.lookup.text));
            grid->Post();
        }
    }

    // What the dialog holds now: the header controls' members and the lines as the grid has them.
    void Remember(TDialog& d, bool editableOnly)
    {
        fHeader.clear();
        for (const auto& b : d.BoundControls())
            if (!editableOnly || (b.control->isEnabled() && !IsReadOnly(b.control)))
                fHeader.emplace_back(b.column, EntityRoundTrip::Shown(fMap, b.control, b.column));
        fLinesShown = GridLines(d);
    }
    static bool IsReadOnly(QWidget* control)
    {
        if (auto* e = qobject_cast<QLineEdit*>(control))
            return e->isReadOnly();
        return false;
    }
    std::vector<std::vector<std::pair<QString, QVariant>>> GridLines(TDialog& d)
    {
        std::vector<std::vector<std::pair<QString, QVariant>>> lines;
        TMemTable* table = d.LineTable();
        if (!table)
            return lines;
        for (table->First(); !table->Eof(); table->Next()) {
            auto item = fLineMap.FromRow(*table);
            std::vector<std::pair<QString, QVariant>> line;
            for (const auto& c : d.BoundColumns())
                line.emplace_back(c.field, EntityRoundTrip::Stored(fLineMap, *item, c.field));
            lines.push_back(std::move(line));
        }
        return lines;
    }
    void CompareStored(const char* stage)
    {
        const auto stored = o.read(fKey);
        ASSERT_TRUE(stored) << stage << ": nothing stored under " << fKey.toStdString();
        for (const auto& [column, value] : fHeader)
            EXPECT_EQ(EntityRoundTrip::Stored(fMap, *stored, column), value) << stage << ": " << column.toStdString();
        if constexpr (kLines) {
            ASSERT_EQ(stored->Items.size(), fLinesShown.size()) << stage << ": the lines stored";
            for (size_t i = 0; i < fLinesShown.size(); ++i)
                for (const auto& [column, value] : fLinesShown[i])
                    EXPECT_EQ(EntityRoundTrip::Stored(fLineMap, *stored->Items[i], column), value)
                        << stage << ": line " << i + 1 << " " << column.toStdString();
        }
    }

    void Add()
    {
        QString found;
        EntityRoundTrip::WhenDialogOpens<TDialog>([&](TDialog& d) {
            if (o.prepare)
                o.prepare(d);
            FillHeader(d, 0);
            FillLines(d);
            Remember(d, true);
            for (const auto& [column, value] : fHeader)
                if (column == o.listField)
                    found = value.toString();
            fTotals = Totals(d);
            d.bAdd->click();
        });
        QTest::mouseClick(o.frame->bAdd, Qt::LeftButton);
        ASSERT_TRUE(fBoxes.isEmpty()) << "the add: " << fBoxes.join(" | ").toStdString();
        ASSERT_FALSE(found.isEmpty()) << "the list field was not filled";
        // No search of the test's own: the dialog must have made the list search again.
        ASSERT_TRUE(o.frame->dbgBrowser->Locate(o.listField, found)) << "the list does not show the new document";
        fKey = o.frame->Value(o.frame->Shape().keyFields.last());
        CompareStored("after the add");
    }

    // The totals as their controls show them.
    QStringList Totals(TDialog& d)
    {
        QStringList shown;
        for (const QString& name : o.totals) {
            auto* control = d.template findChild<QLineEdit*>(name);
            EXPECT_TRUE(control) << name.toStdString();
            shown << (control ? name + " " + control->text() : name);
        }
        return shown;
    }
    static QString Text(const QVariant& value)
    {
        if (value.metaType() == QMetaType::fromType<TAmount>())
            return value.value<TAmount>().ToString();
        return value.toString();
    }
    // Every member of the stored document, header and lines, as one list to compare. Left out: a
    // line's own id (the line's Key, or a column named in lineIds), since a document's lines may be
    // written anew when it is saved, and the stamps every save renews (savedStamps).
    QStringList Snapshot()
    {
        QStringList members;
        const auto stored = o.read(fKey);
        if (!stored)
            return members;
        for (const auto& f : fMap.Fields())
            if (!o.savedStamps.contains(f.Column()))
                members << f.Column() + "=" + Text(f.Get(*stored));
        if constexpr (kLines) {
            const TFieldOf<TLine>* lineId = nullptr;
            if constexpr (requires { &TLine::Key; })
                lineId = fLineMap.Find(&TLine::Key);
            for (const auto& item : stored->Items) {
                members << QStringLiteral("line");
                for (const auto& f : fLineMap.Fields())
                    if ((!lineId || f.Column() != lineId->Column()) && !o.lineIds.contains(f.Column()))
                        members << f.Column() + "=" + Text(EntityRoundTrip::Stored(fLineMap, *item, f.Column()));
            }
        }
        return members;
    }

    // Reopened in edit mode the dialog shows the lines and totals it saved, and a Save without a
    // change stores the document as it was.
    void Reopen()
    {
        const std::string before = Snapshot().join("\n").toStdString();
        bool opened = false;
        EntityRoundTrip::WhenDialogOpens<TDialog>([&](TDialog& d) {
            opened = true;
            if constexpr (kLines)
                EXPECT_EQ(GridLines(d).size(), fLinesShown.size()) << "reopened, the dialog shows the lines";
            EXPECT_EQ(Totals(d), fTotals) << "reopened, the dialog shows the totals";
            d.bSave->click();
            EXPECT_FALSE(d.isVisible()) << "the save without a change was refused";
        });
        ASSERT_TRUE(o.frame->dbgBrowser->Locate(o.frame->Shape().keyFields.last(), fKey));
        QTest::mouseClick(o.frame->bEdit, Qt::LeftButton);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(fBoxes.isEmpty()) << "the save without a change: " << fBoxes.join(" | ").toStdString();
        EXPECT_EQ(Snapshot().join("\n").toStdString(), before) << "a save without a change altered the stored document";
    }

    void Edit()
    {
        bool opened = false;
        EntityRoundTrip::WhenDialogOpens<TDialog>([&](TDialog& d) {
            opened = true;
            const auto stored = o.read(fKey);
            ASSERT_TRUE(stored);
            for (const auto& b : d.BoundControls())
                EXPECT_EQ(EntityRoundTrip::Shown(fMap, b.control, b.column),
                          EntityRoundTrip::Stored(fMap, *stored, b.column))
                    << "edit mode shows " << b.column.toStdString();
            if constexpr (kLines) {
                const auto lines = GridLines(d);
                ASSERT_EQ(lines.size(), stored->Items.size()) << "edit mode shows the lines";
                for (size_t i = 0; i < lines.size(); ++i)
                    for (const auto& [column, value] : lines[i])
                        EXPECT_EQ(value, EntityRoundTrip::Stored(fLineMap, *stored->Items[i], column))
                            << "edit mode shows line " << i + 1 << " " << column.toStdString();
            }
            if (o.changedHeader.column) {
                auto* control = d.template findChild<QLineEdit*>(QString::fromLatin1(o.changedHeader.column));
                ASSERT_TRUE(control) << o.changedHeader.column;
                control->setText(QString::fromUtf8(o.changedHeader.text));
            }
            if constexpr (kLines) {
                if (o.changedLine.column)
                    TypeCell(d.LineGrid(), 0, QString::fromLatin1(o.changedLine.column),
                             QString::fromUtf8(o.changedLine.text));
                ASSERT_TRUE(d.LineGrid()->SetCurrentCell(1, d.LineGrid()->Columns().front()->objectName()));
                d.LineGrid()->DeleteRow();
                if (o.lines.size() > 2)
                    TypeLine(d, d.LineGrid()->RowCount(), o.lines[2]);
            }
            Remember(d, false);
            d.bSave->click();
            EXPECT_FALSE(d.isVisible()) << "the save was refused";
        });
        ASSERT_TRUE(o.frame->dbgBrowser->Locate(o.frame->Shape().keyFields.last(), fKey));
        QTest::mouseClick(o.frame->bEdit, Qt::LeftButton);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(fBoxes.isEmpty()) << "the edit: " << fBoxes.join(" | ").toStdString();
        CompareStored("after the edit");
    }

    void Refusals()
    {
        for (const auto& r : o.refusals) {
            fBoxes.clear();
            const int before = o.count();
            EntityRoundTrip::WhenDialogOpens<TDialog>([&](TDialog& d) {
                if (o.prepare)
                    o.prepare(d);
                FillHeader(d, 100);
                FillLines(d);
                if (r.line >= 0) {
                    TypeCell(d.LineGrid(), r.line, QString::fromLatin1(r.control), QString::fromUtf8(r.text));
                } else {
                    auto* bad = d.template findChild<QLineEdit*>(QString::fromLatin1(r.control));
                    ASSERT_TRUE(bad) << r.control;
                    // Typed as a user does: an amount editor reads its text only while it is edited.
                    bad->setFocus();
                    QApplication::processEvents();
                    bad->selectAll();
                    QTest::keyClick(bad, Qt::Key_Backspace);
                    QTest::keyClicks(bad, QString::fromUtf8(r.text));
                }
                d.bAdd->click();
            });
            QTest::mouseClick(o.frame->bAdd, Qt::LeftButton);
            EXPECT_GE(fBoxes.size(), 1) << r.control << " = " << r.text << " was not refused";
            EXPECT_EQ(o.count(), before) << r.control << " = " << r.text << " was stored";
        }
        fBoxes.clear();
    }

    void Delete()
    {
        ASSERT_TRUE(o.frame->dbgBrowser->Locate(o.frame->Shape().keyFields.last(), fKey));
        QTest::mouseClick(o.frame->bDelete, Qt::LeftButton);
        EXPECT_FALSE(o.read(fKey)) << "the document is still stored";
        EXPECT_FALSE(o.frame->dbgBrowser->Locate(o.frame->Shape().keyFields.last(), fKey))
            << "the list still shows the document";
    }

    const TOptions<TDoc>& o;
    const TFieldMap<TDoc>& fMap;
    const TFieldMap<TLine>& fLineMap;
    QStringList fBoxes;
    QString fKey;
    QStringList fTotals;
    std::vector<std::pair<QString, QVariant>> fHeader;
    std::vector<std::vector<std::pair<QString, QVariant>>> fLinesShown;
};

// The round trip of the document dialog TDialog over its list.
template <typename TDialog, typename TDoc, typename TItem>
void Run(const TOptions<TDoc>& options, const TFieldMap<TDoc>& map, const TFieldMap<TItem>& lineMap)
{
    TRun<TDialog, TDoc, TItem>(options, map, lineMap).Run();
}
// The round trip of a document without lines.
template <typename TDialog, typename TDoc>
void Run(const TOptions<TDoc>& options, const TFieldMap<TDoc>& map)
{
    static const TFieldMap<TNoLine> noLines = {};
    TRun<TDialog, TDoc, void>(options, map, noLines).Run();
}

}  // namespace DocumentRoundTrip
