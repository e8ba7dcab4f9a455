/*
 * Obtains the passphrase of a sealed exchange file and builds the source that check and import
 * read. ReadPassphrase goes through FromAnySource, which tries three sources in order:
 * --passphrase-file, then PAVIEW_PASSPHRASE, then a hidden prompt when standard input is a
 * terminal. When none is available, it is wrong usage. Each source refuses an empty passphrase and
 * keeps the bytes in SecretBytes. CommandSource decides in its constructor whether the path is a
 * Jet file, a sealed file or a plain one. Check and Open then dispatch on whichever member it
 * filled.
 */
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/PassphraseStrength.h"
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
// Matched as a prefix of raw environ entries; sizeof counts the terminating zero, hence the
// subtraction in PassphraseInEnvironment.
const char PassphraseVariable[] = "PAVIEW_PASSPHRASE";
// Longer than any passphrase a person types; a key file of random bytes fits.
constexpr std::size_t MostPassphraseBytes = 4096;

// Taken by value and returned, so the secret bytes are moved through rather than held twice.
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
    // O_CLOEXEC keeps the descriptor out of any program started later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取密码文件 %1：%2"))
                   .arg(path, host::DescribeFileError(errno)));
    // One byte more than the limit, so that reading it proves the file too long. A file of 4096
    // bytes plus "\n" reads 4097 bytes and is refused, although its passphrase alone would fit.
    exchangedb::SecretBytes bytes(MostPassphraseBytes + 1);
    std::size_t length = 0;
    int error = 0;
    // Stops when the buffer is full, at end of file (read returns 0) or on an error. A read
    // interrupted by a signal (EINTR) is retried.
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
    // Removes one "\n" and then one "\r". "pass\r\n" becomes "pass", while "pass\n\n" keeps one
    // "\n" as part of the passphrase.
    if (length > 0 && bytes.data()[length - 1] == '\n')
        --length;
    if (length > 0 && bytes.data()[length - 1] == '\r')
        --length;
    // A file holding only a line break ends with length 0 and is refused by Checked.
    return Checked(exchangedb::Passphrase(std::move(bytes), length));
}

// The value of PAVIEW_PASSPHRASE where the process keeps it; nullptr when unset.
char *PassphraseInEnvironment()
{
    // Returns a pointer into the process's own entry, just past "=". The check for '=' keeps a
    // variable such as PAVIEW_PASSPHRASE_X from matching.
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
    // The text is copied into secret memory before Wipe overwrites it in place.
    const std::size_t length = std::strlen(value);
    exchangedb::SecretBytes bytes(length);
    std::memcpy(bytes.data(), value, length);
    exchangedb::Wipe(value, length);
    ::unsetenv(PassphraseVariable);
    return Checked(exchangedb::Passphrase(std::move(bytes), length));
}

// Typed on the terminal, unseen; a new file's twice, the two compared.
exchangedb::Passphrase FromTerminal(PassphraseUse use, const QString &file)
{
    // A passphrase that opens a file is asked for once; only a new one is confirmed.
    if (use == PassphraseUse::OpenFile)
        return Checked(ReadHiddenLine(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "加密的交换文件 %1 的密码：")).arg(file), MostPassphraseBytes));
    exchangedb::Passphrase first = Checked(
        ReadHiddenLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "请为加密的交换文件 %1 设置密码：")).arg(file),
                       MostPassphraseBytes));
    // The second entry skips Checked: an empty confirmation differs in length from the non-empty
    // first entry, so it is refused as a mismatch.
    const exchangedb::Passphrase second =
        ReadHiddenLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "再次输入密码：")), MostPassphraseBytes);
    // Lengths are compared first, so memcmp only runs over equal lengths.
    if (second.length() != first.length() || std::memcmp(second.data(), first.data(), first.length()) != 0)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "两次输入的密码不一致。")));
    return first;
}

exchangedb::Passphrase FromAnySource(const QCommandLineParser &parser, PassphraseUse use, const QString &file)
{
    // --passphrase-file takes precedence. PAVIEW_PASSPHRASE is then neither read nor wiped from
    // the environment.
    if (parser.isSet(QStringLiteral("passphrase-file")))
        return FromFile(RequiredValue(parser, QStringLiteral("passphrase-file")));
    if (char *value = PassphraseInEnvironment())
        return FromEnvironment(value);
    if (StandardInputIsTerminal())
        return FromTerminal(use, file);
    FailUsage(host::LocalizeText(
        QT_TRANSLATE_NOOP("ntv", "需要密码：加上 --passphrase-file FILE，或设置环境变量 PAVIEW_PASSPHRASE")));
}
} // namespace

void AddPassphraseOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("passphrase-file"),
                      QStringLiteral("Reads the passphrase of a sealed exchange file from FILE (else from the "
                                     "environment variable PAVIEW_PASSPHRASE, else asks for it on the terminal)."),
                      QStringLiteral("FILE")});
}

// Looks for the variable without copying or wiping it.
bool PassphraseInEnvironmentIsSet()
{
    return PassphraseInEnvironment() != nullptr;
}

exchangedb::Passphrase ReadPassphrase(const QCommandLineParser &parser, PassphraseUse use, const QString &file)
{
    // Only a passphrase for a new file gets a strength check.
    exchangedb::Passphrase passphrase = FromAnySource(parser, use, file);
    // Told, not refused: the choice of the passphrase is the user's.
    if (use == PassphraseUse::NewFile &&
        exchangedb::EstimateStrength(passphrase) == exchangedb::PassphraseStrength::Weak)
        PrintError(host::LocalizeText(QT_TRANSLATE_NOOP(
            "ntv", "警告：这个密码强度弱，别人很容易猜出；文件照样加密。请考虑改用更长、不常见的词组。")));
    return passphrase;
}

CommandSource::CommandSource(const QString &path, const QCommandLineParser &parser) : m_path(path)
{
    // A Jet file is turned into an in-memory database by the reader; m_sealed stays empty.
    if (jet::IsJetFile(path)) {
        m_jet = ReadJetExchange(path, JetCodepage(parser));
        return;
    }
    // A plain file leaves both members null: Check reads the path itself and Open returns nullptr.
    if (!exchangedb::IsSealedFile(path))
        return;
    // The passphrase is asked for here, so a wrong one is refused before any check or import
    // begins.
    try {
        m_sealed =
            std::make_unique<exchangedb::UnsealedExchange>(path, ReadPassphrase(parser, PassphraseUse::OpenFile, path));
    } catch (const exchangedb::SealError &error) {
        Refuse(error.description());
    }
}

exchangedb::StructureCheck CommandSource::Check() const
{
    // The Jet member is tested first, then the sealed one, matching the order the constructor
    // used.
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
