#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "framework/Commons.h"
#include "framework/EntryUser.h"
#include "framework/NameValueList.h"
#include "reference/InterfaceWorkplace.h"

class QObject;
class QWidget;
class TPickEdit;
class TLineGridColumn;
class TQuery;
class TFormProgress;
class TEntryJournal;
class TEntryProduct;
class IUser;
class IInputHistory;

// The number display settings of a window, in the order the settings are read.
class TEntryFormatNumber : public TEntry
{
    CRV_ENTRY_CLASS(TEntryFormatNumber)
public:
    QString szGridCurrencyFormat;
    int intGridCurrencyDecimalPlaces = 2;
    QString szCurrencyFormat;
    int intCurrencyDecimalPlaces = 2;
    QString szFloatFormat;
    int intFloatDecimalPlaces = 2;
    // Exchange rates everywhere a window shows one: editors, grids, reports and printouts.
    QString szRateFormat = QStringLiteral("#,##0.0000");
    int intRateDecimalPlaces = 4;
};

// The address fields a customer's address text is made of.
struct TCustomerAddress
{
    QString szBuilding_1, szBuilding_2, szStreet_1, szStreet_2, szCityId, szPostalCode, szCountryId;
    QString szPhoneNumber_1, szPhoneNumber_2;
};

// Small services every window and many managers share: pick lists, finding components by name,
// preparing controls by class and name suffix, number formats, name and text routines, and the
// progress window. No state except the progress window and the current-user source.
class THelper
{
public:
    using TControlHandler = std::function<void(QWidget*)>;
    // Runs a lookup for a lookup control: a button edit or a line grid's button column.
    using TLookupHandler = std::function<void(QObject*)>;

    // The logged-on user as the data module gives it (nullptr when nobody is logged on).
    static void SetCurrentUserSource(std::function<const TEntryUser*()> source);
    static const TEntryUser* CurrentUser();

    // Name parts: a name split at "_"; the last part is the whole name when it has no "_".
    static QString LastNamePart(const QString& name);
    static bool IsLastNamePart(const QString& name, const QString& part);
    static bool IsInNameParts(const QString& text, const QString& name);

    // Pick lists.
    static QString PickText(const QString& key, const QString& value);
    // Nothing changes for a null list.
    static void FillPickEdit(TPickEdit* edit, const TPairList* list, bool addBlank);
    // The same for a line grid's pick column.
    static void FillPickColumn(TLineGridColumn* column, const TPairList* list, bool addBlank);
    static QString GetPickItemPart(const QString& text, int index);
    static QString GetPickKey(const TPickEdit* edit);
    static QString GetPickValue(const TPickEdit* edit);
    // Fills the pick edit with the input history of (user's workplace, dialog name, edit name).
    static void FillInputHistory(const QWidget* dialog, TPickEdit* edit, IInputHistory* history);
    // The same for several inputs of the dialog, in one read.
    static void FillInputHistories(const QWidget* dialog, const QList<TPickEdit*>& edits, IInputHistory* history);

    // Component search; objectName compared without regard to case. Null when none.
    static QObject* FindComponentByName(QObject* root, const QString& name);
    static void CollectControlsByName(QWidget* parent, const QString& name, QList<QWidget*>& list);
    static QWidget* FindControlOnPage(QWidget* page, const QString& name);
    // The list query (qryBrowser) of the list frame of that name on the page; null when none.
    static TQuery* FindBrowserQuery(QWidget* page, const QString& frameName);
    static QWidget* NextControlByTabOrder(QWidget* control);
    static QString DialogNameToBrowserName(const QWidget* dialog);
    // The page of the main window's work area in front; the main window installs the source.
    static void SetActivePageSource(std::function<QWidget*()> source);
    static QWidget* ActivePage();

    // Lookup buttons: every button edit and line grid button column under root whose name does
    // not end in "_NoRet" runs the handler (with the edit or column) when its button is clicked,
    // for as long as owner lives.
    static void AssignLookupButtons(QObject* root, const TLookupHandler& handler, QObject* owner);
    // Colours, border styles, clearing and focus handlers by class and name suffix.
    static void PrepareControls(QObject* root, bool clear, const TControlHandler& readOnlyHandler,
                                const TControlHandler& editableHandler);
    static void ApplyNumberFormat(QObject* root, const TEntryFormatNumber& format);
    // True when the control is read-only (the editors' own read-only states).
    static bool IsReadOnly(const QWidget* control);
    static void SetReadOnly(QWidget* control, bool readOnly);

    // Appends one line "form id + access right id = access right name" per right the logged-on user
    // has on the form; nothing when nobody is logged on.
    static void LoadAccessRights(TNameValueList& list, const QString& formId, IUser* users);

    // Lists.
    static bool ListContains(const QStringList& list, const QString& text);
    static bool IsAnyGroupInList(const TEntryList<TEntryUserGroup>& groups, const QString& groupIds);

    // Texts.
    static QString PrefixList(const QString& displayFormat, const QString& prefix, bool withBlank);
    // A document-number template expanded for the date and the logged-on user's workplace.
    static QString ExpandKeyTemplate(const QString& keyTemplate, const QDate& date);
    // A setting's date written year-month-day. Throws EAppError.
    static QDate ParseConfigurationDate(const QString& text);
    static bool IsValidValue(const QString& value, const QString& typeName);
    static QString ActionName(int action);
    static QChar GroupDetailChar(bool isGroup) { return isGroup ? QLatin1Char('G') : QLatin1Char('D'); }
    static QString RemoveDots(const QString& text) { return QString(text).remove(QLatin1Char('.')); }
    static QString RemoveDots2(const QString& text) { return RemoveDots(text); }
    static QString JoinPair(const QString& a, const QString& b);
    // Splits "yyyy-mm-dd.type.object.sequence". Writes nothing and returns false unless the text
    // has exactly four parts; the date is written only when its part has three pieces. Throws
    // EAppError for a number or date that is not one.
    static bool SplitJournalReference(const QString& reference, QDate& date, QString& transactionTypeId,
                                      QString& objectId, int& sequence);
    // Sets the journal number of every line of the journal.
    static void SetJournalItemsSequence(TEntryJournal& journal, int sequence);
    // Frees every record of the list, keeping its places.
    template <typename T>
    static void FreeListItems(std::vector<std::unique_ptr<T>>* list)
    {
        if (list)
            for (auto& item : *list)
                item.reset();
    }

    static QString CustomerAddressText(const TCustomerAddress& customer, bool withPhone);
    template <typename TRecord>
    static QString CustomerAddressTextOf(const TRecord& c, bool withPhone)
    {
        return CustomerAddressText({c.szBuilding_1, c.szBuilding_2, c.szStreet_1, c.szStreet_2, c.szCityId,
                                    c.szPostalCode, c.szCountryId, c.szPhoneNumber_1, c.szPhoneNumber_2},
                                   withPhone);
    }
    static QString WorkplaceAddressText(const TEntryWorkplace& workplace);
    // The product's twenty category item ids in slot order, joined with ",".
    static QString ProductSpecText(const QStringList& categoryItemIds);
    // The same of a product record: slots 1 to 20, 19 commas whatever the slots hold.
    static QString ProductSpecText(const TEntryProduct& product);

    // The progress window: open, show progress (0 to 100) and a text, close after a pause.
    static void OpenProgress();
    static void ShowProgress(int value, const QString& text);
    static void CloseProgress();
    static TFormProgress* Progress();
    // The pause before the progress window closes (2000 ms; tests shorten it).
    static void SetProgressCloseDelay(int milliseconds);
};
