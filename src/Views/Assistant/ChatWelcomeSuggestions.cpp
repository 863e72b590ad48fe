/*
 * Builds the welcome prompts of an empty conversation by mixing fixed localized texts with two
 * values taken from the user's data. generate() first reads an account name and a top spending
 * category, hands both to pools(), then draws one text from each pool and pairs it with the icon
 * and colour at the same position. toVariantList() turns the result into maps for QML. The
 * functions keep no state between calls, so the outcome depends on the arguments and the picker.
 */
#include "Views/Assistant/ChatWelcomeSuggestions.h"

#include <QHash>
#include <QRandomGenerator>
#include <QVariantMap>

#include "Engine/BudgetRules.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/TextTemplate.h"

namespace ChatWelcomeSuggestions {

std::optional<QString> topExpenseCategory(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions, int year)
{
    const Calendar& calendar = Calendar::current();
    const QString base = engine.settings().baseCurrencyCode();
    QHash<QString, double> totals;
    // Names in the order they were first met. QHash iterates in an unspecified order, so walking
    // this list instead keeps the choice between equal totals stable.
    QStringList order;
    for (const FinanceTransaction* t : transactions) {
        // A fixed movement counts only when it is a confirmed occurrence; otherwise its amount
        // would enter the total without standing for a real expense.
        if (t->type() != TransactionType::expense || (t->isFixed && !t->isConfirmedOccurrence))
            continue;
        if (calendar.component(CalendarComponent::Year, t->date) != year)
            continue;
        const TransactionCategory* category = t->category.get();
        if (!category || category->name.isEmpty())
            continue;
        if (!totals.contains(category->name))
            order.append(category->name);
        // Totals are keyed by name, so two categories sharing a name add up together. Converting
        // before adding keeps every sum in the base currency; a new name starts from 0.
        totals[category->name] += engine.convert(t->totalAmount, FinanceBalances::amountCurrency(t, base), base);
    }
    std::optional<QString> best;
    double bestTotal = 0;
    for (const QString& name : order) {
        const double total = totals.value(name);
        // The first name is taken whatever its total, even 0, so a result exists as soon as one
        // movement qualified. The strict comparison leaves ties to the name met first: with A at
        // 300 and B at 300, A stays.
        if (!best || bestTotal < total) {
            best = name;
            bestTotal = total;
        }
    }
    return best;
}

std::optional<QString> sampleAccountName(const QList<FinanceAccount*>& accounts)
{
    // Two separate passes make a credit account win wherever it stands: for a debit account
    // followed by a credit one, the credit name is returned.
    for (const FinanceAccount* a : accounts)
        if (a->type() == AccountType::credit)
            return a->name;
    for (const FinanceAccount* a : accounts)
        if (a->type() == AccountType::debit || a->type() == AccountType::digital)
            return a->name;
    return std::nullopt;
}

QList<QStringList> pools(const std::optional<QString>& accountName, const std::optional<QString>& topCategory)
{
    QStringList record;
    // The personalised text is an extra entry at index 0, so this pool holds six texts with an
    // account name and five without. The figures pool below behaves the same way with the
    // category.
    if (accountName)
        record.append(Text::formatted(loc("Registra un gasto de $350 en Restaurante con mi tarjeta %@"), { *accountName }));
    record << loc("Registra un gasto de $250 en Supermercado con mi tarjeta de crédito")
           << loc("Crea una meta de ahorro para 'Vacaciones' con objetivo de $25,000")
           << loc("Crea un presupuesto mensual de $4,000 para Comida y Supermercado")
           << loc("Crea una cuenta de ahorro llamada 'Fondo de Emergencia' con $5,000")
           << loc("Registra un ingreso de $15,000 por concepto de Nómina en mi cuenta de Débito");

    QStringList figures;
    if (topCategory)
        figures.append(Text::formatted(loc("¿Cuánto he gastado en %@ en lo que va del año?"), { *topCategory }));
    figures << loc("¿Cuánto debo actualmente en mis tarjetas de crédito y cuándo es mi corte?")
            << loc("¿Cuál fue mi mayor gasto registrado este mes?")
            << loc("¿Cuánto pago en total cada mes en servicios y suscripciones fijas?")
            << loc("Busca mis compras recientes en Farmacia y cuánto he gastado")
            << loc("¿Qué pagos o cobros tengo programados para los próximos 7 días?");

    const QStringList health { loc("¿Cómo está mi liquidez real y mi margen libre de ahorro este mes?"),
        loc("Analiza mis compromisos fijos y dime dónde puedo recortar gastos"),
        loc("¿Tengo riesgo de liquidez para cubrir mis pagos de los próximos días?"),
        loc("¿Puedo comprarme un gusto de $5,000 sin descompensar mi liquidez?"),
        loc("Evalúa si me conviene liquidar mi tarjeta de crédito o mantener liquidez en débito"),
        loc("¿Qué porcentaje de mis ingresos se va a deudas y compromisos fijos?") };

    const QStringList howTo { loc("¿Cómo registro compras a Meses Sin Intereses (MSI) y cómo se calculan?"),
        loc("¿Cómo funcionan las fechas de corte y límite de pago en mis tarjetas?"),
        loc("¿Cómo agrego aportaciones a mis metas y afectan mis cuentas bancarias?"),
        loc("¿Qué diferencia hay entre el Criterio de Caja y Devengado en Inicio?"),
        loc("¿Qué sucede si elimino o pauso un gasto recurrente?"),
        loc("¿Cómo configuro el rendimiento de una cuenta de ahorro o inversión?") };

    // generate() matches this order by position, so moving or adding a pool also means changing
    // its groups table.
    return { record, figures, health, howTo };
}

QList<Item> generate(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions, const QList<FinanceAccount*>& accounts, int year,
    const Picker& pick)
{
    static const std::pair<const char*, const char*> groups[] = { { "plus.circle.fill", "#34C759" },
        { "magnifyingglass.circle.fill", "#007AFF" }, { "heart.text.square.fill", "#FF9500" },
        { "lightbulb.circle.fill", "#AF52DE" } };
    const QList<QStringList> all = pools(sampleAccountName(accounts), topExpenseCategory(engine, transactions, year));
    QList<Item> items;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QStringList& pool = all[i];
        const int count = int(pool.size());
        // An empty picker falls back to the global generator, whose bounded(count) excludes count
        // itself.
        const int index = pick ? pick(count) : int(QRandomGenerator::global()->bounded(count));
        // The clamp keeps a custom picker's answer inside the pool: 7 for a pool of five texts
        // becomes 4, the last one.
        items.append({ QString::fromLatin1(groups[i].first), QString::fromLatin1(groups[i].second),
            pool.value(std::clamp(index, 0, count - 1)) });
    }
    return items;
}

QVariantList toVariantList(const QList<Item>& items)
{
    QVariantList out;
    for (const Item& item : items)
        out.append(QVariantMap { { QStringLiteral("icon"), item.icon }, { QStringLiteral("iconColor"), item.iconColor },
            { QStringLiteral("prompt"), item.prompt } });
    return out;
}

} // namespace ChatWelcomeSuggestions
