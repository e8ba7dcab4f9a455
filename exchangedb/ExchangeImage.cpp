/*
 * Moves exchange databases between files and byte images. ReadExchangeImage serialises a file
 * opened read-only into a byte array. WriteExchangeImage writes an image, sealed with a passphrase
 * or plain, into an empty draft and publishes it over the target. ImageOf exposes the bytes of a
 * connection held in memory without copying them. UnsealedExchange unseals a file once and shares
 * the plain image with every connection it opens.
 */
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/SealedFile.h"
#include "host/Localize.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"

#include <sqlite3.h>

namespace exchangedb {

namespace {
sqlite3 *HandleOf(ExchangeConnection &connection)
{
    return connection.handle();
}

// The number a pragma answers with; raises host::Error.
qint64 ValueOf(sqlite3 *h, const QString &pragma)
{
    sqlite::Statement statement(h, pragma);
    return statement.Step() ? statement.ColumnValue(0).toLongLong() : 0;
}

// Offsets 18 and 19 of an SQLite file: its write and read versions, 2 in
// write-ahead-log mode, 1 in rollback-journal mode. A database in memory
// cannot be in write-ahead-log mode.
constexpr qsizetype FileFormatVersions = 18;
} // namespace

QByteArrayView ImageOf(ExchangeConnection &connection)
{
    sqlite3_int64 size = 0;
    // NOCOPY returns SQLite's own buffer, which is null unless the database is held in memory. The
    // view lasts only while the connection stays open and unchanged.
    const unsigned char *bytes = sqlite3_serialize(HandleOf(connection), "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (!bytes)
        throw sqlite::Error(SQLITE_NOMEM, QStringLiteral("the database is not held in memory"));
    return QByteArrayView(bytes, qsizetype(size));
}

QByteArray ReadExchangeImage(const QString &path)
{
    const std::unique_ptr<ExchangeConnection> connection = OpenExchangeDb(path, Access::ReadOnly);
    sqlite3 *h = HandleOf(*connection);
    // Told before it is read, which would otherwise end in want of memory.
    CheckSealable(ValueOf(h, QStringLiteral("PRAGMA page_count")) * ValueOf(h, QStringLiteral("PRAGMA page_size")),
                  path);
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(h, "main", &size, 0);
    if (!bytes)
        throw sqlite::Error(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
    QByteArray image(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // Flag 0 made a copy owned by SQLite's allocator, so it is freed once its bytes are in the
    // array.
    sqlite3_free(bytes);
    // A file in write-ahead-log mode has 2 at offset 18. Both version bytes become 1 so that the
    // image can be opened in memory, and the size check keeps both offsets inside the image.
    if (image.size() > FileFormatVersions + 1 && image.at(FileFormatVersions) == 2) {
        image[FileFormatVersions] = 1;
        image[FileFormatVersions + 1] = 1;
    }
    return image;
}

void WriteExchangeImage(QByteArrayView image, const QString &target, const Passphrase *passphrase)
{
    // If sealing or writing throws, the draft's destructor removes the draft and the target stays
    // as it was.
    const std::unique_ptr<ExchangeDraft> draft = ExchangeDraft::CreateEmpty(TemplatePath(), target);
    if (passphrase)
        SealInto(draft->descriptor(), image, *passphrase, target);
    else
        WriteAll(draft->descriptor(), image, target);
    draft->Publish();
}

UnsealedExchange::UnsealedExchange(const QString &path, const Passphrase &passphrase)
    : m_path(path)
    , m_image(std::make_shared<const PlainImage>(Unseal(path, passphrase)))
{
}

StructureCheck UnsealedExchange::Check() const
{
    // The path serves as the name that the check's reason shows.
    return CheckExchangeImage(m_image->view(), m_path);
}

std::unique_ptr<ExchangeConnection> UnsealedExchange::Open() const
{
    std::unique_ptr<ExchangeConnection> connection = OpenExchangeImage(m_image->view(), m_path);
    // The connection shares the image, so its bytes stay alive while the connection reads them,
    // even after this object is gone.
    connection->KeepImage(m_image);
    return connection;
}

} // namespace exchangedb
