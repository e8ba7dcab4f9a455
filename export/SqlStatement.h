#pragma once
#include "export/RecordFields.h"

#include <QList>
#include <vector>
#include <QString>

// What the export lets into the text of a statement. A statement is kept as
// its fixed SQL parts and its values, each value marked quoted or unquoted, and
// its text is made in one place; the values could as well be bound to a
// prepared statement of the same fixed parts.
namespace exportengine {

// One value in its place in a statement. A quoted value becomes an SQL string
// literal; an unquoted one is a number, or empty for a Null (the database then
// rejects the statement, as it always did). A whole number is kept as the
// number, and its decimal text is made only when the statement text is.
struct SqlValue {
    QString text;
    bool quoted = false;
    bool isInteger = false; // then integer holds the value and text stays empty
    qint64 integer = 0;
    const char *utf8 = nullptr; // a quoted text held as UTF-8 bytes of the record set; text stays empty
    qsizetype utf8Size = 0;
};

// The value as it stands in the statement text.
QString SqlLiteral(const SqlValue &value);

// A value for an unquoted place: empty for a Null, the number for a number;
// raises NotANumber for anything else, so that no other text reaches a
// statement without quotes.
SqlValue NumberValue(const FieldValue &value);

// "head Values (v1,v2,...closing": the insert of one record.
class InsertStatement {
public:
    InsertStatement(QString head, QString closing);

    InsertStatement &Quoted(const QString &text);
    InsertStatement &Quoted(const QuotedText &text);
    InsertStatement &Number(const FieldValue &value);
    InsertStatement &Number(qint32 value);

    QString Text() const;

    const QString &Head() const { return m_head; }
    const std::vector<SqlValue> &Values() const { return m_values; }
    const QString &Closing() const { return m_closing; }

private:
    QString m_head;
    std::vector<SqlValue> m_values;
    QString m_closing;
};

// "head c1=v1,c2=v2,... Where FItemID = key": the update of the user-defined
// columns of one detail record.
class UpdateStatement {
public:
    explicit UpdateStatement(QString head);

    void AssignQuoted(const QString &column, const QuotedText &text);
    void AssignNumber(const QString &column, const FieldValue &value);
    void SetItemId(const FieldValue &itemId);

    QString Text() const;

    const QString &Head() const { return m_head; }
    const QStringList &Columns() const { return m_columns; }
    const std::vector<SqlValue> &Values() const { return m_values; }
    const SqlValue &ItemId() const { return m_itemId; }

private:
    QString m_head;
    QStringList m_columns;
    std::vector<SqlValue> m_values;
    SqlValue m_itemId;
};

} // namespace exportengine
