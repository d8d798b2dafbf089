#pragma once

#include <QtGlobal>

// What the windows read about the logged-on user's session (rights, settings, the base currency,
// the workplaces) is kept from one window's opening to the next until something this program
// writes may have changed it, or the user logs off. Each such event starts a new generation.
void SessionFactsChanged();
quint64 SessionFactsGeneration();
