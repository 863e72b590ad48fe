/*
 * Picks an expense category for a merchant name and lets the user's own choices override the
 * guesses. Names are cleaned to one folded form before they are compared. A lookup then falls
 * through from stored rules to the topic table to the category names, and stops at the first that
 * yields a category. Teaching a rule goes the other way: it upserts the rule, then files the
 * waiting expenses that match it. Staging only changes objects in the caller's context, while
 * saving and deleting also commit, and roll back if the commit fails.
 */
#include "Assistant/MerchantCategoryEngine.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace merchant_rules {

// A stored pattern against a cleaned merchant: equal, or the merchant holds the learned name as
// whole words ("oxxo" files "oxxo centro"). A rule is the merchant's it was learned for: a
// shorter text inside the pattern ("super la esquina" inside "gasolinera super la esquina")
// names another merchant.
bool patternMatches(const QString& merchant, const QString& pattern)
{
    // A stored pattern can clean down to nothing, and two empty texts would otherwise compare
    // equal and match.
    if (merchant.isEmpty() || pattern.isEmpty())
        return false;
    return merchant == pattern || FastActionText::containsWord(merchant, pattern);
}

// Absent and blank names both become an empty string, so callers need only one isEmpty check.
QString trimmedOrEmpty(const std::optional<QString>& text)
{
    return text ? Text::trimmed(*text) : QString();
}

// Shared by the café and restaurant topics, so for these words the table order decides. "food"
// goes to antojos_cafe if some category fits that topic. If the user only has "Comida", no café
// keyword fits it, and the restaurantes keyword "comida" picks it instead.
const QStringList foodWalletWords = { QStringLiteral("food"), QStringLiteral("drink"), QStringLiteral("dining"),
    QStringLiteral("restaurant"), QStringLiteral("comida"), QStringLiteral("alimento"), QStringLiteral("cafe"), QStringLiteral("bar") };

// The three word lists are matched against different texts: merchantKeywords against the cleaned
// merchant, categoryNameKeywords against the user's category names, and walletWords against the
// category word of a Wallet purchase. A topic never names a category itself; it only helps to find
// one the user has.
struct TopicRule {
    QString topicKey;
    QStringList merchantKeywords;
    QStringList categoryNameKeywords;
    QStringList walletWords;
};

// The built-in topics of common merchants: a constant table, made when first read.
QVector<TopicRule> makeTopics()
{
    // The literals hold accented letters such as "metrobús", so they must be decoded as UTF-8.
    const auto words = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* w : list)
            out.append(QString::fromUtf8(w));
        return out;
    };
    // Topic order is priority, because lookups take the first topic that matches and has a
    // category. "oxxo gas" under transporte must come before plain "oxxo" under supermercado, or a
    // fuel purchase there would be filed as groceries.
    return {
        { QStringLiteral("transporte"),
            words({ "uber", "didi", "cabify", "taxi", "metro", "metrobus", "metrobús", "ecobici", "gasolinera", "gasol", "pemex", "bp", "shell",
                "mobil", "total", "oxxo gas", "g500", "caseta", "capufe", "estacionamiento", "parking", "parquimetro", "parquímetro",
                "peaje", "boletos de autobus", "mobility" }),
            words({ "transporte", "gasolina", "movilidad", "viaje", "auto", "vehículo", "coche" }),
            words({ "transport", "transito", "transit", "gas", "fuel", "travel", "viaje" }) },
        { QStringLiteral("antojos_cafe"),
            words({ "starbucks", "tim hortons", "cielito", "cafe", "café", "cafeteria", "cafetería", "dunkin", "krispy kreme",
                "nutrisa", "santa clara", "helados", "heladeria", "heladería", "neveria", "nevería", "crepas", "postres", "churros",
                "panaderia", "panadería", "pasteleria", "pastelería" }),
            words({ "café", "cafe", "antojo", "postre", "gustos", "snacks" }), merchant_rules::foodWalletWords },
        { QStringLiteral("supermercado"),
            words({ "oxxo", "7-eleven", "seven eleven", "extra", "circle k", "walmart", "superama", "chedraui", "soriana", "heb",
                "h-e-b", "bodega aurrera", "aurrera", "costco", "sams", "sam's", "la comer", "fresko", "city club", "tiendita",
                "abarrotes", "super", "súper", "minisuper", "mercado", "despensa" }),
            words({ "super", "súper", "despensa", "mercado", "mandado", "abarrotes", "comestibles" }),
            words({ "grocer", "super", "despensa", "market" }) },
        { QStringLiteral("restaurantes"),
            words({ "mcdonalds", "mcdonald's", "burger king", "kfc", "carls jr", "carl's jr", "subway", "dominos", "domino's",
                "pizza hut", "little caesars", "tacos", "taqueria", "taquería", "sushi", "vips", "sanborns", "toks", "chilis",
                "chili's", "italiannis", "italianni's", "sonora grill", "restaurante", "fonda", "cocina economica", "alitas", "wings",
                "hamburguesas", "torta", "mariscos", "comida", "dinner", "bistro", "asador" }),
            words({ "restaurante", "comida", "cena", "alimentos", "comer fuera", "gourmet" }), merchant_rules::foodWalletWords },
        { QStringLiteral("suscripciones"),
            words({ "netflix", "spotify", "youtube", "apple services", "disney", "hbo", "max", "prime video", "cinepolis", "cinépolis",
                "cinemex", "nintendo", "playstation", "steam", "twitch", "xbox", "crunchyroll", "paramount", "deezer", "audible" }),
            words({ "suscrip", "entretenimiento", "streaming", "ocio", "diversión", "digital" }),
            words({ "entertain", "stream", "subscrip", "ocio", "movie", "cine" }) },
        { QStringLiteral("salud"),
            words({ "farmacia", "guadalajara", "del ahorro", "san pablo", "benavides", "similares", "dr simi", "consultorio",
                "hospital", "clinica", "clínica", "laboratorio", "chopo", "medico", "médico", "dentista", "optica", "óptica",
                "psicolog", "medicamento", "dental" }),
            words({ "salud", "farmacia", "medicina", "médico", "doctor", "cuidado" }),
            words({ "health", "salud", "pharm", "farmacia", "medic" }) },
        { QStringLiteral("servicios"),
            words({ "cfe", "naturgy", "gas natural", "telmex", "izzi", "totalplay", "telcel", "at&t", "att", "movistar", "agua",
                "soapap", "sacmex", "luz", "internet", "mantenimiento" }),
            words({ "servicio", "hogar", "casa", "luz", "agua", "internet", "teléfono" }),
            words({ "service", "servicio", "utilit", "home", "hogar" }) },
        { QStringLiteral("compras"),
            words({ "amazon", "mercado libre", "mercadolibre", "shein", "temu", "zara", "h&m", "liverpool", "palacio de hierro",
                "sears", "coppel", "suburbia", "miniso", "bershka", "pull&bear", "stradivarius", "innovasport", "nike", "adidas" }),
            words({ "compra", "ropa", "shopping", "tienda", "personal" }),
            words({ "shop", "compra", "retail", "store", "tienda", "clothing", "ropa" }) },
    };
}

const QVector<TopicRule>& topics()
{
    static const QVector<TopicRule> table = makeTopics();
    return table;
}

} // namespace merchant_rules

using merchant_rules::TopicRule;
using merchant_rules::topics;

// Both sides of a comparison pass through here, stored patterns included, so a change to the
// folding applies to old rules without rewriting them.
QString MerchantCategoryEngine::cleanMerchantString(const QString& text)
{
    return Text::nameKey(text);
}

// Keeps the order in which the context returned the categories; that order breaks ties when
// several names fit the same keyword.
QVector<TransactionCategory*> MerchantCategoryEngine::expenseCategories(ModelContext& context)
{
    QVector<TransactionCategory*> out;
    for (TransactionCategory* c : context.fetch<TransactionCategory>())
        if (c->type() == TransactionType::expense)
            out.append(c);
    return out;
}

namespace merchant_rules {

TransactionCategory* categoryForTopic(const TopicRule& topic, const QVector<TransactionCategory*>& categories)
{
    // Keywords are the outer loop, so an earlier keyword beats an earlier category. For
    // restaurantes, a category "Restaurantes" wins over "Comida" wherever each stands in the list.
    for (const QString& keyword : topic.categoryNameKeywords) {
        for (TransactionCategory* c : categories) {
            const QString name = MerchantCategoryEngine::cleanMerchantString(c->name);
            // Containment is tested both ways: "comida rapida" contains the keyword "comida", and
            // the keyword "comer fuera" contains a category named "comer". The empty check is
            // needed because every string contains the empty one, so a nameless category would
            // take the first keyword.
            if (!name.isEmpty() && (name.contains(keyword) || keyword.contains(name)))
                return c;
        }
    }
    return nullptr;
}

} // namespace merchant_rules

using merchant_rules::categoryForTopic;

MerchantCategoryEngine::Resolution MerchantCategoryEngine::resolveCategory(const std::optional<QString>& merchant, ModelContext& context)
{
    const QString cleaned = cleanMerchantString(merchant_rules::trimmedOrEmpty(merchant));
    if (cleaned.isEmpty())
        return {};
    const QVector<TransactionCategory*> categories = expenseCategories(context);
    // Taught rules come before any guess. The first match in fetch order wins, with no preference
    // for a longer pattern, and a rule without a category is skipped so that later rules and
    // topics still get their turn.
    for (MerchantCategoryRule* rule : context.fetch<MerchantCategoryRule>()) {
        TransactionCategory* category = rule->category.get();
        if (category && merchant_rules::patternMatches(cleaned, cleanMerchantString(rule->merchantPattern)))
            return { category, true };
    }
    for (const TopicRule& topic : topics()) {
        if (!FastActionText::containsAnyWord(cleaned, topic.merchantKeywords, true))
            continue;
        // A matching topic for which the user has no category does not end the search. "oxxo gas"
        // with no transport category goes on to supermercado, whose "oxxo" also matches.
        if (TransactionCategory* c = categoryForTopic(topic, categories))
            return { c, true };
    }
    for (TransactionCategory* c : categories) {
        const QString name = cleanMerchantString(c->name);
        // Last resort, and a plain substring test in one direction: the merchant must contain the
        // whole category name, so "cineteca" can fall under a category "Cine".
        if (!name.isEmpty() && cleaned.contains(name))
            return { c, true };
    }
    return {};
}

MerchantCategoryEngine::Resolution MerchantCategoryEngine::resolveWalletCategory(const std::optional<QString>& walletCategory,
    const std::optional<QString>& merchant, ModelContext& context)
{
    // A merchant that resolves to a category settles the matter, and the Wallet word is not looked
    // at.
    if (!merchant_rules::trimmedOrEmpty(merchant).isEmpty()) {
        const Resolution byMerchant = resolveCategory(merchant, context);
        if (byMerchant.category)
            return byMerchant;
    }
    const QString cleaned = cleanMerchantString(merchant_rules::trimmedOrEmpty(walletCategory));
    if (cleaned.isEmpty())
        return {};
    const QVector<TransactionCategory*> categories = expenseCategories(context);
    for (const TopicRule& topic : topics()) {
        // Wallet words are stems matched at the start of a word, so "grocer" covers both "grocery"
        // and "groceries".
        const bool applies = std::any_of(topic.walletWords.cbegin(), topic.walletWords.cend(),
            [&](const QString& w) { return FastActionText::containsWordStart(cleaned, w); });
        if (!applies)
            continue;
        if (TransactionCategory* c = categoryForTopic(topic, categories))
            return { c, true };
    }
    for (TransactionCategory* c : categories) {
        const QString name = cleanMerchantString(c->name);
        // Unlike the merchant fallback, this accepts containment either way, since a Wallet word
        // may be shorter than the user's name for it: "mascotas" finds "Mascotas y veterinaria".
        if (!name.isEmpty() && (cleaned.contains(name) || name.contains(cleaned)))
            return { c, true };
    }
    return {};
}

MerchantCategoryEngine::SaveResult MerchantCategoryEngine::stageRule(const QString& merchantPattern, TransactionCategory& category,
    ModelContext& context)
{
    SaveResult result;
    const QString pattern = cleanMerchantString(merchantPattern);
    // Length is measured after cleaning, so padding does not count: " Bá " becomes "ba", two
    // characters, and is refused. Returning here leaves the context untouched and `rule` null,
    // which is how saveRule recognises the refusal.
    if (Text::characterCount(pattern) < minimumPatternLength) {
        result.error = loc("El comercio debe tener al menos 3 caracteres para recordar su categoría.");
        return result;
    }
    // Reusing the rule with the same cleaned pattern keeps one rule per merchant; a second one
    // would compete with the first in resolveCategory.
    for (MerchantCategoryRule* rule : context.fetch<MerchantCategoryRule>()) {
        if (cleanMerchantString(rule->merchantPattern) == pattern) {
            result.rule = rule;
            break;
        }
    }
    if (result.rule)
        result.rule->category = &category;
    else
        result.rule = context.insert(new MerchantCategoryRule(pattern, &category, Clock::now()));

    FetchDescriptor<FinanceTransaction> waiting;
    waiting.predicate = [](const FinanceTransaction& t) {
        // An expense that has a category and is not flagged for review is left alone, so a new
        // rule doesn't overwrite settled choices. An absent review flag counts as not flagged.
        return t.type() == TransactionType::expense && (t.category.get() == nullptr || t.needsCategoryReview.value_or(false));
    };
    for (FinanceTransaction* t : context.fetch(waiting)) {
        // The first of these that is present is used: the store name from the ticket, then the raw
        // merchant name, then the title.
        const QString text = t->ticketStoreName ? *t->ticketStoreName : t->rawMerchantName ? *t->rawMerchantName : t->title;
        if (!merchant_rules::patternMatches(cleanMerchantString(text), pattern))
            continue;
        t->category = &category;
        // With a category set and the flag cleared, the expense no longer meets the waiting
        // condition, so a later rule will not move it.
        t->needsCategoryReview = false;
        ++result.refiled;
    }
    return result;
}

MerchantCategoryEngine::SaveResult MerchantCategoryEngine::saveRule(const QString& merchantPattern, TransactionCategory& category,
    ModelContext& context)
{
    SaveResult result = stageRule(merchantPattern, category, context);
    if (!result.rule)
        return result;
    StoreError failure;
    if (!context.save(&failure)) {
        // Without the rollback, the staged rule and refiled expenses would stay pending and could
        // go out with the next unrelated save. Other unsaved changes in the same context are
        // dropped too.
        context.rollback();
        logLine(QStringLiteral("❌ Merchant rule not saved: ") + failure.toString());
        // A fresh result is built because the staged one may point to a rule the rollback has just
        // discarded, and its refiled count no longer holds.
        return { false, loc("No se pudo guardar la regla del comercio. Inténtalo de nuevo."), nullptr, 0 };
    }
    result.saved = true;
    return result;
}

bool MerchantCategoryEngine::deleteRule(MerchantCategoryRule& rule, ModelContext& context, StoreError* error)
{
    context.remove(&rule);
    StoreError failure;
    if (!context.save(&failure)) {
        // Undoes the pending removal, so the rule is not deleted by some later save of this
        // context.
        context.rollback();
        logLine(QStringLiteral("❌ Merchant rule not deleted: ") + failure.toString());
        // The caller's error is written only on failure and only if a pointer was given; on
        // success it keeps its earlier value.
        if (error)
            *error = failure;
        return false;
    }
    return true;
}
