#pragma once
#include "host/DataService.h"
#include "host/Value.h"
#include "account/AccountSchema.h"

#include <QString>

namespace account {

// Raised while a record is read for storing when one of its values cannot be
// stored; the record is then refused and the account left unchanged. reason
// is the service's own words; note says the same as data for the import.
struct RecordRefusal {
    QString reason;
    host::StoreNote note;
};

// The refusal of a record for a value of column that the account cannot hold.
RecordRefusal ValueRefusal(const QString &column, const QString &reason, const QString &value);
// The refusal of a record for a reference to one the account lacks.
RecordRefusal ReferenceRefusal(host::ReferenceKind kind, const QString &what, const QString &key);

// The value to store in an account column of this definition, converted from
// what an exchange file delivered:
// - whole numbers and reals: numbers, Booleans and numeric texts; Null and the
//   empty text count as 0; any other text, and a fraction in a whole-number
//   column, refuse the record;
// - texts: as delivered; a lone blank (how the exchange writes a missing text)
//   is stored as Null; longer than the column allows, or missing in a required
//   column, refuses the record;
// - dates: stored as yyyy-MM-dd; the empty text and 1900-01-01 (how the
//   exchange writes a missing date) are stored as Null; a text that is no date
//   refuses the record;
// - long texts: as delivered.
host::Value ToStored(const ColumnDef &column, const host::Value &value);
// The same without a copy where the value is stored as it is: value itself,
// or converted made the value to store.
const host::Value &ToStored(const ColumnDef &column, const host::Value &value, host::Value &converted);

// A whole number from a record value (Null and empty text give 0); a fraction,
// which the engines' conversion would round, refuses the record, as does
// anything else that is no whole number.
qint64 ToExactWholeNumber(const QString &what, const host::Value &value);

} // namespace account
