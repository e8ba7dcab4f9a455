#pragma once
#include "host/DataService.h"
#include "host/ObjectRegistry.h"
#include "host/SuiteContracts.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Fakes of the suite objects that the wizards and the component create by
// ProgID, registered for the lifetime of one SuiteFakes. What the wizards did
// with them is recorded in SuiteRecord.
namespace fakes {

struct SuiteRecord {
    // Login property string answered by "PropHub.SharedProps".
    QString propsString = QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=demo.db;UserName=tester;");
    // "GaSystem" answered by "ClientPay.SystemProfile".
    QString gaSystem = QStringLiteral("0");
    // Thrown by "SetFrmFont" when set (a form that cannot load).
    std::function<void()> failFormFont;

    QStringList messages;    // ShowMessage texts, in order
    QList<int> errorNumbers; // ReportError
    QStringList errorTexts;
    QStringList questionTitles; // AskOkCancel, AskYesNo, AskToGoBack
    QStringList questions;
    QList<QStringList> questionButtons; // AskToGoBack: the go-back and go-on captions
    QList<bool> answers;                // queued answers, true = OK or Yes; Cancel or No when the queue is empty
    QList<qint32> helpTopics;           // ShowHELP context ids

    // "GetList" of the data service; an empty dictionary when unset.
    std::function<host::Dictionary(const QString &props, host::Dictionary &params)> getList;
    QList<host::Dictionary> getListParams;
    int storedRecords = 0;     // XferUpdate calls
    int refuseEmployees = 0;   // SaveImpEmpData refuses this many first, as existing
    bool previewBegun = false; // BeginPreview was called
    // Called by the data service's CommitStored when set (a commit that raises).
    std::function<void()> failCommit;
};

class SuiteFakes {
public:
    // Fake: the form loader leaves the design captions. Suite: the form loader
    // registered before (the suite's own) stays, so forms show their translations.
    enum class FormTexts { Fake, Suite };
    explicit SuiteFakes(FormTexts formTexts = FormTexts::Fake);
    // Unregisters the fakes and drops what the host services hold of them.
    ~SuiteFakes();
    SuiteFakes(const SuiteFakes &) = delete;
    SuiteFakes &operator=(const SuiteFakes &) = delete;

    SuiteRecord &record() { return *m_record; }
    // Registers a further fake for the same lifetime.
    void Register(const QString &progId, host::ObjectFactory factory);

private:
    std::shared_ptr<SuiteRecord> m_record;
    std::vector<std::unique_ptr<host::ScopedRegistration>> m_registrations;
};

} // namespace fakes
