/*
 * Translates a Designer form in place and sets its fonts. LoadFrmResStrings builds one
 * TextTranslator for the form and passes it to the form, to each widget below it and to each
 * action below it. TranslateWidget and TranslateAction choose text properties by class and hand
 * each to TextTranslator::Apply as a reader and writer pair; Apply consults the module's catalog.
 * SetFrmFont picks a family through FormFontFamily and sets it on the form and on those children
 * that carry a font of their own.
 */
#include "suite/FormTextLoader.h"
#include "suite/TextCatalogLoader.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

namespace suite {

namespace {
// Module used when the caller names none; SetFrmFont always uses it for the font choice.
const QString DefaultModule = QStringLiteral("ntv");

// Translates one text property: reads it, and writes it back only when the
// catalog has another text for it, so that no change signal fires for nothing.
// A text is looked up in the form's own context first (the class of its
// Designer form, which uic gives the form as object name), then in the
// module's context, where the texts of the code and of forms built in code are.
class TextTranslator {
public:
    TextTranslator(QString module, QString language, QString formContext)
        : m_module(std::move(module))
        , m_language(std::move(language))
        , m_formContext(std::move(formContext))
        , m_active(HasCatalog(m_module, m_language))
    {
    }

    template <class Read, class Write>
    void Apply(Read read, Write write) const
    {
        if (!m_active)
            return; // no catalog (Simplified Chinese): the design stays
        const QString design = read();
        // Empty texts are never looked up, so an empty design stays empty.
        if (design.isEmpty())
            return;
        QString translation;
        // With no form object name, only the module's context is tried.
        if (!m_formContext.isEmpty())
            translation = TranslateLiteral(m_module, m_language, m_formContext, design);
        // A null result counts as no entry in the form's context, and the module's context is
        // tried next.
        if (translation.isNull())
            translation = TranslateLiteral(m_module, m_language, m_module, design);
        // The write is skipped when the translation equals the design, as for a text the catalog
        // maps to itself.
        if (!translation.isNull() && translation != design)
            write(translation);
    }

private:
    QString m_module;
    QString m_language;
    QString m_formContext;
    bool m_active;
};

// The four tips apply to every widget; each cast below adds the properties of one widget class,
// and list items are translated one index at a time.
void TranslateWidget(QWidget *w, const TextTranslator &tr)
{
    tr.Apply([w] { return w->windowTitle(); }, [w](const QString &t) { w->setWindowTitle(t); });
    tr.Apply([w] { return w->toolTip(); }, [w](const QString &t) { w->setToolTip(t); });
    tr.Apply([w] { return w->statusTip(); }, [w](const QString &t) { w->setStatusTip(t); });
    tr.Apply([w] { return w->whatsThis(); }, [w](const QString &t) { w->setWhatsThis(t); });

    if (auto *button = qobject_cast<QAbstractButton *>(w))
        tr.Apply([button] { return button->text(); }, [button](const QString &t) { button->setText(t); });
    if (auto *label = qobject_cast<QLabel *>(w))
        tr.Apply([label] { return label->text(); }, [label](const QString &t) { label->setText(t); });
    if (auto *group = qobject_cast<QGroupBox *>(w))
        tr.Apply([group] { return group->title(); }, [group](const QString &t) { group->setTitle(t); });
    if (auto *menu = qobject_cast<QMenu *>(w))
        tr.Apply([menu] { return menu->title(); }, [menu](const QString &t) { menu->setTitle(t); });
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        tr.Apply([edit] { return edit->text(); }, [edit](const QString &t) { edit->setText(t); });
        tr.Apply([edit] { return edit->placeholderText(); }, [edit](const QString &t) { edit->setPlaceholderText(t); });
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        tr.Apply([plain] { return plain->toPlainText(); }, [plain](const QString &t) { plain->setPlainText(t); });
        tr.Apply([plain] { return plain->placeholderText(); },
                 [plain](const QString &t) { plain->setPlaceholderText(t); });
    }
    // Only a rich text edit's place-holder is translated; its document keeps its design.
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        tr.Apply([rich] { return rich->placeholderText(); }, [rich](const QString &t) { rich->setPlaceholderText(t); });
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tr.Apply([tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            tr.Apply([tabs, i] { return tabs->tabToolTip(i); },
                     [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    }
    if (auto *box = qobject_cast<QToolBox *>(w)) {
        for (int i = 0; i < box->count(); ++i)
            tr.Apply([box, i] { return box->itemText(i); }, [box, i](const QString &t) { box->setItemText(i, t); });
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            tr.Apply([combo, i] { return combo->itemText(i); },
                     [combo, i](const QString &t) { combo->setItemText(i, t); });
    }
}

void TranslateAction(QAction *a, const TextTranslator &tr)
{
    tr.Apply([a] { return a->text(); }, [a](const QString &t) { a->setText(t); });
    tr.Apply([a] { return a->toolTip(); }, [a](const QString &t) { a->setToolTip(t); });
    tr.Apply([a] { return a->statusTip(); }, [a](const QString &t) { a->setStatusTip(t); });
}
} // namespace

QString FormFontFamily(const QString &moduleName, const QString &language)
{
    // The code is trimmed and upper-cased before comparison, so " cht" counts as "CHT".
    const QString code = language.trimmed().toUpper();
    if (code == QLatin1String("CHT"))
        return QStringLiteral("Noto Sans CJK TC");
    // An empty code, CHS, or a language without a catalog for the module all get the Simplified
    // Chinese family, since the texts then stay Chinese.
    if (code.isEmpty() || code == QLatin1String("CHS") || !HasCatalog(moduleName, code))
        return QStringLiteral("Noto Sans CJK SC");
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void FormTextLoader::LoadFrmResStrings(QWidget *form, const QString &language, const QString &,
                                       const QString &moduleName, QObject *)
{
    if (!form)
        return;
    // Here the language is only trimmed; its case goes to HasCatalog and TranslateLiteral as
    // given.
    const TextTranslator tr(moduleName.isEmpty() ? DefaultModule : moduleName, language.trimmed(), form->objectName());
    TranslateWidget(form, tr);
    // findChildren walks the whole tree below the form, so nested widgets are reached as well as
    // direct children.
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets)
        TranslateWidget(w, tr);
    const QList<QAction *> actions = form->findChildren<QAction *>();
    for (QAction *a : actions)
        TranslateAction(a, tr);
}

void FormTextLoader::SetFrmFont(QWidget *form, const QString &language)
{
    if (!form)
        return;
    const QString family = FormFontFamily(DefaultModule, language);
    // The form keeps its other font settings and takes the family and a fixed point size; children
    // that inherit its font follow it.
    QFont font = form->font();
    font.setFamily(family);
    font.setPointSize(FormFontPointSize);
    form->setFont(font);
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // A widget without WA_SetFont inherits the form's font and needs nothing; one with its own
        // font would otherwise keep its old family.
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont own = w->font();
        own.setFamily(family);
        w->setFont(own);
    }
}

} // namespace suite
