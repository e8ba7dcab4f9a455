#pragma once
#include "export/SqlStatement.h"
#include "exchangedb/ExchangeDb.h"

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

void ExecuteInsert(exchangedb::ExchangeConnection &connection, const InsertStatement &statement);
void ExecuteUpdate(exchangedb::ExchangeConnection &connection, const UpdateStatement &statement);

} // namespace exportengine
