/*
 * Turns the screen's state into ready values for the account pill, the period capsule and the
 * filter menu, and turns their taps into changes of that state. Every signal followed here ends in
 * refresh, which reads all inputs again and compares them with the stored values. The tap methods
 * do not touch those stored values: they write to the screen's search, frame or presentation
 * state. Without a screen, refresh falls back to defaults and the tap methods do nothing.
 */
#include "Views/Home/Controls/DashboardAccountBarController.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

// Month mode ignores start and end, and range mode ignores month, so a change to dates that are
// not in use leaves the key the same.
QString DashboardAccountBarController::periodIdentityKey(bool isDateRangeMode, Date month, Date start, Date end)
{
    if (!isDateRangeMode)
        return DashboardDerived::secondsText(month);
    return DashboardDerived::secondsText(start) + QLatin1Char('_') + DashboardDerived::secondsText(end);
}

DashboardAccountBarController::DashboardAccountBarController(QObject* parent)
    : DashboardSection(parent)
{
    Styling::followAppearance(*this, [this] { refresh(); });
    ServicesLookup::followLanguage(*this, [this] { refresh(); });
    // Fills the values once without waiting for a signal, so the title, icon and accent are set
    // before a screen is attached.
    refresh();
}

void DashboardAccountBarController::screenAttached(DashboardState* screen)
{
    if (screen) {
        // One slot serves all these signals because refresh reads everything again. A new input
        // read there also needs its signal connected here, or the bar keeps the old value until
        // another signal arrives.
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::carouselChanged, &DashboardState::figuresChanged,
                 &DashboardState::preferencesChanged, &DashboardState::periodChanged,
                 &DashboardState::recomputed })
            connect(screen, changed, this, &DashboardAccountBarController::refresh);
        connect(screen->search(), &DashboardSearchState::selectedFilterChanged, this, &DashboardAccountBarController::refresh);
        connect(screen->frame(), &DashboardFrameState::showingAccountPickerDropdownChanged, this,
            &DashboardAccountBarController::refresh);
    }
    // Runs for a null screen too, which puts the bar back to its defaults.
    refresh();
}

void DashboardAccountBarController::refresh()
{
    const DashboardState* s = screen();
    const bool dark = Styling::isDark(this);
    const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
    const QString theme = s ? s->appThemeColor() : QString::fromLatin1(HexColor::defaultThemeHex);
    // Has to come before the pill is worked out: m_accent is the mark's colour while no account is
    // in front.
    assign(m_accent, HexColor::adaptiveThemeAccent(theme, scheme), &DashboardAccountBarController::accentChanged);

    // Pill: the account at the carousel's whole position, or every account.
    const double progress = s ? s->carouselProgress() : -1;
    const int index = DashboardLayoutController::cardIndex(progress);
    // The bounds are checked before at(), which needs a valid index. Example with three accounts:
    // a progress of -1 fails the -0.5 test and means all accounts, and an index of 3 fails the
    // size test.
    const bool active = s && progress >= -0.5 && index >= 0 && index < s->sortedDashboardAccounts().size();
    const FinanceAccount* account = active ? s->sortedDashboardAccounts().at(index) : nullptr;
    QString title = loc("Todos");
    QString icon = QStringLiteral("tray.full.fill");
    QColor mark = m_accent;
    // Stays an invalid colour when no account is in front; m_pillTinted tells readers whether
    // there is a tint to draw.
    QColor tint;
    if (account) {
        title = account->name;
        icon = account->icon;
        mark = HexColor::fromHex(account->colorHex);
        tint = HexColor::withOpacity(mark, dark ? darkTintOpacity : lightTintOpacity);
    }
    if (index != m_activeIndex || active != m_isAccountActive || title != m_pillTitle || icon != m_pillIcon
        || mark != m_pillMarkColor || bool(account) != m_pillTinted || tint != m_pillTint) {
        // All seven values are stored before the one signal they share, so a reader reacting to it
        // never sees a new title beside an old icon.
        m_activeIndex = index;
        m_isAccountActive = active;
        m_pillTitle = title;
        m_pillIcon = icon;
        m_pillMarkColor = mark;
        m_pillTinted = account != nullptr;
        m_pillTint = tint;
        emit accountChanged();
    }
    assign(m_pickerOpen, s && s->frame()->showingAccountPickerDropdown(),
        &DashboardAccountBarController::pickerOpenChanged);

    // Period capsule.
    const DashboardDerivedInput in = s ? s->derivedInput() : DashboardDerivedInput {};
    const QString full = s ? DashboardDerived::currentPeriodDateString(in) : QString();
    const QString abbreviated = s ? DashboardDerived::abbreviatedPeriodDateString(in) : QString();
    const QString compact = s ? DashboardDerived::compactPeriodDateString(in) : QString();
    const QString key = s ? periodIdentityKey(s->isDateRangeMode(), s->selectedMonth(), s->startDate(), s->endDate()) : QString();
    // With no screen this is true, the same as the member's initial value.
    const bool forward = !s || DashboardDerived::periodSlidesForward(s->monthTransitionDirection());
    if (full != m_full || abbreviated != m_abbreviated || compact != m_compact || key != m_periodKey
        || forward != m_slidesForward) {
        m_full = full;
        m_abbreviated = abbreviated;
        m_compact = compact;
        m_periodKey = key;
        m_slidesForward = forward;
        emit periodChanged();
    }
    const bool accrual = s && s->isAccrual();
    assign(m_isAccrual, accrual, &DashboardAccountBarController::basisChanged);

    // Filter menu.
    const QString filter = s ? s->search()->selectedFilterRaw() : QString();
    // The choices depend on the accounting basis as well as on the filter, so a change of basis
    // alone can alter the list. Without a screen they are those of the cash basis with no filter
    // chosen.
    const QVariantList items = MovementListModel::filterChoices(
        accrual ? AccountingBasis(AccountingBasis::accrual).rawValue() : AccountingBasis(AccountingBasis::cash).rawValue(), filter);
    // The negation binds before the comparison: this asks whether "a filter is set" differs from
    // the stored flag.
    if (items != m_filterItems || !filter.isEmpty() != m_filterActive) {
        m_filterItems = items;
        m_filterActive = !filter.isEmpty();
        emit filterChanged();
    }
}

void DashboardAccountBarController::togglePicker()
{
    DashboardState* s = screen();
    if (!s)
        return;
    s->services().lightImpact();
    // Only the frame's flag is flipped. Its change signal is connected to refresh, which then
    // updates m_pickerOpen.
    s->frame()->setShowingAccountPickerDropdown(!s->frame()->showingAccountPickerDropdown());
}

void DashboardAccountBarController::tapPeriod()
{
    DashboardState* s = screen();
    // Under the cash basis a tap does nothing.
    if (!s || !s->isAccrual())
        return;
    // Set, never toggled: a tap while the picker is up leaves it up.
    s->presentation()->setShowingMonthPicker(true);
    s->notifyPresentationChanged();
}

void DashboardAccountBarController::chooseFilter(const QString& value)
{
    DashboardState* s = screen();
    if (!s)
        return;
    // An unknown text is no choice; "" switches the filter off.
    if (!value.isEmpty() && !TransactionType::fromRawValue(value))
        return;
    // The search state owns the filter; its selectedFilterChanged signal is connected to refresh,
    // which rebuilds the menu and the active flag.
    s->search()->setSelectedFilterRaw(value);
}

#include "moc_DashboardAccountBarController.cpp"
