#pragma once
#include "account/AccountBackend.h"
#include "postgres/Statement.h"

namespace account {

// A statement prepared on the server as an account statement: its values go
// as the server's texts, its rows come whole with the answer.
class PostgresStatement final : public AccountStatement {
public:
    // Prepares sql, its "?" marks written as the server's $1, $2, ...
    PostgresStatement(postgres::Connection &connection, const QString &sql);

    void Execute(std::span<const host::Value *const> values) override;
    bool Next() override;
    host::Value Value(int column) const override;
    void Finish() override;

private:
    postgres::Statement m_statement;
    postgres::Result m_result;
    int m_row = -1;
};

} // namespace account
