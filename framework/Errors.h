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

// An error reported by the database server or the client library, with its error number.
class EDatabaseError : public EAppError
{
public:
    EDatabaseError(unsigned code, const QString& message) : EAppError(message), fCode(code) {}
    unsigned Code() const { return fCode; }

private:
    unsigned fCode;
};

// A silent stop: the user chose to end an operation; nothing is shown.
class EAbort : public EAppError
{
public:
    EAbort() : EAppError(QString()) {}
};
