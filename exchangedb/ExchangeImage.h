#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/Secret.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

// Exchange databases as bytes in memory: what a sealed file holds.
namespace exchangedb {

// The bytes of an exchange database open in memory (OpenExchangeImage), as a
// file of it would hold them; valid while the connection stays open and
// unchanged. Raises host::Error.
QByteArrayView ImageOf(ExchangeConnection &connection);

// The bytes of the exchange file at path, read through the provider as an
// import reads it (rows still in a write-ahead log included), in the
// rollback-journal form that opens in memory. A database larger than a
// sealed file holds is refused (CheckSealable). Raises host::Error.
QByteArray ReadExchangeImage(const QString &path);

// Writes the bytes of an exchange database to target, sealed with the
// passphrase or, without one, plain; through a draft beside the target that
// takes its place once it is whole (ExchangeDraft.h), so that an old target
// stays until then. Refuses the targets an export refuses. Raises host::Error.
void WriteExchangeImage(QByteArrayView image, const QString &target, const Passphrase *passphrase);

// The contents of a sealed exchange file, opened with its passphrase and held
// in memory only (PlainImage); the check and the import read them as they
// read a plain file.
class UnsealedExchange {
public:
    // Raises SealError (SealedFile.h) when the file cannot be opened.
    UnsealedExchange(const QString &path, const Passphrase &passphrase);
    UnsealedExchange(const UnsealedExchange &) = delete;
    UnsealedExchange &operator=(const UnsealedExchange &) = delete;

    const QString &path() const { return m_path; }
    QByteArrayView image() const { return m_image->view(); }
    // The structure check of the contents (CheckExchangeImage).
    StructureCheck Check() const;
    // The contents opened read-only for an import, read where they lie; the
    // connection holds them until it closes. Raises host::Error.
    std::unique_ptr<ExchangeConnection> Open() const;

private:
    QString m_path;
    std::shared_ptr<const PlainImage> m_image;
};

} // namespace exchangedb
