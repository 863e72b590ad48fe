/*
 * Serves the alert strip's properties from a single chosen record. Each getter goes through
 * shownAlert(), which picks the record on the first read and keeps it until alertChanged() is
 * raised, so that the title, message and amount of one refresh describe the same alert. Changes of
 * the screen, the language and the amounts' masking all end in alertChanged(), which makes the
 * bindings read again. The user's actions are handed on to the screen and its DashboardAlerts
 * part; without a screen the getters return empty values and the actions do nothing.
 */
#include "Views/Home/Alerts/DashboardAlertsController.h"

#include <cmath>

#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Platform/Calendar.h"
#include "Platform/TextTemplate.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ServicesLookup.h"

DashboardAlertsController::DashboardAlertsController(QObject* parent)
    : DashboardSection(parent)
{
    // First of its receivers: the bindings that read the alert after a change see it anew.
    connect(this, &DashboardAlertsController::alertChanged, this, [this] { m_shownKnown = false; });
    // The texts are written when they are read, so a change of masking or language needs only the
    // signal.
    ServicesLookup::followMasking(*this, [this] { emit alertChanged(); });
    ServicesLookup::followLanguage(*this, [this] { emit alertChanged(); });
}

void DashboardAlertsController::screenAttached(DashboardState* screen)
{
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::stateChanged, &DashboardState::figuresChanged,
                 &DashboardState::presentationChanged })
            connect(screen, changed, this, &DashboardAlertsController::alertChanged);
        connect(screen->part<DashboardAlerts>(), &DashboardAlerts::errorMessageChanged, this, &DashboardAlertsController::errorMessageChanged);
    }
    // Raised for a null screen too: the bindings then empty, and the record kept from the former
    // screen is chosen anew.
    emit alertChanged();
    emit errorMessageChanged();
}

AppAlert* DashboardAlertsController::shownAlert() const
{
    const DashboardState* s = screen();
    if (!s)
        return nullptr;
    // The kept alert only while the screen still lists it: its records may have gone.
    if (m_shownKnown && (!m_shown || s->storedAlerts().contains(m_shown)))
        return m_shown;
    const DashboardAlerts& alerts = *s->part<DashboardAlerts>();
    m_shown = DashboardAlertRules::sectionAlert(s->storedAlerts(), DashboardAlertRules::liquidityAlertIds(alerts.liquidityAlerts()),
        alerts.flags(), Date::now(), Calendar::current())
                  .alert;
    m_shownKnown = true;
    return m_shown;
}

bool DashboardAlertsController::isCardAlert() const
{
    const AppAlert* alert = shownAlert();
    return alert && !alert->isLiquidityAlert;
}

QString DashboardAlertsController::alertId() const
{
    const AppAlert* alert = shownAlert();
    return alert ? alert->id.get() : QString();
}

QString DashboardAlertsController::title() const
{
    const AppAlert* alert = shownAlert();
    if (!alert)
        return {};
    return alert->isLiquidityAlert ? loc("Alerta de Riesgo") : alert->title.get();
}

QString DashboardAlertsController::kindLabel() const { return isCardAlert() ? loc("Límite de Pago") : QString(); }

QString DashboardAlertsController::message() const
{
    const AppAlert* alert = shownAlert();
    return alert ? screen()->part<DashboardAlerts>()->displayedMessage(*alert) : QString();
}

bool DashboardAlertsController::showsAmount() const
{
    const AppAlert* alert = shownAlert();
    // A missing, zero or negative amount hides the figure.
    return alert && !alert->isLiquidityAlert && alert->amount.value_or(0) > 0;
}

QString DashboardAlertsController::amountText() const
{
    const AppAlert* alert = shownAlert();
    // showsAmount() is true only with an alert, so the pointer is not null where it is followed.
    return showsAmount() ? screen()->part<DashboardAlerts>()->displayedAmount(*alert) : QString();
}

int DashboardAlertsController::extraUnreadCount() const
{
    // The total includes the alert on show: 4 unread give 3 more. The floor at 0 covers a total of
    // 0 while an alert is still shown.
    return screen() && hasAlert() ? std::max(0, screen()->totalAlertsCount() - 1) : 0;
}

QString DashboardAlertsController::extraUnreadText() const
{
    const int extra = extraUnreadCount();
    return extra > 0 ? Text::formatted(loc("+%lld más en notificaciones"), { QString::number(extra) }) : QString();
}

bool DashboardAlertsController::dismissing() const
{
    const AppAlert* alert = shownAlert();
    return alert && screen()->dismissingAlertIds().contains(alert->id);
}

QString DashboardAlertsController::errorMessage() const { return screen() ? screen()->part<DashboardAlerts>()->errorMessage() : QString(); }

void DashboardAlertsController::clearError()
{
    if (screen())
        screen()->part<DashboardAlerts>()->clearError();
}

void DashboardAlertsController::appeared()
{
    if (screen())
        screen()->part<DashboardAlerts>()->sectionAppeared();
}

void DashboardAlertsController::openAlerts()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // The flag goes first, so that whoever the notification reaches reads the new value.
    s->presentation()->setShowingAlertsModal(true);
    s->notifyPresentationChanged();
}

void DashboardAlertsController::closeAlert()
{
    DashboardState* s = screen();
    const QString id = alertId();
    if (!s || id.isEmpty())
        return;
    s->setAlertDismissing(id, true);
    emit alertChanged();
    QPointer<DashboardState> target(s);
    // The wait is 300 ms times the screen's scale: 0.5 gives 150 ms. The id is held by copy and
    // the screen through a QPointer, since the record or the screen may go meanwhile; the timer is
    // dropped with this controller.
    QTimer::singleShot(int(std::lround(300 * s->delayScale())), this, [this, target, id] {
        if (!target)
            return;
        // Dismissed before the fading mark is lifted, so the card does not return at full strength
        // in between. The mark goes even when the save failed, and the alert that was rolled back
        // can then show again.
        target->part<DashboardAlerts>()->dismissAlert(id);
        target->setAlertDismissing(id, false);
        emit alertChanged();
    });
}

QString DashboardAlertsController::alertGroupHeaderTitle(double secondsSince1970) const
{
    return DashboardAlertRules::alertGroupHeaderTitle(Date::fromTimeIntervalSince1970(secondsSince1970), Date::now(), Calendar::current());
}

bool DashboardAlertsController::analyzeAlertSolutions(const QString& alertId)
{
    DashboardState* s = screen();
    if (!s)
        return false;
    // Searches every stored alert, not just the one on show, because the sheet can ask about any
    // of them. An unknown id gives false with no error text set here.
    for (const AppAlert* alert : s->storedAlerts()) {
        if (alert->id == alertId)
            return s->part<DashboardAlerts>()->handleAnalyzeAlertSolutions(*alert);
    }
    return false;
}

#include "moc_DashboardAlertsController.cpp"
