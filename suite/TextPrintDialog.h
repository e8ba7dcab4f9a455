#pragma once
#include "host/SuiteContracts.h"

#include <QString>

class QPrinter;

namespace suite {

// The font the printed texts use: one that shows Chinese.
QString PrintFontFamily();

// Lays the text out under the title (lines wrapped to the page, pages numbered
// at the foot) and prints it on the printer.
void PrintTextTo(QPrinter &printer, const QString &title, const QString &text);

// Prints the text under the title into a PDF file, without a dialog; raises
// host::Error when the file cannot be written.
void PrintTextToPdf(const QString &title, const QString &text, const QString &path);

// "TextPrint.Notation": shows a print preview of the text under the title, from
// which it is printed on the chosen printer or to a PDF file. "MaxBuf" sets the
// room reserved for the text; a longer text is still printed whole.
class TextPrintNotation : public host::TextPrint {
public:
    void SetMaxBuf(qint32 size) override;
    void SetText(const QString &text) override;
    void ShowDialog(const QString &title) override;

    qint32 MaxBuf() const { return m_maxBuf; }
    const QString &Text() const { return m_text; }

private:
    qint32 m_maxBuf = 0;
    QString m_text;
};

} // namespace suite
