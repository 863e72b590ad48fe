/*
 * Turns the attached screen's state into stored values for the home header and announces them
 * through signals. A full refresh has two halves: the figures half counts the reviews, finds the
 * account in front and rebuilds the pending list and summary when a composed key differs, then the
 * layout half derives the visibility flags. The figures go first because the layout reads the
 * review count and the active index they leave behind. Signals from the screen, its simulation,
 * the language and the masking start a full refresh, while some screen signals need the layout
 * alone. Picking, ordering and margins are delegated to DashboardHeaderRules.
 */
#include "Views/Home/Header/DashboardDarkHeaderController.h"

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Header/DashboardHeaderRules.h"
#include "Views/Styling/ServicesLookup.h"

using namespace DashboardHeaderRules;

namespace {

// Builds one summary column as a map whose keys are the names QML reads, so renaming a key here
// means renaming it in the view too. The icon has to be Latin-1 text, as it is converted with
// fromLatin1.
QVariantMap column(const char* icon, const QString& iconColor, const QString& title, const QString& text, const QString& amountColor,
    const QString& titleColor)
{
    return { { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("iconColor"), iconColor },
        { QStringLiteral("title"), title }, { QStringLiteral("text"), text }, { QStringLiteral("amountColor"), amountColor },
        { QStringLiteral("titleColor"), titleColor } };
}

// Bridges the `const char*` colours of the rules to the QString that `column` takes.
QString hex(const char* color)
{
    return QString::fromLatin1(color);
}

// The column titles of the card forms: yellow at 0.9 when simulated, white at 0.75.
QString labelColor(bool simulated)
{
    // These strings put the alpha first (#AARRGGBB): E6 is 230 of 255, about 0.9, and BF is 191 of
    // 255, about 0.75.
    return simulated ? QStringLiteral("#E6FFD60A") : QStringLiteral("#BFFFFFFF");
}

} // namespace

// Both followers run the full refresh. The locale name and the masking flag are parts of the
// evaluation key, so switching either gets past the early return in `refreshFigures` and the
// formatted amounts are rebuilt.
DashboardDarkHeaderController::DashboardDarkHeaderController(QObject* parent)
    : DashboardSection(parent)
{
    // The summary's titles and amounts are written in the app language, masked or not.
    ServicesLookup::followLanguage(*this, [this] { refresh(); });
    ServicesLookup::followMasking(*this, [this] { refresh(); });
}

// Subscribes to the new screen and fills the values at once, without waiting for its first signal.
// With a null screen nothing is connected and the closing refresh falls back to the screenless
// values.
void DashboardDarkHeaderController::screenAttached(DashboardState* screen)
{
    // Both markers are reset because another screen may happen to carry the same revisions and
    // versions; without this its figures could be taken for the ones already worked out.
    m_evaluationKey.clear();
    m_reviewsRevision = -1;
    if (screen) {
        // A change of the store is followed by its recompute's figures: the layout waits for them.
        connect(screen, &DashboardState::stateChanged, this, [this] {
            if (!this->screen()->figuresBehindStore())
                refreshLayout();
        });
        // New figures can change the alert count, which only the layout reads, so the heavier half
        // is not run from here.
        connect(screen, &DashboardState::figuresChanged, this, &DashboardDarkHeaderController::refreshLayout);
        // The list's revision moves before the refresh that reads it.
        connect(screen, &DashboardState::movementListChanged, this, [this] { ++m_listRevision; });
        // `movementListChanged` is connected twice on purpose: Qt calls slots in the order they
        // were connected, so the counter above has moved by the time this refresh builds its key.
        // Swapping the two would make the refresh see the old key and return early.
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::recomputed, &DashboardState::movementListChanged,
                 &DashboardState::preferencesChanged, &DashboardState::carouselChanged,
                 &DashboardState::periodChanged })
            connect(screen, changed, this, &DashboardDarkHeaderController::refresh);
        // The counter and the refresh share one slot, so the key is sure to differ when the
        // refresh compares it.
        connect(&screen->simulation(), &SimulationEnvironment::changed, this, [this] {
            ++m_simulationRevision;
            refresh();
        });
    }
    refresh();
}

// Only the top spacer depends on this flag, so the layout is refreshed and the figures are left
// alone. Setting the same value again emits nothing.
void DashboardDarkHeaderController::setForceShowAllDetails(bool force)
{
    if (force == m_forceShowAllDetails)
        return;
    m_forceShowAllDetails = force;
    emit forceShowAllDetailsChanged();
    refreshLayout();
}

// The order matters: `refreshLayout` uses `m_walletReviewCount` and `m_activeIndex`, which
// `refreshFigures` updates. The other way round, the banner and the cards row would follow the
// previous values.
void DashboardDarkHeaderController::refresh()
{
    refreshFigures();
    refreshLayout();
}

// Works out the visibility flags from the live screen and the last figures. Without a screen the
// cards count as collapsed and the alerts as zero, so the spacer (unless forced away) and the
// summary block show.
void DashboardDarkHeaderController::refreshLayout()
{
    DashboardState* s = screen();
    const bool expanded = s && s->frame()->showExpandedCards();
    // The alerts are counted over the screen's figures, from its first recompute on.
    const int alerts = s && s->dataVersion() > 0 ? s->totalAlertsCount() : 0;
    assign(m_showsTopSpacer, !expanded && !m_forceShowAllDetails, &DashboardDarkHeaderController::showsTopSpacerChanged);
    // The spacer's height follows the alerts even while it is hidden: two alerts give 44, none
    // gives 32.
    assign(m_topSpacerHeight, alerts > 0 ? 44.0 : 32.0, &DashboardDarkHeaderController::topSpacerHeightChanged);
    assign(m_showsAlerts, !expanded && alerts > 0, &DashboardDarkHeaderController::showsAlertsSectionChanged);
    assign(m_showsWalletBanner, !expanded && m_walletReviewCount > 0, &DashboardDarkHeaderController::showsWalletBannerChanged);
    assign(m_showsSummaryBlock, !expanded, &DashboardDarkHeaderController::showsSummaryBlockChanged);
    // `m_activeIndex` can be -1 or lie past the end of a list that has shrunk; `accountAt` answers
    // null for both, which reads as no active account.
    const bool active = s && accountAt(m_activeIndex, s->sortedDashboardAccounts());
    // A missing screen passes -1 as the progress, which lies left of the -0.5 limit and so shows
    // the cards row.
    assign(m_showsSummaryCardsRow, DashboardHeaderRules::showsSummaryCardsRow(s ? s->carouselProgress() : -1, active),
        &DashboardDarkHeaderController::showsSummaryCardsRowChanged);
    assign(m_simulationActive, s && s->simulation().isSimulationActive(), &DashboardDarkHeaderController::simulationActiveChanged);
}

// Rebuilds the pending list and the account summary, but only when something they depend on has
// moved. The review count sits outside that key and has its own revision check, so it can change
// while the rest is kept.
void DashboardDarkHeaderController::refreshFigures()
{
    DashboardState* s = screen();
    const int index = s ? DashboardHeaderRules::activeIndex(s->carouselProgress()) : -1;
    // The movements waiting for review are counted once per change of the store.
    if (s && s->storeRevision() != m_reviewsRevision) {
        // The revision is noted before the count, and later refreshes at the same store revision
        // skip `bellReviews` altogether.
        m_reviewsRevision = s->storeRevision();
        assign(m_walletReviewCount, int(s->bellReviews().size()), &DashboardDarkHeaderController::walletReviewCountChanged);
    }
    // Everything the list and the summary read: the recompute's result and what it was made
    // for (a change of the store is followed by its recompute). Nothing is worked out again
    // while it holds.
    const QString key = s ? QStringList { QString::number(s->dataVersion()), QString::number(m_listRevision),
        QString::number(m_simulationRevision), QString::number(index), s->basisRaw(),
        QString::number(s->includeVariableIncomeInAccrual()), QString::number(s->showVariableEstimates()),
        QString::number(s->selectedMonthSeconds()), appQtLocale().name(),
        QString::number(Currency::isPrivacyMaskingEnabled()) }
                                .join(QLatin1Char('|'))
                          : QString();
    // A null stored key means nothing has been evaluated since the screen was attached, so the
    // first pass is never skipped. An input that affects the list or the summary must be part of
    // the key, or its change is lost here.
    if (!m_evaluationKey.isNull() && key == m_evaluationKey)
        return;
    m_evaluationKey = key.isNull() ? QStringLiteral("") : key;
    assign(m_activeIndex, index, &DashboardDarkHeaderController::activeIndexChanged);
    if (!s) {
        m_pending.clear();
        m_summary = {};
        return;
    }
    // Counts real evaluations: neither a pass stopped by an equal key nor one without a screen
    // gets this far.
    ++m_evaluations;

    const Calendar calendar = Calendar::current();
    // The account is null when the hero is in front (index -1); the pending list is then built
    // over all accounts.
    FinanceAccount* account = accountAt(index, s->sortedDashboardAccounts());
    PendingListInput pendingInput;
    pendingInput.virtualTransactions = s->virtualTransactions();
    pendingInput.filteredVariableEstimates = s->filteredVariableEstimates();
    pendingInput.activeAccount = account;
    pendingInput.basis = s->basis();
    pendingInput.includeVariableIncomeInAccrual = s->includeVariableIncomeInAccrual();
    m_pending = DashboardHeaderRules::pendingList(pendingInput, calendar, Date::now());
    QStringList ids;
    ids.reserve(m_pending.size());
    for (const VirtualTransaction& entry : std::as_const(m_pending))
        ids.append(entry.id);
    // Told even when the ids stayed: the occurrences copied from the list before point into the
    // recompute result this one replaced, whose movements are gone.
    m_pendingKey = ids.join(QLatin1Char('\n'));
    emit pendingChanged();
    // Both the summary and the columns below come from the same `index` as the list, so the parts
    // of the header describe the same card.
    m_summary = s->computeActiveSummary(index);

    // The account summary card.
    const SummaryForm form = DashboardHeaderRules::summaryForm(account, s->basis());
    assign(m_showsAccountSummaryCard, account != nullptr, &DashboardDarkHeaderController::showsAccountSummaryCardChanged);
    QVariantList columns;
    QString formName;
    QString accent;
    if (account) {
        accent = account->colorHex;
        const QString code = account->currencyCode;
        // The amounts are written in the account's own currency. The lambda holds `code` by
        // reference, so it must not outlive this block.
        const auto money = [&code](double amount) { return Currency::format(amount, code); };
        // This is false for accounts that are not credit cards, which is why the income and
        // expense form below uses fixed colours.
        const bool simulated = isCardSimulated(account, s->simulation(), s->selectedMonth(), s->cachedCardData(), calendar);
        const QString label = labelColor(simulated);
        const QString yellow = hex(Colors::yellow);
        switch (form) {
        case SummaryForm::cardPayments: {
            formName = QStringLiteral("cardPayments");
            const auto found = s->cachedCardData().constFind(account->id);
            // A card without cached data gives an empty optional, and `paymentDueFigure` then has
            // no figure of the card to fall back on.
            const std::optional<CardFinancialData> data
                = found != s->cachedCardData().constEnd() ? std::optional<CardFinancialData>(*found) : std::nullopt;
            columns = { column("checkmark.circle.fill", hex(Colors::green), loc(QStringLiteral("Pagos realizados")), money(m_summary.income),
                            simulated ? yellow : hex(Colors::green), label),
                column("clock.fill", hex(Colors::orange), loc(QStringLiteral("Pagos pendientes")),
                    money(paymentDueFigure(simulated, m_summary.pendingPayment, data)), simulated ? yellow : hex(Colors::orange), label) };
            break;
        }
        case SummaryForm::cardMonth:
            formName = QStringLiteral("cardMonth");
            columns = { column("arrow.up.circle.fill", hex(Colors::green), loc(QStringLiteral("Abonos")), money(m_summary.income),
                            simulated ? yellow : hex(Colors::green), label),
                column("checkmark.circle.fill", hex(Colors::red), loc(QStringLiteral("Gastos confirmados")), money(m_summary.confirmedExpense),
                    simulated ? yellow : hex(Colors::red), label),
                column("clock.fill", hex(Colors::orange), loc(QStringLiteral("Gastos por confirmar")), money(m_summary.pendingExpense),
                    simulated ? yellow : hex(Colors::orange), label),
                column("equal.circle.fill", hex(Colors::projected), loc(QStringLiteral("Total proyectado")),
                    money(m_summary.totalProjectedExpense), simulated ? yellow : hex(Colors::projected), label) };
            break;
        // `none` is listed to complete the switch: `summaryForm` returns it only for a null
        // account, which the surrounding test excludes.
        case SummaryForm::incomeExpense:
        case SummaryForm::none: {
            formName = QStringLiteral("incomeExpense");
            // The words of the account's detail for the figures it reads from there.
            const std::optional<AccountDetail::MonthFigures> month = s->accountMonth(account);
            // If the screen has no month figures for this account, the titles fall back to the
            // localized monthly wording.
            const AccountDetail::MoneyTitles titles = month ? AccountDetail::moneyTitles(month->period)
                                                            : AccountDetail::MoneyTitles { loc(QStringLiteral("Ingresos del mes")),
                                                                  loc(QStringLiteral("Gastos del mes")) };
            columns = { column("arrow.up.circle.fill", hex(Colors::green), titles.income, money(m_summary.income), hex(Colors::green),
                            QStringLiteral("#B3FFFFFF")),
                column("arrow.down.circle.fill", hex(Colors::red), titles.expense, money(m_summary.expense), hex(Colors::red),
                    QStringLiteral("#B3FFFFFF")) };
            break;
        }
        }
    }
    // These assignments stand outside the account test so that moving to the hero clears the form
    // name, the accent and the columns of the card shown before.
    assign(m_summaryForm, formName, &DashboardDarkHeaderController::summaryFormChanged);
    assign(m_accentColor, accent, &DashboardDarkHeaderController::accentColorChanged);
    assign(m_summaryColumns, columns, &DashboardDarkHeaderController::summaryColumnsChanged);
    assign(m_summaryTopMargin, summaryCardTopMargin(DashboardDerived::targetMonthCompare(s->derivedInput())),
        &DashboardDarkHeaderController::summaryTopMarginChanged);
}

QObject* DashboardDarkHeaderController::modelContextObject() const
{
    // Null without a screen, so QML bindings must allow for a missing store.
    return screen() ? screen()->modelContext() : nullptr;
}

void DashboardDarkHeaderController::openWalletReviews()
{
    if (!screen())
        return;
    // The flag is set before the notification, so whoever reacts to the signal already reads it as
    // true.
    screen()->presentation()->setShowingPendingWalletReviewsSheet(true);
    screen()->notifyPresentationChanged();
}

#include "moc_DashboardDarkHeaderController.cpp"
