/*
 * Drives the custom editors through real key clicks in a shown, active window, because the key
 * handling and focus changes need one. TWindow builds that window with the editor under a given
 * object name and a second line edit, so Tab can move focus away and set off the editor's work on
 * leaving. The tests cover button and lookup signals, choosing from a list versus typing free
 * text, and exact fixed-point amounts with their display formats. They also cover date entry with
 * its empty and impossible states and the calendar popup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/PickEdit.h"

namespace {
// A shown, active window with the editor and a second control to move the focus to.
template <typename T>
struct TWindow
{
    // Owns both controls, which are created as its children and so go with it when the test ends.
    QWidget window;
    T* edit;
    QLineEdit* other;
    explicit TWindow(const QString& name)
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new T(&window);
        edit->setObjectName(name);
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("edOther"));
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        // Activating and waiting makes key clicks reach the focused editor, not an inactive
        // window.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    // Tab moves focus to the other line edit, which is how a test leaves the editor.
    void Leave() { QTest::keyClick(edit, Qt::Key_Tab); }
};
}  // namespace

TEST(ButtonEdit, ButtonAsksForLookupUnlessTheNameEndsInNoRet)
{
    struct Case
    {
        const char* name;
        bool lookup;
    };
    // By these cases only a name ending in "_NoRet", in any letter case, suppresses the lookup;
    // "NoRet" elsewhere in the name, or without the underscore, does not.
    const Case cases[] = {{"edAccountId", true},
                          {"edAccount_NoRet", false},
                          {"edAccount_noret", false},
                          {"edNoRet", true},
                          {"edNoRet_Id", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWindow<TButtonEdit> w(QString::fromLatin1(c.name));
        QSignalSpy clicked(w.edit, &TButtonEdit::buttonClicked);
        QSignalSpy lookup(w.edit, &TButtonEdit::lookupRequested);
        // F4 and Alt+Down each count as a button click, which gives two clicks, and each also asks
        // for a lookup unless the name suppresses it.
        QTest::keyClick(w.edit, Qt::Key_F4);
        QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(clicked.count(), 2);
        EXPECT_EQ(lookup.count(), c.lookup ? 2 : 0);
    }
}

TEST(ButtonEdit, TypesTextAndHiddenButtonsDoNothing)
{
    TWindow<TButtonEdit> w(QStringLiteral("edCurrencyId"));
    QTest::keyClicks(w.edit, QStringLiteral("IDR"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("IDR"));
    QSignalSpy clicked(w.edit, &TButtonEdit::buttonClicked);
    // With the buttons hidden, neither F4 nor ClickButton emits anything; showing them again
    // brings ClickButton back.
    w.edit->SetButtonsVisible(false);
    QTest::keyClick(w.edit, Qt::Key_F4);
    w.edit->ClickButton();
    EXPECT_EQ(clicked.count(), 0);
    w.edit->SetButtonsVisible(true);
    w.edit->ClickButton();
    EXPECT_EQ(clicked.count(), 1);
}

TEST(PickEdit, ListOnlyTakesItemsByKeyboardAndFreeTakesTypedText)
{
    TWindow<TPickEdit> w(QStringLiteral("edCurrency"));
    w.edit->addItems({QStringLiteral("EUR ~ Euro"), QStringLiteral("IDR ~ Rupiah"), QStringLiteral("USD")});
    w.edit->SetDropDownList(true);
    w.edit->setFocus();
    // Down moves to the second item, "IDR ~ Rupiah", so the list starts on the first.
    QTest::keyClick(w.edit, Qt::Key_Down);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("IDR ~ Rupiah"));
    w.edit->SetText(QStringLiteral("nothing like it"));
    EXPECT_EQ(w.edit->Text(), QStringLiteral("IDR ~ Rupiah"));  // a list keeps its choice

    // Switching to free text keeps the current choice, and only typed text then replaces it.
    w.edit->SetDropDownList(false);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("IDR ~ Rupiah"));
    w.edit->ClearText();
    w.edit->setFocus();
    QTest::keyClicks(w.edit, QStringLiteral("JPY ~ Yen"));
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("JPY ~ Yen"));
    EXPECT_EQ(w.edit->count(), 3);  // typing adds no item
}

TEST(PickEdit, ReadOnlyRefusesKeyboardChanges)
{
    TWindow<TPickEdit> w(QStringLiteral("edCurrency"));
    w.edit->addItems({QStringLiteral("EUR ~ Euro"), QStringLiteral("IDR ~ Rupiah")});
    w.edit->SetDropDownList(true);
    w.edit->SetText(QStringLiteral("EUR ~ Euro"));
    // Read-only refuses both Down in list mode and typing in free mode, so the text stays "EUR ~
    // Euro".
    w.edit->SetReadOnly(true);
    QTest::keyClick(w.edit, Qt::Key_Down);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("EUR ~ Euro"));
    w.edit->SetDropDownList(false);
    QTest::keyClicks(w.edit, QStringLiteral("x"));
    EXPECT_EQ(w.edit->Text(), QStringLiteral("EUR ~ Euro"));
}

TEST(CurrencyEdit, TypedAmountIsExactAndShownWithTheFormatWhenLeft)
{
    TWindow<TCurrencyEdit> w(QStringLiteral("edAmount"));
    w.edit->SetDisplayFormat(QStringLiteral("Rp #,##0.00;Rp -#,##0.00"));
    w.edit->SetDecimalPlaces(4);
    QSignalSpy changed(w.edit, &TCurrencyEdit::valueChanged);
    // The raw value counts ten-thousandths here: 92233720368.4775 × 10000 is 922337203684775.
    QTest::keyClicks(w.edit, QStringLiteral("92233720368.4775"));
    EXPECT_EQ(w.edit->Value(), TAmount::FromRaw(922337203684775));  // read while typing, no double
    w.Leave();
    EXPECT_EQ(w.edit->Value(), TAmount::FromRaw(922337203684775));
    // The format's two decimals round only the display, .4775 to .48; the value keeps all four
    // places.
    EXPECT_EQ(w.edit->text(), QStringLiteral("Rp 92,233,720,368.48"));
    // One signal for the whole entry, not one for each of the sixteen characters typed.
    EXPECT_EQ(changed.count(), 1);

    w.edit->setFocus();
    // Taking the focus again shows the unformatted exact value, not the formatted text.
    EXPECT_EQ(w.edit->text(), QStringLiteral("92233720368.4775"));  // the exact value to edit
    w.edit->selectAll();
    QTest::keyClicks(w.edit, QStringLiteral("-0.125"));
    w.Leave();
    EXPECT_EQ(w.edit->Value(), TAmount::FromRaw(-1250));
    // Shown rounded away from zero to -0.13, while the value stays exactly -0.125, raw -1250.
    EXPECT_EQ(w.edit->text(), QStringLiteral("Rp -0.13"));
}

TEST(CurrencyEdit, DecimalPlacesRoundTheValue)
{
    TWindow<TCurrencyEdit> w(QStringLiteral("edAmount"));
    w.edit->SetDecimalPlaces(2);
    QTest::keyClicks(w.edit, QStringLiteral("1234.565"));
    // A stray character stays in sight (it is refused when left, not dropped); taken back here.
    QTest::keyClicks(w.edit, QStringLiteral("x"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("1234.565x"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    w.Leave();
    // Two decimal places round the value itself: 1234.565 becomes 1234.57, raw 12345700. Without a
    // format it is shown with grouping and two decimals.
    EXPECT_EQ(w.edit->Value(), TAmount::FromRaw(12345700));
    EXPECT_EQ(w.edit->text(), QStringLiteral("1,234.57"));
    // Clearing gives the empty state, read as a default TAmount with empty text, not as a zero.
    w.edit->ClearValue();
    EXPECT_TRUE(w.edit->IsEmpty());
    EXPECT_EQ(w.edit->Value(), TAmount());
    EXPECT_EQ(w.edit->text(), QString());
}

TEST(CurrencyEdit, FormatsBySection)
{
    struct Case
    {
        const char* name;
        const char* format;
        int decimals;
        int64_t raw;
        const char* text;
    };
    // Raw amounts are in ten-thousandths: -10000 is -1.00, and 15000 is 1.5, shown as "2" with no
    // decimals and as "1.5" by "0.##".
    const Case cases[] = {
        {"no format: grouping and decimals", "", 2, -12345678900, "-1,234,567.89"},
        {"no format, no decimals", "", 0, 15000, "2"},
        {"one section negative gets a minus", "#,##0.00", 4, -10000, "-1.00"},
        {"negative section shows the absolute value", "#,##0.00;(#,##0.00)", 2, -12345000, "(1,234.50)"},
        {"zero section", "#,##0.00;(#,##0.00);nil", 2, 0, "nil"},
        {"optional decimals", "0.##", 4, 15000, "1.5"},
        {"quoted literal", "\"USD\" #,##0", 0, 12345670000, "USD 1,234,567"},
        {"prefixed format", "$ #,##0.00;$ (#,##0.00)", 2, -5000, "$ (0.50)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FormatAmount is static, so these cases need no window.
        EXPECT_EQ(TCurrencyEdit::FormatAmount(QString::fromUtf8(c.format), c.decimals, TAmount::FromRaw(c.raw)),
                  QString::fromUtf8(c.text));
    }
}

TEST(DateEdit, TypedDateReadsBackAndEmptyOrImpossibleDatesReadAsNone)
{
    TWindow<TDateEdit> w(QStringLiteral("dateDate"));
    // An empty editor reads as an invalid QDate and as the text "0000-00-00".
    EXPECT_TRUE(w.edit->IsEmpty());
    EXPECT_FALSE(w.edit->Date().isValid());
    EXPECT_EQ(w.edit->DateText(), QStringLiteral("0000-00-00"));

    // Digits are typed as day, month and year, so "05032024" is 5 March 2024, read back as
    // "2024-03-05".
    QTest::keyClicks(w.edit, QStringLiteral("05032024"));
    EXPECT_EQ(w.edit->Date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.edit->DateText(), QStringLiteral("2024-03-05"));
    // Up steps the date forward one day, from 5 to 6 March.
    QTest::keyClick(w.edit, Qt::Key_Up);
    EXPECT_EQ(w.edit->Date(), QDate(2024, 3, 6));

    w.edit->clear();
    w.edit->setCursorPosition(0);
    // 31 February 2024 does not exist: the editor is not empty, yet it is invalid and reads as no
    // date.
    QTest::keyClicks(w.edit, QStringLiteral("31022024"));
    EXPECT_FALSE(w.edit->IsEmpty());
    EXPECT_TRUE(w.edit->IsInvalid());
    EXPECT_FALSE(w.edit->Date().isValid());
    EXPECT_EQ(w.edit->DateText(), QStringLiteral("0000-00-00"));

    // Setting a null QDate empties the editor again.
    w.edit->SetDate(QDate());
    EXPECT_TRUE(w.edit->IsEmpty());
}

TEST(DateEdit, CalendarPicksADateByKeyboard)
{
    TWindow<TDateEdit> w(QStringLiteral("dateDate"));
    w.edit->SetDate(QDate(2024, 3, 5));
    QTest::keyClick(w.edit, Qt::Key_F4);
    auto* calendar = w.edit->findChild<QCalendarWidget*>(QStringLiteral("calendarPopup"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    calendar->setSelectedDate(QDate(2024, 3, 9));
    // Emitting activated stands for picking a day in the calendar; it sets the date and hides the
    // popup.
    emit calendar->activated(calendar->selectedDate());
    EXPECT_EQ(w.edit->Date(), QDate(2024, 3, 9));
    EXPECT_FALSE(calendar->isVisible());
}
