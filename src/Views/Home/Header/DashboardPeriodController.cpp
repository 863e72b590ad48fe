/*
 * Keeps the period texts, the basis and the month picker's wheels in step with the dashboard
 * state, and passes the user's choices back to it. refresh rebuilds three groups of values, for
 * the period, the picker's visibility and the wheels, and signals a group when something in it
 * differs. In the picker, openPicker raises a flag, chooseMonth and chooseYear change the state's
 * working month, and accept or today leaves the outcome to the state. Without a screen the actions
 * do nothing, while refresh falls back to defaults.
 */
#include "Views/Home/Header/DashboardPeriodController.h"

#include "Platform/Calendar.h"
#include "UI/DateWheels.h"
#include "UI/DeviceDisplay.h"
#include "Views/Home/Controls/DashboardAccountBarController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"
#include "Views/Styling/DashboardFormatters.h"

DashboardPeriodController::DashboardPeriodController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardPeriodController::screenAttached(DashboardState* screen)
{
    if (screen) {
        // presentationChanged belongs here because openPicker announces its flag that way; the
        // picker's visibility is read again in refresh.
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::preferencesChanged, &DashboardState::periodChanged,
                 &DashboardState::figuresChanged, &DashboardState::presentationChanged })
            connect(screen, changed, this, &DashboardPeriodController::refresh);
    }
    // Runs for a null screen too, which empties the period text and key and hides the chevrons.
    refresh();
}

void DashboardPeriodController::refresh()
{
    DashboardState* s = screen();
    const DashboardDerivedInput in = s ? s->derivedInput() : DashboardDerivedInput {};
    const bool accrual = s && s->isAccrual();
    const QString basisRaw = in.basis.rawValue();
    const QString text = s ? DashboardDerived::currentPeriodDateString(in) : QString();
    const QString key = s ? DashboardAccountBarController::periodIdentityKey(in.isDateRangeMode, in.selectedMonth, in.startDate, in.endDate)
                          : QString();
    // The chevrons step by whole months, so they are hidden while a date range is shown.
    const bool chevrons = accrual && !in.isDateRangeMode;
    const bool forward = !s || DashboardDerived::periodSlidesForward(s->monthTransitionDirection());
    // Six values share one signal. They are all stored before it is emitted, so a listener that
    // reads several of them gets a matching set.
    if (basisRaw != m_basis || accrual != m_isAccrual || chevrons != m_showsChevrons || text != m_periodText
        || key != m_periodKey || forward != m_slidesForward) {
        m_basis = basisRaw;
        m_isAccrual = accrual;
        m_showsChevrons = chevrons;
        m_periodText = text;
        m_periodKey = key;
        m_slidesForward = forward;
        emit periodChanged();
    }
    assign(m_pickerPresented, s && s->monthPickerPresented(), &DashboardPeriodController::pickerPresentedChanged);

    // The wheels: the working month's number and year, the month names and the eleven years
    // around the current one (read anew at each change).
    const Calendar cal = Calendar::current();
    const DateComponents temp = cal.components(s ? s->tempMonth() : Date::now());
    // Month names in the app language (the month formatter's), capitalised.
    const int thisYear = cal.components(Date::now()).year.value_or(2001);
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        // The 15th exists in all twelve months and lies far from both ends, so a shift of some
        // hours cannot turn the name into a neighbour's.
        const std::optional<Date> mid = cal.date(thisYear, m, 15);
        const QString name = mid ? DashboardFormatters::format(DashboardFormatters::Kind::fullMonthOnly, *mid) : QString();
        // A missing name becomes the month's number, such as 2, so the list keeps twelve rows and
        // month m stays at index m - 1.
        names.append(name.isEmpty() ? QString::number(m) : DashboardDerived::capitalizedWords(name));
    }
    const QVariantList years = DateWheels::yearChoices(thisYear);
    const int month = temp.month.value_or(1);
    const int year = temp.year.value_or(0);
    // The lists are rebuilt on each refresh, but the wheels hear of it when a value differs;
    // otherwise a mere change of figures would signal them as well.
    if (names != m_monthNames || years != m_yearRows || month != m_tempMonthNumber || year != m_tempYear) {
        m_monthNames = names;
        m_yearRows = years;
        m_tempMonthNumber = month;
        m_tempYear = year;
        emit wheelsChanged();
    }
}

// Gives -1 when no row equals the working year.
int DashboardPeriodController::tempYearIndex() const
{
    return int(m_yearRows.indexOf(QVariant(m_tempYear)));
}

double DashboardPeriodController::sheetDetentHeight(double windowWidth, double windowHeight)
{
    const DeviceDisplay::Traits traits = DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight));
    // A corner radius of 50 gives a height of 315, one of 49 gives 300.
    return DeviceDisplay::standardSheetCornerRadius(traits) >= 50 ? 315 : 300;
}

double DashboardPeriodController::sheetTopPadding(double windowWidth, double windowHeight)
{
    return DeviceDisplay::standardSheetTopPadding(DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

double DashboardPeriodController::sheetHorizontalPadding(double windowWidth, double windowHeight)
{
    return DeviceDisplay::standardSheetHorizontalPadding(DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight)));
}

void DashboardPeriodController::setBasis(const QString& raw)
{
    if (screen())
        screen()->setBasisRaw(raw);
}

// Hands the screen's current basis to the transition, so setBasis has to come first; in the other
// order the old basis would be passed.
void DashboardPeriodController::basisSwitched()
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    screen()->handleBasisTransition(screen()->basis());
}

void DashboardPeriodController::reportSwitchFrame(const QRectF& frame)
{
    // A frame without area, as an item has before layout, is ignored, so it cannot replace a
    // usable one in the tutorial.
    if (screen() && frame.width() > 0 && frame.height() > 0)
        screen()->reportTutorialFrame(int(DashboardTutorialStep::chooseBasis), frame);
}

void DashboardPeriodController::previousMonth()
{
    if (screen())
        screen()->goToPreviousMonth();
}

void DashboardPeriodController::nextMonth()
{
    if (screen())
        screen()->goToNextMonth();
}

void DashboardPeriodController::openPicker()
{
    DashboardState* s = screen();
    // The month picker opens under accrual alone; under cash the call has no effect.
    if (!s || !s->isAccrual())
        return;
    s->presentation()->setShowingMonthPicker(true);
    s->notifyPresentationChanged();
}

void DashboardPeriodController::pickerAppeared()
{
    if (screen())
        screen()->monthPickerAppeared();
}

void DashboardPeriodController::chooseMonth(int month)
{
    // The 0 fills the part that was not chosen: March goes out as (3, 0), and chooseYear(2030) as
    // (0, 2030). The range checks keep a chosen value from being 0 itself.
    if (screen() && month >= 1 && month <= 12)
        screen()->setTempMonthComponent(month, 0);
}

void DashboardPeriodController::chooseYear(int year)
{
    if (screen() && year > 0)
        screen()->setTempMonthComponent(0, year);
}

void DashboardPeriodController::accept()
{
    if (screen())
        screen()->acceptMonthPicker();
}

void DashboardPeriodController::today()
{
    if (screen())
        screen()->monthPickerToday();
}

void DashboardPeriodController::dismissed()
{
    // If the flag is already down when the sheet reports its dismissal, nothing is written a
    // second time.
    if (screen() && screen()->presentation()->showingMonthPicker())
        screen()->setMonthPickerPresented(false);
}

#include "moc_DashboardPeriodController.cpp"
