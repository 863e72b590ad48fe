/*
 * Selects the movements that fit a search and reports them as text with exact figures. The static
 * matches method chooses the source lists, applies the filters one after another and sorts the
 * result; run then totals every match by type, and details only the first ones. Both pass around
 * pointers into the context, which must outlive them. Comparisons are made on normalised text,
 * with repeated values such as account names kept in a cache local to the call.
 */
#include "Assistant/OnDevice/SearchTransactionsTool.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <unicode/locid.h>

#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SearchQueryAnalysis.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/DatePatterns.h"
#include "Platform/Text.h"

namespace {

bool containsAnyOf(const QString& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&text](const char* w) { return text.contains(QLatin1String(w)); });
}

// Clean-up phrases count only as whole words: "de 05/03" is a date, not "de 0".
bool isCleanUpQuery(const QString& q)
{
    // The lookarounds do the work of word boundaries, which would fail before "$0" because "$" is
    // not a word character. "monto 0" matches, but "monto 05" does not, since a digit follows.
    static const QRegularExpression phrases(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?:por revisar|borrador|sucio|sin monto|en cero|de cero|monto 0|de 0|\\$0)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // A bare "0" or "cero" counts only when it is the whole query.
    return q == QLatin1String("0") || q == QLatin1String("cero") || phrases.match(q).hasMatch();
}

// Rounds to two decimals, so 33.333 becomes 33.33; infinities and NaN become 0 and cannot reach
// the printed figures.
double cents(double value)
{
    return std::isfinite(value) ? std::round(value * 100.0) / 100.0 : 0.0;
}

// Normalises each distinct text once per call.
class FoldCache {
public:
    // A missing text folds to an empty string, which is why callers test for emptiness before
    // comparing.
    QString operator()(const std::optional<QString>& text) { return text ? (*this)(*text) : QString(); }
    QString operator()(const QString& text)
    {
        auto found = m_folded.constFind(text);
        if (found == m_folded.cend())
            found = m_folded.insert(text, SearchQueryAnalysis::normalize(text));
        return *found;
    }

private:
    QHash<QString, QString> m_folded;
};

} // namespace

QString SearchTransactionsTool::description() const
{
    return QStringLiteral("Busca movimientos por comercio, concepto, categoría, cuenta o tipo y devuelve la suma y promedio exactos.");
}

// Works in three stages: it reads the request into flags and wanted words, gathers the candidates,
// then drops each candidate at the first filter it fails. The returned pointers refer to elements
// of c, so a temporary context must not be passed.
QList<const AITransactionDTO*> SearchTransactionsTool::matches(const AIContextData& c, const SearchTransactionsArguments& arguments)
{
    using namespace SearchQueryAnalysis;
    const QString query = Text::trimmed(arguments.query.value_or(QString()));
    const QString Q = normalize(query);
    const QString C = AssistantText::fold(arguments.categoryName);
    const QString A = AssistantText::fold(arguments.accountName);
    const QString T = AssistantText::fold(arguments.type);
    const bool rewardsRequest = arguments.includeCashback.value_or(false) || containsAnyOf(Q, { "cashback", "recompensa", "puntos" })
        || containsAnyOf(A, { "cashback", "puntos" });
    const bool cleanUp = isCleanUpQuery(Q);
    // Wider than cleanUp: "pendiente" and "apple pay" also admit movements without an amount, but
    // the type, account, category and text filters still apply to them.
    const bool zeroAmounts = cleanUp || containsAnyOf(Q, { "pendiente", "apple pay" });

    FoldCache folded;
    // Accounts are remembered by folded name, so a movement in a rewards account is recognised
    // even when its own account type does not say so.
    QSet<QString> rewardsAccounts;
    for (const AIAccountDTO& a : c.accounts)
        if (a.type == QLatin1String("Cashback / Recompensas") || containsAnyOf(folded(a.type), { "cashback", "recompensa" }))
            rewardsAccounts.insert(folded(a.name));

    // The type a type filter asks for; empty when it filters nothing.
    QString wantedType;
    // A type word that fits none of the groups leaves wantedType empty, and the search then runs
    // without a type filter.
    if (!T.isEmpty() && T != QLatin1String("todos") && T != QLatin1String("all") && T != QLatin1String("cualquiera")) {
        if (containsAnyOf(T, { "gasto", "compra", "expense" }))
            wantedType = QStringLiteral("gasto");
        else if (containsAnyOf(T, { "ingreso", "income" }))
            wantedType = QStringLiteral("ingreso");
        else if (T.contains(QLatin1String("transfer")))
            wantedType = QStringLiteral("transfer");
    }
    const bool filterAccount = !A.isEmpty() && A != QLatin1String("todas") && A != QLatin1String("all");
    const bool filterCategory = !C.isEmpty() && C != QLatin1String("todas") && C != QLatin1String("all");
    const PreparedQuery prepared = prepare(query);

    // Expenses are what was spent, as the breakdown counts them (a series by its occurrences, a
    // plan by its instalments, up to today); other movements as stored. A clean-up search reads
    // every stored movement, captures waiting for review included.
    QList<const AITransactionDTO*> searched;
    searched.reserve(c.transactions.size() + c.spending.size());
    // Expenses come from one source only, either the stored movements or c.spending. Reading both
    // would count the same expense twice.
    for (const AITransactionDTO& t : c.transactions)
        if (zeroAmounts || !folded(t.type).contains(QLatin1String("gasto")))
            searched.append(&t);
    if (!zeroAmounts)
        for (const AITransactionDTO& t : c.spending)
            searched.append(&t);

    QList<const AITransactionDTO*> kept;
    for (const AITransactionDTO* found : searched) {
        const AITransactionDTO& t = *found;
        // Titles are mostly distinct: folded without the cache.
        const QString title = normalize(t.title);
        const QString account = folded(t.accountName);
        // This test stands before the clean-up branch, so rewards movements stay out of a clean-up
        // search too unless they were asked for.
        if (!rewardsRequest
            && (containsAnyOf(folded(t.accountTypeRaw), { "cashback", "recompensa" }) || rewardsAccounts.contains(account)
                || title.startsWith(QLatin1String("cashback:")) || title.startsWith(QLatin1String("puntos:"))))
            continue;
        const bool incomplete = std::fabs(t.amount) <= 0.005 || t.needsAccountReview || account.contains(QLatin1String("por revisar"));
        // A clean-up search is decided by incompleteness alone; the filters further down are not
        // consulted.
        if (cleanUp) {
            if (incomplete)
                kept.append(&t);
            continue;
        }
        // Written as a negated comparison so that NaN is dropped along with zero and negative
        // amounts.
        if (!zeroAmounts && !(t.amount > 0.001))
            continue;
        if (!wantedType.isEmpty() && !folded(t.type).contains(wantedType))
            continue;
        if (filterAccount) {
            const QString d = folded(t.destinationAccountName);
            // Either name may contain the other, so "nomina" finds "nomina principal" and the
            // reverse. The emptiness checks matter because every string contains the empty one:
            // without them a movement with no account would fit any account filter.
            const bool own = !account.isEmpty() && (account.contains(A) || A.contains(account));
            const bool destination = !d.isEmpty() && (d.contains(A) || A.contains(d));
            if (!own && !destination)
                continue;
        }
        if (filterCategory) {
            const QString category = folded(t.categoryName);
            const QString store = folded(t.ticketStoreName);
            // The category is compared in both directions, but the title and the store must
            // contain the wanted text themselves.
            if (!((!category.isEmpty() && (category.contains(C) || C.contains(category))) || title.contains(C)
                    || (!store.isEmpty() && store.contains(C))))
                continue;
        }
        if (!Q.isEmpty()
            && matchScore(FoldedMovement { title, folded(t.ticketStoreName), folded(t.categoryName), account }, prepared) <= 0)
            continue;
        kept.append(&t);
    }
    // The sort is stable, so movements with equal dates keep the order in which they were
    // gathered.
    std::stable_sort(kept.begin(), kept.end(), [](const AITransactionDTO* a, const AITransactionDTO* b) { return a->date > b->date; });
    return kept;
}

QString SearchTransactionsTool::run(const SearchTransactionsArguments& arguments) const
{
    const AIContextData& c = context();
    const MoneyText money(c.baseCurrencyCode);
    const QList<const AITransactionDTO*> kept = matches(c, arguments);
    FoldCache folded;

    // Totals per movement type, in the order the types first appear.
    struct TypeTotal {
        QString type;
        qsizetype count = 0;
        double sum = 0;
    };
    QList<TypeTotal> totals;
    for (const AITransactionDTO* t : kept) {
        // Types are compared as stored, not folded, and a linear search keeps them in order of
        // first appearance.
        auto found = std::find_if(totals.begin(), totals.end(), [t](const TypeTotal& x) { return x.type == t->type; });
        if (found == totals.end()) {
            totals.append({ t->type, 0, 0 });
            // Appending may move the list's storage, so the iterator is taken again before it is
            // used.
            found = totals.end() - 1;
        }
        ++found->count;
        found->sum += m_scope.inBaseCurrency(t->amount, t->currencyCode);
    }
    const auto figures = [&money](qsizetype count, double sum) {
        // The average is taken from the rounded sum so that it agrees with the sum printed beside
        // it: 100.004 over 3 movements shows 100.00 and 33.33.
        const double exact = cents(sum);
        return QStringLiteral("SUMA EXACTA: ") + money(exact) + QStringLiteral(" | Promedio: ")
            + money(count > 0 ? cents(exact / double(count)) : 0.0);
    };
    const qsizetype n = kept.size();
    QString header = OrvikFinancialEngine::verifiedFiguresMarker() + QString::number(n) + QStringLiteral(" movimientos encontrados | ");
    // With several types there is no overall sum, since it would mix money spent with money
    // received; each type gets its own figures.
    if (totals.size() <= 1) {
        header += figures(n, totals.isEmpty() ? 0.0 : totals.first().sum);
    } else {
        QStringList parts;
        for (const TypeTotal& t : totals)
            parts.append(AssistantText::stored(t.type) + QStringLiteral(" (") + QString::number(t.count) + QStringLiteral("): ")
                + figures(t.count, t.sum));
        header += parts.join(QStringLiteral(" | "));
    }
    QStringList lines { header + QLatin1Char('.') };
    if (n == 0) {
        lines.append(QStringLiteral("Detalle: No se encontraron movimientos registrados que coincidan con los filtros buscados."));
        return lines.join(QLatin1Char('\n'));
    }
    // The limit affects only the detail rows. With 40 matches the header still covers 40, and the
    // list says 25 of 40.
    const qsizetype listed = std::min(n, listedMovements);
    lines.append(n > listed ? QStringLiteral("Detalle (%1 de %2 movimientos):").arg(listed).arg(n)
                            : QStringLiteral("Detalle (%1 movimientos):").arg(n));
    QList<Date> dates;
    for (qsizetype i = 0; i < listed; ++i)
        dates.append(kept[i]->date);
    const QStringList dateTexts = formatDates(dates, icu::UnicodeString(u"d MMM yyyy"), icu::Locale("es_MX"));
    for (qsizetype i = 0; i < listed; ++i) {
        const AITransactionDTO& t = *kept[i];
        const QString code = t.currencyCode.isEmpty() ? c.baseCurrencyCode : t.currencyCode;
        const auto ownMoney = [&money, &code](double amount) { return money.in(amount, code); };
        // Only listed movements are registered here; those beyond the limit count in the figures
        // but get no tag from this call.
        const QString tag = m_scope.registry->registerTransaction(t.id, true);
        QString merchant;
        if (t.ticketStoreName) {
            const QString store = Text::trimmed(*t.ticketStoreName);
            // The store is named only when it adds something: a blank store, or one that folds to
            // the same text as the title, is left out.
            if (!store.isEmpty() && folded(store) != folded(t.title))
                merchant = QStringLiteral(" (Comercio: ") + AssistantText::stored(store) + QLatin1Char(')');
        }
        // The review flag takes precedence over any account name the movement already holds.
        const QString account = t.needsAccountReview ? QStringLiteral("Por Revisar")
                                                     : AssistantText::stored(t.accountName.value_or(QStringLiteral("Sin cuenta")));
        QString instalments;
        // A single instalment is an ordinary payment, so the note starts at two; without a stored
        // instalment amount it gives just the count.
        if (t.installments && *t.installments > 1)
            instalments = t.installmentAmount
                ? QStringLiteral(" [%1 MSI de ").arg(*t.installments) + ownMoney(*t.installmentAmount) + QStringLiteral("/mes]")
                : QStringLiteral(" [%1 MSI]").arg(*t.installments);
        lines.append(QStringLiteral("- [") + tag + QStringLiteral("] ") + dateTexts[i] + QStringLiteral(" | ")
            + AssistantText::stored(t.title) + merchant + QStringLiteral(" | ") + ownMoney(t.amount) + QStringLiteral(" | Cuenta: ")
            + account + QStringLiteral(" | ") + AssistantText::stored(t.type) + instalments);
    }
    return lines.join(QLatin1Char('\n'));
}
