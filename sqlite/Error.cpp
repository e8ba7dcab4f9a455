#include "sqlite/Error.h"
#include "host/StorageErrors.h"

namespace sqlite {

Error::Error(int code, QString message, QString sql)
    : host::Error(host::ErrProvider, host::WithStorageCause(code, message), QStringLiteral("SQLite"))
    , m_code(code)
    , m_message(std::move(message))
    , m_sql(std::move(sql))
{
}

bool Error::storageFault() const
{
    return !host::StorageFailureCause(m_code).isEmpty();
}

} // namespace sqlite
