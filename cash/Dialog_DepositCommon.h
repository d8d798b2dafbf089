#pragma once

#include <QString>
#include <vector>

#include "ui/Dialog_Edit.h"
#include "ui/QueryModel.h"

class QFormLayout;
class QLineEdit;
class QWidget;
class TButtonEdit;
class TDateEdit;
class TEntryUser;
class TPickEdit;

// What the cash advance and the deposit return windows do alike: both are customer deposits of
// the user's workplace, taken or given back through one of its cash or bank accounts.
namespace DepositDialog {

// The customer and the object rows: the id the user types with its name beside it.
void AddPartyRows(QWidget* owner, QFormLayout* form, TButtonEdit* customerId, QLineEdit* customerName,
                  TButtonEdit* objectId, QLineEdit* objectName);
// The workplace's cash and bank accounts into their list.
void FillAccounts(const TEntryUser* user, TPickEdit* accounts);
// A date left empty or invalid becomes today's.
void KeepDateValid(TDateEdit* date);

QString AccountCurrency(TPickEdit* accounts);
QString BaseCurrency(const TEntryUser* user);
// The amount's display format with the currency's symbol in front.
QString AmountFormat(const TEntryUser* user, const QString& currency);
QString CustomerName(const QString& customerId);
QString ObjectName(const TEntryUser* user, const QString& objectId);

// The customer (its name already looked up), the object and the account, in the order of the form.
TRefusal CheckParties(const TEntryUser* user, TButtonEdit* customerId, QLineEdit* customerName, TButtonEdit* objectId,
                      TPickEdit* account);

// The list's workplace group and its composite key of workplace and document number.
std::vector<TCalculatedColumn> WorkplaceColumns(const QString& idField);

}  // namespace DepositDialog
