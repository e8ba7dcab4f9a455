// The exchange provider's connection string parser, with any text.
#include "exchangedb/ConnectionString.h"
#include "host/Error.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Invalid UTF-8 bytes become replacement characters, so every input reaches the parser as some
    // text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        // A refused string throws host::Error, and the catch below takes that as an expected
        // outcome.
        const exchangedb::ConnectionSettings settings = exchangedb::ParseConnectionString(text);
        // What parses is rebuilt and parses the same.
        const QString again = exchangedb::BuildConnectionString(settings.dataSource, settings.systemDatabase,
                                                                settings.userId, settings.password);
        const exchangedb::ConnectionSettings reparsed = exchangedb::ParseConnectionString(again);
        // If any of the four fields changes across the rebuild and reparse, the trap stops the run
        // and the fuzzer reports it as a crash.
        if (reparsed.dataSource != settings.dataSource || reparsed.systemDatabase != settings.systemDatabase ||
            reparsed.userId != settings.userId || reparsed.password != settings.password)
            __builtin_trap();
    } catch (const host::Error &) {
    }
    return 0;
}
