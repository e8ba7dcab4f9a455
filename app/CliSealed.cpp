#include "app/CliSealed.h"
#include "app/CommandLine.h"
#include "exchangedb/SealedFile.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {
const char PassphraseVariable[] = "PAVIEW_PASSPHRASE";
// Longer than any passphrase a person types; a key file of random bytes fits.
constexpr std::size_t MostPassphraseBytes = 4096;

exchangedb::Passphrase Checked(exchangedb::Passphrase passphrase)
{
    if (passphrase.isEmpty())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "密码不能为空")));
    return passphrase;
}

// Read straight into secret memory; the line break an editor puts at the end
// of the file is no part of the passphrase.
exchangedb::Passphrase FromFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取密码文件 %1：%2"))
                   .arg(path, host::DescribeFileError(errno)));
    exchangedb::SecretBytes bytes(MostPassphraseBytes + 1);
    std::size_t length = 0;
    int error = 0;
    while (length < bytes.size()) {
        const ssize_t read = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            error = read < 0 ? errno : 0;
            break;
        }
        length += std::size_t(read);
    }
    ::close(fd);
    if (error != 0)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取密码文件 %1：%2"))
                   .arg(path, host::DescribeFileError(error)));
    if (length > MostPassphraseBytes)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "密码文件 %1 超过 %2 字节"))
                   .arg(path)
                   .arg(MostPassphraseBytes));
    if (length > 0 && bytes.data()[length - 1] == '\n')
        --length;
    if (length > 0 && bytes.data()[length - 1] == '\r')
        --length;
    return Checked(exchangedb::Passphrase(std::move(bytes), length));
}

// The value of PAVIEW_PASSPHRASE where the process keeps it; nullptr when unset.
char *PassphraseInEnvironment()
{
    const std::size_t nameLength = sizeof(PassphraseVariable) - 1;
    for (char **entry = ::environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, PassphraseVariable, nameLength) == 0 && (*entry)[nameLength] == '=')
            return *entry + nameLength + 1;
    }
    return nullptr;
}

// The variable's text is wiped where the process keeps it (and where the
// system shows the process's environment) and the variable removed, so that
// no program started later inherits it.
exchangedb::Passphrase FromEnvironment(char *value)
{
    const std::size_t length = std::strlen(value);
    exchangedb::SecretBytes bytes(length);
    std::memcpy(bytes.data(), value, length);
    exchangedb::Wipe(value, length);
    ::unsetenv(PassphraseVariable);
    return Checked(exchangedb::Passphrase(std::move(bytes), length));
}
} // namespace

void AddPassphraseOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("passphrase-file"),
                      QStringLiteral("Reads the passphrase of a sealed exchange file from FILE (else from the "
                                     "environment variable PAVIEW_PASSPHRASE)."),
                      QStringLiteral("FILE")});
}

exchangedb::Passphrase ReadPassphrase(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("passphrase-file")))
        return FromFile(RequiredValue(parser, QStringLiteral("passphrase-file")));
    if (char *value = PassphraseInEnvironment())
        return FromEnvironment(value);
    FailUsage(host::LocalizeText(
        QT_TRANSLATE_NOOP("ntv", "需要密码：加上 --passphrase-file FILE，或设置环境变量 PAVIEW_PASSPHRASE")));
}

CommandSource::CommandSource(const QString &path, const QCommandLineParser &parser) : m_path(path)
{
    if (jet::IsJetFile(path)) {
        m_jet = ReadJetExchange(path, JetCodepage(parser));
        return;
    }
    if (!exchangedb::IsSealedFile(path))
        return;
    try {
        m_sealed = std::make_unique<exchangedb::UnsealedExchange>(path, ReadPassphrase(parser));
    } catch (const exchangedb::SealError &error) {
        Refuse(error.description());
    }
}

exchangedb::StructureCheck CommandSource::Check() const
{
    if (m_jet)
        return m_jet->Check();
    return m_sealed ? m_sealed->Check() : exchangedb::CheckExchangeDb(m_path);
}

std::unique_ptr<exchangedb::ExchangeConnection> CommandSource::Open() const
{
    if (m_jet)
        return m_jet->Open();
    return m_sealed ? m_sealed->Open() : nullptr;
}

} // namespace app
