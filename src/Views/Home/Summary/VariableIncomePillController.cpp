/*
 * Keeps a copy of the screen's variable-income setting and theme colour, from which the getters
 * work out the pill's icon, text and colours. A toggle writes to DashboardState, not to m_on;
 * refresh() copies the setting back on attach and on preferencesChanged, and emits the signals
 * that go with the change. A single-shot timer and a monotonic deadline together hide the label
 * some time after a toggle.
 */
#include "Views/Home/Summary/VariableIncomePillController.h"

#include <cmath>

#include <QColor>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Platform/MonotonicClock.h"
#include "UI/HexColor.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"

namespace {

QString argb(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color.name(QColor::HexArgb);
}

} // namespace

VariableIncomePillController::VariableIncomePillController(QObject* parent)
    : DashboardSection(parent)
{
    m_collapseTask = new QTimer(this);
    m_collapseTask->setSingleShot(true);
    // Qt's default coarse timer may fire up to 5% early, about 120 ms on 2400 ms.
    // collapseVariableIncomeTextIfDue() would then return without hiding the label, and a
    // single-shot timer does not fire again.
    m_collapseTask->setTimerType(Qt::PreciseTimer);
    connect(m_collapseTask, &QTimer::timeout, this, &VariableIncomePillController::collapseVariableIncomeTextIfDue);
}

void VariableIncomePillController::screenAttached(DashboardState* screen)
{
    if (screen)
        connect(screen, &DashboardState::preferencesChanged, this, &VariableIncomePillController::refresh);
    // Also runs for a null screen, which switches the pill off and restores the default colour.
    refresh();
}

void VariableIncomePillController::refresh()
{
    DashboardState* s = screen();
    const bool on = s && s->includeVariableIncomeInAccrual();
    const QString theme = s ? s->appThemeColor() : QStringLiteral("#34C759");
    const bool themeChanged = theme != m_themeHex;
    // Stored before any signal goes out, because fillColor() reads it when bindings update.
    m_themeHex = theme;
    if (on != m_on) {
        m_on = on;
        emit isOnChanged();
        colorsChanged();
    } else if (themeChanged && m_on) {
        // The theme colour shows only while the pill is on, so an off pill needs no signal.
        emit fillColorChanged();
    }
}

void VariableIncomePillController::colorsChanged()
{
    emit contentColorChanged();
    emit fillColorChanged();
}

void VariableIncomePillController::setDarkTheme(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit isDarkThemeChanged();
    colorsChanged();
}

void VariableIncomePillController::setShowVariableIncomeText(bool show)
{
    if (m_showVariableIncomeText == show)
        return;
    m_showVariableIncomeText = show;
    emit showVariableIncomeTextChanged();
}

QString VariableIncomePillController::symbol() const
{
    return m_on ? QStringLiteral("chart.line.uptrend.xyaxis") : QStringLiteral("chart.line.flattrend.xyaxis");
}

QString VariableIncomePillController::label() const
{
    return m_on ? loc(QStringLiteral("Ingresos variables")) : loc(QStringLiteral("Sin ingresos variables"));
}

QString VariableIncomePillController::contentColor() const
{
    if (m_on)
        return argb(Qt::white, 1);
    return m_dark ? argb(Qt::white, 0.7) : argb(Qt::black, 0.65);
}

QString VariableIncomePillController::fillColor() const
{
    if (m_on)
        return argb(HexColor::fromHex(m_themeHex), 0.45);
    return m_dark ? argb(QColor::fromRgbF(0.22f, 0.22f, 0.22f), 0.4) : argb(Qt::black, 0.05);
}

void VariableIncomePillController::toggle()
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    toggleVariableIncome();
}

void VariableIncomePillController::toggleVariableIncome()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // Cancels the collapse of an earlier toggle, so that it cannot cut this label's time short.
    m_collapseTask->stop();
    s->setIncludeVariableIncomeInAccrual(!s->includeVariableIncomeInAccrual());
    setShowVariableIncomeText(true);
    s->calculateDerivedData();
    // The deadline is taken after the recalculation, so slow figures do not use up the label's
    // time. A delay scale of 0.5 gives a deadline 1.2 s ahead and a 1200 ms timer.
    m_collapseAt = MonotonicClock::seconds() + 2.4 * s->delayScale();
    m_collapseTask->start(int(std::lround(2400 * s->delayScale())));
}

void VariableIncomePillController::showIncludedForTutorial()
{
    DashboardState* s = screen();
    if (!s)
        return;
    m_collapseTask->stop();
    // Sets the value instead of flipping it, so repeated calls leave it on.
    s->setIncludeVariableIncomeInAccrual(true);
    setShowVariableIncomeText(true);
    s->calculateDerivedData();
}

void VariableIncomePillController::collapseVariableIncomeTextIfDue()
{
    // A timer may wake a little early; a millisecond's slack.
    const double remaining = m_collapseAt - MonotonicClock::seconds();
    if (!m_showVariableIncomeText || remaining > 0.001)
        return;
    setShowVariableIncomeText(false);
}

#include "moc_VariableIncomePillController.cpp"
