#pragma once
#include "host/Error.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Jet 3 and Jet 4 exchange files, read by the reader executable beside the
// component (paview-jet-reader) in a process of its own: with an empty
// environment, limits on its CPU time, memory and output, and a time-out.
// Whatever the reader does on a damaged file (a crash, a loop, a blow-up of
// its memory, an output cut short) ends as a refused file with its reason.
namespace jet {

// True when the file at path begins as a Jet 3 or Jet 4 file does, whatever
// its name; false for any other file and for one that cannot be read.
bool IsJetFile(const QString &path);

// The bounds of one reading. The time-out comes before the CPU limit and the
// memory watched before the address space the system grants, so that the
// reason told is the one the reader met.
struct ReaderLimits {
    int timeoutMs = 600'000;
    int cpuSeconds = 660;
    // Resident memory: a base, and bytes per byte of the file (the reader
    // holds the file and the database it makes of it).
    qint64 memoryBase = qint64(512) << 20;
    int memoryPerFileByte = 4;
    // Output: the database is smaller than the file it comes from.
    qint64 outputBase = qint64(64) << 20;
    int outputPerFileByte = 2;
};
// The limits of the readings that follow (tests make them small).
void SetReaderLimits(const ReaderLimits &limits);
ReaderLimits CurrentReaderLimits();
// The reader executable run (tests put one in its place that misbehaves on
// purpose); empty: the one beside the component.
void SetReaderProgram(const QString &program);

// What the caller does while the reader works: pump turns the user
// interface; stopRequested true ends the reading.
struct ReaderWait {
    std::function<void()> pump;
    std::function<bool()> stopRequested;
};

// The database a reading made of a Jet file.
struct JetReading {
    int version = 0;  // 3 or 4
    int codepage = 0; // the code page Jet 3 text was read in; 0 for Jet 4
    QByteArray image; // an SQLite exchange database
};

// A Jet file that could not be read: number host::ErrProvider and a
// description in the user's language naming the file and the cause.
class JetReadError : public host::Error {
public:
    JetReadError(const QString &description, bool stopped = false);
    // True when the caller asked the reading to stop.
    bool stopped() const { return m_stopped; }

private:
    bool m_stopped;
};

// Reads the Jet file at path with the reader; codepage: that of Jet 3 text,
// or 0 for the one the file's header gives. Raises JetReadError.
JetReading ReadJetFile(const QString &path, int codepage, const ReaderWait &wait);

// "Jet 4 文件" or "Jet 3 文件（代码页 936）" in the user's language.
QString FormatName(int version, int codepage);

} // namespace jet
