#pragma once

#include <functional>

class TDbConnection;

// Checks a writing operation leaves to the end of its unit (the stock ledger's: rows a rewrite
// removes and adds again are whole only at the end). The outermost transaction scope runs the
// connection's checks, in the order given, just before it commits; a check that throws rolls the
// unit back. One per owner and connection; forgotten at every commit and roll-back.
namespace TCommitChecks {
void Add(const TDbConnection& connection, const void* owner, std::function<void()> check);
bool Has(const TDbConnection& connection, const void* owner);
// Runs the connection's checks; they are forgotten first, so that a failing one is not run again.
void Run(const TDbConnection& connection);
void Forget(const TDbConnection& connection);
}  // namespace TCommitChecks
