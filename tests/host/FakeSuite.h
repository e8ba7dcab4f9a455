#pragma once
// Fakes of the suite objects that the host services create by ProgID. Each
// keeps what it was asked in a shared record that the test reads back.
#include "host/Localize.h"
#include "host/SuiteContracts.h"

#include <QHash>
#include <QStringList>

namespace fakes {

// "PropHub.SharedProps": answers the property string the test sets.
struct PropsRecord {
    QString propsString;
    bool fail = false; // getproperty raises
    int created = 0;   // objects made
    QList<qint32> processIds;
    QStringList names;
};

class SharedProps : public host::SharedProps {
public:
    explicit SharedProps(PropsRecord &record) : m_record(record) { ++m_record.created; }
    host::Value getproperty(qint32 &processId, QString &name) override
    {
        m_record.processIds << processId;
        m_record.names << name;
        if (m_record.fail)
            throw host::Error(-2147023174, QStringLiteral("The RPC server is unavailable."), QStringLiteral("PropHub"));
        return name == QLatin1String("PropsString") ? host::Value(m_record.propsString) : host::Value();
    }

private:
    PropsRecord &m_record;
};

// "ClientPay.SystemProfile": answers a fixed value and keeps the arguments.
struct ProfileRecord {
    host::Value answer;
    int created = 0;
    QStringList lastArguments;
};

class SystemProfile : public host::SystemProfile {
public:
    explicit SystemProfile(ProfileRecord &record) : m_record(record) { ++m_record.created; }
    host::Value GetSystemProfile(const QString &section, const QString &key, const QString &defaultValue) override
    {
        m_record.lastArguments = {section, key, defaultValue};
        return m_record.answer;
    }

private:
    ProfileRecord &m_record;
};

// "ResText.Loader": translates from a table; what is not in it comes back as is.
struct LoaderRecord {
    QHash<QString, QString> table;
    bool failOnLoad = false;
    // A pending error the loader notes while it works (a trapped error of its own).
    int notesError = 0;
    int created = 0;
    int baseNameSets = 0;
    int languageSets = 0;
    QStringList languagesAsked; // LanguageID at each LoadString
    QStringList baseNamesAsked;
};

class TextLoader : public host::TextLoader {
public:
    explicit TextLoader(LoaderRecord &record) : m_record(record) { ++m_record.created; }
    QString ResFileBaseName() const override { return m_baseName; }
    void SetResFileBaseName(const QString &name) override
    {
        ++m_record.baseNameSets;
        m_baseName = name;
    }
    QString LanguageID() const override { return m_language; }
    void SetLanguageID(const QString &language) override
    {
        ++m_record.languageSets;
        m_language = language;
    }
    QString LoadString(QString &text) override
    {
        m_record.languagesAsked << m_language;
        m_record.baseNamesAsked << m_baseName;
        if (m_record.notesError != 0)
            host::PendingError() = {m_record.notesError, QStringLiteral("noted by the loader"), 0, {}, {}};
        if (m_record.failOnLoad)
            throw host::Error(7, QStringLiteral("Out of memory"), QStringLiteral("ResText"));
        return m_record.table.value(text, text);
    }

private:
    LoaderRecord &m_record;
    QString m_baseName;
    QString m_language = QStringLiteral("unset");
};

// "FormText.FormLoader": keeps the arguments of its calls.
struct FormLoaderRecord {
    bool failOnFont = false;
    int created = 0;
    QList<QWidget *> forms;
    QStringList textLanguages;
    QStringList fontLanguages;
    QStringList empties;
    QStringList modules;
    QList<QObject *> extras;
};

class FormLoader : public host::FormLoader {
public:
    explicit FormLoader(FormLoaderRecord &record) : m_record(record) { ++m_record.created; }
    void LoadFrmResStrings(QWidget *form, const QString &language, const QString &empty, const QString &moduleName,
                           QObject *extra) override
    {
        m_record.forms << form;
        m_record.textLanguages << language;
        m_record.empties << empty;
        m_record.modules << moduleName;
        m_record.extras << extra;
    }
    void SetFrmFont(QWidget *form, const QString &language) override
    {
        if (m_record.failOnFont)
            throw host::Error(53, QStringLiteral("File not found: font resources"), QStringLiteral("FormText"));
        m_record.forms << form;
        m_record.fontLanguages << language;
    }

private:
    FormLoaderRecord &m_record;
};

// "HelpTool.HelpViewer": keeps the arguments of "ShowHELP".
struct HelpRecord {
    int created = 0;
    int shown = 0;
    qint32 contextId = 0;
    qint16 zero = -1;
    QString text1, text2;
    qint32 number1 = -1, number2 = -1;
};

class HelpViewer : public host::HelpViewer {
public:
    explicit HelpViewer(HelpRecord &record) : m_record(record) { ++m_record.created; }
    void ShowHELP(qint32 &contextId, qint16 zero, QString &text1, qint32 &number1, QString &text2,
                  qint32 &number2) override
    {
        ++m_record.shown;
        m_record.contextId = contextId;
        m_record.zero = zero;
        m_record.text1 = text1;
        m_record.number1 = number1;
        m_record.text2 = text2;
        m_record.number2 = number2;
    }

private:
    HelpRecord &m_record;
};

// "ClientUtil.Messages": records instead of showing.
struct MessagesRecord {
    QStringList shown;
    QList<int> errorNumbers;
};

class Messages : public host::Messages {
public:
    explicit Messages(MessagesRecord &record) : m_record(record) {}
    void ShowMessage(const QString &text) override { m_record.shown << text; }
    void ReportError(const host::Error &error) override { m_record.errorNumbers << error.number(); }
    bool AskOkCancel(const QString &, const QString &) override { return false; }

private:
    MessagesRecord &m_record;
};

// Registers a fake for a scope: fakes::Install<fakes::TextLoader> reg(ProgIdTextLoader, record);
template <class Fake, class Record>
host::ScopedRegistration Install(const QString &progId, Record &record)
{
    return host::ScopedRegistration(progId, [&record] { return std::make_unique<Fake>(record); });
}

} // namespace fakes
