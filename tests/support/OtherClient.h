#pragma once

#include <functional>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "tests/support/TestDatabase.h"

// A second workstation of the same user: a connection of its own and a factory over it whose
// managers raise the keys of texts, for what two clients do to one row at once.
struct TOtherClient
{
    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TFactoryObject> factory;
};

inline TOtherClient OtherClient(const std::unique_ptr<TEntryUser>& user,
                                std::function<TNameValueList(const QString& section)> texts)
{
    TOtherClient other;
    other.connection = TTestDatabase::Instance().NewConnection();
    TManagerEnvironment environment;
    environment.connection = other.connection.get();
    environment.currentUser = [&user] { return user.get(); };
    environment.sectionTexts = std::move(texts);
    other.factory = std::make_unique<TFactoryObject>(std::move(environment));
    return other;
}
