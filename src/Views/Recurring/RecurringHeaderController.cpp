/*
 * Turns the state of the recurring screen into values ready for display, and passes taps in its
 * header and menus back to that screen. The getters compute their result from m_screen on each
 * call, so no figure is cached here and the bindings depend on the signals relayed in the
 * constructor. Actions write to m_screen and leave it to those relayed signals to refresh the
 * header. The measured header height is the one display value held here, and it has its own change
 * signal.
 */
#include "Views/Recurring/RecurringHeaderController.h"

#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Builds one menu row; an empty raw stands for the "all" entry, and choosing that row sends the
// same raw back to chooseType or chooseFrequency.
QVariantMap menuItem(const QString& raw, const QString& text, bool checked)
{
    return { { QStringLiteral("raw"), raw }, { QStringLiteral("text"), text }, { QStringLiteral("checked"), checked } };
}

} // namespace

RecurringHeaderController::RecurringHeaderController(RecurringTransactionsViewModel& screen, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
{
    // The screen's scope lives with its filters: a scope change re-filters.
    connect(&m_screen, &RecurringTransactionsViewModel::filterChanged, this, [this] {
        // scopeChanged goes out with filterChanged because the screen reports both through one
        // signal; without it the scope pills and isMonthly would keep their old values after a
        // switch.
        emit scopeChanged();
        emit filterChanged();
    });
    connect(&m_screen, &RecurringTransactionsViewModel::figuresChanged, this, &RecurringHeaderController::figuresChanged);
    // A preference can alter both the amounts and the wording of feedbackText, which reads the
    // inclusion preference, so both signals are needed.
    connect(&m_screen, &RecurringTransactionsViewModel::preferencesChanged, this, [this] {
        emit figuresChanged();
        emit feedbackChanged();
    });
    connect(&m_screen, &RecurringTransactionsViewModel::feedbackChanged, this, &RecurringHeaderController::feedbackChanged);
    // The texts come from loc() inside the getters, so a new language shows only once the bindings
    // read them again; the four signals cover the properties that carry text.
    ServicesLookup::followLanguage(*this, [this] {
        emit scopeChanged();
        emit figuresChanged();
        emit feedbackChanged();
        emit filterChanged();
    });
}

QString RecurringHeaderController::formatCurrency(double amount) const
{
    return Currency::format(amount, m_screen.baseCurrencyCode());
}

QString RecurringHeaderController::formatCurrency(double amount, const QString& currencyCode) const
{
    return Currency::format(amount, currencyCode);
}

// --- Figures ---

bool RecurringHeaderController::isMonthly() const
{
    return m_screen.scope() == RecurringScope::monthly;
}

// Rebuilds the list on each read, marking as selected the entry that equals the screen's current
// scope.
QVariantList RecurringHeaderController::scopeItems() const
{
    QVariantList out;
    for (const RecurringScope scope : RecurringScope::allCases())
        out.append(QVariantMap {
            { QStringLiteral("raw"), scope.rawValue() },
            { QStringLiteral("name"), scope.localizedName() },
            { QStringLiteral("symbol"), scope == RecurringScope::monthly ? QStringLiteral("calendar") : QStringLiteral("hourglass") },
            { QStringLiteral("selected"), scope == m_screen.scope() },
        });
    return out;
}

QString RecurringHeaderController::title() const
{
    return isMonthly() ? loc("Restante") : loc("Compromisos totales");
}

// The monthly figure is the screen's current net and may fall below zero; the long-term figure is
// the summary's total expense.
double RecurringHeaderController::amount() const
{
    return isMonthly() ? m_screen.currentNet() : m_screen.summary().totalLongTermExpense;
}

QString RecurringHeaderController::amountText() const
{
    return formatCurrency(amount());
}

// Tests the number rather than amountText, so a remainder of -0.004 counts as negative even if its
// text shows no cents.
bool RecurringHeaderController::amountIsNegative() const
{
    return isMonthly() && m_screen.currentNet() < 0;
}

QVariantList RecurringHeaderController::details() const
{
    // The lambda keeps the keys of both scopes' entries identical; the label is translated at each
    // call, while key, tone and symbol are fixed Latin-1 identifiers.
    const auto detail = [this](const char* key, const char* label, double value, const char* tone, const char* symbol) -> QVariant {
        return QVariantMap {
            { QStringLiteral("key"), QString::fromLatin1(key) },
            { QStringLiteral("label"), loc(label) },
            { QStringLiteral("amountText"), formatCurrency(value) },
            { QStringLiteral("tone"), QString::fromLatin1(tone) },
            { QStringLiteral("symbol"), QString::fromLatin1(symbol) },
        };
    };
    // The long-term scope yields a single entry with an empty symbol, so a reader of this list
    // must cope with one or two entries.
    if (!isMonthly())
        return { detail("impact", "Impacto mensual", m_screen.summary().longTermExpensesMonthlyProvision, "neutral", "") };
    return {
        detail("income", "Ingresos", m_screen.currentIncome(), "income", "arrow.up.circle.fill"),
        detail("expense", "Compromisos", m_screen.currentExpense(), "expense", "arrow.down.circle.fill"),
    };
}

// --- Scope selector and long-term button ---

void RecurringHeaderController::selectScope(const QString& raw)
{
    // An unknown raw value leaves before the haptic and before any write, so it changes nothing.
    const auto scope = RecurringScope::fromRawValue(raw);
    if (!scope)
        return;
    m_services.get().lightImpact();
    // The pending auto-hide stops; after a monthly tap the feedback stays until a later toggle.
    m_screen.feedbackDismissTask()->stop();
    m_screen.setScope(*scope);
    // The screen's own scope change already drops the filter and the feedback when the scope
    // moves; a tap does both also when the scope stays.
    m_screen.setSelectedFrequencyFilter(std::nullopt);
    if (*scope == RecurringScope::longTerm)
        m_screen.hideLongTermFeedback();
}

void RecurringHeaderController::toggleLongTermInclusion()
{
    m_services.get().mediumImpact();
    m_screen.setIncludeLongTermInMonthly(!m_screen.includeLongTermInMonthly());
}

QString RecurringHeaderController::feedbackText() const
{
    return m_screen.includeLongTermInMonthly() ? loc("Incluir gastos a largo plazo") : loc("No incluir gastos a largo plazo");
}

// --- Search and filter row ---

bool RecurringHeaderController::isFilterActive() const
{
    return m_screen.selectedFilter().has_value() || m_screen.selectedFrequencyFilter().has_value();
}

QVariantList RecurringHeaderController::typeItems() const
{
    const auto filter = m_screen.selectedFilter();
    return {
        menuItem(QString(), loc("Todos"), !filter),
        menuItem(TransactionType(TransactionType::income).rawValue(), loc("Ingresos"), filter == TransactionType::income),
        menuItem(TransactionType(TransactionType::expense).rawValue(), loc("Gastos"), filter == TransactionType::expense),
    };
}

QVariantList RecurringHeaderController::frequencyItems() const
{
    const auto filter = m_screen.selectedFrequencyFilter();
    QVariantList out { menuItem(QString(), loc("Todas las frecuencias"), !filter) };
    // The offered list follows the scope, while the check mark compares against the filter itself.
    const auto& offered = isMonthly() ? RecurringTransactionsViewModel::monthlyFrequencies()
                                      : RecurringTransactionsViewModel::longTermFrequencies();
    for (const RecurrenceFrequency& f : offered)
        out.append(menuItem(f.rawValue(), f.shortDisplayName(), filter == f));
    return out;
}

void RecurringHeaderController::chooseType(const QString& raw)
{
    std::optional<TransactionType> type = TransactionType::fromRawValue(raw);
    // The menu offers no transfer entry, so a transfer raw is turned into no filter instead of
    // being stored.
    if (type && *type == TransactionType::transfer)
        type.reset();
    m_screen.setSelectedFilter(type);
}

void RecurringHeaderController::chooseFrequency(const QString& raw)
{
    m_screen.setSelectedFrequencyFilterRaw(raw);
}

// --- Dark header height ---

void RecurringHeaderController::setMeasuredHeaderHeight(double height)
{
    // Written as a negated comparison so that NaN is turned away along with negative heights;
    // height < 0 would let NaN through.
    if (!(height >= 0))
        return;
    // The 6 is added before the comparison, so a measured 194 gives 200, equals the initial value
    // and emits nothing.
    const double value = height + 6;
    if (value == m_darkSectionHeight)
        return;
    m_darkSectionHeight = value;
    emit darkSectionHeightChanged();
}

#include "moc_RecurringHeaderController.cpp"
