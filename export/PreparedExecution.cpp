#include "export/PreparedExecution.h"

#include <optional>
#include <vector>

namespace exportengine {

namespace {
// A value as it is bound and the placeholder that receives it. A text points
// into the statement, which outlives the execution.
struct Binding {
    const QString *text = nullptr; // else the UTF-8 text, else the integer
    qint64 integer = 0;
    QLatin1String placeholder;
    const char *utf8 = nullptr;
    qsizetype utf8Size = 0;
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

Binding QuotedBinding(const QString &text)
{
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
    // Unquoted texts are plain decimals (NumberValue), and a plain decimal this
    // short always reads as a finite real; only a longer one is read here
    // first, as reading a number through the locale is slow.
    constexpr qsizetype LongestSurelyFinite = 300;
    if (text.size() > LongestSurelyFinite) {
        bool numeric = false;
        text.toDouble(&numeric);
        if (!numeric)
            return std::nullopt;
    }
    return Binding{&text, 0, AsReal};
}

std::optional<Binding> BindingOf(const SqlValue &value)
{
    if (value.isInteger)
        return Binding{nullptr, value.integer, Plain};
    if (value.utf8)
        return Binding{nullptr, 0, Plain, value.utf8, value.utf8Size};
    return value.quoted ? QuotedBinding(value.text) : NumberBinding(value.text);
}

// The statement's text, made only for the trace.
template <typename Statement> QString TracedText(const Statement &statement)
{
    return exchangedb::StatementTraceOn() ? statement.Text() : QString();
}

// Binds the values in order and executes; a text that cannot be bound (one
// holding a NUL character) sends the statement text to the engine instead.
template <typename Statement>
void ExecuteBound(exchangedb::ExchangeConnection &connection, exchangedb::PreparedStatement &prepared,
                  const std::vector<Binding> &bindings, const Statement &statement)
{
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding &binding = bindings[i];
        if (binding.utf8) {
            prepared.BindUtf8(int(i), binding.utf8, binding.utf8Size);
        } else if (!binding.text) {
            prepared.BindInteger(int(i), binding.integer);
        } else if (!prepared.BindText(int(i), *binding.text)) {
            connection.Execute(statement.Text());
            return;
        }
    }
    connection.ExecutePrepared(prepared, TracedText(statement));
}

void AppendIdentity(QByteArray &form, const QString &text)
{
    const quintptr identity = quintptr(text.constData());
    form.append(reinterpret_cast<const char *>(&identity), sizeof identity);
}

char KindOf(const Binding &binding)
{
    return binding.placeholder == AsReal ? 'r' : 'p';
}

// The bindings of the values in order, nullopt when one of them cannot be bound.
std::optional<std::vector<Binding>> BindingsOf(const std::vector<SqlValue> &values, size_t extra = 0)
{
    std::vector<Binding> bindings;
    bindings.reserve(values.size() + extra);
    for (const SqlValue &value : values) {
        const std::optional<Binding> binding = BindingOf(value);
        if (!binding)
            return std::nullopt;
        bindings.push_back(*binding);
    }
    return bindings;
}
} // namespace

exchangedb::PreparedStatement *StatementForms::Find(const QByteArray &form) const
{
    const auto found = m_forms.find(form);
    return found == m_forms.end() ? nullptr : found->second.statement;
}

void StatementForms::Add(const QByteArray &form, const QStringList &texts, exchangedb::PreparedStatement *statement)
{
    m_forms.insert_or_assign(form, Entry{texts, statement});
}

void ExecuteInsert(exchangedb::ExchangeConnection &connection, StatementForms &forms, const InsertStatement &statement)
{
    const std::optional<std::vector<Binding>> bindings = BindingsOf(statement.Values());
    if (!bindings) {
        connection.Execute(statement.Text());
        return;
    }
    QByteArray form;
    form.reserve(qsizetype(2 * sizeof(quintptr) + bindings->size()));
    AppendIdentity(form, statement.Head());
    AppendIdentity(form, statement.Closing());
    const qsizetype kindsFrom = form.size();
    form.resize(kindsFrom + qsizetype(bindings->size()));
    char *kinds = form.data() + kindsFrom;
    for (const Binding &binding : *bindings)
        *kinds++ = KindOf(binding);
    exchangedb::PreparedStatement *prepared = forms.Find(form);
    if (!prepared) {
        QString sql = statement.Head();
        sql += QLatin1String(" Values (");
        for (size_t i = 0; i < bindings->size(); ++i) {
            if (i > 0)
                sql += u',';
            sql += (*bindings)[i].placeholder;
        }
        sql += statement.Closing();
        prepared = connection.Prepared(sql);
        if (!prepared) {
            connection.Execute(statement.Text());
            return;
        }
        forms.Add(form, {statement.Head(), statement.Closing()}, prepared);
    }
    ExecuteBound(connection, *prepared, *bindings, statement);
}

void ExecuteUpdate(exchangedb::ExchangeConnection &connection, StatementForms &forms, const UpdateStatement &statement)
{
    std::optional<std::vector<Binding>> bindings = BindingsOf(statement.Values(), 1);
    const std::optional<Binding> itemId = BindingOf(statement.ItemId());
    if (!bindings || !itemId) {
        connection.Execute(statement.Text());
        return;
    }
    bindings->push_back(*itemId);
    const QStringList &columns = statement.Columns();
    QByteArray form;
    form.reserve((columns.size() + 1) * (sizeof(quintptr) + 1) + 1);
    AppendIdentity(form, statement.Head());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        AppendIdentity(form, columns.at(i));
        form.append(KindOf((*bindings)[size_t(i)]));
    }
    form.append(KindOf(*itemId));
    exchangedb::PreparedStatement *prepared = forms.Find(form);
    if (!prepared) {
        QString sql = statement.Head();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                sql += u',';
            sql += columns.at(i);
            sql += u'=';
            sql += (*bindings)[size_t(i)].placeholder;
        }
        sql += QLatin1String(" Where FItemID = ");
        sql += itemId->placeholder;
        prepared = connection.Prepared(sql);
        if (!prepared) {
            connection.Execute(statement.Text());
            return;
        }
        forms.Add(form, QStringList{statement.Head()} + columns, prepared);
    }
    ExecuteBound(connection, *prepared, *bindings, statement);
}

} // namespace exportengine
