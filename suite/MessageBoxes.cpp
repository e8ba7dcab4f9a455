/*
 * Shows the suite's message boxes with button texts in the user's language. Each box runs modally
 * under BoxOwner's window and has its standard buttons renamed through StandardButtonText before
 * exec. AskToGoBack instead adds two buttons whose texts the caller gives. The Ask functions turn
 * the button that closed the box into a bool.
 */
#include "suite/MessageBoxes.h"
#include "host/Localize.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace suite {

namespace {
// The box belongs to the modal dialog in front, else to the active window.
QWidget *BoxOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Names every standard button of the box in the user's language.
void NameButtons(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        // QMessageBox and QDialogButtonBox share standard button values, so QMessageBox::Ok maps
        // to QDialogButtonBox::Ok.
        const auto standard = static_cast<QDialogButtonBox::StandardButton>(box.standardButton(button));
        // Buttons that StandardButtonText does not name keep Qt's own text.
        if (const QString text = StandardButtonText(standard); !text.isEmpty())
            button->setText(text);
    }
}
} // namespace

QString StandardButtonText(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "确定"));
    case QDialogButtonBox::Cancel: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "取消"));
    case QDialogButtonBox::Yes: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "是(&Y)"));
    case QDialogButtonBox::No: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "否(&N)"));
    case QDialogButtonBox::Close: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "关闭"));
    // Any other button gets an empty string, which NameButtons takes as leaving the text
    // unchanged.
    default: return QString();
    }
}

QString MessageBoxes::LibraryTitle()
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "Velmora提示"));
}

void MessageBoxes::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, LibraryTitle(), text, QMessageBox::Ok, BoxOwner());
    NameButtons(box);
    box.exec();
}

void MessageBoxes::ReportError(const host::Error &error)
{
    QMessageBox box(QMessageBox::Critical, LibraryTitle(), error.description(), QMessageBox::Ok, BoxOwner());
    box.setInformativeText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "错误号：")) + QString::number(error.number()) +
                           QLatin1Char('\n') + host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "来源：")) + error.source());
    NameButtons(box);
    box.exec();
}

bool MessageBoxes::AskOkCancel(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, BoxOwner());
    // Ok is the default, so Enter confirms; Esc picks Cancel, which returns false.
    box.setDefaultButton(QMessageBox::Ok);
    NameButtons(box);
    return box.exec() == QMessageBox::Ok;
}

bool MessageBoxes::AskYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, BoxOwner());
    // No is both default and escape, so neither Enter nor Esc answers Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    NameButtons(box);
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxes::AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn)
{
    // NoButton leaves only the two buttons added below, whose caller-given texts NameButtons would
    // not rename.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, BoxOwner());
    QPushButton *back = box.addButton(goBack, QMessageBox::RejectRole);
    QPushButton *on = box.addButton(goOn, QMessageBox::AcceptRole);
    back->setObjectName(QStringLiteral("btGoBack"));
    on->setObjectName(QStringLiteral("btGoOn"));
    // Going back is default and escape: anything but a click on the go-on button, closing the box
    // included, returns true.
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() != on;
}

} // namespace suite
