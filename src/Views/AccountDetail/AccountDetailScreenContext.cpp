/*
 * Builds the Spanish description of the account detail screen that the assistant receives, and
 * hands it over. text() writes a title block, an instruction to keep to this account, the card or
 * balance figures, the month's totals and a capped list of movements, all from figures the caller
 * has already computed. send() only passes a finished text on under the account's screen name, so
 * the caller runs text() first and may keep the string for later comparison.
 */
#include "Views/AccountDetail/AccountDetailScreenContext.h"

#include <algorithm>

#include "Engine/FinanceManager.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Views/Movements/DashboardScreenContext.h"
#include "Views/Styling/AssistantInputState.h"

namespace AccountDetailScreenContext {

namespace {

QString separator()
{
    return QString(55, QLatin1Char('=')) + QLatin1Char('\n');
}

// The sign follows the type alone, not the side of a transfer the account is on, so a transfer
// gets a neutral arrow.
QString sign(TransactionType type)
{
    switch (type) {
    case TransactionType::income: return QStringLiteral("+");
    case TransactionType::expense: return QStringLiteral("-");
    case TransactionType::transfer: break;
    }
    return QStringLiteral("↔");
}

// The words of the month's figure: now, at the month's close, or projected.
QString periodWords(FinanceBalances::FigurePeriod period, const char* now, const char* atClose, const char* projected)
{
    switch (period) {
    case FinanceBalances::FigurePeriod::past: return QString::fromUtf8(atClose);
    case FinanceBalances::FigurePeriod::future: return QString::fromUtf8(projected);
    case FinanceBalances::FigurePeriod::current: break;
    }
    return QString::fromUtf8(now);
}

} // namespace

QString screenName(const FinanceAccount& account)
{
    return QStringLiteral("Detalle de Cuenta: ") + account.name;
}

QString periodText(Date month)
{
    // Follows the device locale, whereas AccountDetail::monthTitle follows the app language, so
    // the two month texts can differ in language.
    const icu::Locale locale = SystemLocale::formatLocale();
    return formatDate(month, bestDatePattern(locale, icu::UnicodeString(u"yMMMM"), icu::UnicodeString(u"MMMM y")), locale);
}

QString text(const FinanceAccount& account, Date month, const AccountDetail::MonthFigures& figures)
{
    const QString code = AccountDetail::currencyCode(account);
    // Binds the account's currency, so every amount in the text is written with the same code.
    const auto amount = [&code](double value) { return DashboardScreenContext::amountText(value, code); };
    // Names, titles and categories are data: one line each, at most 80 characters.
    const QString name = Text::singleLine(account.name);
    const QString period = periodText(month);

    QString t;
    t += separator();
    t += QStringLiteral("SUBPANTALLA ACTIVA: DETALLE DE CUENTA '") + name.toUpper() + QStringLiteral("'\n");
    t += QStringLiteral("Tipo de cuenta: ") + account.type().rawValue() + QStringLiteral(" | Periodo: ") + period + QLatin1Char('\n');
    t += separator();
    t += QStringLiteral("• IMPORTANTE PARA LA IA: El usuario se encuentra viendo la pantalla de detalle de su cuenta '") + name
        + QStringLiteral("'. NO hables de la pantalla principal de Inicio, ni de 'Dinero en mano', ni de 'Compromisos'. Responde "
                         "basándote en los saldos, límites, resumen mensual y movimientos de ESTA cuenta específica.\n\n");

    // Only a card reports debt, limit and available credit. The other types, loans included,
    // report their balance.
    if (account.type() == AccountType::credit) {
        // A card without a limit counts as having a limit of 0. Available credit stops at 0 here:
        // a limit of 10000 and a debt of 12000 give 0, while AccountDetailViewModel::stateCard
        // shows -2000 for the same card.
        const double limit = account.creditLimit.value_or(0);
        const double remaining = std::max(0.0, limit - figures.debt);
        t += QStringLiteral("• Métricas de Tarjeta de Crédito:\n");
        t += QStringLiteral("  - ") + periodWords(figures.period, "Deuda actual: ", "Deuda al cierre: ", "Deuda prevista: ")
            + amount(figures.debt) + QLatin1Char('\n');
        t += QStringLiteral("  - Límite: ") + amount(limit) + QLatin1Char('\n');
        t += QStringLiteral("  - Disponible: ") + amount(remaining) + QLatin1Char('\n');
        // The statement and payment days are optional, and a missing one leaves out its line.
        if (account.statementDay)
            t += QStringLiteral("  - Día de corte: ") + QString::number(*account.statementDay) + QLatin1Char('\n');
        if (account.paymentDay)
            t += QStringLiteral("  - Día de pago: ") + QString::number(*account.paymentDay) + QLatin1Char('\n');
    } else {
        t += QStringLiteral("• ")
            + periodWords(figures.period, "Saldo actual en cuenta: ", "Saldo al cierre en cuenta: ", "Saldo previsto en cuenta: ")
            + amount(figures.balance) + QLatin1Char('\n');
    }

    t += QStringLiteral("• Resumen del Mes (") + period + QStringLiteral("):\n");
    // Past and current months share their wording; only a future month speaks of planned money.
    t += QStringLiteral("  - ") + periodWords(figures.period, "Entradas de dinero: ", "Entradas de dinero: ", "Entradas previstas: ")
        + amount(figures.income) + QLatin1Char('\n');
    t += QStringLiteral("  - ") + periodWords(figures.period, "Salidas de dinero: ", "Salidas de dinero: ", "Salidas previstas: ")
        + amount(figures.expense) + QStringLiteral("\n\n");

    // An empty month ends the text with this sentence, without a movements heading.
    if (figures.occurrences.isEmpty()) {
        t += QStringLiteral("• No hay movimientos para este mes en esta cuenta.\n");
        return t;
    }
    // The heading gives the full count while the lines stop at maxMovements: with 20 movements it
    // says 20 and the first 12 follow, in the order of figures.occurrences.
    t += QStringLiteral("• Movimientos del Mes visibles (") + QString::number(figures.occurrences.size()) + QStringLiteral("):\n");
    const qsizetype shown = std::min(maxMovements, figures.occurrences.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const VirtualTransaction& v = figures.occurrences.at(i);
        // A missing record and a record without a category both lead to the translated "Sin
        // categoría".
        const TransactionCategory* category = v.originalTransaction ? v.originalTransaction->category.get() : nullptr;
        const QString categoryName = category ? Text::singleLine(category->name) : loc("Sin categoría");
        // Uses the occurrence's own amount with the sign of its type, not the amount worked out
        // for the account that AccountDetail::row shows.
        t += QStringLiteral("  * ") + DashboardScreenContext::movementDateText(v.date) + QStringLiteral(": ") + Text::singleLine(v.title)
            + QStringLiteral(" (") + categoryName + QStringLiteral(") -> ") + sign(v.type) + amount(v.amount) + QLatin1Char('\n');
    }
    return t;
}

void send(AssistantInputState& input, const FinanceAccount& account, const QString& text)
{
    const QString name = screenName(account);
    input.updateScreenContext(name, tabIndex, text);
}

} // namespace AccountDetailScreenContext
