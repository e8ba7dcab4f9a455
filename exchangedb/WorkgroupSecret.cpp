#include "exchangedb/WorkgroupSecret.h"

#include <iterator>

namespace exchangedb {

namespace {
// The built-in password XOR the mask, byte by byte. Read through volatile so
// that the compiler cannot fold the clear text into the binary.
const volatile unsigned char MaskedPassword[] = {0xc8, 0x77, 0xa4, 0x32, 0xa5, 0xc1, 0x06,
                                                 0xf4, 0xa5, 0x13, 0x30, 0x19, 0x08, 0x3e};
const volatile unsigned char PasswordMask[] = {0xb9, 0x18, 0xd0, 0x40, 0xc0, 0xad, 0x73,
                                               0x99, 0xd3, 0x72, 0x43, 0x77, 0x61, 0x5a};
static_assert(std::size(MaskedPassword) == std::size(PasswordMask));
} // namespace

QString WorkgroupAccountName()
{
    return QStringLiteral("voruzezezev");
}

WorkgroupRights WorkgroupAccountRights()
{
    return WorkgroupRight::Read | WorkgroupRight::Insert | WorkgroupRight::Update | WorkgroupRight::Alter;
}

QString DefaultWorkgroupPassword()
{
    QByteArray clear(static_cast<qsizetype>(std::size(MaskedPassword)), Qt::Uninitialized);
    for (qsizetype i = 0; i < clear.size(); ++i)
        clear[i] = static_cast<char>(MaskedPassword[i] ^ PasswordMask[i]);
    return QString::fromLatin1(clear);
}

} // namespace exchangedb
