/*
 * Describes the visible home screen to the assistant as one Spanish text, built from a single
 * DashboardDerivedInput. updateDashboardScreenContext tests the guard, wraps the input in a
 * Description and registers a callback with the assistant's input state; the text is written when
 * Description::text() is first called. dashboardScreenContextText then appends to one string in a
 * fixed order: header, account card or general summary, movements, carousel note, alerts. The date
 * helpers keep their pattern and texts per thread, so they need no lock, and each thread fills its
 * own copy.
 */
#include "Views/Movements/DashboardScreenContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <QHash>

#include "Language/Currency.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppIdentity.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/SystemLocale.h"
#include "Views/Styling/AssistantInputState.h"

namespace DashboardScreenContext {

namespace {

using namespace DashboardDerived;

// The day and month pattern of a locale, worked out once per locale (each context names dates).
const icu::UnicodeString& dayMonthPatternOf(const icu::Locale& locale)
{
    // One slot per thread, holding the last locale asked for. The reference returned points at
    // that slot, so a later call with another locale on the same thread rewrites what an earlier
    // caller still refers to.
    thread_local std::string name;
    thread_local icu::UnicodeString pattern;
    // An empty pattern means nothing has been worked out yet, which makes the first call fill the
    // slot whatever the locale's name is.
    if (pattern.isEmpty() || name != locale.getName()) {
        name = locale.getName();
        pattern = dayMonthPattern(locale);
    }
    return pattern;
}

// The movements' date texts ("d MMM" in the clock's zone), one per day: written once for as
// long as the format locale and the time zone stay.
QStringList movementDateTexts(const QList<Date>& dates, const Calendar& calendar)
{
    const icu::Locale locale = SystemLocale::formatLocale();
    thread_local std::string localeName;
    thread_local QString zoneId;
    // Keyed by the instant at which the day starts, so movements at 09:00 and 18:00 of one day
    // share an entry.
    thread_local QHash<double, QString> texts;
    // The zone counts as much as the locale: it decides which day an instant falls on and when
    // that day starts, so both the keys and the texts of another zone would be wrong.
    if (localeName != locale.getName() || zoneId != calendar.timeZoneId()) {
        texts.clear();
        localeName = locale.getName();
        zoneId = calendar.timeZoneId();
    }
    // Two dates of the same unseen day both land here; the second insert then writes the same text
    // over the first.
    QList<Date> missing;
    for (const Date date : dates) {
        if (!texts.contains(calendar.startOfDay(date).timeIntervalSinceReferenceDate()))
            missing.append(date);
    }
    // Formats all missing days in one call. The loop below pairs texts with dates by index, so the
    // result must hold one text per date in the same order.
    const QStringList written = missing.isEmpty() ? QStringList() : formatDates(missing, dayMonthPatternOf(locale), locale);
    for (qsizetype i = 0; i < missing.size(); ++i)
        texts.insert(calendar.startOfDay(missing.at(i)).timeIntervalSinceReferenceDate(), written.at(i));
    QStringList out;
    out.reserve(dates.size());
    // Looked up again by day, so the result runs parallel to `dates`, repeats included;
    // appendMovements relies on that when it reads by index.
    for (const Date date : dates)
        out.append(texts.value(calendar.startOfDay(date).timeIntervalSinceReferenceDate()));
    return out;
}

QString separator()
{
    return QString(55, QLatin1Char('=')) + QLatin1Char('\n');
}
constexpr qsizetype maxMovements = 6;
constexpr qsizetype maxAlerts = 3;

QString sign(TransactionType type)
{
    // Without a default case the compiler can point out an enumerator that is added later; the
    // return after the switch covers a value outside the enumeration with an empty sign.
    switch (type) {
    case TransactionType::income: return QStringLiteral("+");
    case TransactionType::expense: return QStringLiteral("-");
    case TransactionType::transfer: return QStringLiteral("↔");
    }
    return {};
}

// Account figures and movement amounts are in their account's currency; only the sums of the
// general summary are in the base currency.
QString currencyOf(const FinanceAccount* account, const QString& fallback)
{
    return account && !account->currencyCode.isEmpty() ? account->currencyCode : fallback;
}

QString currencyOf(const VirtualTransaction& v, const QString& base)
{
    // An entry backed by a record takes its currency from the record's account, or from the
    // destination account when there is no source. With neither, the null pointer passed on yields
    // the base currency.
    if (const FinanceTransaction* movement = v.originalTransaction)
        return currencyOf(movement->account.get() ? movement->account.get() : movement->destinationAccount.get(), base);
    return currencyOf(v.mockDestinationAccount, base);
}

// Accounts are matched by id, not by address. `account` must not be null: appendMovements calls
// this only when a filter account is set.
bool belongsTo(const VirtualTransaction& v, const FinanceAccount* account)
{
    const FinanceTransaction* movement = v.originalTransaction;
    if (movement && movement->account.get() && movement->account->id == account->id)
        return true;
    return v.mockDestinationAccount && v.mockDestinationAccount->id == account->id;
}

void appendAccountBlock(QString& text, const DashboardDerivedInput& in, FinanceAccount* account)
{
    const QString code = currencyOf(account, in.baseCurrencyCode);
    text += QStringLiteral("• TARJETA DE CUENTA SELECCIONADA EN PANTALLA: '") + account->name + QStringLiteral("' (")
        + account->type().rawValue() + QStringLiteral(")\n");
    text += QStringLiteral("  - Nombre visible: ") + account->name + QLatin1Char('\n');
    const Date now = Clock::now();
    if (account->type() == AccountType::credit) {
        // constFind tells a cached debt of 0 from a missing one: 0 is used as it is, and the full
        // set of transactions is gone through only when the account has no entry.
        const auto known = in.currentCardDebts.constFind(account->id);
        const double debt = known != in.currentCardDebts.cend()
            ? *known
            : CardDebt::creditCardDebt(account, in.allTransactions, now, AccountingBasis::cash);
        // A card without a limit counts as having a limit of 0, so its available credit comes out
        // as 0 for any debt above zero.
        const double limit = account->creditLimit.value_or(0);
        // Credit never goes below zero: a limit of 10,000 with a debt of 12,500 gives 0, not
        // -2,500. A negative debt of -500 raises it above the limit, to 10,500.
        const double remaining = std::max(0.0, limit - debt);
        text += QStringLiteral("  - Etiqueta 'Deuda actual' (saldo utilizado): ") + amountText(debt, code) + QLatin1Char('\n');
        text += QStringLiteral("  - Etiqueta 'Límite de crédito': ") + amountText(limit, code) + QLatin1Char('\n');
        text += QStringLiteral("  - Etiqueta 'Crédito disponible': ") + amountText(remaining, code) + QLatin1Char('\n');
        if (account->statementDay)
            text += QStringLiteral("  - 'Día de corte': día ") + QString::number(*account->statementDay) + QStringLiteral(" de cada mes\n");
        if (account->paymentDay)
            text += QStringLiteral("  - 'Fecha límite de pago': día ") + QString::number(*account->paymentDay)
                + QStringLiteral(" de cada mes\n");
        const double payable = in.cachedCardData.value(account->id).pagoExigible;
        // While some of it is late, paying it no longer avoids interest.
        const OwedCardStatement owed = in.currentOwed.value(account->id);
        // lateSince is dereferenced on the word of isLate(), so a late statement has to carry its
        // date. The late amount is named as a part of the whole payable, and nothing is written at
        // all when the payable is zero or less.
        if (payable > 0 && owed.isLate())
            text += QStringLiteral("  - 'Pago atrasado' (pago exigible): ") + amountText(payable, code) + QStringLiteral(", del que ")
                + amountText(owed.lateAmount, code) + QStringLiteral(" está atrasado desde el ") + Calendar::current().dayKey(*owed.lateSince)
                + QLatin1Char('\n');
        else if (payable > 0)
            text += QStringLiteral("  - 'Pago exigible para no generar intereses': ") + amountText(payable, code) + QLatin1Char('\n');
        // Cards end here: the balance lines below are for the other account types.
        return;
    }
    const auto cached = in.cachedAccountBalances.constFind(account->id);
    // Same rule as for the card debt: a cached zero is a known balance, and only a missing entry
    // is computed from the transactions.
    const double bal = cached != in.cachedAccountBalances.constEnd()
        ? *cached
        : FinanceBalances::balance(account, in.allTransactions, now, nullptr, nullptr, false);
    text += QStringLiteral("  - Etiqueta 'Saldo disponible': ") + amountText(bal, code) + QLatin1Char('\n');
    if (account->initialBalance != 0)
        text += QStringLiteral("  - 'Saldo inicial': ") + amountText(account->initialBalance, code) + QLatin1Char('\n');
}

void appendSummaryBlock(QString& text, const DashboardDerivedInput& in)
{
    const QString code = in.baseCurrencyCode;
    text += QStringLiteral("• TARJETA PRINCIPAL EN PANTALLA: Resumen General ('Todas las Cuentas')\n");
    // Worked out before the split by basis, because both views print it, each with its own
    // explanation.
    const QString hero = amountText(mainHeaderAmount(in), code);
    text += QStringLiteral("  - TÍTULO PRINCIPAL VISIBLE: '") + mainHeaderTitle(in) + QStringLiteral("'\n");
    if (in.basis == AccountingBasis::cash) {
        text += QStringLiteral("  - CIFRA PRINCIPAL VISIBLE: ") + hero
            + QStringLiteral(" (Dinero líquido total disponible hoy en cuentas bancarias, débito, efectivo y billeteras digitales)\n");
        text += QStringLiteral("  - ETIQUETA SECUNDARIA VISIBLE: 'Libre de deuda': ") + amountText(libreDeDeudaAmount(in), code)
            + QStringLiteral(" (Monto que te quedaría en cuentas tras liquidar toda la deuda de tus tarjetas de crédito)\n");
        const double debt = deudaAcumuladaTDCs(in);
        // A debt of zero leaves no line, so the assistant is not given a debt to explain.
        if (debt > 0)
            text += QStringLiteral("  - Deuda acumulada en tarjetas de crédito: ") + amountText(debt, code) + QLatin1Char('\n');
        text += QStringLiteral("  - COLUMNA DE MOVIMIENTOS DEL MES (IZQUIERDA):\n");
        text += QStringLiteral("    * Etiqueta 'Entradas de dinero' (flecha verde): ") + amountText(in.completedIncome, code)
            + QStringLiteral(" (Dinero real efectivamente cobrado o depositado este mes)\n");
        text += QStringLiteral("    * Etiqueta 'Salidas de dinero' (flecha roja): ") + amountText(in.completedExpense, code)
            + QStringLiteral(" (Dinero real efectivamente pagado o salido de tus cuentas bancarias/efectivo este mes)\n");
        text += QStringLiteral("  - NOTA CLAVE: En 'Dinero en mano', las compras que hiciste con tarjeta de crédito aún no restan tus "
                               "cuentas; solo restarán cuando realices el pago de la tarjeta (lo cual contará como 'Salida de dinero').\n");
        // The cash view is complete here. What follows belongs to the commitments view, and mixing
        // the two would contradict the header's instruction to explain one view only.
        return;
    }
    text += QStringLiteral("  - CIFRA PRINCIPAL VISIBLE: ") + hero + QStringLiteral(" (Resultado contable proyectado al finalizar el mes)\n");
    // The minus sign is written by hand; the test guarantees a positive amount, so the sign cannot
    // double up.
    if (in.pendingExpense > 0)
        text += QStringLiteral("  - ETIQUETA 'Compromisos pendientes': -") + amountText(in.pendingExpense, code)
            + QStringLiteral(" (Gastos fijos, suscripciones o servicios programados que aún faltan por pagar este mes)\n");
    if (in.pendingIncome > 0)
        text += QStringLiteral("  - ETIQUETA 'Ingresos pendientes': +") + amountText(in.pendingIncome, code)
            + QStringLiteral(" (Nómina o cobros programados que aún faltan por entrar este mes)\n");
    // Pending amounts enter this sum even when their own lines above were left out. With a
    // liquidity of 10,000, 2,000 still to come in and 3,500 still to pay, the text shows 8,500.
    text += QStringLiteral("  - 'Balance Previsto a fin de mes': ")
        + amountText((in.currentLiquidity + in.pendingIncome) - in.pendingExpense, code) + QLatin1Char('\n');
    text += QStringLiteral("  - 'Patrimonio Neto': ") + amountText(in.currentPatrimonio, code) + QLatin1Char('\n');
    text += QStringLiteral("  - COLUMNA DE MOVIMIENTOS DEL MES (IZQUIERDA):\n");
    // Only the two labels depend on this: a past month drops the word 'previstos', while the
    // totals printed are the same fields either way.
    const bool pastMonth = DashboardDerived::targetMonthCompare(in) == ComparisonResult::orderedAscending;
    text += QStringLiteral("    * Etiqueta '") + (pastMonth ? QStringLiteral("Ingresos") : QStringLiteral("Ingresos previstos"))
        + QStringLiteral("' (flecha verde): ") + amountText(in.totalIncome, code)
        + QStringLiteral(" (Total de ingresos del mes: cobrados + por cobrar)\n");
    text += QStringLiteral("    * Etiqueta '") + (pastMonth ? QStringLiteral("Gastos") : QStringLiteral("Gastos previstos"))
        + QStringLiteral("' (flecha roja): ") + amountText(in.totalExpense, code)
        + QStringLiteral(" (Total de gastos del mes: pagados + compromisos fijos + compras con tarjeta de crédito en su fecha de compra)\n");
    text += QStringLiteral("  - NOTA CLAVE: En 'Compromisos', ") + AppIdentity::name() + QStringLiteral(" contabiliza las compras con tarjeta de crédito en el momento en que "
                           "compraste y reserva el dinero de los gastos fijos para que sepas con cuánto dinero terminarás el mes.\n");
}

void appendMovements(QString& text, const DashboardDerivedInput& in, const FinanceAccount* account, const QString& basisLabel)
{
    text += QStringLiteral("\n• SECCIÓN INFERIOR DE MOVIMIENTOS:\n");
    text += in.isWhiteSectionExpanded
        ? QStringLiteral("  - Estado: EXPANDIDA (el usuario está viendo la lista completa de movimientos).\n")
        : QStringLiteral("  - Estado: Pestaña inferior contraída.\n");
    text += QStringLiteral("  - Modo del filtro de movimientos: '") + basisLabel + QStringLiteral("'.\n");
    text += account ? QStringLiteral("  - Filtrado por cuenta: Exclusivamente '") + account->name + QStringLiteral("'.\n")
                    : QStringLiteral("  - Filtrado por cuenta: Todas las cuentas.\n");

    // The list shows the newest day first and each day's movements in the engine's order; the
    // context names the first six rows of that list. Only entries on or after the day of the
    // sixth newest date can be among them, so only those are placed by day.
    std::array<Date, maxMovements> newest;
    // Number of filled slots in `newest`. Slots beyond it are never compared, so they need no
    // starting value.
    qsizetype held = 0;
    for (const VirtualTransaction& v : in.virtualTransactions) {
        if (account && !belongsTo(v, account))
            continue;
        // The six newest dates, newest first.
        qsizetype at = std::min(held, maxMovements - 1);
        // With six dates held, one that is not newer than the oldest of them is dropped, ties
        // included. That loses nothing, since the dates serve only to find the cut-off day.
        if (held == maxMovements && !(newest[size_t(at)] < v.date))
            continue;
        // Insertion from the back: with the 20th, 18th and 15th held, the 19th moves the 15th and
        // 18th one slot down and lands second. When all six slots are taken, the oldest date is
        // overwritten.
        while (at > 0 && newest[size_t(at - 1)] < v.date) {
            newest[size_t(at)] = newest[size_t(at - 1)];
            --at;
        }
        newest[size_t(at)] = v.date;
        held = std::min(held + 1, maxMovements);
    }
    const Calendar calendar = Calendar::current();
    QList<std::pair<Date, const VirtualTransaction*>> byDay;
    // Without a matching entry there is no last slot to read, and the index below would be -1.
    if (held > 0) {
        // The cut-off is the start of the day, not the sixth date itself. If that date is the 12th
        // at 18:00, an entry of the 12th at 09:00 stays a candidate, because the engine's order
        // within the day may put it first.
        const Date from = calendar.startOfDay(newest[size_t(held - 1)]);
        // byDay keeps pointers into the input's own list, which is const here and outlives this
        // function's use of them.
        for (const VirtualTransaction& v : in.virtualTransactions) {
            if (!(v.date < from) && (!account || belongsTo(v, account)))
                byDay.append({ calendar.startOfDay(v.date), &v });
        }
    }
    // The comparison looks at the day alone, so stability is what keeps each day's entries in the
    // engine's order; a plain sort could shuffle them.
    std::stable_sort(byDay.begin(), byDay.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<const VirtualTransaction*> shown;
    for (qsizetype i = 0; i < std::min(maxMovements, byDay.size()); ++i)
        shown.append(byDay.at(i).second);
    // The panel's state and filter lines stay in the text; only the heading of an empty list is
    // left out.
    if (shown.isEmpty())
        return;
    text += QStringLiteral("  - Movimientos recientes visibles:\n");
    QList<Date> dates;
    dates.reserve(shown.size());
    for (const VirtualTransaction* v : shown)
        dates.append(v->date);
    // All rows are handed over at once, so days not yet known are formatted together.
    const QStringList dateTexts = movementDateTexts(dates, calendar);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const VirtualTransaction* v = shown.at(i);
        // An entry without a record, or whose record has no category, is named with the localized
        // 'Sin categoría'.
        const TransactionCategory* category = v->originalTransaction ? v->originalTransaction->category.get() : nullptr;
        const QString categoryName = category ? category->name.get() : loc("Sin categoría");
        text += QStringLiteral("    * ") + dateTexts.at(i) + QStringLiteral(": ") + v->title
            + QStringLiteral(" (") + categoryName + QStringLiteral(") -> ") + sign(v->type)
            + amountText(v->amount, currencyOf(*v, in.baseCurrencyCode)) + QLatin1Char('\n');
    }
}

void appendAlerts(QString& text, const DashboardDerivedInput& in)
{
    if (in.storedAlerts.isEmpty())
        return;
    // Newest first, as the alerts query sorts them.
    QList<AppAlert*> alerts = in.storedAlerts;
    // Sorts a local copy, as the input is const. Alerts with equal dates keep their order, and the
    // pointers are read without a test, so the list must hold no null.
    std::stable_sort(alerts.begin(), alerts.end(), [](const AppAlert* a, const AppAlert* b) { return a->creationDate > b->creationDate; });
    QStringList messages;
    // Cut after sorting, so the three kept are the newest and not merely the first stored.
    for (qsizetype i = 0; i < std::min(maxAlerts, alerts.size()); ++i)
        messages << alerts.at(i)->message;
    text += QStringLiteral("\n• Alertas activas visibles: ") + messages.join(QStringLiteral("; ")) + QLatin1Char('\n');
}

// The guard: another tab or one of the screens that describe themselves is in front.
bool describesItself(const DashboardDerivedInput& in)
{
    // Tested twice over the same input: before a Description is made, and again when its text is
    // written. As the Description holds its own input, both tests agree.
    return in.isTabActive && !in.showingCategoryExpenses && !in.showingBudgets && !in.selectedAccountForDetail;
}

} // namespace

QString amountText(double amount, const QString& currencyCode)
{
    // NaN and infinities never reach the formatter, and an empty result gets the same fixed text,
    // whatever the currency code.
    if (!std::isfinite(amount))
        return QStringLiteral("$0.00");
    const QString text = Currency::format(amount, currencyCode, true);
    return text.isEmpty() ? QStringLiteral("$0.00") : text;
}

QString movementDateText(Date date)
{
    // A single date is formatted directly, without the per-day texts; only the pattern is shared
    // with the movements' path.
    const icu::Locale locale = SystemLocale::formatLocale();
    return formatDate(date, dayMonthPatternOf(locale), locale);
}

std::optional<QString> dashboardScreenContextText(const DashboardDerivedInput& in)
{
    if (!describesItself(in))
        return std::nullopt;

    const QString basisLabel = in.basis == AccountingBasis::cash ? loc("Dinero en mano") : loc("Compromisos");
    QString text;
    text += separator();
    text += QStringLiteral("VISTA ACTIVA EN PANTALLA DE INICIO: '") + basisLabel.toUpper() + QStringLiteral("'\n");
    text += QStringLiteral("Periodo visible en el selector: ") + currentPeriodDateString(in) + QLatin1Char('\n');
    text += separator();
    text += QStringLiteral("• IMPORTANTE PARA LA IA: El usuario tiene seleccionada la vista '") + basisLabel
        + QStringLiteral("'. Explica ÚNICAMENTE los datos visibles de esta vista usando EXACTAMENTE los nombres y etiquetas que "
                         "aparecen en la interfaz. NO mezcles datos ni términos de la otra vista.\n\n");

    // Null stands for the 'all accounts' card. The same pointer then filters the movements, so the
    // card and the list below it speak of the same account.
    FinanceAccount* account = in.activeDashboardAccount;
    if (account)
        appendAccountBlock(text, in, account);
    else
        appendSummaryBlock(text, in);
    appendMovements(text, in, account, basisLabel);
    if (in.showExpandedCards)
        text += QStringLiteral("\n• Detalle visual: El carrusel de tarjetas está expandido verticalmente.\n");
    appendAlerts(text, in);
    return text;
}

const QString& Description::text()
{
    // An engaged m_in means the text has not been written yet. If the guard refuses, the text is
    // empty, and that is kept as the final answer too.
    if (m_in) {
        m_text = dashboardScreenContextText(*m_in).value_or(QString());
        // Released only after writing, which reads from it. From then on the records it points at
        // are no longer needed, and later calls return the stored text.
        m_in.reset();
    }
    return m_text;
}

std::shared_ptr<Description> updateDashboardScreenContext(AssistantInputState& input, DashboardDerivedInput in, const QObject& source)
{
    // Comes before the move below, which leaves `in` without its contents.
    if (!describesItself(in))
        return nullptr;
    auto description = std::make_shared<Description>(std::move(in));
    // The callback holds a share of the Description, so it outlives a caller that drops the
    // returned pointer. Both holders read the same object, so the text is written once for the
    // two.
    input.updateScreenContext(QString::fromUtf8(screenName), tabIndex, source, [description] { return description->text(); });
    return description;
}

} // namespace DashboardScreenContext
