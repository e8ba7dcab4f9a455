#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the built paview executable as a script would.
namespace clitest {

struct CliResult {
    bool finished = false; // exited normally (not by a signal, not timed out)
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString Out() const { return QString::fromUtf8(out); }
    QString Err() const { return QString::fromUtf8(err); }
};

QString PaviewBinary();
QString TemplateFile();

// The test's environment without any display: the command line must not need one.
QProcessEnvironment HeadlessEnvironment();

// Runs paview with the arguments and waits for its end.
CliResult RunPaview(const QStringList &arguments, const QProcessEnvironment &environment = HeadlessEnvironment());

// Makes an account with "paview account create"; fails the test when it cannot.
bool CreateAccount(const QString &file, const QStringList &options = {});

} // namespace clitest
