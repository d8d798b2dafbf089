#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/EntryUser.h"

class IFactoryObject;

// Users for tests that log on: added through the user manager (committed), valid without limit,
// in their workplace (added first when missing).
void AddTestUser(IFactoryObject& factory, const QString& userId, const QString& password,
                 const QStringList& groupIds = {QStringLiteral("ADMINISTRATOR")},
                 const QString& workplaceId = QStringLiteral("WP1"));
// Logs the user on through the user manager and returns the record a fixture keeps as its
// currentUser (factory managers created afterwards hold it).
std::unique_ptr<TEntryUser> LogOnTestUser(IFactoryObject& factory, const QString& userId);
