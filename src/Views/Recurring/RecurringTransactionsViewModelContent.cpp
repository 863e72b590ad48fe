// The recurring screen's list (rows, section cards, variable section, empty state), its
// assistant context and its intent donations.
#include "Views/Recurring/RecurringTransactionsViewModel.h"

#include <QSet>
#include <QTimer>

#include "Intents/ShownDonations.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Recurring/RecurringRowTexts.h"
#include "Views/Recurring/RecurringScreenContext.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// Milliseconds between startDonations() taking the record ids and the timer firing, before
// m_delayScale is applied.
constexpr int donationDelayMs = 500;

// Second half of the row cache key. One record can be drawn in more than one form, so the same
// long-term expense has one entry as a provision in the monthly scope and another as a plain row
// in the long-term scope.
enum RowVariant { monthlyRow, longTermRow, provisionRow, variableRow };

// Packs one section header for the list controller. The key has to be a string that rows() knows,
// or the card has no rows to go with it. Key, icon and color are read as Latin-1, while the title
// arrives as a QString because it is translated and may hold accents.
QVariantMap card(const char* key, const QString& title, const char* icon, const char* color, const QString& totalText)
{
    return { { QStringLiteral("key"), QString::fromLatin1(key) }, { QStringLiteral("title"), title },
        { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("color"), QString::fromLatin1(color) },
        { QStringLiteral("totalText"), totalText } };
}

} // namespace

// The scale is read when the donation timer is started, so changing it does not alter a wait that
// is already running.
void RecurringTransactionsViewModel::setDelayScale(double scale)
{
    m_delayScale = scale;
    m_layout->setDelayScale(scale);
}

// The result depends on the current scope and base currency as well as on the items, so a total
// has to be computed again when either changes.
double RecurringTransactionsViewModel::calculateSectionTotal(const QList<FinanceTransaction*>& items, bool isProvision) const
{
    return RecurringRows::sectionTotal(m_engine.get(), items, isProvision, m_scope, baseCurrencyCode());
}

// Maps a section key to its row model. The match is case-sensitive, "provision" leads to the
// long-term rows, and an unknown key gives nullptr, which the caller has to handle.
FigureRowsModel* RecurringTransactionsViewModel::rows(const QString& key) const
{
    if (key == QLatin1String("incomes"))
        return m_incomeRows;
    if (key == QLatin1String("expenses"))
        return m_expenseRows;
    if (key == QLatin1String("provision"))
        return m_longTermRows;
    if (key == QLatin1String("installments"))
        return m_installmentRows;
    if (key == QLatin1String("variables"))
        return m_variableRows;
    return nullptr;
}

// Formats the filtered lists into the five row models and finishes with fillListState(), so the
// section cards and their totals come from the same lists as the rows. The filtered lists must be
// up to date before this runs.
void RecurringTransactionsViewModel::fillRows()
{
    RecurringRows::Context rowContext;
    rowContext.scope = m_scope;
    rowContext.baseCurrencyCode = baseCurrencyCode();
    // One clock reading serves the whole pass, so rows formatted together agree on the current
    // time. A row taken from the cache keeps the time of the pass that formatted it.
    rowContext.now = Clock::now();
    // Rows are formatted once per rebuild (or masking change) and reused by every filter.
    const auto fixedRows = [&](const QList<FinanceTransaction*>& items, bool provision) {
        // The provision flag wins over the scope; the scope decides just between the two plain
        // forms.
        const int variant = provision ? provisionRow : m_scope == RecurringScope::longTerm ? longTermRow : monthlyRow;
        QList<QVariantMap> out;
        out.reserve(items.size());
        for (const FinanceTransaction* item : items) {
            // The key is the record's address plus the variant, and a hit is used without looking
            // at the record's content. The cache therefore has to be emptied when records change
            // or are freed, or when the currency or masking changes.
            auto cached = m_rowCache.constFind({ item, variant });
            if (cached == m_rowCache.cend()) {
                // A record without computed totals is passed on as nullopt, which keeps "no
                // totals" distinct from totals that are zero. A missing awaiting-instalments entry
                // becomes the default value instead.
                const auto totals = m_cache.fixedTotals.constFind(item->id);
                cached = m_rowCache.insert({ item, variant },
                    RecurringRows::fixedRow(*item, provision, rowContext, isPaidThisPeriod(item->id),
                        totals != m_cache.fixedTotals.cend() ? std::optional<FixedTotals>(*totals) : std::nullopt,
                        m_cache.awaitingInstalments.value(item->id)));
            }
            out.append(*cached);
        }
        return out;
    };
    // The fixed rows are filled without consulting m_selectedFilter here. The type filter acts on
    // these sections through the cards that fillListState() adds or leaves out.
    m_incomeRows->setRows(fixedRows(m_filteredIncomes, false));
    m_expenseRows->setRows(fixedRows(m_filteredExpenses, false));
    m_longTermRows->setRows(fixedRows(m_filteredLongTerm, true));
    m_installmentRows->setRows(fixedRows(m_filteredInstallments, false));

    // The variable section: incomes, a divider when both groups show unfiltered, expenses.
    QList<const VariableRecurringExpense*> incomes;
    QList<const VariableRecurringExpense*> expenses;
    // An item whose type is neither income nor expense lands in no group and gets no row.
    for (const VariableRecurringExpense* item : m_filteredVariables) {
        if (item->movementType() == TransactionType::income)
            incomes.append(item);
        else if (item->movementType() == TransactionType::expense)
            expenses.append(item);
    }
    const bool showIncomes = !incomes.isEmpty() && (!m_selectedFilter || *m_selectedFilter == TransactionType::income);
    const bool showExpenses = !expenses.isEmpty() && (!m_selectedFilter || *m_selectedFilter == TransactionType::expense);
    const bool divider = !incomes.isEmpty() && !expenses.isEmpty() && !m_selectedFilter;
    QList<QVariantMap> variables;
    // Appends one group and marks its edges. With two incomes, one expense and no filter, the
    // first income gets the "income" header and dividerAfter, the second gets neither, and the
    // expense gets the "expense" header and dividerBefore. With the income filter, just the two
    // income rows remain.
    const auto group = [&](const QList<const VariableRecurringExpense*>& items, const char* header, bool dividerBefore) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto cached = m_rowCache.constFind({ items[i], variableRow });
            if (cached == m_rowCache.cend())
                cached = m_rowCache.insert({ items[i], variableRow }, RecurringRows::variableRow(*items[i], rowContext.baseCurrencyCode));
            // Works on a copy, because header and divider flags depend on the position in this
            // pass. Stored in the cache, they would turn up in the wrong place after the next
            // search.
            QVariantMap row = *cached;
            row[QStringLiteral("groupHeader")] = i == 0 ? QString::fromLatin1(header) : QString();
            row[QStringLiteral("dividerBefore")] = i == 0 && dividerBefore;
            row[QStringLiteral("dividerAfter")] = i + 1 < items.size();
            variables.append(row);
        }
    };
    if (showIncomes)
        group(incomes, "income", false);
    if (showExpenses)
        group(expenses, "expense", divider && showIncomes);
    m_variableRows->setRows(variables);
    fillListState();
}

// Builds the list state from scratch and hands it over in one call. Cards are appended in the
// order incomes, expenses, provision, installments, and a section with no items gets no card.
void RecurringTransactionsViewModel::fillListState()
{
    const QString base = baseCurrencyCode();
    const auto total = [&](const QList<FinanceTransaction*>& items, bool provision) {
        return Currency::format(calculateSectionTotal(items, provision), base);
    };
    // Tested first in the two lines below, so the optional filter is not dereferenced when it is
    // empty.
    const bool anyType = !m_selectedFilter;
    const bool incomeType = anyType || *m_selectedFilter == TransactionType::income;
    const bool expenseType = anyType || *m_selectedFilter == TransactionType::expense;
    RecurringListController::State state;
    state.longTermScope = m_scope == RecurringScope::longTerm;
    if (m_scope == RecurringScope::monthly) {
        if (!m_filteredIncomes.isEmpty() && incomeType)
            state.sectionCards.append(card("incomes", loc("Ingresos Fijos"), "arrow.up.circle.fill", "#34C759", total(m_filteredIncomes, false)));
        if (!m_filteredExpenses.isEmpty() && expenseType)
            state.sectionCards.append(card("expenses", loc("Gastos Fijos"), "arrow.down.circle.fill", "#FF3B30", total(m_filteredExpenses, false)));
        if (includeLongTermInMonthly() && !m_filteredLongTerm.isEmpty() && expenseType)
            state.sectionCards.append(card("provision", loc("Provisión a Largo Plazo"), "hourglass.badge.plus", "#AF52DE", total(m_filteredLongTerm, true)));
        if (!m_filteredInstallments.isEmpty() && expenseType)
            state.sectionCards.append(card("installments", loc("Compras a Plazos"), "creditcard.circle.fill", "#FF9500", total(m_filteredInstallments, false)));
        // Independent of whether there are variable items: an empty section still shows, with the
        // text chosen below. A search term changes that text from "none registered" to "no
        // results".
        state.showsVariableSection = incomeType || expenseType;
        if (m_filteredVariables.isEmpty())
            state.variableEmptyText = m_searchText.isEmpty() ? loc("Sin movimientos variables registrados") : loc("No hay resultados");
        // The empty state needs the sources to be empty together. Long-term items count just while
        // they are included in the month; otherwise they cannot hold the empty state back.
        state.showsEmptyState = recurringTransactions().isEmpty() && m_variableExpenses.isEmpty() && installmentTransactions().isEmpty()
            && (!includeLongTermInMonthly() || m_filteredLongTerm.isEmpty());
    } else {
        // The long-term scope has two cards and leaves the variable-section fields at the defaults
        // of State.
        if (!m_filteredIncomes.isEmpty() && incomeType)
            state.sectionCards.append(card("incomes", loc("Ingresos a Largo Plazo"), "arrow.up.circle.fill", "#34C759", total(m_filteredIncomes, false)));
        if (!m_filteredExpenses.isEmpty() && expenseType)
            state.sectionCards.append(card("expenses", loc("Gastos a Largo Plazo"), "arrow.down.circle.fill", "#FF3B30", total(m_filteredExpenses, false)));
        state.showsEmptyState = recurringTransactions().isEmpty();
    }
    m_list->setState(state);
}

// --- Assistant and donations ---

void RecurringTransactionsViewModel::updateRecurringScreenContext()
{
    // A screen that is not shown must not replace the context the assistant holds for another one.
    if (!m_shown)
        return;
    RecurringScreenContext::update(AreaServicesHandle<AssistantInputState>(this).get(), summary(), m_scope, includeLongTermInMonthly(), baseCurrencyCode());
}

// Runs once in the life of this object: the flag is set before the wait begins, so a second call
// neither restarts the timer nor takes a new set of ids.
void RecurringTransactionsViewModel::startDonations()
{
    if (m_hasDonatedIntents)
        return;
    m_hasDonatedIntents = true;
    // The records of this moment, by id; a record deleted during the wait is skipped.
    m_donationSeries.clear();
    m_donationVariables.clear();
    for (const FinanceTransaction* t : m_allTransactions)
        if (t->isFixed)
            m_donationSeries.append(t->id);
    for (const VariableRecurringExpense* v : m_variableExpenses)
        m_donationVariables.append(v->id);
    // The product is cut to whole milliseconds: a scale of 0.5 gives 250, and 0 fires as soon as
    // the event loop runs again.
    m_donationTimer->start(int(donationDelayMs * m_delayScale));
}

bool RecurringTransactionsViewModel::donationsPending() const
{
    return m_donationTimer->isActive();
}

// Matches the ids taken earlier against the lists as they are now. If A, B and C were taken, B was
// deleted and D was added during the wait, A and C are donated; D has to wait for another set.
void RecurringTransactionsViewModel::donateTaken()
{
    // In the order taken (the store's); the lists are walked once.
    const QList<QUuid> seriesTaken = std::exchange(m_donationSeries, {});
    // The exchange leaves the members empty, so the same ids cannot be donated twice.
    const QList<QUuid> variablesTaken = std::exchange(m_donationVariables, {});
    const QSet<QUuid> seriesIds(seriesTaken.cbegin(), seriesTaken.cend());
    const QSet<QUuid> variableIds(variablesTaken.cbegin(), variablesTaken.cend());
    QList<const FinanceTransaction*> series;
    for (const FinanceTransaction* t : m_allTransactions)
        if (seriesIds.contains(t->id))
            series.append(t);
    QList<const VariableRecurringExpense*> variables;
    for (const VariableRecurringExpense* v : m_variableExpenses)
        if (variableIds.contains(v->id))
            variables.append(v);
    m_donations.get().recurring(series, variables);
}
