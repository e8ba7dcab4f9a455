#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/Secret.h"

#include <QString>
#include <memory>

class QCommandLineParser;

// Sealed exchange files on the command line. A passphrase comes from the file
// of --passphrase-file or from the environment variable PAVIEW_PASSPHRASE,
// never from the command line itself, which other users of the machine can read.
namespace app {

// --passphrase-file F
void AddPassphraseOption(QCommandLineParser &parser);

// The passphrase of --passphrase-file (its one closing line break left out),
// else of PAVIEW_PASSPHRASE, which is then wiped from the environment. Wrong
// usage when neither is given; refused when the file cannot be read or the
// passphrase is empty.
exchangedb::Passphrase ReadPassphrase(const QCommandLineParser &parser);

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
