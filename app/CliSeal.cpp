// paview encrypt and paview decrypt: an exchange file sealed with a
// passphrase, and back to the plain database for a user who needs it.
#include "app/CliRun.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/SealedFile.h"
#include "host/Localize.h"
#include "host/Messages.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace app {

namespace {
struct Files {
    QString from;
    QString to;
};

// FILE --to TARGET [--passphrase-file F] [--language L]; the target may not be
// the file read.
Files ParseFiles(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                 const QString &description)
{
    parser.setApplicationDescription(description);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The exchange database file to read."));
    parser.addOption(
        {QStringLiteral("to"), QStringLiteral("The file to write (replaced when it exists)."), QStringLiteral("FILE")});
    AddPassphraseOption(parser);
    AddLanguageOption(parser);
    if (!ParseArguments(parser, command, arguments))
        return {};
    ExpectPositionalArguments(parser, 1);
    const QString to = RequiredValue(parser, QStringLiteral("to"));
    Files files{ExistingFile(parser.positionalArguments().constFirst()), TargetPath(to)};
    if (QFileInfo(files.from).canonicalFilePath() == QFileInfo(files.to).canonicalFilePath())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--to 与要读取的文件是同一个文件；请另选一个文件")));
    return files;
}

void TellWritten(const QString &text, const Files &files)
{
    WriteStandardOutput((host::LocalizeText(text).arg(files.from, files.to) + u'\n').toUtf8());
}
} // namespace

int RunEncryptCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const Files files = ParseFiles(parser, QStringLiteral("encrypt"), arguments,
                                   QStringLiteral("Seals an exchange database file with a passphrase."));
    if (files.from.isEmpty())
        return ExitCompleted;
    if (exchangedb::IsSealedFile(files.from))
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1 已经是加密的交换文件")).arg(files.from));
    // Only an exchange database is sealed; one of an unfinished export keeps its mark.
    if (const exchangedb::StructureCheck check = exchangedb::CheckExchangeDb(files.from);
        check.verdict == exchangedb::CheckVerdict::Refused) {
        host::ShowMessage(check.reason);
        return ExitFailed;
    }
    // Read first: a database that a sealed file cannot hold is refused before a passphrase is asked for.
    const QByteArray image = exchangedb::ReadExchangeImage(files.from);
    const exchangedb::Passphrase passphrase = ReadPassphrase(parser, PassphraseUse::NewFile, files.to);
    exchangedb::WriteExchangeImage(image, files.to, &passphrase);
    TellWritten(QT_TRANSLATE_NOOP("ntv", "%1：已加密写入 %2"), files);
    return ExitCompleted;
}

int RunDecryptCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const Files files = ParseFiles(parser, QStringLiteral("decrypt"), arguments,
                                   QStringLiteral("Writes the plain exchange database of a sealed file."));
    if (files.from.isEmpty())
        return ExitCompleted;
    if (!exchangedb::IsSealedFile(files.from))
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1 不是加密的交换文件")).arg(files.from));
    try {
        const exchangedb::UnsealedExchange sealed(files.from,
                                                  ReadPassphrase(parser, PassphraseUse::OpenFile, files.from));
        exchangedb::WriteExchangeImage(sealed.image(), files.to, nullptr);
    } catch (const exchangedb::SealError &error) {
        Refuse(error.description());
    }
    TellWritten(QT_TRANSLATE_NOOP("ntv", "%1：已解密写入 %2"), files);
    return ExitCompleted;
}

} // namespace app
