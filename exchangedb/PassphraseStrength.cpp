/*
 * Rates a passphrase by zxcvbn's entropy estimate and gives the localized text for each rating.
 */
#include "exchangedb/PassphraseStrength.h"
#include "host/Localize.h"

#include <cmath>
#include <cstring>
#include <zxcvbn.h>

namespace exchangedb {

PassphraseStrength EstimateStrength(const Passphrase &passphrase)
{
    // zxcvbn reads a text ended by a zero byte: a copy in secret memory.
    SecretBytes text(passphrase.length() + 1);
    std::memcpy(text.data(), passphrase.data(), passphrase.length());
    text.data()[passphrase.length()] = '\0';
    const double bits = ZxcvbnMatch(reinterpret_cast<const char *>(text.data()), nullptr, nullptr);
    // ZxcvbnMatch gives bits, the log2 of the guesses; multiplying by log10 2 gives the log10. So
    // 30 bits is about 9.03, Fair, while about 26.6 and 33.2 bits sit at the 8 and 10 boundaries.
    const double guessesLog10 = bits * std::log10(2.0);
    if (guessesLog10 < 8)
        return PassphraseStrength::Weak;
    return guessesLog10 < 10 ? PassphraseStrength::Fair : PassphraseStrength::Strong;
}

QString StrengthText(PassphraseStrength strength)
{
    switch (strength) {
    case PassphraseStrength::Weak:
        return host::LocalizeText(
            QT_TRANSLATE_NOOP("ntv", "密码强度：弱。别人很容易猜出这个密码；请用更长、不常见的词组。"));
    case PassphraseStrength::Fair: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "密码强度：中。"));
    case PassphraseStrength::Strong: return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "密码强度：强。"));
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

} // namespace exchangedb
