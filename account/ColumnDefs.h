#pragma once
#include <QString>

namespace account {

// Kinds of account columns; each backend spells them in its own SQL types.
enum class ColumnKind {
    Id,       // generated whole-number primary key
    Integer,  // whole number
    Real,     // floating-point number (amounts, rates)
    Currency, // amount with four decimal places
    Text,     // text of a given greatest length (0: unlimited)
    Date,     // calendar date, held as yyyy-MM-dd
    Memo,     // long text
};

struct ColumnDef {
    QString name;
    ColumnKind kind;
    int size = 0;          // greatest text length; 0 for unlimited or not a text
    bool required = false; // NOT NULL (numbers are always NOT NULL DEFAULT 0)
};

} // namespace account
