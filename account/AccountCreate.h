#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace account {

// Size of a demo account: employees, departments, banks, and user-defined
// columns per item class (departments, employees, banks).
struct DemoSize {
    int employees = 200;
    int departments = 20;
    int banks = 5;
    int udf = 3;
    // Told the employees made so far, every thousandth and when all are made;
    // the employees are most of a large demo account's making.
    std::function<void(int done, int total)> progress{};
};

// Largest sizes a demo account accepts.
inline constexpr int MaxDemoItems = 10'000'000;
inline constexpr int MaxDemoUserColumns = 200;

// Creates a new payroll account file at `file`: the current schema with the
// fixed contents every account holds, and a realistic demo account on top when
// `demo` is given. Refuses a path that exists, and never leaves a half-made
// account behind: the account is built in a private temporary file in the
// same folder, flushed and then renamed into place. Raises host::Error with a
// clear description on any failure.
// A server location (postgresql://user@host:port/dbname) builds the account in
// that existing database instead, in one transaction; a database that holds
// an account already is refused.
void CreateAccount(const QString &file, const std::optional<DemoSize> &demo = std::nullopt);

} // namespace account
