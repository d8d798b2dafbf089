#include "framework/DbConnection.h"

#include <errmsg.h>
#include <mysql.h>

#include <algorithm>
#include <chrono>

#include "framework/DbErrorMessages.h"
#include "framework/Errors.h"

namespace {
// Server errors that end the session: the connection is gone after them.
constexpr unsigned kServerShutdown = 1053;    // ER_SERVER_SHUTDOWN
constexpr unsigned kConnectionKilled = 1927;  // ER_CONNECTION_KILLED

const char* kSessionSetup[] = {
    "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,"
    "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci",
};

TFieldType TypeOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
        case MYSQL_TYPE_TINY:
            return f.length == 1 ? TFieldType::Boolean : TFieldType::Integer;
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            return TFieldType::Integer;
        case MYSQL_TYPE_BIT:
            return TFieldType::Boolean;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return TFieldType::Float;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return TFieldType::Decimal;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return TFieldType::Date;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return TFieldType::DateTime;
        default:
            return TFieldType::String;
    }
}

bool IsReadStatement(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW")) ||
           head.startsWith(QLatin1String("SET ")) || head.startsWith(QLatin1String("DESCRIBE"));
}
}  // namespace

TDbConnection::TDbConnection() = default;

TDbConnection::~TDbConnection()
{
    Disconnect();
}

void TDbConnection::SetParams(const TConnectionParams& params)
{
    fParams = params;
}

void TDbConnection::Fail()
{
    const unsigned code = mysql_errno(fHandle);
    const QString raw = QString::fromUtf8(mysql_error(fHandle));
    const QString sqlState = QString::fromLatin1(mysql_sqlstate(fHandle));
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_CONNECTION_ERROR ||
        code == kConnectionKilled || code == kServerShutdown) {
        // The server dropped the transaction, and the statement under way with it: only what ran
        // before it is lost.
        fPendingWrites = fPendingBefore;
        mysql_close(fHandle);
        fHandle = nullptr;
        throw EDatabaseError(code, raw);
    }
    const QString message =
        TDbErrorMessages::Message(code, sqlState, raw, fStatement, [this](const QString& sql) { return LookUp(sql); });
    throw EDatabaseError(code, message, raw);
}

// A read for an error text: bypasses Run and Fail, so that its own failure only gives no answer.
QStringList TDbConnection::LookUp(const QString& sql)
{
    QStringList values;
    const QByteArray text = sql.toUtf8();
    if (!fHandle || mysql_real_query(fHandle, text.constData(), static_cast<unsigned long>(text.size())))
        return values;
    for (;;) {
        if (MYSQL_RES* result = mysql_store_result(fHandle)) {
            while (MYSQL_ROW row = mysql_fetch_row(result))
                if (mysql_num_fields(result) > 0 && row[0])
                    values << QString::fromUtf8(row[0]);
            mysql_free_result(result);
        }
        if (mysql_next_result(fHandle) != 0)
            break;
    }
    return values;
}

void TDbConnection::Connect()
{
    Disconnect();
    fHandle = mysql_init(nullptr);
    if (!fHandle)
        throw EDatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Out of memory."));
    mysql_options(fHandle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned timeout = static_cast<unsigned>(std::max(1, fConnectTimeoutSec));
    mysql_options(fHandle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    const unsigned io = static_cast<unsigned>(std::max(1, fIoTimeoutSec));
    mysql_options(fHandle, MYSQL_OPT_READ_TIMEOUT, &io);
    mysql_options(fHandle, MYSQL_OPT_WRITE_TIMEOUT, &io);
    const QByteArray host = fParams.host.toUtf8(), user = fParams.user.toUtf8(), password = fParams.password.toUtf8(),
                     database = fParams.database.toUtf8();
    if (!mysql_real_connect(fHandle, host.constData(), user.constData(),
                            fParams.password.isEmpty() ? nullptr : password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), static_cast<unsigned>(fParams.port),
                            nullptr, CLIENT_MULTI_RESULTS)) {
        const unsigned code = mysql_errno(fHandle);
        const QString message = QString::fromUtf8(mysql_error(fHandle));
        mysql_close(fHandle);
        fHandle = nullptr;
        throw EDatabaseError(code, message);
    }
    try {
        for (const char* statement : kSessionSetup)
            ExecSQL(QString::fromLatin1(statement));
        if (mysql_autocommit(fHandle, 0))
            Fail();
        // Quote doubling is a complete escape only under this mode; refuse to work without it.
        auto mode = Open(QStringLiteral("SELECT @@SESSION.sql_mode AS mode"));
        if (!mode->FieldByName(QStringLiteral("mode")).AsString().contains(QLatin1String("NO_BACKSLASH_ESCAPES")))
            throw EDatabaseError(0, QStringLiteral("The database server does not accept NO_BACKSLASH_ESCAPES."));
    } catch (...) {
        Disconnect();
        throw;
    }
    fPendingWrites = false;
}

void TDbConnection::Disconnect()
{
    if (fHandle) {
        mysql_close(fHandle);
        fHandle = nullptr;
    }
}

bool TDbConnection::Ping()
{
    if (!fHandle)
        return false;
    if (mysql_ping(fHandle) != 0) {
        Disconnect();
        return false;
    }
    return true;
}

void TDbConnection::Commit()
{
    if (!fHandle)
        throw EDatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Not connected to the database server."));
    fPendingBefore = fPendingWrites;
    if (mysql_commit(fHandle))
        Fail();
    fPendingWrites = false;
}

void TDbConnection::Rollback()
{
    fPendingWrites = fPendingBefore = false;
    if (fHandle && mysql_rollback(fHandle))
        Fail();
}

void TDbConnection::MarkWrite(const QString& sql)
{
    fPendingBefore = fPendingWrites;
    // Inside a transaction scope every statement belongs to the unit: the locks of a read and what
    // the functions it calls write are lost with the connection as surely as its writes.
    if (fDepth > 0 || !IsReadStatement(sql))
        fPendingWrites = true;
}

void TDbConnection::Run(const QString& sql)
{
    if (!fHandle)
        throw EDatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Not connected to the database server."));
    // A statement sent while a result is still streaming in would break the protocol for both.
    if (fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC,
                             QStringLiteral("The database connection is busy loading a list."));
    MarkWrite(sql);
    fStatement = sql;
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(fHandle, text.constData(), static_cast<unsigned long>(text.size())))
        Fail();
}

void TDbConnection::Drain()
{
    for (;;) {
        const int status = mysql_next_result(fHandle);
        if (status > 0)
            Fail();
        if (status < 0)
            return;
        if (MYSQL_RES* result = mysql_store_result(fHandle))
            mysql_free_result(result);
        else if (mysql_field_count(fHandle) != 0)
            Fail();
    }
}

qint64 TDbConnection::ExecSQL(const QString& sql)
{
    Run(sql);
    qint64 affected = 0;
    if (MYSQL_RES* result = mysql_store_result(fHandle))
        mysql_free_result(result);
    else if (mysql_field_count(fHandle) != 0)
        Fail();
    else
        affected = static_cast<qint64>(mysql_affected_rows(fHandle));
    Drain();
    return affected;
}

std::unique_ptr<TQuery> TDbConnection::Open(const QString& sql)
{
    auto query = std::make_unique<TQuery>();
    Open(sql, *query);
    return query;
}

void TDbConnection::Open(const QString& sql, TQuery& target)
{
    Run(sql);
    target.Close();  // the old rows go before the new ones arrive
    fFetching = true;
    bool found = false, complete = true, reported = false;
    auto finish = [&] {
        fFetching = false;
        if (reported && fFetchProgress)
            fFetchProgress(target.RowCount(), true);
    };
    try {
        // The first result set with columns is the answer (a CALL may send others after it). Every
        // set is read unbuffered: rows go straight into the dataset's compact store.
        for (;;) {
            MYSQL_RES* result = mysql_use_result(fHandle);
            if (!result && mysql_field_count(fHandle) != 0)
                Fail();
            if (result && !found) {
                found = true;
                complete = Fetch(result, target, reported);
            }
            if (result)
                mysql_free_result(result);  // reads and drops what is left unread
            const int status = mysql_next_result(fHandle);
            if (status > 0)
                Fail();
            if (status < 0)
                break;
        }
    } catch (...) {
        finish();
        target.Close();
        throw;
    }
    finish();
    if (!complete) {
        target.Close();
        throw EAbort();
    }
    target.EndFill();
}

bool TDbConnection::Fetch(st_mysql_res* result, TQuery& target, bool& reported)
{
    const unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* defs = mysql_fetch_fields(result);
    std::vector<TFieldDef> fields;
    fields.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        fields.push_back({QString::fromUtf8(defs[i].name), TypeOf(defs[i])});
    target.BeginFill(std::move(fields));
    using TClock = std::chrono::steady_clock;
    const auto reportEvery = std::chrono::milliseconds(fFetchProgressMs);
    auto nextReport = TClock::now() + reportEvery;
    qint64 rows = 0;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        target.AppendFetched(row, mysql_fetch_lengths(result));
        if ((++rows & 1023) == 0 && fFetchProgress && TClock::now() >= nextReport) {
            reported = true;
            if (!fFetchProgress(rows, false))
                return false;
            nextReport = TClock::now() + reportEvery;
        }
    }
    if (mysql_errno(fHandle) != 0) {
        mysql_free_result(result);
        Fail();
    }
    return true;
}
