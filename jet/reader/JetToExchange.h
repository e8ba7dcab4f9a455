#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A Jet exchange file turned into an exchange database: the template's
// tables, each filled with the rows of the Jet table of the same name (letter
// case ignored), the Jet table's columns matched to the template's by name
// and its other columns added, as the export adds user-defined columns.
namespace jetreader {

class JetToExchange {
public:
    // jet: the Jet file's bytes; exchangeTemplate: the bytes of the exchange
    // template (an SQLite database); codepage: that of Jet 3 text, or 0 for
    // the header's. Raises Refusal.
    JetToExchange(const unsigned char *jet, std::size_t size, const std::string &exchangeTemplate, int codepage);
    ~JetToExchange();
    JetToExchange(const JetToExchange &) = delete;
    JetToExchange &operator=(const JetToExchange &) = delete;

    int version() const { return m_version; }
    int codepage() const { return m_codepage; }
    // The exchange database's bytes, valid while the object lives.
    std::string_view image() const;

private:
    struct Image;
    std::unique_ptr<Image> m_image;
    int m_version = 0;
    int m_codepage = 0;
};

} // namespace jetreader
