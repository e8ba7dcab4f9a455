#include "jet/JetExchange.h"

namespace jet {

JetExchange::JetExchange(const QString &path, int codepage, const ReaderWait &wait)
    : m_path(path)
    , m_reading(ReadJetFile(path, codepage, wait))
{
}

exchangedb::StructureCheck JetExchange::Check() const
{
    return exchangedb::CheckExchangeImage(m_reading.image, m_path);
}

std::unique_ptr<exchangedb::ExchangeConnection> JetExchange::Open() const
{
    return exchangedb::OpenExchangeImage(m_reading.image, m_path);
}

} // namespace jet
