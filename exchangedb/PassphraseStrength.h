#pragma once
#include "exchangedb/Secret.h"

#include <QString>

namespace exchangedb {

// How hard a new passphrase is to guess, as zxcvbn estimates it (the guesses
// an attacker who knows how people choose passwords would need). A sealed file
// that leaves the office may be attacked without limit of tries, slowed only
// by the key derivation, so the levels follow zxcvbn's scores for such an
// attack: weak below 10^8 guesses (scores 0 to 2), fair below 10^10 (3),
// strong from there (4).
enum class PassphraseStrength { Weak, Fair, Strong };

PassphraseStrength EstimateStrength(const Passphrase &passphrase);

// "密码强度：…" in the user's language, with advice for a weak one.
QString StrengthText(PassphraseStrength strength);

} // namespace exchangedb
