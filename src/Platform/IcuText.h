#pragma once

#include <QString>
#include <QStringView>

#include <unicode/unistr.h>

// Texts handed to ICU and taken back, as they are.
namespace IcuText {

// Copies the characters without writing the string: utf16() would, to end a literal's with a
// zero, while other threads may be reading the same one.
inline icu::UnicodeString toIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()));
}

inline QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace IcuText
