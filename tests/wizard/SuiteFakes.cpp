/*
 * Defines test doubles for the suite objects the wizards create by ProgID. Each fake holds the
 * same `SuiteRecord` through a `shared_ptr`, so calls made by the code under test are appended to
 * lists the test reads, and the answers come from values the test queued. `SuiteFakes` resets the
 * localize and help state, then registers one factory per ProgID through `ScopedRegistration`. On
 * destruction it resets that state again and drops the registrations in reverse order.
 */
#include "SuiteFakes.h"
#include "host/Localize.h"
#include "host/WaitHelp.h"

namespace fakes {

namespace {
using Record = std::shared_ptr<SuiteRecord>;

class FakeSharedProps : public host::SharedProps {
public:
    explicit FakeSharedProps(Record record) : m_record(std::move(record)) {}
    host::Value getproperty(qint32 &, QString &name) override
    {
        // Unlike the account-store fake, the property name is matched without regard to case.
        return name.compare(QLatin1String("PropsString"), Qt::CaseInsensitive) == 0 ? host::Value(m_record->propsString)
                                                                                    : host::Value();
    }

private:
    Record m_record;
};

class FakeSystemProfile : public host::SystemProfile {
public:
    explicit FakeSystemProfile(Record record) : m_record(std::move(record)) {}
    host::Value GetSystemProfile(const QString &, const QString &, const QString &) override
    {
        // The section, key and default are ignored: every lookup answers the record's `gaSystem`.
        return m_record->gaSystem;
    }

private:
    Record m_record;
};

// Leaves the captions of the design: the wizards' own texts are Simplified Chinese.
class FakeFormLoader : public host::FormLoader {
public:
    explicit FakeFormLoader(Record record) : m_record(std::move(record)) {}
    // Doing nothing here leaves the captions from the form design in place.
    void LoadFrmResStrings(QWidget *, const QString &, const QString &, const QString &, QObject *) override {}
    void SetFrmFont(QWidget *, const QString &) override
    {
        // A test sets `failFormFont` to make the form fail while it loads; the callback is
        // expected to throw.
        if (m_record->failFormFont)
            m_record->failFormFont();
    }

private:
    Record m_record;
};

class FakeHelpViewer : public host::HelpViewer {
public:
    explicit FakeHelpViewer(Record record) : m_record(std::move(record)) {}
    void ShowHELP(qint32 &contextId, qint16, QString &, qint32 &, QString &, qint32 &) override
    {
        m_record->helpTopics.append(contextId);
    }

private:
    Record m_record;
};

class FakeMessages : public host::Messages {
public:
    explicit FakeMessages(Record record) : m_record(std::move(record)) {}
    void ShowMessage(const QString &text) override { m_record->messages.append(text); }
    void ReportError(const host::Error &error) override
    {
        m_record->errorNumbers.append(error.number());
        m_record->errorTexts.append(error.description());
    }
    bool AskOkCancel(const QString &title, const QString &text) override
    {
        m_record->questionTitles.append(title);
        m_record->questions.append(text);
        // Answers are consumed first-in first-out; once the queue is empty the answer is false,
        // meaning Cancel or No.
        return m_record->answers.isEmpty() ? false : m_record->answers.takeFirst();
    }
    bool AskYesNo(const QString &title, const QString &text) override
    {
        m_record->questionTitles.append(title);
        m_record->questions.append(text);
        return m_record->answers.isEmpty() ? false : m_record->answers.takeFirst();
    }
    // The button captions are recorded here, then the call goes through `AskOkCancel`, so the
    // title, text and queued answer are handled in one place.
    bool AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn) override
    {
        m_record->questionButtons.append({goBack, goOn});
        return AskOkCancel(title, text);
    }

private:
    Record m_record;
};

class FakeXferInfo : public host::XferInfo {
public:
    explicit FakeXferInfo(Record record) : m_record(std::move(record)) {}
    host::Dictionary GetList(const QString &props, host::Dictionary &params) override
    {
        // The parameters are recorded even when no `getList` is set, in which case an empty
        // dictionary is returned.
        m_record->getListParams.append(params);
        return m_record->getList ? m_record->getList(props, params) : host::Dictionary();
    }

private:
    Record m_record;
};

// Accepts every record, but the employees it is told to refuse.
class FakeXferUpdate : public host::XferUpdate {
public:
    explicit FakeXferUpdate(Record record) : m_record(std::move(record)) {}
    // The table structure is counted as stored, but the answer is an empty string rather than
    // `true`.
    host::Value SaveImpTableStruct(const QString &, host::Dictionary &) override { return Stored(QString()); }
    host::Value SaveImpDepData(const QString &, host::Dictionary &, QString &) override { return Stored(); }
    host::Value SaveImpEmpData(const QString &, host::Dictionary &, QString &) override
    {
        // The note is cleared first so that `LastNote` describes only the latest save.
        m_note = {};
        // While the counter is positive, the employee is refused as existing, and `storedRecords`
        // is not incremented. For example, with `refuseEmployees = 1` the first employee is
        // refused and later ones are stored.
        if (m_record->refuseEmployees > 0) {
            --m_record->refuseEmployees;
            m_note.cause = host::RefusalCause::Exists;
            return false;
        }
        return Stored();
    }
    host::Value SaveImpBankData(const QString &, host::Dictionary &, QString &) override { return Stored(); }
    host::Value SaveImpItemRefTypeData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpItemRefData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpPaItemData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpFormulaData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpZeroSetData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpTaxInitData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpTaxPaItemData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpTaxPaItemRefData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpTaxPamaData(const QString &, host::Dictionary &) override { return Stored(); }
    host::Value SaveImpTaxPamaRefData(const QString &, host::Dictionary &) override { return Stored(); }
    void CommitStored(const QString &) override
    {
        // A set `failCommit` stands for a commit that raises; it is called inside the commit.
        if (m_record->failCommit)
            m_record->failCommit();
    }
    host::StoreNote LastNote() const override { return m_note; }
    void BeginPreview(const QString &) override { m_record->previewBegun = true; }

private:
    // Every accepted save clears the note, adds one to `storedRecords` and returns `answer`, which
    // is `true` unless the caller passes another value.
    host::Value Stored(const host::Value &answer = true)
    {
        m_note = {};
        ++m_record->storedRecords;
        return answer;
    }
    Record m_record;
    host::StoreNote m_note;
};

template <class Fake>
host::ObjectFactory FactoryOf(const Record &record)
{
    // The lambda keeps its own copy of the `shared_ptr`, so every fake it creates shares ownership
    // of the record and stays usable even if `SuiteFakes` is destroyed first.
    return [record] { return std::unique_ptr<host::Object>(new Fake(record)); };
}
} // namespace

// With `FormTexts::Suite` no form loader is registered, so the loader that was registered before
// stays in effect and forms show their translated texts.
SuiteFakes::SuiteFakes(FormTexts formTexts) : m_record(std::make_shared<SuiteRecord>())
{
    // Nothing held from an earlier test may answer for these fakes.
    host::ResetLocalizeState();
    host::ResetHelpState();
    Register(host::ProgIdSharedProps, FactoryOf<FakeSharedProps>(m_record));
    Register(host::ProgIdSystemProfile, FactoryOf<FakeSystemProfile>(m_record));
    if (formTexts == FormTexts::Fake)
        Register(host::ProgIdFormLoader, FactoryOf<FakeFormLoader>(m_record));
    Register(host::ProgIdHelpViewer, FactoryOf<FakeHelpViewer>(m_record));
    Register(host::ProgIdMessages, FactoryOf<FakeMessages>(m_record));
    Register(host::ProgIdXferInfo, FactoryOf<FakeXferInfo>(m_record));
    Register(host::ProgIdXferUpdate, FactoryOf<FakeXferUpdate>(m_record));
}

SuiteFakes::~SuiteFakes()
{
    // The state is reset before unregistering, so cached objects created by these fakes do not
    // outlive them.
    host::ResetLocalizeState();
    host::ResetHelpState();
    // Last registered, first restored: a ProgID registered twice gets back what it had.
    while (!m_registrations.empty())
        m_registrations.pop_back();
}

void SuiteFakes::Register(const QString &progId, host::ObjectFactory factory)
{
    // Registrations are kept in call order, so the destructor can undo them last-first.
    m_registrations.push_back(std::make_unique<host::ScopedRegistration>(progId, std::move(factory)));
}

} // namespace fakes
