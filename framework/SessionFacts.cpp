/*
 * Keeps one shared counter, starting at 1, that SessionFactsChanged raises atomically.
 */
#include "framework/SessionFacts.h"

#include <atomic>

namespace {
std::atomic<quint64> gGeneration{1};
}  // namespace

void SessionFactsChanged()
{
    ++gGeneration;
}

quint64 SessionFactsGeneration()
{
    return gGeneration.load();
}
