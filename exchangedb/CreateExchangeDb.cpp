/*
 * Path helpers for files beside the component, and the entry point that turns a parameter
 * dictionary into the export's draft.
 */
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeDraft.h"
#include "host/Error.h"
#include "host/Files.h"

#include <QDir>

namespace exchangedb {

// An empty path gives the separator alone.
QString EnsureBackslash(const QString &path)
{
    if (path.endsWith(QDir::separator()))
        return path;
    return path + QDir::separator();
}

QString TemplatePath()
{
    return EnsureBackslash(host::ComponentFolder()) + QStringLiteral("PaBaseData.bak");
}

std::unique_ptr<ExchangeDraft> CreateExchangeDb(const host::Dictionary &params)
{
    try {
        // A missing ObjectFile yields an empty target, which Create refuses as blank.
        return ExchangeDraft::Create(params.GetValue(QStringLiteral("SourceFile"), QString()).toString(),
                                     params.GetValue(QStringLiteral("ObjectFile"), QString()).toString());
    } catch (const host::Error &) {
        // A host::Error passes unchanged. Any other std::exception becomes a path or file access
        // error, and anything else propagates as it is.
        throw;
    } catch (const std::exception &error) {
        throw host::Error(host::ErrPathFileAccess, QString::fromLocal8Bit(error.what()),
                          QStringLiteral("CreateExchangeDb"));
    }
}

} // namespace exchangedb
