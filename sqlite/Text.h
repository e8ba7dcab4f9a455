#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// The one conversion between the engine's UTF-8 and QString's UTF-16.
namespace sqlite {

// What UTF-8 bytes are: ASCII without NUL, well-formed UTF-8 that every
// decoder reads alike (no NUL, no U+FFFE or U+FFFF, which the engine's own
// UTF-16 conversion turns into U+FFFD), or other bytes.
enum class Utf8Form { Ascii, Plain, Other };
Utf8Form FormOf(QByteArrayView bytes);

// Decodes UTF-8 of the given form (FormOf) into text, reusing its storage
// where it fits: ASCII and Plain bytes directly, Other bytes through Qt's
// decoder. A leading byte order mark is kept as a character.
void DecodeUtf8(QByteArrayView bytes, Utf8Form form, QString &text);

// Encodes text into out, whose storage is reused; false, with out
// undefined, when the text holds a lone surrogate, which has no UTF-8 form.
bool EncodeUtf8(QStringView text, QByteArray &out);

} // namespace sqlite
