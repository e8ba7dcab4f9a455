#include "suite/MessageBoxes.h"
#include "host/Localize.h"

#include <QApplication>
#include <QMessageBox>

namespace suite {

namespace {
// The box belongs to the modal dialog in front, else to the active window.
QWidget *BoxOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
} // namespace

QString MessageBoxes::LibraryTitle()
{
    return host::LocalizeText(QStringLiteral("Velmora提示"));
}

void MessageBoxes::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, LibraryTitle(), text, QMessageBox::Ok, BoxOwner());
    box.exec();
}

void MessageBoxes::ReportError(const host::Error &error)
{
    QMessageBox box(QMessageBox::Critical, LibraryTitle(), error.description(), QMessageBox::Ok, BoxOwner());
    box.setInformativeText(host::LocalizeText(QStringLiteral("错误号：")) + QString::number(error.number())
                           + QLatin1Char('\n') + host::LocalizeText(QStringLiteral("来源：")) + error.source());
    box.exec();
}

bool MessageBoxes::AskOkCancel(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, BoxOwner());
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

bool MessageBoxes::AskYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, BoxOwner());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace suite
