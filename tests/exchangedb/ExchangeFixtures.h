#pragma once
#include "host/Error.h"
#include "host/SuiteContracts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the code under test showed through "ClientUtil.Messages".
struct MessageLog {
    QStringList messages;
    QList<host::Error> errors;
    void Clear()
    {
        messages.clear();
        errors.clear();
    }
};

class RecordingMessages : public host::Messages {
public:
    explicit RecordingMessages(MessageLog &log) : m_log(log) {}
    void ShowMessage(const QString &text) override { m_log.messages.append(text); }
    void ReportError(const host::Error &error) override { m_log.errors.append(error); }
    bool AskOkCancel(const QString &, const QString &) override { return true; }

private:
    MessageLog &m_log;
};

namespace fixtures {

QString BuiltTemplate();
QString BuiltWorkgroupFile();

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);
// The file's names in a folder, sorted.
QStringList Listing(const QString &folder);

// Runs statements on a plain SQLite connection (no provider, no workgroup).
void RunSql(const QString &path, const QStringList &statements);
// The first column of every row of a query on a plain SQLite connection.
QVariantList QueryColumn(const QString &path, const QString &sql);

// Holds an exclusive lock on a database for its lifetime, as another program
// writing to it would.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString &path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;
    bool held() const { return m_held; }

private:
    QString m_name;
    bool m_held = false;
};

// Makes path a copy of the template whose write was interrupted: the file
// with the rows written so far and the hot journal beside it that SQLite
// would roll back. Returns false when it could not.
bool MakeInterruptedWrite(const QString &path);

// Sets or removes (empty value) the workgroup password setting.
void SetWorkgroupPasswordSetting(const QString &value);

} // namespace fixtures
