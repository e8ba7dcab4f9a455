#include "jet/reader/JetDatabase.h"
#include "jet/reader/Refusal.h"

// mdbtools.h includes glib.h inside extern "C", where glib's C++ parts do
// not compile: glib.h comes first, so that its include guard keeps it out.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <map>
#include <set>

namespace jetreader {

namespace {
// Row offsets carry two flags: "overflow", a row that only points to where
// its data moved, and "deleted", a deleted row or the moved data itself,
// which is read through its pointer. A deleted row carries both.
constexpr unsigned OverflowFlag = 0x4000;
constexpr unsigned DeletedFlag = 0x8000;
constexpr unsigned OffsetMask = 0x1FFF;

// A definition of more pages than this is no definition of an exchange table.
constexpr int MostDefinitionPages = 64;
// Longer long values than this are refused: the exchange database holds no
// value longer than ten million bytes.
constexpr std::uint32_t MostLongValueBytes = 8u << 20;
// Jet 4 files end at 2 GB.
constexpr std::size_t MostFileBytes = std::size_t(2) << 30;
constexpr int MostColumns = 255;

std::string Number(long long n)
{
    return std::to_string(n);
}

std::string Lower(const std::string &text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

const char *CodecOf(int codepage)
{
    switch (codepage) {
    case 936: return "GBK";
    case 950: return "BIG5";
    case 932: return "CP932";
    case 949: return "CP949";
    default: return nullptr;
    }
}

int FixedSize(int type)
{
    switch (type) {
    case MDB_BOOL: return 0;
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_NUMERIC: return 17;
    default: return -1;
    }
}

const char *TypeName(int type)
{
    switch (type) {
    case MDB_BINARY: return "Binary";
    case MDB_OLE: return "OLE";
    case MDB_REPID: return "GUID";
    case MDB_COMPLEX: return "Complex";
    default: return "unknown";
    }
}
} // namespace

bool LooksLikeJetFile(const unsigned char *bytes, std::size_t size)
{
    static const char Magic[] = "Standard Jet DB";
    return size >= 0x18 && bytes[0] == 0 && std::memcmp(bytes + 4, Magic, sizeof Magic - 1) == 0 &&
           (Read32(bytes + 0x14) == MDB_VER_JET3 || Read32(bytes + 0x14) == MDB_VER_JET4);
}

struct JetDatabase::Handles {
    // rows: libmdb's reading of tables and rows; pages: the checks' look at a
    // page, which leaves the other handle's page buffers alone.
    MdbHandle *rows = nullptr;
    MdbHandle *pages = nullptr;
    iconv_t codec = iconv_t(-1);
    int codepage = 0; // of Jet 3 text
    std::size_t pageSize = 0;
    std::uint32_t pageCount = 0;

    ~Handles()
    {
        if (codec != iconv_t(-1))
            iconv_close(codec);
        mdb_close(rows);
        mdb_close(pages);
    }

    void CheckPage(std::uint32_t page) const
    {
        if (page >= pageCount)
            throw Refusal("beyond-end", {Number(page), Number(pageCount)});
    }

    // Jet 3 text in the file's code page as UTF-8, into text (its storage
    // reused); false for bytes the code page does not know.
    bool FromCodepage(const unsigned char *p, std::size_t size, std::string &text) const
    {
        iconv(codec, nullptr, nullptr, nullptr, nullptr);
        text.resize(size * 4 + 4);
        char *in = reinterpret_cast<char *>(const_cast<unsigned char *>(p));
        std::size_t inLeft = size;
        char *to = text.data();
        std::size_t outLeft = text.size();
        if (iconv(codec, &in, &inLeft, &to, &outLeft) == std::size_t(-1) ||
            iconv(codec, nullptr, nullptr, &to, &outLeft) == std::size_t(-1))
            return false;
        text.resize(text.size() - outLeft);
        return text.find('\0') == std::string::npos;
    }

    // The page's bytes, through the handle of the checks.
    const unsigned char *Peek(std::uint32_t page) const
    {
        CheckPage(page);
        if (mdb_read_pg(pages, page) != ssize_t(pageSize))
            throw Refusal("beyond-end", {Number(page), Number(pageCount)});
        return pages->pg_buf;
    }
};

struct JetDatabase::Catalog {
    struct Entry {
        std::string name;
        std::uint32_t page;
    };
    std::vector<Entry> tables;
};

namespace {
// A table opened with libmdb after its definition's pages were checked; the
// catalog entry libmdb refers to lives as long as the table.
struct OpenTable {
    MdbCatalogEntry entry{};
    MdbTableDef *table = nullptr;
    std::string name;
    std::vector<MdbColumn *> columns;

    ~OpenTable() { mdb_free_tabledef(table); }
};
} // namespace

namespace {
class TableReader {
public:
    TableReader(JetDatabase::Handles &handles, int version) : h(handles), version(version) {}

    // Opens the table whose definition starts at page; name is what
    // refusals call it. The catalog has columns of types no exchange table
    // has, which are never read.
    std::unique_ptr<OpenTable> Open(std::uint32_t page, const std::string &name, bool catalog = false)
    {
        CheckDefinition(page, name);
        auto open = std::make_unique<OpenTable>();
        open->name = name;
        open->entry.mdb = h.rows;
        open->entry.object_type = MDB_TABLE;
        open->entry.table_pg = page;
        std::snprintf(open->entry.object_name, sizeof open->entry.object_name, "%s", name.c_str());
        open->table = mdb_read_table(&open->entry);
        if (!open->table)
            throw Refusal("definition", {name});
        MdbTableDef *table = open->table;
        if (table->num_cols == 0 || table->num_cols > MostColumns)
            throw Refusal("definition", {name});
        CheckUsageMap(*open);
        if (!mdb_read_columns(table) || table->columns->len != table->num_cols)
            throw Refusal("definition", {name});
        for (unsigned i = 0; i < table->num_cols; ++i)
            open->columns.push_back(static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i)));
        CheckColumns(*open, catalog);
        return open;
    }

    // Calls row with the fields of every row that is not deleted, in the
    // order of the data pages and of their row offsets; a row whose data
    // moved is read where it moved to. The count must be the definition's.
    void ForEachRow(OpenTable &open, const std::function<void(const MdbField *, int start, int length)> &row)
    {
        MdbTableDef *table = open.table;
        std::vector<MdbField> fields(table->num_cols);
        unsigned long long read = 0;
        std::uint32_t page = 0;
        for (;;) {
            const gint32 next = mdb_map_find_next(h.rows, table->usage_map, guint32(table->map_sz), page);
            if (next == 0)
                break;
            if (next < 0 || std::uint32_t(next) <= page)
                throw Refusal("usage-map", {open.name});
            page = std::uint32_t(next);
            LoadDataPage(open, page);
            const unsigned rows = Read16(h.rows->pg_buf + RowCountOffset());
            for (unsigned r = 0; r < rows; ++r) {
                const unsigned raw = Read16(h.rows->pg_buf + RowCountOffset() + 2 + 2 * r);
                if (raw & DeletedFlag)
                    continue;
                if (raw & OverflowFlag) {
                    ReadMovedRow(open, page, r, fields, row);
                } else {
                    const auto [start, length] = RowBounds(open, page, r);
                    Crack(open, page, start, length, fields);
                    row(fields.data(), start, length);
                }
                ++read;
            }
        }
        if (read != table->num_rows)
            throw Refusal("row-count", {open.name, Number(table->num_rows), Number((long long)read)});
    }

    // A field's value, decoded from the bytes of the loaded page into value,
    // whose text's storage is used again.
    void Decode(const OpenTable &open, const MdbColumn &column, const MdbField &field, Value &value)
    {
        value.kind = Value::Kind::Integer;
        if (column.col_type == MDB_BOOL) {
            value.integer = field.is_null ? 0 : 1; // a Yes/No is never Null: its value is the mask's bit
            return;
        }
        if (field.is_null) {
            value.kind = Value::Kind::Null;
            return;
        }
        const unsigned char *p = h.rows->pg_buf + field.start;
        const std::size_t size = std::size_t(field.siz);
        auto notANumber = [&] { return Refusal("number", {open.name, column.name}); };
        switch (column.col_type) {
        case MDB_BYTE: value.integer = p[0]; return;
        case MDB_INT: value.integer = std::int16_t(Read16(p)); return;
        case MDB_LONGINT: value.integer = std::int32_t(Read32(p)); return;
        case MDB_MONEY:
            value.kind = Value::Kind::Text;
            value.text = MoneyText(Read64(p));
            return;
        case MDB_NUMERIC:
            // libmdb calls the definition's byte that holds the scale col_prec.
            if (column.col_prec > 28)
                throw notANumber();
            value.kind = Value::Kind::Text;
            value.text = NumericText(p, column.col_prec);
            return;
        case MDB_FLOAT: {
            const float single = ReadSingle(p);
            if (!std::isfinite(single))
                throw notANumber();
            value.kind = Value::Kind::Real;
            value.real = SingleValue(single);
            return;
        }
        case MDB_DOUBLE:
            value.kind = Value::Kind::Real;
            value.real = ReadDouble(p);
            if (!std::isfinite(value.real))
                throw notANumber();
            return;
        case MDB_DATETIME: {
            std::optional<std::string> text = DateText(ReadDouble(p));
            if (!text)
                throw Refusal("date", {open.name, column.name});
            value.kind = Value::Kind::Text;
            value.text = *std::move(text);
            return;
        }
        case MDB_TEXT:
            value.kind = Value::Kind::Text;
            Text(open, column, p, size, value.text);
            return;
        case MDB_MEMO: {
            const std::string bytes = LongValue(open, column, p, size);
            value.kind = Value::Kind::Text;
            Text(open, column, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), value.text);
            return;
        }
        default: throw Refusal("column-type", {open.name, column.name, TypeName(column.col_type)});
        }
    }

    void Text(const OpenTable &open, const MdbColumn &column, const unsigned char *p, std::size_t size,
              std::string &text) const
    {
        if (!(version == 4 ? DecodeJet4Text(p, size, text) : h.FromCodepage(p, size, text)))
            throw Refusal("text", {open.name, column.name, std::to_string(h.codepage)});
    }

    // The bytes of a long value whose 12-byte head is at p: in the row after
    // the head, in one long-value row, or in a chain of them, each link
    // checked and the chain no longer than the length the head declares.
    std::string LongValue(const OpenTable &open, const MdbColumn &column, const unsigned char *p, std::size_t size)
    {
        const Refusal damaged("long-value", {open.name, column.name});
        if (size < 12)
            throw damaged;
        const std::uint32_t length = Read32(p) & 0x3FFFFFFF;
        const unsigned kind = p[3] & 0xC0;
        if (length > MostLongValueBytes)
            throw Refusal("too-long", {open.name, column.name});
        if (kind == 0x80) {
            if (size - 12 != length)
                throw damaged;
            return std::string(reinterpret_cast<const char *>(p + 12), length);
        }
        std::string bytes;
        if (kind == 0xC0)
            throw damaged;
        std::uint32_t pointer = Read32(p + 4);
        std::uint32_t links = 0;
        while (bytes.size() < length || links == 0) {
            if (++links > length + 1 || pointer == 0)
                throw damaged;
            const auto [row, size] = LongValueRow(pointer, damaged);
            const std::size_t skip = kind == 0x00 ? 4 : 0;
            if (size < skip || size - skip > length - bytes.size() || (kind == 0x00 && size == skip))
                throw damaged;
            bytes.append(reinterpret_cast<const char *>(row) + skip, size - skip);
            pointer = kind == 0x00 ? Read32(row) : 0;
            if (kind == 0x40)
                break;
            if (pointer == 0)
                break;
        }
        if (bytes.size() != length || pointer != 0)
            throw damaged;
        return bytes;
    }

private:
    int RowCountOffset() const { return version == 4 ? 12 : 8; }

    void CheckDefinition(std::uint32_t page, const std::string &name)
    {
        std::set<std::uint32_t> seen;
        for (std::uint32_t next = page; next != 0;) {
            if (!seen.insert(next).second || int(seen.size()) > MostDefinitionPages)
                throw Refusal("definition", {name});
            const unsigned char *p = h.Peek(next);
            if (p[0] != MDB_PAGE_TABLE)
                throw Refusal("definition", {name});
            next = Read32(p + 4);
        }
    }

    // The map of the table's pages must be there and of a kind libmdb reads;
    // the pages of bitmap a map of the second kind points to are checked.
    void CheckUsageMap(const OpenTable &open)
    {
        const MdbTableDef *table = open.table;
        const unsigned char *map = table->usage_map;
        if (!map || table->map_sz < 5 || (map[0] != 0 && map[0] != 1))
            throw Refusal("usage-map", {open.name});
        if (map[0] == 1) {
            for (std::size_t at = 1; at + 4 <= table->map_sz; at += 4) {
                const std::uint32_t page = Read32(map + at);
                if (page != 0 && h.Peek(page)[0] != MDB_PAGE_MAP)
                    throw Refusal("usage-map", {open.name});
            }
        }
    }

    void CheckColumns(const OpenTable &open, bool catalog)
    {
        std::set<std::string> names;
        for (const MdbColumn *column : open.columns) {
            const std::string name = column->name;
            if (name.empty())
                throw Refusal("definition", {open.name});
            if (!names.insert(Lower(name)).second)
                throw Refusal("duplicate-column", {open.name, name});
            const int fixed = FixedSize(column->col_type);
            const bool variable = column->col_type == MDB_TEXT || column->col_type == MDB_MEMO ||
                                  (catalog && (column->col_type == MDB_OLE || column->col_type == MDB_BINARY));
            if (fixed < 0 && !variable)
                throw Refusal("column-type", {open.name, name, TypeName(column->col_type)});
            if (fixed >= 0 && (!column->is_fixed || column->col_size != fixed))
                throw Refusal("definition", {open.name});
            if (variable && column->is_fixed)
                throw Refusal("definition", {open.name});
        }
    }

    void LoadDataPage(const OpenTable &open, std::uint32_t page)
    {
        h.CheckPage(page);
        if (mdb_read_pg(h.rows, page) != ssize_t(h.pageSize))
            throw Refusal("beyond-end", {Number(page), Number(h.pageCount)});
        const unsigned char *p = h.rows->pg_buf;
        if (p[0] != MDB_PAGE_DATA || Read32(p + 4) != open.entry.table_pg)
            throw Refusal("foreign-page", {open.name, Number(page)});
        const unsigned rows = Read16(p + RowCountOffset());
        if (RowCountOffset() + 2 + 2 * rows > h.pageSize)
            throw Refusal("row", {open.name, Number(page)});
    }

    // Where row r of the loaded page lies: after the row offsets, and before
    // the row that precedes it on the page (rows fill the page from its end).
    std::pair<int, int> RowBounds(const OpenTable &open, std::uint32_t page, unsigned r) const
    {
        const unsigned char *p = h.rows->pg_buf;
        const unsigned rows = Read16(p + RowCountOffset());
        const unsigned start = Read16(p + RowCountOffset() + 2 + 2 * r) & OffsetMask;
        const unsigned end = r == 0 ? unsigned(h.pageSize) : Read16(p + RowCountOffset() + 2 * r) & OffsetMask;
        if (r >= rows || start < RowCountOffset() + 2 + 2 * rows || start >= end || end > h.pageSize)
            throw Refusal("row", {open.name, Number(page)});
        return {int(start), int(end - start)};
    }

    void Crack(const OpenTable &open, std::uint32_t page, int start, int length, std::vector<MdbField> &fields)
    {
        const int count = mdb_crack_row(open.table, start, std::size_t(length), fields.data());
        if (count <= 0)
            throw Refusal("row", {open.name, Number(page)});
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const MdbField &field = fields[i];
            if (field.is_null)
                continue;
            if (field.siz < 0 || field.start < start || field.start + field.siz > start + length)
                throw Refusal("row", {open.name, Number(page)});
        }
    }

    // A moved row: its 4-byte pointer gives the row number and the page of
    // its data, which must be a row of this table marked as moved data.
    void ReadMovedRow(const OpenTable &open, std::uint32_t page, unsigned r, std::vector<MdbField> &fields,
                      const std::function<void(const MdbField *, int, int)> &row)
    {
        const auto [start, length] = RowBounds(open, page, r);
        if (length < 4)
            throw Refusal("row", {open.name, Number(page)});
        const std::uint32_t pointer = Read32(h.rows->pg_buf + start);
        const std::uint32_t target = pointer >> 8;
        const unsigned targetRow = pointer & 0xFF;
        LoadDataPage(open, target);
        const unsigned rows = Read16(h.rows->pg_buf + RowCountOffset());
        if (targetRow >= rows)
            throw Refusal("row", {open.name, Number(target)});
        const unsigned raw = Read16(h.rows->pg_buf + RowCountOffset() + 2 + 2 * targetRow);
        if ((raw & (DeletedFlag | OverflowFlag)) != DeletedFlag)
            throw Refusal("row", {open.name, Number(target)});
        const auto [movedStart, movedLength] = RowBounds(open, target, targetRow);
        Crack(open, target, movedStart, movedLength, fields);
        row(fields.data(), movedStart, movedLength);
        LoadDataPage(open, page);
    }

    // A row of a long-value page and its size; the row's page and offsets
    // are checked before libmdb reads it.
    std::pair<const unsigned char *, std::size_t> LongValueRow(std::uint32_t pointer, const Refusal &damaged)
    {
        h.CheckPage(pointer >> 8);
        void *buffer = nullptr;
        int offset = 0;
        std::size_t size = 0;
        if (mdb_find_pg_row(h.rows, int(pointer), &buffer, &offset, &size) != 0)
            throw damaged;
        const auto *page = static_cast<const unsigned char *>(buffer);
        if (page[0] != MDB_PAGE_DATA || std::memcmp(page + 4, "LVAL", 4) != 0)
            throw damaged;
        const unsigned rows = Read16(page + RowCountOffset());
        if ((pointer & 0xFF) >= rows || offset < int(RowCountOffset() + 2 + 2 * rows) ||
            std::size_t(offset) + size > h.pageSize)
            throw damaged;
        return {page + offset, size};
    }

    JetDatabase::Handles &h;
    int version;
};
} // namespace

JetDatabase::JetDatabase(const unsigned char *bytes, std::size_t size, int codepage)
    : m_handles(std::make_unique<Handles>())
    , m_catalog(std::make_unique<Catalog>())
{
    if (!LooksLikeJetFile(bytes, size))
        throw Refusal("not-jet");
    m_version = Read32(bytes + 0x14) == MDB_VER_JET4 ? 4 : 3;
    Handles &h = *m_handles;
    h.pageSize = m_version == 4 ? 4096 : 2048;
    if (size > MostFileBytes)
        throw Refusal("too-large");
    if (size % h.pageSize != 0 || size < 3 * h.pageSize)
        throw Refusal("size", {Number((long long)size), Number((long long)h.pageSize)});
    h.pageCount = std::uint32_t(size / h.pageSize);
    // libmdb reads through a stream of its own over the bytes and changes none.
    h.rows = mdb_open_buffer(const_cast<unsigned char *>(bytes), size, MDB_NOFLAGS);
    h.pages = mdb_open_buffer(const_cast<unsigned char *>(bytes), size, MDB_NOFLAGS);
    if (!h.rows || !h.pages)
        throw Refusal("not-jet");

    if (m_version == 3) {
        m_codepage = codepage != 0 ? codepage : h.rows->f->code_page != 0 ? h.rows->f->code_page : 1252;
        const std::string name = CodecOf(m_codepage) ? CodecOf(m_codepage) : "CP" + std::to_string(m_codepage);
        h.codepage = m_codepage;
        h.codec = iconv_open("UTF-8", name.c_str());
        if (h.codec == iconv_t(-1))
            throw Refusal("codepage", {Number(m_codepage)});
        // libmdb decodes the names of tables and columns in the same code page.
        h.rows->f->code_page = guint16(m_codepage);
        mdb_iconv_close(h.rows);
        mdb_iconv_init(h.rows);
    }

    // The catalog: the system table at page 2 lists every object; its
    // properties column is never read.
    TableReader reader(h, m_version);
    const std::unique_ptr<OpenTable> catalog = reader.Open(2, "MSysObjects", true);
    int id = -1, name = -1, type = -1, flags = -1;
    for (std::size_t i = 0; i < catalog->columns.size(); ++i) {
        const std::string column = Lower(catalog->columns[i]->name);
        const int kind = catalog->columns[i]->col_type;
        if (column == "id" && kind == MDB_LONGINT)
            id = int(i);
        else if (column == "name" && kind == MDB_TEXT)
            name = int(i);
        else if (column == "type" && kind == MDB_INT)
            type = int(i);
        else if (column == "flags" && kind == MDB_LONGINT)
            flags = int(i);
    }
    if (id < 0 || name < 0 || type < 0 || flags < 0)
        throw Refusal("catalog");
    reader.ForEachRow(*catalog, [&](const MdbField *fields, int, int) {
        if (fields[id].is_null || fields[name].is_null || fields[type].is_null)
            return;
        const auto *pg = h.rows->pg_buf;
        const std::int32_t objectId = std::int32_t(Read32(pg + fields[id].start));
        const int objectType = std::int16_t(Read16(pg + fields[type].start)) & 0x7F;
        const std::uint32_t objectFlags = fields[flags].is_null ? 0 : Read32(pg + fields[flags].start);
        if (objectType != MDB_TABLE || (objectFlags & 0x80000002u) != 0)
            return;
        const unsigned char *bytes = pg + fields[name].start;
        const std::size_t size = std::size_t(fields[name].siz);
        std::string text;
        if (!(m_version == 4 ? DecodeJet4Text(bytes, size, text) : h.FromCodepage(bytes, size, text)))
            throw Refusal("catalog");
        m_catalog->tables.push_back({text, std::uint32_t(objectId) & 0x00FFFFFF});
    });
}

JetDatabase::~JetDatabase() = default;

void JetDatabase::ReadTable(const std::string &name, const std::function<void(const std::vector<JetColumn> &)> &columns,
                            const std::function<void(const std::vector<Value> &)> &row)
{
    const Catalog::Entry *found = nullptr;
    for (const Catalog::Entry &entry : m_catalog->tables) {
        if (Lower(entry.name) != Lower(name))
            continue;
        if (found)
            throw Refusal("duplicate-table", {name});
        found = &entry;
    }
    if (!found)
        throw Refusal("missing-table", {name});

    Handles &h = *m_handles;
    TableReader reader(h, m_version);
    const std::unique_ptr<OpenTable> open = reader.Open(found->page, found->name);
    std::vector<JetColumn> described;
    for (const MdbColumn *column : open->columns)
        described.push_back({column->name, column->col_type, column->col_size});
    columns(described);

    std::vector<Value> values(open->columns.size());
    reader.ForEachRow(*open, [&](const MdbField *fields, int, int) {
        for (std::size_t i = 0; i < open->columns.size(); ++i)
            reader.Decode(*open, *open->columns[i], fields[i], values[i]);
        row(values);
    });
}

} // namespace jetreader
