#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "framework/SessionFacts.h"

// One window opening: while it lasts, what the window reads is read once and shared by every frame
// the window creates. The facts of the session (the user's rights, the workplace's settings, the
// currencies, the workplaces) are kept beyond it while the database's stamp of them stands: each
// window checks it when it opens (CheckStamp) and reads them afresh when another workstation has
// written one; a write of this program drops them at once, and so does a log-off (SessionFacts.h).
// Nested openings join the outer one.
class IConfiguration;
class IWorkplace;
struct TConfigKey;

class TWindowOpen
{
public:
    TWindowOpen();
    ~TWindowOpen();
    TWindowOpen(const TWindowOpen&) = delete;
    TWindowOpen& operator=(const TWindowOpen&) = delete;

    static bool Active() { return Current() != nullptr; }

    // The fact under key, read by read() at its first use in this opening; outside an opening
    // read() runs every time. A failed read stores nothing.
    template <typename T>
    static std::shared_ptr<const T> Once(const QString& key, const std::function<std::shared_ptr<const T>()>& read)
    {
        TWindowOpen* open = Current();
        if (!open)
            return read();
        const auto found = open->fFacts.constFind(key);
        if (found != open->fFacts.constEnd())
            return std::static_pointer_cast<const T>(found.value());
        std::shared_ptr<const T> fact = read();
        open->fFacts.insert(key, fact);
        return fact;
    }
    // Stores a fact read along with another one; nothing outside an opening.
    template <typename T>
    static void Put(const QString& key, std::shared_ptr<const T> fact)
    {
        if (TWindowOpen* open = Current())
            open->fFacts.insert(key, std::move(fact));
    }
    // A fact of the session: as Once, and kept for later openings while the session's facts stand.
    template <typename T>
    static std::shared_ptr<const T> Kept(const QString& key, const std::function<std::shared_ptr<const T>()>& read)
    {
        return Once<T>(key, [&] {
            auto& kept = Session();
            const auto found = kept.constFind(key);
            if (found != kept.constEnd())
                return std::static_pointer_cast<const T>(found.value());
            std::shared_ptr<const T> fact = read();
            // Kept only under a stamp read no later than the fact, and read again when a write of
            // this program came while it was read.
            if (fact && fStamp && fGeneration == SessionFactsGeneration())
                kept.insert(key, fact);
            return fact;
        });
    }
    // Stores a fact of the session read along with another one.
    template <typename T>
    static void Keep(const QString& key, std::shared_ptr<const T> fact)
    {
        Put<T>(key, fact);
        auto& kept = Session();
        if (fStamp)
            kept.insert(key, std::move(fact));
    }
    // At a window's opening (once in an opening, every time outside one): compares the database's
    // stamp of the session's facts, read by `read`, with the one the kept facts were read under, and
    // drops them when it moved. While none are kept under a stamp nothing is read: the settings'
    // read brings the stamp along (AdoptStamp).
    static void CheckStamp(const std::function<std::optional<quint64>()>& read);
    // A stamp read before, or in one statement with, the facts read next: what was kept under
    // another stamp is dropped. Without a stamp nothing is kept.
    static void AdoptStamp(std::optional<quint64> stamp);

    // The ledger's financial year setting of a workplace, read with the window's other settings.
    static QString FinancialYearKey(const QString& workplaceId)
    {
        return QStringLiteral("financial year\n") + workplaceId;
    }

    // The currency ids in id order, and one currency's symbol; kept with the base currency.
    static QString CurrencyIdsKey() { return QStringLiteral("currency ids"); }
    static QString CurrencySymbolKey(const QString& currencyId)
    {
        return QStringLiteral("currency symbol\n") + currencyId.toUpper();
    }

    // A tax row by its id.
    static QString TaxKey(const QString& taxId) { return QStringLiteral("tax\n") + taxId.toUpper(); }

    // A setting (owner, key) a window reads when it opens: declared once at start-up (a static in
    // the window's unit), it comes with the settings every window base reads, in that statement.
    static bool DeclareSetting(const QString& owner, const QString& key);
    static QList<QPair<QString, QString>> DeclaredSettings();
    static QString SettingKey(const QString& workplaceId, const QString& owner, const QString& key)
    {
        return QStringLiteral("setting\n") + workplaceId + QLatin1Char('\n') + owner + QLatin1Char('\n') + key;
    }

private:
    static TWindowOpen*& Current();
    // The kept facts of the session, emptied (and their stamp forgotten) when a new generation of
    // them begins.
    static QHash<QString, std::shared_ptr<const void>>& Session();
    static inline quint64 fGeneration = 0;
    static inline std::optional<quint64> fStamp;
    bool fOwner = false;
    QHash<QString, std::shared_ptr<const void>> fFacts;
};

// A setting of the workplace by GetConfig's rule, value and default in one statement; within a
// window opening read once, with the window bases' settings when it was declared.
QString WindowSetting(IConfiguration* configuration, const QString& workplaceId, const QString& owner,
                      const QString& key);
// The settings of the workplace in the keys' order, by the same rule; within a window opening those
// declared come from the window bases' statement, and whatever is missing is read in one statement.
QStringList WindowSettings(IConfiguration* configuration, const QString& workplaceId, const QList<TConfigKey>& keys);
// The workplace's name, within a window opening from the one read of the workplace list.
QString WindowWorkplaceName(IWorkplace* workplaces, const QString& workplaceId);

// The first base of a window whose own creation steps read what its bases read when they are
// created: the opening starts before the bases and ends when the window calls EndOpening() at the
// end of its constructor (or, should the constructor throw, with the window).
class TOpeningWhileCreated
{
protected:
    void EndOpening() { fOpening.reset(); }

private:
    std::optional<TWindowOpen> fOpening{std::in_place};
};
