#pragma once

#include <QtGlobal>

// What the windows read about the logged-on user's session (rights, settings, the currencies, the
// workplaces) is kept from one window's opening to the next until something this program writes may
// have changed it, or the user logs off: each such event starts a new generation. Another
// workstation's writes move the database's stamp of them, which each opening compares (WindowOpen.h).
void SessionFactsChanged();
quint64 SessionFactsGeneration();
