/*
 * Reads the text fields of a proposed movement into typed values and pointers to stored records,
 * and confirms payments of recurring series. resolve() settles the kind of movement first, because
 * the choice of account, destination and category depends on it, then calls the small readers for
 * the day and the frequency. The account and category pointers it returns are elements of the
 * lists passed in, so they are borrowed, never owned. Series payments take another path:
 * seriesPaymentProblem() checks the proposal, and confirmSeriesPayment() runs that check before it
 * hands the occurrence to FinanceAutomation.
 */
#include "Assistant/FastActions/MovementResolution.h"

#include <QRegularExpression>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Engine/FinanceAutomation.h"
#include "Engine/FinanceBalances.h"
#include "Engine/InputBounds.h"
#include "Engine/Series/WaitingOccurrences.h"
#include "Language/DayWords.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace MovementResolution {

namespace {

// Compares whole words, not substrings, so "Cash home" counts as a wallet while "Cashback card"
// does not.
bool namedLikeAWallet(const QString& name)
{
    const QStringList words = Text::words(Text::nameKey(name));
    return words.contains(QLatin1String("cartera")) || words.contains(QLatin1String("efectivo"))
        || words.contains(QLatin1String("cash")) || words.contains(QLatin1String("wallet"));
}

// The index of the cash account among (name, type) pairs; -1 without one.
template<class List, class Name, class IsCash>
qsizetype cashIndex(const List& accounts, Name name, IsCash isCash)
{
    for (qsizetype i = 0; i < accounts.size(); ++i)
        if (isCash(accounts[i]))
            return i;
    // A second pass rather than one combined test: a cash-typed account anywhere in the list beats
    // an earlier one that is merely named like a wallet. With ("Cartera", debit) then ("Billetes",
    // cash), the answer is index 1.
    for (qsizetype i = 0; i < accounts.size(); ++i)
        if (namedLikeAWallet(name(accounts[i])))
            return i;
    return -1;
}

// Prefix match, so the stem "ingreso" accepts "ingresos". The text must already be folded the way
// the stems are written, in lower case without accents.
bool startsAnyOf(const QString& text, std::initializer_list<const char*> stems)
{
    for (const char* stem : stems)
        if (text.startsWith(QLatin1String(stem)))
            return true;
    return false;
}

} // namespace

FinanceAccount* cashAccount(const QList<FinanceAccount*>& accounts)
{
    const qsizetype at = cashIndex(
        accounts, [](const FinanceAccount* a) { return a->name.get(); }, [](const FinanceAccount* a) { return a->type() == AccountType::cash; });
    return at < 0 ? nullptr : accounts[at];
}

QString cashAccountName(const QList<AIAccountDTO>& accounts)
{
    const qsizetype at = cashIndex(
        accounts, [](const AIAccountDTO& a) { return a.name; },
        [](const AIAccountDTO& a) { return AccountType::fromRawValue(Text::trimmed(a.type)) == AccountType::cash; });
    return at < 0 ? QStringLiteral("Cartera") : accounts[at].name;
}

std::optional<TransactionType> movementType(const QString& text)
{
    // The first word that names a kind decides ("Ingresos", "Money transfer", "Categoría de gasto").
    for (const QString& word : Text::words(Text::nameKey(text))) {
        // The order of these three tests does not rank the kinds, since each word is tried against
        // all of them before the next word is read: "gasto por transferencia" is an expense.
        if (startsAnyOf(word, { "transfer", "traspaso" }))
            return TransactionType::transfer;
        if (startsAnyOf(word, { "ingreso", "income" }))
            return TransactionType::income;
        if (startsAnyOf(word, { "gasto", "expense", "egreso" }))
            return TransactionType::expense;
    }
    return std::nullopt;
}

// Substring tests in order of precedence; the first hit wins. Cashback must be tested before cash
// because "cashback" contains "cash", and a text such as "credito digital" gives credit because
// that test comes first.
AccountType accountType(const QString& text)
{
    const QString t = Text::nameKey(text);
    if (Text::containsAny(t, { "credit", "tdc" }))
        return AccountType::credit;
    if (Text::containsAny(t, { "cashback", "recompensa", "reward", "puntos", "points" }))
        return AccountType::cashback;
    if (Text::containsAny(t, { "digital" }))
        return AccountType::digital;
    if (Text::containsAny(t, { "prestamo", "loan" }))
        return AccountType::loan;
    if (Text::containsAny(t, { "efectivo", "cash" }))
        return AccountType::cash;
    return AccountType::debit;
}

RecurrenceFrequency frequency(const std::optional<QString>& text)
{
    if (!text)
        return RecurrenceFrequency::monthly;
    const QString t = Text::nameKey(*text);
    if (t.isEmpty())
        return RecurrenceFrequency::monthly;
    // Raw values are tried before the stems, first as written and then folded, so a stored value
    // is recognised exactly and never reinterpreted by a keyword that happens to sit inside it.
    if (const auto known = RecurrenceFrequency::fromRawValue(Text::trimmed(*text)))
        return *known;
    if (const auto known = RecurrenceFrequency::fromRawValue(t))
        return *known;
    // One row per frequency; the first row with a stem found anywhere in the text decides. Order
    // matters beyond the case below: "biweekly" contains "week" and "biannual" contains "annual",
    // so their rows must stay ahead of the weekly and annual ones.
    struct Row {
        std::initializer_list<const char*> stems;
        RecurrenceFrequency::Kind kind;
    };
    // "cuatrimestral" holds "trimestral" and "catorcenal" no "quince": the longer stems first.
    static const Row rows[] = {
        { { "diar", "day", "daily" }, RecurrenceFrequency::daily },
        { { "quince", "semi", "15" }, RecurrenceFrequency::semiMonthly },
        { { "catorce", "14", "biweek", "bi-week", "2 semana" }, RecurrenceFrequency::biweekly },
        { { "seman", "week" }, RecurrenceFrequency::weekly },
        { { "cuatrimest" }, RecurrenceFrequency::everyFourMonths },
        { { "bimest" }, RecurrenceFrequency::bimonthly },
        { { "trimest", "quarter" }, RecurrenceFrequency::quarterly },
        { { "semest", "biannual" }, RecurrenceFrequency::biannual },
        { { "anual", "year", "annual" }, RecurrenceFrequency::annual },
    };
    for (const Row& row : rows)
        if (Text::containsAny(t, row.stems))
            return row.kind;
    return RecurrenceFrequency::monthly;
}

std::optional<Date> day(const QString& text)
{
    // A model may write the day with its time: the day is its first ten characters.
    const QString trimmed = Text::trimmed(text);
    static const QRegularExpression dayText(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    // The size test guards the index. "2027-01-15T09:30" is cut to its first ten characters,
    // whereas "2027-01-15 09:30" has no T at position 10, stays whole and fails the pattern.
    const QRegularExpressionMatch m = dayText.match(trimmed.size() > 10 && trimmed[10] == u'T' ? trimmed.left(10) : trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    const int mo = m.captured(2).toInt();
    const int d = m.captured(3).toInt();
    if (mo < 1 || mo > 12 || d < 1 || d > 31)
        return std::nullopt;
    const Calendar calendar = Calendar::current();
    // The check above lets day 30 pass for any month; comparing the day key of the built date with
    // the text that was matched is what catches a date that moved to another month.
    const std::optional<Date> date = calendar.date(m.captured(1).toInt(), mo, d);
    // A day the month lacks (Feb 30) would carry over: refuse it.
    if (!date || calendar.dayKey(*date) != m.captured(0) || !InputBounds::isDateInRange(*date))
        return std::nullopt;
    return date;
}

std::optional<Date> dueDay(const QString& text)
{
    if (Text::trimmed(text).isEmpty())
        return std::nullopt;
    if (const std::optional<Date> written = day(text))
        return written;
    // The position and length found below refer to this folded text, so the blanking further down
    // has to work on the same string and not on the original.
    const QString lower = FastActionText::folded(text);
    const std::optional<DayWords::Found> found = DayWords::find(lower, Clock::now(), Calendar::current(), DayWords::Side::ahead);
    // A period such as a whole week is refused even though it carries a day, because a due date
    // needs exactly one.
    if (!found || found->period || !InputBounds::isDateInRange(found->day))
        return std::nullopt;
    // A figure the day words leave ("el 15 o el 16") is no single day.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (FastActionText::blanked(lower, found->start, found->length).contains(digit))
        return std::nullopt;
    return found->day;
}

QList<AIAccountDTO> readerAccounts(const QList<FinanceAccount*>& accounts)
{
    QList<AIAccountDTO> out;
    out.reserve(accounts.size());
    for (const FinanceAccount* a : accounts) {
        AIAccountDTO dto;
        dto.name = a->name;
        dto.type = a->type().rawValue();
        out.append(dto);
    }
    return out;
}

FinanceAccount* accountNamed(const std::optional<QString>& name, const QList<FinanceAccount*>& accounts)
{
    if (!name || Text::trimmed(*name).isEmpty())
        return nullptr;
    // The parser answers with a name, not a record, so the loop below maps it back by exact
    // comparison and returns the first account holding that name.
    const std::optional<QString> found = FastActionParser::accountNamed(*name, readerAccounts(accounts));
    if (!found)
        return nullptr;
    for (FinanceAccount* a : accounts)
        if (a->name == *found)
            return a;
    return nullptr;
}

TransactionCategory* categoryFor(const std::optional<QString>& named, const QString& title, TransactionType type,
    const QList<TransactionCategory*>& categories)
{
    if (type == TransactionType::transfer)
        return nullptr;
    // Pointers only are gathered here; the categories stay with the caller.
    QList<TransactionCategory*> pool;
    for (TransactionCategory* c : categories)
        if (c->type() == type)
            pool << c;
    // Without categories of its kind, any category may fit.
    if (pool.isEmpty())
        pool = categories;
    // An exact folded name wins before any word matching, so a category the proposal names
    // outright is not displaced by a word in the title.
    if (named && !Text::nameKey(*named).isEmpty()) {
        const QString wanted = Text::nameKey(*named);
        for (TransactionCategory* c : pool)
            if (Text::nameKey(c->name) == wanted)
                return c;
    }
    QList<AICategoryDTO> names;
    names.reserve(pool.size());
    // Each entry carries the movement's kind rather than the category's own, which differ when the
    // pool fell back to every category.
    for (const TransactionCategory* c : pool)
        names.append({ c->name, type.rawValue() });
    const QString words = named.value_or(QString()) + QLatin1Char(' ') + title;
    const std::optional<QString> found = FastActionParser::matchMovementCategory(words, type.rawValue(), names);
    for (TransactionCategory* c : pool)
        if (found && c->name == *found)
            return c;
    return nullptr;
}

Resolved resolve(const AIProposedTransaction& p, const QList<FinanceAccount*>& accounts, const QList<TransactionCategory*>& categories)
{
    Resolved r;
    r.type = movementType(p.type);
    // An unknown kind compares unequal to transfer, so it still receives the default account below
    // but no category.
    const bool transfer = r.type == TransactionType::transfer;
    const bool named = p.accountName && !Text::trimmed(*p.accountName).isEmpty();
    // A movement that names no account is paid in cash, else from the first account (as the
    // editor picks it); a transfer without an origin asks.
    if (named)
        r.account = accountNamed(p.accountName, accounts);
    else if (!transfer)
        r.account = cashAccount(accounts) ? cashAccount(accounts) : accounts.value(0, nullptr);
    if (transfer) {
        r.destination = accountNamed(p.destinationAccountName, accounts);
        // A transfer needs two different accounts. When both names lead to the same one, the
        // origin is kept and the destination cleared, to be chosen again.
        if (r.destination == r.account && r.account) {
            r.destination = nullptr;
        }
    }
    if (r.type)
        r.category = categoryFor(p.categoryName, p.title, *r.type, categories);
    r.day = day(p.date);
    r.isFixed = p.isFixed.value_or(false);
    r.frequency = r.isFixed ? frequency(p.recurrenceFrequency) : RecurrenceFrequency::monthly;
    // Clamped to 1 through 100000: a missing value or 0 becomes 1, and 250000 becomes 100000.
    r.installments = std::max<qint64>(1, std::min<qint64>(p.installments.value_or(1), 100000));
    return r;
}

FinanceTransaction* seriesOf(const AIProposedTransaction& proposal, const QList<FinanceTransaction*>& movements)
{
    const std::optional<QUuid> id = proposal.seriesId ? Text::parseUuid(*proposal.seriesId) : std::nullopt;
    if (!id)
        return nullptr;
    // The id alone is not enough: the record must be the recurring series itself, not an
    // occurrence already confirmed from it.
    for (FinanceTransaction* t : movements)
        if (t->id == *id && t->isFixed && !t->isConfirmedOccurrence)
            return t;
    return nullptr;
}

// The checks run in this order because the later ones dereference the series. The returned text is
// shown to the person, and an empty string means the payment can go ahead.
QString seriesPaymentProblem(const AIProposedTransaction& proposal, ModelContext& context)
{
    FinanceTransaction* series = seriesOf(proposal, context.fetch<FinanceTransaction>());
    if (!series)
        return loc("Ese pago recurrente ya no está en tus finanzas.");
    if (!(proposal.amount > 0) || !InputBounds::isAmountInRange(proposal.amount))
        return loc("El monto debe ser mayor a 0.");
    // The occurrence is confirmed in the series' own currency, never a figure said in another.
    const QString currency = FinanceBalances::amountCurrency(series, proposal.currency.value_or(QString()));
    if (proposal.currency && *proposal.currency != currency)
        return Text::formatted(loc("Tu pago de '%1$@' es en %2$@. ¿Cuánto pagaste en %2$@?"), { QString(series->title), currency });
    // A missing occurrence day is read as empty text, which day() turns into none, so it ends in
    // the same answer as an occurrence that no longer waits.
    const std::optional<Date> scheduled = day(proposal.occurrenceDate.value_or(QString()));
    if (!scheduled || !WaitingOccurrences::waitingOn(series, *scheduled, context))
        return loc("Este pago ya fue confirmado.");
    return {};
}

FinanceTransaction* confirmSeriesPayment(const FinanceAutomation& automation, ModelContext& context,
    const AIProposedTransaction& proposal, Date now)
{
    // This check is what makes the unguarded use of series and *scheduled below valid: it has
    // already established that both exist for this proposal and context.
    if (!seriesPaymentProblem(proposal, context).isEmpty())
        return nullptr;
    FinanceTransaction* series = seriesOf(proposal, context.fetch<FinanceTransaction>());
    const std::optional<Date> scheduled = day(proposal.occurrenceDate.value_or(QString()));
    const Calendar calendar = Calendar::current();
    const std::optional<Date> paid = day(proposal.date);
    // Only a day before today replaces now. With now on the 10th at 14:00, a proposal for the 8th
    // is dated the start of the 8th, while one for the 10th, the 12th or an unreadable day keeps
    // the 10th at 14:00.
    const Date execution = paid && *paid < calendar.startOfDay(now) ? *paid : now;
    return automation.confirmWaitingOccurrence(series, *scheduled, execution, proposal.amount, context);
}

} // namespace MovementResolution
