#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "framework/InterfaceFactoryObject.h"
#include "framework/NameValueList.h"

class IManager;
class TDbConnection;
class TEntryUser;

// What every manager is created with.
struct TManagerEnvironment
{
    TDbConnection* connection = nullptr;
    // The logged-on user at this moment, or nullptr.
    std::function<const TEntryUser*()> currentUser;
    // The language-file section of that name (empty when there is none).
    std::function<TNameValueList(const QString& section)> sectionTexts;
};

using TManagerCreator = std::unique_ptr<IManager> (*)();

// The registry of manager classes: each manager's .cpp registers its class with REGISTER_MANAGER.
class TManagerRegistry
{
public:
    static void Register(const QString& className, TManagerCreator creator);
    // nullptr when the name is not registered (compared without regard to case); the registered
    // spelling goes to canonicalName.
    static TManagerCreator Find(const QString& className, QString* canonicalName = nullptr);
};

// Registers a manager class when its unit is loaded (see REGISTER_MANAGER).
template <typename T>
struct TManagerRegistrar
{
    explicit TManagerRegistrar(const char* className)
    {
        TManagerRegistry::Register(QString::fromLatin1(className),
                                   []() -> std::unique_ptr<IManager> { return std::make_unique<T>(); });
    }
};

#define REGISTER_MANAGER(T) static const TManagerRegistrar<T> registrar_##T(#T);

// The factory of the data module: one manager per class, until FreeObjects.
class TFactoryObject : public IFactoryObject
{
public:
    explicit TFactoryObject(TManagerEnvironment environment);
    ~TFactoryObject() override;

    IManager* FindObject(const QString& className) override;
    IManager* GetObject(const QString& className) override;
    void FreeObjects() override;

    const TManagerEnvironment& Environment() const { return fEnvironment; }

private:
    TManagerEnvironment fEnvironment;
    std::vector<std::unique_ptr<IManager>> fObjects;
};
