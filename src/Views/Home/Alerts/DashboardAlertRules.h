#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Assistant/LiquidityAlert.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Date.h"

class AppAlert;
class Calendar;

// The rules of the home screen's alerts: which stored risk texts still hold, how risk and
// card date alerts are mirrored into AppAlert records, what counts as unread, when the risk
// check is due and which alert the section shows. Pure functions over in-memory values.
namespace DashboardAlertRules {

// The card and income flags the rules read (the home screen's derived flags).
struct StateFlags {
    bool hasAnyCreditCard = false;
    bool hasActiveCreditCardWithDebt = false;
    bool hasAnyCreditCardOverLimit = false;
    bool hasAnyCreditCardHighUtilization = false;
    bool hasPeriodCreditPaymentShortfall = false;
    bool isUserInInitialSetupOrMissingIncome = false;
};

// False when the text speaks of a situation the flags say no longer holds (Spanish or English
// words; an alert of a model's reply has nothing else to go by).
bool isAlertValidForCurrentState(const QString& text, const StateFlags& flags);
// The same for a stored alert: a risk rule's alert by its template key (card alerts need a card
// with debt, and the shortfall, over-limit or high-use state their key names; runway alerts
// need recorded income), so that it reads the same in either language; others by their text.
bool isAlertValidForCurrentState(const LiquidityAlert& alert, const StateFlags& flags);

// The stored risk alerts that still hold; none during set-up or for data that does not decode.
QList<LiquidityAlert> liquidityAlerts(const QByteArray& data, const StateFlags& flags);
// The same of alerts already decoded.
QList<LiquidityAlert> validLiquidityAlerts(const QList<LiquidityAlert>& stored, const StateFlags& flags);
QSet<QString> liquidityAlertIds(const QList<LiquidityAlert>& alerts);
// The dismissed ids; empty for data that does not decode.
QSet<QString> dismissedAlertIds(const QByteArray& data);
QByteArray encodeDismissedAlertIds(const QSet<QString>& ids);
// The dismissed ids worth keeping: those of card alerts that can still be raised, and of the
// stored risk alerts (`riskIds`); at most `maxDismissedAlertIds`, far more than are ever shown
// at once (the first in text order).
QSet<QString> keptDismissedAlertIds(const QSet<QString>& ids, const QSet<QString>& riskIds, Date now);
inline constexpr qsizetype maxDismissedAlertIds = AppSettings::maxDismissedAlertIds;

struct MirrorInput {
    QSet<QString> dismissed;
    QList<AccountInAppAlert> cardAlerts;
    QSet<QUuid> visibleCreditCardIds;
    QList<LiquidityAlert> liquidity;
    StateFlags flags;
    // Seconds since 1970 of the last risk check; 0 = never.
    double lastLiquidityCheckDate = 0;
    // The title of new risk records ("Alerta de Liquidez" in the app language).
    QString liquidityTitle;
    Date now;
};

struct MirrorResult {
    // Records to delete (taken from the given list).
    QList<AppAlert*> deleted;
    // New records, owned by the caller until inserted.
    QList<AppAlert*> inserted;
    // Some record was deleted, inserted or had a field changed.
    bool changed = false;
};

// The four phases of the mirroring over the stored records (newest first): stale card
// records out, card records in, stale risk records out, risk records in. Fields of kept
// records are updated in place.
MirrorResult mirror(const QList<AppAlert*>& records, const MirrorInput& input, const Calendar& cal);

// Unread risk records still reported, plus unread card records due today (a payment limit
// also the day before).
int totalAlertsCount(const QList<AppAlert*>& records, const QSet<QString>& liquidityIds, Date now, const Calendar& cal);

// The automatic risk check is due.
struct ScheduleInput {
    bool isUserInInitialSetupOrMissingIncome = false;
    QByteArray liquidityAlertsData;
    QString lastLiquidityModelUsed;
    double lastUserFinancialEditDate = 0;
    double lastLiquidityCheckDate = 0;
    bool hasLiquidityChanges = false;
    double now = 0; // seconds since 1970
};
bool shouldRunAutomaticLiquidityCheck(const ScheduleInput& input);
// The engine name stored by a check that keeps alerts (untranslated key).
inline constexpr const char* riskEngineName = "Motor de Riesgo Financiero";

// The alert the section shows: the first due high payment-limit record, else the first high
// risk record still reported and valid; none otherwise.
struct SectionChoice {
    AppAlert* alert = nullptr;
    bool isCardAlert = false;
};
SectionChoice sectionAlert(const QList<AppAlert*>& records, const QSet<QString>& liquidityIds, const StateFlags& flags, Date now,
    const Calendar& cal);

// "Hoy", "Ayer", "Mañana" or the medium date with capitalised months.
QString alertGroupHeaderTitle(Date date, Date now, const Calendar& cal);

// The assistant request for an alert's message (always Spanish).
QString buildAlertSolutionPrompt(const QString& message);
// "Solución: <subject>": the risk subject for risk alerts and empty titles, else the title.
QString alertSolutionTitle(const QString& title, bool isLiquidityAlert);

} // namespace DashboardAlertRules
