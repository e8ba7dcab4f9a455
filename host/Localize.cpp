/*
 * Translates texts and form captions into the login language through loader objects created by
 * ProgID, and installs Qt's own catalogs. The loaders and the font language are created on first
 * use and kept in one function-local state until ResetLocalizeState. LocalizeText reads the
 * language from the login property string on each call. PendingError is the caller's error record,
 * which LocalizeText saves and puts back.
 */
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace host {

namespace {
const QString ResourceModule = QStringLiteral("ntv");

struct LocalizeState {
    std::unique_ptr<TextLoader> textLoader;
    std::unique_ptr<FormLoader> formLoader;
    QString fontLanguage;
};

LocalizeState &State()
{
    static LocalizeState state;
    return state;
}

// Created once and shared by LoadFormTexts and SetFormFont; when creation throws, nothing is held
// and the next call tries again.
FormLoader &HeldFormLoader()
{
    if (!State().formLoader)
        State().formLoader = CreateObject<FormLoader>(ProgIdFormLoader);
    return *State().formLoader;
}
// Qt's name of a login language's locale; empty for a code without one.
QString QtLocaleName(const QString &language)
{
    const QString code = language.trimmed().toUpper();
    // Codes are compared trimmed and upper-cased, so " chs " also gives zh_CN.
    if (code.isEmpty() || code == QLatin1String("CHS"))
        return QStringLiteral("zh_CN");
    if (code == QLatin1String("CHT"))
        return QStringLiteral("zh_TW");
    if (code == QLatin1String("EN"))
        return QStringLiteral("en");
    return QString();
}

struct QtTranslations {
    QString locale;
    std::unique_ptr<QTranslator> translator;
};
} // namespace

void UseQtTranslations(const QString &language)
{
    static QtTranslations installed;
    const QString locale = QtLocaleName(language);
    // Asking again for the locale already installed does nothing, so the same catalogs are not
    // removed and loaded again.
    if (!QCoreApplication::instance() || (installed.translator && installed.locale == locale))
        return;
    if (installed.translator)
        QCoreApplication::removeTranslator(installed.translator.get());
    // The old translator is removed from the application before this assignment destroys it, so Qt
    // is never left holding a deleted one.
    installed = QtTranslations();
    if (locale.isEmpty())
        return;
    // "qt_<locale>" names the catalogs of every Qt module that has one.
    auto translator = std::make_unique<QTranslator>();
    // On a failed load the earlier translations are already gone, and Qt's texts stay
    // untranslated.
    if (!translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed = {locale, std::move(translator)};
}

ErrorRecord &PendingError()
{
    static ErrorRecord record;
    return record;
}

QString LocalizeText(const QString &text)
{
    // Whatever happens below, the caller finds its error record as it left it.
    const ErrorRecord remembered = PendingError();
    QString result = text;
    try {
        const QString language = GetPropsValue(QStringLiteral("Language"));
        // The literals are written in Simplified Chinese, so CHS needs no lookup.
        if (language.toUpper() != QLatin1String("CHS")) {
            if (!State().textLoader)
                State().textLoader = CreateObject<TextLoader>(ProgIdTextLoader);
            TextLoader &loader = *State().textLoader;
            // A loader property is set only when it differs, so repeated calls in one language
            // reach only LoadString.
            if (loader.ResFileBaseName() != ResourceModule)
                loader.SetResFileBaseName(ResourceModule);
            if (loader.LanguageID() != language)
                loader.SetLanguageID(language);
            QString literal = text;
            result = loader.LoadString(literal);
        }
    } catch (...) {
        // Any failure, such as no loader registered or a loader that throws, leaves the literal as
        // given.
        result = text;
    }
    // Restored on both paths, which also undoes an error record changed by a loader that did not
    // throw.
    PendingError() = remembered;
    return result;
}

void LoadFormTexts(QWidget *form, QObject *extra)
{
    QString language;
    try {
        language = GetPropsValue(QStringLiteral("Language"));
        HeldFormLoader().LoadFrmResStrings(form, language, QString(), ResourceModule, extra);
    } catch (...) {
        // The form keeps the captions of its design.
    }
}

void SetFormFont(QWidget *form)
{
    if (State().fontLanguage.isEmpty())
        State().fontLanguage = GetPropsValue(QStringLiteral("Language"));
    HeldFormLoader().SetFrmFont(form, State().fontLanguage);
}

void ResetLocalizeState()
{
    // Assigning a fresh state destroys the held loaders.
    State() = LocalizeState();
}

} // namespace host
