#pragma once
#include "export/SqlStatement.h"
#include "host/RecordSet.h"
#include "sqlite/Statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace exchangedb {
class ExchangeConnection;
}

// The statements that a section writes for each record, as data: which field
// each value of a statement takes and how it stands there. A section compiles
// its statements once, for its list's record set: the statement prepared, the
// positions of the fields it reads. Per record the values are read by
// position, bound and the statement run; its text is made only for the
// statement trace, and for the values that cannot be bound (a Null in an
// unquoted place, a text holding a NUL character), whose statement goes to the
// engine as text, to be stored or refused as it always was.
namespace exportengine {

// Where a value of a statement comes from, and how it stands there.
struct ValueSource {
    enum class Form {
        Number,  // unquoted: the field as is (a Null leaves the place empty), or the fallback for a Null
        Quoted,  // a string literal: the field's text, or the fallback's text for a Null
        Flag,    // unquoted: 1 when the field reads as true, else 0
        Trimmed, // Quoted, without the blanks at either end
        Formula, // Quoted, with each CR LF folded into "$ZZ$"; a Null raises
        IsEdit,  // unquoted: the run's "FIsEdit" number
    };
    Form form = Form::Number;
    QString field;
    host::Value fallback; // invalid: none
};

ValueSource Number(const QString &field);
ValueSource NumberOr(const QString &field, const host::Value &fallback);
ValueSource Quoted(const QString &field);
ValueSource QuotedOr(const QString &field, const QString &fallback);
ValueSource Flag(const QString &field);
ValueSource Trimmed(const QString &field, const QString &fallback);
ValueSource Formula(const QString &field);
ValueSource IsEdit();

// One statement of a section: "head Values (v1,v2,...closing" for an insert;
// "head c1=v1,c2=v2,... Where FItemID = id" for an update, whose last value
// is the item id.
struct StatementShape {
    QString head;
    QString closing;     // an insert's
    QStringList columns; // an update's assigned columns, as statements write them
    QList<ValueSource> values;

    bool IsUpdate() const { return !columns.isEmpty(); }
};

StatementShape Insert(QString head, QString closing, QList<ValueSource> values);
// The update of one detail record's columns with their values; id: the item id.
StatementShape Update(QString head, QStringList columns, QList<ValueSource> values, ValueSource id);

// A statement compiled for one list's record set.
class StatementPlan {
public:
    // Prepares the statement; raises host::Error when the engine refuses it
    // (the first record then goes as text, so that the error is the engine's
    // own about the record's statement).
    StatementPlan(exchangedb::ExchangeConnection &connection, host::RecordSet &set, qint32 isEdit,
                  StatementShape shape);
    ~StatementPlan();
    StatementPlan(const StatementPlan &) = delete;
    StatementPlan &operator=(const StatementPlan &) = delete;

    // Writes the set's current record; raises host::Error for a value that
    // cannot be written and when the engine refuses the statement.
    void Write();

    // The statement's text with the current values (for the trace and tests).
    QString Text() const;

private:
    void ReadValues();
    // Binds the values; false when one of them can only go in the statement's text.
    bool Bind();

    exchangedb::ExchangeConnection &m_connection;
    host::RecordSet &m_set;
    qint32 m_isEdit;
    StatementShape m_shape;
    QList<int> m_positions; // of each value's field in the set, -1 for none
    std::unique_ptr<sqlite::Statement> m_statement;
    std::vector<SqlValue> m_values; // of the current record
};

} // namespace exportengine
