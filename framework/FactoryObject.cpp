/*
 * Keeps a registry of manager creators, keyed by class name and filled when the units load. It
 * also holds a factory that gives out one manager per class: GetObject returns the one it holds,
 * or creates it from the registry. It then initializes it with the shared connection, the current
 * user and its language section, and keeps it until FreeObjects. Class names are compared without
 * regard to case throughout.
 */
#include "framework/FactoryObject.h"

#include <map>

#include "framework/EntryUser.h"
#include "framework/InterfaceManager.h"
#include "framework/SessionFacts.h"

namespace {
std::map<QString, std::pair<QString, TManagerCreator>>& Registry()
{
    // A function-local static exists on first use, so the registrars of other units can register
    // during their own static initialization.
    static std::map<QString, std::pair<QString, TManagerCreator>> registry;
    return registry;
}
}  // namespace

void TManagerRegistry::Register(const QString& className, TManagerCreator creator)
{
    // Keyed in lower case, so spellings that differ only in case collide. The later registration
    // replaces the earlier one, spelling included.
    Registry()[className.toLower()] = {className, creator};
}

TManagerCreator TManagerRegistry::Find(const QString& className, QString* canonicalName)
{
    const auto it = Registry().find(className.toLower());
    if (it == Registry().end())
        return nullptr;
    if (canonicalName)
        *canonicalName = it->second.first;
    return it->second.second;
}

TFactoryObject::TFactoryObject(TManagerEnvironment environment) : fEnvironment(std::move(environment)) {}

TFactoryObject::~TFactoryObject()
{
    FreeObjects();
}

IManager* TFactoryObject::FindObject(const QString& className)
{
    for (const auto& object : fObjects)
        if (object->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return object.get();
    return nullptr;
}

IManager* TFactoryObject::GetObject(const QString& className)
{
    if (IManager* held = FindObject(className))
        return held;
    // The registered spelling, not the caller's, goes to Create and to the section look-up.
    QString name;
    const TManagerCreator creator = TManagerRegistry::Find(className, &name);
    if (!creator)
        throw EAppError(QStringLiteral("Class %1 not found").arg(className));
    std::unique_ptr<IManager> manager = creator();
    // The user is read once, at creation. A manager created while nobody is logged on gets
    // nullptr.
    const TEntryUser* user = fEnvironment.currentUser ? fEnvironment.currentUser() : nullptr;
    manager->Create(name, fEnvironment.connection, this, user,
                    fEnvironment.sectionTexts ? fEnvironment.sectionTexts(name) : TNameValueList());
    fObjects.push_back(std::move(manager));
    return fObjects.back().get();
}

void TFactoryObject::FreeObjects()
{
    // Freed newest first: a manager may use one created before it while it goes.
    while (!fObjects.empty())
        fObjects.pop_back();
    // A log-off frees every manager: the next user's windows read their facts afresh.
    SessionFactsChanged();
}
