/*
 * Maps the loose texts of a proposal to the app's types and to the person's stored records. Type
 * and frequency texts are searched for keywords, with a default when none is found. Account and
 * category names are handed to FastActionParser as plain lists, and the name it returns is then
 * looked up again to get the stored record. A failed match gives null or nullopt, so callers must
 * be ready for both.
 */
#include "Views/Home/Assistant/DashboardCommandMatching.h"

#include <QRegularExpression>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Engine/InputBounds.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace DashboardCommandMatching {

namespace {

using Words = std::initializer_list<const char*>;

bool has(const QString& haystack, const QString& needle)
{
    // QString::contains is true for an empty needle, so without the first test an empty keyword
    // would match any text.
    return !needle.isEmpty() && haystack.contains(needle);
}

bool hasAny(const QString& haystack, Words needles)
{
    for (const char* n : needles)
        if (has(haystack, QString::fromUtf8(n)))
            return true;
    return false;
}

QString lowered(const QString& text)
{
    // Lowers case but keeps accents, which is why the account rules spell both "crédito" and
    // "credito".
    return text.toLower();
}

// --- A proposal's type texts.
struct AccountTypeRule {
    Words keywords;
    AccountType type;
};
// Order decides when a text holds several keywords: "tarjeta de crédito digital" is a credit
// account because that rule is tried before the digital one.
const AccountTypeRule accountTypeRules[] = {
    { { "crédito", "credito", "tdc" }, AccountType::credit },
    { { "préstamo", "prestamo" }, AccountType::loan },
    { { "digital", "inversión" }, AccountType::digital },
    { { "efectivo" }, AccountType::cash },
};

struct RecurrenceRule {
    const char* keyword;
    RecurrenceFrequency::Kind frequency;
};
// "cuatrimestral" holds "trimestral": read as quarterly, the nearest the records have.
const RecurrenceRule recurrenceRules[] = {
    { "semanal", RecurrenceFrequency::weekly },
    { "catorcenal", RecurrenceFrequency::biweekly },
    { "quincenal", RecurrenceFrequency::semiMonthly },
    { "bimestral", RecurrenceFrequency::bimonthly },
    { "trimestral", RecurrenceFrequency::quarterly },
    { "semestral", RecurrenceFrequency::biannual },
    { "anual", RecurrenceFrequency::annual },
};

} // namespace

// Looks for an account of type cash first and goes by name only if there is none. The last resort
// is a fixed name, so the result need not belong to an existing account.
QString cashAccountName(const QList<FinanceAccount*>& accounts)
{
    for (FinanceAccount* a : accounts)
        if (a->type() == AccountType::cash)
            return a->name;
    // Folding lets "Mi Cartera" match "cartera" whatever its case or accents.
    for (FinanceAccount* a : accounts)
        if (hasAny(Text::foldingCaseAndDiacritics(a->name), { "cartera", "efectivo" }))
            return a->name;
    return QStringLiteral("Cartera");
}

TransactionType movementType(const QString& typeText)
{
    // An empty or unknown text ends up as an expense. If a text holds both keywords, income wins
    // because it is tested first.
    const QString t = lowered(typeText);
    if (has(t, QStringLiteral("ingreso")))
        return TransactionType::income;
    if (has(t, QStringLiteral("transfer")))
        return TransactionType::transfer;
    return TransactionType::expense;
}

AccountType accountType(const QString& typeText)
{
    const QString t = lowered(typeText);
    for (const AccountTypeRule& rule : accountTypeRules)
        if (hasAny(t, rule.keywords))
            return rule.type;
    // Debit is the default for a text with no keyword, an empty one included.
    return AccountType::debit;
}

RecurrenceFrequency recurrence(const std::optional<QString>& frequencyText)
{
    // An absent frequency becomes an empty text, matches no rule and is read as monthly. "Mensual"
    // gets there the same way, as no rule lists it.
    const QString t = lowered(frequencyText.value_or(QString()));
    for (const RecurrenceRule& rule : recurrenceRules)
        if (has(t, QString::fromUtf8(rule.keyword)))
            return rule.frequency;
    return RecurrenceFrequency::monthly;
}

std::optional<Date> readDay(const QString& text)
{
    static const QRegularExpression day(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = day.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt();
    const int mo = m.captured(2).toInt();
    const int d = m.captured(3).toInt();
    // A coarse check that ignores month lengths: "2023-13-01" stops here, while "2023-04-31"
    // passes and is caught below, where it would come back as 2023-05-01 and no longer equal the
    // text.
    if (mo < 1 || mo > 12 || d < 1 || d > 31)
        return std::nullopt;
    const std::optional<Date> date = Calendar::current().date(y, mo, d);
    // A day the month lacks (Feb 30) would carry over: refuse it.
    if (!date || Calendar::current().dayKey(*date) != text || !InputBounds::isDateInRange(*date))
        return std::nullopt;
    return date;
}

// Fills in the name and type alone, which is all the reader needs to recognise an account;
// balances are not copied.
QList<AIAccountDTO> readerAccounts(const QList<FinanceAccount*>& accounts)
{
    QList<AIAccountDTO> out;
    for (FinanceAccount* a : accounts) {
        AIAccountDTO dto;
        dto.name = a->name;
        dto.type = a->type().rawValue();
        out.append(dto);
    }
    return out;
}

FinanceAccount* findMatchingAccount(const std::optional<QString>& named, const QList<FinanceAccount*>& accounts)
{
    if (!named)
        return nullptr;
    const std::optional<QString> name = FastActionParser::accountNamed(*named, readerAccounts(accounts));
    if (!name)
        return nullptr;
    // The parser answers with a name, so two accounts that share one can't be told apart: the
    // first in the list is returned.
    for (FinanceAccount* a : accounts)
        if (a->name == *name)
            return a;
    return nullptr;
}

TransactionCategory* findMatchingCategory(const std::optional<QString>& named, const std::optional<QString>& description,
    TransactionType type, const QList<TransactionCategory*>& categories)
{
    // A transfer moves money between accounts and gets no category, whatever the proposal named.
    if (type == TransactionType::transfer)
        return nullptr;
    QList<TransactionCategory*> pool;
    for (TransactionCategory* c : categories)
        if (c->type() == type)
            pool << c;
    // With no category of the movement's type, all of them are considered instead of giving up.
    if (pool.isEmpty())
        pool = categories;
    // The category the reader gave (or a model named), by its name; else the reader's topic
    // words over that name and the title. Nothing when no word gives one.
    if (named && !Text::trimmed(*named).isEmpty()) {
        // An exact name, ignoring case and accents, beats the topic words: "cafe" finds "Café"
        // directly.
        const QString wanted = Text::foldingCaseAndDiacritics(Text::trimmed(*named));
        for (TransactionCategory* c : pool)
            if (Text::foldingCaseAndDiacritics(c->name) == wanted)
                return c;
    }
    QList<AICategoryDTO> names;
    for (TransactionCategory* c : pool) {
        AICategoryDTO dto;
        dto.name = c->name;
        // This is the movement's type, not the category's own. When the pool fell back to all
        // categories, they are still offered to the matcher under the type it is asked for.
        dto.type = type.rawValue();
        names.append(dto);
    }
    // The name that matched nothing is still useful here, as its words are searched together with
    // the description. If both are absent, a single space is left.
    const QString words = named.value_or(QString()) + QLatin1Char(' ') + description.value_or(QString());
    const std::optional<QString> found = FastActionParser::matchMovementCategory(words, type.rawValue(), names);
    for (TransactionCategory* c : pool)
        if (found && c->name == *found)
            return c;
    return nullptr;
}

} // namespace DashboardCommandMatching
