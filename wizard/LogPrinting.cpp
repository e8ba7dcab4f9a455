/*
 * Builds and prints a wizard's run log. RunLogTitle and PrintHeader give the title and the lines
 * above the log, and PrintableText turns the box's line breaks into "\r\n". PrintRunLog joins
 * header and text, hands them to a newly created text printing component, and reports any failure
 * instead of letting it leave the call.
 */
#include "wizard/LogPrinting.h"

#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Messages.h"
#include "host/SuiteContracts.h"
#include "host/Value.h"

#include <QDateTime>

namespace wizard {

QString RunLogTitle(RunDirection direction)
{
    return direction == RunDirection::Export ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "工资基础数据引出结果"))
                                             : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "工资基础数据引入结果"));
}

QString PrintableText(const QString &boxText)
{
    QString text = boxText;
    // Turning "\r\n" into "\n" first keeps existing pairs from becoming "\r\r\n". For example,
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString PrintHeader(const QString &accountLocation, const QString &exchangeFile, const QDateTime &printed)
{
    // Each header line is a label, its value and "\r\n". The closing "\r\n" adds the empty line
    // between header and log.
    const QString line = QStringLiteral("%1%2\r\n");
    return line.arg(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套：")),
                    host::AccountLocationShown(accountLocation)) +
           line.arg(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "基础数据库：")), exchangeFile) +
           line.arg(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "打印时间：")),
                    printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
           QStringLiteral("\r\n");
}

void PrintRunLog(const QString &header, const QString &boxText, const QString &title)
{
    const QString text = header + PrintableText(boxText);
    try {
        const auto printer = host::CreateObject<host::TextPrint>(host::ProgIdTextPrint);
        printer->SetMaxBuf(host::TextLength(text) + 500);
        printer->SetText(text);
        printer->ShowDialog(title);
    } catch (const host::Error &error) {
        host::ReportError(error);
    } catch (const std::exception &error) {
        host::ReportError(
            host::Error(host::ErrCannotCreateObject, QString::fromLocal8Bit(error.what()), host::ProgIdTextPrint));
    }
}

} // namespace wizard
