// The text that describes the user's finances to the cloud model, one numbered section
// after another, every listed record carrying its short tag.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <QHash>
#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Assistant/FinanceAIService.h"
#include "Assistant/FinancialContextText.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"

namespace {

using Lines = QStringList;

// Formats amounts, dates, numbers and names for the section functions below.
// buildGeminiRichContext makes one instance and passes it by const reference, so the sections
// share one currency, one pair of separators and one date formatter. The static helpers use none
// of that state and can be called without an instance.
struct Writer {
    explicit Writer(const QString& currencyCode) : currency(currencyCode)
    {
        // ICU reports failure through status instead of throwing. If the formatter can't be built,
        // dates stays null and date() returns an empty text, so the rest of the context is still
        // written.
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"d MMM yyyy"), icu::Locale("es_MX"), status);
        if (U_SUCCESS(status)) {
            const QString zone = Clock::timeZoneId();
            // adoptTimeZone takes ownership of the raw pointer, which is why the zone is released
            // to it. Keeping a second owner would delete the zone twice. The zone comes from the
            // clock, so a date near midnight falls on the day that clock's zone gives it.
            format->adoptTimeZone(Calendar::systemTimeZone(zone).release());
            dates = std::move(format);
        }
    }
    QString currency;
    // One date formatter per text.
    std::unique_ptr<icu::SimpleDateFormat> dates;
    // The device locale's separators, read once per text.
    QString grouping = Currency::groupingSeparator();
    QString decimal = Currency::decimalSeparator();
    QString money(double amount) const { return OrvikFinancialEngine::formatCurrency(amount, currency, grouping, decimal); }
    QString date(Date d) const
    {
        // Null when the constructor could not build the formatter.
        if (!dates)
            return {};
        icu::UnicodeString out;
        // ICU counts time in milliseconds since 1970 while Date gives seconds, hence the factor of
        // 1000.
        dates->format(d.timeIntervalSince1970() * 1000.0, out);
        return IcuText::fromIcu(out);
    }
    // "%.1f": one decimal, rounded like printf in the C locale.
    static QString one(double v)
    {
        // to_chars writes no terminating zero, so the length is taken from the returned pointer.
        // For example 12.34 becomes "12.3". A value too long for the 64 characters, such as 1e300,
        // sets an error code and comes out as "0.0".
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1);
        return result.ec == std::errc() ? QString::fromLatin1(buffer, result.ptr - buffer) : QStringLiteral("0.0");
    }
    static QString percent(double v) { return one(v) + QLatin1Char('%'); }
    // A record takes one line of the text, so a line break inside a stored name would split it and
    // its second half could read as a separate entry.
    static QString name(const QString& stored) { return Text::withoutLineBreaks(stored); }
    // The fallback serves a missing value. A name that is stored but empty is not missing and goes
    // through the other overload.
    static QString name(const std::optional<QString>& stored, const QString& fallback)
    {
        return stored ? name(*stored) : fallback;
    }
};

// A movement with no stored frequency counts as monthly, so its amount is its monthly equivalent
// and, if it is an active expense, it lands among the short-term charges.
QString frequencyText(const AITransactionDTO& t)
{
    return t.recurrenceFrequency.value_or(QStringLiteral("Mensual"));
}

// The table's factors; stored texts outside it take their own frequency's average.
double monthlyEquivalent(double amount, const QString& frequency)
{
    // The factors are round numbers rather than calendar averages: 100 a day gives 3000, 100 a
    // week gives 400 and 1200 a year gives 100. The comparison is exact, so a text with other
    // capitals or spacing falls through to the parser at the end.
    if (frequency == QLatin1String("Diario"))
        return amount * 30;
    if (frequency == QLatin1String("Semanal"))
        return amount * 4;
    if (frequency == QLatin1String("Quincenal"))
        return amount * 2;
    if (frequency == QLatin1String("Mensual"))
        return amount;
    if (frequency == QLatin1String("Bimestral"))
        return amount / 2;
    if (frequency == QLatin1String("Trimestral"))
        return amount / 3;
    if (frequency == QLatin1String("Semestral"))
        return amount / 6;
    if (frequency == QLatin1String("Anual"))
        return amount / 12;
    // Reached by texts outside the table that the model class can still parse. A text that it
    // can't parse either leaves the amount as it is, as if it were monthly.
    if (const auto parsed = RecurrenceFrequency::fromRawValue(frequency))
        return amount * parsed->monthlyMultiplier();
    return amount;
}

// True for a fixed record that is not itself a confirmed occurrence. searchSection keeps such
// records out of the recent movements and marks an inactive one as a finished series.
bool isSeriesTemplate(const AITransactionDTO& t)
{
    return t.isFixed && !t.isConfirmedOccurrence;
}

// Puts the report's figures into words and computes no amount of its own. A change to how a figure
// is worked out belongs in the engine that fills the report, while the wording belongs here.
QString healthSection(const OrvikFinancialHealthReport& r, const Writer& w)
{
    // A runway only over fixed charges that show in cents; one of 0.0 months is said as none.
    QString runway = QStringLiteral("ninguno (su Liquidez Neta Libre no cubre ni un mes de sus gastos fijos)");
    // The three outcomes are tested in order. A runway that can be stated gives the months,
    // charges that round to no cents give "no aplica", and if neither holds the default "ninguno"
    // stays: there are fixed charges, but the liquidity doesn't cover them.
    if (OrvikFinancialEngine::statesRunway(r.runwayMonthsWithoutIncome, r.nonMSIMonthlyCommitments))
        runway = QStringLiteral("~") + Writer::one(r.runwayMonthsWithoutIncome)
            + QStringLiteral(" meses (en este tiempo se quedará en $0.00 si no genera nuevos ingresos)");
    else if (OrvikFinancialEngine::roundsToNoCents(r.nonMSIMonthlyCommitments))
        runway = QStringLiteral("no aplica (no hay gastos fijos mensuales registrados que descuenten su liquidez)");
    // Names what the variable part of the estimate rests on: an average, the one closed month, or
    // the current month. The history line further down branches on the same two conditions, so
    // both have to change together or the text contradicts itself.
    const QString spendingBasis = r.averagesSpending() ? QStringLiteral("Promedio No Recurrente")
        : r.closedMonthsWithSpending == 1              ? QStringLiteral("No Recurrente de ") + r.latestClosedMonthLabel
                                                       : QStringLiteral("No Recurrente de este mes");
    Lines l;
    // A planned income of 0.01 or less counts as none and brings the alert in place of the remark
    // about a regular salary. The breakdowns and the projection are ready-made texts from the
    // report and are inserted as they are.
    l << QStringLiteral("=== 1. RADIOGRAFÍA DE LIQUIDEZ Y SALUD FINANCIERA (CIFRAS OFICIALES VERIFICADAS) ===")
      << QStringLiteral("• Liquidez Real Disponible Hoy (Efectivo + Débito + Digital): ") + r.realLiquidityBreakdown
      << QStringLiteral("• Recompensas / Cashback / Puntos (No líquidos para deudas): ") + r.rewardsBreakdown
      << QStringLiteral("• Deuda Total Acumulada en Tarjetas de Crédito (con MSI futuros): ") + w.money(r.totalCreditDebt)
      << QStringLiteral("• Liquidez Neta Libre (Liquidez Real menos Deuda Total TDC): ") + w.money(r.netFreeLiquidityAfterDebt)
      << QStringLiteral("• Ingreso Fijo Activo Registrado: ") + w.money(r.plannedMonthlyFixedIncome) + QStringLiteral("/mes (")
            + (r.plannedMonthlyFixedIncome <= 0.01
                    ? QStringLiteral("⚠️ ALERTA: No hay ingresos fijos/sueldo registrados. El usuario vive consumiendo reservas de capital.")
                    : QStringLiteral("Con sueldo periódico activo"))
            + QLatin1Char(')')
      << QStringLiteral("• Margen de Supervivencia sin Ingresos (Runway): ") + runway
      << QStringLiteral("• Total Compromisos del Mes (Fijos Activos + MSI + Exigible TDC): ") + w.money(r.totalMonthlyCommitments)
      << QStringLiteral("• Proyección de Cierre en Débito: ") + r.debitClosingProjection
      << QStringLiteral("• Gasto Total Acumulado del Mes Actual (Fijos + Variables hasta hoy): ") + w.money(r.currentMonthTotalExpenseSoFar)
      << QStringLiteral("• Gasto Mensual Real Estimado (Fijos Comprometidos + ") + spendingBasis + QStringLiteral("): ")
            + w.money(r.estimatedRealMonthlyTotalExpense);
    // An average only over two or more closed months: one is named, and with none there is no
    // history to average.
    if (r.averagesSpending())
        l << QStringLiteral("• Promedio Histórico Mensual (Últimos meses cerrados): Total ") + w.money(r.averageClosedMonthTotalExpense)
                + QStringLiteral("/mes (Gasto variable/no recurrente promedio: ") + w.money(r.averageMonthlyNonRecurringExpense)
                + QStringLiteral("/mes)");
    else if (r.closedMonthsWithSpending == 1)
        l << QStringLiteral("• Gasto Histórico Mensual: ") + r.latestClosedMonthLabel
                + QStringLiteral(" es el único mes cerrado con gastos (aún no hay dos para promediar): Total ")
                + w.money(r.averageClosedMonthTotalExpense) + QStringLiteral(" (Gasto variable/no recurrente: ")
                + w.money(r.averageMonthlyNonRecurringExpense) + QLatin1Char(')');
    else
        l << QStringLiteral("• Promedio Histórico Mensual: aún no hay meses cerrados con gastos; este mes van ")
                + w.money(r.currentMonthNonRecurringSoFar) + QStringLiteral(" de gasto variable/no recurrente hasta hoy");
    // The indentation of the first line comes from the heading's literal and that of the others
    // from the join separator. With no commitments the heading is left out too.
    if (!r.atomicCommitmentsLines.isEmpty())
        l << QStringLiteral("• Desglose Atómico de Compromisos Vigentes:\n  ") + r.atomicCommitmentsLines.join(QStringLiteral("\n  "));
    return l.join(QLatin1Char('\n'));
}

// Gives a section in both cases: without alerts it says so outright, so a text built from a
// context has a section 2 either way.
QString alertsSection(const AIContextData& c)
{
    if (c.activeDashboardAlerts.isEmpty())
        return QStringLiteral("=== 2. ALERTAS DE RIESGO FINANCIERO ACTIVAS EN INICIO ===\n• Ninguna alerta de riesgo crítica activa en este momento.");
    Lines l { QStringLiteral("=== 2. ALERTAS DE RIESGO FINANCIERO ACTIVAS EN INICIO (MOTOR DETERMINISTA KERNO) ===") };
    // The number starts at 1. arg() is applied to the literal before the alert is appended, so a
    // "%1" inside an alert's own text is not taken for a placeholder.
    for (int i = 0; i < c.activeDashboardAlerts.size(); ++i)
        l << QStringLiteral("  %1. ").arg(i + 1) + c.activeDashboardAlerts.at(i);
    return l.join(QLatin1Char('\n'));
}

// Writes one line per visible account and registers it on the way, which gives it the tag the
// model sees. The result is empty when there is nothing to show, and buildGeminiRichContext then
// drops the section.
QString accountsSection(const AIContextData& c, SessionEntityRegistry& registry, const Writer& w)
{
    Lines l;
    for (const AIAccountDTO& a : c.accounts) {
        // Skipped before registration, so a hidden account gets neither a line nor a tag here.
        if (a.isHidden)
            continue;
        // The heading waits for the first visible account. If it were written up front, a user
        // whose accounts are all hidden would get a heading with nothing under it, and the result
        // would not be empty.
        if (l.isEmpty())
            l << QStringLiteral("=== 3. CUENTAS Y TARJETAS DEL USUARIO ===");
        const QString tag = QStringLiteral("• [") + registry.registerAccount(a.id) + QStringLiteral("] ") + Writer::name(a.name);
        // The stored type text decides the wording. Whatever is neither a credit card nor a
        // rewards account is labelled LÍQUIDA, so a new type that is not spendable money needs its
        // own branch.
        if (a.type == QStringLiteral("Tarjeta de Crédito")) {
            const double debt = a.debt.value_or(0);
            const auto day = [](const std::optional<int>& d) { return d ? QStringLiteral("Día ") + QString::number(*d) : QStringLiteral("N/A"); };
            // Without a stated amount due the whole debt counts as due: a debt of 5000 with no
            // pagoExigible shows 5000.
            const QString due = w.money(a.pagoExigible.value_or(debt));
            // The late wording needs more than half a cent overdue and also a known start date.
            // The date is tested before it is dereferenced. A missing or zero credit limit is
            // shown as N/A, not as a limit of zero.
            l << tag + QStringLiteral(" (TDC) | Deuda: ") + w.money(debt) + QStringLiteral(" | ")
                    + (a.lateAmount > 0.005 && a.lateSince ? latePaymentText(due, w.money(a.lateAmount), *a.lateSince)
                                                           : QStringLiteral("Exigible: ") + due)
                    + QStringLiteral(" | Límite: ")
                    + (a.creditLimit && *a.creditLimit > 0 ? w.money(*a.creditLimit) : QStringLiteral("N/A"))
                    + QStringLiteral(" | Corte: ") + day(a.statementDay) + QStringLiteral(" | Pago: ") + day(a.paymentDay);
        } else if (a.type == QLatin1String("Cashback / Recompensas")) {
            // A negative rewards balance is shown as zero, so -25 reads as 0 and not as a debt.
            l << tag + QStringLiteral(" (Recompensas - NO LÍQUIDA): ") + w.money(std::max(a.balance, 0.0));
        } else {
            // Shown when the yield is switched on, stored and above zero. The rate is taken as a
            // percentage already: 10.5 prints "10.5% anual", while a fraction such as 0.105 would
            // print 0.1.
            const QString yield = a.yieldEnabled && a.yieldRate && *a.yieldRate > 0
                ? QStringLiteral(" (") + Writer::one(*a.yieldRate) + QStringLiteral("% anual)")
                : QString();
            l << tag + QStringLiteral(" (") + Writer::name(a.type) + QStringLiteral(" - LÍQUIDA): ") + w.money(a.balance) + yield;
        }
    }
    return l.join(QLatin1Char('\n'));
}

// Sorts the movements into groups, works out the monthly sums, and then writes the totals followed
// by one list per group. The lists hold pointers into c.transactions, so the context must not
// change while they are in use.
QString recurringSection(const AIContextData& c, SessionEntityRegistry& registry, const Writer& w)
{
    QList<const AITransactionDTO*> incomes, shortTerm, longTerm, finished;
    for (const AITransactionDTO& t : c.transactions) {
        if (t.isActiveRecurring && t.type == QLatin1String("Gasto")) {
            // Quarterly, half-yearly and yearly charges go to the long-term list. Everything else,
            // including "Bimestral" and texts that no table knows, counts as short-term and so
            // enters the total whatever the user's preference is.
            const QString f = frequencyText(t);
            (f == QLatin1String("Trimestral") || f == QLatin1String("Semestral") || f == QLatin1String("Anual") ? longTerm : shortTerm).append(&t);
        } else if (t.isActiveRecurring && t.type == QLatin1String("Ingreso")) {
            incomes.append(&t);
        }
        // A separate test rather than another else, yet it can't overlap the two groups above
        // because it requires a record that is no longer active. It doesn't look at the type, so
        // finished incomes land here as well as finished expenses.
        if (t.isFixed && !t.isConfirmedOccurrence && !t.isActiveRecurring)
            finished.append(&t);
    }
    // Monthly factor per frequency text, worked out once per distinct text.
    QHash<QString, double> factors;
    // Gives a movement's share per month. The factor table is captured by reference, so the lambda
    // must not outlive this function.
    const auto monthly = [&factors](const AITransactionDTO& t) {
        const QString frequency = frequencyText(t);
        auto it = factors.constFind(frequency);
        if (it == factors.cend())
            it = factors.insert(frequency, monthlyEquivalent(1.0, frequency));
        // The fractional frequencies divide the amount itself, because multiplying by an already
        // rounded 1/3 or 1/12 can differ in the last bit. The others use the cached factor: 250
        // with "Semanal" gives 250 * 4 = 1000. These divisors must stay equal to those in
        // monthlyEquivalent.
        return frequency == QLatin1String("Mensual")   ? t.amount
            : frequency == QLatin1String("Bimestral")  ? t.amount / 2
            : frequency == QLatin1String("Trimestral") ? t.amount / 3
            : frequency == QLatin1String("Semestral")  ? t.amount / 6
            : frequency == QLatin1String("Anual")      ? t.amount / 12
                                                       : t.amount * *it;
    };
    const auto sum = [&monthly](const QList<const AITransactionDTO*>& list) {
        double s = 0;
        for (const auto* t : list)
            s += monthly(*t);
        return s;
    };
    const double shortSum = sum(shortTerm), longSum = sum(longTerm);
    double variableSum = 0, instalmentSum = 0;
    for (const auto& v : c.variableExpenses)
        variableSum += v.estimatedMonthlyAmount;
    for (const auto& i : c.installments)
        instalmentSum += i.monthlyAmount;
    const bool includeLong = c.includeLongTermInRecurringMonthly;
    // The long-term share counts only when the preference is on. With instalments of 300,
    // short-term charges of 1000, variable expenses of 500 and a long-term share of 100, the total
    // is 1900 with it and 1800 without.
    const double total = instalmentSum + shortSum + variableSum + (includeLong ? longSum : 0);

    // The parenthesis after the total lists the same addends that went into it, with the long-term
    // share under the same condition, so the model can add them up and reach the figure shown. A
    // new addend has to be put in both places.
    Lines l { QStringLiteral("=== 4. SECCIÓN DE MOVIMIENTOS RECURRENTES Y COMPRAS A PLAZOS (MSI) ==="),
        QStringLiteral("• Preferencia del usuario 'Incluir gastos a largo plazo en el cálculo mensual': ")
            + (includeLong ? QStringLiteral("ACTIVADA (los gastos anuales/semestrales/trimestrales se prorratean en el resumen mensual)")
                           : QStringLiteral("DESACTIVADA (los gastos anuales/largo plazo NO se suman al resumen mensual de recurrentes)")),
        QStringLiteral("• TOTAL MOSTRADO EN LA SECCIÓN 'MOVIMIENTOS RECURRENTES' DE LA APP: ") + w.money(total)
            + QStringLiteral("/mes (Fijos Mensuales Activos: ") + w.money(shortSum) + QStringLiteral(" + Variables Estimados: ")
            + w.money(variableSum) + QStringLiteral(" + MSI Activos: ") + w.money(instalmentSum)
            + (includeLong ? QStringLiteral(" + Largo Plazo Prorrateado: ") + w.money(longSum) : QString()) + QLatin1Char(')') };

    // The common start of a recurring line: tag, title, stored amount, frequency and monthly
    // equivalent. A yearly 1200 thus shows both 1200 and 100 a month. Registering the movement
    // here is what lets a tag in the reply be turned back into its id.
    const auto head = [&](const AITransactionDTO& t) {
        return QStringLiteral("  - [") + registry.registerTransaction(t.id, false) + QStringLiteral("] ") + Writer::name(t.title)
            + QStringLiteral(": ") + w.money(t.amount) + QStringLiteral(" (") + Writer::name(frequencyText(t))
            + QStringLiteral(" -> eq. ") + w.money(monthly(t)) + QStringLiteral("/mes)");
    };
    const auto account = [](const AITransactionDTO& t) { return Writer::name(t.accountName, QStringLiteral("Cuenta")); };
    const auto category = [](const AITransactionDTO& t) { return Writer::name(t.categoryName, QStringLiteral("General")); };

    // With no recurring income a line says so, and the short-term charges below do the same. The
    // groups after them are simply left out when empty.
    if (incomes.isEmpty()) {
        l << QStringLiteral("• Ingresos Fijos / Recurrentes Activos: Ninguno configurado.");
    } else {
        l << QStringLiteral("• Ingresos Fijos / Recurrentes Activos (%1):").arg(incomes.size());
        for (const auto* t : incomes)
            l << head(*t) + QStringLiteral(" en ") + account(*t) + QStringLiteral(" | Próximo/Inicio: ") + w.date(t->date);
    }
    if (shortTerm.isEmpty()) {
        l << QStringLiteral("• Gastos Fijos Mensuales Activos: Ninguno.");
    } else {
        l << QStringLiteral("• Gastos Fijos Mensuales/Corto Plazo ACTIVOS (%1) [Subtotal: ").arg(shortTerm.size()) + w.money(shortSum) + QStringLiteral("/mes]:");
        for (const auto* t : shortTerm)
            l << head(*t) + QStringLiteral(" | Categoría: ") + category(*t) + QStringLiteral(" | Cuenta: ") + account(*t);
    }
    // These charges are listed even when the preference keeps their sum out of the total above.
    // The line about the preference explains the difference to the model.
    if (!longTerm.isEmpty()) {
        l << QStringLiteral("• Gastos Recurrentes a Largo Plazo / Anuales ACTIVOS (%1) [Prorrateo: ").arg(longTerm.size()) + w.money(longSum) + QStringLiteral("/mes]:");
        for (const auto* t : longTerm)
            l << head(*t) + QStringLiteral(" | Categoría: ") + category(*t) + QStringLiteral(" | Cuenta: ") + account(*t)
                    + QStringLiteral(" | Fecha: ") + w.date(t->date);
    }
    if (!c.installments.isEmpty()) {
        l << QStringLiteral("• Compras a Plazos / MSI Activas (%1) [Subtotal mensual: ").arg(c.installments.size()) + w.money(instalmentSum) + QStringLiteral("/mes]:");
        // monthlyAmount is already per month, so no frequency factor applies. The purchase is
        // registered through registerTransaction, so its tag resolves like that of a movement.
        for (const AIInstallmentDTO& i : c.installments)
            l << QStringLiteral("  - [") + registry.registerTransaction(i.id, false) + QStringLiteral("] ") + Writer::name(i.title)
                    + QStringLiteral(": ") + w.money(i.monthlyAmount) + QStringLiteral("/mes (Cuota %1/%2 | Total compra: ").arg(i.currentInstallment).arg(i.totalInstallments)
                    + w.money(i.totalAmount) + QStringLiteral(" | Restante: ") + w.money(i.remainingAmount) + QStringLiteral(") en ")
                    + Writer::name(i.accountName, QStringLiteral("Tarjeta de Crédito"));
    }
    if (!finished.isEmpty()) {
        // The heading counts the whole group, while at most three entries follow, in the order the
        // context holds them and not by date.
        l << QStringLiteral("• Movimientos Recurrentes FINALIZADOS, DETENIDOS o REEMPLAZADOS en el Historial (%1) [NO suman al compromiso mensual actual porque su fecha de fin ya venció o fueron editados]:").arg(finished.size());
        for (const auto* t : finished.mid(0, 3))
            l << QStringLiteral("  - [") + registry.registerTransaction(t->id, false) + QStringLiteral("] [FINALIZADO el ")
                    + (t->endDate ? w.date(*t->endDate) : QStringLiteral("Finalizado")) + QStringLiteral("] ")
                    + Writer::name(t->title) + QStringLiteral(": ") + w.money(t->amount) + QStringLiteral(" (")
                    + Writer::name(frequencyText(*t)) + QStringLiteral(") en ") + account(*t);
    }
    return l.join(QLatin1Char('\n'));
}

// Three parts under one heading: budgets, savings goals, and spending by category over two months.
// The first two say so when nothing is configured. The third is omitted when no spending falls in
// the two months.
QString budgetsSection(const AIContextData& c, SessionEntityRegistry& registry, const Writer& w)
{
    Lines l { QStringLiteral("=== 5. PRESUPUESTOS MENSUALES Y OBJETIVOS DE AHORRO ===") };
    if (c.budgets.isEmpty()) {
        l << QStringLiteral("• Presupuestos Mensuales: Ninguno configurado.");
    } else {
        l << QStringLiteral("• Presupuestos Mensuales (%1):").arg(c.budgets.size());
        // At most eight are listed although the heading counts them all; mid() copes with a
        // shorter list.
        for (const AIBudgetDTO& b : c.budgets.mid(0, 8)) {
            // The sign picks the wording. A limit of 1000 with 1200 spent gives -200, shown as
            // exceeded by 200 at 120.0%, and spending exactly the limit shows 0 available. A limit
            // of zero would divide by zero, so its percentage is set to 0.
            const double difference = b.monthlyLimit - b.spent;
            l << QStringLiteral("  - ") + Writer::name(b.categoryName) + QStringLiteral(": Gastado ") + w.money(b.spent)
                    + QStringLiteral(" de ") + w.money(b.monthlyLimit) + QStringLiteral(" (")
                    + Writer::percent(b.monthlyLimit > 0 ? b.spent / b.monthlyLimit * 100 : 0) + QStringLiteral(") | ")
                    + (difference >= 0 ? QStringLiteral("Disponible: ") + w.money(difference)
                                       : QStringLiteral("EXCEDIDO por ") + w.money(std::fabs(difference)));
        }
    }
    if (c.objectives.isEmpty()) {
        l << QStringLiteral("• Objetivos de Ahorro: Ninguno configurado.");
    } else {
        l << QStringLiteral("• Objetivos de Ahorro (%1):").arg(c.objectives.size());
        // At most six goals. The missing amount stops at zero while the percentage may pass 100:
        // with 1200 saved towards 1000 the line says 120.0% and nothing missing. A target of zero
        // is kept out of the division.
        for (const AIObjectiveDTO& o : c.objectives.mid(0, 6))
            l << QStringLiteral("  - [") + registry.registerObjective(o.id, true) + QStringLiteral("] ") + Writer::name(o.title)
                    + QStringLiteral(": Ahorrado ") + w.money(o.currentAmount) + QStringLiteral(" de ") + w.money(o.targetAmount)
                    + QStringLiteral(" (") + Writer::percent(o.targetAmount > 0 ? o.currentAmount / o.targetAmount * 100 : 0)
                    + QStringLiteral(" completado, faltan ") + w.money(std::max(o.targetAmount - o.currentAmount, 0.0))
                    + QStringLiteral(")") + (o.deadline ? QStringLiteral(" | Fecha meta: ") + w.date(*o.deadline) : QString());
    }
    // Spending per category, this month so far against the previous month, as the breakdown
    // counts it.
    const Calendar cal = Calendar::current();
    // Two adjoining spans: from previousStart up to monthStart is the previous month, and from
    // monthStart on is the current one. With today on 14 March, 28 February counts as previous, 1
    // March as current, and 31 January is skipped.
    const Date monthStart = cal.startOfMonth(Date::now());
    const Date previousStart = cal.addingMonths(-1, monthStart);
    QMap<QString, QPair<double, double>> spending; // name -> (current, previous)
    for (const AITransactionDTO& t : c.spending) {
        if (t.date < previousStart)
            continue;
        // The cleaned and normalized name is the key, so names that come out equal share one row.
        // Movements without a category gather under "General".
        const QString name = Text::normalized(Writer::name(t.categoryName, QStringLiteral("General")));
        // operator[] creates a missing entry with both sums at zero, so a category used in just
        // one of the months still shows 0 for the other.
        if (t.date >= monthStart)
            spending[name].first += t.amount;
        else
            spending[name].second += t.amount;
    }
    if (!spending.isEmpty()) {
        l << QStringLiteral("• Gasto por Categoría (Mes Actual vs. Mes Anterior):");
        int listed = 0;
        // QMap iterates in key order, so the six rows shown are the first by name and not the
        // largest amounts.
        for (auto it = spending.cbegin(); it != spending.cend() && listed < 6; ++it, ++listed)
            l << QStringLiteral("  - ") + it.key() + QStringLiteral(": Mes actual ") + w.money(it->first)
                    + QStringLiteral(" | Mes anterior ") + w.money(it->second);
    }
    return l.join(QLatin1Char('\n'));
}

// Diacritic- and case-folded; plain ASCII text takes the quick way.
QString foldForSearch(const QString& text)
{
    // The message and the stored fields both go through this function, which is what lets "café"
    // find "Cafe". Changing the folding on one side alone would break the search.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.toLower() : Text::foldingCaseAndDiacritics(text);
}

// Turns the message into folded words of at least three characters. "¿Cuánto gasté en Uber?" gives
// cuanto, gaste and uber; "en" is too short and would match inside many titles.
QStringList searchWords(const QString& message)
{
    // Whatever is neither a letter nor a digit separates words, so "1,250.50" splits into 1, 250
    // and 50, and of these just 250 is long enough to be kept.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QStringList words;
    for (const QString& piece : foldForSearch(message).split(separators, Qt::SkipEmptyParts))
        if (Text::characterCount(piece) >= 3)
            words.append(piece);
    return words;
}

// The amount as searchable text without its cents: 1250.75 gives "1250".
QString wholeAmount(double amount)
{
    const double whole = std::trunc(amount);
    // Converting a double outside the range of qint64 is undefined, and that range ends a little
    // above 9.2e18. Such values, infinities and NaN give an empty text, which no search word can
    // match.
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18)
        return {};
    return QString::number(qint64(whole));
}

// The first `count` of the list, newest first.
QList<const AITransactionDTO*> newestFirst(QList<const AITransactionDTO*> list, qsizetype count)
{
    // Clamped first, because begin() + count past the end of a shorter list would be undefined.
    // Only the first count entries get sorted and the rest are cut off. The list is taken by
    // value, so the caller's own keeps its order, and movements with the same date may come in
    // either order.
    count = std::min(count, list.size());
    std::partial_sort(list.begin(), list.begin() + count, list.end(), [](const auto* a, const auto* b) { return a->date > b->date; });
    list.resize(count);
    return list;
}

// Writes up to three lists: movements that match the message, movements still to be completed, and
// the latest ones. A movement may appear in more than one of them.
QString searchSection(const QString& message, const AIContextData& c, SessionEntityRegistry& registry, const Writer& w)
{
    Lines l { QStringLiteral("=== 6. BÚSQUEDA INTELIGENTE E HISTORIAL DE MOVIMIENTOS ===") };
    const QStringList words = searchWords(message);
    const auto typeTitle = [](const AITransactionDTO& t) { return Writer::name(t.type) + QStringLiteral(": ") + Writer::name(t.title); };
    // The caller supplies the opening text with its parenthesis and this adds the closing one, so
    // a movement without a store name leaves no empty brackets behind.
    const auto store = [](const AITransactionDTO& t, const QString& open) {
        return t.ticketStoreName && !t.ticketStoreName->isEmpty() ? open + Writer::name(*t.ticketStoreName) + QLatin1Char(')') : QString();
    };
    if (!words.isEmpty()) {
        QList<const AITransactionDTO*> matches;
        double sum = 0;
        // Each movement is folded once (category, account and store names, which repeat,
        // once per distinct name); then every word is a plain substring test.
        QHash<QString, QString> foldedNames;
        // A missing or empty name gives an empty field, which matches nothing because the words
        // have at least three characters.
        const auto foldName = [&foldedNames](const std::optional<QString>& name) {
            if (!name || name->isEmpty())
                return QString();
            auto it = foldedNames.constFind(*name);
            if (it == foldedNames.cend())
                it = foldedNames.insert(*name, foldForSearch(*name));
            return *it;
        };
        // Words hold no blank, so matching field by field equals matching the joined text.
        const auto fits = [&](const AITransactionDTO& t) {
            // One word found in one field is enough, so more words widen the search instead of
            // narrowing it. The whole amount is among the fields, so a message with 250 also finds
            // a movement of 1250.
            const QString fields[] = { foldForSearch(t.title), foldName(t.ticketStoreName), foldName(t.categoryName),
                foldName(t.accountName), wholeAmount(t.amount) };
            return std::any_of(words.begin(), words.end(), [&fields](const QString& word) {
                return std::any_of(std::begin(fields), std::end(fields), [&word](const QString& f) { return f.contains(word); });
            });
        };
        // What was spent sums as the breakdown counts it; other movements as stored.
        for (const AITransactionDTO& t : c.transactions)
            if (fits(t)) {
                matches.append(&t);
                // Expenses are left out of the sum here because the loop over c.spending adds
                // them. Counting them in both loops would double them.
                if (t.amount > 0 && t.type != QLatin1String("Gasto"))
                    sum += t.amount;
            }
        // Uses the same test on the spending list but adds nothing to matches, so the number in
        // the heading comes from c.transactions alone.
        for (const AITransactionDTO& t : c.spending)
            if (fits(t))
                sum += t.amount;
        if (!matches.isEmpty()) {
            l << QStringLiteral("• Coincidencias en Base de Datos para la consulta actual (%1 movimientos encontrados | Suma: ").arg(matches.size())
                    + w.money(sum) + QStringLiteral("):");
            // Five lines at most, while the count and the sum in the heading cover all the
            // matches.
            for (const auto* t : newestFirst(matches, 5)) {
                QString recurrence;
                // The active test comes first; a series record that fails it is shown as finished.
                // An ordinary movement gets no mark.
                if (t->isActiveRecurring)
                    recurrence = QStringLiteral(" [Recurrente Activo: ") + Writer::name(frequencyText(*t)) + QLatin1Char(']');
                else if (isSeriesTemplate(*t))
                    recurrence = QStringLiteral(" [Recurrente Finalizado]");
                l << QStringLiteral("  - [") + registry.registerTransaction(t->id, true) + QStringLiteral("] ") + w.date(t->date)
                        + QStringLiteral(" | ") + typeTitle(*t) + store(*t, QStringLiteral(" (Comercio: ")) + QStringLiteral(" | Monto: ")
                        + w.money(t->amount) + QStringLiteral(" | Categoría: ") + Writer::name(t->categoryName, QStringLiteral("Sin categoría"))
                        + QStringLiteral(" | Cuenta: ") + Writer::name(t->accountName, QStringLiteral("Sin cuenta")) + recurrence;
            }
        }
    }
    QList<const AITransactionDTO*> incomplete, recent;
    for (const AITransactionDTO& t : c.transactions) {
        // A movement that isn't fixed counts as incomplete when its amount is zero or when its
        // account or category waits for review.
        if (!t.isFixed && (t.amount == 0 || t.needsAccountReview || t.needsCategoryReview))
            incomplete.append(&t);
        // Independent of the test above: a movement with a positive amount whose category needs
        // review goes into both lists. Series records are left out here.
        if (!isSeriesTemplate(t) && t.amount > 0)
            recent.append(&t);
    }
    if (!incomplete.isEmpty()) {
        l << QStringLiteral("• Movimientos en Borrador / $0.00 / Pendientes de Revisión (%1):").arg(incomplete.size());
        for (const auto* t : newestFirst(incomplete, 3))
            l << QStringLiteral("  - [") + registry.registerTransaction(t->id, true) + QStringLiteral("] ") + w.date(t->date)
                    + QStringLiteral(" | ") + Writer::name(t->title) + QStringLiteral(" | Monto: ") + w.money(t->amount)
                    + QStringLiteral(" | Cuenta: ") + Writer::name(t->accountName, QStringLiteral("Por revisar"))
                    + QStringLiteral(" | Categoría: ") + Writer::name(t->categoryName, QStringLiteral("Por revisar"));
    }
    // Cut down before the heading is written, so this heading counts the lines that follow, ten at
    // most, unlike the headings above that count the whole group.
    recent = newestFirst(recent, 10);
    if (!recent.isEmpty()) {
        l << QStringLiteral("• Movimientos Recientes del Usuario (Últimos %1):").arg(recent.size());
        for (const auto* t : recent)
            l << QStringLiteral("  - [") + registry.registerTransaction(t->id, false) + QStringLiteral("] ") + w.date(t->date)
                    + QStringLiteral(" | ") + typeTitle(*t) + store(*t, QStringLiteral(" (")) + QStringLiteral(" | ") + w.money(t->amount)
                    + QStringLiteral(" | Cat: ") + Writer::name(t->categoryName, QStringLiteral("General"))
                    + QStringLiteral(" | Cuenta: ") + Writer::name(t->accountName, QStringLiteral("Cuenta"));
    }
    return l.join(QLatin1Char('\n'));
}

// Describes the screen the user is on and tells the model how to talk about it. The rules quote
// screen names and labels literally, so renaming one in the interface means renaming it here as
// well.
QString screenSection(const AppScreenContext& s)
{
    // The tab number is filled into its own literal, so a "%1" in the screen name stays untouched.
    // The visible summary goes in unchanged and may span several lines.
    return QStringList {
        QStringLiteral("=== PANTALLA ACTIVA Y CONTEXTO VISUAL DEL USUARIO ==="),
        QStringLiteral("• El usuario se encuentra actualmente viendo la pantalla: '") + Writer::name(s.screenName)
            + QStringLiteral("' (Pestaña %1)").arg(s.tabIndex),
        QStringLiteral("• Información, etiquetas y métricas visibles en tiempo real en su pantalla:"),
        s.visibleSummary,
        QStringLiteral("• REGLAS OBLIGATORIAS DE RESPUESTA SOBRE LA PANTALLA:"),
        QStringLiteral("  1. PRIORIDAD DE SUBPANTALLA: Si la pantalla activa es 'Transacciones (Gastos por Categoría)', 'Presupuestos' o 'Detalle de Cuenta', el usuario NO está viendo la pantalla principal de Inicio. PROHIBIDO hablar de 'Dinero en mano', 'Compromisos' o el selector de inicio. Enfócate al 100% en explicar los datos de la subpantalla activa que tiene enfrente."),
        QStringLiteral("  2. NATURALIDAD Y RELEVANCIA AL RESPONDER: NUNCA comiences diciendo obviedades como \"Te encuentras en la sección de inicio\", \"Estás viendo la pantalla de inicio\" o frases similares. Ve directo al grano a responder la pregunta del usuario con naturalidad y precisión. Menciona explícitamente el nombre de la pantalla o sección ÚNICAMENTE si el usuario pregunta de forma directa qué pantalla o sección está viendo."),
        QStringLiteral("  3. NOMENCLATURA EXACTA DE LA UI: Utiliza ESTRICTAMENTE los mismos nombres y etiquetas que el usuario tiene enfrente en la interfaz cuando te refieras a métricas o tarjetas. Por ejemplo:"),
        QStringLiteral("     - Si está en 'Dinero en mano', menciona 'Disponible en cuentas' (o 'Dinero Disponible al cierre'), 'Entradas de dinero', 'Salidas de dinero' y 'Libre de deuda'. NO los llames 'ingresos', 'gastos devengados' ni 'flujo de caja'."),
        QStringLiteral("     - Si está en 'Compromisos', menciona 'Proyección de cierre' (o 'Balance Real al cierre'), 'Ingresos', 'Gastos', 'Compromisos pendientes' y 'Balance Previsto'."),
        QStringLiteral("     - Si está en 'Transacciones (Gastos por Categoría)', menciona 'Total Gastado', la gráfica de dona de categorías y sus porcentajes ('% del total'), y los movimientos listados."),
        QStringLiteral("     - Si está en 'Presupuestos', menciona 'Presupuestado', 'Gastado', 'Disponible' y los límites por categoría con sus porcentajes consumidos."),
        QStringLiteral("     - Si está en 'Detalle de Cuenta', menciona los saldos, límites y movimientos específicos de esa cuenta."),
        QStringLiteral("  4. NO MEZCLAR DATOS: Explica los montos que corresponden a la vista activa. No mezcles cifras ni conceptos de otra vista a menos que el usuario pregunte específicamente qué diferencia hay entre ambas."),
        QStringLiteral("  5. CLARIDAD Y DIDÁCTICA: Responde de inmediato explicando con transparencia de dónde sale cada número visible y qué significa para su bolsillo."),
    }.join(QLatin1Char('\n'));
}

} // namespace

// Joins the sections in their numbered order and fills the registry on the way. The caller must
// keep that registry until the reply arrives, because the tags in the reply have meaning only
// through it.
QString FinanceAIService::buildGeminiRichContext(const QString& actualUserMessage, const AIContextData* context,
    const OrvikFinancialHealthReport* report, SessionEntityRegistry& registry, const QString&,
    const AppScreenContext* reportedScreen)
{
    // Without a context there is nothing to describe, so the text is just the message and the
    // registry stays as it was.
    if (!context)
        return QStringLiteral("Mensaje Actual del Usuario: ") + actualUserMessage;
    const Writer w(context->baseCurrencyCode);
    QStringList sections;
    // The section numbers are fixed in the headings. Without a report the text simply starts at
    // section 2.
    if (report)
        sections << healthSection(*report, w);
    sections << alertsSection(*context);
    if (const QString accounts = accountsSection(*context, registry, w); !accounts.isEmpty())
        sections << accounts;
    // The operands of << are evaluated from left to right, so movements are registered in the
    // order the sections appear: recurring first, then the goals, then the search results.
    sections << recurringSection(*context, registry, w) << budgetsSection(*context, registry, w)
             << searchSection(actualUserMessage, *context, registry, w);
    // A screen carried by the context wins over the one reported separately. A reported screen
    // without a name is ignored.
    if (context->screenContext) {
        sections << screenSection(*context->screenContext);
    } else if (reportedScreen && !reportedScreen->screenName.isEmpty()) {
        sections << screenSection(*reportedScreen);
    }
    sections << QStringLiteral("=== 7. CONSULTA ACTUAL DEL USUARIO ===\n\"") + actualUserMessage + QLatin1Char('"');
    return sections.join(QStringLiteral("\n\n"));
}
