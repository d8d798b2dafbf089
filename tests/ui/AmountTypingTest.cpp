/*
 * Drives amount and number editors as a user would, in US English and in German. Each case gives
 * the editor a value, retypes the field, tabs out, and then checks one of two outcomes. Either the
 * editor holds the value the text means, or exactly one message box appeared, focus stayed, and
 * Value throws. The TDialogs answer hook records messages instead of showing boxes. TLocaleScope
 * sets the default locale for one pass of the loop. TWindow shows an active window with the editor
 * and a second field to tab into.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include "framework/Errors.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"

namespace {
class TLocaleScope
{
public:
    // The destructor restores the C locale, not whatever was set before.
    explicit TLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// What a user types into an amount editor and leaves with Tab: the amount it becomes, "empty", or
// nullptr when the editor refuses it where it was typed.
struct TypingCase
{
    const char* typed;
    const char* english;
    const char* german;
};
const TypingCase kTypingCases[] = {
    {"1,250.50", "1250.5", nullptr}, {"1.250,50", nullptr, "1250.5"}, {"1,250", "1250", "1.25"},
    {"1,25,0", nullptr, nullptr},    {"12.5.0", nullptr, nullptr},    {"-0", "0", "0"},
    {"", "empty", "empty"},          {"abc", nullptr, nullptr},       {"1,2,3", nullptr, nullptr},
    {"1o0", nullptr, nullptr},
};

template <typename TEdit = TCurrencyEdit>
struct TWindow
{
    QWidget window;
    TEdit* edit;
    QLineEdit* other;
    // The second field takes focus at the end. Focusing the editor later is then a real focus
    // change, and Tab has somewhere to go.
    TWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TEdit(&window);
        edit->setObjectName("edAmount");
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // The window must be active, or focus changes and key clicks do not reach its widgets.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    // Types the text over what the editor holds, as a user who selects it all first.
    void Retype(const char* text)
    {
        // Selecting all and deleting first makes the typed text replace the old value instead of
        // adding to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
};
}  // namespace

TEST(AmountTyping, EditorReadsTheUserLocaleAndRefusesInPlaceWhatIsNoAmount)
{
    QStringList boxes;
    // Records each message and answers OK, so no modal box blocks the test.
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrOk;
    });
    // Two passes; english chooses which column of the case gives the expected result.
    for (const auto& [locale, english] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), true},
                                          std::pair{QLocale(QLocale::German, QLocale::Germany), false}}) {
        const TLocaleScope scope(locale);
        for (const TypingCase& c : kTypingCases) {
            const char* expected = english ? c.english : c.german;
            SCOPED_TRACE(std::string(c.typed) + " in " + locale.name().toStdString());
            boxes.clear();
            // A fresh window per case, so no focus or value carries over from the previous case.
            TWindow<> w;
            w.edit->SetDecimalPlaces(2);
            // A non-empty value beforehand shows that refused text is not read back as this old
            // value.
            w.edit->SetValue(TAmount::FromUnits(99));
            w.edit->setFocus();
            w.Retype(c.typed);
            // If the editor dropped any characters while typing, the checks after Tab would test
            // different text.
            ASSERT_EQ(w.edit->text(), QString::fromLatin1(c.typed));  // every character was let through
            QTest::keyClick(w.edit, Qt::Key_Tab);
            if (expected == nullptr) {
                // Leaving with Tab shows exactly one box.
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_TRUE(boxes[0].startsWith("This is not a valid number")) << boxes[0].toStdString();
                // The message gives an example in the user's locale: 1250.5 with two decimals,
                // "1,250.50" in English and "1.250,50" in German.
                EXPECT_TRUE(boxes[0].contains(locale.toString(1250.5, 'f', 2))) << boxes[0].toStdString();
                EXPECT_EQ(QApplication::focusWidget(), w.edit);
                EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.typed));
                EXPECT_THROW(w.edit->Value(), EAppError);  // never read as 0 or as the old value
                EXPECT_FALSE(w.edit->AcceptTyped());       // Enter refuses it the same way
                // AcceptTyped showed a second box of its own.
                EXPECT_EQ(boxes.size(), 2);
                continue;
            }
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), w.other);
            // "empty" is a marker in the table, not an amount: a cleared editor reports IsEmpty
            // and a default TAmount.
            if (QString::fromLatin1(expected) == "empty") {
                EXPECT_TRUE(w.edit->IsEmpty());
                EXPECT_EQ(w.edit->Value(), TAmount());
            } else {
                EXPECT_FALSE(w.edit->IsEmpty());
                EXPECT_EQ(w.edit->Value().ToString(), QString::fromLatin1(expected));
            }
        }
    }
    // Cleared so that later tests get ordinary boxes.
    TDialogs::SetAnswerHook({});
}

TEST(AmountTyping, EditedValueIsShownInTheLocaleAndTakenBackUnchanged)
{
    const TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    TWindow<> w;
    w.edit->SetDecimalPlaces(2);
    w.edit->SetValue(TAmount::Parse("1250.5"));
    // Shown with the German thousands separator while the editor is not focused.
    EXPECT_EQ(w.edit->text(), "1.250,50");
    w.edit->setFocus();
    // With focus, the grouping is dropped so the user edits a plain number. Leaving the editor
    // brings the grouping back, and the value is unchanged.
    EXPECT_EQ(w.edit->text(), "1250,50");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_EQ(w.edit->Value(), TAmount::Parse("1250.5"));
    EXPECT_EQ(w.edit->text(), "1.250,50");
}

// A quantity, rate or factor typed into a number editor and left with Tab: the number it becomes,
// "empty", or nullptr when the editor refuses it where it was typed (and keeps the value it had).
TEST(AmountTyping, NumberEditorRefusesInPlaceWhatIsNoNumberAndKeepsItsValue)
{
    QStringList boxes;
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrOk;
    });
    // Unlike the amount editor, the number editor refuses "1,250" in English. In German it reads
    // the same text as 1.25.
    const TypingCase cases[] = {
        {"2.5", "2.5", nullptr},       {"2,5", nullptr, "2.5"},   {"1,250", nullptr, "1.25"},
        {"1.250,5", nullptr, nullptr}, {"abc", nullptr, nullptr}, {"1,2,3", nullptr, nullptr},
        {"1.2.3", nullptr, nullptr},   {"-3", "-3", "-3"},        {"", "empty", "empty"},
    };
    for (const auto& [locale, english] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), true},
                                          std::pair{QLocale(QLocale::German, QLocale::Germany), false}}) {
        const TLocaleScope scope(locale);
        for (const TypingCase& c : cases) {
            const char* expected = english ? c.english : c.german;
            SCOPED_TRACE(std::string(c.typed) + " in " + locale.name().toStdString());
            boxes.clear();
            TWindow<TFloatEdit> w;
            w.edit->SetDecimalPlaces(4);
            // 7 is the value the editor keeps through a refused entry.
            w.edit->SetValue(7);
            w.edit->setFocus();
            w.Retype(c.typed);
            ASSERT_EQ(w.edit->text(), QString::fromLatin1(c.typed));  // nothing is dropped while typing
            QTest::keyClick(w.edit, Qt::Key_Tab);
            if (expected == nullptr) {
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_TRUE(boxes[0].startsWith("This is not a valid number")) << boxes[0].toStdString();
                EXPECT_EQ(QApplication::focusWidget(), w.edit);
                EXPECT_EQ(w.edit->text(), QString::fromLatin1(c.typed));
                EXPECT_THROW(w.edit->Value(), EAppError);  // never read as 0
                EXPECT_FALSE(w.edit->AcceptTyped());
                EXPECT_EQ(boxes.size(), 2);
                // Corrected: the value is the number now typed.
                w.Retype(english ? "1.5" : "1,5");
                QTest::keyClick(w.edit, Qt::Key_Tab);
                EXPECT_DOUBLE_EQ(w.edit->Value(), 1.5);
                continue;
            }
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), w.other);
            if (QString::fromLatin1(expected) == "empty") {
                EXPECT_TRUE(w.edit->IsEmpty());
                // An empty number editor reads as 0.0.
                EXPECT_EQ(w.edit->Value(), 0.0);
            } else {
                EXPECT_DOUBLE_EQ(w.edit->Value(), QString::fromLatin1(expected).toDouble());
            }
        }
    }
    TDialogs::SetAnswerHook({});
}
