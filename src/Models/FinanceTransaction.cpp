/*
 * Derives a movement's type, recurrence, instalment amounts and dates from its stored fields, and
 * supplies the SQL by which the store finds and sums plain one-off movements. A single condition,
 * plainOneOffSql, decides what is plain: the descriptor builds its partial indexes from it or from
 * its complement, and plainOneOffSqlOf() rewrites it for a named row. Enumerations are stored as
 * raw text and read with a fallback, so unknown text never fails.
 */
#include "Models/FinanceTransaction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <variant>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransactionSums.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

FinanceTransaction::FinanceTransaction() = default;

// Gives date and id plain empty values, in place of any default their declarations carry, when a
// record is built for a row.
FinanceTransaction::FinanceTransaction(store::ForRow)
    : date()
    , id()
{
}

FinanceTransaction::FinanceTransaction(const QString& title_, double totalAmount_, Date date_, TransactionType type_,
    TransactionCategory* category_, FinanceAccount* account_, FinanceAccount* destinationAccount_)
    : FinanceTransaction(Params { .title = title_,
          .totalAmount = totalAmount_,
          .date = date_,
          .type = type_,
          .category = category_,
          .account = account_,
          .destinationAccount = destinationAccount_ })
{
}

// An id passed in is kept, so a record can be rebuilt under its own identity; without one a new id
// is made.
FinanceTransaction::FinanceTransaction(const Params& p)
    : typeRaw(p.type.rawValue())
    , date(p.date)
    , totalAmount(p.totalAmount)
    , parentTransactionID(p.parentTransactionID)
    , installments(p.installments)
    , isFixed(p.isFixed)
    , isConfirmedOccurrence(p.isConfirmedOccurrence)
    , countImmediately(p.countImmediately)
    , scheduledDate(p.scheduledDate)
    , id(p.id ? *p.id : store::newRecordId())
    , title(p.title)
    , recurrenceFrequencyRaw(p.recurrenceFrequency.rawValue())
    , hasReminders(p.hasReminders)
    , isAutomated(p.isAutomated)
    , generatesCashback(p.generatesCashback)
    , requiresManualConfirmation(p.requiresManualConfirmation)
    , ticketID(p.ticketID)
    , linkedCashbackTransactionId(p.linkedCashbackTransactionId)
    , ticketStoreName(p.ticketStoreName)
{
    category = p.category;
    account = p.account;
    destinationAccount = p.destinationAccount;
}

// COALESCE lets an absent flag count as 0; a bare comparison with NULL would yield NULL and leave
// the row out of the plain set. Both 0 and 1 instalments count as a single payment. Column names
// must stay in double quotes, since plainOneOffSqlOf() finds them that way.
const char* const FinanceTransaction::plainOneOffSql = "\"isFixed\" = 0 AND \"installments\" <= 1 AND \"isConfirmedOccurrence\" = 0"
    " AND \"parentTransactionID\" IS NULL AND \"scheduledDate\" IS NULL AND \"endDate\" IS NULL"
    " AND COALESCE(\"countImmediately\", 0) = 0 AND COALESCE(\"needsAccountReview\", 0) = 0"
    " AND COALESCE(\"needsCategoryReview\", 0) = 0"
    " AND \"linkedCashbackTransactionId\" IS NULL AND \"loanAccountId\" IS NULL";

const QStringList& FinanceTransaction::plainSumColumns()
{
    // What tells sets of plain movements apart, then what is added up, then the id.
    static const QStringList columns { QStringLiteral("_account_pk"), QStringLiteral("account"), QStringLiteral("_destinationAccount_pk"),
        QStringLiteral("destinationAccount"), QStringLiteral("typeRaw"), QStringLiteral("currencyCode"), QStringLiteral("originalCurrency"),
        QStringLiteral("isActive"), QStringLiteral("isCompleted"), QStringLiteral("requiresManualConfirmation"), QStringLiteral("hiddenDates"),
        QStringLiteral("recurrenceFrequencyRaw"), QStringLiteral("advancedPaymentsTotal"), QStringLiteral("date"), QStringLiteral("totalAmount"),
        QStringLiteral("destinationAmount"), QStringLiteral("id") };
    return columns;
}

// With the row "NEW", "isFixed" = 0 becomes NEW."isFixed" = 0, while operators, numbers and
// keywords are copied as they are.
QString FinanceTransaction::plainOneOffSqlOf(const QString& row)
{
    // Each double-quoted name of letters and underscores gets the row's prefix (no regular
    // expression: this runs at every start of a process reading the store).
    const QLatin1StringView sql(FinanceTransaction::plainOneOffSql);
    const auto isNameChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    QString out;
    out.reserve(sql.size() * 2);
    qsizetype i = 0;
    while (i < sql.size()) {
        qsizetype end = i + 1;
        if (sql[i] == u'"') {
            while (end < sql.size() && isNameChar(sql[end].toLatin1()))
                ++end;
        }
        // The quote opens a name only if at least one name character and a closing quote follow.
        // Otherwise it is copied alone and the scan moves on by one character. A column name
        // containing a digit would fail this test and go without its prefix.
        if (sql[i] == u'"' && end > i + 1 && end < sql.size() && sql[end] == u'"') {
            out += row + QLatin1Char('.') + sql.mid(i, end + 1 - i);
            i = end + 1;
        } else {
            out += sql[i];
            ++i;
        }
    }
    return out;
}

const char* const FinanceTransaction::plainSumsTable = "FinanceTransaction_plainSums";
const char* const FinanceTransaction::plainSumTotalsIndex = "FinanceTransaction_plainSums_totals";
const char* const FinanceTransaction::convertedSql = R"("originalAmount" IS NOT NULL AND "exchangeRateUsed" IS NOT NULL)";
const char* const FinanceTransaction::convertedIndex = "FinanceTransaction_converted";

// Numbers the stretch of time a date falls in. Half a width before zero, CAST gives 0, and since
// the date is below 0 the comparison subtracts 1, giving -1. Exactly two widths before zero, CAST
// gives -2 and nothing is subtracted. The width is written with a decimal so that the division is
// not done on integers.
QString FinanceTransaction::plainSumStretchSql(const QString& date)
{
    // floor(): CAST truncates towards zero.
    const QString width = QString::number(plainSumStretchSeconds, 'f', 1);
    return QStringLiteral("(CAST(%1 / %2 AS INTEGER) - (%1 < CAST(%1 / %2 AS INTEGER) * %2))").arg(date, width);
}

const EntityDescriptor& FinanceTransaction::entityDescriptor()
{
    using T = FinanceTransaction;
    // The plain and notPlain indexes split the rows between them: a condition that is false or
    // NULL lands in notPlain through its COALESCE. SQLite uses a partial index only where the
    // query's own condition implies the index's, so queries should reuse these condition texts
    // rather than reword them.
    static const auto entity = EntityBuilder<T>("FinanceTransaction")
                                   COFRELO_FINANCE_TRANSACTION_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .index("FinanceTransaction_plain",
                                           { QStringLiteral("_account_pk"), QStringLiteral("_destinationAccount_pk"), QStringLiteral("date") },
                                           QString::fromLatin1(plainOneOffSql))
                                       .index("FinanceTransaction_plainDate", { QStringLiteral("date") }, QString::fromLatin1(plainOneOffSql))
                                       .index("FinanceTransaction_notPlain",
                                           plainMovementSums::withConditionColumns({ QStringLiteral("parentTransactionID"), QStringLiteral("linkedCashbackTransactionId") }),
                                           QStringLiteral("COALESCE(%1, 0) = 0").arg(QLatin1String(plainOneOffSql)))
                                       .index(convertedIndex, { QStringLiteral("date") }, QString::fromLatin1(convertedSql))
                                       .derivedTable(plainMovementSums::derivedTable())
                                       .build();
    return *entity;
}

bool FinanceTransaction::needsManualConfirmation() const
{
    // An absent value means that confirmation is needed.
    return requiresManualConfirmation.value_or(true);
}

void FinanceTransaction::setNeedsManualConfirmation(bool value)
{
    requiresManualConfirmation = value;
}

RecurrenceFrequency FinanceTransaction::recurrenceFrequency() const
{
    // Absent and unknown text both read as monthly.
    return RecurrenceFrequency::fromRawValue(recurrenceFrequencyRaw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

void FinanceTransaction::setRecurrenceFrequency(const RecurrenceFrequency& value)
{
    recurrenceFrequencyRaw = value.rawValue();
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A fraction such as "3/12": digits on both sides of a slash, as [0-9]+/[0-9]+ matches.
bool containsFraction(QStringView text)
{
    // The bounds keep both neighbours inside the text. One digit on each side is enough: "3/12" is
    // found at "3/1".
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u'/' && isDigit(text[i - 1]) && isDigit(text[i + 1]))
            return true;
    return false;
}

// ASCII capitals read as their small letters.
char16_t foldedAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Whether `needle` (lower-case ASCII) starts at `at`, ASCII capitals read as their small letters.
bool startsFolded(const char16_t* at, const char16_t* end, QLatin1StringView needle)
{
    // Checked first, so the loop below never reads past the end of the title.
    if (end - at < needle.size())
        return false;
    for (qsizetype i = 0; i < needle.size(); ++i)
        if (foldedAscii(at[i]) != char16_t(needle[i].unicode()))
            return false;
    return true;
}

// Tells whether a title contains "cuota", "msi" or a fraction, anywhere in it and even inside a
// longer word.
bool namesInstallment(const QString& rawTitle)
{
    // Lowercasing turns ASCII capitals into small letters and any other character into
    // something that is not ASCII, except U+0130 (into "i" and a dot) and U+212A (into "k"):
    // up to the first of those, the original text answers directly in one pass, its other
    // characters matching nothing. What it finds there, the lowercased text holds too.
    const auto* const begin = reinterpret_cast<const char16_t*>(rawTitle.constData());
    const auto* const end = begin + rawTitle.size();
    for (const char16_t* at = begin; at != end; ++at) {
        switch (foldedAscii(*at)) {
        case u'c':
            if (startsFolded(at, end, QLatin1StringView("cuota")))
                return true;
            break;
        case u'm':
            if (startsFolded(at, end, QLatin1StringView("msi")))
                return true;
            break;
        case u'/':
            // A slash at either end of the title has no neighbour to read, so the position is
            // tested before the digits.
            if (at != begin && at + 1 != end && isDigit(at[-1]) && isDigit(at[1]))
                return true;
            break;
        case 0x0130:
        case 0x212A: {
            // For "MSİ" lowercasing gives "msi" plus a combining dot, a match the direct pass
            // would miss. The whole title is searched again because a match may begin before this
            // character.
            const QString title = Text::lowercased(rawTitle);
            return title.contains(QLatin1String("cuota")) || title.contains(QLatin1String("msi")) || containsFraction(title);
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool FinanceTransaction::titleNamesInstallment() const
{
    // The answer depends on the title alone, which is what allows it to be cached against that
    // text.
    return m_titleStyleCache.read(title, namesInstallment);
}

// Parses typeRaw, with unknown text reading as an expense, and keeps the result beside the text it
// came from. The three members belong together: m_type holds only for the text in m_typeText.
TransactionType FinanceTransaction::readType() const
{
    m_type = parsedRawValue<TransactionType>(typeRaw).value_or(TransactionType::expense);
    m_typeText = typeRaw;
    m_typeKnown = true;
    return m_type;
}

void FinanceTransaction::setType(TransactionType value)
{
    // Changes the stored text alone; the parsed type kept by readType() still belongs to the
    // earlier text.
    typeRaw = value.rawValue();
}

double FinanceTransaction::installmentAmount() const
{
    // 1200 over 12 instalments gives 100 each. Counts of 1, 0 or less return the full amount,
    // which also avoids dividing by zero. The quotient is not rounded.
    return installments > 1 ? totalAmount / double(installments) : totalAmount;
}

std::optional<Date> FinanceTransaction::installmentDate(qint64 n) const
{
    return installmentDate(n, Calendar::current());
}

// Adds n whole steps to the first date at once instead of moving from one instalment to the next,
// so a day shortened by a brief month does not carry into later dates. n = 0 is the movement's own
// date, and a negative n goes back in time.
std::optional<Date> FinanceTransaction::installmentDate(qint64 n, const Calendar& calendar) const
{
    const RecurrenceInterval step = recurrenceFrequency().interval();
    CalendarComponent component = CalendarComponent::Day;
    // These starting values are the semi-monthly case, which the switch leaves untouched: n = 2
    // adds 30 days rather than landing on fixed days of the month.
    qint64 per = 15;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days:
        per = step.value;
        break;
    case RecurrenceInterval::Kind::months:
        component = CalendarComponent::Month;
        per = step.value;
        break;
    case RecurrenceInterval::Kind::semiMonthly:
        break;
    }
    // Counts from imported or restored data can be anything: a product that does not fit
    // the calendar's range gives no date instead of wrapping around.
    qint64 amount = 0;
    // The second limit is needed because the amount is narrowed to int below: 200,000,000 steps of
    // 15 days make 3,000,000,000, which fits 64 bits but not an int.
    if (__builtin_mul_overflow(n, per, &amount) || amount > std::numeric_limits<int>::max()
        || amount < std::numeric_limits<int>::min())
        return std::nullopt;
    // Must come before the addition: an unchanged date counts as a failure further down, so a zero
    // step would otherwise give no date.
    if (amount == 0)
        return date;
    const Date result = calendar.adding(component, int(amount), date);
    // The calendar hands back the input unchanged when it cannot form the date.
    if (result == date || !std::isfinite(result.timeIntervalSinceReferenceDate()))
        return std::nullopt;
    return result;
}
