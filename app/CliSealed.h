#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/Secret.h"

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

// The exchange file that check or import reads. A sealed one is opened with
// ReadPassphrase when the object is made (refused with the reason when it
// cannot be) and read from memory; a plain one where it lies.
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
};

} // namespace app
