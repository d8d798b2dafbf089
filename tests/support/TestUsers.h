#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/EntryUser.h"

class IFactoryObject;

// Users for tests that log on: added through the user manager (committed), valid without limit.
void AddTestUser(IFactoryObject& factory, const QString& userId, const QString& password,
                 const QStringList& groupIds = {QStringLiteral("ADMINISTRATOR")},
                 const QString& workplaceId = QString());
// Logs the user on through the user manager and returns the record a fixture keeps as its
// currentUser (factory managers created afterwards hold it).
std::unique_ptr<TEntryUser> LogOnTestUser(IFactoryObject& factory, const QString& userId);
