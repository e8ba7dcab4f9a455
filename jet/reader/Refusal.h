#pragma once
#include <string>
#include <utility>
#include <vector>

namespace jetreader {

// Why the reader refuses a file: a code the calling program turns into a
// message in the user's language, and what the message names (a table, a
// column, a page). The codes are listed in jet/JetReaderProtocol.h.
struct Refusal {
    std::string code;
    std::vector<std::string> details;

    Refusal(std::string code_, std::vector<std::string> details_ = {})
        : code(std::move(code_))
        , details(std::move(details_))
    {
    }
};

} // namespace jetreader
