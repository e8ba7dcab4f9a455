#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace host {

// Lines of fields as CSV: UTF-8 with a byte order mark, so that a spreadsheet
// reads the Chinese texts; fields quoted where they hold a comma, a quote or
// a line break; lines end in CR LF.
QByteArray CsvText(const QList<QStringList> &lines);

// A CSV file opened (made when missing) before the work whose result it takes,
// so that a file that cannot be written refuses the work before it starts.
// Readable and writable by its owner only: it holds personal data.
class CsvFile {
public:
    // Raises host::Error naming the file and why it cannot be written.
    explicit CsvFile(QString path);
    ~CsvFile();
    CsvFile(const CsvFile &) = delete;
    CsvFile &operator=(const CsvFile &) = delete;

    // Replaces what the file holds with CsvText(lines) and flushes it to the
    // disk; raises host::Error naming the file and the cause.
    void Write(const QList<QStringList> &lines);

private:
    [[noreturn]] void Fail(const QString &cause) const;

    QString m_path;
    int m_fd;
};

} // namespace host
