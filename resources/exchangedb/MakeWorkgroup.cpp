// Build tool: writes the workgroup information file SYSTEM.MDA (format in
// exchangedb/WorkgroupFile.h) with the exchange account, its rights and the
// salted hash of its built-in password.
//
//   paview_make_workgroup OUTPUT                      the built-in password
//   paview_make_workgroup --password-stdin OUTPUT     the first line of standard
//                                                     input (for an installation
//                                                     whose setting differs)
//
// It prints nothing but errors, and never the password.
#include "exchangedb/WorkgroupFile.h"
#include "exchangedb/WorkgroupSecret.h"

#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {
int Fail(const QString &text)
{
    std::fprintf(stderr, "paview_make_workgroup: %s\n", qPrintable(text));
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool fromStdin = arguments.removeAll(QStringLiteral("--password-stdin")) > 0;
    if (arguments.size() != 1)
        return Fail(QStringLiteral("usage: paview_make_workgroup [--password-stdin] OUTPUT"));

    QString password = exchangedb::DefaultWorkgroupPassword();
    if (fromStdin) {
        QTextStream input(stdin);
        password = input.readLine();
        if (password.isEmpty())
            return Fail(QStringLiteral("no password on standard input"));
    }
    const exchangedb::WorkgroupAccount account = exchangedb::MakeWorkgroupAccount(
        exchangedb::WorkgroupAccountName(), password, exchangedb::WorkgroupAccountRights());

    QSaveFile file(arguments.first());
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file.errorString());
    file.write(exchangedb::FormatWorkgroupFile({account}));
    if (!file.commit())
        return Fail(file.errorString());
    return 0;
}
