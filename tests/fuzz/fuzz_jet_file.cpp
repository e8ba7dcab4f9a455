// A Jet file given as bytes, read as the reader process reads one (the
// structures checked, libmdb's reading, the values decoded, the exchange
// database made); a file it refuses is fine, a crash, hang or leak is not.
#include "jet/reader/JetToExchange.h"
#include "jet/reader/Refusal.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {
const std::string &ExchangeTemplate()
{
    static const std::string bytes = [] {
        std::ifstream file(PAVIEW_COMPONENT_DIR "/PaBaseData.bak", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const jetreader::JetToExchange exchange(data, size, ExchangeTemplate(), 0);
    } catch (const jetreader::Refusal &) {
    }
    return 0;
}
