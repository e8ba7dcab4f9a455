#pragma once
#include "history/HistoryEntry.h"
#include "host/Dictionary.h"
#include "host/RunResult.h"

#include <QByteArray>
#include <functional>

namespace history {

// What the caller of a run knows of it before it starts, beyond its
// parameter dictionary.
struct RunFacts {
    Direction direction = Direction::Export;
    bool sealedFile = false;
};

// Runs an export or an import and keeps its entry in the history of the
// account it runs on: written before the run starts, completed and sealed
// when it ends, each in a statement of its own outside the run's own
// transaction, so that what the run rolls back leaves the entry. The file's
// SHA-256 is taken of the bytes an import reads (on another thread, while it
// runs), and of those a completed export wrote. A run is never made to fail by its entry:
// when the entry cannot be written, the log ends with a line that says why.
// A host whose suite keeps no history (no object under ProgIdTransferHistory)
// runs as before.
host::RunResult RecordedRun(const host::Dictionary &params, const RunFacts &facts,
                            const std::function<host::RunResult()> &run);

// The SHA-256 of a file's bytes in lower-case hex, read in pieces; empty
// when it cannot be read.
QString FileSha256(const QString &path);

} // namespace history
