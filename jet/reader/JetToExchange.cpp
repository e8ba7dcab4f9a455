/*
 * Turns a Jet file into an exchange database held in memory. The constructor opens the
 * JetDatabase, Image::Open loads a copy of the SQLite template into an in-memory connection, and
 * Image::Fill fills each table the template's schema lists from ReadTable. Fill works inside one
 * transaction, with the template's indexes dropped first and made again afterwards. Inserting maps
 * a Jet table's columns to the template's by lower-cased name, adding any the template lacks, and
 * Insert binds each row to that statement. Fill then serializes without a copy, so image() points
 * into the connection Image keeps open, and any sqlite::Error on the way becomes a Refusal coded
 * image.
 */
#include "jet/reader/JetToExchange.h"
#include "jet/reader/JetDatabase.h"
#include "jet/reader/Refusal.h"

#include <glib.h>
#include <mdbtools.h>

#include "sqlite/Database.h"
#include "sqlite/Statement.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace jetreader {

namespace {
// Doubles every double quote inside the name, so any name can stand as an SQL identifier: a"b
// becomes "a""b".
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

// Lowers only ASCII A to Z; other bytes, those of multi-byte UTF-8 characters among them, pass
// unchanged, so names match regardless of ASCII letter case only.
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
    // Any Jet type code not listed here gets bit.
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

} // namespace

struct JetToExchange::Image {
    std::unique_ptr<sqlite::Database> db;
    sqlite3_int64 size = 0;
    // Set only by Fill, from sqlite3_serialize with no copy, so bytes and size describe db's own
    // memory and stay valid while db stays open and unchanged.
    const unsigned char *bytes = nullptr;

    void Execute(const std::string &sql) const { db->Execute(QString::fromStdString(sql)); }

    std::unique_ptr<sqlite::Statement> Prepare(const std::string &sql) const
    {
        return std::make_unique<sqlite::Statement>(db->handle(), QString::fromStdString(sql));
    }

    static std::string Text(const sqlite::Statement &statement, int column)
    {
        const QByteArrayView text = statement.ColumnUtf8(column);
        return std::string(text.data(), std::size_t(text.size()));
    }

    void Open(const std::string &exchangeTemplate)
    {
        db = std::make_unique<sqlite::Database>(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
        // The copy is made with sqlite3_malloc64 because FREEONCLOSE hands it to SQLite, which
        // frees it with sqlite3_free on close, and RESIZEABLE lets SQLite grow it with
        // sqlite3_realloc as rows are added.
        auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(exchangeTemplate.size()));
        if (!copy)
            throw sqlite::ErrorOf(SQLITE_NOMEM, QStringLiteral("out of memory"));
        std::memcpy(copy, exchangeTemplate.data(), exchangeTemplate.size());
        db->Check(sqlite3_deserialize(db->handle(), "main", copy, sqlite3_int64(exchangeTemplate.size()),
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
        // The rows are read into a list first, and the statement is finished at the end of this
        // block, before any DROP changes the schema it reads. sql IS NOT NULL leaves out the
        // indexes SQLite makes itself for UNIQUE and PRIMARY KEY constraints, which cannot be
        // dropped; ORDER BY rowid makes the others again in their template order.
        std::vector<std::pair<std::string, std::string>> indexes;
        {
            const auto statement =
                Prepare("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
            while (statement->Step())
                indexes.emplace_back(Text(*statement, 0), Text(*statement, 1));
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
        const auto statement = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
        while (statement->Step())
            tables.push_back(Text(*statement, 0));
        return tables;
    }

    // The template's names of the table's columns, by their names in lower case.
    std::map<std::string, std::string> Columns(const std::string &table) const
    {
        std::map<std::string, std::string> columns;
        // Bind places count from 0 in this wrapper, as in Insert.
        const auto statement = Prepare("SELECT name FROM pragma_table_info(?)");
        statement->BindUtf8(0, QByteArrayView(table.data(), qsizetype(table.size())));
        while (statement->Step()) {
            std::string name = Text(*statement, 0);
            // When two template names lower to the same key, emplace keeps the first.
            columns.emplace(Lower(name), std::move(name));
        }
        return columns;
    }

    // The statement that inserts a row of the Jet table's columns, each the
    // template's column of its name or one added to the table.
    std::unique_ptr<sqlite::Statement> Inserting(const std::string &table,
                                                 const std::vector<JetColumn> &jetColumns) const
    {
        // Example: the template's table has Name, and the Jet table has NAME and Extra. Extra is
        // added with its ColumnType, and the statement becomes INSERT INTO the table ("Name",
        // "Extra") VALUES (?, ?). The placeholders follow the Jet column order, which is the order
        // Insert binds each row's values in.
        std::map<std::string, std::string> columns = Columns(table);
        std::string names;
        std::string places;
        for (const JetColumn &column : jetColumns) {
            auto known = columns.find(Lower(column.name));
            if (known == columns.end()) {
                Execute("ALTER TABLE " + Quoted(table) + " ADD COLUMN " + Quoted(column.name) + ' ' +
                        ColumnType(column.type));
                // Recorded so the mapped name is used below and a later Jet column of the same
                // lower-cased name is not added again.
                known = columns.emplace(Lower(column.name), column.name).first;
            }
            names += (names.empty() ? "" : ", ") + Quoted(known->second);
            places += places.empty() ? "?" : ", ?";
        }
        return Prepare("INSERT INTO " + Quoted(table) + " (" + names + ") VALUES (" + places + ")");
    }

    static void Insert(sqlite::Statement &statement, const std::vector<Value> &values)
    {
        // Value i binds place i, so values must come in the Jet column order that Inserting was
        // built from.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value &value = values[i];
            const int place = int(i);
            switch (value.kind) {
            case Value::Kind::Null: statement.BindNull(place); break;
            case Value::Kind::Integer: statement.BindInteger(place, value.integer); break;
            case Value::Kind::Real: statement.BindReal(place, value.real); break;
            case Value::Kind::Text:
                statement.BindUtf8(place, QByteArrayView(value.text.data(), qsizetype(value.text.size())));
                break;
            }
        }
        statement.Step();
    }

    void Fill(JetDatabase &database)
    {
        // The template's indexes are made again once the rows are in: one sort
        // each instead of an insertion per row.
        const std::vector<std::string> indexes = DropIndexes();
        // One transaction holds all tables: a failure leaves nothing committed, and the Image is
        // destroyed with the constructor's exception.
        Execute("BEGIN");
        for (const std::string &table : Tables()) {
            std::unique_ptr<sqlite::Statement> inserting;
            // ReadTable gives the columns before any row, so inserting is set before Insert uses
            // it; a fresh statement is prepared for each table.
            database.ReadTable(
                table, [&](const std::vector<JetColumn> &columns) { inserting = Inserting(table, columns); },
                [&](const std::vector<Value> &values) { Insert(*inserting, values); });
        }
        for (const std::string &index : indexes)
            Execute(index);
        Execute("COMMIT");
        // With NOCOPY, SQLite returns a pointer to the in-memory database itself, and null when
        // the database is not held in one block of memory.
        bytes = sqlite3_serialize(db->handle(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
        if (!bytes)
            throw sqlite::ErrorOf(SQLITE_NOMEM, QStringLiteral("the database is not held in memory"));
    }
};

JetToExchange::JetToExchange(const unsigned char *jet, std::size_t size, const std::string &exchangeTemplate,
                             int codepage)
    : m_image(std::make_unique<Image>())
{
    // Opened outside the try, so a Refusal of the Jet file passes up unchanged; only SQLite errors
    // become the image refusal, and a Refusal from ReadTable inside Fill passes through as well.
    JetDatabase database(jet, size, codepage);
    m_version = database.version();
    m_codepage = database.codepage();
    try {
        m_image->Open(exchangeTemplate);
        m_image->Fill(database);
    } catch (const sqlite::Error &error) {
        throw Refusal("image", {error.failure().message.toStdString()});
    }
}

JetToExchange::~JetToExchange() = default;

std::string_view JetToExchange::image() const
{
    return {reinterpret_cast<const char *>(m_image->bytes), std::size_t(m_image->size)};
}

} // namespace jetreader
