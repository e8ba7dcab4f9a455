#pragma once
#include "host/Value.h"
#include "sqlite/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

// One prepared statement, finalized with the object. Values are bound by
// position, counted from 0; Step moves to the next row. Every error carries
// the statement's text.
class Statement {
public:
    // Prepares sql on the connection; raises Error.
    Statement(sqlite3 *db, QString sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return m_sql; }
    int ParameterCount() const;

    void BindNull(int position);
    void BindInteger(int position, qint64 value);
    void BindReal(int position, double value);
    // The text in the engine's UTF-8, kept in a buffer of the place until the
    // place is bound again; a text with a lone surrogate goes in the engine's
    // own conversion.
    void BindText(int position, QStringView text);
    // UTF-8 bytes that stay unchanged until the statement has run.
    void BindUtf8(int position, QByteArrayView bytes);
    void BindBlob(int position, QByteArrayView bytes);
    // A value as Qt's SQLite driver binds it: Null and null texts, bytes and
    // times as Null; Booleans and whole numbers as integers; reals; bytes as
    // blobs; dates and times as ISO text; anything else as its text.
    void BindValue(int position, const host::Value &value);

    // Runs the statement to its next row: true on a row, false when it is
    // done; raises Error (and resets) on failure.
    bool Step();
    // Back to before the first row; the bindings stay.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // The declared type of a column of a table ("" for an expression).
    QString DeclaredType(int column) const;
    // The storage class of the current row's column (SQLITE_INTEGER, ...).
    int ColumnType(int column) const;
    // The current row's column as a value: whole numbers as 64-bit integers,
    // reals as doubles, Null as a null text, bytes, and texts as the engine
    // holds them (a leading byte order mark kept).
    host::Value ColumnValue(int column) const;
    // The same into value, reusing the storage of a text value there that
    // nothing else shares.
    void ReadColumn(int column, host::Value &value) const;
    // The current row's text column as its UTF-8 bytes, valid until the
    // statement moves.
    QByteArrayView ColumnUtf8(int column) const;

private:
    [[noreturn]] void Fail(int result);

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    QString m_sql;
    QList<QByteArray> m_texts; // the bound texts, by place
};

} // namespace sqlite
