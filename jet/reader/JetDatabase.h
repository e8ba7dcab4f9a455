#pragma once
#include "jet/reader/JetValues.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A Jet 3 or Jet 4 database read with libmdb, every structure it follows
// checked first: a damaged or truncated file is refused (Refusal.h), never
// read in part, and none of libmdb's known faults is reached (a usage map
// that is missing, a long-value chain that loops, rows that the table's
// definition does not count, pages beyond the file's end).
namespace jetreader {

struct JetColumn {
    std::string name; // UTF-8, as the table definition writes it
    int type;         // libmdb's MDB_* type code
    int size;         // bytes of a text column, 0 for a memo
};

class JetDatabase {
public:
    // bytes: the whole file, unchanged while the object lives. codepage: the
    // code page of Jet 3 text, or 0 for the one the file's header gives.
    // Raises Refusal.
    JetDatabase(const unsigned char *bytes, std::size_t size, int codepage);
    ~JetDatabase();
    JetDatabase(const JetDatabase &) = delete;
    JetDatabase &operator=(const JetDatabase &) = delete;

    int version() const { return m_version; }
    // The code page Jet 3 text is read in (0 for Jet 4, whose text is Unicode).
    int codepage() const { return m_codepage; }

    // Reads the user table of that name (letter case ignored): its columns,
    // then every row that is not deleted, each value decoded from its bytes.
    // Raises Refusal; row may raise too.
    void ReadTable(const std::string &name, const std::function<void(const std::vector<JetColumn> &)> &columns,
                   const std::function<void(const std::vector<Value> &)> &row);

    // libmdb's handles on the file, and the tables its catalog lists.
    struct Handles;
    struct Catalog;

private:
    std::unique_ptr<Handles> m_handles;
    std::unique_ptr<Catalog> m_catalog;
    int m_version = 0;
    int m_codepage = 0;
};

// True when bytes begin as a Jet 3 or Jet 4 file does.
bool LooksLikeJetFile(const unsigned char *bytes, std::size_t size);

} // namespace jetreader
