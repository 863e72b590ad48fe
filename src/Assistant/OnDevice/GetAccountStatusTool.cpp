/*
 * Writes the accounts of a request as text for the model: one line of totals, then one line for
 * each reported account. The totals cover the accounts as a whole and are in the base currency,
 * while the account lines use each account's own currency and follow the optional name filter.
 * Names are compared in folded form, so case and accents do not matter. Each reported account is
 * registered under a tag that opens its line, and its type decides which figures follow.
 */
#include "Assistant/OnDevice/GetAccountStatusTool.h"

#include <cmath>

#include <QStringList>

#include "Assistant/FinancialContextText.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Platform/Text.h"

namespace {

// Expects `q` already folded. The name matches in either direction, so "tarjeta nomina" finds an
// account called "Nómina". Otherwise a keyword in the question can select by type: "mi tdc"
// matches "Tarjeta de Crédito", whose folded form contains "credito".
bool accountMatches(const QString& q, const AIAccountDTO& a)
{
    const QString n = AssistantText::fold(a.name);
    const QString t = AssistantText::fold(a.type);
    // Every text contains the empty string, so without the first test an account with no name
    // would match every question.
    const auto has = [](const QString& text, const QString& part) { return !part.isEmpty() && text.contains(part); };
    const auto any = [&q](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&q](const char* w) { return q.contains(QLatin1String(w)); });
    };
    return has(n, q) || has(q, n) || has(t, q) || (any({ "tdc", "credito" }) && t.contains(QLatin1String("credito")))
        || (any({ "tdd", "debito" }) && t.contains(QLatin1String("debito")))
        || (any({ "digital", "mercado" }) && t.contains(QLatin1String("digital")))
        || (any({ "puntos", "recompensa", "cashback" })
            && (t.contains(QLatin1String("cashback")) || t.contains(QLatin1String("recompensa"))));
}

QString dayText(const std::optional<qint64>& day)
{
    return day ? QStringLiteral("Día %1 de cada mes").arg(*day) : QStringLiteral("No configurado");
}

} // namespace

QString GetAccountStatusTool::description() const
{
    return QStringLiteral("Consulta el saldo exacto, límite, crédito disponible, fechas de corte/pago y gasto del periodo de las cuentas.");
}

QString GetAccountStatusTool::run(const GetAccountStatusArguments& arguments) const
{
    const AIContextData& c = context();
    const MoneyText money(c.baseCurrencyCode);
    const auto liquidity = OrvikFinancialEngine::computeLiquidityAndRewards(c.accounts, c.baseCurrencyCode, *m_scope.rates);
    // Sums the cards before any filtering, so asking for one account leaves the total unchanged.
    // Hidden cards stay out even when the question names them.
    double cardDebt = 0;
    for (const AIAccountDTO& a : c.accounts)
        if (!a.isHidden && a.type == QStringLiteral("Tarjeta de Crédito"))
            cardDebt += m_scope.inBaseCurrency(a.debt.value_or(0), a.currencyCode);

    const QString q = AssistantText::fold(arguments.accountName);
    // Pointers into the context's own list, which does not change while the tool runs.
    QList<const AIAccountDTO*> visible;
    // A hidden account needs its name to contain the question. The looser rules of
    // accountMatches() would reveal it for a mere type such as "credito".
    for (const AIAccountDTO& a : c.accounts)
        if (!a.isHidden || (!q.isEmpty() && AssistantText::fold(a.name).contains(q)))
            visible.append(&a);
    QList<const AIAccountDTO*> report = visible;
    // The words for "all" are caught before matching, since they could also be part of an
    // account's name and narrow the report.
    if (!q.isEmpty() && q != QLatin1String("todas") && q != QLatin1String("all")) {
        QList<const AIAccountDTO*> matching;
        for (const AIAccountDTO* a : visible)
            if (accountMatches(q, *a))
                matching.append(a);
        if (!matching.isEmpty())
            report = matching;
    }

    QStringList lines { OrvikFinancialEngine::verifiedFiguresMarker() + QStringLiteral("Liquidez Real Disponible: ")
        + liquidity.realLiquidityBreakdown + QStringLiteral(" | Deuda Total TDC: ") + money(cardDebt)
        + QStringLiteral(" | Valor en Recompensas (No Líquidas): ") + liquidity.rewardsBreakdown + QLatin1Char('.') };
    for (const AIAccountDTO* a : report) {
        // Amounts below are not converted, so an account without a currency has to be labelled
        // with the base one.
        const QString code = a->currencyCode.isEmpty() ? c.baseCurrencyCode : a->currencyCode;
        const auto ownMoney = [&money, &code](double amount) { return money.in(amount, code); };
        const QString tag = m_scope.registry->registerAccount(a->id);
        QString line = QStringLiteral("- [") + tag + QStringLiteral("] [Cuenta: ") + AssistantText::stored(a->name)
            + QStringLiteral("] (") + AssistantText::stored(a->type);
        const QString spent = ownMoney(a->currentPeriodSpent);
        if (a->type == QStringLiteral("Tarjeta de Crédito")) {
            const double debt = a->debt.value_or(0);
            // Zero or an absent limit prints as no limit, with no available credit stated. With a
            // limit of 10,000 and a debt of 12,500 the available credit is 0, not -2,500.
            const double limit = a->creditLimit.value_or(0);
            const QString instalments = a->activeInstallmentsDescription && !a->activeInstallmentsDescription->isEmpty()
                ? QStringLiteral(" | MSI en esta tarjeta: ") + AssistantText::stored(*a->activeInstallmentsDescription)
                : QString();
            // An absent amount due falls back to the whole debt, while a stored zero stays zero.
            // The late wording below needs both more than half a cent overdue and a known start
            // date.
            const QString due = ownMoney(a->pagoExigible.value_or(debt));
            // While some of it is late, paying no longer avoids interest.
            line += QStringLiteral(") | Deuda Total: ") + ownMoney(debt) + QStringLiteral(" | ")
                + (a->lateAmount > 0.005 && a->lateSince ? latePaymentText(due, ownMoney(a->lateAmount), *a->lateSince)
                                                         : QStringLiteral("Pago para no generar intereses: ") + due)
                + QStringLiteral(" | Límite: ")
                + (limit > 0 ? ownMoney(limit) : QStringLiteral("Sin límite")) + QStringLiteral(" | Crédito Disponible: ")
                + (limit > 0 ? ownMoney(std::max(0.0, limit - debt)) : QStringLiteral("N/A")) + QStringLiteral(" | Corte: ")
                + dayText(a->statementDay) + QStringLiteral(" | Pago: ") + dayText(a->paymentDay)
                + QStringLiteral(" | Tasa interés: ")
                + (a->annualInterestRate ? AssistantText::fixed(*a->annualInterestRate, 1) + QStringLiteral("% anual")
                                         : QStringLiteral("0%"))
                + QStringLiteral(" | Gastado en periodo actual: ") + spent + instalments;
        } else if (a->type == QLatin1String("Cashback / Recompensas")) {
            // A reward account without a unit is treated as money.
            const QString unit = a->rewardUnitTypeRaw.value_or(QStringLiteral("Dinero ($)"));
            if (unit == QLatin1String("Puntos") || Text::lowercased(unit).contains(QLatin1String("punto"))) {
                const double points = std::max(0.0, a->balance);
                const double factor = a->estimatedPointValueInCurrency.value_or(0.07);
                // Converting a double outside the range of qint64 is undefined, so a count that is
                // not finite or is too large prints as 0. Normally 1500.4 points print as 1500,
                // while their value uses the unrounded count: at 0.07 each, 105.03.
                const double whole = std::isfinite(points) && points < 9e15 ? std::round(points) : 0.0;
                line += QStringLiteral(") | Saldo: ") + QString::number(qint64(whole)) + QLatin1Char(' ')
                    + AssistantText::stored(a->rewardUnitName.value_or(QStringLiteral("Puntos"))) + QStringLiteral(" (Factor: $")
                    + AssistantText::fixed(factor, 2) + QStringLiteral("/pto = ") + ownMoney(points * factor)
                    + QStringLiteral(") [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]");
            } else {
                // A negative reward balance shows as zero; the ordinary accounts below keep their
                // sign.
                line += QStringLiteral(") | Saldo: ") + ownMoney(std::max(0.0, a->balance))
                    + QStringLiteral(" [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]");
            }
        } else {
            // The rate is mentioned only when yield is enabled and positive, with a note that the
            // balance already includes it, so that it is not added twice.
            const QString yield = a->yieldEnabled && a->yieldRate && *a->yieldRate > 0
                ? QStringLiteral(" | Tasa rendimiento: ") + AssistantText::fixed(*a->yieldRate, 2)
                    + QStringLiteral("% anual (incluido en saldo)")
                : QString();
            line += QStringLiteral(") | Saldo Exacto Calculado: ") + ownMoney(a->balance) + yield
                + QStringLiteral(" | Gastado en periodo actual: ") + spent;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
