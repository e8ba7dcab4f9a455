// An exchange file given as bytes: opened in memory, checked, and when the
// check lets it through, imported into an empty account as a user would.
#include "FuzzSetup.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Error.h"
#include "import/ImportBaseData.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::Start(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), qsizetype(size));
    const exchangedb::StructureCheck check = exchangedb::CheckExchangeImage(image, QStringLiteral("input.mdb"));
    if (check.verdict == exchangedb::CheckVerdict::Refused)
        return 0;
    // An empty account of its own for every input.
    const QString account = fuzz::FreshAccount();
    host::Dictionary params = fuzz::ImportParams();
    std::unique_ptr<exchangedb::ExchangeConnection> source;
    try {
        source = exchangedb::OpenExchangeImage(image, QStringLiteral("input.mdb"));
    } catch (const host::Error &) {
        return 0; // refused on the second opening only when the process ran out of something
    }
    importengine::RunImport(params, host::RunContext{}, std::move(source));
    return 0;
}
