#pragma once
#include "host/ExchangeFormat.h"
#include "host/Value.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace host {

// A field of the current row as UTF-8 text, read without making a Value of it.
struct FieldUtf8 {
    enum class Kind { Unavailable, Null, Text };
    Kind kind = Kind::Unavailable;
    const char *data = nullptr; // Text: the bytes, valid until the set moves
    qsizetype size = 0;
};

// The ordered rows of a query or a list: record count, end test, moving to the
// first, last and next row, a field's value by name regardless of case; values
// may be Null. Field access on a missing name raises host::Error.
class RecordSet {
public:
    virtual ~RecordSet();

    virtual int RecordCount() = 0; // exact
    virtual bool IsEOF() = 0;      // no current row (empty set, or moved past the last)
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    virtual int FieldType(int index) const = 0; // ADO type code
    virtual Value FieldValue(int index) = 0;
    // Makes value the field's value, as FieldValue gives it; a set may reuse
    // the storage of the text value already there when nothing else shares it.
    virtual void ReadField(int index, Value &value);

    // The field of the current row as valid UTF-8 text (no NUL character) or
    // as Null, where the set can tell without making a Value; Unavailable for
    // any other value and any set that cannot, and the caller then reads
    // FieldValue, which gives the same text (a date: its yyyy-MM-dd) or Null.
    // Default: Unavailable.
    virtual FieldUtf8 FieldText(int index);

    // Position of a field by name regardless of case, -1 when there is none.
    virtual int FieldIndex(const QString &name) const;
    // The current row's value of the named field; raises when there is no such field.
    Value Field(const QString &name);

    virtual void Close() {}
    // Has pump called every so often while one of the set's own statements
    // works for long (counting or sorting many rows) where the set can; the
    // caller's user interface then keeps being served. Default: never called.
    virtual void PumpWhileBusy(std::function<void()> pump);
};

using RecordSetPtr = std::shared_ptr<RecordSet>;

// A record set held in memory: used by fakes and tests, and wherever rows are few.
class MemoryRecordSet : public RecordSet {
public:
    explicit MemoryRecordSet(QStringList columns, QList<int> types = {});

    void AddRow(QList<Value> values);

    int RecordCount() override { return static_cast<int>(m_rows.size()); }
    bool IsEOF() override { return m_position >= m_rows.size(); }
    void MoveFirst() override { m_position = 0; }
    void MoveLast() override { m_position = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void MoveNext() override;

    int FieldCount() const override { return static_cast<int>(m_columns.size()); }
    QString FieldName(int index) const override { return m_columns.at(index); }
    int FieldType(int index) const override;
    Value FieldValue(int index) override;

private:
    QStringList m_columns;
    QList<int> m_types;
    QList<QList<Value>> m_rows;
    qsizetype m_position = 0;
};

// The ADO type code that best describes a Qt meta type.
int AdoTypeOf(int metaTypeId);

} // namespace host

Q_DECLARE_METATYPE(host::RecordSetPtr)
