/*
 * Prepares the sheet that lists the income or expense movements behind a dashboard total.
 * inputsFrom() takes a snapshot of the screen, choosing between one account's figures and the
 * whole dashboard's, and followScreen() renews it after each recompute. Rows, count and record
 * lookup all go through filteredItems(), a cached search over that snapshot, so a row number means
 * the same movement in each. Unspent budgets form a second list with its own filter. At most one
 * detail or editor is presented at a time, owned by this object and released through
 * deleteLater().
 */
#include "Views/Home/Breakdowns/DashboardMovementsBreakdownSheetViewModel.h"

#include <algorithm>
#include <charconv>

#include <QVariantMap>

#include "Engine/BudgetRules.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/DashboardFormatters.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {

// Used when a row has no category to take its colour from, and for the tags.
constexpr auto incomeAccent = "#34C759";
constexpr auto expenseAccent = "#FF453A";
constexpr auto cardPaymentAccent = "#BF5AF2";
constexpr auto orange = "#FF9500";
constexpr auto purple = "#AF52DE";

// Null when the item is not an estimate, carries no expense ID or names an expense that is not in
// the list. Callers then go on with the movement's own record, if it has one.
const VariableRecurringExpense* matchedVariable(const VirtualTransaction& item, const QList<VariableRecurringExpense*>& variableExpenses)
{
    if (!item.isVariableEstimate || !item.variableExpenseID)
        return nullptr;
    for (const VariableRecurringExpense* expense : variableExpenses) {
        if (expense->id == *item.variableExpenseID)
            return expense;
    }
    return nullptr;
}

// A record's name in the one name form.
QString searchKey(const QString& text) { return Text::nameKey(text); }

} // namespace

DashboardMovementsBreakdownSheetViewModel::Inputs DashboardMovementsBreakdownSheetViewModel::inputsFrom(
    const DashboardState& screen, DashboardBreakdownType type)
{
    Inputs in;
    in.type = type;
    in.basis = screen.basis();
    in.periodTitle = DashboardDerived::currentPeriodDateString(screen.derivedInput());
    in.baseCurrencyCode = screen.baseCurrencyCode();
    // The screen's own list for this type; an account with month figures replaces it below.
    in.items = screen.movementsForBreakdown(type);
    const bool cash = in.basis == AccountingBasis::cash;
    const bool income = type == DashboardBreakdownType::income;
    if (FinanceAccount* active = screen.activeDashboardAccount()) {
        in.accountName = active->name;
        // An account's month lists what its detail counts, and its total is their sum.
        if (const std::optional<AccountDetail::MonthFigures> month = screen.accountMonth(active)) {
            // Items and total come from the same month figures, so the rows add up to the total
            // shown above them.
            in.items = AccountDetail::countedOccurrences(*month, active->id, income ? TransactionType::income : TransactionType::expense);
            // Newest first. The stable sort leaves movements with equal dates in the order the
            // month figures gave them, so they do not change places between refreshes.
            std::stable_sort(
                in.items.begin(), in.items.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date > b.date; });
            in.totalAmount = 0;
            for (const VirtualTransaction& item : std::as_const(in.items))
                in.totalAmount += item.amount;
            // One account's figures are in its own currency, under its detail's words.
            in.baseCurrencyCode = active->currencyCode;
            const AccountDetail::MoneyTitles titles = AccountDetail::moneyTitles(month->period);
            in.heading = income ? titles.income : titles.expense;
            return in;
        }
        // Without month figures the summary supplies the total. It is looked up by the account's
        // position in the sorted list, so the index must come from that same list. Income is the
        // same on both bases; expenses are the actual ones on a cash basis and the projected ones
        // otherwise.
        const ActiveAccountSummary summary = screen.computeActiveSummary(int(screen.sortedDashboardAccounts().indexOf(active)));
        in.totalAmount = income ? summary.income : (cash ? summary.expense : summary.totalProjectedExpense);
    } else {
        if (income)
            in.totalAmount = cash ? screen.completedIncome() : screen.totalIncome();
        else
            in.totalAmount = cash ? screen.completedExpense() : screen.totalExpense();
        // Unspent budgets are commitments, so they are gathered only for expenses on the accrual
        // basis and for the dashboard as a whole. In the other cases the list stays empty.
        if (!income && !cash)
            in.budgetItems = screen.engine().summaries().calculateUnspentBudgets(
                screen.budgets(), screen.virtualTransactions(), screen.selectedMonth(), screen.isDateRangeMode());
    }
    return in;
}

// Writes the amount with a point and two decimals in any locale, without grouping or symbol:
// 1234.5 becomes "1234.50", so "234.5" finds it and "1,234" does not. A number too long for the
// buffer gives an empty text, which no non-empty query matches.
QString DashboardMovementsBreakdownSheetViewModel::searchableAmount(double amount)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return {};
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The query must already be folded as names are, since only the record's side is folded here.
// Title, category and account are tried first, then the variable expense's name and category, and
// the amount last; one match is enough. A movement without a record is still found by its title,
// expense or amount.
bool DashboardMovementsBreakdownSheetViewModel::matchesSearch(
    const VirtualTransaction& item, const QString& query, const QList<VariableRecurringExpense*>& variableExpenses)
{
    if (searchKey(item.title).contains(query))
        return true;
    if (const FinanceTransaction* record = item.originalTransaction) {
        if (const TransactionCategory* category = record->category.get(); category && searchKey(category->name).contains(query))
            return true;
        if (const FinanceAccount* account = record->account.get(); account && searchKey(account->name).contains(query))
            return true;
    }
    if (const VariableRecurringExpense* expense = matchedVariable(item, variableExpenses)) {
        if (searchKey(expense->name).contains(query))
            return true;
        if (const TransactionCategory* category = expense->category.get(); category && searchKey(category->name).contains(query))
            return true;
    }
    return searchableAmount(item.amount).contains(query);
}

// Chooses icon, accent and tag independently, each by its own order of precedence. One row may
// therefore take its icon from a category and its tag from being an estimate.
DashboardMovementsBreakdownSheetViewModel::RowLook DashboardMovementsBreakdownSheetViewModel::rowLook(
    const VirtualTransaction& item, DashboardBreakdownType sheetType, const QList<VariableRecurringExpense*>& variableExpenses)
{
    RowLook look;
    const bool cardPayment = item.id.startsWith(QLatin1String("consolidado-"));
    const bool estimate = item.isVariableEstimate;
    const bool incomeItem = item.type == TransactionType::income;
    const FinanceTransaction* record = item.originalTransaction;
    const VariableRecurringExpense* variable = matchedVariable(item, variableExpenses);
    const TransactionCategory* variableCategory = variable ? variable->category.get() : nullptr;
    const FinanceAccount* variableAccount = variable ? variable->account.get() : nullptr;
    const TransactionCategory* recordCategory = record ? record->category.get() : nullptr;
    const FinanceAccount* recordAccount = record ? record->account.get() : nullptr;

    // A category's icon goes before the generic ones, with the variable expense's category ahead
    // of the record's. The last fallbacks follow the item's own type, not the sheet's.
    if (variableCategory)
        look.icon = variableCategory->icon;
    else if (recordCategory)
        look.icon = recordCategory->icon;
    else if (cardPayment)
        look.icon = QStringLiteral("creditcard.fill");
    else if (estimate)
        look.icon = incomeItem ? QStringLiteral("arrow.up.circle.fill") : QStringLiteral("chart.line.uptrend.xyaxis");
    else
        look.icon = incomeItem ? QStringLiteral("arrow.up.circle.fill") : QStringLiteral("arrow.down.circle.fill");

    // The card payment test stands before the accounts, so a consolidated payment without a
    // category keeps its own colour and does not take that of its account. The final fallback
    // follows the sheet's type.
    if (variableCategory)
        look.accentHex = variableCategory->colorHex;
    else if (recordCategory)
        look.accentHex = recordCategory->colorHex;
    else if (cardPayment)
        look.accentHex = QString::fromLatin1(cardPaymentAccent);
    else if (variableAccount)
        look.accentHex = variableAccount->colorHex;
    else if (recordAccount)
        look.accentHex = recordAccount->colorHex;
    else
        look.accentHex = QString::fromLatin1(sheetType == DashboardBreakdownType::income ? incomeAccent : expenseAccent);

    // Estimate is tested first: an estimate that is also pending confirmation is tagged as a
    // forecast, not as pending.
    if (estimate) {
        look.tagText = loc("Previsión variable");
        look.tagColor = QString::fromLatin1(orange);
    } else if (cardPayment) {
        look.tagText = loc("Pago estimado");
        look.tagColor = QString::fromLatin1(purple);
    } else if (item.isPendingConfirmation) {
        look.tagText = loc("Pendiente");
        look.tagColor = QString::fromLatin1(orange);
    } else {
        look.tagText = loc("Confirmado");
        // Empty: the secondary text colour.
    }
    look.dashedRing = estimate;
    look.hasRecord = record != nullptr;
    return look;
}

QString DashboardMovementsBreakdownSheetViewModel::formatDate(Date date)
{
    return DashboardDerived::capitalizedWords(DashboardFormatters::format(DashboardFormatters::Kind::dayMonth, date));
}

DashboardMovementsBreakdownSheetViewModel::DashboardMovementsBreakdownSheetViewModel(QObject* parent)
    : QObject(parent)
{
}

DashboardMovementsBreakdownSheetViewModel::DashboardMovementsBreakdownSheetViewModel(
    ModelContext& context, const Inputs& inputs, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_in(inputs)
    , m_variableExpenses(context.fetch<VariableRecurringExpense>())
{
    // The expenses are fetched at construction and then kept up to date through this signal,
    // because matching a row needs them at each search and each drawing.
    connect(&context, &ModelContext::objectsDidChange, this, &DashboardMovementsBreakdownSheetViewModel::storeChanged);
    ServicesLookup::followMasking(*this, [this] { emit contentChanged(); });
}

DashboardMovementsBreakdownSheetViewModel::~DashboardMovementsBreakdownSheetViewModel() { dropPresented(); }

void DashboardMovementsBreakdownSheetViewModel::followScreen(DashboardState& screen)
{
    // The connection ends with either object; the weak pointer also covers a screen already gone
    // when the lambda runs.
    QPointer<DashboardState> target(&screen);
    connect(&screen, &DashboardState::recomputed, this, [this, target] {
        if (!target)
            return;
        m_in = inputsFrom(*target, m_in.type);
        // New inputs change neither the search text nor the revision, so the cache key would still
        // match and the old rows would stay. The reset must come before the signal, as views read
        // the rows while it is delivered.
        m_filteredKey.reset();
        emit contentChanged();
    });
}

void DashboardMovementsBreakdownSheetViewModel::storeChanged(const QStringList& names)
{
    // Counted for a change to any record type, since a renamed category or account can alter which
    // rows match.
    ++m_revision;
    // The list holds plain pointers to stored records, so it is fetched again when expenses are
    // added, changed or removed.
    if (names.contains(QStringLiteral("VariableRecurringExpense")) && m_context)
        m_variableExpenses = m_context->fetch<VariableRecurringExpense>();
    emit contentChanged();
}

bool DashboardMovementsBreakdownSheetViewModel::isIncome() const { return m_in.type == DashboardBreakdownType::income; }

QString DashboardMovementsBreakdownSheetViewModel::title() const
{
    // Only an account's month figures set a heading; the other cases use the general titles.
    if (m_in.heading)
        return *m_in.heading;
    return isIncome() ? loc("Desglose de Ingresos") : loc("Desglose de Gastos");
}

QString DashboardMovementsBreakdownSheetViewModel::iconName() const
{
    return isIncome() ? QStringLiteral("arrow.up.circle.fill") : QStringLiteral("arrow.down.circle.fill");
}

QString DashboardMovementsBreakdownSheetViewModel::typeColor() const
{
    return isIncome() ? QStringLiteral("#34C759") : QStringLiteral("#FF3B30");
}

QString DashboardMovementsBreakdownSheetViewModel::appThemeColor() const
{
    const QString hex = m_settings.get().appThemeColor();
    return hex.isEmpty() ? QStringLiteral("#34C759") : hex;
}

QString DashboardMovementsBreakdownSheetViewModel::basisIcon() const
{
    return m_in.basis == AccountingBasis::cash ? QStringLiteral("banknote.fill") : QStringLiteral("calendar.badge.clock");
}

QString DashboardMovementsBreakdownSheetViewModel::basisText() const
{
    return m_in.basis == AccountingBasis::cash ? loc("Dinero en mano") : loc("Compromisos");
}

// Counts the rows left after the search. Budget entries are not among them, as filteredItems()
// drops them.
QString DashboardMovementsBreakdownSheetViewModel::countText() const
{
    return Text::counted(loc("{count, plural, one {# movimiento} other {# movimientos}}"), filteredItems().size());
}

void DashboardMovementsBreakdownSheetViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit contentChanged();
}

// The search runs again only when the text or the store revision differs from the cached key;
// other calls return the kept list. The reference points to that member, so its contents change at
// the next run and callers should not hold it across a change of text or store.
const QList<VirtualTransaction>& DashboardMovementsBreakdownSheetViewModel::filteredItems() const
{
    const std::pair<QString, qint64> key { m_searchText, m_revision };
    if (m_filteredKey == key)
        return m_filtered;
    ++m_searchRuns;
    m_filtered.clear();
    const bool blank = m_searchText.trimmed().isEmpty();
    // Case and accents folded as names are; the blanks around the text stay part of the query,
    // and only the emptiness test trims.
    const QString query = Text::foldingCaseAndDiacritics(Text::normalized(m_searchText));
    for (const VirtualTransaction& item : m_in.items) {
        // Dropped even when the search is blank; budgets have rows of their own from
        // visibleBudgetItems().
        if (BudgetRules::isBudgetEntry(item))
            continue;
        if (blank || matchesSearch(item, query, m_variableExpenses))
            m_filtered.append(item);
    }
    m_filteredKey = key;
    return m_filtered;
}

// The conditions mirror those under which inputsFrom() fills the list, so inputs made by hand with
// budgets on an income, cash or account sheet show none either. A search compares the category's
// name only, and a budget without a category appears just while the query is empty.
QList<BudgetUnspentItem> DashboardMovementsBreakdownSheetViewModel::visibleBudgetItems() const
{
    if (m_in.type != DashboardBreakdownType::expense || m_in.basis != AccountingBasis::accrual || m_in.accountName)
        return {};
    const QString query = Text::nameKey(m_searchText);
    if (query.isEmpty())
        return m_in.budgetItems;
    QList<BudgetUnspentItem> out;
    for (const BudgetUnspentItem& item : m_in.budgetItems) {
        if (item.category && searchKey(item.category->name).contains(query))
            out.append(item);
    }
    return out;
}

QString DashboardMovementsBreakdownSheetViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, m_in.baseCurrencyCode);
}

// A movement is shown in its own currency: one in USD keeps USD on a sheet whose base is MXN. The
// sheet's currency is used only when the movement names none.
QString DashboardMovementsBreakdownSheetViewModel::rowAmountText(const VirtualTransaction& item) const
{
    const QString code = MovementRowPresenter::currencyOf(item);
    return Currency::format(item.amount, code.isEmpty() ? m_in.baseCurrencyCode : code);
}

QVariantList DashboardMovementsBreakdownSheetViewModel::movementRows() const
{
    QVariantList rows;
    const QString defaultIcon = iconName();
    for (const VirtualTransaction& item : filteredItems()) {
        // Resolved again at each read, so a changed category icon or colour appears once
        // contentChanged makes the view read the rows.
        const RowLook look = rowLook(item, m_in.type, m_variableExpenses);
        rows.append(QVariantMap {
            { QStringLiteral("id"), item.id },
            { QStringLiteral("title"), item.title },
            { QStringLiteral("dateText"), formatDate(item.date) },
            { QStringLiteral("amountText"), rowAmountText(item) },
            { QStringLiteral("icon"), look.icon },
            { QStringLiteral("defaultIcon"), defaultIcon },
            { QStringLiteral("accent"), look.accentHex },
            { QStringLiteral("tagText"), look.tagText },
            { QStringLiteral("tagColor"), look.tagColor },
            { QStringLiteral("dashedRing"), look.dashedRing },
            { QStringLiteral("hasRecord"), look.hasRecord },
        });
    }
    return rows;
}

QVariantList DashboardMovementsBreakdownSheetViewModel::budgetRows() const
{
    QVariantList rows;
    for (const BudgetUnspentItem& item : visibleBudgetItems()) {
        // A budget may have no category; its row then stays, with empty name, icon and colour.
        const TransactionCategory* category = item.category;
        rows.append(QVariantMap {
            { QStringLiteral("id"), item.id },
            { QStringLiteral("name"), category ? category->name.get() : QString() },
            { QStringLiteral("icon"), category ? category->icon.get() : QString() },
            { QStringLiteral("colorHex"), category ? category->colorHex.get() : QString() },
            { QStringLiteral("spentLine"), Text::formatted(loc("Gastado %@ de %@"), { formatCurrency(item.spent), formatCurrency(item.monthlyLimit) }) },
            { QStringLiteral("amountText"), formatCurrency(item.unspent) },
        });
    }
    return rows;
}

// Adds up the visible budgets only, so the total follows the search: with 30 and 20 unspent and
// only the first matching, it shows 30.
QString DashboardMovementsBreakdownSheetViewModel::budgetTotalText() const
{
    double total = 0;
    for (const BudgetUnspentItem& item : visibleBudgetItems())
        total += item.unspent;
    return formatCurrency(total);
}

// The row counts within the filtered list, as movementRows() gives it. Null for a row out of
// range, for a movement without a stored record, such as a projection, and for a record marked
// deleted since the list was made.
FinanceTransaction* DashboardMovementsBreakdownSheetViewModel::recordAt(int row) const
{
    const QList<VirtualTransaction>& items = filteredItems();
    if (row < 0 || row >= items.size())
        return nullptr;
    FinanceTransaction* record = items.at(row).originalTransaction;
    return record && !record->isMarkedDeleted() ? record : nullptr;
}

void DashboardMovementsBreakdownSheetViewModel::openDetail(int row)
{
    FinanceTransaction* record = recordAt(row);
    if (!record || !m_context)
        return;
    m_services.get().lightImpact();
    // A detail or editor still open is released first, so that the two never show together.
    dropPresented();
    auto* detail = new TransactionDetailViewModel(*m_context, record, std::nullopt, this);
    // The detail reports its own dismissal from inside one of its methods, so closeDetail() must
    // not delete it at once; deleteLater() waits for the event loop.
    connect(detail, &TransactionDetailViewModel::dismissedChanged, this, [this, detail] {
        if (detail->isDismissed())
            closeDetail();
    });
    m_detail = detail;
    emit presentedChanged();
    // Opening a detail may have dropped an editor, which changes the answer of
    // editorHasUnsavedChanges().
    emit editorDraftChanged();
}

void DashboardMovementsBreakdownSheetViewModel::editRow(int row)
{
    FinanceTransaction* record = recordAt(row);
    if (!record || !m_context)
        return;
    m_services.get().lightImpact();
    dropPresented();
    TransactionConfig prefill;
    // Setting the record makes the form edit this movement instead of starting a new one.
    prefill.transactionToEdit = record;
    auto* editor = new AddTransactionViewModel(*m_context, ServicesLookup::settings(this), prefill, this);
    connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
        // A replaced editor lives on until its deferred deletion and may still emit; without this
        // test its dismissal would close the editor that took its place.
        if (editor != m_editor)
            return;
        // Sent at each form change, so a guard on closing the sheet follows the draft as it is
        // typed.
        emit editorDraftChanged();
        if (editor->isDismissed())
            closeEditor();
    });
    m_editor = editor;
    emit presentedChanged();
    emit editorDraftChanged();
}

// False when no editor is open, because the cast of a null pointer gives null.
bool DashboardMovementsBreakdownSheetViewModel::editorHasUnsavedChanges() const
{
    const auto* editor = qobject_cast<const AddTransactionViewModel*>(m_editor.data());
    return editor && editor->hasUnsavedChanges();
}

// Emits nothing: openDetail() and editRow() signal once the replacement is set, and the destructor
// has nothing to announce.
void DashboardMovementsBreakdownSheetViewModel::dropPresented()
{
    if (m_detail)
        m_detail->deleteLater();
    if (m_editor)
        m_editor->deleteLater();
    m_detail = nullptr;
    m_editor = nullptr;
}

void DashboardMovementsBreakdownSheetViewModel::closeDetail()
{
    if (!m_detail)
        return;
    m_detail->deleteLater();
    // Cleared before the signal, so a view reading the property finds nothing presented and not an
    // object waiting for deletion.
    m_detail = nullptr;
    emit presentedChanged();
}

void DashboardMovementsBreakdownSheetViewModel::closeEditor()
{
    if (!m_editor)
        return;
    m_editor->deleteLater();
    m_editor = nullptr;
    emit presentedChanged();
    // With the editor gone there is no draft left, so views guarding unsaved changes must ask
    // again.
    emit editorDraftChanged();
}

void DashboardMovementsBreakdownSheetViewModel::dismiss()
{
    // Keeps a repeated dismissal from emitting the signal twice.
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit isDismissedChanged();
}

#include "moc_DashboardMovementsBreakdownSheetViewModel.cpp"
