/*
 * Keeps the current window opening per thread, a session-wide cache of facts that outlives
 * openings, and the list of declared settings. The first TWindowOpen on a thread becomes current;
 * nested ones join it. Session() empties the cache and forgets its stamp whenever
 * SessionFactsGeneration() moves, so Kept, Keep, CheckStamp and AdoptStamp all start from that
 * state.
 */
#include "ui/WindowOpen.h"

#include "admin/InterfaceConfiguration.h"

TWindowOpen*& TWindowOpen::Current()
{
    // thread_local, so an opening on one thread never shares facts with another thread's.
    thread_local TWindowOpen* current = nullptr;
    return current;
}

TWindowOpen::TWindowOpen()
{
    // Only the outermost opening takes the slot; a nested one leaves fOwner false, so its
    // destructor keeps the outer opening current.
    if (!Current()) {
        Current() = this;
        fOwner = true;
    }
}

TWindowOpen::~TWindowOpen()
{
    if (fOwner)
        Current() = nullptr;
}

QHash<QString, std::shared_ptr<const void>>& TWindowOpen::Session()
{
    static QHash<QString, std::shared_ptr<const void>> kept;
    const quint64 generation = SessionFactsGeneration();
    if (fGeneration != generation) {
        kept.clear();
        fStamp.reset();
        fGeneration = generation;
    }
    return kept;
}

void TWindowOpen::CheckStamp(const std::function<std::optional<quint64>()>& read)
{
    // Cached as a dummy fact, so within one opening the stamp is compared only once.
    Once<bool>(QStringLiteral("session facts stamp"), [&] {
        // Called first so a new generation clears fStamp before it is tested.
        Session();
        if (fStamp)
            AdoptStamp(read());
        return std::make_shared<const bool>(true);
    });
}

void TWindowOpen::AdoptStamp(std::optional<quint64> stamp)
{
    auto& kept = Session();
    // The same stamp keeps the facts; a different or absent one empties them, and an absent one
    // then lets nothing be kept.
    if (stamp && fStamp == stamp)
        return;
    kept.clear();
    fStamp = stamp;
}

namespace {
QList<QPair<QString, QString>>& Declared()
{
    static QList<QPair<QString, QString>> declared;
    return declared;
}
}  // namespace

bool TWindowOpen::DeclareSetting(const QString& owner, const QString& key)
{
    if (!Declared().contains({owner, key}))
        Declared().append({owner, key});
    return true;
}

QList<QPair<QString, QString>> TWindowOpen::DeclaredSettings()
{
    return Declared();
}

QString WindowSetting(IConfiguration* configuration, const QString& workplaceId, const QString& owner,
                      const QString& key)
{
    return WindowSettings(configuration, workplaceId, {{owner, key}}).value(0);
}

QStringList WindowSettings(IConfiguration* configuration, const QString& workplaceId, const QList<TConfigKey>& keys)
{
    std::optional<QStringList> read;
    QStringList values;
    // The first key not yet known reads every key in one statement; later misses take their value
    // from that result by index.
    for (qsizetype i = 0; i < keys.size(); ++i)
        values << *TWindowOpen::Kept<QString>(
            TWindowOpen::SettingKey(workplaceId, keys[i].szObjectId, keys[i].szConfigId), [&] {
                if (!read)
                    read = configuration->GetConfigs(workplaceId, keys);
                return std::make_shared<const QString>(read->value(i));
            });
    return values;
}
