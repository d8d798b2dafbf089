#include "framework/DbConnection.h"

#include <errmsg.h>
#include <mysql.h>

#include <algorithm>

#include "framework/Errors.h"

namespace {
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
    const QString message = QString::fromUtf8(mysql_error(fHandle));
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_CONNECTION_ERROR) {
        mysql_close(fHandle);
        fHandle = nullptr;
    }
    throw EDatabaseError(code, message);
}

void TDbConnection::Connect()
{
    Disconnect();
    fHandle = mysql_init(nullptr);
    if (!fHandle)
        throw EDatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Out of memory."));
    mysql_options(fHandle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned timeout = 5;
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
    if (mysql_commit(fHandle))
        Fail();
    fPendingWrites = false;
}

void TDbConnection::Rollback()
{
    fPendingWrites = false;
    if (fHandle && mysql_rollback(fHandle))
        Fail();
}

void TDbConnection::MarkWrite(const QString& sql)
{
    if (!IsReadStatement(sql))
        fPendingWrites = true;
}

void TDbConnection::Run(const QString& sql)
{
    if (!fHandle)
        throw EDatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Not connected to the database server."));
    MarkWrite(sql);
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
    std::vector<TFieldDef> fields;
    std::vector<TQuery::TRow> rows;
    bool found = false;
    // The first result set with columns is the answer (a CALL may send others after it).
    for (;;) {
        MYSQL_RES* result = mysql_store_result(fHandle);
        if (!result && mysql_field_count(fHandle) != 0)
            Fail();
        if (result && !found) {
            found = true;
            const unsigned count = mysql_num_fields(result);
            MYSQL_FIELD* defs = mysql_fetch_fields(result);
            fields.reserve(count);
            for (unsigned i = 0; i < count; ++i)
                fields.push_back({QString::fromUtf8(defs[i].name), TypeOf(defs[i])});
            rows.reserve(mysql_num_rows(result));
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                const unsigned long* lengths = mysql_fetch_lengths(result);
                TQuery::TRow values(count);
                for (unsigned i = 0; i < count; ++i)
                    if (row[i])
                        values[i] = QString::fromUtf8(row[i], static_cast<qsizetype>(lengths[i]));
                rows.push_back(std::move(values));
            }
        }
        if (result)
            mysql_free_result(result);
        const int status = mysql_next_result(fHandle);
        if (status > 0)
            Fail();
        if (status < 0)
            break;
    }
    target.Assign(std::move(fields), std::move(rows));
}
