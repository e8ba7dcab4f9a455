#pragma once
#include "exchangedb/ExchangeDb.h"
#include "jet/JetReader.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace jet {

// The exchange database of a Jet file, made by the reader and held in memory
// from the structure check to the end of the import; the check and the import
// read it where it lies, as they read the contents of a sealed file.
class JetExchange {
public:
    // Reads the file (ReadJetFile); raises JetReadError.
    JetExchange(const QString &path, int codepage, const ReaderWait &wait);

    const QString &path() const { return m_path; }
    const QByteArray &image() const { return *m_image; }
    int version() const { return m_version; }
    int codepage() const { return m_codepage; }
    // The format read, "Jet 4 文件" or "Jet 3 文件（代码页 936）".
    QString formatName() const { return FormatName(m_version, m_codepage); }

    // The structure check of the database, as of any exchange file.
    exchangedb::StructureCheck Check() const;
    // The database opened read-only for an import; the connection holds the
    // bytes until it closes, whatever becomes of this object. Raises host::Error.
    std::unique_ptr<exchangedb::ExchangeConnection> Open() const;

private:
    JetExchange(const QString &path, JetReading reading);

    QString m_path;
    int m_version;
    int m_codepage;
    std::shared_ptr<const QByteArray> m_image;
};

} // namespace jet
