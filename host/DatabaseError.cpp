/*
 * Maps database failure codes to storage causes in the user's language and builds the errors that
 * carry a failure.
 */
#include "host/DatabaseError.h"
#include "host/Localize.h"

namespace host {

bool DbFailure::StorageFault() const
{
    return !StorageCause().isEmpty();
}

QString DbFailure::StorageCause() const
{
    // The codes of the statement itself fall through to the empty text. That empty text is what
    // makes StorageFault false for them.
    switch (code) {
    case DbCode::DiskFull: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘空间不足"));
    case DbCode::IoError: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘读写错误"));
    case DbCode::ReadOnly: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库是只读的"));
    case DbCode::Busy: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库正被另一个程序使用"));
    case DbCode::Corrupt: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库已损坏"));
    case DbCode::NoMemory: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "内存不足"));
    case DbCode::CannotOpen: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库文件不能打开"));
    case DbCode::ConnectionLost: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "与数据库服务器的连接已中断"));
    case DbCode::Statement:
    case DbCode::DuplicateKey:
    case DbCode::Constraint:
    case DbCode::ValueRefused:
    case DbCode::Other: break;
    }
    return QString();
}

QString DbFailure::Described() const
{
    const QString cause = StorageCause();
    if (cause.isEmpty())
        return message;
    // Example: Busy with the message "database is locked" gives the Busy cause, then the message
    // in full-width parentheses.
    return LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1（%2）")).arg(cause, message);
}

// The base Error is built before m_failure, so Described reads failure before it is moved from.
DatabaseError::DatabaseError(DbFailure failure, int number, const QString &source)
    : Error(number, failure.Described(), source)
    , m_failure(std::move(failure))
{
}

// The raiser's own wording replaces the description, while code and StorageFault still answer from
// the failure.
DatabaseError::DatabaseError(DbFailure failure, int number, QString description, QString source)
    : Error(number, std::move(description), std::move(source))
    , m_failure(std::move(failure))
{
}

} // namespace host
