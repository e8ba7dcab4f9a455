/*
 * Wraps one prepared SQLite statement. Positions counted from 0 are passed to the engine as its
 * 1-based places. BindText binds UTF-8 from a per-place buffer, or uses the engine's UTF-16
 * conversion when the text holds a lone surrogate. Column reads turn storage classes into values,
 * decoding text through FormOf and DecodeUtf8. Each failure goes through Fail, which builds the
 * Error with the statement's text and resets before raising.
 */
#include "sqlite/Statement.h"
#include "sqlite/Text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

namespace sqlite {

namespace {
// The values Qt's SQLite driver binds as Null: Null itself and the null text,
// bytes, date and time.
bool BindsAsNull(const host::Value &value)
{
    if (host::IsNull(value))
        return true;
    // Beyond host::IsNull, each of these types counts as Null when it holds its own null value, so
    // an empty but non-null text still binds as text.
    switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDate: return value.toDate().isNull();
    case QMetaType::QTime: return value.toTime().isNull();
    case QMetaType::QDateTime: return value.toDateTime().isNull();
    default: return false;
    }
}
} // namespace

Statement::Statement(sqlite3 *db, QString sql) : m_db(db), m_sql(std::move(sql))
{
    // The length is given in bytes, twice the size, so the text needs no terminator.
    const int result =
        sqlite3_prepare16_v2(m_db, m_sql.utf16(), int(m_sql.size() * sizeof(QChar)), &m_statement, nullptr);
    // A successful prepare with no statement means the text held only spaces or a comment, and
    // this is reported as misuse. Otherwise the connection's error is read before finalize can
    // replace it.
    if (result != SQLITE_OK || !m_statement) {
        const Error error =
            ErrorOf(result == SQLITE_OK ? SQLITE_MISUSE : sqlite3_extended_errcode(m_db),
                    result == SQLITE_OK ? QStringLiteral("not an SQL statement")
                                        : QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(m_db))),
                    m_sql, sqlite3_system_errno(m_db));
        sqlite3_finalize(m_statement);
        throw error;
    }
    // One UTF-8 buffer per parameter place, which BindText fills and the engine reads in place.
    m_texts.resize(sqlite3_bind_parameter_count(m_statement));
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

void Statement::Fail(int result)
{
    // A zero code on the connection falls back to the returned result. The error is built before
    // sqlite3_reset, which can change the connection's error.
    const Error error = ErrorOf(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : result,
                                QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(m_db))), m_sql,
                                sqlite3_system_errno(m_db));
    sqlite3_reset(m_statement);
    throw error;
}

void Statement::BindNull(int position)
{
    if (const int result = sqlite3_bind_null(m_statement, position + 1); result != SQLITE_OK)
        Fail(result);
}

void Statement::BindInteger(int position, qint64 value)
{
    if (const int result = sqlite3_bind_int64(m_statement, position + 1, value); result != SQLITE_OK)
        Fail(result);
}

void Statement::BindReal(int position, double value)
{
    if (const int result = sqlite3_bind_double(m_statement, position + 1, value); result != SQLITE_OK)
        Fail(result);
}

void Statement::BindText(int position, QStringView text)
{
    // A place outside the parameters never reaches the buffer list: Fail raises the range error
    // that the null bind reports.
    if (position < 0 || position >= m_texts.size())
        Fail(sqlite3_bind_null(m_statement, position + 1));
    QByteArray &utf8 = m_texts[position];
    int result;
    // The buffer is bound without a copy, so it must stay valid until this place is bound again.
    // When a lone surrogate makes EncodeUtf8 fail, the engine copies and converts the UTF-16
    // itself.
    if (EncodeUtf8(text, utf8))
        result = sqlite3_bind_text(m_statement, position + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    else
        result = sqlite3_bind_text16(m_statement, position + 1, text.utf16(), int(text.size() * sizeof(QChar)),
                                     SQLITE_TRANSIENT);
    if (result != SQLITE_OK)
        Fail(result);
}

void Statement::BindUtf8(int position, QByteArrayView bytes)
{
    // Bound without a copy: the caller keeps the bytes alive and unchanged while the binding is in
    // use.
    if (const int result = sqlite3_bind_text(m_statement, position + 1, bytes.data(), int(bytes.size()), SQLITE_STATIC);
        result != SQLITE_OK)
        Fail(result);
}

void Statement::BindBlob(int position, QByteArrayView bytes)
{
    // The blob is copied, so the caller's bytes may change right after.
    if (const int result =
            sqlite3_bind_blob(m_statement, position + 1, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        result != SQLITE_OK)
        Fail(result);
}

void Statement::BindValue(int position, const host::Value &value)
{
    // The values records hold most: a text, a whole number.
    const int type = value.typeId();
    // The common text and whole-number cases skip BindsAsNull; a null text still falls through and
    // binds as Null.
    if (type == QMetaType::QString && !value.isNull()) {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (!text.isNull()) {
            BindText(position, text);
            return;
        }
    } else if (type == QMetaType::LongLong && !value.isNull()) {
        BindInteger(position, *static_cast<const qlonglong *>(value.constData()));
        return;
    }
    if (BindsAsNull(value)) {
        BindNull(position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: BindBlob(position, *static_cast<const QByteArray *>(value.constData())); break;
    case QMetaType::Bool:
    case QMetaType::Int: BindInteger(position, value.toInt()); break;
    case QMetaType::Double: BindReal(position, value.toDouble()); break;
    case QMetaType::UInt:
    case QMetaType::LongLong: BindInteger(position, value.toLongLong()); break;
    case QMetaType::QDateTime: BindText(position, value.toDateTime().toString(Qt::ISODateWithMs)); break;
    // A time of 9:05:03.007 binds as "09:05:03.007"; dates and other types take their QVariant
    // text in the default branch.
    case QMetaType::QTime: BindText(position, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))); break;
    case QMetaType::QString: BindText(position, *static_cast<const QString *>(value.constData())); break;
    default: BindText(position, value.toString()); break;
    }
}

bool Statement::Step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    // A finished run is reset at once, so a further Step runs the statement again from its first
    // row.
    if (result == SQLITE_DONE) {
        sqlite3_reset(m_statement);
        return false;
    }
    Fail(result);
}

void Statement::Reset()
{
    sqlite3_reset(m_statement);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QString Statement::DeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_statement, column));
}

int Statement::ColumnType(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

host::Value Statement::ColumnValue(int column) const
{
    host::Value value;
    ReadColumn(column, value);
    return value;
}

void Statement::ReadColumn(int column, host::Value &value) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: value = host::Value(qlonglong(sqlite3_column_int64(m_statement, column))); return;
    case SQLITE_FLOAT: value = host::Value(sqlite3_column_double(m_statement, column)); return;
    // Null reads as a null text of type QString, not as an invalid value.
    case SQLITE_NULL: value = host::Value(QMetaType::fromType<QString>()); return;
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        value = host::Value(QByteArray(data, sqlite3_column_bytes(m_statement, column)));
        return;
    }
    default: break;
    }
    // Text falls through to here: FormOf checks its UTF-8 bytes once and, when they are whole,
    // they are decoded without the engine's UTF-16 conversion.
    const QByteArrayView bytes = ColumnUtf8(column);
    if (const Utf8Form form = FormOf(bytes); form != Utf8Form::Other) {
        // A text value that nothing else shares keeps its storage.
        if (value.typeId() == QMetaType::QString && static_cast<QString *>(value.data())->isDetached()) {
            // Reading into the same value row after row thus needs no new allocation for its text.
            DecodeUtf8(bytes, form, *static_cast<QString *>(value.data()));
            return;
        }
        QString text;
        DecodeUtf8(bytes, form, text);
        value = host::Value(std::move(text));
        return;
    }
    // Bytes that decoders read differently go through the engine's own conversion.
    const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    // The byte count is taken after the UTF-16 text, since before it would measure the UTF-8 form;
    // halving it gives the QChar count.
    value = host::Value(QString(utf16, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar))));
}

QByteArrayView Statement::ColumnUtf8(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

} // namespace sqlite
