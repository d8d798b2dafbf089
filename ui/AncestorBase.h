#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "framework/InterfaceFactoryObject.h"
#include "framework/NameValueList.h"
#include "reference/InterfaceCurrency.h"
#include "ui/Helper.h"

class IFactoryObject;
class IUser;
class IConfiguration;
class QObject;
class QWidget;

// What every window and frame holds from its creation on: the managers it uses, its language
// section, the access rights of the logged-on user on it, the number formats and the base currency
// of the user's workplace. Read once, at creation.
class TAncestorBase
{
public:
    virtual ~TAncestorBase() = default;

    static QString AccessViolationKey() { return QStringLiteral("MessageError__AccessRightViolation"); }
    static QString AccessViolationFallback()
    {
        return QStringLiteral("Access right violation. You are not allowed to access this feature.");
    }

    // The window's or frame's Name: its objectName, the form id of its access rights.
    QString Name() const { return fName; }
    // Records the click of the component for the logged-on user; nothing when nobody is logged on.
    void RecordAction(const QObject* component);
    // Throws EAppError with AccessViolationText (the English text when none was loaded) unless the
    // user has the right Name + component name with a non-empty right name.
    void CheckAccess(const QObject* component);
    // The two steps every guarded button runs before its action; a refusal is recorded first.
    void RecordAndCheck(const QObject* component);
    // The guarded boundary of a window: records the click, checks the right, runs the action; a
    // refusal or any error of the action is shown in the error box (a silent stop shows nothing).
    // Returns true when the action ran to its end.
    bool Guard(const QObject* component, const std::function<void()>& action);
    // The same without a component to record and check (a step the window takes by itself).
    static bool Attempt(const std::function<void()>& action);

    // The factory's manager of that class as the interface the caller talks to. Throws EAppError
    // when there is no data module (no factory) or the class does not provide the interface.
    template <typename I>
    static I* Manager(const QString& className)
    {
        IFactoryObject* factory = Factory();
        if (!factory)
            throw EAppError(QStringLiteral("No data module: the manager %1 is not available.").arg(className));
        return factory->Get<I>(className);
    }

    // Panel 5 of the main window's status bar shows the Name of the focused control or active
    // window; the main window installs the writer.
    static void SetStatusNameWriter(std::function<void(const QString&)> writer);
    static void ShowStatusName(const QString& name);

    // The lookup dialog, run by the button of a lookup control; installed by the lookup dialog.
    using TLookupOpener = std::function<void(QWidget* window, TAncestorBase& base, QObject* control)>;
    static void SetLookupOpener(TLookupOpener opener);

    IUser* UserManager = nullptr;
    IConfiguration* ConfigurationManager = nullptr;
    ICurrency* CurrencyManager = nullptr;
    TNameValueList AccessRights;
    TEntryFormatNumber FormatNumber;
    std::unique_ptr<TEntryCurrency> BaseCurrency;
    QString AccessViolationText;
    // Values for a lookup's placeholders: LookupAdditional is a plain text; the other three are
    // SQL the window's own code writes through TSql (a literal, True/False, a TSql::TextList).
    QString LookupAdditional;
    TSqlValue LookupAdditionalEx = TSql::None();
    TSqlValue LookupAdditionalEx2 = TSql::None();
    TSqlValue LookupGoodStockTypes = TSql::None();

protected:
    // Managers, the language section, the access rights and, when someone is logged on, the
    // settings: the creation steps that need none of the components.
    void CreateBase(const QString& name);
    // Adds the keys of a base's own language section ("FrameDataBrowser", "DialogEdit") that the
    // window's section lacks, so a window's section holds only its own texts.
    void AddBaseTexts(const QString& section);
    void RunLookupOpener(QWidget* window, QObject* control);
    static IFactoryObject* Factory();
    static const TEntryUser* CurrentUser();
    bool HasFormats() const { return fHasFormats; }

    TNameValueList fTexts;

private:
    void ReadSettings(const TEntryUser& user);
    int DecimalPlaces(const QString& value, const QString& owner, const QString& key);

    QString fName;
    bool fHasFormats = false;
};
