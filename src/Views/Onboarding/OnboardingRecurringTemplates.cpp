/*
 * Supplies the suggested recurring movements and picks a stored category and account to go with
 * each. Matching goes from strict to loose: an exact category name, then keywords in the title,
 * then values for a new category. Accounts are tried by kind in order of preference. These
 * functions keep no state and write nothing, so creating a category is left to the caller.
 */
#include "Views/Onboarding/OnboardingRecurringTemplates.h"

#include <initializer_list>

#include "Platform/TextLookup.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"

namespace OnboardingRecurringTemplates {

QList<TemplateItem> all()
{
    // The category takes the chip's emoji as its own; the id and the single installment come from
    // the struct's defaults.
    const auto item = [](const char* emoji, const char* title, TransactionType type, const char* category, const char* color) {
        TemplateItem t;
        t.emoji = QString::fromUtf8(emoji);
        t.title = QString::fromUtf8(title);
        t.type = type;
        t.categoryName = QString::fromUtf8(category);
        t.categoryEmoji = t.emoji;
        t.categoryColorHex = QString::fromLatin1(color);
        return t;
    };
    const TransactionType in = TransactionType::income;
    const TransactionType out = TransactionType::expense;
    return {
        item("💰", "Sueldo / Nómina", in, "Sueldo", "#34C759"),
        item("🏠", "Renta / Hipoteca", out, "Vivienda", "#8E8E93"),
        item("\u26A1\uFE0F", "Luz / Electricidad", out, "Servicios", "#FFCC00"),
        item("💧", "Agua", out, "Servicios", "#007AFF"),
        item("🔥", "Gas", out, "Servicios", "#FF9500"),
        item("🌐", "Internet", out, "Servicios", "#5856D6"),
        item("📱", "Plan Celular", out, "Servicios", "#30B0C7"),
        item("🍿", "Netflix", out, "Suscripciones", "#AF52DE"),
        item("🎧", "Spotify", out, "Suscripciones", "#1DB954"),
        item("🎵", "Apple Music", out, "Suscripciones", "#FA243C"),
        item("🏰", "Disney+", out, "Suscripciones", "#113CCF"),
        item("🎬", "HBO Max", out, "Suscripciones", "#6832FF"),
        item("📺", "Apple TV+", out, "Suscripciones", "#2C2C2E"),
        item("📦", "Amazon Prime", out, "Suscripciones", "#00A8E1"),
        item("\U0001F3CB\U0001F3FB\u200D\u2642\uFE0F", "Gimnasio", out, "Salud y Bienestar", "#FF2D55"),
    };
}

namespace {

// A case-sensitive search for parts of words, so callers pass lowercase text and lowercase words.
bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// The order of the categories decides, not the order of the words: with "Entretenimiento" stored
// before "Suscripción", a streaming title gets "Entretenimiento". The stem "suscripci" covers both
// singular and plural.
TransactionCategory* firstExpenseNamed(const QList<TransactionCategory*>& categories, std::initializer_list<const char*> words)
{
    for (TransactionCategory* category : categories)
        if (category->type() == TransactionType::expense && containsAny(category->name.get().toLower(), words))
            return category;
    return nullptr;
}

} // namespace

TemplateCategoryMatch matchOrCreateCategory(const TemplateItem& item, const QList<TransactionCategory*>& categories)
{
    // Both the translated and the Spanish name are compared, so a category created under another
    // app language can still be found if its name is Spanish.
    const QString localized = loc(item.categoryName).trimmed();
    for (TransactionCategory* category : categories) {
        if (category->type() != item.type)
            continue;
        const QString name = category->name.get();
        if (name.compare(localized, Qt::CaseInsensitive) == 0 || name.compare(item.categoryName, Qt::CaseInsensitive) == 0)
            return { category, {} };
    }
    // A group that matches the title but finds no category falls through to the next one. "Agua"
    // without a "Servicios" category reaches the third group, where an expense category named
    // "Vivienda" is accepted.
    const QString title = item.title.toLower();
    if (containsAny(title, { "netflix", "spotify", "apple music", "disney", "hbo", "apple tv", "amazon prime", "gimnasio", "gym" }))
        if (TransactionCategory* found = firstExpenseNamed(categories, { "suscripci", "streaming", "entretenimiento" }))
            return { found, {} };
    if (containsAny(title, { "renta", "hipoteca", "vivienda", "casa" }))
        if (TransactionCategory* found = firstExpenseNamed(categories, { "vivienda", "hogar", "renta" }))
            return { found, {} };
    if (containsAny(title, { "luz", "electricidad", "agua", "gas", "internet", "plan celular", "celular", "teléfono" }))
        if (TransactionCategory* found = firstExpenseNamed(categories, { "servicio", "vivienda", "suscripci" }))
            return { found, {} };
    // Nothing stored fits, so the caller gets a null category and the values for a new one, named
    // in the app's language. "Sueldo / Nómina" comes here directly when no income category has its
    // name, as none of the keyword groups match it.
    return { nullptr, { localized, item.type, item.categoryColorHex, item.categoryEmoji } };
}

// For accounts stored as credit, cash, debit with none marked default, income gets the cash
// account, the first of three equally good kinds, while an expense gets the debit account, which
// is tried before cash.
FinanceAccount* matchAccount(TransactionType type, const QList<FinanceAccount*>& accounts)
{
    const auto firstWhere = [&accounts](auto&& test) -> FinanceAccount* {
        for (FinanceAccount* account : accounts)
            if (test(*account))
                return account;
        return nullptr;
    };
    FinanceAccount* found = nullptr;
    if (type == TransactionType::income) {
        found = firstWhere([](const FinanceAccount& a) {
            const AccountType t = a.type();
            return t == AccountType::debit || t == AccountType::cash || t == AccountType::digital;
        });
    } else {
        // A fixed payment comes from the account the person marked default, else from money
        // in hand; a credit card only when there is nothing else.
        found = firstWhere([](const FinanceAccount& a) { return a.isDefault.get(); });
        if (!found)
            found = firstWhere([](const FinanceAccount& a) { return a.type() == AccountType::debit; });
        if (!found)
            found = firstWhere([](const FinanceAccount& a) { return a.type() == AccountType::cash || a.type() == AccountType::digital; });
        if (!found)
            found = firstWhere([](const FinanceAccount& a) { return a.type() == AccountType::credit; });
    }
    // The last resort is the first account of whatever kind, for example a credit card for income
    // when there is no other account.
    if (!found && !accounts.isEmpty())
        found = accounts.first();
    return found;
}

// Null when no expense category is stored.
TransactionCategory* firstExpenseCategory(const QList<TransactionCategory*>& categories)
{
    for (TransactionCategory* category : categories)
        if (category->type() == TransactionType::expense)
            return category;
    return nullptr;
}

} // namespace OnboardingRecurringTemplates
