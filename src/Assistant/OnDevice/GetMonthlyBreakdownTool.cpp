/*
 * Totals one calendar month and writes its income, spending, net saving and five largest spending
 * categories as text. Income is picked out of the context's transactions by filters, while
 * spending comes from the context's separate spending list, which is only limited to the month
 * here. All amounts are converted to the base currency before they are added, so the totals and
 * shares are comparable.
 */
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"

#include <algorithm>
#include <limits>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <unicode/locid.h>

#include "Assistant/OrvikFinancialEngine.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace {

// Expects text that is already lower-cased; the search itself is case-sensitive.
bool isRewardsAccountType(const QString& lowerType)
{
    return lowerType.contains(QLatin1String("cashback")) || lowerType.contains(QLatin1String("recompensa"));
}

} // namespace

QString GetMonthlyBreakdownTool::description() const
{
    return QStringLiteral("Calcula ingresos totales, gastos totales, ahorro neto y el Top 5 de categorías de gasto del mes indicado.");
}

QString GetMonthlyBreakdownTool::run(const GetMonthlyBreakdownArguments& arguments) const
{
    const AIContextData& c = context();
    const MoneyText money(c.baseCurrencyCode);
    // Halving the int range makes the cast below lossless, however large a number the model
    // supplies. An absent offset means the current month, -1 the one before.
    const qint64 offset = std::clamp<qint64>(arguments.monthOffset.value_or(0), std::numeric_limits<int>::min() / 2,
        std::numeric_limits<int>::max() / 2);
    const Calendar calendar = Calendar::current();
    const Date target = calendar.addingMonths(int(offset), Date::now());
    // Half-open: the first instant of the next month is no longer this month.
    const Date start = calendar.startOfMonth(target);
    const Date next = calendar.startOfNextMonth(target);
    // The month name is always Spanish, whatever the locale of the system.
    const QString label
        = AssistantText::capitalisedWords(formatDate(target, icu::UnicodeString(u"MMMM yyyy"), icu::Locale("es_MX")));

    // Transactions are linked to accounts by name here, so both sides must go through the same
    // nameKey().
    QSet<QString> rewardsAccounts;
    for (const AIAccountDTO& a : c.accounts) {
        if (a.type == QLatin1String("Cashback / Recompensas") || isRewardsAccountType(Text::lowercased(a.type)))
            rewardsAccounts.insert(Text::nameKey(a.name));
    }

    double income = 0;
    double expense = 0;
    QList<QPair<QString, double>> categories;
    QHash<QString, qsizetype> categoryIndex;
    for (const AITransactionDTO& t : c.transactions) {
        // The negated comparisons make a NaN amount fail the test too, so it cannot spoil the sum.
        if (t.date < start || !(t.date < next) || !(t.amount > 0.001))
            continue;
        // Fixed entries and purchases in more than one instalment count only as confirmed
        // occurrences.
        if (!t.isConfirmedOccurrence && (t.isFixed || t.installments.value_or(1) > 1))
            continue;
        // Rewards are not income. Any one sign is enough: the transaction's account type, the name
        // of a rewards account or the title's prefix.
        if (isRewardsAccountType(Text::lowercased(t.accountTypeRaw.value_or(QString())))
            || rewardsAccounts.contains(Text::nameKey(t.accountName.value_or(QString())))
            || Text::lowercased(t.title).startsWith(QLatin1String("cashback:")))
            continue;
        if (Text::lowercased(t.type).contains(QLatin1String("ingreso")))
            income += m_scope.inBaseCurrency(t.amount, t.currencyCode);
    }
    // The month's spending is what the breakdown counts: what was spent in it up to today.
    for (const AITransactionDTO& t : c.spending) {
        if (t.date < start || !(t.date < next))
            continue;
        const double amount = m_scope.inBaseCurrency(t.amount, t.currencyCode);
        expense += amount;
        // Grouping uses the text as it will be printed, so names that print alike share one total.
        const QString key = t.categoryName ? AssistantText::stored(*t.categoryName) : QStringLiteral("Sin categoría");
        const auto found = categoryIndex.constFind(key);
        if (found == categoryIndex.cend()) {
            // Records the position the new entry is about to take, so this must come before the
            // append.
            categoryIndex.insert(key, categories.size());
            categories.append({ key, amount });
        } else {
            categories[*found].second += amount;
        }
    }

    QStringList lines { OrvikFinancialEngine::verifiedFiguresMarker() + QStringLiteral("Mes: ") + label
        + QStringLiteral(" | Ingresos Totales: ") + money(income) + QStringLiteral(" | Gastos Totales: ")
        + money(expense) + QStringLiteral(" | Ahorro Neto del Mes: ") + money(income - expense)
        + QLatin1Char('.') };
    if (categories.isEmpty()) {
        lines.append(QStringLiteral("Top 5 Categorías de Gasto: Sin gastos registrados en ") + label + QLatin1Char('.'));
        return lines.join(QLatin1Char('\n'));
    }
    // Equal totals keep the order in which their categories first appeared.
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The sort has moved the entries, so categoryIndex no longer points at the right ones and must
    // not be used from here on.
    lines.append(QStringLiteral("Top 5 Categorías de Gasto en ") + label + QLatin1Char(':'));
    for (qsizetype i = 0; i < std::min<qsizetype>(5, categories.size()); ++i) {
        // The share is of all spending, not of the five listed: 300 out of 1,200 gives 25.0, and
        // the lines need not add up to 100. A zero total gives 0 instead of a division by zero.
        const double share = expense > 0 ? categories[i].second / expense * 100.0 : 0.0;
        lines.append(QStringLiteral("- %1. ").arg(i + 1) + categories[i].first + QStringLiteral(": ")
            + money(categories[i].second) + QStringLiteral(" (") + AssistantText::fixed(share, 1)
            + QStringLiteral("% del gasto total)"));
    }
    return lines.join(QLatin1Char('\n'));
}
