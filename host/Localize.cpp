#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"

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

FormLoader &HeldFormLoader()
{
    if (!State().formLoader)
        State().formLoader = CreateObject<FormLoader>(ProgIdFormLoader);
    return *State().formLoader;
}
} // namespace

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
        if (language.toUpper() != QLatin1String("CHS")) {
            if (!State().textLoader)
                State().textLoader = CreateObject<TextLoader>(ProgIdTextLoader);
            TextLoader &loader = *State().textLoader;
            if (loader.ResFileBaseName() != ResourceModule)
                loader.SetResFileBaseName(ResourceModule);
            if (loader.LanguageID() != language)
                loader.SetLanguageID(language);
            QString literal = text;
            result = loader.LoadString(literal);
        }
    } catch (...) {
        result = text;
    }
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
    State() = LocalizeState();
}

} // namespace host
