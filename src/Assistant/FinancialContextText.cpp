/*
 * Builds one long Spanish text that describes a user's finances to a language model, and computes
 * a digest of such a text. generateFinancialContextString creates a Builder, whose build() runs
 * the section methods in a fixed order; each appends to a shared string. The data comes from
 * FinancialContextInput, while balances and card debts are asked of FinanceFigures.
 * EngineFinanceFigures answers those questions from lists of accounts and movements, keeping the
 * balances of one date in a cache. All sections work from the same instant, read once when the
 * Builder is created, so their months and states agree with each other.
 */
#include "Assistant/FinancialContextText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include <QCryptographicHash>
#include <QHash>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Engine/Cards/CardCycles.h"
#include "Engine/FinanceManager.h"
#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppIdentity.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"

namespace {

const QString separator(55, QLatin1Char('='));

// Starts with a line break of its own and ends with one, so a section can append its first line
// directly. Text that precedes a header and already ends in a line break is therefore followed by
// an empty line.
QString header(const QString& title)
{
    return QLatin1Char('\n') + separator + QLatin1Char('\n') + title + QLatin1Char('\n') + separator + QLatin1Char('\n');
}

// Date texts in the device's locale and the user's time zone.
class DateTexts {
public:
    // The zone is resolved once and kept for every format. run() dereferences it without a check,
    // so the lookup must yield a zone.
    explicit DateTexts(const QString& zoneId)
        : m_zone(Calendar::systemTimeZone(zoneId))
    {
    }

    // Takes an ICU pattern such as "dd/MM/yyyy" and builds a new formatter on each call. A failure
    // to build it gives an empty string, which leaves a gap in the line rather than stopping the
    // whole text.
    QString pattern(const char* pattern, Date date) const
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), SystemLocale::formatLocale(), status);
        return U_SUCCESS(status) ? run(format, date) : QString();
    }
    QString abbreviated(Date date) const
    {
        // ICU hands over ownership of the new formatter and returns null when it can't create one,
        // hence the unique_ptr and the check below.
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, SystemLocale::formatLocale()));
        return format ? run(*format, date) : QString();
    }
    // Stand-alone month name with every word capitalised ("Marzo").
    QString monthName(Date date) const
    {
        // In ICU patterns LLLL is the stand-alone month form, while MMMM is the form used inside a
        // full date; some languages spell the two differently.
        const QString name = pattern("LLLL", date);
        icu::UnicodeString text = IcuText::toIcu(name);
        // A null break iterator lets ICU find the word starts itself, by the rules of the given
        // locale.
        text.toTitle(nullptr, SystemLocale::formatLocale());
        return IcuText::fromIcu(text);
    }

private:
    QString run(icu::DateFormat& format, Date date) const
    {
        // A new ICU formatter starts with the default zone, so the user's zone has to be set
        // before formatting or a date near midnight could show the neighbouring day. setTimeZone
        // copies the zone, so m_zone keeps its ownership.
        format.setTimeZone(*m_zone);
        icu::UnicodeString out;
        // ICU counts dates in milliseconds since 1970, the Date gives seconds.
        format.format(date.timeIntervalSince1970() * 1000.0, out);
        return IcuText::fromIcu(out);
    }
    std::unique_ptr<icu::TimeZone> m_zone;
};

QString number(qint64 value)
{
    return QString::number(value);
}

// A balance truncated toward zero, written as a whole number.
QString wholeText(double value)
{
    // Infinities and NaN have no digits to write and are shown as zero.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double truncated = std::trunc(value);
    // Catches negative zero too: -0.4 truncates to -0.0, which would otherwise be written as "-0".
    // For other values, 1234.9 gives "1234" and -1234.9 gives "-1234".
    if (truncated == 0)
        return QStringLiteral("0");
    // Fixed notation writes out every digit. The largest double has 309 of them before the point,
    // so 400 leaves room for the sign as well.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, truncated, std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Expects a fraction, not a percentage: 0.256 becomes "25.6%". std::to_chars ignores the locale,
// so the decimal mark is a point on every device.
QString percentOneDecimal(double fraction)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fraction * 100.0, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer) + QLatin1Char('%');
}

// Collects the text for one call. It holds references to the input and the figures, so both must
// outlive it, and build() appends to the same string, so a second call on the same object would
// repeat the sections after the first result.
class Builder {
public:
    Builder(const FinancialContextInput& input, const FinanceFigures& figures)
        : in(input)
        , figures(figures)
        , now(Clock::now())
        , calendar(Calendar::current())
        , dates(calendar.timeZoneId())
    {
        convert = input.convert;
    }

    QString build()
    {
        // Has to come first: the panorama ends with the heading of the account catalogue, and the
        // account lines that follow belong under it.
        panorama();
        for (const FinanceAccount* account : in.accounts)
            accountLine(*account);
        categoryCatalogue();
        objectivesSection();
        fixedMovements();
        instalmentPurchases();
        monthObligations();
        variableForecasts();
        lastMovements();
        activeScreen();
        return text;
    }

private:
    // Amount texts are never masked: the reader is a model, not someone looking over a shoulder.
    QString amount(double value, const QString& code) const
    {
        // An empty code means the base currency, so objects without a currency of their own still
        // get a formatted amount.
        return Currency::format(value, code.isEmpty() ? in.baseCurrencyCode : code, true);
    }
    QString base(double value) const { return amount(value, in.baseCurrencyCode); }
    QString currencyOf(const FinanceAccount* account) const
    {
        return account ? account->currencyCode : in.baseCurrencyCode;
    }
    // The source account decides, then the destination. Income that has just a destination is thus
    // shown in that account's currency, and a movement with neither account in the base currency.
    QString currencyOf(const FinanceTransaction& t) const
    {
        if (t.account.get())
            return t.account->currencyCode;
        if (t.destinationAccount.get())
            return t.destinationAccount->currencyCode;
        return in.baseCurrencyCode;
    }
    // Numbers months consecutively, so that differences work across years: December 2024 is 2024 *
    // 12 + 12 = 24300 and January 2025 is 24301. The value serves comparison and subtraction; it
    // is not a month number.
    int monthIndex(Date date) const
    {
        const DateComponents parts = calendar.components(date);
        return parts.year.value_or(0) * 12 + parts.month.value_or(0);
    }
    // Positive when b lies in a later month than a. Days play no part: from 31 January to 1
    // February is 1, from 1 to 31 January is 0.
    int monthsFrom(Date a, Date b) const { return monthIndex(b) - monthIndex(a); }
    // The credit card a movement touches, on either side, or null when there is none. When both
    // accounts are cards, the source wins. The pointer still belongs to the movement's account.
    static const FinanceAccount* cardOf(const FinanceTransaction& t)
    {
        if (t.account.get() && t.account->type() == AccountType::credit)
            return t.account.get();
        if (t.destinationAccount.get() && t.destinationAccount->type() == AccountType::credit)
            return t.destinationAccount.get();
        return nullptr;
    }
    double cardDebt(const FinanceAccount& card) const { return figures.creditCardDebt(card, now); }

    // Writes the fixed introduction with the totals of the input, all in the base currency. The
    // totals are taken as given; nothing is recalculated here.
    void panorama()
    {
        const QStringList lines = {
            separator,
            QStringLiteral("PANORAMA DE LAS DOS VISTAS DE INICIO EN ") + AppIdentity::name().toUpper(),
            separator,
            QString(),
            AppIdentity::name() + QStringLiteral(" cuenta con dos vistas principales en Inicio que el usuario alterna mediante el selector:"),
            QString(),
            QStringLiteral("1. VISTA 'DINERO EN MANO' (Flujo de Efectivo Real en Cuentas):"),
            QStringLiteral("   - Etiqueta UI 'Disponible en cuentas' (Liquidez real hoy en bancos y efectivo): ") + base(in.liquidity),
            QStringLiteral("   - Etiqueta UI 'Entradas de dinero' (Dinero efectivamente cobrado hasta hoy): ") + base(in.accrualIncome),
            QStringLiteral("   - Etiqueta UI 'Salidas de dinero' (Dinero efectivamente salido/pagado de cuentas hasta hoy): ") + base(in.accrualExpense),
            QStringLiteral("   - Etiqueta UI 'Libre de deuda': Monto disponible en cuentas tras restar la deuda de tarjetas de crédito."),
            QStringLiteral("   - NOTA DIDÁCTICA: En 'Dinero en mano', las compras hechas con tarjeta de crédito NO restan de las cuentas hasta el día en que se abona o liquida la tarjeta."),
            QString(),
            QStringLiteral("2. VISTA 'COMPROMISOS' (Proyecciones y Devengo del Mes):"),
            QStringLiteral("   - Etiqueta UI 'Proyección de cierre' (Balance o resultado proyectado al finalizar el mes): ") + base(in.balancePrevisto),
            QStringLiteral("   - Etiqueta UI 'Ingresos' (Total de ingresos del mes: cobrados + por cobrar): ") + base(in.accrualIncome),
            QStringLiteral("   - Etiqueta UI 'Gastos' (Total de gastos del mes: pagados + compromisos fijos + compras con TDC en fecha de compra): ") + base(in.accrualExpense),
            QStringLiteral("   - Etiqueta UI 'Compromisos pendientes' (Gastos fijos, servicios o suscripciones que vencen este mes): ") + base(in.pendingExpense),
            QStringLiteral("   - Etiqueta UI 'Ingresos pendientes' (Sueldos o cobros pendientes este mes): ") + base(in.pendingIncome),
            QStringLiteral("   - Etiqueta UI 'Balance Previsto a fin de mes': ") + base(in.balancePrevisto),
            QStringLiteral("   - Etiqueta UI 'Patrimonio Neto' (Activos totales - Pasivos/deudas totales): ") + base(in.patrimonioNeto),
            QStringLiteral("   - NOTA DIDÁCTICA: En 'Compromisos', ") + AppIdentity::name() + QStringLiteral(" reserva de antemano el dinero de los gastos fijos y contabiliza las compras con tarjeta de crédito desde el día que se compraron."),
            QString(),
            separator,
            QStringLiteral("CATÁLOGO DETALLADO DE CUENTAS (ACTIVOS Y PASIVOS)"),
            separator,
        };
        // Joining puts line breaks between the lines but none after the last, so the text ends
        // right at the separator. The account lines make up for this by beginning with a line
        // break.
        text += lines.join(QLatin1Char('\n'));
    }

    static QString dayText(const std::optional<int>& day)
    {
        return day ? QStringLiteral("Día ") + number(*day) + QStringLiteral(" de cada mes") : QStringLiteral("No configurado");
    }

    // Appends one line for an account, worded by its type. The line begins with its break instead
    // of ending with it, so the section that follows must close the last one. The switch has no
    // default: a new account type needs its own case here, or it would add just an empty line.
    void accountLine(const FinanceAccount& account)
    {
        const QString code = account.currencyCode;
        const QString name = account.name;
        text += QLatin1Char('\n');
        switch (account.type()) {
        case AccountType::credit: {
            const double debt = cardDebt(account);
            text += QStringLiteral("• TDC '") + name + QStringLiteral("':");
            if (debt > 0) {
                // Debt is everything owed on the card, while the statement gives the part due now.
                // A negative statement amount is raised to zero so that it can't inflate the
                // deferred part below.
                const OwedCardStatement owed = figures.owedStatement(account);
                const double dueNow = std::max(0.0, owed.amount);
                text += QStringLiteral(" Deuda Total en Línea de Crédito: ") + amount(debt, code);
                // While some of it is late, paying no longer avoids interest.
                if (owed.isLate())
                    text += QStringLiteral(" | ") + latePaymentText(amount(dueNow, code), amount(owed.lateAmount, code), *owed.lateSince)
                        + QLatin1Char('.');
                else
                    text += QStringLiteral(" | Pago para no generar intereses (Exigible este ciclo): ") + amount(dueNow, code) + QLatin1Char('.');
                // What is owed but not yet due. With a debt of 1000 and 300 due now, 700 is
                // reported as deferred to later instalments; when the amount due covers the whole
                // debt, the result is zero.
                const double deferred = std::max(0.0, debt - dueNow);
                // A difference of up to one hundredth counts as rounding noise in the sums and
                // gets no note.
                if (deferred > 0.01) {
                    text += QStringLiteral(" (De la deuda total, ") + amount(deferred, code)
                        + QStringLiteral(" corresponde a compras a plazos/MSI diferidas a cuotas futuras que NO vencen este mes).");
                }
            } else {
                text += QStringLiteral(" Estado: LIQUIDADA (Saldo a favor: ") + amount(std::fabs(debt), code) + QStringLiteral(").");
            }
            // This part is added for cards with and without debt. A card without a limit shows a
            // limit of zero, and an unset day is written as not configured.
            text += QStringLiteral(" Límite de Crédito: ") + amount(account.creditLimit.value_or(0), code) + QStringLiteral(" | Fecha de Corte: ")
                + dayText(account.statementDay) + QStringLiteral(" | Fecha Límite de Pago: ") + dayText(account.paymentDay) + QLatin1Char('.');
            // Cashback is mentioned when it is switched on and also has a percentage; a percentage
            // kept from an earlier setting stays hidden while the switch is off.
            if (account.hasCashbackEnabled.value_or(false) && account.cashbackPercentage)
                text += QStringLiteral(" Genera ") + Text::shortestDouble(*account.cashbackPercentage) + QStringLiteral("% de Cashback.");
            break;
        }
        case AccountType::digital:
            text += QStringLiteral("• Cuenta Digital '") + name + QStringLiteral("': Saldo Disponible: ")
                + amount(figures.balance(account, now), code) + QLatin1Char('.');
            if (account.yieldEnabled && account.yieldRate) {
                text += QStringLiteral(" Rendimiento / Tasa Anual: ") + Text::shortestDouble(*account.yieldRate) + QStringLiteral("% (")
                    + account.yieldFrequency().rawValue() + QStringLiteral(").");
                // The yield cap is written just for a positive maximum, so a stored zero reads as
                // no cap rather than as a yield on nothing.
                if (account.yieldMaxAmount && *account.yieldMaxAmount > 0)
                    text += QStringLiteral(" (Aplica hasta un saldo máximo de ") + amount(*account.yieldMaxAmount, code) + QStringLiteral(").");
            }
            break;
        case AccountType::cashback: {
            const QString unit = account.rewardUnitName.value_or(QStringLiteral("Puntos"));
            // The balance counts reward units, not money. The units are shown truncated, but the
            // money value is computed from the full balance: with 150.7 points the text says 150
            // and values 150.7.
            const double balance = figures.balance(account, now);
            text += QStringLiteral("• Cuenta Recompensas/Cashback '") + name + QStringLiteral("': Balance Acumulado: ") + wholeText(balance)
                + QLatin1Char(' ') + unit + QStringLiteral(" (Valor en dinero real: ") + amount(account.monetaryValue(balance), code)
                + QStringLiteral(" calculado a ") + amount(account.estimatedPointValueInCurrency.value_or(1.0), code)
                + QStringLiteral(" por ") + unit + QStringLiteral(").");
            break;
        }
        case AccountType::loan: {
            // A loan carries its debt as a negative balance. -5000 gives 5000 pending, while a
            // balance of zero or above gives 0, so an overpaid loan isn't reported as debt.
            const double pending = std::fabs(std::min(0.0, figures.balance(account, now)));
            const QString term = account.loanMonths ? number(*account.loanMonths) + QStringLiteral(" meses") : QStringLiteral("No especificado");
            // Without a recorded initial amount, the pending debt stands in for it.
            text += QStringLiteral("• Préstamo/Crédito '") + name + QStringLiteral("': Deuda Pendiente: ") + amount(pending, code)
                + QStringLiteral(" (Monto inicial prestado: ") + amount(account.loanTotalAmount.value_or(pending), code)
                + QStringLiteral(", Plazo: ") + term + QStringLiteral(").");
            break;
        }
        case AccountType::cash:
        case AccountType::debit:
            text += QStringLiteral("• ") + account.type().rawValue() + QStringLiteral(" '") + name + QStringLiteral("': Saldo Disponible Real: ")
                + amount(figures.balance(account, now), code) + QLatin1Char('.');
            break;
        }
    }

    // Expense movements per category in each of `months` (month indexes), in the base currency;
    // one pass over the movements, each category's sums added in movement order.
    QHash<QUuid, std::array<double, 4>> spentByCategory(const std::array<int, 4>& months) const
    {
        // Categories without spending in the given months get no entry, so readers have to supply
        // zeros themselves. Position i of each array belongs to months[i].
        QHash<QUuid, std::array<double, 4>> sums;
        for (const FinanceTransaction* t : in.allTransactions) {
            // Movements without a category are left out, so the sums per category can add up to
            // less than the total spending.
            if (t->type() != TransactionType::expense || !t->category.get())
                continue;
            const int month = monthIndex(t->date);
            for (size_t i = 0; i < months.size(); ++i) {
                if (months[i] != month)
                    continue;
                // The row is created on the first match, before the amount is added. The
                // conversion runs per movement, as the movements of a category can be in different
                // currencies. It calls convert, which must hold a function by then, since calling
                // an empty std::function throws.
                auto slot = sums.find(t->category->id);
                if (slot == sums.end())
                    slot = sums.insert(t->category->id, { 0, 0, 0, 0 });
                (*slot)[i] += convert(t->totalAmount, currencyOf(*t), in.baseCurrencyCode);
                // The months are expected to differ, so a movement fits one slot at most and the
                // search can stop.
                break;
            }
        }
        return sums;
    }

    void categoryCatalogue()
    {
        // The extra line break closes the last account line, which has none at its end.
        text += QLatin1Char('\n') + header(QStringLiteral("CATÁLOGO DE CATEGORÍAS (PRESUPUESTOS Y GASTO HISTÓRICO)"));
        // Going back from the first day of the month avoids days that a shorter month lacks, such
        // as 31 March minus one month.
        const Date current = calendar.startOfMonth(now);
        const Date previous = calendar.addingMonths(-1, current);
        const Date twoBack = calendar.addingMonths(-2, current);
        const Date threeBack = calendar.addingMonths(-3, current);
        const QString currentName = dates.monthName(current);
        const QString previousName = dates.monthName(previous);
        // The order given here fixes the meaning of the sums below: index 0 is the current month,
        // 1 the previous one, 2 and 3 the two before that.
        const auto spent = spentByCategory({ monthIndex(current), monthIndex(previous), monthIndex(twoBack), monthIndex(threeBack) });
        for (const TransactionCategory* category : in.categories) {
            // Categories of other types are listed by name and type alone, since the budget and
            // the sums concern expenses.
            if (category->type() != TransactionType::expense) {
                text += QStringLiteral("• Categoría '") + category->name + QStringLiteral("' (") + category->type().rawValue() + QStringLiteral(")\n");
                continue;
            }
            QString budgetText = QStringLiteral("Sin presupuesto asignado");
            // The first budget found for the category counts; later ones for the same category are
            // ignored.
            for (const Budget* budget : in.budgets) {
                if (budget->category.get() && budget->category->id == category->id) {
                    budgetText = base(budget->monthlyLimit);
                    break;
                }
            }
            const std::array<double, 4> sums = spent.value(category->id, { 0, 0, 0, 0 });
            const double spentNow = sums[0];
            const double spentPrevious = sums[1];
            // Averages the three months before the current one, which is left out because it is
            // still running. The divisor stays 3 even if a month had no spending: 300, 0 and 150
            // give 150.
            const double average = (spentPrevious + sums[2] + sums[3]) / 3.0;
            text += QStringLiteral("• Categoría '") + category->name + QStringLiteral("' (Gasto) -> Presupuesto Mensual: ") + budgetText
                + QStringLiteral(" | Gasto ") + currentName + QStringLiteral(" (Mes actual): ") + base(spentNow)
                + QStringLiteral(" | Gasto ") + previousName + QStringLiteral(" (Mes anterior): ") + base(spentPrevious)
                + QStringLiteral(" | Promedio mensual últimos 3 meses: ") + base(average) + QLatin1Char('\n');
        }
    }

    void objectivesSection()
    {
        if (in.objectives.isEmpty())
            return;
        text += header(QStringLiteral("OBJETIVOS FINANCIEROS DEL USUARIO (METAS DE AHORRO)"));
        for (const FinanceObjective* objective : in.objectives) {
            const QString code = objective->currencyCode;
            // The pattern is fixed, so day and month keep this order in every locale, unlike the
            // abbreviated dates of the last movements.
            const QString deadline = objective->deadline ? dates.pattern("dd/MM/yyyy", *objective->deadline) : QStringLiteral("Sin fecha límite");
            text += QStringLiteral("• Objetivo '") + objective->title + QStringLiteral("' [") + code + QStringLiteral("]: Meta: ")
                + amount(objective->targetAmount, code) + QStringLiteral(" | Acumulado: ") + amount(objective->currentAmount, code)
                + QStringLiteral(" (") + percentOneDecimal(objective->progressPercentage()) + QStringLiteral(") | Faltante: ")
                + amount(objective->remainingAmount(), code) + QStringLiteral(" | Fecha límite: ") + deadline + QLatin1Char('\n');
        }
    }

    // Rejects a movement just when isCompleted equals true or isActive equals false. Any other
    // state, such as a flag that was not set, counts as live.
    static bool isLive(const FinanceTransaction& t)
    {
        return t.isCompleted != true && t.isActive != false;
    }

    // Lists the recurring definitions themselves, not the payments confirmed from them. The lines
    // are gathered apart from the text so that the header appears only when at least one movement
    // passes the filters.
    void fixedMovements()
    {
        QString lines;
        for (const FinanceTransaction* t : in.allTransactions) {
            if (!t->isFixed || t->isConfirmedOccurrence || !isLive(*t))
                continue;
            // Compares whole days, so the hour of the end date doesn't matter. A movement that
            // ends today is already left out; one that ends tomorrow is still listed.
            if (t->endDate && !(calendar.startOfDay(*t->endDate) > calendar.startOfDay(now)))
                continue;
            const RecurrenceFrequency frequency = t->recurrenceFrequency();
            QString accountNote;
            if (t->account.get())
                accountNote = QStringLiteral(" | Cuenta: '") + t->account->name + QLatin1Char('\'');
            else if (t->destinationAccount.get())
                accountNote = QStringLiteral(" | Hacia: '") + t->destinationAccount->name + QLatin1Char('\'');
            const QString categoryNote = t->category.get() ? QStringLiteral(" | Categoría: '") + t->category->name + QLatin1Char('\'') : QString();
            // Tells the model not to spread a yearly charge over the months, as the amount on the
            // line is that of the single charge.
            const QString annualNote = frequency.kind() == RecurrenceFrequency::annual
                ? QStringLiteral(" [Cobro Anual Único en su fecha, NO prorratear mes a mes]")
                : QString();
            // Counts calendar months with the starting one included: begun on 31 March and seen on
            // 10 May, the difference is 2 and the text says 3. A start later in the current month
            // reads as beginning in 0 months.
            const QString startNote = t->date > now
                ? QStringLiteral("Inicia en ") + number(monthsFrom(now, t->date)) + QStringLiteral(" mes(es)")
                : QStringLiteral("Van ") + number(std::max(1, monthsFrom(t->date, now) + 1)) + QStringLiteral(" mes(es) activo");
            QString endText = QStringLiteral("Sin fecha de fin (Indefinido)");
            QString remaining = QStringLiteral("Indefinido (sin límite)");
            if (t->endDate) {
                endText = dates.pattern("dd/MM/yyyy", *t->endDate);
                // The filter above let through end dates after today, so the result is zero or
                // more. Zero means that the end falls in the current month.
                const int r = monthsFrom(now, *t->endDate);
                remaining = r > 0 ? QStringLiteral("Faltan ") + number(r) + QStringLiteral(" mes(es) para terminar")
                                  : QStringLiteral("Finaliza este mes actual");
            }
            lines += QStringLiteral("• ") + t->title + QStringLiteral(" (") + t->type().rawValue().toUpper() + QStringLiteral("): ")
                + amount(t->totalAmount, currencyOf(*t)) + QStringLiteral(" (") + frequency.rawValue() + QLatin1Char(')')
                + annualNote + accountNote + categoryNote + QLatin1Char('\n');
            lines += QStringLiteral("  - Inicio: ") + dates.pattern("dd/MM/yyyy", t->date) + QStringLiteral(" (") + startNote + QStringLiteral(")\n");
            lines += QStringLiteral("  - Fin: ") + endText + QStringLiteral(" (") + remaining + QStringLiteral(")\n");
        }
        if (!lines.isEmpty())
            text += header(QStringLiteral("MOVIMIENTOS FIJOS / RECURRENTES ACTIVOS")) + lines;
    }

    // Lists purchases in instalments that still have some to pay. Progress comes from the calendar
    // alone: one instalment is taken as paid for each month begun since the purchase, without
    // looking for confirmed payments.
    void instalmentPurchases()
    {
        QString lines;
        for (const FinanceTransaction* t : in.allTransactions) {
            if (t->isFixed || t->installments <= 1 || !isLive(*t))
                continue;
            // The month of purchase counts as the first instalment. Twelve instalments from 20
            // January, seen in March, give 2 + 1 = 3 paid and 9 left. A purchase dated in a later
            // month gives 0, and the upper bound stops the count at the plan's length. Both
            // arguments of std::min must have the same type, hence the get().
            const int paid = std::min(t->installments.get(), std::max(0, monthsFrom(t->date, now) + 1));
            const int left = std::max(0, t->installments - paid);
            if (left <= 0)
                continue;
            const FinanceAccount* card = cardOf(*t);
            // Once the card owes nothing, its plans are treated as settled even if months remain
            // by the calendar. Purchases without a card skip this test.
            if (card && cardDebt(*card) <= 0)
                continue;
            const QString code = currencyOf(*t);
            const QString cardNote = card ? QStringLiteral(" (TDC: '") + card->name + QStringLiteral("')") : QString();
            // The first instalment falls on the purchase date, so the last comes one month fewer
            // than the count later: twelve from 20 January end on 20 December.
            const Date last = calendar.addingMonths(t->installments - 1, t->date);
            lines += QStringLiteral("• ") + t->title + cardNote + QStringLiteral(": ") + amount(t->totalAmount, code) + QStringLiteral(" total (")
                + amount(t->installmentAmount(), code) + QStringLiteral("/mes)\n");
            lines += QStringLiteral("  - Inicio (1ra cuota): ") + dates.pattern("dd/MM/yyyy", t->date) + QStringLiteral(" | Fin (última cuota): ")
                + dates.pattern("dd/MM/yyyy", last) + QLatin1Char('\n');
            lines += QStringLiteral("  - Progreso: Van ") + number(paid) + QStringLiteral(" de ") + number(t->installments)
                + QStringLiteral(" meses pagados | Faltan ") + number(left) + QStringLiteral(" meses por pagar\n");
        }
        if (lines.isEmpty())
            return;
        text += header(QStringLiteral("COMPRAS Y PAGOS A PLAZOS ACTIVOS (MSI / CUOTAS)")) + lines;
        text += QStringLiteral("NOTA CRÍTICA: Las compras a plazos forman parte de la deuda acumulada de la TDC pero su salida de efectivo se distribuye mes a mes. En la fecha límite de pago solo se paga la cuota mensual del ciclo, NO el saldo restante total diferido.\n");
    }

    // Lists the month's expected expenses that are fixed or part of a plan. The header is written
    // even if no entry follows. An entry may lack its original movement, so each use of that
    // pointer has to be guarded.
    void monthObligations()
    {
        text += header(QStringLiteral("DETALLE DE GASTOS FIJOS, CUOTAS Y OBLIGACIONES DEL MES"));
        for (const VirtualTransaction& v : in.virtualTransactions) {
            if (v.type != TransactionType::expense || v.isVariableEstimate || !(v.isFixed || v.currentInstallment))
                continue;
            const FinanceTransaction* original = v.originalTransaction;
            if (v.currentInstallment && original) {
                // As in the list of plans, instalments on a card without debt are dropped.
                // Recurring charges on such a card remain, because the outer condition asks for an
                // instalment number.
                if (const FinanceAccount* card = cardOf(*original); card && cardDebt(*card) <= 0)
                    continue;
            }
            QString accountNote;
            if (original && original->account.get()) {
                accountNote = QStringLiteral(" (Cuenta: '") + original->account->name + QStringLiteral("' - ")
                    + original->account->type().rawValue() + QLatin1Char(')');
            } else if (original && original->destinationAccount.get()) {
                accountNote = QStringLiteral(" (Hacia cuenta: '") + original->destinationAccount->name + QStringLiteral("' - ")
                    + original->destinationAccount->type().rawValue() + QLatin1Char(')');
            }
            // An entry with an instalment number is labelled as part of a plan even if it is fixed
            // too. Without the original movement the length of the plan is unknown and 1 is
            // written.
            const QString kindNote = v.currentInstallment
                ? QStringLiteral(" [Cuota ") + number(*v.currentInstallment) + QStringLiteral(" de ") + number(original ? original->installments : 1) + QLatin1Char(']')
                : QStringLiteral(" [Gasto Recurrente/Fijo]");
            const QString code = original ? currencyOf(*original) : in.baseCurrencyCode;
            text += QStringLiteral("- ") + v.title + QStringLiteral(" - ") + dates.pattern("dd-MM-yyyy", v.date) + QStringLiteral(": ")
                + amount(v.amount, code) + accountNote + kindNote + QLatin1Char('\n');
        }
    }

    void variableForecasts()
    {
        // Looks ahead for an estimate so that the section, header included, disappears when there
        // is none. These are the entries that the list of obligations skips.
        const bool any = std::any_of(in.virtualTransactions.cbegin(), in.virtualTransactions.cend(),
            [](const VirtualTransaction& v) { return v.isVariableEstimate; });
        if (!any)
            return;
        text += header(QStringLiteral("PREVISIONES DE GASTOS VARIABLES RESTANTES DEL MES"));
        for (const VirtualTransaction& v : in.virtualTransactions) {
            if (v.isVariableEstimate)
                text += QStringLiteral("- ") + v.title + QStringLiteral(": ") + amount(v.amount, currencyOf(v.mockDestinationAccount))
                    + QStringLiteral(" (estimación restante del mes)\n");
        }
    }

    void lastMovements()
    {
        text += header(QStringLiteral("ÚLTIMOS 15 MOVIMIENTOS REGISTRADOS"));
        QList<const FinanceTransaction*> movements;
        for (const FinanceTransaction* t : in.allTransactions) {
            // Drops the recurring definitions, which have their own section, but keeps the
            // occurrences confirmed from them, since those are actual movements.
            if (!(t->isFixed && !t->isConfirmedOccurrence))
                movements.append(t);
        }
        // Latest first; movements of the same date keep the given order.
        std::stable_sort(movements.begin(), movements.end(),
            [](const FinanceTransaction* a, const FinanceTransaction* b) { return a->date > b->date; });
        // The cut must follow the sort, or the fifteen would be the first in the list instead of
        // the latest. A shorter list is kept whole. Movements dated in the future take part and
        // come first.
        movements = movements.mid(0, 15);
        for (const FinanceTransaction* t : movements) {
            // A movement of its own counts from its day on, whatever its hour.
            const bool counted = t->date < MovementStatus::storedCountedBefore(now, now, calendar);
            const QString state = counted ? QStringLiteral("Completado") : QStringLiteral("Programado a futuro");
            const QString type = t->type().rawValue();
            QString kindNote;
            // The test for a confirmed occurrence keeps a single payment of a plan from being
            // described as the original purchase, should it carry the plan's instalment count.
            // Such payments fall to the next branch.
            if (t->installments > 1 && !t->isConfirmedOccurrence)
                kindNote = QStringLiteral(" [") + type + QStringLiteral(" original a plazos: ") + number(t->installments) + QStringLiteral(" meses. Estado: ") + state + QLatin1Char(']');
            else if (t->isConfirmedOccurrence)
                kindNote = QStringLiteral(" [") + type + QStringLiteral(" por Cuota o Recurrencia. Estado: ") + state + QLatin1Char(']');
            else
                kindNote = QStringLiteral(" [") + type + QStringLiteral(" Único. Estado: ") + state + QLatin1Char(']');
            QString accountNote;
            if (t->account.get())
                accountNote = QStringLiteral(" (Cuenta: '") + t->account->name + QStringLiteral("' - ") + t->account->type().rawValue() + QLatin1Char(')');
            else if (t->destinationAccount.get())
                accountNote = QStringLiteral(" (Hacia: '") + t->destinationAccount->name + QStringLiteral("' - ") + t->destinationAccount->type().rawValue() + QLatin1Char(')');
            text += QStringLiteral("- ") + dates.abbreviated(t->date) + QStringLiteral(": ") + t->title + QStringLiteral(" (")
                + amount(t->totalAmount, currencyOf(*t)) + QLatin1Char(')') + kindNote + accountNote + QLatin1Char('\n');
        }
    }

    void activeScreen()
    {
        if (!in.screenContext)
            return;
        const AppScreenContext& screen = *in.screenContext;
        text += header(QStringLiteral("PANTALLA ACTIVA Y CONTEXTO VISUAL DEL USUARIO"));
        text += QStringLiteral("• Sección actual del usuario: ") + screen.screenName + QStringLiteral(" (Pestaña ") + number(screen.tabIndex) + QStringLiteral(")\n");
        text += QStringLiteral("• Información y valores visibles en pantalla en tiempo real:\n");
        // The summary is inserted as it stands and may span several lines; the line break after it
        // keeps the closing instruction on a line of its own.
        text += screen.visibleSummary + QLatin1Char('\n');
        text += QStringLiteral("INSTRUCCIÓN ESPECIAL: Si el usuario pregunta qué significan los números o datos que ve en pantalla, cómo usar esta sección o hace una pregunta contextual sobre lo que está viendo, utiliza prioritariamente este contexto visual para explicarle detalladamente los valores específicos de su pantalla con total precisión y claridad práctica. NUNCA comiences diciendo en qué pantalla o sección se encuentra a menos que pregunte explícitamente por ella.\n");
    }

    const FinancialContextInput& in;
    const FinanceFigures& figures;
    const Date now;
    // Must stay declared before dates: members are initialised in the order of declaration, and
    // dates reads the time zone from this calendar.
    const Calendar calendar;
    const DateTexts dates;
    // Takes an amount, the currency it is in and the currency wanted.
    std::function<double(double, const QString&, const QString&)> convert;
    QString text;
};

} // namespace

// Builds a sentence from amounts that are already formatted, so the caller chooses the currency.
// It ends without a full stop, which the caller adds to fit its own text.
QString latePaymentText(const QString& due, const QString& late, Date since)
{
    return QStringLiteral("Pago exigible este ciclo: ") + due + QStringLiteral(", del que ") + late + QStringLiteral(" está atrasado desde el ")
        + Calendar::current().dayKey(since) + QStringLiteral(" y ya genera intereses");
}

// Each call reads the clock anew, so the same input can give a different text later, for instance
// once a movement's day has come or a month has passed.
QString generateFinancialContextString(const FinancialContextInput& input, const FinanceFigures& figures)
{
    return Builder(input, figures).build();
}

// Gives 64 lowercase hexadecimal digits. Equal texts give equal digests, so two contexts can be
// compared without keeping their full text; any changed character, even in a date, gives another
// digest.
QString financialContextDigest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The lists hold pointers, so the movements and accounts themselves must stay alive as long as
// this object is used.
EngineFinanceFigures::EngineFinanceFigures(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions,
    const QList<FinanceAccount*>& accounts)
    : m_engine(engine)
    , m_transactions(transactions)
    , m_accounts(accounts)
{
}

double EngineFinanceFigures::balance(const FinanceAccount& account, Date upTo) const
{
    // The cache holds the balances of one date. The Builder passes the same instant each time, so
    // the movements are worked through once for all accounts rather than again for each. Only
    // another date refills it: changes to the movements in between don't show. As a const call
    // writes to the cache, one object must not be used from several threads at once.
    if (m_balancesDate != upTo) {
        m_balances.clear();
        const QList<double> values = FinanceBalances::balances(m_accounts, m_transactions, upTo);
        // Balances are matched to accounts by position, so both lists must have the same order.
        // The second bound guards against a result shorter than the list of accounts.
        for (qsizetype i = 0; i < m_accounts.size() && i < values.size(); ++i)
            m_balances.insert(m_accounts.at(i), values.at(i));
        m_balancesDate = upTo;
    }
    if (const auto found = m_balances.constFind(&account); found != m_balances.constEnd())
        return *found;
    // Reached by an account outside the list given to the constructor. Its balance is computed
    // alone and isn't cached, so each request repeats the work.
    return FinanceBalances::balance(const_cast<FinanceAccount*>(&account), m_transactions, upTo, nullptr, nullptr);
}

double EngineFinanceFigures::creditCardDebt(const FinanceAccount& card, Date upTo) const
{
    // A card in credit yields zero rather than a negative debt: -50 becomes 0. Callers can
    // therefore read zero as nothing owed, but can't learn from it how large the credit is.
    return std::max(0.0, CardDebt::creditCardDebt(const_cast<FinanceAccount*>(&card), m_transactions, upTo));
}

OwedCardStatement EngineFinanceFigures::owedStatement(const FinanceAccount& card) const
{
    return CardDebt::owedStatement(const_cast<FinanceAccount*>(&card), m_transactions);
}
