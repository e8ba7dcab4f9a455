/*
 * Implements the exchange database's LIKE for SQLite. Both pattern and text are split into code
 * points; the pattern is compiled into tokens (a literal, one character, a run, or a set); the
 * text is then scanned with a single backtrack point. Case is ignored by comparing case-folded
 * characters, and a set's ranges also accept a character whose lower or upper form lies in them.
 * JetLikeMatches compiles and matches, SqlLike wraps it as an SQLite function over UTF-16
 * arguments, and RegisterJetLike installs that function as two-argument like.
 */
#include "exchangedb/JetLike.h"

#include <QList>
#include <sqlite3.h>

namespace exchangedb {

namespace {
// An inclusive range of code points; a single character of a set is a range whose ends are equal.
struct Range {
    char32_t low;
    char32_t high;
};

// One compiled pattern element: character serves only Literal and is already case-folded; negated
// and ranges serve only Set.
struct Token {
    enum Kind { Literal, AnyCharacter, AnyRun, Set } kind = Literal;
    char32_t character = 0;
    bool negated = false;
    QList<Range> ranges;
};

Token OfKind(Token::Kind kind)
{
    Token token;
    token.kind = kind;
    return token;
}

char32_t Fold(char32_t c)
{
    return QChar::toCaseFolded(c);
}

// A character is in a range when it, its lower form or its upper form is; failing that, when its
// folded form lies between the folded ends. For example, [a-c] accepts B because toLower(B) is b.
bool InRange(const Range &range, char32_t c)
{
    const auto within = [&range](char32_t x) { return range.low <= x && x <= range.high; };
    if (within(c) || within(QChar::toLower(c)) || within(QChar::toUpper(c)))
        return true;
    return Fold(range.low) <= Fold(c) && Fold(c) <= Fold(range.high);
}

// The set between "[" and "]", without the brackets; nothing when invalid.
std::optional<Token> ParseSet(const QList<char32_t> &body)
{
    Token token = OfKind(Token::Set);
    qsizetype i = 0;
    // A leading ! negates only when something follows it, so [!] is a set holding just the
    // character !.
    if (body.size() > 1 && body.at(0) == U'!') {
        token.negated = true;
        i = 1;
    }
    while (i < body.size()) {
        const char32_t low = body.at(i);
        // A - makes a range only with a character on each side: in [a-] the body a- gives the two
        // single characters a and -.
        if (i + 2 < body.size() && body.at(i + 1) == U'-') {
            const char32_t high = body.at(i + 2);
            if (high < low)
                return std::nullopt;
            token.ranges.append(Range{low, high});
            i += 3;
        } else {
            token.ranges.append(Range{low, low});
            ++i;
        }
    }
    return token;
}

std::optional<QList<Token>> Compile(const QList<char32_t> &pattern)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern.at(i);
        if (c == U'%') {
            if (tokens.isEmpty() || tokens.last().kind != Token::AnyRun)
                tokens.append(OfKind(Token::AnyRun));
        } else if (c == U'_') {
            tokens.append(OfKind(Token::AnyCharacter));
        } else if (c == U'[') {
            // The first ] after the [ closes it, so a set cannot hold ]. When that ] comes
            // straight after the [, as in [], no token is appended; either way i moves on to the
            // ].
            const qsizetype close = pattern.indexOf(U']', i + 1);
            if (close < 0)
                return std::nullopt;
            if (close > i + 1) {
                auto set = ParseSet(pattern.mid(i + 1, close - i - 1));
                if (!set)
                    return std::nullopt;
                tokens.append(*set);
            }
            i = close;
        } else {
            Token literal = OfKind(Token::Literal);
            literal.character = Fold(c);
            tokens.append(literal);
        }
    }
    return tokens;
}

bool MatchesOne(const Token &token, char32_t c)
{
    switch (token.kind) {
    case Token::Literal: return token.character == Fold(c);
    case Token::AnyCharacter: return true;
    case Token::Set: {
        bool inSet = false;
        for (const Range &range : token.ranges)
            inSet = inSet || InRange(range, c);
        return inSet != token.negated;
    }
    case Token::AnyRun: break;
    }
    return false;
}

// Every token but AnyRun consumes exactly one character, so remembering the
// last AnyRun and retrying from one character further is complete, and the
// match costs at most pattern length times text length steps.
bool Match(const QList<Token> &tokens, const QList<char32_t> &text)
{
    // t and p walk the text and the tokens, and runToken and runStart remember the latest AnyRun
    // and where its run currently ends. On a mismatch the run takes one more character and
    // matching resumes after it. For a%b on axb, % first takes nothing and b fails against x; then
    // % takes x, and b matches.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype runToken = -1;
    qsizetype runStart = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens.at(p).kind == Token::AnyRun) {
            runToken = p++;
            runStart = t;
        } else if (p < tokens.size() && MatchesOne(tokens.at(p), text.at(t))) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken + 1;
            t = ++runStart;
        } else {
            return false;
        }
    }
    // The text is used up, so only trailing AnyRuns may remain, each matching nothing.
    while (p < tokens.size() && tokens.at(p).kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

QList<char32_t> CodePoints(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return QList<char32_t>(ucs4.cbegin(), ucs4.cend());
}

QString TextOf(sqlite3_value *value)
{
    // sqlite3_value_text16 yields native-order UTF-16; the byte count is halved into QChars.
    const void *data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return QString(static_cast<const QChar *>(data), bytes / static_cast<int>(sizeof(QChar)));
}

void SqlLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    Q_UNUSED(argc);
    // Either argument NULL makes the result NULL rather than false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<bool> matches = JetLikeMatches(TextOf(argv[0]), TextOf(argv[1]));
    if (!matches)
        sqlite3_result_error(context, "Invalid pattern string", -1);
    else
        sqlite3_result_int(context, *matches ? 1 : 0);
}
} // namespace

std::optional<bool> JetLikeMatches(const QString &pattern, const QString &text)
{
    const auto tokens = Compile(CodePoints(pattern));
    if (!tokens)
        return std::nullopt;
    return Match(*tokens, CodePoints(text));
}

int RegisterJetLike(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      &SqlLike, nullptr, nullptr, nullptr);
}

} // namespace exchangedb
