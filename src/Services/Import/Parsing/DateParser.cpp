#include "Services/Import/Parsing/DateParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include <QVarLengthArray>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Platform/Calendar.h"
#include "Platform/CivilDate.h"
#include "Platform/DecodingError.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"

namespace {

// One piece of a date pattern: a run of one field letter (`count` > 0), or literal text (a
// quoted part, or one other character).
struct PatternPiece {
    QChar letter;
    int count = 0;
    QString literal;
};

// A pattern's pieces in order; none for a pattern with an empty or unclosed quote.
std::optional<std::vector<PatternPiece>> patternPieces(const QString& pattern)
{
    std::vector<PatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
            if (close <= i + 1)
                return std::nullopt;
            pieces.push_back({ QChar(), 0, pattern.mid(i + 1, close - i - 1) });
            i = close + 1;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            pieces.push_back({ c, int(end - i), {} });
            i = end;
        } else {
            pieces.push_back({ QChar(), 0, QString(c) });
            ++i;
        }
    }
    return pieces;
}

// The month names of `symbols`, wide and abbreviated, lower-cased: the names a named month
// field takes. Empty when one of them is not plain ASCII letters.
std::vector<QString> monthNames(const icu::DateFormatSymbols* symbols)
{
    if (!symbols)
        return {};
    std::vector<QString> names;
    for (const icu::DateFormatSymbols::DtWidthType width : { icu::DateFormatSymbols::WIDE, icu::DateFormatSymbols::ABBREVIATED }) {
        int32_t count = 0;
        const icu::UnicodeString* months = symbols->getMonths(count, icu::DateFormatSymbols::FORMAT, width);
        if (!months || count != 12)
            return {};
        for (int32_t i = 0; i < count; ++i) {
            QString name = IcuText::fromIcu(months[i]);
            const bool ascii = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            });
            if (!ascii)
                return {};
            names.push_back(name.toLower());
        }
    }
    return names;
}

// What the direct reading of a text makes of it: a point in time or a refusal, both as ICU
// would give them (`decided`), or nothing, and ICU is asked.
struct DirectReading {
    bool decided = false;
    std::optional<Date> date;
};

// A pattern made only of numeric year, month, day, hour, minute and second fields, month
// names (given the formatter's `names`) and literals. A text written exactly in its widths,
// with a month named in full or abbreviated, is read here directly: ICU reads such a text to
// the same point in time, or refuses it when a value is out of range, at a hundredth of the
// cost. Anything else (other widths, other digits, other words, the ambiguous two-digit year)
// is left to ICU.
class NumericPattern {
public:
    static std::optional<NumericPattern> compile(const QString& pattern, const std::vector<QString>& names)
    {
        const std::optional<std::vector<PatternPiece>> pieces = patternPieces(pattern);
        if (!pieces)
            return std::nullopt;
        NumericPattern compiled;
        for (const PatternPiece& piece : *pieces) {
            if (piece.count == 0) {
                compiled.m_parts.push_back({ QChar(), 0, piece.literal });
                continue;
            }
            const char16_t letter = piece.letter.unicode();
            const int count = piece.count;
            const bool named = letter == u'M' && (count == 3 || count == 4);
            const bool supported = (letter == u'y' && (count == 2 || count == 4))
                || ((letter == u'M' || letter == u'd') && (count == 1 || count == 2))
                || ((letter == u'H' || letter == u'm' || letter == u's') && count == 2) || (named && !names.empty());
            if (!supported)
                return std::nullopt;
            const bool afterField = !compiled.m_parts.empty() && compiled.m_parts.back().count > 0;
            if (afterField && (count == 1 || named || compiled.m_parts.back().named))
                return std::nullopt; // abutting single-letter or named fields
            compiled.m_parts.push_back({ piece.letter, count, {}, named });
        }
        if (std::any_of(compiled.m_parts.begin(), compiled.m_parts.end(), [](const Part& part) { return part.named; }))
            compiled.m_names = names;
        return compiled;
    }

    // The point in time when the text is written exactly in this pattern's widths, or the
    // refusal of a value out of range.
    DirectReading read(QStringView text) const
    {
        int year = -1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        bool twoDigitYear = false;
        qsizetype at = 0;
        for (size_t p = 0; p < m_parts.size(); ++p) {
            const Part& part = m_parts[p];
            if (part.count == 0) {
                if (!text.mid(at).startsWith(part.literal))
                    return {};
                at += part.literal.size();
                continue;
            }
            if (part.named) {
                qsizetype letters = 0;
                while (at + letters < text.size() && text[at + letters].isLetter())
                    ++letters;
                const std::optional<int> named = monthNamed(text.mid(at, letters));
                if (!named)
                    return {};
                month = *named;
                at += letters;
                continue;
            }
            qsizetype digits = 0;
            while (at + digits < text.size() && text[at + digits] >= u'0' && text[at + digits] <= u'9')
                ++digits;
            // Fields abutting this one ("yyyyMMdd") take exactly their widths, as ICU reads
            // them, and this one what is left: its width, or two digits of a four-digit year,
            // which ICU reads in its window.
            qsizetype abutting = 0;
            for (size_t q = p + 1; q < m_parts.size() && m_parts[q].count > 0; ++q)
                abutting += m_parts[q].count;
            bool shortYear = false;
            if (abutting > 0) {
                digits -= abutting;
                shortYear = part.letter == u'y' && part.count == 4 && digits == 2;
                if (digits != part.count && !shortYear)
                    return {};
            }
            // Single-letter fields take one or two digits; the others exactly their width.
            if (!shortYear && (part.count == 1 ? (digits < 1 || digits > 2) : digits != part.count))
                return {};
            int value = 0;
            for (qsizetype k = 0; k < digits; ++k)
                value = value * 10 + (text[at + k].unicode() - u'0');
            at += digits;
            switch (part.letter.unicode()) {
            case u'y':
                year = value;
                twoDigitYear = part.count == 2 || shortYear;
                break;
            case u'M':
                month = value;
                break;
            case u'd':
                day = value;
                break;
            case u'H':
                hour = value;
                break;
            case u'm':
                minute = value;
                break;
            default:
                second = value;
                break;
            }
        }
        if (at != text.size() || year < 0)
            return {};
        if (twoDigitYear) {
            // ICU's window: from 80 years before now to 20 after; the boundary year is ICU's call.
            const int start = currentYear() - 80;
            if (year == start % 100)
                return {};
            year += start / 100 * 100 + (year < start % 100 ? 100 : 0);
        }
        // ICU's strict calendar refuses a value out of its field's range.
        if (month < 1 || month > 12 || day < 1 || day > CivilDate::monthLength(year, month) || hour > 23
            || minute > 59 || second > 59)
            return { true, std::nullopt };
        const double days = double(CivilDate::daysFrom(year, month, day));
        return { true, Date::fromTimeIntervalSince1970(days * 86400.0 + hour * 3600.0 + minute * 60.0 + second) };
    }

private:
    struct Part {
        QChar letter;
        int count;
        QString literal;
        bool named = false;
    };

    // The month (1-12) whose name is the whole word, in any case; a word with other letters
    // than ASCII is left to ICU's case folding.
    std::optional<int> monthNamed(QStringView word) const
    {
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() >= 0x80; }))
            return std::nullopt;
        for (size_t i = 0; i < m_names.size(); ++i)
            if (word.compare(m_names[i], Qt::CaseInsensitive) == 0)
                return int(i % 12) + 1;
        return std::nullopt;
    }

    static int currentYear()
    {
        int64_t year = 0;
        int month = 0;
        int day = 0;
        CivilDate::fromDays(int64_t(std::floor(icu::Calendar::getNow() / 86'400'000.0)), year, month, day);
        return int(year);
    }

    std::vector<Part> m_parts;
    std::vector<QString> m_names;
};

// A text cut into the pieces a pattern's shape is held against, white space aside (ICU skips
// it before a field): runs of digits, runs of letters and single other marks. A cell is cut
// once for every pattern it is tried with.
class TextPieces {
public:
    struct Piece {
        enum class Kind { digits, letters, mark };
        Kind kind;
        QStringView text;
    };

    explicit TextPieces(QStringView text)
    {
        qsizetype at = 0;
        while (at < text.size()) {
            if (text[at].isSpace()) {
                ++at;
                continue;
            }
            const qsizetype start = at;
            Piece::Kind kind = Piece::Kind::mark;
            if (text[at].isDigit()) {
                kind = Piece::Kind::digits;
                while (at < text.size() && text[at].isDigit())
                    ++at;
            } else if (text[at].isLetter()) {
                kind = Piece::Kind::letters;
                while (at < text.size() && text[at].isLetter())
                    ++at;
            } else {
                ++at;
            }
            m_pieces.append({ kind, text.mid(start, at - start) });
            m_digitRuns += kind == Piece::Kind::digits;
        }
    }

    // The piece at `index`, or none past the last.
    const Piece* at(qsizetype index) const { return index < m_pieces.size() ? &m_pieces[index] : nullptr; }
    qsizetype size() const { return m_pieces.size(); }
    int digitRuns() const { return m_digitRuns; }

private:
    QVarLengthArray<Piece, 16> m_pieces;
    int m_digitRuns = 0;
};

// What a text must look like for a pattern to read it, white space aside: a run of digits for
// each field or run of abutting numeric fields (a numeric month may be a name), a run of
// letters for a named field or a quoted word, and each other mark as it is, or left out. A
// text of another shape is refused before ICU is asked, which is most of the cells a pattern
// is tried on. A time zone field ends the shape; patterns with other fields (eras, weeks)
// have none: ICU is always asked.
class PatternShape {
public:
    // `names`: the formatter's month names, lower-cased, or none when they are not all ASCII.
    static std::optional<PatternShape> compile(const QString& pattern, const std::vector<QString>& names)
    {
        const std::optional<std::vector<PatternPiece>> pieces = patternPieces(pattern);
        if (!pieces)
            return std::nullopt;
        PatternShape shape;
        shape.m_names = names;
        bool lastWasField = false;
        for (const PatternPiece& piece : *pieces) {
            if (piece.count == 0) {
                const TextPieces literal(piece.literal);
                for (qsizetype i = 0; i < literal.size(); ++i) {
                    const TextPieces::Piece& part = *literal.at(i);
                    if (part.kind == TextPieces::Piece::Kind::digits)
                        return std::nullopt;
                    const Token::Kind kind = part.kind == TextPieces::Piece::Kind::letters ? Token::Kind::letters : Token::Kind::mark;
                    shape.m_tokens.push_back({ kind, part.text.toString(), 0, 0 });
                }
                lastWasField = false;
                continue;
            }
            const QChar c = piece.letter;
            const int count = piece.count;
            const char16_t letter = c.unicode();
            if ((letter == u'M' && count >= 3) || letter == u'E' || letter == u'a') {
                shape.m_tokens.push_back({ Token::Kind::letters, QString(), 0, 0 });
                lastWasField = false;
                continue;
            }
            if (QStringView(u"XxZzOV").contains(c)) {
                // A time zone is written in many ways: what follows it is not looked at.
                shape.m_openEnd = true;
                break;
            }
            if (!QStringView(u"yMdHhmsS").contains(c))
                return std::nullopt;
            if (lastWasField) {
                Token& run = shape.m_tokens.back();
                run.maximum += count;
                ++run.fields;
                run.month = run.month || letter == u'M';
                run.later.push_back({ c, count });
            } else {
                // `minimum` holds the first field's width until the run is complete.
                shape.m_tokens.push_back({ Token::Kind::digits, QString(), count, count, 1, letter == u'M', letter == u'M', c, count });
            }
            lastWasField = true;
        }
        for (Token& token : shape.m_tokens) {
            if (token.kind != Token::Kind::digits)
                continue;
            if (token.fields == 1) {
                // A field alone takes one digit or more (how many ICU wants depends on the field).
                token.minimum = 1;
                token.maximum = std::numeric_limits<int>::max();
            } else {
                // ICU reads abutting fields in their widths, the first one shorter if need be.
                token.minimum = token.maximum - token.minimum + 1;
            }
        }
        // The runs of digits a text needs, as fits() looks: each run but one a month's name
        // may stand for or start, up to the first run with a month among its fields.
        for (const Token& token : shape.m_tokens) {
            if (token.kind != Token::Kind::digits)
                continue;
            if (!token.monthFirst)
                ++shape.m_digitRuns;
            if (token.month && token.fields > 1)
                break;
        }
        return shape;
    }

    bool fits(const TextPieces& text) const
    {
        qsizetype at = 0;
        const TextPieces::Piece* piece = text.at(at);
        for (const Token& expected : m_tokens) {
            if (expected.kind == Token::Kind::mark) {
                // ICU may read a text without one of the pattern's marks ("2024.03.05" under
                // "yyyy.MM.dd."), never with another.
                if (piece && piece->kind == TextPieces::Piece::Kind::mark && piece->text == expected.text)
                    piece = text.at(++at);
                continue;
            }
            if (!piece)
                return false;
            const qsizetype length = piece->text.size();
            if (expected.kind == Token::Kind::letters) {
                if (piece->kind != TextPieces::Piece::Kind::letters
                    || (!expected.text.isEmpty() && piece->text.compare(expected.text, Qt::CaseInsensitive) != 0))
                    return false;
            } else if (expected.month && expected.fields > 1) {
                // A numeric month also reads a month's name ("05-Mar-2024" under "dd-MM-yyyy",
                // "Mar052024" under "MMddyyyy"), and ICU reads such a run across white space and
                // in fewer digits: only the run's first digits are known, and what follows them
                // when it is a mark, which no field of the run takes. A run led by a four-digit
                // year that ends the text holds all the digits there are: ICU reads none past it.
                // Letters within the run are a month's name or nothing ICU reads.
                if (piece->kind == TextPieces::Piece::Kind::letters)
                    return expected.monthFirst && opensWithMonth(piece->text);
                if (piece->kind != TextPieces::Piece::Kind::digits || length > expected.maximum)
                    return false;
                const TextPieces::Piece* next = text.at(at + 1);
                if (!next && expected.letter == u'y' && expected.width == 4)
                    return length >= expected.minimum && runMayHold(expected, piece->text);
                if (next && next->kind == TextPieces::Piece::Kind::letters && length < expected.minimum)
                    return opensWithMonth(next->text);
                if (!next || next->kind != TextPieces::Piece::Kind::mark)
                    return true;
            } else if (expected.month && piece->kind == TextPieces::Piece::Kind::letters) {
                // A month's name for a numeric month field.
                if (!opensWithMonth(piece->text))
                    return false;
            } else if (piece->kind != TextPieces::Piece::Kind::digits || length < expected.minimum || length > expected.maximum
                || (expected.fields == 1 && !mayHold(expected, piece->text))) {
                return false;
            }
            piece = text.at(++at);
        }
        return m_openEnd || !piece;
    }

    // The fewest runs of digits a text this shape fits holds.
    int digitRuns() const { return m_digitRuns; }

private:
    struct Token {
        enum class Kind { digits, letters, mark };
        Kind kind;
        // The letters of a quoted word, or the mark; empty for a named field.
        QString text;
        // The digits a run takes.
        int minimum;
        int maximum;
        // The pattern's fields the run holds.
        int fields = 0;
        // One of them is a numeric month, which a month's name may stand for (`monthFirst`:
        // the first one is).
        bool month = false;
        bool monthFirst = false;
        // The first field of the run, and its width in the pattern.
        QChar letter {};
        int width = 0;
        // The run's other fields with their widths, in order.
        QVarLengthArray<std::pair<QChar, int>, 4> later {};
    };

    // Whether ICU's strict reading may take the digits that end a text, all of them, in the run
    // `token` led by a four-digit year: every later field takes exactly its width and the year
    // what is left, read in ICU's window when that is two digits and as written otherwise.
    static bool runMayHold(const Token& token, QStringView digits)
    {
        const qsizetype yearDigits = digits.size() - (token.maximum - token.width);
        if (yearDigits != 2 && yearDigits != token.width)
            return false;
        if (yearDigits == token.width && !mayHold(token, digits.first(yearDigits)))
            return false;
        qsizetype at = yearDigits;
        for (const auto& [letter, width] : token.later) {
            const Token field { Token::Kind::digits, QString(), width, width, 1, letter == u'M', letter == u'M', letter, width };
            if (!mayHold(field, digits.sliced(at, width)))
                return false;
            at += width;
        }
        return true;
    }

    // Whether ICU's strict reading may take the run of `digits` in the lone field `token`: ICU
    // reads every digit of such a run as the field's value and refuses a month, day, hour,
    // minute or second out of its range, and a year it reads as written far from the
    // plausible ones (a two-digit year in a short year field is read in ICU's window).
    static bool mayHold(const Token& token, QStringView digits)
    {
        constexpr int past = 100'000;
        int value = 0;
        for (const QChar digit : digits)
            value = std::min(value * 10 + digit.digitValue(), past);
        switch (token.letter.unicode()) {
        case u'M':
            return value >= 1 && value <= 12;
        case u'd':
            return value >= 1 && value <= 31;
        case u'H':
            return value <= 23;
        case u'm':
        case u's':
            return value <= 59;
        case u'y':
            // A time zone's offset moves a reading by less than a day either way.
            return (token.width <= 2 && digits.size() == 2) || (value >= earliestPlausibleYear - 1 && value <= latestPlausibleYear + 1);
        default:
            return true;
        }
    }

    // Whether ICU may read the start of a run of letters as a month's name: it opens with one,
    // in any case. Letters other than ASCII are ICU's to fold.
    bool opensWithMonth(QStringView letters) const
    {
        if (m_names.empty() || std::any_of(letters.begin(), letters.end(), [](QChar c) { return c.unicode() >= 0x80; }))
            return true;
        return std::any_of(m_names.begin(), m_names.end(), [&](const QString& name) { return letters.startsWith(name, Qt::CaseInsensitive); });
    }

    std::vector<Token> m_tokens;
    std::vector<QString> m_names;
    bool m_openEnd = false;
    int m_digitRuns = 0;
};

// ICU's formatter of a pattern in the POSIX locale, strict and in GMT; null when ICU does not
// take the pattern. Throws std::bad_alloc when memory runs out.
std::unique_ptr<icu::SimpleDateFormat> icuFormatter(const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    // The pattern is read, never written: the shared lists' patterns are read on many threads at once.
    auto format = std::make_unique<icu::SimpleDateFormat>(IcuText::toIcu(pattern), icu::Locale("en_US_POSIX"), status);
    // ICU's objects come back empty (or say so) when memory runs out: that is no pattern error.
    const icu::TimeZone* gmt = format ? icu::TimeZone::getGMT() : nullptr;
    if (!format || status == U_MEMORY_ALLOCATION_ERROR || !gmt)
        throw std::bad_alloc();
    if (U_FAILURE(status))
        return nullptr;
    format->setTimeZone(*gmt);
    format->setLenient(false);
    return format;
}

// Whether ICU takes the pattern, and the month names of its locale: asked of ICU once per
// process, not per thread.
struct PatternFacts {
    bool takes = false;
    std::vector<QString> names;
};

PatternFacts patternFacts(const QString& pattern)
{
    static std::mutex mutex;
    static std::unordered_map<QString, PatternFacts> known;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(pattern); found != known.end())
            return found->second;
    }
    const std::unique_ptr<icu::SimpleDateFormat> format = icuFormatter(pattern);
    PatternFacts facts { format != nullptr, format ? monthNames(format->getDateFormatSymbols()) : std::vector<QString> {} };
    const std::lock_guard lock(mutex);
    return known.emplace(pattern, std::move(facts)).first->second;
}

// The readers of one pattern, made once per thread. ICU's formatter, which costs far more to
// build than a parse and holds a good deal of memory, is built only when a text first needs
// its reading: the direct reading decides most texts.
struct PatternReader {
    QString pattern;
    // ICU takes the pattern.
    bool takes = false;
    mutable std::unique_ptr<icu::SimpleDateFormat> icu;
    std::optional<NumericPattern> numeric;
    std::optional<PatternShape> shape;
    // The pattern names no time zone: its text is a wall-clock reading.
    bool wallClock = false;
};

bool namesNoZone(const QString& pattern)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('X') || c == QLatin1Char('x') || c == QLatin1Char('Z') || c == QLatin1Char('z')))
            return false;
    }
    return true;
}

std::unordered_map<QString, PatternReader>& threadReaders()
{
    thread_local std::unordered_map<QString, PatternReader> readers;
    return readers;
}

PatternReader& readerFor(const QString& pattern)
{
    std::unordered_map<QString, PatternReader>& readers = threadReaders();
    auto found = readers.find(pattern);
    if (found != readers.end())
        return found->second;
    const PatternFacts facts = patternFacts(pattern);
    PatternReader reader;
    reader.pattern = pattern;
    reader.takes = facts.takes;
    if (facts.takes) {
        reader.numeric = NumericPattern::compile(pattern, facts.names);
        reader.shape = PatternShape::compile(pattern, facts.names);
        reader.wallClock = namesNoZone(pattern);
    }
    return readers.emplace(pattern, std::move(reader)).first->second;
}

bool isPlausible(Date date)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(std::floor(date.timeIntervalSince1970() / 86400.0)), year, month, day);
    return year >= earliestPlausibleYear && year <= latestPlausibleYear;
}

std::optional<Date> icuReading(const PatternReader& reader, const QString& text)
{
    if (!reader.takes)
        return std::nullopt;
    if (!reader.icu)
        reader.icu = icuFormatter(reader.pattern);
    if (!reader.icu)
        return std::nullopt;
    const icu::UnicodeString icuText(reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()));
    icu::ParsePosition position(0);
    const UDate millis = reader.icu->parse(icuText, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != icuText.length() || !std::isfinite(millis))
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(millis / 1000.0);
}

// A pattern that reads the whole text gives its point in time. Years outside the plausible
// range are refused, so "03/04/24" is not year 24 under "dd/MM/yyyy" but 2024 under "dd/MM/yy".
std::optional<Date> wholeReading(const PatternReader& reader, const QString& text, const TextPieces& pieces)
{
    if (reader.shape && !reader.shape->fits(pieces))
        return std::nullopt;
    const DirectReading direct = reader.numeric ? reader.numeric->read(text) : DirectReading {};
    std::optional<Date> date = direct.decided ? direct.date : icuReading(reader, text);
    if (date && !isPlausible(*date))
        return std::nullopt;
    return date;
}

// The readers of a list of patterns in its order, and the fewest runs of digits a text one of
// them reads holds: a cell with fewer (a word, a name) is refused without trying any.
struct PatternList {
    explicit PatternList(const QStringList& patterns)
    {
        readers.reserve(size_t(patterns.size()));
        for (const QString& pattern : patterns) {
            const PatternReader& reader = readerFor(pattern);
            readers.push_back(&reader);
            // A pattern ICU does not take reads nothing; one without a shape may read anything.
            if (reader.takes)
                digitRuns = std::min(digitRuns, reader.shape ? reader.shape->digitRuns() : 0);
        }
    }

    std::vector<const PatternReader*> readers;
    int digitRuns = std::numeric_limits<int>::max();
};

// The readers of a caller's patterns, kept while the same list comes again (every row of a
// column is read with the same).
const PatternList& optionReaders(const QStringList& patterns)
{
    thread_local QStringList last;
    thread_local PatternList readers { last };
    if (patterns != last) {
        readers = PatternList(patterns);
        last = patterns;
    }
    return readers;
}

} // namespace

std::optional<Date> DateParser::readWithIcu(const QString& text, const QString& pattern)
{
    return icuReading(readerFor(pattern), text);
}

qsizetype DateParser::icuFormattersOnThisThread()
{
    const auto& readers = threadReaders();
    return std::count_if(readers.begin(), readers.end(), [](const auto& entry) { return entry.second.icu != nullptr; });
}

std::optional<Date> DateParser::readWhole(const QString& text, const QString& pattern)
{
    return wholeReading(readerFor(pattern), text, TextPieces(text));
}

namespace {

// A wall-clock reading (read as if in UTC) as the same reading in `calendar`'s time zone: a
// date alone is the start of that day there.
Date inTimeZone(Date utcReading, const Calendar& calendar)
{
    const double seconds = utcReading.timeIntervalSince1970();
    const double dayNumber = std::floor(seconds / 86400.0);
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(dayNumber), year, month, day);
    const int secondOfDay = int(seconds - dayNumber * 86400.0);
    const auto local = calendar.date(int(year), month, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return local.value_or(utcReading);
}

// RFC 3339 internet date-times: "Z" or a signed hours-and-minutes offset, no fractions.
const QStringList& isoFormats()
{
    static const QStringList formats { QStringLiteral("yyyy-MM-dd'T'HH:mm:ssXXX"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ssXX") };
    return formats;
}

// The first three runs of digits of a text, how many there are, and the first one's length.
struct DigitRuns {
    int values[3] = {};
    int count = 0;
    int firstLength = 0;
};

DigitRuns digitRuns(QStringView text)
{
    DigitRuns runs;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        const QStringView run = text.mid(i, end - i);
        if (runs.count == 0)
            runs.firstLength = int(run.size());
        if (runs.count < 3) {
            bool ok = false;
            const int value = run.toInt(&ok);
            runs.values[runs.count] = ok ? value : 0;
        }
        ++runs.count;
        i = end;
    }
    return runs;
}

} // namespace

const Calendar& DateParser::userCalendar() const
{
    if (!m_calendar)
        m_calendar = Calendar::current();
    return *m_calendar;
}

const QStringList& DateParser::fixedFormats()
{
    static const QStringList formats {
        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZ"),
        QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("dd/MM/yyyy HH:mm:ss"),
        QStringLiteral("dd/MM/yyyy HH:mm"),
        QStringLiteral("MM/dd/yyyy"),
        QStringLiteral("MM/dd/yyyy HH:mm:ss"),
        QStringLiteral("MM/dd/yyyy HH:mm"),
        QStringLiteral("dd-MM-yyyy"),
        QStringLiteral("dd-MM-yyyy HH:mm:ss"),
        QStringLiteral("dd-MM-yyyy HH:mm"),
        QStringLiteral("yyyy/MM/dd"),
        QStringLiteral("yyyy/MM/dd HH:mm:ss"),
        QStringLiteral("dd.MM.yyyy"),
        QStringLiteral("dd.MM.yyyy HH:mm:ss"),
        QStringLiteral("d.M.yyyy"),
        QStringLiteral("dd.MM.yy"),
        QStringLiteral("yyyy.MM.dd."),
        QStringLiteral("yyyy.MM.dd"),
        QStringLiteral("yyyy. MM. dd."),
        QStringLiteral("d/M/yyyy"),
        QStringLiteral("d/M/yyyy HH:mm"),
        QStringLiteral("M/d/yyyy"),
        QStringLiteral("M/d/yyyy HH:mm"),
        QStringLiteral("dd/MM/yy"),
        QStringLiteral("MM/dd/yy"),
        QStringLiteral("yy-MM-dd"),
        QStringLiteral("d/M/yy"),
        QStringLiteral("M/d/yy"),
        QStringLiteral("yyyyMMdd"),
        QStringLiteral("dd-MMM-yyyy"),
        QStringLiteral("d MMM yyyy"),
        QStringLiteral("MMM d, yyyy"),
    };
    return formats;
}

DateParser::DateParserResult DateParser::parse(const QString& dateString, const QStringList& formatOptions) const
{
    const QString trimmed = Text::trimmed(dateString);
    if (trimmed.isEmpty())
        return DateParserResult::failed();
    // The fixed lists' readers, found once per thread.
    thread_local const PatternList fixed(fixedFormats());
    thread_local const PatternList iso(isoFormats());
    const TextPieces pieces(trimmed);
    const auto readFirst = [&](const PatternList& list) -> std::optional<Date> {
        if (pieces.digitRuns() < list.digitRuns)
            return std::nullopt;
        for (const PatternReader* reader : list.readers)
            if (const std::optional<Date> date = wholeReading(*reader, trimmed, pieces))
                return reader->wallClock ? inTimeZone(*date, userCalendar()) : *date;
        return std::nullopt;
    };
    std::optional<Date> date = formatOptions.isEmpty() ? std::nullopt : readFirst(optionReaders(formatOptions));
    if (!date)
        date = readFirst(fixed);
    if (!date)
        date = readFirst(iso);
    return date ? DateParserResult::success(*date) : DateParserResult::failed();
}

QStringList DateParser::orderFormats(bool monthFirst, QChar separator)
{
    const QString sep(separator);
    const QString base = monthFirst ? QStringLiteral("M") + sep + QStringLiteral("d") : QStringLiteral("d") + sep + QStringLiteral("M");
    const QString full = base + sep + QStringLiteral("yyyy");
    return { full, base + sep + QStringLiteral("yy"), full + QStringLiteral(" HH:mm:ss"), full + QStringLiteral(" HH:mm") };
}

DateParser::AmbiguityAnalysis DateParser::analyzeAmbiguity(const QStringList& sampleDates, bool monthFirstLikely) const
{
    return ambiguityOf(
        sampleDates.size(), [&](qsizetype i) { return QStringView(sampleDates[i]); }, monthFirstLikely);
}

DateParser::AmbiguityAnalysis DateParser::analyzeAmbiguity(const QList<QStringList>& rows, int column, bool monthFirstLikely) const
{
    // The column's cells are read where they are, not copied into a list of their own.
    std::vector<qsizetype> held;
    held.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (column >= 0 && column < rows[i].size())
            held.push_back(i);
    return ambiguityOf(
        qsizetype(held.size()), [&](qsizetype i) { return QStringView(rows[held[size_t(i)]][column]); }, monthFirstLikely);
}

template<class Sample>
DateParser::AmbiguityAnalysis DateParser::ambiguityOf(qsizetype count, const Sample& sample, bool monthFirstLikely)
{
    int maxFirst = 0;
    int maxSecond = 0;
    bool dash = false;
    bool slash = false;
    bool dot = false;
    int compactDays = 0;
    int namedMonths = 0;
    std::vector<std::array<int, 3>> parts;
    parts.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView text = sample(i).trimmed();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            ++namedMonths;
        dash = dash || text.contains(QLatin1Char('-'));
        slash = slash || text.contains(QLatin1Char('/'));
        dot = dot || text.contains(QLatin1Char('.'));
        const DigitRuns runs = digitRuns(text);
        if (runs.count == 1 && runs.firstLength == 8)
            ++compactDays;
        if (runs.count < 3)
            continue;
        if (runs.firstLength == 4)
            return { false,
                { QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy.MM.dd."), QStringLiteral("yyyy.MM.dd"),
                    QStringLiteral("yyyy. MM. dd.") },
                {} };
        maxFirst = qMax(maxFirst, runs.values[0]);
        maxSecond = qMax(maxSecond, runs.values[1]);
        parts.push_back({ runs.values[0], runs.values[1], runs.values[2] });
    }
    // "20240319" and "19 Mar 2024" leave no doubt.
    if (count > 0 && compactDays == count)
        return { false, { QStringLiteral("yyyyMMdd") }, {} };
    if (count > 0 && namedMonths == count)
        return { false, { QStringLiteral("d MMM yyyy"), QStringLiteral("dd-MMM-yyyy"), QStringLiteral("MMM d, yyyy") }, {} };
    const QChar separator = slash ? QLatin1Char('/') : dash ? QLatin1Char('-') : dot ? QLatin1Char('.') : QLatin1Char('/');
    // Any day past 12 settles the order for the whole column.
    if (maxFirst <= 12 && maxSecond <= 12) {
        // A statement covers days or weeks in order: the reading under which the dates run in
        // order (either way), else the one over the shorter time, else the likelier one.
        const auto reading = [&parts](bool monthFirst) {
            std::vector<int64_t> days;
            days.reserve(parts.size());
            for (const auto& [first, second, year] : parts) {
                const int month = monthFirst ? first : second;
                const int day = monthFirst ? second : first;
                if (month >= 1 && day >= 1)
                    days.push_back(CivilDate::daysFrom(year < 100 ? 2000 + year : year, month, day));
            }
            const bool ordered = std::is_sorted(days.begin(), days.end()) || std::is_sorted(days.begin(), days.end(), std::greater<>());
            const auto [low, high] = std::minmax_element(days.begin(), days.end());
            return std::pair(ordered, days.empty() ? int64_t(0) : *high - *low);
        };
        const auto likely = reading(monthFirstLikely);
        const auto other = reading(!monthFirstLikely);
        bool monthFirst = monthFirstLikely;
        if (likely.first != other.first)
            monthFirst = likely.first ? monthFirstLikely : !monthFirstLikely;
        else if (other.second < likely.second)
            monthFirst = !monthFirstLikely;
        const QStringList preferred = orderFormats(monthFirst, separator);
        const QStringList alternative = orderFormats(!monthFirst, separator);
        return { true, preferred + alternative, alternative + preferred };
    }
    return { false, orderFormats(maxFirst <= 12, separator), {} };
}
