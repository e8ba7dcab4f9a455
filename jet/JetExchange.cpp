/*
 * Holds the exchange image of a Jet file, read once, in memory that is shared through a pointer.
 * The structure check reads that image, and each connection that Open makes keeps its own share of
 * it.
 */
#include "jet/JetExchange.h"

namespace jet {

JetExchange::JetExchange(const QString &path, int codepage, const ReaderWait &wait)
    : JetExchange(path, ReadJetFile(path, codepage, wait))
{
}

JetExchange::JetExchange(const QString &path, JetReading reading)
    : m_path(path)
    , m_version(reading.version)
    , m_codepage(reading.codepage)
    , m_image(std::make_shared<const QByteArray>(std::move(reading.image)))
{
}

exchangedb::StructureCheck JetExchange::Check() const
{
    return exchangedb::CheckExchangeImage(*m_image, m_path);
}

std::unique_ptr<exchangedb::ExchangeConnection> JetExchange::Open() const
{
    std::unique_ptr<exchangedb::ExchangeConnection> connection = exchangedb::OpenExchangeImage(*m_image, m_path);
    // Because the connection keeps a share of the bytes, they outlive this object for as long as
    // the connection is open.
    connection->KeepImage(m_image);
    return connection;
}

} // namespace jet
