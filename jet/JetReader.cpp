/*
 * Reads a Jet file by running a separate reader program with an empty environment, resource limits
 * set in the child before it starts, and standard input taken from the null device. While the
 * reader runs, the code polls it about every 20 ms: it collects standard output and stops the
 * reader when the output size, resident memory, elapsed time or a stop request goes past its
 * bound. The output is then parsed by the protocol: a greeting line, then either a refusal or
 * failure line or a "jet <version> <codepage>" line, then "image <bytes>", the image itself and
 * "end\n". The limits and the program path are process-wide and are set through SetReaderLimits
 * and SetReaderProgram; each read copies them once when it starts.
 */
#include "jet/JetReader.h"
#include "jet/JetReaderProtocol.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The sanitized mark is set by either compiler's address-sanitizer test. It keeps the sanitizers'
// options in the reader's environment and leaves out the address-space limit.
#define PAVIEW_READER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PAVIEW_READER_SANITIZED 1
#endif

namespace jet {

namespace {
// A function-local static that holds default ReaderLimits until SetReaderLimits replaces it.
// ReadJetFile copies it at the start, so a change made during a read does not affect that read.
ReaderLimits &Limits()
{
    static ReaderLimits limits;
    return limits;
}

// An empty value means that ReaderPath falls back to the program in the component folder.
QString &ReaderProgram()
{
    static QString program;
    return program;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString L(const char *text)
{
    return host::LocalizeText(QString::fromUtf8(text));
}

// Rounds up to whole MiB: 1 byte gives 1, 1048576 gives 1 and 1048577 gives 2.
QString Megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

// The reason of a refusal the reader gave (JetReaderProtocol.h), in the
// user's language.
QString RefusalText(const QString &file, const QByteArray &code, const QStringList &d)
{
    // A detail that is missing comes back as an empty string from QStringList::value, so a short
    // detail list still fills the message without going out of range.
    auto at = [&d](int i) { return d.value(i); };
    if (code == "not-jet")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”不是 Jet 3 或 Jet 4 数据库。")).arg(file);
    if (code == "too-large")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”超过 Jet 数据库可有的大小，不能读取。")).arg(file);
    if (code == "size")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”的长度（%2 字节）不是整页（每页 %3 字节）：文件不完整，可能被截断。"))
            .arg(file, at(0), at(1));
    if (code == "beyond-end")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”引用了第 %2 页，但文件只有 %3 页：文件不完整，可能被截断。"))
            .arg(file, at(0), at(1));
    if (code == "codepage")
        return L(QT_TRANSLATE_NOOP("ntv", "不能按代码页 %2 读取“%1”中的文字。")).arg(file, at(0));
    if (code == "catalog")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”的表目录已损坏。")).arg(file);
    if (code == "missing-table")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中没有表 %2，不是完整的工资基础数据库。")).arg(file, at(0));
    if (code == "duplicate-table")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中有多个名为 %2 的表（不分大小写）。")).arg(file, at(0));
    if (code == "definition")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 的定义已损坏。")).arg(file, at(0));
    if (code == "usage-map")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 的页面分配表缺失或已损坏。")).arg(file, at(0));
    if (code == "foreign-page")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 的页面分配表所列第 %3 页不是该表的数据页：文件已损坏。"))
            .arg(file, at(0), at(1));
    if (code == "row")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 第 %3 页上的记录已损坏。")).arg(file, at(0), at(1));
    if (code == "row-count")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 应有 %3 条记录，实际读到 %4 条：文件已损坏或不完整。"))
            .arg(file, at(0), at(1), at(2));
    if (code == "duplicate-column")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 有多个名为 %3 的字段（不分大小写）。")).arg(file, at(0), at(1));
    if (code == "column-type")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 的字段 %3 是 %4 类型，工资基础数据库没有这种字段。"))
            .arg(file, at(0), at(1), at(2));
    if (code == "long-value")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 的长文本已损坏（页面链断开、循环或与记录的长度不符）。"))
            .arg(file, at(0), at(1));
    if (code == "too-long")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 的长文本超过允许的长度。")).arg(file, at(0), at(1));
    // A "text" refusal whose third detail is not "0" is reported as a codepage problem, with that
    // detail as the codepage. With "0" it falls through to the Unicode message below.
    if (code == "text" && at(2) != QLatin1String("0"))
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 的文字不能按代码页 %4 读取；文件头所记的代码页可能不对，"
                                          "可另选代码页再读。"))
            .arg(file, at(0), at(1), at(2));
    if (code == "text")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 的文字不是有效的 Unicode 文字。"))
            .arg(file, at(0), at(1));
    if (code == "number")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 有一个不是数的数值。")).arg(file, at(0), at(1));
    if (code == "date")
        return L(QT_TRANSLATE_NOOP("ntv", "“%1”中表 %2 字段 %3 有一个不在 100 至 9999 年间的日期。"))
            .arg(file, at(0), at(1));
    if (code == "image")
        return L(QT_TRANSLATE_NOOP("ntv", "不能由“%1”生成交换数据库：%2。")).arg(file, at(0));
    // Any code that is not listed above gets this generic message.
    return L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”的程序给出了无法识别的结果。")).arg(file);
}

[[noreturn]] void Fail(const QString &description, bool stopped = false)
{
    throw JetReadError(description, stopped);
}

// The output of a reading that ended with exit status 0, 1 or 2; the image
// is taken out of it without a copy.
JetReading ParseOutput(const QString &file, QByteArray &out, int exitCode)
{
    // Every malformed shape of output below ends with this one message.
    const QString cutShort = L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”的程序输出不完整，文件没有读入。")).arg(file);
    qsizetype at = 0;
    // Returns the bytes up to the next '\n' and moves at past it. When no newline is left it
    // returns nullopt, which compares unequal to any expected line.
    auto line = [&out, &at]() -> std::optional<QByteArray> {
        const qsizetype end = out.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        QByteArray text = out.mid(at, end - at);
        at = end + 1;
        return text;
    };
    if (line() != QByteArray(jetprotocol::Greeting))
        Fail(cutShort);
    const std::optional<QByteArray> first = line();
    if (!first)
        Fail(cutShort);
    // A refusal counts only with exit code 1. "refused size\t1000\t4096" gives the code "size" and
    // the details ["1000", "4096"].
    if (exitCode == 1 && first->startsWith("refused ")) {
        const QList<QByteArray> parts = first->mid(8).split('\t');
        QStringList details;
        for (qsizetype i = 1; i < parts.size(); ++i)
            details << QString::fromUtf8(parts.at(i));
        Fail(RefusalText(file, parts.value(0), details));
    }
    if (exitCode == 2 && first->startsWith("failed "))
        Fail(L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”的程序不能读取它：%2。"))
                 .arg(file, QString::fromUtf8(first->mid(7))));
    // Otherwise the line must be "jet <version> <codepage>", for example "jet 3 936", followed by
    // "image <bytes>". Exit code 0 is required here, so exit 1 or 2 without its matching line
    // counts as cut short.
    const QList<QByteArray> format = first->split(' ');
    const std::optional<QByteArray> size = line();
    if (exitCode != 0 || format.size() != 3 || format.at(0) != "jet" || !size || !size->startsWith("image "))
        Fail(cutShort);
    JetReading reading;
    reading.version = format.at(1).toInt();
    reading.codepage = format.at(2).toInt();
    bool whole = false;
    const qsizetype bytes = size->mid(6).toLongLong(&whole);
    // The image must fill exactly the rest of the output except the 4-byte "end\n". If the header
    // lines end at offset 30 and bytes is 1000, the output must be 1034 bytes long.
    if (!whole || bytes <= 0 || at + bytes + 4 != out.size() || out.right(4) != "end\n")
        Fail(cutShort);
    // The header and trailer are cut from out in place and the buffer is moved into the reading,
    // so the image is not copied again.
    out.remove(0, at);
    out.chop(4);
    reading.image = std::move(out);
    return reading;
}

// Appends what the reader wrote since the last call to out, straight into
// out's storage: a chunk of its own per call (readAllStandardOutput) is fresh
// memory of several megabytes each time, whose pages cost a fault each and
// whose bytes are copied once more.
void TakeOutput(QProcess &reader, QByteArray &out)
{
    const qint64 available = reader.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype had = out.size();
    // The buffer grows by all available bytes, then shrinks back to what read actually returned. A
    // negative result leaves out as it was before the call.
    out.resize(had + qsizetype(available));
    const qint64 got = reader.read(out.data() + had, available);
    out.resize(had + qsizetype(qMax<qint64>(got, 0)));
}

// Resident memory of a running process, from the system's account of it.
qint64 ResidentBytes(qint64 pid)
{
    // The second field of /proc/<pid>/statm is the resident size in pages, multiplied here by the
    // page size. If the file cannot be opened the result is 0, so the memory check passes that
    // round.
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/statm";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    const QList<QByteArray> fields = QByteArray(text, got > 0 ? got : 0).split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// SetReaderProgram's value wins; otherwise the reader is the program named paview-jet-reader in
// the component folder.
QString ReaderPath()
{
    if (!ReaderProgram().isEmpty())
        return ReaderProgram();
    return exchangedb::EnsureBackslash(host::ComponentFolder()) + QStringLiteral("paview-jet-reader");
}

// An empty environment: libmdb reads several variables (MDBPATH makes it look
// for a missing file in other folders, MDBOPTS, MDB_JET3_CHARSET, MDBICONV),
// and none may change what it reads. A sanitized build keeps the sanitizers'
// options.
QProcessEnvironment ReaderEnvironment()
{
    QProcessEnvironment environment;
#ifdef PAVIEW_READER_SANITIZED
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS")}) {
        if (inherited.contains(name))
            environment.insert(name, inherited.value(name));
    }
#endif
    return environment;
}
} // namespace

JetReadError::JetReadError(const QString &description, bool stopped)
    : host::Error(host::ErrProvider, description, QStringLiteral("Jet reader"))
    , m_stopped(stopped)
{
}

// Replaces the process-wide limits; every later ReadJetFile uses them, and CurrentReaderLimits
// returns them.
void SetReaderLimits(const ReaderLimits &limits)
{
    Limits() = limits;
}

ReaderLimits CurrentReaderLimits()
{
    return Limits();
}

void SetReaderProgram(const QString &program)
{
    ReaderProgram() = program;
}

// Needs at least 0x18 readable bytes. Byte 0 must be zero, the 15 bytes from offset 4 must be
// "Standard Jet DB", byte 0x14 must be 0 or 1, and the three bytes after it must be zero. Anything
// else, including a folder or a file that cannot be opened, gives false.
bool IsJetFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(0x18);
    if (head.size() < 0x18 || head.at(0) != 0 || head.mid(4, 15) != "Standard Jet DB")
        return false;
    const char version = head.at(0x14);
    return (version == 0 || version == 1) && head.mid(0x15, 3) == QByteArray(3, '\0');
}

// Every version other than 4 gets the Jet 3 name, with the codepage in it.
QString FormatName(int version, int codepage)
{
    if (version == 4)
        return L(QT_TRANSLATE_NOOP("ntv", "Jet 4 文件"));
    return L(QT_TRANSLATE_NOOP("ntv", "Jet 3 文件（代码页 %1）")).arg(codepage);
}

JetReading ReadJetFile(const QString &path, int codepage, const ReaderWait &wait)
{
    const QString file = Shown(path);
    const ReaderLimits limits = Limits();
    const qint64 fileBytes = QFileInfo(path).size();
    // Both bounds grow with the file's size. With a memoryBase of 64 MiB, a memoryPerFileByte of 4
    // and a 10 MiB file, the memory limit is 104 MiB.
    const qint64 memoryLimit = limits.memoryBase + limits.memoryPerFileByte * fileBytes;
    const qint64 outputLimit = limits.outputBase + limits.outputPerFileByte * fileBytes;

    QStringList arguments{QStringLiteral("--template"), exchangedb::TemplatePath()};
    if (codepage != 0)
        arguments << QStringLiteral("--codepage") << QString::number(codepage);
    arguments << path;
    QProcess reader;
    reader.setProgram(ReaderPath());
    reader.setArguments(arguments);
    reader.setProcessEnvironment(ReaderEnvironment());
    reader.setStandardInputFile(QProcess::nullDevice());
    const int cpuSeconds = limits.cpuSeconds;
    // Computed in the parent because the modifier runs in the child. A 104 MiB memory limit gives
    // 2 × 104 + 256 = 464 MiB of address space.
    const rlim_t addressSpace = rlim_t(memoryLimit) * 2 + (rlim_t(256) << 20);
    // Runs in the reader's process before it starts: system calls only.
    reader.setChildProcessModifier([cpuSeconds, addressSpace] {
        // On Linux the soft CPU limit sends SIGXCPU and the hard limit, one second later, kills
        // the process. Either way the exit is abnormal and is reported after the loop. Setting the
        // file-size limit to 0 keeps the reader from writing to any file, PR_SET_PDEATHSIG kills
        // it if this process dies, and PR_SET_NO_NEW_PRIVS keeps it from gaining privileges.
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        // A core dump would put the personal data of the file on disk.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &none);
#ifndef PAVIEW_READER_SANITIZED
        // A sanitizer reserves far more address space than it uses; there
        // the resident memory watched below is the limit.
        const rlimit memory{addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
#else
        (void)addressSpace;
#endif
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    });

    reader.start();
    if (!reader.waitForStarted(10'000))
        Fail(L(QT_TRANSLATE_NOOP("ntv", "不能启动读取 Jet 文件的程序“%1”：%2。"))
                 .arg(Shown(ReaderPath()), reader.errorString()));

    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Kills the reader, waits up to 5 s and throws. stopped is true only for a stop the caller
    // asked for.
    auto stop = [&reader](const QString &why, bool stopped = false) {
        reader.kill();
        reader.waitForFinished(5'000);
        Fail(why, stopped);
    };
    for (;;) {
        // Output is taken even on the pass that sees the end, so the last bytes join out before
        // the loop breaks.
        const bool finished = reader.waitForFinished(20);
        TakeOutput(reader, out);
        // Standard error is drained and dropped on every pass, so that its buffer is emptied as
        // the reader writes.
        reader.readAllStandardError(); // libmdb's warnings, and nothing else, go there
        // Output size is checked before the finished test, so an oversized output is refused even
        // from a reader that has already ended.
        if (out.size() > outputLimit)
            stop(L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”得到的数据超过 %2 MB，已中止读取，文件没有读入。"))
                     .arg(file, Megabytes(outputLimit)));
        if (finished || reader.state() == QProcess::NotRunning)
            break;
        if (ResidentBytes(reader.processId()) > memoryLimit)
            stop(L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”所需内存超过 %2 MB，已中止读取，文件没有读入。"))
                     .arg(file, Megabytes(memoryLimit)));
        // The message gives whole seconds: a timeoutMs of 90500 shows as 90.
        if (clock.elapsed() > limits.timeoutMs)
            stop(L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”超过 %2 秒仍未完成，已中止读取，文件没有读入。"))
                     .arg(file)
                     .arg(limits.timeoutMs / 1000));
        // Both callbacks are optional. pump runs after every check on each pass.
        if (wait.stopRequested && wait.stopRequested())
            stop(L(QT_TRANSLATE_NOOP("ntv", "已停止读取 Jet 文件“%1”。")).arg(file), true);
        if (wait.pump)
            wait.pump();
    }
    // A crash or an exit code above 2 is reported as an abnormal end. Codes 0 to 2 go on to
    // ParseOutput.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() > 2)
        Fail(L(QT_TRANSLATE_NOOP("ntv", "读取 Jet 文件“%1”的程序异常终止，文件没有读入；文件可能已损坏。")).arg(file));
    return ParseOutput(file, out, reader.exitCode());
}

} // namespace jet
