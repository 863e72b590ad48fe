#include "Services/Import/Deduplication/TransactionHasher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QCryptographicHash>
#include <QVarLengthArray>

#include <openssl/sha.h>

#include "Platform/CivilDate.h"
#include "Platform/Text.h"
#include "Services/Import/Models/TextBlocks.h"

namespace {

using HashText = QVarLengthArray<QChar, 256>;

// In `texts` when given, else in memory of its own.
QString hexDigest(const unsigned char* digest, qsizetype size, TextBlocks* texts)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto write = [&](QChar* out) {
        for (qsizetype i = 0; i < size; ++i) {
            *out++ = QLatin1Char(digits[digest[i] >> 4]);
            *out++ = QLatin1Char(digits[digest[i] & 0xF]);
        }
    };
    if (texts)
        return texts->make(size * 2, write);
    QString hex(size * 2, Qt::Uninitialized);
    write(hex.data());
    return hex;
}

// SHA-256 of the bytes as 64 lower-case hexadecimal digits, by the crypto library's own
// SHA-256 (which uses the processor's SHA instructions) on a state kept on the stack: its
// digest interface would allocate and free a context for every fingerprint. No per-thread
// state: a thread that could not set one up when memory ran out would end the process.
// The plain SHA-256 functions are marked deprecated in favour of that digest interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QString sha256Hex(QByteArrayView bytes, TextBlocks* texts)
{
    SHA256_CTX context;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    if (SHA256_Init(&context) == 1 && SHA256_Update(&context, bytes.data(), size_t(bytes.size())) == 1 && SHA256_Final(digest, &context) == 1)
        return hexDigest(digest, SHA256_DIGEST_LENGTH, texts);
    const QByteArray fallback = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return hexDigest(reinterpret_cast<const unsigned char*>(fallback.constData()), fallback.size(), texts);
}
#pragma GCC diagnostic pop

// SHA-256 of the text's UTF-8 bytes, encoded into a stack buffer as QString::toUtf8 encodes
// them: a lone half of a surrogate pair becomes "?".
QString sha256HexOfText(QStringView text, TextBlocks* texts)
{
    QVarLengthArray<char, 512> bytes(text.size() * 3);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(c, text[++i].unicode());
            *out++ = char(0xF0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3F));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return sha256Hex(QByteArrayView(bytes.constData(), out - bytes.constData()), texts);
}

void appendLatin1(HashText& out, std::string_view text)
{
    for (const char c : text)
        out.append(QLatin1Char(c));
}

void appendDatePart(HashText& out, Date date)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(std::floor(date.timeIntervalSince1970() / 86400.0)), year, month, day);
    if (year >= 0 && year <= 9999) {
        const auto digit = [](int64_t value) { return QChar(char16_t(u'0' + value % 10)); };
        const QChar text[] = { digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), QLatin1Char('-'),
            digit(month / 10), digit(month), QLatin1Char('-'), digit(day / 10), digit(day) };
        out.append(text, 10);
        return;
    }
    const QString text = QStringLiteral("%1-%2-%3")
                             .arg(year, 4, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
    out.append(text.constData(), text.size());
}

void appendAmountPart(HashText& out, const ImportDecimal& amount)
{
    const std::string text = decimalTextRounded(boost::multiprecision::abs(amount), 2);
    appendLatin1(out, text.empty() ? std::string_view("0.00") : std::string_view(text));
}

// Latin-1 letters lower-case alone, as full root-locale lower-casing does them: A-Z and
// U+00C0-U+00DE but the multiplication sign.
char16_t latin1Lowercase(char16_t c)
{
    const bool capital = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return capital ? char16_t(c + 0x20) : c;
}

void appendTitlePart(HashText& out, const QString& title)
{
    const QStringView trimmed = Text::trimmedView(title);
    // A title in Latin-1 (nearly all) is lowered and its spaces collapsed in one pass; it is in
    // form C already, as all text below U+0300 is.
    if (std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 0x100; })) {
        bool inSpace = false;
        for (const QChar c : trimmed) {
            if (c.isSpace()) {
                if (!inSpace)
                    out.append(QLatin1Char(' '));
                inSpace = true;
            } else {
                out.append(QChar(latin1Lowercase(c.unicode())));
                inSpace = false;
            }
        }
        return;
    }
    const QString lowered = Text::lowercased(trimmed.toString());
    QString collapsed(lowered.size(), Qt::Uninitialized);
    QChar* end = collapsed.data();
    bool inSpace = false;
    // Text below U+0300 (where combining marks begin) is in form C already.
    bool composed = true;
    for (QChar c : lowered) {
        if (c.isSpace()) {
            if (!inSpace)
                *end++ = QLatin1Char(' ');
            inSpace = true;
        } else {
            *end++ = c;
            inSpace = false;
            composed = composed && c.unicode() < 0x300;
        }
    }
    collapsed.truncate(end - collapsed.constData());
    // A decomposed "é" from one exporter is the same title as the composed one of another.
    const QString part = composed ? collapsed : Text::normalized(collapsed);
    out.append(part.constData(), part.size());
}

QString textOf(const HashText& text)
{
    return QString(text.constData(), text.size());
}

// The fingerprint of date|amount|title|currency|account|external id, joined on the stack and
// encoded on the stack: only the digest's text is allocated, in `texts` when given.
QString joinedHash(Date date, bool negative, QStringView amountPart, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID, TextBlocks* texts)
{
    HashText joined;
    appendDatePart(joined, date);
    joined.append(QLatin1Char('|'));
    // An expense carries its minus sign, so a charge and its refund differ.
    if (negative)
        joined.append(QLatin1Char('-'));
    joined.append(amountPart.data(), amountPart.size());
    joined.append(QLatin1Char('|'));
    appendTitlePart(joined, title);
    joined.append(QLatin1Char('|'));
    // Told apart by place: two of them may be one object.
    const std::optional<QString>* optionalParts[] = { &currencyCode, &accountName, &externalID };
    for (size_t i = 0; i < std::size(optionalParts); ++i) {
        if (*optionalParts[i])
            joined.append((*optionalParts[i])->constData(), (*optionalParts[i])->size());
        if (i + 1 < std::size(optionalParts))
            joined.append(QLatin1Char('|'));
    }
    return sha256HexOfText(QStringView(joined.constData(), joined.size()), texts);
}

// The three optional fields as a version reads them: those it does not read are blank.
struct OptionalFields {
    const std::optional<QString>* currency;
    const std::optional<QString>* account;
    const std::optional<QString>* externalID;

    bool operator==(const OptionalFields&) const = default;
};

OptionalFields readBy(const FingerprintVersion& version, const std::optional<QString>& currencyCode,
    const std::optional<QString>& accountName, const std::optional<QString>& externalID)
{
    // An empty field joins as an absent one does.
    static const std::optional<QString> blank;
    const auto field = [&](FingerprintField which, const std::optional<QString>& value) {
        return version.reads.contains(which) && value && !value->isEmpty() ? &value : &blank;
    };
    return { field(FingerprintField::currency, currencyCode), field(FingerprintField::account, accountName),
        field(FingerprintField::externalID, externalID) };
}

// The current version's fingerprint; every earlier one, computed once per distinct reading,
// into `earlier`.
template<class Hash>
QString everyVersion(const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID, QStringList& earlier, const Hash& hash)
{
    const QList<FingerprintVersion>& versions = TransactionHasher::versions();
    QString current;
    QVarLengthArray<OptionalFields, 4> done;
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const OptionalFields fields = readBy(*version, currencyCode, accountName, externalID);
        if (std::find(done.cbegin(), done.cend(), fields) != done.cend())
            continue;
        done.append(fields);
        QString fingerprint = hash(*fields.currency, *fields.account, *fields.externalID);
        if (done.size() == 1)
            current = std::move(fingerprint);
        else
            earlier.append(std::move(fingerprint));
    }
    return current;
}

} // namespace

const QList<FingerprintVersion>& TransactionHasher::versions()
{
    using F = FingerprintField;
    static const QList<FingerprintVersion> list {
        // Rows read before a currency column was taken for one: its slot blank.
        { 1, { F::account, F::externalID } },
        { 2, { F::currency, F::account, F::externalID } },
    };
    return list;
}

QString TransactionHasher::fingerprints(Date date, Millionths amount, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID, QStringList& earlier) const
{
    return everyVersion(currencyCode, accountName, externalID, earlier, [&](const auto& currency, const auto& account, const auto& external) {
        return hash(date, amount, title, currency, account, external);
    });
}

QString TransactionHasher::fingerprints(Date date, const ImportDecimal& amount, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID, QStringList& earlier) const
{
    return everyVersion(currencyCode, accountName, externalID, earlier, [&](const auto& currency, const auto& account, const auto& external) {
        return hash(date, amount, title, currency, account, external);
    });
}

QString TransactionHasher::datePart(Date date)
{
    HashText text;
    appendDatePart(text, date);
    return textOf(text);
}

QString TransactionHasher::amountPart(const ImportDecimal& amount)
{
    HashText text;
    appendAmountPart(text, amount);
    return textOf(text);
}

QString TransactionHasher::titlePart(const QString& title)
{
    HashText text;
    appendTitlePart(text, title);
    return textOf(text);
}

QString TransactionHasher::lookalikeKey(Date date, Millionths magnitude, const QString& title)
{
    HashText text;
    appendDatePart(text, date);
    text.append(QLatin1Char('|'));
    appendLatin1(text, decimalTextRounded(Millionths { magnitude.units < 0 ? -magnitude.units : magnitude.units }, 2));
    text.append(QLatin1Char('|'));
    appendTitlePart(text, title);
    return textOf(text);
}

QString TransactionHasher::lookalikeKey(Date date, const ImportDecimal& amount, const QString& title)
{
    HashText text;
    appendDatePart(text, date);
    text.append(QLatin1Char('|'));
    appendAmountPart(text, amount);
    text.append(QLatin1Char('|'));
    appendTitlePart(text, title);
    return textOf(text);
}

QString TransactionHasher::hash(Date date, const ImportDecimal& amount, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID) const
{
    HashText amountText;
    appendAmountPart(amountText, amount);
    return joinedHash(date, amount < 0, QStringView(amountText.constData(), amountText.size()), title, currencyCode,
        accountName, externalID, m_texts);
}

QString TransactionHasher::hash(Date date, Millionths amount, const QString& title, const std::optional<QString>& currencyCode,
    const std::optional<QString>& accountName, const std::optional<QString>& externalID) const
{
    HashText amountText;
    appendLatin1(amountText, decimalTextRounded(Millionths { amount.units < 0 ? -amount.units : amount.units }, 2));
    return joinedHash(date, amount.units < 0, QStringView(amountText.constData(), amountText.size()), title, currencyCode,
        accountName, externalID, m_texts);
}

QString TransactionHasher::hashString(const QString& text)
{
    return sha256HexOfText(text, nullptr);
}
