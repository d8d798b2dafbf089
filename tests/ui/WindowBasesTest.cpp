/*
 * Exercises the window base classes (edit dialog, form, frame and confirmation dialog) against the
 * test database. TDialogEditTestCurrency and TFrameX are small subclasses written as application
 * code would write them. The fixture empties the tables involved, defines the rights of FrameX,
 * grants group CLERKS some of them, and creates the user clerk in that group. Dialogs are answered
 * by recording their text, with Yes to confirmations and Ok otherwise. The tests cover add and
 * edit modes, Enter handling, recording and checking of guarded buttons, number formats read at
 * creation, focus names, lookup buttons and the confirmation dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialog_Edit.h"
#include "ui/Dialog_EditConfirmation.h"
#include "ui/Dialogs.h"
#include "ui/Frame_Ancestor.h"

namespace {
// An edit dialog of currencies, as a reference dialog would be written on the base.
class TDialogEditTestCurrency : public TDialogEdit
{
public:
    // As the tests use it, mode 0 opens the dialog for adding and mode 1 for editing. The edits
    // are created and placed in the body layout before InitializeForm runs. Outside add mode the
    // id is the key of the loaded entry, so it is made read-only.
    TDialogEditTestCurrency(const QString& key, int mode)
        : TDialogEdit(QStringLiteral("DialogEditTestCurrency"), key, QStringLiteral("Currency"), mode)
    {
        edCurrencyId = Add("edCurrencyId");
        edCurrencyName = Add("edCurrencyName");
        edSymbol = Add("edSymbol");
        InitializeForm();
        if (!IsAddMode())
            edCurrencyId->setReadOnly(true);
    }
    QLineEdit* edCurrencyId;
    QLineEdit* edCurrencyName;
    QLineEdit* edSymbol;

protected:
    // Only the id is required. An id of blanks counts as empty and is refused with the language
    // key, which names the id edit as the control concerned.
    TRefusal Validate() override
    {
        if (!edCurrencyId->text().trimmed().isEmpty())
            return Accepted();
        return Refuse("MessageError__CurrencyIdMustBeFilled", edCurrencyId);
    }
    // Reads the entry by EntryKey. The edit-mode test shows this runs by the time the dialog is
    // shown.
    void LoadEntry() override
    {
        const auto entry = CurrencyManager->GetEntry(EntryKey);
        edCurrencyId->setText(entry->szCurrencyId);
        edCurrencyName->setText(entry->szCurrencyName);
        edSymbol->setText(entry->szSymbol);
    }
    // Adding and updating both send what the edits hold at that moment, built by Entry.
    void AddEntry() override { CurrencyManager->AddEntry(Entry()); }
    void UpdateEntry() override { CurrencyManager->UpdateEntry(Entry()); }

private:
    // Each edit is owned by the dialog and carries the object name it is known by.
    QLineEdit* Add(const char* name)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        BodyLayout()->addWidget(edit);
        return edit;
    }
    // Only the id is trimmed; the name and symbol are stored as typed.
    TEntryCurrency Entry() const
    {
        TEntryCurrency e;
        e.szCurrencyId = edCurrencyId->text().trimmed();
        e.szCurrencyName = edCurrencyName->text();
        e.szSymbol = edSymbol->text();
        return e;
    }
};

// A frame with two guarded buttons, loading the refusal text when asked.
class TFrameX : public TFrameAncestor
{
public:
    // The button names match the FrameX rows inserted in the fixture. The tests show two effects
    // of the names: edRate_Float takes the float format, and edAccount_NoRet opens no lookup. The
    // controls are laid out before InitializeFrame. When loadRefusalText is false, the refusal
    // falls back to the built-in English text.
    explicit TFrameX(bool loadRefusalText) : TFrameAncestor(QStringLiteral("FrameX"))
    {
        bAdd = new QPushButton(this);
        bAdd->setObjectName("bAdd");
        bEdit = new QPushButton(this);
        bEdit->setObjectName("bEdit");
        bNoName = new QPushButton(this);
        bNoName->setObjectName("bNoName");
        edAmount = new TCurrencyEdit(this);
        edAmount->setObjectName("edAmount");
        edRate = new TCurrencyEdit(this);
        edRate->setObjectName("edRate_Float");
        edAccountId = new TButtonEdit(this);
        edAccountId->setObjectName("edAccountId");
        edAccount_NoRet = new TButtonEdit(this);
        edAccount_NoRet->setObjectName("edAccount_NoRet");
        for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bNoName, edAmount, edRate, edAccountId, edAccount_NoRet})
            FrameLayout()->addWidget(w);
        InitializeFrame();
        if (loadRefusalText)
            AccessViolationText = FrameTexts().Value(AccessViolationKey());
    }
    QPushButton* bAdd;
    QPushButton* bEdit;
    QPushButton* bNoName;
    TCurrencyEdit* edAmount;
    TCurrencyEdit* edRate;
    TButtonEdit* edAccountId;
    TButtonEdit* edAccount_NoRet;
};

// RecordAndCheck throws EAppError when the button is refused. The message is returned, or the
// marker "<let through>" when nothing was thrown.
QString RefusalOf(TAncestorBase& base, const QObject* button)
{
    try {
        base.RecordAndCheck(button);
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QStringLiteral("<let through>");
}

// Focus, Enter handling and status names depend on an active window, so the helper waits until the
// window manager has activated it.
void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}
}  // namespace

class WindowBasesTest : public TWindowTest
{
protected:
    // Clerks are granted bAdd and bNoName but not bEdit. bNoName's right has an empty name, and
    // the tests expect it refused even though it is granted.
    void SetUp() override
    {
        TWindowTest::SetUp();
        for (const char* sql : {"DELETE FROM CRV_GEN_ExchangeRate", "DELETE FROM CRV_GEN_Currency",
                                "DELETE FROM CRV_SYS_UserLog", "DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'",
                                "DELETE FROM CRV_SYS_Group WHERE szGroupId = 'CLERKS'",
                                "DELETE FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameX'"})
            Exec(QString::fromLatin1(sql));
        Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('CLERKS', '')");
        Exec(
            "INSERT INTO CRV_SYS_AccessRight VALUES ('FrameX', 'bAdd', 'Add'), ('FrameX', 'bEdit', 'Edit'), "
            "('FrameX', 'bNoName', '')");
        Exec(
            "INSERT INTO CRV_SYS_GroupAccessRight VALUES ('CLERKS', 'FrameX', 'bAdd'), ('CLERKS', 'FrameX', "
            "'bNoName')");
        AddWorkplaces({"WP1"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"CLERKS"}, "WP1");
        // Confirmations get Yes so that the dialogs go on; every other box gets Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TAncestorBase::SetStatusNameWriter(nullptr);
        TAncestorBase::SetLookupOpener(nullptr);
        TWindowTest::TearDown();
    }
    // TSql::Text turns the id into a quoted SQL literal before it is joined into the statement.
    QString CurrencyName(const QString& id)
    {
        return SelectText("SELECT szCurrencyName FROM CRV_GEN_Currency WHERE szCurrencyId = " + TSql::Text(id).Text());
    }
    QStringList boxes;
};

// In add mode only Add is shown, and each successful add clears the edits. After the second add,
// the focus returns to the edit that had it. Both clicks are written to the user log, and OnSaved
// is called once per save.
TEST_F(WindowBasesTest, AddModeStoresTwoRecordsInARowAndClearsAfterEach)
{
    WriteLanguage("[DialogEditTestCurrency]\nbAdd=Add\nbSave=Save\nbCancel=Cancel\n");
    LogOn("clerk", "WP1");
    TDialogEditTestCurrency dialog(QString(), 0);
    int saved = 0;
    dialog.OnSaved = [&](TDialogEdit* sender) { saved += sender == &dialog; };
    Activate(&dialog);
    EXPECT_TRUE(dialog.bAdd->isVisible());
    EXPECT_FALSE(dialog.bSave->isVisible());
    EXPECT_EQ(dialog.bAdd->text(), QStringLiteral("Add"));
    EXPECT_EQ(dialog.windowTitle(), "Currency");  // the window system adds the program name
    EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("Currency"));

    dialog.edCurrencyId->setFocus();
    QTest::keyClicks(dialog.edCurrencyId, "USD");
    QTest::keyClicks(dialog.edCurrencyName, "US Dollar");
    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    EXPECT_EQ(CurrencyName("USD"), QStringLiteral("US Dollar"));
    EXPECT_EQ(dialog.edCurrencyId->text(), QString());
    EXPECT_EQ(dialog.edCurrencyName->text(), QString());

    QTest::keyClicks(dialog.edCurrencyId, "EUR");
    QTest::keyClicks(dialog.edCurrencyName, "Euro");
    dialog.edSymbol->setFocus();
    QTest::keyClicks(dialog.edSymbol, "E");
    QTest::keyClick(dialog.edSymbol, Qt::Key_Return);  // Enter clicks the default button, Add
    EXPECT_EQ(CurrencyName("EUR"), QStringLiteral("Euro"));
    EXPECT_EQ(dialog.edSymbol->text(), QString());
    EXPECT_EQ(dialog.edSymbol, QApplication::focusWidget());  // the focus comes back after the save
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(saved, 2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szFormId = 'DialogEditTestCurrency' AND "
                          "szComponentId = 'bAdd'"),
              2);
}

// The first click has an empty id, so Validate refuses it before any save. The second is a
// duplicate id, refused by the server and shown in words, and the typed values stay in place.
TEST_F(WindowBasesTest, FailedAddShowsTheErrorAndKeepsTheInput)
{
    WriteLanguage("[DialogEditTestCurrency]\nMessageError__CurrencyIdMustBeFilled=The id must be filled.\n");
    LogOn("clerk", "WP1");
    TEntryCurrency usd;
    usd.szCurrencyId = "USD";
    usd.szCurrencyName = "US Dollar";
    dm->Factory->Get<ICurrency>("TCurrency")->AddEntry(usd);
    TDialogEditTestCurrency dialog(QString(), 0);
    Activate(&dialog);

    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"The id must be filled."});  // refused before any save

    dialog.edCurrencyId->setText("USD");
    dialog.edCurrencyName->setText("Other");
    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], QStringLiteral("The record \"USD\" already exists."));  // the server's refusal, in words
    EXPECT_EQ(dialog.edCurrencyId->text(), QStringLiteral("USD"));
    EXPECT_EQ(dialog.edCurrencyName->text(), QStringLiteral("Other"));
    EXPECT_EQ(CurrencyName("USD"), QStringLiteral("US Dollar"));
    EXPECT_TRUE(dialog.isVisible());
}

// A symbol too long for its column makes the save fail. The dialog stays open with result mrNone,
// and Cancel then closes it with mrCancel. The second dialog is driven from inside exec's own
// loop, with a 5 s done(-1) as a guard, and Enter saves and closes it with mrYes.
TEST_F(WindowBasesTest, EditModeClosesOnSaveAndStaysOpenWhenTheSaveFails)
{
    LogOn("clerk", "WP1");
    TEntryCurrency idr;
    idr.szCurrencyId = "IDR";
    idr.szCurrencyName = "Rupiah";
    idr.szSymbol = "Rp";
    dm->Factory->Get<ICurrency>("TCurrency")->AddEntry(idr);

    TDialogEditTestCurrency failing("IDR", 1);
    Activate(&failing);
    EXPECT_FALSE(failing.bAdd->isVisible());
    EXPECT_EQ(failing.edCurrencyName->text(), QStringLiteral("Rupiah"));  // loaded when shown
    failing.edSymbol->setText("a symbol longer than its column");
    QTest::mouseClick(failing.bSave, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(failing.result(), TModalResult::mrNone);
    EXPECT_EQ(failing.edSymbol->text(), QStringLiteral("a symbol longer than its column"));
    QTest::mouseClick(failing.bCancel, Qt::LeftButton);
    EXPECT_EQ(failing.result(), TModalResult::mrCancel);
    EXPECT_FALSE(failing.isVisible());

    TDialogEditTestCurrency dialog("IDR", 1);
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });  // never hang the suite
    QTimer::singleShot(0, [&] {
        Activate(&dialog);
        dialog.edCurrencyName->setFocus();
        dialog.edCurrencyName->selectAll();
        QTest::keyClicks(dialog.edCurrencyName, "Indonesian Rupiah");
        QTest::keyClick(dialog.edCurrencyName, Qt::Key_Enter);  // Enter clicks Save
    });
    EXPECT_EQ(dialog.exec(), TModalResult::mrYes);
    EXPECT_EQ(CurrencyName("IDR"), QStringLiteral("Indonesian Rupiah"));
    EXPECT_EQ(boxes.size(), 1);
}

// Without a DefaultButton, Enter changes nothing. Once one is set, a plain-text memo still takes
// Return as a new line, while Enter in a line edit clicks the button.
TEST_F(WindowBasesTest, EnterDoesNothingWithoutADefaultButtonAndMemosKeepIt)
{
    TFormAncestor form("FormPlain");
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    form.InitializeForm();
    Activate(&form);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), TModalResult::mrNone);

    int clicked = 0;
    auto* bOk = new QPushButton(&form);
    QObject::connect(bOk, &QPushButton::clicked, [&] { ++clicked; });
    form.DefaultButton = bOk;
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\n"));
    EXPECT_EQ(clicked, 0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicked, 1);
}

// Each of the three clicks is logged, the refused ones included. A refusal uses the frame's
// language text when it was loaded, and the built-in text otherwise.
TEST_F(WindowBasesTest, GuardedButtonsAreRecordedThenChecked)
{
    WriteLanguage("[FrameX]\nMessageError__AccessRightViolation=You may not use this button.\n");
    LogOn("clerk", "WP1");
    TFrameX frame(true);
    EXPECT_EQ(RefusalOf(frame, frame.bAdd), QStringLiteral("<let through>"));
    EXPECT_EQ(RefusalOf(frame, frame.bEdit), QStringLiteral("You may not use this button."));
    EXPECT_EQ(RefusalOf(frame, frame.bNoName), QStringLiteral("You may not use this button."));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szUserId = 'clerk' AND szFormId = 'FrameX' AND "
                          "szComponentId IN ('bAdd', 'bEdit', 'bNoName')"),
              3);  // the refused clicks too

    TFrameX withoutText(false);
    EXPECT_EQ(RefusalOf(withoutText, withoutText.bEdit),
              QStringLiteral("Access right violation. You are not allowed to access this feature."));
    EXPECT_EQ(RefusalOf(withoutText, withoutText.bAdd), QStringLiteral("<let through>"));
}

// With nobody logged on, the frame has no rights, no base currency and no log rows, so even bAdd
// is refused.
TEST_F(WindowBasesTest, NobodyLoggedOnMeansNoRightsNoFormatsAndNoRecords)
{
    TFrameX frame(false);
    EXPECT_TRUE(frame.AccessRights.IsEmpty());
    EXPECT_EQ(frame.BaseCurrency, nullptr);
    EXPECT_EQ(RefusalOf(frame, frame.bAdd),
              QStringLiteral("Access right violation. You are not allowed to access this feature."));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserLog"), 0);
}

// The decimal places setting is not a number, so the catalogue default of 3 is used. The base
// currency's symbol is put before both parts of the currency format. The stock type list "GOOD,
// NEW" becomes the quoted list "'GOOD', 'NEW'". A raw amount has four decimals: -12345000 shows as
// "Rp (1,234.50)", and 12345678 shows as 1234.5678 in the float format.
TEST_F(WindowBasesTest, NumberFormatsAndBaseCurrencyAreReadAtCreation)
{
    LogOn("clerk", "WP1");
    auto* currency = dm->Factory->Get<ICurrency>("TCurrency");
    TEntryCurrency idr;
    idr.szCurrencyId = "IDR";
    idr.szCurrencyName = "Rupiah";
    idr.szSymbol = "Rp";
    currency->AddEntry(idr);
    auto* settings = dm->Factory->Get<IConfiguration>("TConfiguration");
    settings->UpdateConfig("TCurrency", "WP1", "Base currency id", "IDR");
    settings->UpdateConfig("TCommon", "WP1", "Common - currency view format", "#,##0.00;(#,##0.00)");
    settings->UpdateConfig("TCommon", "WP1", "Common - currency decimal places", "not a number");
    Exec(
        "UPDATE CRV_SYS_Configuration SET szDefaultValue = '3' WHERE szObjectId = 'TCommon' AND "
        "szConfigId = 'Common - currency decimal places'");
    settings->UpdateConfig("TCommon", "WP1", "Common - float view format", "0.####");
    settings->UpdateConfig("TCommon", "WP1", "Common - float decimal places", "4");
    settings->UpdateConfig("TStock", "WP1", "Stock type id for good stock", "GOOD, NEW");

    TFrameX frame(false);
    ASSERT_NE(frame.BaseCurrency, nullptr);
    EXPECT_EQ(frame.BaseCurrency->szSymbol, QStringLiteral("Rp"));
    EXPECT_EQ(frame.FormatNumber.szCurrencyFormat, QStringLiteral("Rp #,##0.00;Rp (#,##0.00)"));
    EXPECT_EQ(frame.FormatNumber.intCurrencyDecimalPlaces, 3);  // the catalogue default
    EXPECT_EQ(frame.LookupGoodStockTypes.Text(), QStringLiteral("'GOOD', 'NEW'"));
    frame.edAmount->SetValue(TAmount::FromRaw(-12345000));
    frame.edRate->SetValue(TAmount::FromRaw(12345678));
    EXPECT_EQ(frame.edAmount->text(), QStringLiteral("Rp (1,234.50)"));
    EXPECT_EQ(frame.edAmount->DecimalPlaces(), 3);
    EXPECT_EQ(frame.edRate->text(), QStringLiteral("1234.5678"));

    // The frame keeps the format it read when it was created, so this change has no effect on it.
    settings->UpdateConfig("TCommon", "WP1", "Common - currency view format", "#,##0");
    EXPECT_EQ(frame.FormatNumber.szCurrencyFormat, QStringLiteral("Rp #,##0.00;Rp (#,##0.00)"));  // read once
}

// Each focused control's name goes to the status writer, and the active window's own name does
// too. The read-only edLocked passes the focus on to edLast and reports no name of its own.
TEST_F(WindowBasesTest, FocusShowsNamesAndReadOnlyControlsPassItOn)
{
    QStringList names;
    TAncestorBase::SetStatusNameWriter([&](const QString& name) { names << name; });
    TFormAncestor form("FormFocus");
    auto* edFirst = new QLineEdit(&form);
    edFirst->setObjectName("edFirst");
    auto* edLocked = new QLineEdit(&form);
    edLocked->setObjectName("edLocked");
    edLocked->setReadOnly(true);
    auto* edLast = new QLineEdit(&form);
    edLast->setObjectName("edLast");
    form.InitializeForm();
    form.PrepareControls(&form, false);
    Activate(&form);
    EXPECT_TRUE(names.contains("FormFocus"));  // the active window shows its own name
    edLast->setFocus();
    names.clear();
    edFirst->setFocus();
    edLocked->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), edLast);
    EXPECT_EQ(names, (QStringList{"edFirst", "edLast"}));
}

// The opener receives the window, the base and the control. The control whose name ends in _NoRet
// opens nothing.
TEST_F(WindowBasesTest, LookupButtonsOpenTheLookupUnlessNoRet)
{
    QStringList opened;
    TAncestorBase::SetLookupOpener([&](QWidget* window, TAncestorBase& base, QObject* control) {
        opened << window->objectName() + "/" + base.Name() + "/" + control->objectName();
    });
    TFrameX frame(false);
    frame.edAccountId->ClickButton();
    frame.edAccount_NoRet->ClickButton();
    EXPECT_EQ(opened, QStringList{"FrameX/FrameX/edAccountId"});
}

// The check box starts checked and the title panel is hidden. OnResult is called exactly once with
// the result and the check box state, both after Yes and after Cancel.
TEST_F(WindowBasesTest, ConfirmationReportsTheCheckBoxAlsoOnCancel)
{
    WriteLanguage(
        "[DialogEditConfirmation]\nCaption__Title=Confirmation\nbSave=Yes\nbCancel=Cancel\n"
        "checkFutureShow=Show this message in the future\n");
    struct Case
    {
        bool uncheck;
        const char* button;
        int result;
    };
    for (const Case c : {Case{false, "bSave", TModalResult::mrYes}, Case{true, "bCancel", TModalResult::mrCancel}}) {
        SCOPED_TRACE(c.button);
        TDialogEditConfirmation dialog;
        EXPECT_TRUE(dialog.checkFutureShow->isChecked());
        EXPECT_FALSE(dialog.pnlTitle->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.checkFutureShow->text(), QStringLiteral("Show this message in the future"));
        std::vector<std::pair<int, bool>> heard;
        dialog.OnResult = [&](int result, bool showInFuture) { heard.emplace_back(result, showInFuture); };
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });
        QTimer::singleShot(0, [&] {
            if (c.uncheck)
                QTest::mouseClick(dialog.checkFutureShow, Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.Execute("Lock the journal?"), c.result);
        EXPECT_EQ(dialog.lblConfirmation->text(), QStringLiteral("Lock the journal?"));
        EXPECT_EQ(dialog.windowTitle(), "Confirmation");
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], std::make_pair(c.result, !c.uncheck));
    }
}

// Enter answers with whichever button has the focus: without a Tab it is Yes, and one Tab moves
// the focus to Cancel.
TEST_F(WindowBasesTest, ConfirmationAnswersEnterWithTheFocusedButton)
{
    WriteLanguage("[DialogEditConfirmation]\nCaption__Title=Confirmation\nbSave=Yes\nbCancel=Cancel\n");
    for (const auto& [tabs, result] : {std::pair{0, TModalResult::mrYes}, std::pair{1, TModalResult::mrCancel}}) {
        TDialogEditConfirmation dialog;
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });
        QTimer::singleShot(0, [&, tabs = tabs] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(dialog.Execute("Lock the journal?"), result) << tabs;
    }
}
