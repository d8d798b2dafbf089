#pragma once

#include <QString>
#include <stdexcept>

// The general error of the system: carries the text the user reads.
class EAppError : public std::runtime_error
{
public:
    explicit EAppError(const QString& message) : std::runtime_error(message.toStdString()), fMessage(message) {}
    const QString& Message() const { return fMessage; }

private:
    QString fMessage;
};

// An error reported by the database server or the client library, with its error number. Message()
// is the text the user reads; RawMessage() the server's own text, for logs and support.
class EDatabaseError : public EAppError
{
public:
    EDatabaseError(unsigned code, const QString& message) : EDatabaseError(code, message, message) {}
    EDatabaseError(unsigned code, const QString& message, const QString& rawMessage)
        : EAppError(message), fCode(code), fRawMessage(rawMessage)
    {
    }
    unsigned Code() const { return fCode; }
    const QString& RawMessage() const { return fRawMessage; }
    // A statement a cluster node aborted for another node's change, reported as another error
    // (TDbConnection::Fail says which): its transaction is gone as if it had lost a deadlock.
    bool AbortedByCluster() const { return fAbortedByCluster; }
    EDatabaseError& SetAbortedByCluster()
    {
        fAbortedByCluster = true;
        return *this;
    }

private:
    unsigned fCode;
    QString fRawMessage;
    bool fAbortedByCluster = false;
};

// A silent stop: the user chose to end an operation; nothing is shown.
class EAbort : public EAppError
{
public:
    EAbort() : EAppError(QString()) {}
};
