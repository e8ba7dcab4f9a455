#include "suite/TextPrintDialog.h"

#include "host/Error.h"
#include "host/Files.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <unistd.h>

namespace suite {

QString PrintFontFamily()
{
    return QStringLiteral("Noto Sans CJK SC");
}

void PrintTextTo(QPrinter &printer, const QString &title, const QString &text)
{
    // A PDF of the log holds personal data: made readable by its owner only
    // before the printer writes it (the printer keeps the mode of a file that
    // is there). When it cannot be made, the printer meets the cause itself.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        if (const int fd = host::OpenPrivateFile(printer.outputFileName()); fd >= 0)
            ::close(fd);
    }
    QTextDocument document;
    QFont font(PrintFontFamily(), 10);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    QTextBlockFormat titleBlock;
    titleBlock.setAlignment(Qt::AlignHCenter);
    titleBlock.setBottomMargin(12);
    QTextCharFormat titleChars;
    titleChars.setFont(QFont(PrintFontFamily(), 14, QFont::Bold));
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(title, titleChars);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The lines come separated by "\r\n"; each becomes a paragraph that wraps.
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(body);
    // Without a page size of its own the document is laid out on the printer's
    // pages, with their numbers at the foot.
    document.print(&printer);
}

void PrintTextToPdf(const QString &title, const QString &text, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    PrintTextTo(printer, title, text);
    if (!QFileInfo(path).isFile())
        throw host::Error(host::ErrProvider, QStringLiteral("cannot write the PDF file '%1'").arg(path),
                          host::ProgIdTextPrint);
}

void TextPrintNotation::SetMaxBuf(qint32 size)
{
    m_maxBuf = size;
    if (size > 0)
        m_text.reserve(size);
}

void TextPrintNotation::SetText(const QString &text)
{
    m_text = text;
}

void TextPrintNotation::ShowDialog(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &title](QPrinter *target) { PrintTextTo(*target, title, m_text); });
    dialog.exec();
}

} // namespace suite
