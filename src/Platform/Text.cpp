#include "Platform/Text.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

#include <QTextBoundaryFinder>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

bool isTrimmable(char32_t c)
{
    return u_isUWhiteSpace(UChar32(c)) || u_charType(UChar32(c)) == U_SPACE_SEPARATOR
        || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

namespace Text {

QString trimmed(const QString& text)
{
    const auto ucs4 = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = ucs4.size();
    while (begin < end && isTrimmable(ucs4[begin]))
        ++begin;
    while (end > begin && isTrimmable(ucs4[end - 1]))
        --end;
    if (begin == 0 && end == ucs4.size())
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()) + begin, end - begin);
}

QString lowercased(const QString& text)
{
    icu::UnicodeString s = toIcu(text);
    s.toLower(icu::Locale::getRoot());
    return fromIcu(s);
}

QString foldingDiacritics(const QString& text)
{
    // ICU transliterators are not thread-safe; each thread keeps its own.
    thread_local std::unique_ptr<icu::Transliterator> fold = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    if (!fold)
        return text;
    icu::UnicodeString s = toIcu(text);
    fold->transliterate(s);
    return fromIcu(s);
}

QString foldingCaseAndDiacritics(const QString& text)
{
    return lowercased(foldingDiacritics(text));
}

QString normalized(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString out = nfc->normalize(toIcu(text), status);
    return U_FAILURE(status) ? text : fromIcu(out);
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || normalized(a) == normalized(b);
}

QString matchKey(const QString& name)
{
    return lowercased(trimmed(name));
}

int characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString uuidString(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString newUuidString()
{
    return uuidString(QUuid::createUuid());
}

std::optional<QUuid> parseUuid(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(t);
    if (uuid.isNull() && t != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return uuid;
}

QString shortestDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");

    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
        plain ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (plain && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace Text
