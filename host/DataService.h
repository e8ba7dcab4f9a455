#pragma once
#include "host/Dictionary.h"
#include "host/ObjectRegistry.h"

#include <vector>

// Contracts of the payroll data service. Every call takes the login property
// string first. Errors travel as host::Error.

namespace host {

inline const QString ProgIdXferInfo = QStringLiteral("PayXferSvc.XferInfo");
inline const QString ProgIdXferUpdate = QStringLiteral("PayXferSvc.XferUpdate");

// Reads an account's basic data for an export.
class XferInfo : public Object {
public:
    // Returns list name -> record set (host::RecordSetPtr in the value). The
    // parameter dictionary goes by reference; the service may leave another in its place.
    virtual Dictionary GetList(const QString &props, Dictionary &params) = 0;
};

// Why a storing call did not store its record.
enum class RefusalCause {
    None,             // stored
    Exists,           // the account has the record already; nothing changed
    MissingReference, // a record it refers to is not in the account
    ReferenceRefused, // the record of the file it refers to was refused in this run
    ValueNotHeld,     // a value the account cannot hold
    ConcurrentWrite,  // another import wrote the same record at the same time
    Other,            // any other reason, in the service's words
};

// The kinds of record another one refers to.
enum class ReferenceKind { Department, Bank, AuxiliaryType, AuxiliaryItem, WageItem, TaxItem, TaxTable };

// A reference of a record to one the account lacks: what kind, and the code
// or name the record gave.
struct MissingReference {
    ReferenceKind kind = ReferenceKind::Department;
    QString key;
};

// What the latest storing call found beside its result.
struct StoreNote {
    RefusalCause cause = RefusalCause::None;
    // MissingReference, ReferenceRefused: the reference; ValueNotHeld: the
    // column and the value; Other: the service's text in value.
    MissingReference reference;
    QString column;
    QString value;
    // A stored record's references that the account lacks and that it was
    // stored without.
    QList<MissingReference> storedWithout;
};

// What became of a record whose storing call left its outcome pending.
struct SettledRecord {
    bool stored = false;
    StoreNote note;
};

// Stores one imported record per call. The record goes by reference; a column
// list goes by reference and whatever the service leaves in it goes on to the
// next record of its class. Results are values the import converts to Boolean
// (SaveImpTableStruct: a text for the column list).
class XferUpdate : public Object {
public:
    virtual Value SaveImpTableStruct(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpDepData(const QString &props, Dictionary &record, QString &columnList) = 0;
    virtual Value SaveImpEmpData(const QString &props, Dictionary &record, QString &columnList) = 0;
    virtual Value SaveImpBankData(const QString &props, Dictionary &record, QString &columnList) = 0;
    virtual Value SaveImpItemRefTypeData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpItemRefData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpPaItemData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpFormulaData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpZeroSetData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpTaxInitData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpTaxPaItemData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpTaxPaItemRefData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpTaxPamaData(const QString &props, Dictionary &record) = 0;
    virtual Value SaveImpTaxPamaRefData(const QString &props, Dictionary &record) = 0;

    // Makes every record stored so far durable. Raises host::Error when that
    // fails, and the records not made durable are then not stored: the import
    // calls it before it counts a kind's records as stored and before it
    // reports a stop, so that no count names a record the account lacks. A
    // service that stores each record durably at once has nothing to do.
    virtual void CommitStored(const QString &props) { Q_UNUSED(props); }

    // What the latest storing call found: why it refused its record, or what
    // a stored record lacks. A service that cannot tell says nothing.
    virtual StoreNote LastNote() const { return {}; }

    // Lets the storing calls of this run leave their outcome pending, so that
    // the service can send several records to the account at once: such a
    // call returns Null, and what became of its record comes later, in the
    // order of the calls, from TakeSettled. True when the service will; a
    // service that stores each record at once says false. The import asks
    // once, before it stores anything.
    virtual bool AllowPendingOutcomes(const QString &props)
    {
        Q_UNUSED(props);
        return false;
    }
    // Sends every record whose outcome is pending to the account; raises
    // host::Error as the storing calls do. CommitStored does so too.
    virtual void SettlePending(const QString &props) { Q_UNUSED(props); }
    // The outcomes settled since the last call, in the order of the storing
    // calls that left them pending.
    virtual std::vector<SettledRecord> TakeSettled() { return {}; }

    // Makes the rest of the run a preview: every record goes through the
    // service as it would, and nothing the run stores stays: it is all rolled
    // back when the service is released. Raises host::Error where the service
    // cannot do that, before anything is stored.
    virtual void BeginPreview(const QString &props);
};

} // namespace host
