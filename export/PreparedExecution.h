#pragma once
#include "export/SqlStatement.h"
#include "exchangedb/ExchangeDb.h"

#include <QByteArray>
#include <QStringList>
#include <unordered_map>

// Executes the export's statements through a prepared statement per form,
// cached with the connection, with the values bound. The rows stored, the
// errors raised and the statement trace are those of the statement text: a
// quoted value is bound as the text it quotes; an unquoted number is bound as
// the integer or as the real number that the engine reads from its literal
// (a real through CAST(? AS REAL), which reads a text as the engine reads a
// numeric literal); a value that cannot be bound like that (a Null left empty
// in an unquoted place, a text holding a NUL character) sends the statement
// text to the engine, which stores or rejects it as it always did.
namespace exportengine {

// The prepared statements of one connection by the form of their statements:
// the identity of the fixed texts (head, closing, column names) and the kind
// of each placeholder. Finding a form so costs no statement text; the texts
// are held, so that their identity cannot pass to other texts.
class StatementForms {
public:
    exchangedb::PreparedStatement *Find(const QByteArray &form) const;
    void Add(const QByteArray &form, const QStringList &texts, exchangedb::PreparedStatement *statement);
    void Clear() { m_forms.clear(); }

private:
    struct Entry {
        QStringList texts;
        exchangedb::PreparedStatement *statement = nullptr;
    };
    std::unordered_map<QByteArray, Entry> m_forms;
};

void ExecuteInsert(exchangedb::ExchangeConnection &connection, StatementForms &forms,
                   const InsertStatement &statement);
void ExecuteUpdate(exchangedb::ExchangeConnection &connection, StatementForms &forms,
                   const UpdateStatement &statement);

} // namespace exportengine
