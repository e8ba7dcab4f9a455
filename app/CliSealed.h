#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/Secret.h"
#include "jet/JetExchange.h"

#include <QString>
#include <memory>

class QCommandLineParser;

// Sealed exchange files on the command line. A passphrase comes from the file
// of --passphrase-file, from the environment variable PAVIEW_PASSPHRASE or,
// on a terminal, from the user's typing; never from the command line itself,
// which other users of the machine can read.
namespace app {

// --passphrase-file F
void AddPassphraseOption(QCommandLineParser &parser);

// True when PAVIEW_PASSPHRASE is set.
bool PassphraseInEnvironmentIsSet();

// Whether the passphrase opens a sealed file or seals a new one.
enum class PassphraseUse { OpenFile, NewFile };

// The passphrase of --passphrase-file (its one closing line break left out),
// else of PAVIEW_PASSPHRASE, which is then wiped from the environment, else,
// when standard input is a terminal, typed there unseen (for a new file
// twice); file is what the prompt names. Wrong usage when none of them gives
// it; refused when the file cannot be read, the passphrase is empty or the
// two entries differ. A weak passphrase for a new file is warned of on
// standard error.
exchangedb::Passphrase ReadPassphrase(const QCommandLineParser &parser, PassphraseUse use, const QString &file);

// --jet-codepage N: the code page of a Jet 3 file's text, for a file whose
// header names another (CliConvert.cpp).
void AddJetCodepageOption(QCommandLineParser &parser);
// The code page --jet-codepage gives, 0 without it; wrong usage for one that
// is not a number from 1 to 65535.
int JetCodepage(const QCommandLineParser &parser);
// Reads a Jet file with the reader, saying on standard error in which format
// it was read; refused with the reason when it cannot be read, stopped
// (ExitStopped) on Ctrl-C.
std::unique_ptr<jet::JetExchange> ReadJetExchange(const QString &path, int codepage);

// The exchange file that check or import reads. A sealed one is opened with
// ReadPassphrase when the object is made (refused with the reason when it
// cannot be) and read from memory, as is the database the reader makes of a
// Jet file; a plain one where it lies.
class CommandSource {
public:
    CommandSource(const QString &path, const QCommandLineParser &parser);

    exchangedb::StructureCheck Check() const;
    // The contents for an import, or nullptr for a plain file, which the
    // import opens itself. Raises host::Error.
    std::unique_ptr<exchangedb::ExchangeConnection> Open() const;

private:
    QString m_path;
    std::unique_ptr<exchangedb::UnsealedExchange> m_sealed;
    std::unique_ptr<jet::JetExchange> m_jet;
};

} // namespace app
