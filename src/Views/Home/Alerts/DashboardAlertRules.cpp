/*
 * Decides which alerts apply to the current state of the accounts, keeps the stored records in
 * step with them, and counts, schedules and titles them. Raw risk alerts are decoded and filtered
 * against state flags, and the survivors are merged with the card alerts into the records. That
 * merge works in four ordered phases and reports what it inserted, deleted and changed. The ids
 * derived from the risk alerts link the merge, the counter and the choice of a featured alert, so
 * all of them need the same list. Time, calendar and flags are mostly passed in, which lets one
 * moment serve a whole calculation.
 */
#include "Views/Home/Alerts/DashboardAlertRules.h"

#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Platform/Calendar.h"
#include "Platform/Json.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/DashboardFormatters.h"

namespace DashboardAlertRules {

namespace {

// Today's calendar day, or the day before `date` (a payment limit warns a day early).
bool dueTodayOrTomorrow(Date date, Date now, const Calendar& cal)
{
    if (cal.isSameDay(now, date))
        return true;
    // For a limit on 15 March this is true on the 14th, and the test above on the 15th. The 13th
    // and the 16th fail both.
    return cal.isSameDay(now, cal.addingDays(-1, date));
}

// Writes only when the value differs and then raises the flag. It never lowers the flag, so one
// call after another can share it, and a merge that finds everything equal reports no change.
template<class T, class V>
void update(bool& changed, T& field, const V& value)
{
    if (field == value)
        return;
    field = value;
    changed = true;
}

// Finds the record holding an id, looking at stored records before those created in this run.
// Records removed earlier in the run are skipped, so their id can be used again. Looking at the
// new ones too means that two incoming alerts with the same id end as one record, with the second
// updating the first.
AppAlert* firstWithId(const QList<AppAlert*>& records, const QList<AppAlert*>& inserted, const QSet<AppAlert*>& deleted,
    const QString& id)
{
    for (AppAlert* record : records) {
        if (record->id == id && !deleted.contains(record))
            return record;
    }
    for (AppAlert* record : inserted) {
        if (record->id == id)
            return record;
    }
    return nullptr;
}

} // namespace

// Judges free text by its words. Each group of phrases belongs to one flag, and a text is refused
// when it speaks of a condition that the flag says does not hold. Text that matches no group is
// accepted.
bool isAlertValidForCurrentState(const QString& text, const StateFlags& flags)
{
    // Case and accents are removed first, so "Límite de Crédito" is compared as "limite de
    // credito". Phrases added to the lists must therefore be written in lower case without
    // accents, or they can never match.
    const QString t = Text::foldingCaseAndDiacritics(text).toLower();
    // This test does not depend on any flag.
    if (Text::containsAny(t, { "35,000", "35000" }))
        return false;
    if (!flags.hasActiveCreditCardWithDebt
        && Text::containsAny(t, { "tdc", "tarjeta de credito", "tarjetas de credito", "credit card", "fecha de corte", "limite de pago",
                              "sobreendeudamiento", "bola de nieve", "statement date", "cutoff date", "cut-off date", "payment deadline",
                              "overindebtedness", "over-indebtedness", "debt snowball" }))
        return false;
    if (!flags.hasAnyCreditCardOverLimit
        && Text::containsAny(t, { "supera el limite", "excede el limite", "sobrepasa el limite", "superando el limite", "arriba del limite",
                              "over the limit", "over your limit", "exceeds the limit", "exceeds your limit", "exceeding the limit",
                              "above the limit", "above your limit" }))
        return false;
    // The second half needs two hits: "limite de" alone is too general, but together with
    // "tarjeta", as in "limite de tu tarjeta", it counts as a card limit.
    if (!flags.hasAnyCreditCardHighUtilization
        && (Text::containsAny(t, { "limite de credito critico", "credit limit", "card limit" })
            || (t.contains(QLatin1String("limite de")) && Text::containsAny(t, { "tdc", "tarjeta", "credito" }))))
        return false;
    if (!flags.hasPeriodCreditPaymentShortfall
        && Text::containsAny(t, { "incumplimiento en el pago", "riesgo de incumplimiento", "riesgo de impago", "supera toda tu liquidez",
                              "supera tu liquidez disponible", "risk of default", "payment default", "default on", "exceeds all your liquidity",
                              "exceeds your available liquidity" }))
        return false;
    // Here the flag works the other way round: it is the raised flag that refuses texts about
    // missing income or insolvency.
    if (flags.isUserInInitialSetupOrMissingIncome
        && Text::containsAny(t, { "sin ingresos", "no registras ingresos", "al no registrar ingresos", "quiebra", "insolvencia",
                              "no income", "without income", "no recorded income", "bankrupt", "insolven" }))
        return false;
    return true;
}

bool isAlertValidForCurrentState(const LiquidityAlert& alert, const StateFlags& flags)
{
    // A model's alert has only its text; a risk rule's alert is judged by its template, in
    // whatever language it was written.
    if (alert.templateKey.isEmpty())
        return isAlertValidForCurrentState(alert.message, flags);
    const QString& key = alert.templateKey;
    const bool aboutCards = key.startsWith(QLatin1String("card"));
    // Comes before the single keys, so every card template needs a card with debt in addition to
    // its own flag. For "cardOverLimit" with the over-limit flag set but no debt, the answer is
    // still no.
    if (aboutCards && !flags.hasActiveCreditCardWithDebt)
        return false;
    if (key == QLatin1String("cardsAmountDue"))
        return flags.hasPeriodCreditPaymentShortfall;
    if (key == QLatin1String("cardOverLimit"))
        return flags.hasAnyCreditCardOverLimit;
    if (key == QLatin1String("cardCriticalUse"))
        return flags.hasAnyCreditCardHighUtilization;
    if (key.startsWith(QLatin1String("runway")))
        return !flags.isUserInInitialSetupOrMissingIncome;
    // Reached by templates without a rule of their own, including other card templates that passed
    // the debt test.
    return true;
}

// Data that cannot be decoded counts as no alerts. The setup test comes first and saves the
// decoding when the result would be empty anyway.
QList<LiquidityAlert> liquidityAlerts(const QByteArray& data, const StateFlags& flags)
{
    if (flags.isUserInInitialSetupOrMissingIncome)
        return {};
    return validLiquidityAlerts(LiquidityAlerts::decode(data).value_or(QList<LiquidityAlert> {}), flags);
}

// Keeps the incoming order, which matters because the merge pairs alerts and keys by position.
QList<LiquidityAlert> validLiquidityAlerts(const QList<LiquidityAlert>& stored, const StateFlags& flags)
{
    if (flags.isUserInInitialSetupOrMissingIncome)
        return {};
    QList<LiquidityAlert> out;
    for (const LiquidityAlert& alert : stored) {
        if (isAlertValidForCurrentState(alert, flags))
            out.append(alert);
    }
    return out;
}

QSet<QString> liquidityAlertIds(const QList<LiquidityAlert>& alerts)
{
    const QStringList keys = LiquidityAlerts::keys(alerts);
    return QSet<QString>(keys.begin(), keys.end());
}

// Reads a JSON array of strings. Parsing is told not to throw, so broken or empty data yields a
// value that is not an array and ends as an empty set.
QSet<QString> dismissedAlertIds(const QByteArray& data)
{
    QSet<QString> ids;
    const auto json = OrderedJson::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (!json.is_array())
        return ids;
    for (const auto& item : json) {
        // One element of another type discards the whole set, including the ids already read,
        // rather than returning part of it.
        if (!item.is_string())
            return {};
        ids.insert(QString::fromStdString(item.get<std::string>()));
    }
    return ids;
}

QByteArray encodeDismissedAlertIds(const QSet<QString>& ids)
{
    QStringList sorted(ids.begin(), ids.end());
    // A set has no fixed iteration order. Sorting makes equal sets encode to equal bytes, so
    // stored data can be compared directly.
    sorted.sort();
    OrderedJson json = OrderedJson::array();
    for (const QString& id : sorted)
        json.push_back(id.toStdString());
    return QByteArray::fromStdString(json.dump());
}

// Drops dismissals that no longer have a use. An in-app id stays while its alert can still fire,
// and any other id stays while it is among the current risk ids.
QSet<QString> keptDismissedAlertIds(const QSet<QString>& ids, const QSet<QString>& riskIds, Date now)
{
    QStringList kept;
    for (const QString& id : ids)
        if (NotificationManager::isInAppAlertId(id) ? NotificationManager::inAppAlertCanStillFire(id, now) : riskIds.contains(id))
            kept.append(id);
    // Sorting before the cut makes the choice repeatable: over the limit, the first ids in text
    // order stay, regardless of how the set happened to iterate.
    if (kept.size() > maxDismissedAlertIds) {
        kept.sort();
        kept.resize(maxDismissedAlertIds);
    }
    return QSet<QString>(kept.begin(), kept.end());
}

// Brings the records in line with the current alerts. It edits existing records in place, but only
// reports additions and removals: new records are allocated here and returned as raw pointers for
// the caller to take over, and removed ones are listed without being destroyed. For cards and for
// risks alike, stale records go before current ones are matched, so a removed record is not picked
// up again.
MirrorResult mirror(const QList<AppAlert*>& records, const MirrorInput& in, const Calendar& cal)
{
    MirrorResult result;
    QSet<AppAlert*> deleted;
    // Guards against listing a record twice, since the result's deleted list may be acted on entry
    // by entry.
    auto remove = [&](AppAlert* record) {
        if (deleted.contains(record))
            return;
        deleted.insert(record);
        result.deleted.append(record);
        result.changed = true;
    };
    // Copies a remembered dismissal onto the record. It only adds a date and never clears one, and
    // a record already dismissed keeps its earlier time.
    auto applyDismissed = [&](AppAlert* record) {
        if (!record->dismissedDate && in.dismissed.contains(record->id)) {
            record->dismissedDate = in.now;
            result.changed = true;
        }
    };

    auto create = [&](const AppAlert::Params& params) {
        auto* record = new AppAlert(params);
        record->creationDate = in.now;
        // Applied before the record is handed out, so an alert dismissed earlier does not come
        // back as unread when its record is created anew.
        applyDismissed(record);
        result.inserted.append(record);
        result.changed = true;
    };

    // Phase 1: stale card date records.
    QSet<QString> cardIds;
    for (const AccountInAppAlert& alert : in.cardAlerts)
        cardIds.insert(alert.id);
    for (AppAlert* record : records) {
        if (record->isLiquidityAlert)
            continue;
        // The broadest reason comes first: without any credit card all card records go, whatever
        // their date or read state.
        if (!in.flags.hasAnyCreditCard)
            remove(record);
        else if (record->accountId && !in.visibleCreditCardIds.contains(*record->accountId))
            remove(record);
        else if (!record->dismissedDate && !cardIds.contains(record->id) && cal.isSameDay(record->date, in.now))
            remove(record);
    }

    // Phase 2: card date records in.
    for (const AccountInAppAlert& alert : in.cardAlerts) {
        if (AppAlert* record = firstWithId(records, result.inserted, deleted, alert.id)) {
            // A record marked deleted still occupies its id. Skipping it here prevents both a
            // refresh and a second record, so a deleted alert does not reappear on the next run.
            if (record->isDeleted)
                continue;
            // Only values that can move are refreshed. The account's name and colour and the
            // cutoff flag keep what they had at creation.
            update(result.changed, record->amount, std::optional<double>(alert.amount));
            update(result.changed, record->formattedAmount, std::optional<QString>(alert.formattedAmount));
            update(result.changed, record->message, alert.message);
            update(result.changed, record->title, alert.title);
            update(result.changed, record->severity, alert.severity);
            update(result.changed, record->date, alert.date);
            applyDismissed(record);
            continue;
        }
        AppAlert::Params p;
        p.id = alert.id;
        p.title = alert.title;
        p.message = alert.message;
        p.severity = alert.severity;
        p.date = alert.date;
        p.accountId = alert.accountId;
        p.accountName = alert.accountName;
        p.accountColorHex = alert.accountColorHex;
        p.isCutoff = alert.isCutoff;
        p.amount = alert.amount;
        p.formattedAmount = alert.formattedAmount;
        p.isLiquidityAlert = false;
        create(p);
    }

    // Phase 3: stale risk records.
    const QSet<QString> riskIds = liquidityAlertIds(in.liquidity);
    for (AppAlert* record : records) {
        // Two reasons remove a risk record: its id is no longer current, or the flags now refuse
        // its stored text. The record is judged by its message.
        if (record->isLiquidityAlert && (!riskIds.contains(record->id) || !isAlertValidForCurrentState(record->message, in.flags)))
            remove(record);
    }

    // Phase 4: risk records in.
    const Date riskDate = in.lastLiquidityCheckDate > 0 ? Date::fromTimeIntervalSince1970(in.lastLiquidityCheckDate) : in.now;
    // The keys run parallel to the alerts, one at each index, so neither list may be filtered or
    // sorted on its own.
    const QStringList riskKeys = LiquidityAlerts::keys(in.liquidity);
    for (qsizetype i = 0; i < in.liquidity.size(); ++i) {
        const LiquidityAlert& alert = in.liquidity[i];
        if (AppAlert* record = firstWithId(records, result.inserted, deleted, riskKeys[i])) {
            if (record->isDeleted)
                continue;
            // Date and title are left alone, so a risk that persists over several checks stays
            // under the day it was first recorded.
            update(result.changed, record->message, alert.message);
            update(result.changed, record->severity, alert.severity);
            applyDismissed(record);
            continue;
        }
        AppAlert::Params p;
        p.id = riskKeys[i];
        p.title = in.liquidityTitle;
        p.message = alert.message;
        p.severity = alert.severity;
        p.date = riskDate;
        p.isLiquidityAlert = true;
        create(p);
    }
    return result;
}

// Counts unread, undeleted records that matter now. A cutoff counts on its own day only, while a
// payment limit also counts the day before: on 14 March a cutoff of the 15th adds nothing and a
// limit of the 15th adds one. A risk record counts by its id, not by its date.
int totalAlertsCount(const QList<AppAlert*>& records, const QSet<QString>& liquidityIds, Date now, const Calendar& cal)
{
    int count = 0;
    for (const AppAlert* record : records) {
        if (record->dismissedDate || record->isDeleted)
            continue;
        if (record->isLiquidityAlert) {
            if (liquidityIds.contains(record->id))
                ++count;
        } else if (record->isCutoff ? cal.isSameDay(now, record->date) : dueTodayOrTomorrow(record->date, now, cal)) {
            ++count;
        }
    }
    return count;
}

// The order of the tests is the priority: missing setup blocks everything, then foreign results or
// changed records force a run, and only then does elapsed time decide.
bool shouldRunAutomaticLiquidityCheck(const ScheduleInput& in)
{
    if (in.isUserInInitialSetupOrMissingIncome)
        return false;
    // Alerts stored by another engine are replaced by a fresh check; ours wait for the rules below.
    const QString& name = in.lastLiquidityModelUsed;
    // The risk engine's name is accepted both in its plain form and in the current language,
    // because the stored name may be either.
    if (!in.liquidityAlertsData.isEmpty() && name != QStringLiteral("Motor Neuro-Simbólico Orvik")
        && name != QStringLiteral("Cálculo Nativo (Free)") && name != QLatin1String(riskEngineName) && name != loc(riskEngineName))
        return true;
    // The alerts follow the records: a save that changed them since the last check runs it at
    // once; only the daily check waits for the pause after an edit.
    if (in.hasLiquidityChanges)
        return true;
    // The pause lasts 14400 seconds, or four hours, after the last edit. An edit three hours ago
    // (10800) blocks the check even if the last one is two days old, and zero means no edit is
    // known.
    if (in.lastUserFinancialEditDate > 0 && in.now - in.lastUserFinancialEditDate < 14400)
        return false;
    // More than 86400 seconds, one day, must have passed: 30 hours (108000) runs the check and
    // exactly 24 does not. A check date of zero gives a huge difference, so a first check is due.
    return in.now - in.lastLiquidityCheckDate > 86400;
}

// Picks one unread alert of high severity to feature. A payment limit due today or tomorrow wins
// over any risk, so it returns at once, while the first valid risk is only remembered until the
// loop ends. Among equals the order of the records decides. The flag in the result is true for the
// payment case, and with no match the record is null.
SectionChoice sectionAlert(const QList<AppAlert*>& records, const QSet<QString>& liquidityIds, const StateFlags& flags, Date now,
    const Calendar& cal)
{
    AppAlert* risk = nullptr;
    for (AppAlert* record : records) {
        if (record->severity != QLatin1String("high") || record->dismissedDate || record->isDeleted)
            continue;
        if (record->isLiquidityAlert) {
            if (!risk && liquidityIds.contains(record->id) && isAlertValidForCurrentState(record->message, flags))
                risk = record;
        } else if (flags.hasActiveCreditCardWithDebt && !record->isCutoff && dueTodayOrTomorrow(record->date, now, cal)) {
            return { record, true };
        }
    }
    return { risk, false };
}

// Days are compared by calendar, not by hours: at 00:10 an alert from 23:50 is already
// yesterday's. Dates further away than one day get the formatted date.
QString alertGroupHeaderTitle(Date date, Date now, const Calendar& cal)
{
    if (cal.isSameDay(date, now))
        return loc("Hoy");
    if (cal.isSameDay(date, cal.addingDays(-1, now)))
        return loc("Ayer");
    if (cal.isSameDay(date, cal.addingDays(1, now)))
        return loc("Mañana");
    return capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, date));
}

// Builds the request from fixed Spanish text, whatever the current language. The message is placed
// in quotation marks exactly as received, and the empty entry after it becomes a blank line when
// the lines are joined.
QString buildAlertSolutionPrompt(const QString& message)
{
    const QStringList lines {
        QStringLiteral(u"\u26A0 ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:"),
        QLatin1Char('"') + message + QLatin1Char('"'),
        QString(),
        QStringLiteral("SOLICITUD:"),
        QStringLiteral(u"Como mi Asesor Financiero Personal, analiza a fondo esta situaci\u00F3n de riesgo y genera un plan de acci\u00F3n "
                       u"inmediato, estrat\u00E9gico y realista para resolverla:"),
        QStringLiteral(u"1. \u2702 RECORTES URGENTES: Analiza mis suscripciones y gastos fijos; dime exactamente cu\u00E1les "
                       u"cancelar o pausar y cu\u00E1nto dinero recuperar\u00E9 al mes."),
        QStringLiteral(u"2. \U0001F6D1 FRENAR INTERESES Y BOLA DE NIEVE: \u00BFC\u00F3mo debo priorizar y gestionar el pago de mis "
                       u"tarjetas de cr\u00E9dito en esta situaci\u00F3n de liquidez para no asfixiarme con intereses?"),
        QStringLiteral(u"3. \U0001F3E6 PR\u00C9STAMOS: \u00BFConviene en mi caso pedir un pr\u00E9stamo o cr\u00E9dito de "
                       u"consolidaci\u00F3n de deuda, o ser\u00EDa un grave error que empeorar\u00EDa todo? S\u00E9 expl\u00EDcito."),
        QStringLiteral(u"4. \u26A1 INGRESOS DE EMERGENCIA: Ideas concretas y viables para generar ingresos r\u00E1pidos en los "
                       u"pr\u00F3ximos 15 a 30 d\u00EDas para extender mi liquidez."),
        QStringLiteral(u"5. \U0001F4C5 HOJA DE RUTA PRIORIZADA (30, 60 y 90 D\u00CDAS): Qu\u00E9 pasos exactos debo ejecutar "
                       u"semana a semana para no llegar a $0 y restaurar mi estabilidad financiera."),
    };
    return lines.join(QLatin1Char('\n'));
}

QString alertSolutionTitle(const QString& title, bool isLiquidityAlert)
{
    QString subject = isLiquidityAlert ? loc("Alerta de Riesgo") : title;
    // Covers an alert that is not a risk but has an empty title, so the heading never ends after
    // the colon. A title "Pago" gives "Solución: Pago" in Spanish.
    if (subject.isEmpty())
        subject = loc("Alerta de Riesgo");
    return Text::formatted(loc("Solución: %@"), { subject });
}

} // namespace DashboardAlertRules
