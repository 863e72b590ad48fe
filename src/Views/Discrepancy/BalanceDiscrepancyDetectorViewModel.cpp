/*
 * Compares the balance the app computes for one account with the amount the user types, and turns
 * the gap into movements to confirm or an adjustment to book. A new entry reruns the analysis,
 * whose candidate lists and preselected ids feed the rows, texts and buttons. Confirming and
 * saving first raise a question if a chosen candidate deletes a movement, then hand the work to
 * the engine and refetch the store before going on. The account, the movements and the candidates
 * refer to records of the model context, so they are renewed or checked against the latest fetch
 * before a change is made.
 */
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"

#include <charconv>
#include <cmath>

#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/HexColor.h"
#include "Views/Discrepancy/DiscrepancyLogging.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

// A difference counts from 0.01 on, 0.01 itself included; the slack keeps a typed 0.01
// above the line when binary doubles land a hair below it.
constexpr double threshold = 0.01;
constexpr double thresholdSlack = 1e-9;

// The sign is ignored. For example, 0.06 - 0.05 gives 0.009999999999999995 in doubles, which a
// bare comparison with 0.01 would reject but the slack accepts; 0.009 still fails.
bool meetsThreshold(double difference)
{
    return std::abs(difference) >= threshold - thresholdSlack;
}

} // namespace

// The id is kept beside the pointer because refetch() looks the account up again by id and
// replaces the pointer. The engine must be set before runAnalysis(), which asks it for candidates.
BalanceDiscrepancyDetectorViewModel::BalanceDiscrepancyDetectorViewModel(const FinanceManager& engine, ModelContext& context,
    FinanceAccount* account, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_accountId(account ? account->id : QUuid())
    , m_account(account)
{
    m_engine.set(engine);
    // Must exist before the first refetch(): if the account is not found there, dismiss() runs and
    // stops this timer.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &BalanceDiscrepancyDetectorViewModel::dismiss);
    connect(m_context, &ModelContext::objectsDidChange, this, &BalanceDiscrepancyDetectorViewModel::storeChanged);
    // The records go with their context, so the pointers to them are dropped first. With no
    // account, the analysis and the actions return early if something still calls them.
    connect(m_context, &QObject::destroyed, this, [this] {
        m_account = nullptr;
        m_transactions.clear();
        dismiss();
    });
    // Date texts are the only formatted strings cached here, so they are dropped; amounts are
    // formatted at each read and only need the signals to be read again.
    const auto redraw = [this] {
        m_dateTexts.clear();
        emit accountChanged();
        emit figuresChanged();
        emit candidatesChanged();
    };
    ServicesLookup::followMasking(*this, redraw);
    ServicesLookup::followLanguage(*this, redraw);
    // Light or dark mode changes only the account's colours here, so the figures and candidates
    // are not announced.
    Styling::followAppearance(*this, [this] { emit accountChanged(); });
    refetch();
    runAnalysis();
}

BalanceDiscrepancyDetectorViewModel::~BalanceDiscrepancyDetectorViewModel() = default;

// Liabilities come out as a positive debt, other accounts as their signed balance. A loan balance
// of -250 gives 250, and one of +30 gives 0, since an overpaid loan counts as no debt. Without an
// account the figure is 0.
double BalanceDiscrepancyDetectorViewModel::appFigure(FinanceAccount* account, const TransactionList& transactions)
{
    if (!account)
        return 0;
    const Date now = Clock::now();
    switch (account->type()) {
    case AccountType::credit:
        return CardDebt::creditCardDebt(account, transactions, now, AccountingBasis::cash);
    case AccountType::loan:
        return std::abs(std::min(0.0, FinanceBalances::balance(account, transactions, now, nullptr, nullptr, false)));
    default:
        return FinanceBalances::balance(account, transactions, now, nullptr, nullptr, false);
    }
}

// --- Store ---

void BalanceDiscrepancyDetectorViewModel::refetch()
{
    // Renews the movements and the account but not the candidates: m_result keeps what the last
    // runAnalysis() found, so callers that need new candidates run the analysis afterwards.
    if (!m_context)
        return;
    m_transactions = m_context->fetch<FinanceTransaction>();
    m_account = m_context->fetchById<FinanceAccount>(m_accountId);
    m_dateTexts.clear();
    // Invalidates the figure cached by currentAppValue(). It has to come before the signals, or a
    // listener reading the figure at once would get the old one.
    ++m_revision;
    emit accountChanged();
    emit figuresChanged();
    // The account went away while the sheet was open: nothing is left to check.
    if (!m_account)
        dismiss();
}

void BalanceDiscrepancyDetectorViewModel::storeChanged(const QStringList& names)
{
    // Changes to other kinds of record do not lead to a refetch.
    if (names.contains(QStringLiteral("FinanceTransaction")) || names.contains(QStringLiteral("FinanceAccount")))
        refetch();
}

// Only compares pointer values with the fetched movements and never reads through them, so a
// candidate whose record is already gone can still be tested.
QList<DiscrepancyCandidateItem> BalanceDiscrepancyDetectorViewModel::stillStored(const QList<DiscrepancyCandidateItem>& candidates) const
{
    // The candidates whose movement is still stored.
    const QSet<FinanceTransaction*> stored(m_transactions.cbegin(), m_transactions.cend());
    QList<DiscrepancyCandidateItem> out;
    for (const DiscrepancyCandidateItem& c : candidates) {
        // The parent wins when a candidate has both records. A candidate with neither has nothing
        // that could have been deleted, so it is kept.
        FinanceTransaction* record = c.parentTransaction ? c.parentTransaction : c.standaloneTransaction;
        if (!record || stored.contains(record))
            out.append(c);
    }
    return out;
}

// --- Account ---

QString BalanceDiscrepancyDetectorViewModel::accountName() const
{
    return m_account ? m_account->name : QString();
}

QString BalanceDiscrepancyDetectorViewModel::currencyCode() const
{
    return m_account ? m_account->currencyCode : QString();
}

QString BalanceDiscrepancyDetectorViewModel::accountTypeName() const
{
    return m_account ? m_account->type().localizedName() : QString();
}

bool BalanceDiscrepancyDetectorViewModel::isLiability() const
{
    return m_account && (m_account->type() == AccountType::credit || m_account->type() == AccountType::loan);
}

QString BalanceDiscrepancyDetectorViewModel::accountResolvedIcon() const
{
    // An icon made only of spaces counts as none. The fallback then goes by type, and a missing
    // account is treated as cash.
    const QString icon = m_account ? Text::trimmed(m_account->icon) : QString();
    if (!icon.isEmpty())
        return icon;
    const AccountType type = m_account ? m_account->type() : AccountType(AccountType::cash);
    if (type == AccountType::credit)
        return QStringLiteral("creditcard.fill");
    if (type == AccountType::cash)
        return QStringLiteral("banknote.fill");
    return QStringLiteral("dollarsign.circle.fill");
}

// Unlike accountResolvedIcon(), this ignores the account's own icon and gives cash accounts the
// general dollar sign, not the banknote.
QString BalanceDiscrepancyDetectorViewModel::accountDefaultIcon() const
{
    return m_account && m_account->type() == AccountType::credit ? QStringLiteral("creditcard.fill")
                                                                 : QStringLiteral("dollarsign.circle.fill");
}

void BalanceDiscrepancyDetectorViewModel::followSettings(AppSettings& settings)
{
    // The accent and icon colours can fall back to the theme colour, so a theme change is passed
    // on as an account change.
    connect(&settings, &AppSettings::appThemeColorChanged, this, &BalanceDiscrepancyDetectorViewModel::accountChanged);
}

QString BalanceDiscrepancyDetectorViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

QString BalanceDiscrepancyDetectorViewModel::accountAccentColor() const
{
    const QString c = m_account ? Text::trimmed(m_account->colorHex) : QString();
    // In dark mode a colour that is not light would be hard to see on the background, so the theme
    // colour replaces it.
    if (c.isEmpty() || (Styling::isDark(this) && !HexColor::isLight(c)))
        return appThemeColor();
    return c;
}

QString BalanceDiscrepancyDetectorViewModel::accountIconForeground() const
{
    const QString c = m_account ? Text::trimmed(m_account->colorHex) : QString();
    if (c.isEmpty())
        return appThemeColor();
    // Differs from accountAccentColor() in this case only: a dark account colour in dark mode
    // gives white here, not the theme colour.
    if (Styling::isDark(this) && !HexColor::isLight(c))
        return QStringLiteral("#FFFFFF");
    return c;
}

bool BalanceDiscrepancyDetectorViewModel::accountColorIsLight() const
{
    return m_account && HexColor::isLight(m_account->colorHex);
}

QString BalanceDiscrepancyDetectorViewModel::currencySymbol() const
{
    return Currency::symbolFor(currencyCode());
}

QString BalanceDiscrepancyDetectorViewModel::format(double amount) const
{
    return Currency::format(amount, currencyCode());
}

// --- Figures ---

double BalanceDiscrepancyDetectorViewModel::currentAppValue() const
{
    // Many getters read this figure, so it is computed once per refetch. The clock is read only on
    // that computation, so the figure holds steady until the next refetch.
    if (m_figureRevision != m_revision) {
        m_figure = appFigure(m_account, m_transactions);
        m_figureRevision = m_revision;
    }
    return m_figure;
}

std::optional<double> BalanceDiscrepancyDetectorViewModel::parsedRealValue() const
{
    // The editors' reading: grouping and decimal marks as the movement editor takes them;
    // exponent, infinity, not-a-number and hexadecimal forms give no value.
    return Currency::tryParseAmount(m_realValueString);
}

// Real minus app: typing 950 against 1000 in the app gives -50. For a card or loan both sides are
// debts, so a positive result means more is owed than the app records.
std::optional<double> BalanceDiscrepancyDetectorViewModel::discrepancy() const
{
    const auto real = parsedRealValue();
    if (!real)
        return std::nullopt;
    return *real - currentAppValue();
}

QString BalanceDiscrepancyDetectorViewModel::currentAppValueText() const
{
    return format(currentAppValue());
}

bool BalanceDiscrepancyDetectorViewModel::appValueIsAlert() const
{
    const double value = currentAppValue();
    // The test flips with the account type because a debt is held as a positive number while an
    // overdrawn account is negative.
    return isLiability() ? value > 0 : value < 0;
}

bool BalanceDiscrepancyDetectorViewModel::isBalanced() const
{
    const auto d = discrepancy();
    // An unreadable or missing entry is not balanced; it has no difference at all, which callers
    // must tell apart from a difference of zero.
    return d && !meetsThreshold(*d);
}

bool BalanceDiscrepancyDetectorViewModel::canSaveOrAdjust() const
{
    // Ticked candidates are enough by themselves: they can be confirmed without a typed amount,
    // and save() then skips the adjustment step.
    if (!selectedCandidates().isEmpty())
        return true;
    const auto d = discrepancy();
    return d && meetsThreshold(*d);
}

QString BalanceDiscrepancyDetectorViewModel::diagnosisMessage() const
{
    const auto d = discrepancy();
    // Without a readable entry, or with a gap below the threshold, there is no message.
    if (!d || !meetsThreshold(*d))
        return {};
    const bool negative = *d < 0;
    const char* text = nullptr;
    const AccountType type = m_account ? m_account->type() : AccountType(AccountType::cash);
    if (type == AccountType::credit)
        text = negative ? "Debes %@ menos en tu banco de lo que registra la app." : "Debes %@ más en tu banco de lo que registra la app.";
    else if (type == AccountType::loan)
        text = negative ? "Debes %@ menos en tu préstamo respecto a lo registrado." : "Debes %@ más en tu préstamo de lo registrado.";
    else
        text = negative ? "Tienes %@ menos en la realidad respecto al saldo de la app."
                        : "Tienes %@ más en la realidad respecto al saldo de la app.";
    // The amount goes in without its sign because the chosen sentence already says more or less: a
    // difference of -50 on a cash account reads as 50 "menos".
    return Text::formatted(loc(text), { format(std::abs(*d)) });
}

QString BalanceDiscrepancyDetectorViewModel::discrepancyPillText() const
{
    const auto d = discrepancy();
    if (!d)
        return {};
    // The sign is written here and the amount formatted as absolute, so the two never show a sign
    // twice.
    return (*d > 0 ? QStringLiteral("+") : QStringLiteral("-")) + format(std::abs(*d));
}

QString BalanceDiscrepancyDetectorViewModel::adjustmentExplanation() const
{
    if (!discrepancy())
        return {};
    const double target = parsedRealValue().value_or(currentAppValue());
    return Text::formatted(loc("Si no hay movimientos pendientes que expliquen el desfase, la app creará un movimiento de ajuste de "
                               "saldo en %@ para igualar tus %@. Podrás consultarlo en tu historial y eliminarlo en cualquier "
                               "momento si fue un error."),
        { discrepancyPillText(), format(target) });
}

// Without a readable entry the target is the app's own figure. Passing that to
// applyDirectAdjustment() finds no difference and books nothing.
QVariantMap BalanceDiscrepancyDetectorViewModel::diagnosis() const
{
    const auto d = discrepancy();
    return {
        { QStringLiteral("pillText"), discrepancyPillText() },
        { QStringLiteral("negative"), d && *d < 0 },
        { QStringLiteral("message"), diagnosisMessage() },
        { QStringLiteral("explanation"), adjustmentExplanation() },
        { QStringLiteral("target"), parsedRealValue().value_or(currentAppValue()) },
    };
}

// --- Candidates ---

QList<DiscrepancyCandidateItem> BalanceDiscrepancyDetectorViewModel::allCandidatesList() const
{
    // Exact matches come first, then combinations, then the rest; selectedCandidates() keeps this
    // order.
    return m_result.exactMatches + m_result.combinationMatches + m_result.otherCandidates;
}

// The result follows the order of the list, not the order of ticking. Ids left over from an
// earlier analysis match nothing in the list and so have no effect.
QList<DiscrepancyCandidateItem> BalanceDiscrepancyDetectorViewModel::selectedIn(const QList<DiscrepancyCandidateItem>& list) const
{
    QList<DiscrepancyCandidateItem> out;
    for (const DiscrepancyCandidateItem& c : list)
        if (m_selectedIds.contains(c.id))
            out.append(c);
    return out;
}

QList<DiscrepancyCandidateItem> BalanceDiscrepancyDetectorViewModel::selectedCandidates() const
{
    return selectedIn(allCandidatesList());
}

// Combinations count only when there is no exact match. The reference points into m_result, so it
// must not be held across a runAnalysis(), which replaces the lists.
const QList<DiscrepancyCandidateItem>& BalanceDiscrepancyDetectorViewModel::matchingList() const
{
    return m_result.exactMatches.isEmpty() ? m_result.combinationMatches : m_result.exactMatches;
}

bool BalanceDiscrepancyDetectorViewModel::hasMatchingCandidates() const
{
    return !m_result.exactMatches.isEmpty() || !m_result.combinationMatches.isEmpty() || !m_result.otherCandidates.isEmpty();
}

QString BalanceDiscrepancyDetectorViewModel::formatShortDate(Date date)
{
    return capitalizingFirstLetterOfMonths(formattedDate(date, DateTextStyle::Abbreviated));
}

QVariantList BalanceDiscrepancyDetectorViewModel::rows(const QList<DiscrepancyCandidateItem>& list) const
{
    QVariantList out;
    for (const DiscrepancyCandidateItem& c : list) {
        // Date texts are cached by candidate id, since rows are rebuilt at each toggle. refetch()
        // empties the cache so a movement whose date was edited is not shown with the old one.
        auto date = m_dateTexts.find(c.id);
        if (date == m_dateTexts.end())
            date = m_dateTexts.insert(c.id, formatShortDate(c.date));
        out.append(QVariantMap {
            { QStringLiteral("id"), c.id },
            { QStringLiteral("title"), c.title },
            { QStringLiteral("reason"), c.reason },
            { QStringLiteral("dateText"), *date },
            { QStringLiteral("amountText"), format(c.amount) },
            { QStringLiteral("selected"), m_selectedIds.contains(c.id) },
        });
    }
    return out;
}

QVariantMap BalanceDiscrepancyDetectorViewModel::matchingBlock() const
{
    // Only ticked rows count: with 30 and 20 ticked and 15 not, the button shows 50.
    double total = 0;
    for (const DiscrepancyCandidateItem& c : selectedIn(matchingList()))
        total += c.amount;
    return {
        { QStringLiteral("heading"),
            m_result.exactMatches.isEmpty() ? loc("Combinación encontrada que cuadra:") : loc("¡Coincidencia exacta encontrada!") },
        { QStringLiteral("rows"), rows(matchingList()) },
        { QStringLiteral("buttonText"), Text::formatted(loc("Confirmar seleccionados (%@)"), { format(total) }) },
    };
}

QVariantMap BalanceDiscrepancyDetectorViewModel::otherBlock() const
{
    const QList<DiscrepancyCandidateItem> selected = selectedIn(m_result.otherCandidates);
    double total = 0;
    for (const DiscrepancyCandidateItem& c : selected)
        total += c.amount;
    // The button text is built in two passes: the count picks the singular or plural form and
    // fills in the number, then the total replaces the remaining placeholder. With nothing ticked
    // it is empty.
    return {
        { QStringLiteral("toggleText"),
            Text::formatted(loc("Otros movimientos sin confirmar (%d)"), { QString::number(m_result.otherCandidates.size()) }) },
        { QStringLiteral("rows"), rows(m_result.otherCandidates) },
        { QStringLiteral("buttonText"),
            selected.isEmpty() ? QString()
                               : Text::formatted(Text::counted(loc("{count, plural, one {Confirmar # movimiento (%@)} other {Confirmar # movimientos (%@)}}"), selected.size()), { format(total) }) },
    };
}

// --- Entry ---

void BalanceDiscrepancyDetectorViewModel::setRealValueString(const QString& text)
{
    // Writing the same text again would rerun the analysis, which can overwrite the ticks the user
    // has changed since.
    if (text == m_realValueString)
        return;
    m_realValueString = text;
    // The entry and the difference are announced before the analysis; runAnalysis() then signals
    // again once the candidates fit the new value.
    emit realValueStringChanged();
    emit figuresChanged();
    runAnalysis();
}

void BalanceDiscrepancyDetectorViewModel::clearRealValue()
{
    setRealValueString(QString());
}

void BalanceDiscrepancyDetectorViewModel::fillZeroDebt()
{
    // Zero stands for "nothing owed", which only fits a card or a loan; other accounts are left
    // untouched, without the haptic.
    if (!isLiability())
        return;
    setRealValueString(QStringLiteral("0"));
    m_services.get().lightImpact();
}

void BalanceDiscrepancyDetectorViewModel::copyFromApp()
{
    // Two decimals, a point, no grouping, whatever the locale.
    char buffer[64];
    // For example, -1234.5 becomes "-1234.50". Rounding moves the value by at most 0.005, which
    // stays under the 0.01 threshold. A value too long for the buffer leaves the entry as it was.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, currentAppValue(), std::chars_format::fixed, 2);
    if (result.ec == std::errc())
        setRealValueString(QString::fromLatin1(buffer, int(result.ptr - buffer)));
    m_services.get().lightImpact();
}

// --- Analysis and selection ---

void BalanceDiscrepancyDetectorViewModel::runAnalysis()
{
    if (!m_account)
        return;
    // Without a readable entry the search runs with a difference of 0. The movements used are
    // those of the last refetch, so after a store change the refetch must come first.
    m_result = m_engine.get().discrepancies().detectCandidates(m_account, m_transactions, discrepancy().value_or(0));
    const QList<DiscrepancyCandidateItem>& match = matchingList();
    // A new match replaces the whole selection, including ticks made by hand. Without a match the
    // old ids stay, and those that are no longer listed are ignored by selectedIn().
    if (!match.isEmpty()) {
        // A purchase to delete is offered, never chosen for the person.
        m_selectedIds.clear();
        for (const DiscrepancyCandidateItem& c : match)
            if (c.actionType != DiscrepancyActionType::deleteUnconfirmedTransaction)
                m_selectedIds.insert(c.id);
    }
    emit candidatesChanged();
    emit figuresChanged();
}

void BalanceDiscrepancyDetectorViewModel::toggleCandidate(const QString& id)
{
    if (m_selectedIds.contains(id))
        m_selectedIds.remove(id);
    else
        m_selectedIds.insert(id);
    // Ticking changes the rows and their totals and also whether saving is possible, so both
    // signals are needed.
    emit candidatesChanged();
    emit figuresChanged();
    m_services.get().lightImpact();
}

void BalanceDiscrepancyDetectorViewModel::toggleOtherCandidates()
{
    m_showAllOtherCandidates = !m_showAllOtherCandidates;
    emit showAllOtherCandidatesChanged();
}

// --- Actions ---

QString BalanceDiscrepancyDetectorViewModel::pendingDeletionMessage() const
{
    if (m_pending == Pending::none)
        return {};
    // Counts only the deletions among the waiting candidates: three candidates with one deletion
    // give a message about one movement.
    qsizetype count = 0;
    for (const DiscrepancyCandidateItem& c : m_pendingCandidates)
        if (c.actionType == DiscrepancyActionType::deleteUnconfirmedTransaction)
            ++count;
    return Text::counted(loc("{count, plural, one {Se eliminará # movimiento registrado en la app que tu banco no muestra. ¿Continuar?} other {Se eliminarán # movimientos registrados en la app que tu banco no muestra. ¿Continuar?}}"), count);
}

// Returns true when the question was raised, and the caller must then stop. The action resumes in
// confirmPendingDeletion().
bool BalanceDiscrepancyDetectorViewModel::askBeforeDeleting(Pending action, const QList<DiscrepancyCandidateItem>& candidates)
{
    const bool deletes = std::any_of(candidates.cbegin(), candidates.cend(),
        [](const DiscrepancyCandidateItem& c) { return c.actionType == DiscrepancyActionType::deleteUnconfirmedTransaction; });
    if (!deletes)
        return false;
    m_pending = action;
    // The list is copied, so what gets confirmed is what was chosen when the question appeared,
    // whatever is ticked meanwhile.
    m_pendingCandidates = candidates;
    emit processingChanged();
    return true;
}

void BalanceDiscrepancyDetectorViewModel::confirmPendingDeletion()
{
    // Copied to locals because the members are cleared before the work starts; the question is
    // then closed before resolve() or save() emits its own signals. With nothing pending, neither
    // branch runs.
    const Pending action = m_pending;
    const QList<DiscrepancyCandidateItem> candidates = m_pendingCandidates;
    m_pending = Pending::none;
    m_pendingCandidates.clear();
    emit processingChanged();
    if (action == Pending::confirm)
        resolve(candidates);
    else if (action == Pending::save)
        save(candidates);
}

void BalanceDiscrepancyDetectorViewModel::cancelPendingDeletion()
{
    if (m_pending == Pending::none)
        return;
    m_pending = Pending::none;
    m_pendingCandidates.clear();
    emit processingChanged();
}

void BalanceDiscrepancyDetectorViewModel::confirmMatching()
{
    confirmSelectedCandidates(selectedIn(matchingList()));
}

void BalanceDiscrepancyDetectorViewModel::confirmOther()
{
    confirmSelectedCandidates(selectedIn(m_result.otherCandidates));
}

// Both confirm buttons end here, each with its own ticked rows only. Ticks in the other block are
// left for handlePrimaryAction(), which takes all of them.
void BalanceDiscrepancyDetectorViewModel::confirmSelectedCandidates(const QList<DiscrepancyCandidateItem>& candidates)
{
    if (candidates.isEmpty() || !actionsEnabled())
        return;
    if (!askBeforeDeleting(Pending::confirm, candidates))
        resolve(candidates);
}

void BalanceDiscrepancyDetectorViewModel::resolve(const QList<DiscrepancyCandidateItem>& candidates)
{
    if (!m_context || !m_account)
        return;
    // Checked before the processing flag is set, so a refusal has no flag to reset.
    if (refusedForGoneMovements(candidates))
        return;
    setProcessing(true);
    const bool saved = m_engine.get().discrepancies().resolveCandidates(candidates, m_account, m_transactions, *m_context);
    // Needed on success and on failure alike, because both paths go on to runAnalysis(), which
    // reads the fetched movements.
    refetch();
    if (!saved) {
        fail();
        return;
    }
    m_services.get().successNotification();
    showToast(loc("¡Movimientos confirmados exitosamente!"));
    // The sheet stays open after a confirm, unlike after save(), so the analysis runs again to
    // show what is left.
    runAnalysis();
    setProcessing(false);
}

void BalanceDiscrepancyDetectorViewModel::handlePrimaryAction()
{
    if (!actionsEnabled() || !canSaveOrAdjust())
        return;
    const QList<DiscrepancyCandidateItem> selected = selectedCandidates();
    if (!askBeforeDeleting(Pending::save, selected))
        save(selected);
}

// Works in two steps: the chosen candidates are resolved first, then any gap that remains is
// booked as an adjustment. Each step is saved by its own engine call, so a failure in the second
// does not undo the first.
void BalanceDiscrepancyDetectorViewModel::save(const QList<DiscrepancyCandidateItem>& candidates)
{
    if (!m_context || !m_account)
        return;
    if (refusedForGoneMovements(candidates))
        return;
    setProcessing(true);
    const FinanceManager& engine = m_engine.get();
    bool resolved = false;
    if (!candidates.isEmpty()) {
        const bool saved = engine.discrepancies().resolveCandidates(candidates, m_account, m_transactions, *m_context);
        // The second step measures the gap from these renewed movements; with the old ones it
        // would book again what was just confirmed.
        refetch();
        if (!saved) {
            fail();
            return;
        }
        resolved = true;
    }
    bool booked = false;
    // The account is checked again because the refetch above may have found it gone. Example: the
    // app shows 1000, the real value is 900, and confirming a 60 expense brings the app to 940, so
    // only the remaining 40 is adjusted.
    if (const auto real = parsedRealValue(); real && m_account) {
        // The movements as they stand after the resolution: what it confirmed counts once.
        if (meetsThreshold(*real - appFigure(m_account, m_transactions))) {
            // The engine receives the target balance, not the difference.
            const bool saved = engine.discrepancies().applyDirectBalanceAdjustment(m_account, *real, m_transactions, *m_context);
            refetch();
            if (!saved) {
                fail();
                return;
            }
            booked = true;
        }
    }
    if (resolved || booked)
        m_services.get().successNotification();
    if (booked)
        showToast(resolved ? loc("¡Movimientos confirmados y ajuste registrado exitosamente!")
                           : loc("¡Movimiento de ajuste registrado exitosamente!"));
    else if (resolved)
        showToast(loc("¡Movimientos confirmados! No quedó diferencia por ajustar."));
    else
        showToast(loc("No había diferencia por ajustar."));
    // The processing flag stays set on success, and the toast remains readable until the timer
    // dismisses the sheet.
    closeAfter(m_timings.saveCloseMs);
}

// Goes straight to the given target and resolves no candidates, whatever is ticked. It uses the
// engine's finer limit: a gap of 0.005 is booked here, whereas save() treats it as no difference.
void BalanceDiscrepancyDetectorViewModel::applyDirectAdjustment(double targetReal)
{
    if (!actionsEnabled() || !m_context || !m_account || !std::isfinite(targetReal))
        return;
    setProcessing(true);
    // The engine books nothing within 0.001; say so instead of claiming a booking.
    if (std::abs(targetReal - appFigure(m_account, m_transactions)) <= 0.001) {
        showToast(loc("No había diferencia por ajustar."));
        closeAfter(m_timings.adjustmentCloseMs);
        return;
    }
    const bool saved = m_engine.get().discrepancies().applyDirectBalanceAdjustment(m_account, targetReal, m_transactions, *m_context);
    refetch();
    if (!saved) {
        fail();
        return;
    }
    m_services.get().successNotification();
    showToast(loc("¡Movimiento de ajuste registrado exitosamente!"));
    closeAfter(m_timings.adjustmentCloseMs);
}

// Returns true when the action must stop. The check uses the movements of the last refetch, and
// the error text is set here so callers simply return.
bool BalanceDiscrepancyDetectorViewModel::refusedForGoneMovements(const QList<DiscrepancyCandidateItem>& candidates)
{
    // A confirm covers every movement chosen or none: one deleted meanwhile stops it whole.
    if (stillStored(candidates).size() == candidates.size())
        return false;
    qCWarning(lcDiscrepancy) << "A chosen movement is no longer stored; nothing was confirmed";
    m_errorMessage = loc("Un movimiento elegido ya no existe: no se confirmó ninguno. Revisa la selección.");
    emit errorChanged();
    // Rebuilds the candidates from the current movements, so the vanished one is not offered
    // again.
    runAnalysis();
    return true;
}

// Shared end of the failed engine calls. Callers refetch first, since the analysis below must see
// the movements as they are stored now.
void BalanceDiscrepancyDetectorViewModel::fail()
{
    // The engine rolled the context back and logged the error.
    qCWarning(lcDiscrepancy) << "A discrepancy correction could not be saved";
    m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
    emit errorChanged();
    setProcessing(false);
    // What an earlier step of Save did confirm stays saved: it must not be offered again.
    runAnalysis();
}

void BalanceDiscrepancyDetectorViewModel::dismissError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorChanged();
}

void BalanceDiscrepancyDetectorViewModel::showToast(const QString& message)
{
    m_successMessage = message;
    m_showSuccessBanner = true;
    emit toastChanged();
    // Each toast schedules its own hide; an earlier one is not cancelled, so a second toast
    // within the time leaves with the first one's.
    auto* hide = new QTimer(this);
    hide->setSingleShot(true);
    connect(hide, &QTimer::timeout, this, [this, hide] {
        // Each timer removes itself after firing. One that finds the banner already hidden returns
        // before signalling; timers still waiting are destroyed with this object, their parent.
        hide->deleteLater();
        if (!m_showSuccessBanner)
            return;
        m_showSuccessBanner = false;
        emit toastChanged();
    });
    hide->start(m_timings.toastMs);
}

void BalanceDiscrepancyDetectorViewModel::setProcessing(bool processing)
{
    if (m_isProcessing == processing)
        return;
    m_isProcessing = processing;
    emit processingChanged();
}

void BalanceDiscrepancyDetectorViewModel::closeAfter(int milliseconds)
{
    // Starting a running single-shot timer restarts it, so the latest call decides when the sheet
    // closes.
    m_closeTimer->start(milliseconds);
}

void BalanceDiscrepancyDetectorViewModel::cancel()
{
    dismiss();
}

void BalanceDiscrepancyDetectorViewModel::dismiss()
{
    // Reached from the cancel button, the timer, a vanished account and a destroyed context,
    // possibly more than once. The timer is stopped each time, but the signals go out only on the
    // first call.
    m_closeTimer->stop();
    if (m_isDismissed)
        return;
    m_isDismissed = true;
    emit isDismissedChanged();
    emit processingChanged();
}

#include "moc_BalanceDiscrepancyDetectorViewModel.cpp"
