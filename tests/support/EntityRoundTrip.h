#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialog_EditEntry.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

// A value the round trips compare, as a failure shows it (not as its bytes).
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.userType() == qMetaTypeId<TAmount>())
        *os << value.value<TAmount>().ToString().toStdString();
    else
        *os << value.typeName() << " \"" << value.toString().toStdString() << "\"";
}

// The strong test every entity gets from its field map: through its list and its dialog, as a
// user, every bound control is filled with a value of its own, added, found in the list without a
// new search, read back from the database member by member, reopened in edit mode and compared,
// changed, saved and read back again. Refusals name inputs the dialog must not let through;
// notShown names the written members the dialog has no control for. A list that is not searched
// again after an add (addSearchesAgain false) is searched by the test before it looks for the row;
// fill gives a control a value of its own; prepare makes the inputs that are not a record member
// (the groups of a user, say) valid before each save. Where the manager draws the key when the
// record is added (the key control shows a caption), drawnKey answers the key drawn last.
namespace EntityRoundTrip {

struct TRefusedInput
{
    const char* control;  // objectName of the bound control
    const char* text;     // what the user types there
};

// A value of the control's kind that differs from the values of the other controls (n).
inline void FillDistinct(QWidget* control, int n)
{
    if (auto* e = qobject_cast<TCurrencyEdit*>(control)) {
        e->SetValue(TAmount::FromRaw((100 + n) * TAmount::kScale + 1000 + n));
    } else if (auto* e = qobject_cast<TFloatEdit*>(control)) {
        e->SetValue(1.25 + n / 64.0);  // exact in binary, so the database gives it back unchanged
    } else if (auto* e = qobject_cast<TDateEdit*>(control)) {
        if (e->isReadOnly())
            return;  // a key the user cannot change
        e->SetDate(QDate(2021, 1, 1).addDays(7 * n));
    } else if (auto* e = qobject_cast<TPickEdit*>(control)) {
        if (e->IsReadOnly())
            return;
        ASSERT_GT(e->count(), 0) << control->objectName().toStdString() << " has no items to pick";
        e->setCurrentIndex(e->count() == 1 ? 0 : (n % (e->count() - 1)) + 1);  // not simply the first
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        if (e->isReadOnly())
            return;
        // Digits pass every rule a text field has (ids, phone numbers, masks of digits).
        QString text = QString::number(4000 + n);
        if (!e->inputMask().isEmpty())
            text = text.repeated(3).left(e->inputMask().count(QLatin1Char('0')) + e->inputMask().count('9'));
        if (e->maxLength() < text.size())
            text = text.right(e->maxLength());
        e->setText(text);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
        e->setPlainText(QStringLiteral("Line %1").arg(n));
    } else if (auto* e = qobject_cast<QCheckBox*>(control)) {
        e->setChecked(!e->isChecked());
    } else if (auto* e = qobject_cast<QSpinBox*>(control)) {
        e->setValue(e->minimum() + 1 + n);
    } else {
        FAIL() << "no test value for " << control->objectName().toStdString();
    }
}

// Runs drive on the dialog the next click opens, then closes it when the drive left it open.
template <typename TDialog>
void WhenDialogOpens(const std::function<void(TDialog&)>& drive)
{
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        QTimer::singleShot(10000, dialog, [dialog] { dialog->done(-1); });  // never hang the suite
        drive(*dialog);
        if (dialog->isVisible())
            dialog->bCancel->click();
    });
}

// The member behind the control, as the record holds it, and as the control gives it.
template <typename T>
QVariant Stored(const TFieldMap<T>& map, const T& record, const QString& column)
{
    for (const auto& f : map.Fields())
        if (f.Column() == column)
            return f.Get(record);
    ADD_FAILURE() << column.toStdString() << " is not in the field map";
    return {};
}
template <typename T>
QVariant Shown(const TFieldMap<T>& map, QWidget* control, const QString& column)
{
    T record;
    for (const auto& f : map.Fields())
        if (f.Column() == column)
            f.Set(record, ControlValue(control));
    return Stored(map, record, column);
}

// A control's test value where FillDistinct's does not suit it (a fraction from 0 to 1, say):
// fills the control and answers true, or answers false to leave it to FillDistinct.
using TFill = std::function<bool(QWidget* control, int n)>;

// The whole round trip. The frame is shown and logged on; read gives the stored record of a key;
// keyControl holds the key the user types; the key column names it in the list.
template <typename TDialog, typename T>
void Run(TFrameDataBrowser& frame, const TFieldMap<T>& map, const char* keyControl,
         const std::function<std::unique_ptr<T>(const QString& key)>& read,
         const std::vector<TRefusedInput>& refusals = {}, const QStringList& notShown = {},
         bool addSearchesAgain = true, const TFill& fill = {}, const std::function<void(TDialog&)>& prepare = {},
         const std::function<QString()>& drawnKey = {})
{
    auto fillDistinct = [&](QWidget* control, int n) {
        if (!fill || !fill(control, n))
            FillDistinct(control, n);
    };
    QStringList boxes;
    TDialogs::SetAnswerHook([&](TDialogKind kind, const QString& message) {
        boxes << message;
        return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
    });
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);  // the list is open before the add

    // Every written member has its control, unless the dialog does not show it on purpose.
    {
        TDialog probe(QString(), QString(), 0);
        QStringList bound;
        for (const auto& b : probe.BoundControls())
            bound << b.column;
        for (const auto& f : map.Fields()) {
            if (f.Writes() && !notShown.contains(f.Column())) {
                EXPECT_TRUE(bound.contains(f.Column())) << f.Column().toStdString() << " has no control";
            }
        }
    }

    // Add: every bound control its own value.
    QString key;
    QString keyColumn;
    std::vector<std::pair<QString, QVariant>> typed;  // column, value as the record holds it
    WhenDialogOpens<TDialog>([&](TDialog& d) {
        int n = 0;
        for (const auto& b : d.BoundControls()) {
            fillDistinct(b.control, n++);
            if (b.control->objectName() == QLatin1String(keyControl))
                keyColumn = b.column;
        }
        for (const auto& b : d.BoundControls())
            typed.emplace_back(b.column, Shown(map, b.control, b.column));
        key = ControlValue(d.template findChild<QWidget*>(QString::fromLatin1(keyControl))).toString();
        if (prepare)
            prepare(d);
        d.bAdd->click();
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    if (drawnKey) {
        key = drawnKey();
        for (auto& [column, value] : typed)
            if (column == keyColumn)
                value = key;
    }
    ASSERT_FALSE(key.isEmpty());
    const QString keyField = frame.Shape().keyFields.last();
    if (!addSearchesAgain)
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate(keyField, key)) << "the list does not show the new record";

    auto compare = [&](const char* stage) {
        const auto stored = read(key);
        ASSERT_TRUE(stored) << stage << ": nothing stored under " << key.toStdString();
        for (const auto& [column, value] : typed)
            EXPECT_EQ(Stored(map, *stored, column), value) << stage << ": " << column.toStdString();
    };
    compare("after the add");

    // Edit: every control shows what was stored; then every editable control changes.
    WhenDialogOpens<TDialog>([&](TDialog& d) {
        typed.clear();
        int n = 50;
        for (const auto& b : d.BoundControls()) {
            const QVariant shown = Shown(map, b.control, b.column);
            const auto stored = read(key);
            EXPECT_EQ(shown, Stored(map, *stored, b.column)) << "edit mode shows " << b.column.toStdString();
            fillDistinct(b.control, n++);
            typed.emplace_back(b.column, Shown(map, b.control, b.column));
        }
        if (prepare)
            prepare(d);
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << "the save was refused";
    });
    ASSERT_TRUE(frame.dbgBrowser->Locate(keyField, key));
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    compare("after the edit");

    // Refusals: a valid record with one bad input is not stored, and the bad control has the focus.
    for (const auto& r : refusals) {
        boxes.clear();
        QString refusedKey;
        const QString drawnBefore = drawnKey ? drawnKey() : QString();
        WhenDialogOpens<TDialog>([&](TDialog& d) {
            int n = 100;
            for (const auto& b : d.BoundControls())
                fillDistinct(b.control, n++);
            refusedKey = ControlValue(d.template findChild<QWidget*>(QString::fromLatin1(keyControl))).toString();
            auto* bad = d.template findChild<QWidget*>(QString::fromLatin1(r.control));
            ASSERT_TRUE(qobject_cast<QLineEdit*>(bad) || qobject_cast<TPickEdit*>(bad)) << r.control;
            if (prepare)
                prepare(d);
            if (auto* pick = qobject_cast<TPickEdit*>(bad))
                pick->SetText(QString::fromUtf8(r.text));
            else
                qobject_cast<QLineEdit*>(bad)->setText(QString::fromUtf8(r.text));
            d.bAdd->click();
            EXPECT_EQ(d.focusWidget(), bad) << r.control << " = " << r.text;
        });
        QTest::mouseClick(frame.bAdd, Qt::LeftButton);
        EXPECT_EQ(boxes.size(), 1) << r.control << " = " << r.text << " was not refused";
        if (drawnKey)
            EXPECT_EQ(drawnKey(), drawnBefore) << r.control << " = " << r.text << " was stored";
        else
            EXPECT_FALSE(read(refusedKey)) << r.control << " = " << r.text << " was stored";
    }
    TDialogs::SetAnswerHook(nullptr);
}

}  // namespace EntityRoundTrip
