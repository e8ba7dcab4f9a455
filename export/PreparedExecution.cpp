#include "export/PreparedExecution.h"

#include <optional>

namespace exportengine {

namespace {
// A value as it is bound and the placeholder that receives it. A text points
// into the statement, which outlives the execution.
struct Binding {
    const QString *text = nullptr; // else the integer
    qint64 integer = 0;
    QLatin1String placeholder;
};

const QLatin1String Plain("?");
const QLatin1String AsReal("CAST(? AS REAL)");

bool IsDigits(const QString &text, qsizetype from)
{
    if (from >= text.size())
        return false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

std::optional<Binding> QuotedBinding(const QString &text)
{
    // The engine reads a statement text only up to a NUL character.
    if (text.contains(QChar(0)))
        return std::nullopt;
    return Binding{&text, 0, Plain};
}

// The number that the engine makes of the literal text: True and False are 1
// and 0, digits that fit 64 bits an integer, anything else numeric a real.
std::optional<Binding> NumberBinding(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt; // a Null: the text statement lets the engine reject it
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return Binding{nullptr, 1, Plain};
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return Binding{nullptr, 0, Plain};
    const qsizetype digitsFrom = (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    if (IsDigits(text, digitsFrom)) {
        bool fits = false;
        const qlonglong integer = text.toLongLong(&fits);
        if (fits)
            return Binding{nullptr, integer, Plain};
    }
    // A fraction, or an integer too large for 64 bits: the engine's own reading.
    bool numeric = false;
    text.toDouble(&numeric);
    if (!numeric)
        return std::nullopt;
    return Binding{&text, 0, AsReal};
}

std::optional<Binding> BindingOf(const SqlValue &value)
{
    if (value.isInteger)
        return Binding{nullptr, value.integer, Plain};
    return value.quoted ? QuotedBinding(value.text) : NumberBinding(value.text);
}

// The statement's text, made only for the trace.
template <typename Statement> QString TracedText(const Statement &statement)
{
    return exchangedb::StatementTraceOn() ? statement.Text() : QString();
}

// Binds the values in order and executes; false when the form cannot be
// prepared, and nothing was executed.
template <typename Statement>
bool ExecuteBound(exchangedb::ExchangeConnection &connection, const QList<Binding> &bindings, const QString &sql,
                  const Statement &statement)
{
    exchangedb::PreparedStatement *prepared = connection.Prepared(sql);
    if (!prepared)
        return false;
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        const Binding &binding = bindings.at(i);
        if (binding.text)
            prepared->BindText(int(i), *binding.text);
        else
            prepared->BindInteger(int(i), binding.integer);
    }
    connection.ExecutePrepared(*prepared, TracedText(statement));
    return true;
}
} // namespace

void ExecuteInsert(exchangedb::ExchangeConnection &connection, const InsertStatement &statement)
{
    const QList<SqlValue> &values = statement.Values();
    QList<Binding> bindings;
    bindings.reserve(values.size());
    QString sql;
    sql.reserve(statement.Head().size() + 16 + values.size() * 2);
    sql += statement.Head();
    sql += QLatin1String(" Values (");
    for (qsizetype i = 0; i < values.size(); ++i) {
        const std::optional<Binding> binding = BindingOf(values.at(i));
        if (!binding) {
            connection.Execute(statement.Text());
            return;
        }
        if (i > 0)
            sql += u',';
        sql += binding->placeholder;
        bindings.append(*binding);
    }
    sql += statement.Closing();
    if (!ExecuteBound(connection, bindings, sql, statement))
        connection.Execute(statement.Text());
}

void ExecuteUpdate(exchangedb::ExchangeConnection &connection, const UpdateStatement &statement)
{
    const QList<SqlValue> &values = statement.Values();
    const QStringList &columns = statement.Columns();
    QList<Binding> bindings;
    bindings.reserve(values.size() + 1);
    QString sql = statement.Head();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const std::optional<Binding> binding = BindingOf(values.at(i));
        if (!binding) {
            connection.Execute(statement.Text());
            return;
        }
        if (i > 0)
            sql += u',';
        sql += columns.at(i);
        sql += u'=';
        sql += binding->placeholder;
        bindings.append(*binding);
    }
    const std::optional<Binding> itemId = BindingOf(statement.ItemId());
    if (!itemId) {
        connection.Execute(statement.Text());
        return;
    }
    sql += QLatin1String(" Where FItemID = ");
    sql += itemId->placeholder;
    bindings.append(*itemId);
    if (!ExecuteBound(connection, bindings, sql, statement))
        connection.Execute(statement.Text());
}

} // namespace exportengine
