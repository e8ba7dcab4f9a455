#include "account/AccountStatement.h"
#include "host/SqliteHandle.h"
#include "host/SqliteValues.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTime>
#include <sqlite3.h>

namespace account {

AccountStatement::~AccountStatement() = default;

namespace {

class QtStatement final : public AccountStatement {
public:
    explicit QtStatement(QSqlDatabase &db) : m_query(db) { m_query.setForwardOnly(true); }

    bool Prepare(const QString &sql) { return m_query.prepare(sql); }

    bool Execute(std::span<const host::Value *const> values) override
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            m_query.bindValue(int(i), *values[i]);
        return m_query.exec();
    }
    bool Next() override { return m_query.next(); }
    host::Value Value(int column) const override { return m_query.value(column); }
    void Finish() override { m_query.finish(); }
    QSqlError LastError() const override { return m_query.lastError(); }

private:
    QSqlQuery m_query;
};

// The values Qt's driver binds as Null: Null itself and the null text, bytes, date and time.
bool BindsAsNull(const host::Value &value)
{
    if (host::IsNull(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDate: return value.toDate().isNull();
    case QMetaType::QTime: return value.toTime().isNull();
    case QMetaType::QDateTime: return value.toDateTime().isNull();
    default: return false;
    }
}

class SqliteStatement final : public AccountStatement {
public:
    SqliteStatement(sqlite3 *db, sqlite3_stmt *statement)
        : m_db(db), m_statement(statement), m_texts(sqlite3_bind_parameter_count(statement))
    {
    }
    ~SqliteStatement() override { sqlite3_finalize(m_statement); }

    bool Execute(std::span<const host::Value *const> values) override
    {
        sqlite3_reset(m_statement);
        m_state = State::Done;
        m_error = QSqlError();
        if (std::size_t(sqlite3_bind_parameter_count(m_statement)) != values.size()) {
            m_error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
            return false;
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (Bind(int(i) + 1, *values[i]) != SQLITE_OK)
                return Failed(QStringLiteral("Unable to bind parameters"));
        }
        return Step(QStringLiteral("Unable to execute statement"));
    }

    bool Next() override
    {
        if (m_state == State::Row && !Step(QStringLiteral("Unable to fetch row")))
            return false;
        if (m_state != State::Fetched)
            return false;
        m_state = State::Row;
        return true;
    }

    host::Value Value(int column) const override
    {
        if (m_state != State::Row || column < 0 || column >= sqlite3_column_count(m_statement))
            return host::Value();
        return host::SqliteColumnValue(m_statement, column);
    }

    void Finish() override
    {
        sqlite3_reset(m_statement);
        m_state = State::Done;
    }

    QSqlError LastError() const override { return m_error; }

private:
    // Fetched: a row is fetched but not yet moved to (the first one, after Execute).
    enum class State { Done, Fetched, Row };

    // The conversions of Qt's SQLite driver, so that both ways store the same.
    int Bind(int position, const host::Value &value)
    {
        if (BindsAsNull(value))
            return sqlite3_bind_null(m_statement, position);
        switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Bool:
        case QMetaType::Int: return sqlite3_bind_int(m_statement, position, value.toInt());
        case QMetaType::Double: return sqlite3_bind_double(m_statement, position, value.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong: return sqlite3_bind_int64(m_statement, position, value.toLongLong());
        case QMetaType::QDateTime:
            return BindText(position, value.toDateTime().toString(Qt::ISODateWithMs));
        case QMetaType::QTime: return BindText(position, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        case QMetaType::QString: return BindText(position, *static_cast<const QString *>(value.constData()));
        default: return BindText(position, value.toString());
        }
    }

    // Texts go in the account's own encoding, so the engine neither converts
    // nor copies them; each stays held until the next execution binds its place.
    // The buffer of a place is reused from one execution to the next.
    int BindText(int position, const QString &text)
    {
        QByteArray &utf8 = m_texts[position - 1];
        const qsizetype size = text.size();
        utf8.resize(size * 3); // the longest UTF-8 form of UTF-16 text
        // Most texts are ASCII: copied unit by unit, they need no encoder.
        char *out = utf8.data();
        const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
        char16_t seen = 0;
        for (qsizetype i = 0; i < size; ++i) {
            seen |= in[i];
            out[i] = static_cast<char>(in[i]);
        }
        const char *end = seen < 0x80 ? out + size : m_encoder.appendToBuffer(out, text);
        return sqlite3_bind_text(m_statement, position, utf8.constData(), int(end - utf8.constData()), SQLITE_STATIC);
    }

    bool Step(const QString &what)
    {
        switch (sqlite3_step(m_statement)) {
        case SQLITE_ROW: m_state = State::Fetched; return true;
        case SQLITE_DONE:
            sqlite3_reset(m_statement);
            m_state = State::Done;
            return true;
        default: return Failed(what);
        }
    }

    // Records the engine's error as Qt's driver reports it, and releases the statement.
    bool Failed(const QString &what)
    {
        const int code = sqlite3_errcode(m_db);
        m_error = QSqlError(what, QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(m_db))),
                            QSqlError::StatementError, QString::number(code));
        sqlite3_reset(m_statement);
        m_state = State::Done;
        return false;
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
    State m_state = State::Done;
    QSqlError m_error;
    QList<QByteArray> m_texts; // the bound texts, by place
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace

std::unique_ptr<AccountStatement> PrepareQtStatement(QSqlDatabase &db, const QString &sql, QSqlError &error)
{
    auto statement = std::make_unique<QtStatement>(db);
    if (!statement->Prepare(sql)) {
        error = statement->LastError();
        return nullptr;
    }
    return statement;
}

std::unique_ptr<AccountStatement> PrepareSqliteStatement(QSqlDatabase &db, const QString &sql, QSqlError &error)
{
    sqlite3 *handle = host::SqliteHandleOf(db);
    if (!handle) {
        error = QSqlError(QStringLiteral("The SQLite driver gave no database handle"), QString(),
                          QSqlError::ConnectionError);
        return nullptr;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(QChar)), &statement, nullptr) !=
            SQLITE_OK ||
        !statement) {
        error = QSqlError(QStringLiteral("Unable to execute statement"),
                          QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(handle))),
                          QSqlError::StatementError, QString::number(sqlite3_errcode(handle)));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(handle, statement);
}

} // namespace account
