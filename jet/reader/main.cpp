// paview-jet-reader: reads a Jet 3 or Jet 4 exchange file with libmdb and
// writes the exchange database it holds to standard output
// (jet/JetReaderProtocol.h). It runs in a process of its own, started with
// limits and an empty environment by the program that reads its output, so
// that a fault of libmdb on a damaged file ends this process only.
#include "jet/JetReaderProtocol.h"
#include "jet/reader/JetToExchange.h"
#include "jet/reader/Refusal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void WriteAll(const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            std::exit(3);
        bytes += written;
        size -= std::size_t(written);
    }
}

void Write(const std::string &text)
{
    WriteAll(text.data(), text.size());
}

[[noreturn]] void Fail(const std::string &message)
{
    Write(std::string("failed ") + message + '\n');
    std::exit(2);
}

// Tabs and line breaks of a detail would end it early.
std::string Detail(std::string text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// The whole of a regular file, in memory not filled with zeros first.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

FileBytes ReadFile(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail(std::string(path) + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        Fail(std::string(path) + ": not a regular file");
    FileBytes bytes{std::unique_ptr<char[]>(new char[std::size_t(status.st_size) + 1]), std::size_t(status.st_size)};
    std::size_t done = 0;
    while (done < bytes.size) {
        const ssize_t got = ::read(fd, bytes.data.get() + done, bytes.size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            Fail(std::string(path) + ": " + (got < 0 ? std::strerror(errno) : "shorter than its size"));
        done += std::size_t(got);
    }
    ::close(fd);
    return bytes;
}
} // namespace

int main(int argc, char *argv[])
{
    Write(std::string(jetprotocol::Greeting) + '\n');
    const char *templatePath = nullptr;
    const char *jetPath = nullptr;
    int codepage = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--template" && i + 1 < argc)
            templatePath = argv[++i];
        else if (argument == "--codepage" && i + 1 < argc)
            codepage = std::atoi(argv[++i]);
        else if (!jetPath && argument.rfind("--", 0) != 0)
            jetPath = argv[i];
        else
            Fail("usage: paview-jet-reader --template EXCHANGE_TEMPLATE [--codepage N] JET_FILE");
    }
    if (!templatePath || !jetPath || codepage < 0)
        Fail("usage: paview-jet-reader --template EXCHANGE_TEMPLATE [--codepage N] JET_FILE");

    const FileBytes templateBytes = ReadFile(templatePath);
    const std::string exchangeTemplate(templateBytes.data.get(), templateBytes.size);
    const FileBytes jet = ReadFile(jetPath);
    try {
        const jetreader::JetToExchange exchange(reinterpret_cast<const unsigned char *>(jet.data.get()), jet.size,
                                                exchangeTemplate, codepage);
        const std::string_view image = exchange.image();
        Write("jet " + std::to_string(exchange.version()) + ' ' + std::to_string(exchange.codepage()) + '\n');
        Write("image " + std::to_string(image.size()) + '\n');
        WriteAll(image.data(), image.size());
        Write("end\n");
        return 0;
    } catch (const jetreader::Refusal &refusal) {
        std::string line = "refused " + refusal.code;
        for (const std::string &detail : refusal.details)
            line += '\t' + Detail(detail);
        Write(line + '\n');
        return 1;
    }
}
