#pragma once
#include "account/AccountBackend.h"
#include "sqlite/Statement.h"

#include <memory>

namespace account {

// A statement of the SQLite layer as an account statement: executed with its
// values bound by position, its first row stepped to by Execute.
class SqliteStatement final : public AccountStatement {
public:
    explicit SqliteStatement(std::unique_ptr<sqlite::Statement> statement);

    void Execute(std::span<const host::Value *const> values) override;
    bool Next() override;
    host::Value Value(int column) const override;
    void Finish() override;

private:
    // Fetched: a row is fetched but not yet moved to (the first one, after Execute).
    enum class State { Done, Fetched, Row };

    std::unique_ptr<sqlite::Statement> m_statement;
    State m_state = State::Done;
};

} // namespace account
