/*
 * Unit tests of THelper routines that need no database. They cover pick-edit text splitting and
 * filling, text and date helpers, value checks, journal references, address texts, widget search
 * by name, the walk that styles controls by class, name suffix and read-only state, and number
 * formats by suffix. Widgets are built as children of a stack-owned window, so each test's widgets
 * go away with it. Tests that set the helper's current user source reset it to null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "framework/Errors.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Progress.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

namespace {
// Creates a child of type T with the given name. It is added to the parent's layout only when the
// parent has one, so layout tests get real geometry and the others are just parented.
template <typename T>
T* Add(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// Reads the dynamic property in which the helper records which style controller it gave a control.
QString Style(const QWidget* w)
{
    return w->property("styleController").toString();
}

// The base colour is what the helper changes to mark read-only or drop-down editors.
QColor Background(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

// Background the tests expect on read-only editors.
const QColor kPaleYellow(255, 255, 202);
}  // namespace

// PickText joins key and value with " ~ " and gives the key alone when the value is empty.
// GetPickItemPart returns empty for a part past the end or for an empty text. In "a ~  ~ b", part
// 1 is "b", so the empty middle part is not counted.
TEST(Helper, PickTextsAndParts)
{
    EXPECT_EQ(THelper::PickText("IDR", "Rupiah"), QStringLiteral("IDR ~ Rupiah"));
    EXPECT_EQ(THelper::PickText("IDR", ""), QStringLiteral("IDR"));
    struct Case
    {
        const char* text;
        int index;
        const char* part;
    };
    const Case cases[] = {{"IDR ~ Rupiah", 0, "IDR"}, {"IDR ~ Rupiah", 1, "Rupiah"}, {"IDR", 1, ""}, {"", 0, ""},
                          {"a ~  ~ b", 1, "b"},       {"IDR ~ Rupiah", 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(THelper::GetPickItemPart(QString::fromLatin1(c.text), c.index), QString::fromLatin1(c.part));
    }
}

// With the blank flag an empty item comes first, so two pairs give three items, and a key with no
// value shows alone. A null list leaves the edit unchanged. A refill without the blank gives two
// items and keeps the current text, since that item still exists.
TEST(Helper, FillPickEditWithKeysAloneBlankFirstAndNullListIgnored)
{
    TPickEdit edit;
    edit.SetDropDownList(true);
    TPairList pairs;
    pairs.push_back(std::make_unique<TEntryPairData>("EUR", ""));
    pairs.push_back(std::make_unique<TEntryPairData>("IDR", "Rupiah"));
    THelper::FillPickEdit(&edit, &pairs, true);
    ASSERT_EQ(edit.count(), 3);
    EXPECT_EQ(edit.itemText(0), QString());
    EXPECT_EQ(edit.itemText(1), QStringLiteral("EUR"));
    EXPECT_EQ(edit.itemText(2), QStringLiteral("IDR ~ Rupiah"));

    edit.SetText(QStringLiteral("IDR ~ Rupiah"));
    EXPECT_EQ(THelper::GetPickKey(&edit), QStringLiteral("IDR"));
    EXPECT_EQ(THelper::GetPickValue(&edit), QStringLiteral("Rupiah"));
    THelper::FillPickEdit(&edit, nullptr, false);
    EXPECT_EQ(edit.count(), 3);
    THelper::FillPickEdit(&edit, &pairs, false);
    EXPECT_EQ(edit.count(), 2);
    EXPECT_EQ(edit.Text(), QStringLiteral("IDR ~ Rupiah"));  // the shown choice survives a refill
}

TEST(Helper, TextRoutines)
{
    // PrefixList prefixes each ;-separated section. With the flag, "Rp " is added with a space;
    // without it, "$" is joined directly and a section's leading space is dropped ("$-#,##0.00").
    // Empty input gives empty output.
    EXPECT_EQ(THelper::PrefixList("#,##0.00;(#,##0.00)", "Rp", true), QStringLiteral("Rp #,##0.00;Rp (#,##0.00)"));
    EXPECT_EQ(THelper::PrefixList("#,##0.00; -#,##0.00", "$", false), QStringLiteral("$#,##0.00;$-#,##0.00"));
    EXPECT_EQ(THelper::PrefixList("", "Rp", true), QString());

    struct Pair
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    // JoinPair trims both parts and joins them as "a, b". It gives empty when either part is empty
    // or blank, or when the first part contains "|".
    const Pair pairs[] = {
        {"Jakarta", "Indonesia", "Jakarta, Indonesia"},     {"Jakarta", "", ""}, {"", "Indonesia", ""},
        {"  Jakarta", "  Indonesia", "Jakarta, Indonesia"}, {"a|b", "c", ""},    {" ", "c", ""}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + "/" + p.b);
        EXPECT_EQ(THelper::JoinPair(QString::fromLatin1(p.a), QString::fromLatin1(p.b)), QString::fromLatin1(p.joined));
    }

    // Action names are indexed 0 to 5, and any index outside that range gives an empty string.
    EXPECT_EQ(THelper::ActionName(0), QStringLiteral("ADD"));
    EXPECT_EQ(THelper::ActionName(5), QStringLiteral("TRANSFER"));
    EXPECT_EQ(THelper::ActionName(6), QString());
    EXPECT_EQ(THelper::ActionName(-1), QString());
    EXPECT_EQ(THelper::GroupDetailChar(true), QLatin1Char('G'));
    EXPECT_EQ(THelper::RemoveDots2("1.2.3"), QStringLiteral("123"));
    // Name parts are split on underscores and compared without case. "float" therefore matches in
    // edAmount_Float_Resume but not inside edAmountFloat.
    EXPECT_TRUE(THelper::IsInNameParts("edAmount_Float_Resume", "float"));
    EXPECT_FALSE(THelper::IsInNameParts("edAmountFloat", "float"));
    EXPECT_EQ(THelper::LastNamePart("edAccount"), QStringLiteral("edAccount"));
    // Joins the items with commas and pads to 20 fields: three items give 2 commas plus 17 more,
    // 19 in all.
    EXPECT_EQ(THelper::ProductSpecText({"C1", "", "C3"}), QStringLiteral("C1,,C3") + QString(17, QLatin1Char(',')));
}

TEST(Helper, ExpandKeyTemplateUsesTheUsersWorkplace)
{
    TEntryUser user;
    user.szWorkplaceId = QStringLiteral("WP1");
    THelper::SetCurrentUserSource([&] { return &user; });
    // Tokens ignore case. The workplace token comes from the current user, @year_yy gives two year
    // digits, @month two month digits and @year four. With no user source the workplace token
    // expands to empty.
    EXPECT_EQ(THelper::ExpandKeyTemplate("SO/@WORKPLACE/@year_yy@month-@year", QDate(2024, 3, 5)),
              QStringLiteral("SO/WP1/2403-2024"));
    THelper::SetCurrentUserSource(nullptr);
    EXPECT_EQ(THelper::ExpandKeyTemplate("@Workplace-@YEAR", QDate(2024, 3, 5)), QStringLiteral("-2024"));
}

TEST(Helper, ListsAndGroups)
{
    // Entries are trimmed and compared whole without case, so a prefix such as "Admi" does not
    // match.
    const QStringList list{" Admin ", "SALES"};
    EXPECT_TRUE(THelper::ListContains(list, "admin"));
    EXPECT_TRUE(THelper::ListContains(list, "Sales"));
    EXPECT_FALSE(THelper::ListContains(list, "Admi"));

    TEntryList<TEntryUserGroup> groups;
    EXPECT_FALSE(THelper::IsAnyGroupInList(groups, "ADMIN"));
    groups.push_back(std::make_unique<TEntryUserGroup>());
    groups.back()->szGroupId = QStringLiteral("Sales");
    // The group list is split on commas and trimmed, and each id is compared whole, so SALESMAN
    // does not match Sales.
    EXPECT_TRUE(THelper::IsAnyGroupInList(groups, "ADMIN, sales"));
    EXPECT_FALSE(THelper::IsAnyGroupInList(groups, "ADMIN,SALESMAN"));
}

TEST(Helper, ConfigurationDatesAndValueTypes)
{
    // A configuration date needs three dash-separated parts. Two parts raise the message checked
    // here, and an impossible day also throws EAppError.
    EXPECT_EQ(THelper::ParseConfigurationDate("2024-03-05"), QDate(2024, 3, 5));
    try {
        THelper::ParseConfigurationDate("2024-03");
        ADD_FAILURE() << "two parts accepted";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid format of configuration date."));
    }
    EXPECT_THROW(THelper::ParseConfigurationDate("2024-xx-05"), EAppError);  // month 0
    EXPECT_THROW(THelper::ParseConfigurationDate("2024-02-30"), EAppError);

    struct Case
    {
        const char* value;
        const char* type;
        bool valid;
    };
    // IsValidValue matches the type name without case, and an unknown type accepts anything.
    // Boolean takes "True" and "1" but not "yes", integer rejects a fraction, and datetime rejects
    // month 13.
    const Case cases[] = {{"abc", "string", true},
                          {"2024-03-05", "DateTime", true},
                          {"2024-13-01", "datetime", false},
                          {"1.5", "float", true},
                          {"x", "float", false},
                          {"12", "Integer", true},
                          {"1.5", "integer", false},
                          {"12.3456", "currency", true},
                          {"abc", "currency", false},
                          {"True", "boolean", true},
                          {"1", "boolean", true},
                          {"yes", "boolean", false},
                          {"anything", "other", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " as " + c.type);
        EXPECT_EQ(THelper::IsValidValue(QString::fromLatin1(c.value), QString::fromLatin1(c.type)), c.valid);
    }
}

TEST(Helper, SplitJournalReference)
{
    struct Case
    {
        const char* name;
        const char* reference;
        bool split;
        QDate date;
        const char* type;
        const char* object;
        int sequence;
    };
    // References are date.type.object.sequence, and the date takes dashes or slashes. On false,
    // every output keeps its old value. A two-piece date still splits but leaves the date
    // unchanged. An empty type or an object containing a dot is rejected.
    const QDate unchanged(1999, 1, 1);
    const Case cases[] = {
        {"dashes", "2012-03-05.JV.OBJ1.2", true, QDate(2012, 3, 5), "JV", "OBJ1", 2},
        {"slashes without zeros", "2012/3/5.JV.OBJ1.2", true, QDate(2012, 3, 5), "JV", "OBJ1", 2},
        {"date of two pieces keeps the date", "2012-03.JV.OBJ1.7", true, unchanged, "JV", "OBJ1", 7},
        {"empty type part", "2012-03-05..OBJ1.2", false, unchanged, "t", "o", -1},
        {"id with a dot", "2012-03-05.JV.OB.J.2", false, unchanged, "t", "o", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDate date = unchanged;
        QString type = "t", object = "o";
        int sequence = -1;
        EXPECT_EQ(THelper::SplitJournalReference(QString::fromLatin1(c.reference), date, type, object, sequence),
                  c.split);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(type, QString::fromLatin1(c.type));
        EXPECT_EQ(object, QString::fromLatin1(c.object));
        EXPECT_EQ(sequence, c.sequence);
    }
    QDate date;
    QString type, object;
    int sequence = 0;
    // A non-numeric sequence or an impossible date throws instead of returning false.
    EXPECT_THROW(THelper::SplitJournalReference("2012-03-05.JV.OBJ.x", date, type, object, sequence), EAppError);
    EXPECT_THROW(THelper::SplitJournalReference("2012-02-30.JV.OBJ.1", date, type, object, sequence), EAppError);
}

TEST(Helper, AddressTexts)
{
    // Lines are joined with CRLF and end in a period. A set country is upper-cased and appended
    // after " , ". With the phone flag, a "Phone:" line is added when a phone number is set. A
    // trailing comma on the last part gives way to the period.
    TCustomerAddress c;
    c.szBuilding_2 = "Tower B";
    c.szStreet_1 = "Jl. Sudirman 1";
    c.szCityId = "Jakarta";
    c.szPostalCode = "10110";
    EXPECT_EQ(THelper::CustomerAddressText(c, true), QStringLiteral("Tower B\r\nJl. Sudirman 1\r\nJakarta 10110."));
    c.szCountryId = "id";
    c.szPhoneNumber_2 = "021-555";
    EXPECT_EQ(THelper::CustomerAddressText(c, false),
              QStringLiteral("Tower B\r\nJl. Sudirman 1\r\nJakarta 10110 , ID."));
    EXPECT_EQ(THelper::CustomerAddressText(c, true),
              QStringLiteral("Tower B\r\nJl. Sudirman 1\r\nJakarta 10110 , ID\r\nPhone: 021-555."));
    TCustomerAddress trailingComma;
    trailingComma.szBuilding_1 = "Tower A,";
    EXPECT_EQ(THelper::CustomerAddressText(trailingComma, true), QStringLiteral("Tower A."));

    TEntryWorkplace workplace;
    // An empty workplace still gives the closing period. A country goes upper-cased on its own
    // line.
    EXPECT_EQ(THelper::WorkplaceAddressText(workplace), QStringLiteral("."));
    workplace.szAddress = "Jl. Thamrin 2";
    workplace.szCity = "Jakarta";
    workplace.szPostalCode = "10230";
    workplace.szCountry = "Indonesia";
    EXPECT_EQ(THelper::WorkplaceAddressText(workplace), QStringLiteral("Jl. Thamrin 2\r\nJakarta 10230\r\nINDONESIA."));
}

TEST(Helper, ComponentSearchByName)
{
    QWidget page;
    page.setObjectName("Page1");
    auto* frame = new QWidget(&page);
    frame->setObjectName("FrameDataBrowserBank");
    auto* tabs = new QTabWidget(frame);
    auto* sheet = new QWidget;
    tabs->addTab(sheet, "one");
    auto* grid = new QLineEdit(sheet);
    grid->setObjectName("edDeep");
    auto* other = new QWidget(&page);
    other->setObjectName("framedatabrowserbank");

    // Names are compared without case, and the search reaches into tab pages.
    EXPECT_EQ(THelper::FindComponentByName(&page, "EDDEEP"), grid);
    EXPECT_EQ(THelper::FindComponentByName(&page, "missing"), nullptr);
    EXPECT_EQ(THelper::FindControlOnPage(&page, "FrameDataBrowserBank"), frame);
    QList<QWidget*> found;
    THelper::CollectControlsByName(&page, "FRAMEDATABROWSERBANK", found);
    EXPECT_EQ(found, QList<QWidget*>{frame});  // a match ends the walk of its level
    // FindControlOnPage also finds a control nested below the first level.
    EXPECT_EQ(THelper::FindControlOnPage(&page, "edDeep"), grid);

    QDialog dialog;
    dialog.setObjectName("DialogEditBank");
    // Only the exact-case prefix DialogEdit maps to FrameDataBrowser plus the rest of the name.
    // Any other case returns the name unchanged.
    EXPECT_EQ(THelper::DialogNameToBrowserName(&dialog), QStringLiteral("FrameDataBrowserBank"));
    dialog.setObjectName("dialogeditBank");
    EXPECT_EQ(THelper::DialogNameToBrowserName(&dialog), QStringLiteral("dialogeditBank"));
}

TEST(Helper, NextControlByTabOrder)
{
    QWidget window;
    auto* box = new QGroupBox(&window);
    auto* first = new QLineEdit(box);
    auto* label = new QLabel(box);
    auto* second = new QLineEdit(box);
    QWidget::setTabOrder(first, second);
    Q_UNUSED(label);
    // The label between the two edits is skipped. After the last edit the next control is the
    // enclosing group box.
    EXPECT_EQ(THelper::NextControlByTabOrder(first), second);
    EXPECT_EQ(THelper::NextControlByTabOrder(second), box);
}

TEST(Helper, LookupButtonsSkipNamesEndingInNoRet)
{
    QWidget window;
    auto* box = new QGroupBox(&window);
    auto* lookup = Add<TButtonEdit>(box, "edAccountId");
    auto* noRet = Add<TButtonEdit>(box, "edAccountId_NoRet");
    auto* noRetLower = Add<TButtonEdit>(&window, "edX_noret");
    QList<QObject*> asked;
    QObject owner;
    // Only TButtonEdit controls whose names do not end in _NoRet, in any case, get the callback.
    // The second call must not connect again, so one click records one entry.
    THelper::AssignLookupButtons(
        &window, [&](QObject* w) { asked << w; }, &owner);
    THelper::AssignLookupButtons(
        &window, [&](QObject* w) { asked << w; }, &owner);  // not twice
    lookup->ClickButton();
    noRet->ClickButton();
    noRetLower->ClickButton();
    EXPECT_EQ(asked, QList<QObject*>{lookup});
}

TEST(Helper, PrepareControlsByClassAndNameSuffix)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto* box = Add<QGroupBox>(&window, "gbMain");
    new QVBoxLayout(box);
    auto* edName = Add<QLineEdit>(box, "edName");
    auto* edCode = Add<QLineEdit>(box, "edCode");
    edCode->setReadOnly(true);
    auto* edTotal = Add<TCurrencyEdit>(box, "edTotal_Resume");
    edTotal->setReadOnly(true);
    auto* edPaid = Add<TCurrencyEdit>(box, "edPaid_resume");
    auto* edAccount = Add<TButtonEdit>(&window, "edAccountId");
    edAccount->setReadOnly(true);
    auto* edKind = Add<TPickEdit>(&window, "edKind_DropDownList");
    auto* dateDate = Add<TDateEdit>(&window, "dateDate");
    auto* checkActive = Add<QCheckBox>(&window, "checkActive");
    checkActive->setChecked(true);
    THelper::SetReadOnly(checkActive, true);
    auto* lblHelp = Add<QLabel>(&window, "lblHelp_Link");
    auto* bSave = Add<QPushButton>(&window, "bSave");

    edName->setText("typed");
    edCode->setText("CODE");
    edPaid->SetValue(TAmount::FromUnits(5));
    edAccount->setText("1101");
    edKind->addItems({"A ~ One"});
    edKind->SetText("A ~ One");
    dateDate->SetDate(QDate(2024, 3, 5));

    QList<QWidget*> readOnlyEntered, editableEntered;
    // With clearing on, line, currency, button and pick edits are emptied, while dates and check
    // boxes keep their values. Style follows the _Resume suffix in any case, but the pale
    // background only follows read-only. A read-only button edit hides its buttons, a drop-down
    // pick edit turns pink, and a _Link label becomes blue and underlined.
    THelper::PrepareControls(
        &window, true, [&](QWidget* w) { readOnlyEntered << w; }, [&](QWidget* w) { editableEntered << w; });

    EXPECT_EQ(edName->text(), QString());
    EXPECT_EQ(edCode->text(), QString());
    EXPECT_TRUE(edPaid->IsEmpty());
    EXPECT_EQ(edAccount->text(), QString());
    EXPECT_EQ(edKind->Text(), QString());
    EXPECT_EQ(dateDate->Date(), QDate(2024, 3, 5));  // dates are not cleared
    EXPECT_TRUE(checkActive->isChecked());

    EXPECT_EQ(Style(edName), QStringLiteral("EditStyleController"));
    EXPECT_EQ(Background(edName), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Style(edCode), QStringLiteral("StyleControllerReadOnly"));
    EXPECT_EQ(Background(edCode), kPaleYellow);
    EXPECT_EQ(Style(edTotal), QStringLiteral("StyleControllerAmountReadOnly"));
    EXPECT_EQ(Background(edTotal), kPaleYellow);
    EXPECT_EQ(Style(edPaid), QStringLiteral("StyleControllerAmountReadOnly"));
    EXPECT_EQ(Background(edPaid), QApplication::palette().color(QPalette::Base));
    EXPECT_FALSE(edAccount->ButtonsVisible());
    EXPECT_EQ(Background(edAccount), kPaleYellow);
    EXPECT_EQ(Background(edKind), QColor(255, 204, 204));
    EXPECT_TRUE(lblHelp->font().underline());
    EXPECT_EQ(lblHelp->palette().color(QPalette::WindowText), QColor(Qt::blue));

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus handlers split by read-only state: the read-only edits and the read-only check box go
    // to the first list, and the others, including the button and the date, go to the second.
    for (QWidget* w : QList<QWidget*>{edName, edCode, edAccount, checkActive, bSave, dateDate})
        w->setFocus();
    EXPECT_EQ(readOnlyEntered, (QList<QWidget*>{edCode, edAccount, checkActive}));
    EXPECT_EQ(editableEntered, (QList<QWidget*>{edName, bSave, dateDate}));

    // Prepared again (the next record of an add-mode dialog): one handler each, the new state.
    edAccount->setReadOnly(false);
    readOnlyEntered.clear();
    editableEntered.clear();
    THelper::PrepareControls(
        &window, false, [&](QWidget* w) { readOnlyEntered << w; }, [&](QWidget* w) { editableEntered << w; });
    // Running again with the button edit writable shows its buttons. Each control still fires a
    // single handler, so old connections are not kept alongside new ones.
    EXPECT_TRUE(edAccount->ButtonsVisible());
    edName->setFocus();
    edAccount->setFocus();
    EXPECT_EQ(editableEntered, (QList<QWidget*>{edName, edAccount}));
    EXPECT_TRUE(readOnlyEntered.isEmpty());
}

TEST(Helper, NumberFormatsByNameSuffix)
{
    QWidget window;
    auto* box = new QGroupBox(&window);
    auto* edAmount = Add<TCurrencyEdit>(box, "edAmount");
    auto* edGrid = Add<TCurrencyEdit>(box, "edTotal_GridCurrFormat");
    auto* edRate = Add<TCurrencyEdit>(&window, "edRate_float");
    auto* dbgBrowser = Add<TDataGrid>(box, "dbgBrowser");
    TEntryFormatNumber format;
    format.szGridCurrencyFormat = "#,##0.0";
    format.intGridCurrencyDecimalPlaces = 1;
    format.szCurrencyFormat = THelper::PrefixList("#,##0.00;(#,##0.00)", "Rp", true);
    format.intCurrencyDecimalPlaces = 2;
    format.szFloatFormat = "0.####";
    format.intFloatDecimalPlaces = 4;
    // The suffix picks the format: a plain currency edit takes the currency format,
    // _GridCurrFormat the grid one, and _float in any case the float one. The grid's model gets
    // the grid currency and float settings. Raw -12345678 is -1234.5678, shown as Rp (1,234.57),
    // -1,234.6 and -1234.5678, and the value itself is unchanged.
    THelper::ApplyNumberFormat(&window, format);
    const TAmount value = TAmount::FromRaw(-12345678);
    for (auto* e : {edAmount, edGrid, edRate})
        e->SetValue(value);
    EXPECT_EQ(edAmount->text(), QStringLiteral("Rp (1,234.57)"));
    EXPECT_EQ(edAmount->DecimalPlaces(), 2);
    EXPECT_EQ(edGrid->text(), QStringLiteral("-1,234.6"));
    EXPECT_EQ(edRate->text(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(edRate->Value(), value);
    EXPECT_EQ(dbgBrowser->Model()->NumberFormat().currencyFormat, QStringLiteral("#,##0.0"));
    EXPECT_EQ(dbgBrowser->Model()->NumberFormat().currencyDecimals, 1);
    EXPECT_EQ(dbgBrowser->Model()->NumberFormat().floatFormat, QStringLiteral("0.####"));
    EXPECT_EQ(dbgBrowser->Model()->NumberFormat().floatDecimals, 4);
}

// The shared format fills in what a window left unset and never overrides what it set.
TEST(Helper, NumberFormatKeepsTheDecimalsAWindowSet)
{
    QWidget window;
    auto* edOwnFloat = Add<TFloatEdit>(&window, "edMultiplier_Float");
    auto* edFloat = Add<TFloatEdit>(&window, "edQty_Float");
    auto* edOwnAmount = Add<TCurrencyEdit>(&window, "edPrice");
    auto* edAmount = Add<TCurrencyEdit>(&window, "edTotal");
    auto* edOwnFormat = Add<TCurrencyEdit>(&window, "edRate_Float");
    auto* lines = Add<TLineGrid>(&window, "dbgItems");
    TLineGridColumn* ownQty = lines->AddColumn("colQty", "decQty", TLineColumnKind::Float);
    TLineGridColumn* qty = lines->AddColumn("colQtyShared", "decQtyShared", TLineColumnKind::Float);
    TLineGridColumn* amount = lines->AddColumn("colAmount", "decAmount", TLineColumnKind::Money);
    edOwnFloat->SetDecimalPlaces(4);
    edOwnAmount->SetDecimalPlaces(4);
    edOwnFormat->SetDisplayFormat("0.000000");
    ownQty->Decimals = 4;
    TEntryFormatNumber format;
    format.szCurrencyFormat = "#,##0.00";
    format.intCurrencyDecimalPlaces = 2;
    format.szGridCurrencyFormat = "#,##0.0";
    format.intGridCurrencyDecimalPlaces = 1;
    format.szFloatFormat = "#,##0.00";
    format.intFloatDecimalPlaces = 2;
    // Applied twice, as a window and a frame inside it each do.
    THelper::ApplyNumberFormat(&window, format);
    THelper::ApplyNumberFormat(&window, format);

    struct Case
    {
        const char* name;
        int decimals;
        int expected;
    };
    // An editor or column whose decimals were set keeps them, and one left unset takes the shared
    // decimals. A money column takes the grid currency decimals (1). An own display format stays,
    // while its decimals still come from the float setting.
    const Case cases[] = {
        {"a float editor's own decimals", edOwnFloat->DecimalPlaces(), 4},
        {"a float editor left unset", edFloat->DecimalPlaces(), 2},
        {"an amount editor's own decimals", edOwnAmount->DecimalPlaces(), 4},
        {"an amount editor left unset", edAmount->DecimalPlaces(), 2},
        {"the decimals beside an own format", edOwnFormat->DecimalPlaces(), 2},
        {"a grid column's own decimals", ownQty->Decimals, 4},
        {"a grid float column left unset", qty->Decimals, 2},
        {"a grid money column left unset", amount->Decimals, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decimals, c.expected) << c.name;
    EXPECT_EQ(edOwnFormat->DisplayFormat(), "0.000000") << "the window's own format stays";
    EXPECT_EQ(edAmount->DisplayFormat(), "#,##0.00");
    EXPECT_EQ(amount->DisplayFormat, "#,##0.0");

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edOwnFloat->setFocus();
    QApplication::processEvents();
    // The editor keeps its own 4 decimals, so leaving it rounds the typed value to 15234.5679, and
    // the text takes the shared grouping.
    QTest::keyClicks(edOwnFloat, "15234.567891");
    edFloat->setFocus();
    EXPECT_DOUBLE_EQ(edOwnFloat->Value(), 15234.5679);
    EXPECT_EQ(edOwnFloat->text(), "15,234.5679");
}

TEST(Helper, ProgressWindowOpensShowsAndCloses)
{
    // A short close delay keeps the test quick. The window must be on top and fed by ShowProgress.
    THelper::SetProgressCloseDelay(10);
    THelper::OpenProgress();
    TFormProgress* window = THelper::Progress();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    THelper::ShowProgress(40, "Posting 2 of 5");
    EXPECT_EQ(window->Gauge->value(), 40);
    EXPECT_EQ(window->lblProgress->text(), QStringLiteral("Posting 2 of 5"));
    window->close();  // the user cannot close it
    EXPECT_TRUE(window->isVisible());
    // Closing through the helper also clears the window pointer it returns.
    THelper::CloseProgress();
    EXPECT_EQ(THelper::Progress(), nullptr);
}

namespace {
// A minimal list frame with no-op actions, so FindBrowserQuery has a real TFrameDataBrowser to
// find.
class TFrameDataBrowserNumbers : public TFrameDataBrowser
{
public:
    TFrameDataBrowserNumbers() : TFrameDataBrowser(QStringLiteral("FrameDataBrowserNumbers")) {}
    void Refresh() override {}
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void EmptyEntries() override {}
};
}  // namespace

TEST(Helper, FindBrowserQueryFindsTheListQueryOfTheNamedFrameOnThePage)
{
    QWidget page;
    auto* panel = new QWidget(&page);
    auto* frame = new TFrameDataBrowserNumbers;
    frame->setParent(panel);
    auto* other = new QWidget(&page);
    other->setObjectName("FrameDataBrowserPlain");

    // The name is compared without case, and the search goes through a nested panel. A plain
    // widget with a matching name gives null, as does a null page.
    EXPECT_EQ(THelper::FindBrowserQuery(&page, "framedatabrowsernumbers"), frame->qryBrowser.get());
    EXPECT_EQ(THelper::FindBrowserQuery(&page, "FrameDataBrowserPlain"), nullptr);  // not a list frame
    EXPECT_EQ(THelper::FindBrowserQuery(&page, "FrameDataBrowserBank"), nullptr);
    EXPECT_EQ(THelper::FindBrowserQuery(nullptr, "FrameDataBrowserNumbers"), nullptr);
}
