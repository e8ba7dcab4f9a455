#include "jet/reader/JetToExchange.h"
#include "jet/reader/JetDatabase.h"
#include "jet/reader/Refusal.h"

#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace jetreader {

namespace {
std::string Quoted(const std::string &identifier)
{
    std::string quoted = "\"";
    for (const char c : identifier) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The column type a user-defined column of this Jet type has in an exchange
// database the export writes: the same names give the same affinity.
const char *ColumnType(int jetType)
{
    switch (jetType) {
    case MDB_TEXT:
    case MDB_MEMO: return "TEXT";
    case MDB_DATETIME: return "date";
    case MDB_BYTE: return "byte";
    case MDB_INT:
    case MDB_LONGINT: return "int";
    case MDB_FLOAT:
    case MDB_DOUBLE: return "float";
    case MDB_MONEY: return "currency";
    case MDB_NUMERIC: return "decimal";
    default: return "bit";
    }
}

struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
} // namespace

struct JetToExchange::Image {
    sqlite3 *db = nullptr;
    sqlite3_int64 size = 0;
    const unsigned char *bytes = nullptr;

    ~Image() { sqlite3_close(db); }

    [[noreturn]] void Fail() const { throw Refusal("image", {sqlite3_errmsg(db)}); }

    void Check(int result) const
    {
        if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
            Fail();
    }

    void Execute(const std::string &sql) const { Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)); }

    StatementPtr Prepare(const std::string &sql) const
    {
        sqlite3_stmt *statement = nullptr;
        Check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr));
        return StatementPtr(statement);
    }

    void Open(const std::string &exchangeTemplate)
    {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
            Fail();
        auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(exchangeTemplate.size()));
        if (!copy)
            Fail();
        std::memcpy(copy, exchangeTemplate.data(), exchangeTemplate.size());
        Check(sqlite3_deserialize(db, "main", copy, sqlite3_int64(exchangeTemplate.size()),
                                  sqlite3_int64(exchangeTemplate.size()),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
        // The database lives in memory only, its sorts too (the reader may
        // write no file, and the data is personal), and is thrown away whole
        // on a failure.
        Execute("PRAGMA trusted_schema=OFF; PRAGMA journal_mode=OFF; PRAGMA temp_store=MEMORY");
    }

    // Drops the template's indexes; the statements that make them again.
    std::vector<std::string> DropIndexes() const
    {
        std::vector<std::pair<std::string, std::string>> indexes;
        {
            const StatementPtr statement =
                Prepare("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
            while (sqlite3_step(statement.get()) == SQLITE_ROW)
                indexes.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)),
                                     reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 1)));
        }
        std::vector<std::string> made;
        for (const auto &[name, sql] : indexes) {
            Execute("DROP INDEX " + Quoted(name));
            made.push_back(sql);
        }
        return made;
    }

    std::vector<std::string> Tables() const
    {
        std::vector<std::string> tables;
        const StatementPtr statement = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
        while (sqlite3_step(statement.get()) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
        return tables;
    }

    // The template's names of the table's columns, by their names in lower case.
    std::map<std::string, std::string> Columns(const std::string &table) const
    {
        std::map<std::string, std::string> columns;
        const StatementPtr statement = Prepare("SELECT name FROM pragma_table_info(?)");
        sqlite3_bind_text(statement.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0));
            columns.emplace(Lower(name), name);
        }
        return columns;
    }

    // The statement that inserts a row of the Jet table's columns, each the
    // template's column of its name or one added to the table.
    StatementPtr Inserting(const std::string &table, const std::vector<JetColumn> &jetColumns) const
    {
        std::map<std::string, std::string> columns = Columns(table);
        std::string names;
        std::string places;
        for (const JetColumn &column : jetColumns) {
            auto known = columns.find(Lower(column.name));
            if (known == columns.end()) {
                Execute("ALTER TABLE " + Quoted(table) + " ADD COLUMN " + Quoted(column.name) + ' ' +
                        ColumnType(column.type));
                known = columns.emplace(Lower(column.name), column.name).first;
            }
            names += (names.empty() ? "" : ", ") + Quoted(known->second);
            places += places.empty() ? "?" : ", ?";
        }
        return Prepare("INSERT INTO " + Quoted(table) + " (" + names + ") VALUES (" + places + ")");
    }

    void Insert(sqlite3_stmt *statement, const std::vector<Value> &values) const
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value &value = values[i];
            const int place = int(i) + 1;
            switch (value.kind) {
            case Value::Kind::Null: sqlite3_bind_null(statement, place); break;
            case Value::Kind::Integer: sqlite3_bind_int64(statement, place, value.integer); break;
            case Value::Kind::Real: sqlite3_bind_double(statement, place, value.real); break;
            case Value::Kind::Text:
                sqlite3_bind_text64(statement, place, value.text.data(), value.text.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
            }
        }
        Check(sqlite3_step(statement));
        sqlite3_reset(statement);
    }
};

JetToExchange::JetToExchange(const unsigned char *jet, std::size_t size, const std::string &exchangeTemplate,
                             int codepage)
    : m_image(std::make_unique<Image>())
{
    JetDatabase database(jet, size, codepage);
    m_version = database.version();
    m_codepage = database.codepage();
    Image &image = *m_image;
    image.Open(exchangeTemplate);
    // The template's indexes are made again once the rows are in: one sort
    // each instead of an insertion per row.
    const std::vector<std::string> indexes = image.DropIndexes();
    image.Execute("BEGIN");
    for (const std::string &table : image.Tables()) {
        StatementPtr inserting;
        database.ReadTable(
            table, [&](const std::vector<JetColumn> &columns) { inserting = image.Inserting(table, columns); },
            [&](const std::vector<Value> &values) { image.Insert(inserting.get(), values); });
    }
    for (const std::string &index : indexes)
        image.Execute(index);
    image.Execute("COMMIT");
    image.bytes = sqlite3_serialize(image.db, "main", &image.size, SQLITE_SERIALIZE_NOCOPY);
    if (!image.bytes)
        image.Fail();
}

JetToExchange::~JetToExchange() = default;

std::string_view JetToExchange::image() const
{
    return {reinterpret_cast<const char *>(m_image->bytes), std::size_t(m_image->size)};
}

} // namespace jetreader
