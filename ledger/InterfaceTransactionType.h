#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the transaction-type manager.
class TTransactionTypeConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TTransactionType"); }
    // Refusal to delete a used type, with the quoted id and the name.
    static QString TypeIsUsedKey() { return QStringLiteral("Message__TransactionTypeIsUsed"); }
};

// The kind of a journal (general journal, cash in ...): an upper-case id of at most four
// characters, kept in Key, and a name.
class TEntryTransactionType : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryTransactionType)
public:
    QString szTranscTypeName;
};

// Against CRV_GL_TransactionType, in its column order (rows are inserted without a column list).
inline const TFieldMap<TEntryTransactionType> kTransactionTypeFields = {
    {"szTranscTypeId", static_cast<QString TEntryTransactionType::*>(&TEntry::Key)},
    {"szTranscTypeName", &TEntryTransactionType::szTranscTypeName},
};

// The transaction types, shared by every workplace.
class ITransactionType : public IManager
{
public:
    virtual void AddEntry(const TEntryTransactionType& entry) = 0;
    virtual void UpdateEntry(const TEntryTransactionType& entry) = 0;
    // Deletes a type no journal line uses; false (nothing deleted) for a used one.
    virtual bool DeleteEntry(const TEntryTransactionType& entry) = 0;
    // Pairs of id and name ordered by name; nullptr without types.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    // Empty when there is no such type.
    virtual QString GetTransactionTypeName(const QString& transactionTypeId) = 0;
    // The id as an upper-case SQL literal.
    virtual TSqlValue FormatTransactionTypeId(const QString& transactionTypeId) = 0;
    virtual bool IsEntryExist(const QString& transactionTypeId) = 0;
    // Whether a journal line names the type.
    virtual bool IsEntryUsed(const QString& transactionTypeId) = 0;
    virtual std::unique_ptr<TEntryTransactionType> GetEntry(const QString& transactionTypeId) = 0;
};
