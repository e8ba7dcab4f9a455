/*
 * Builds statement shapes from value sources and writes them for each record through a
 * StatementPlan. The constructor finds each source's field position once and prepares the
 * placeholder text. Write reads the record's values into m_values, binds them and runs the
 * prepared statement. It sends the full text instead when nothing is prepared or a value cannot be
 * bound. Text renders the same values as literals, both for the trace and for that text path.
 */
#include "export/StatementPlan.h"
#include "export/ExportErrors.h"
#include "export/ValueText.h"
#include "exchangedb/ExchangeDb.h"

namespace exportengine {

ValueSource Number(const QString &field)
{
    return {ValueSource::Form::Number, field, {}};
}

ValueSource NumberOr(const QString &field, const host::Value &fallback)
{
    return {ValueSource::Form::Number, field, fallback};
}

ValueSource Quoted(const QString &field)
{
    return {ValueSource::Form::Quoted, field, {}};
}

ValueSource QuotedOr(const QString &field, const QString &fallback)
{
    return {ValueSource::Form::Quoted, field, fallback};
}

ValueSource Flag(const QString &field)
{
    return {ValueSource::Form::Flag, field, {}};
}

ValueSource Trimmed(const QString &field, const QString &fallback)
{
    return {ValueSource::Form::Trimmed, field, fallback};
}

ValueSource Formula(const QString &field)
{
    return {ValueSource::Form::Formula, field, {}};
}

ValueSource IsEdit()
{
    return {ValueSource::Form::IsEdit, QString(), {}};
}

// An insert shape has no columns, which is what IsUpdate tests.
StatementShape Insert(QString head, QString closing, QList<ValueSource> values)
{
    return {std::move(head), std::move(closing), {}, std::move(values)};
}

// The id becomes the last value, after one value per column. PlaceholderText puts the final "?"
// there, and Text reads it as m_values.back(). The closing stays empty.
StatementShape Update(QString head, QStringList columns, QList<ValueSource> values, ValueSource id)
{
    values.append(std::move(id));
    return {std::move(head), QString(), std::move(columns), std::move(values)};
}

namespace {
// The placeholder statement of a shape: its text with a "?" for every value.
QString PlaceholderText(const StatementShape &shape)
{
    // Example: an insert with three values gives head + " Values (?,?,?" + closing. An update with
    // columns A and B gives head + "A=?,B=? Where FItemID = ?".
    QString sql = shape.head;
    if (shape.IsUpdate()) {
        for (qsizetype i = 0; i < shape.columns.size(); ++i) {
            if (i > 0)
                sql += u',';
            sql += shape.columns.at(i) + QStringLiteral("=?");
        }
        return sql + QStringLiteral(" Where FItemID = ?");
    }
    sql += QLatin1String(" Values (");
    for (qsizetype i = 0; i < shape.values.size(); ++i)
        sql += i > 0 ? QStringLiteral(",?") : QStringLiteral("?");
    return sql + shape.closing;
}

SqlValue QuotedValue(const QString &text)
{
    return {text, true};
}

SqlValue IntegerValue(qint64 value)
{
    return {QString(), false, true, value};
}
} // namespace

StatementPlan::StatementPlan(exchangedb::ExchangeConnection &connection, host::RecordSet &set, qint32 isEdit,
                             StatementShape shape)
    : m_connection(connection)
    , m_set(set)
    , m_isEdit(isEdit)
    , m_shape(std::move(shape))
{
    // -1 marks IsEdit, which reads no field. A negative FieldIndex result for a name the set lacks
    // is stored as it is.
    for (const ValueSource &source : m_shape.values)
        m_positions.append(source.field.isEmpty() ? -1 : m_set.FieldIndex(source.field));
    // m_values is sized once here and overwritten in place for each record, so Text before the
    // first Write renders empty values.
    m_values.resize(size_t(m_shape.values.size()));
    try {
        // A refusal is caught and m_statement stays null, which sends every Write down the text
        // path.
        m_statement = m_connection.Prepare(PlaceholderText(m_shape));
    } catch (const host::Error &) {
        // Each record's statement then goes as text, so that the error is the
        // engine's own about that statement.
    }
}

StatementPlan::~StatementPlan() = default;

void StatementPlan::ReadValues()
{
    for (qsizetype i = 0; i < m_shape.values.size(); ++i) {
        const ValueSource &source = m_shape.values.at(i);
        const int position = m_positions.at(i);
        SqlValue &value = m_values[size_t(i)];
        if (source.form == ValueSource::Form::IsEdit) {
            value = IntegerValue(m_isEdit);
            continue;
        }
        // A field the set lacks raises the set's own error at its first read.
        if (position < 0)
            m_set.Field(source.field);
        if (source.form == ValueSource::Form::Quoted) {
            // The bytes point into the set's current record, so Write binds and runs them before
            // the set can move.
            const host::FieldUtf8 text = m_set.FieldText(position);
            if (text.kind == host::FieldUtf8::Kind::Text) {
                value = {QString(), true, false, 0, text.data, text.size};
                continue;
            }
            if (text.kind == host::FieldUtf8::Kind::Null) {
                value = QuotedValue(ValueText(source.fallback));
                continue;
            }
        }
        const host::Value field = m_set.FieldValue(position);
        // The fallback replaces only a Null, and only when one was given. Flag and Formula read
        // the field itself, so a fallback on them has no effect.
        const host::Value read = host::IsNull(field) && source.fallback.isValid() ? source.fallback : field;
        switch (source.form) {
        // May raise NotANumber. A Null without a fallback gives an empty unquoted value, which
        // Bind refuses.
        case ValueSource::Form::Number: value = NumberValue({source.field, read}); break;
        case ValueSource::Form::Quoted: value = QuotedValue(ValueText(read)); break;
        case ValueSource::Form::Flag: value = IntegerValue(IsTrue(field) ? 1 : 0); break;
        case ValueSource::Form::Trimmed: value = QuotedValue(host::TrimBlanks(ValueText(read))); break;
        case ValueSource::Form::Formula:
            // Line breaks travel as the marker "$ZZ$"; a lone CR or LF stays as it is.
            value =
                QuotedValue(RequiredText(field, source.field).replace(QStringLiteral("\r\n"), QStringLiteral("$ZZ$")));
            break;
        case ValueSource::Form::IsEdit: break;
        }
    }
}

bool StatementPlan::Bind()
{
    // Each value is bound at its index, which matches the order of the "?" in PlaceholderText. A
    // false return can leave earlier values bound, and Write then executes the text instead.
    for (size_t i = 0; i < m_values.size(); ++i) {
        const SqlValue &value = m_values[i];
        const int position = int(i);
        if (value.utf8) {
            m_statement->BindUtf8(position, QByteArrayView(value.utf8, value.utf8Size));
        } else if (value.isInteger) {
            m_statement->BindInteger(position, value.integer);
        } else if (value.quoted) {
            // The engine reads a statement's text only up to a NUL character.
            if (value.text.contains(QChar(0)))
                return false;
            m_statement->BindText(position, value.text);
        } else if (value.text.isEmpty()) {
            return false; // a Null in an unquoted place: the engine refuses the text
        } else if (value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            m_statement->BindInteger(position, 1);
        } else if (value.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            m_statement->BindInteger(position, 0);
        } else {
            // A plain decimal (NumberValue): every unquoted column has numeric
            // affinity, which reads the bound text as the engine reads the literal.
            m_statement->BindText(position, value.text);
        }
    }
    return true;
}

void StatementPlan::Write()
{
    // ReadValues may raise before anything is sent. The trace text is built only while tracing is
    // on.
    ReadValues();
    if (m_statement && Bind()) {
        m_connection.Run(*m_statement, exchangedb::StatementTraceOn() ? Text() : QString());
        return;
    }
    m_connection.Execute(Text());
}

QString StatementPlan::Text() const
{
    QString text = m_shape.head;
    if (m_shape.IsUpdate()) {
        for (qsizetype i = 0; i < m_shape.columns.size(); ++i) {
            if (i > 0)
                text += u',';
            // Example: column A holding the integer 5 and column B holding O'Brien, with id 7,
            // give head + "A=5,B='O''Brien' Where FItemID = 7". A Null number leaves "A=" with
            // nothing after it.
            text += m_shape.columns.at(i) + u'=' + SqlLiteral(m_values[size_t(i)]);
        }
        return text + QLatin1String(" Where FItemID = ") + SqlLiteral(m_values.back());
    }
    text += QLatin1String(" Values (");
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (i > 0)
            text += u',';
        text += SqlLiteral(m_values[i]);
    }
    return text + m_shape.closing;
}

} // namespace exportengine
