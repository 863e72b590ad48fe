/*
 * Turns the stored alert records and the waiting entries of a dashboard screen into plain maps for
 * a notifications sheet, and passes the person's actions back to that screen. Reads go from the
 * stored records through a filter and sort, then grouping by day, then a presentation per row, and
 * nothing is cached between reads. Actions are handed to the screen's alerts part, after which the
 * change signal makes the view read again. The screen is held by a guarded pointer, so without
 * one, or after it is destroyed, the lists are empty and the actions do not reach a screen.
 */
#include "Views/Home/Alerts/AlertsModalModel.h"

#include <algorithm>

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Alerts/DashboardBell.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

constexpr auto systemRed = "#FF3B30";
constexpr auto systemYellow = "#FFCC00";
constexpr auto systemOrange = "#FF9500";
constexpr auto systemBlue = "#007AFF";
constexpr auto systemGray = "#8E8E93";

// Strict ordering with the latest first: the alert's date decides, and the creation date only
// breaks a tie. Two records equal in both compare as equivalent, and the stable sorts then keep
// their incoming order, so rows do not jump between reads.
bool alertOrder(const AppAlert* a, const AppAlert* b)
{
    if (a->date != b->date)
        return a->date > b->date;
    return a->creationDate > b->creationDate;
}

QString kindName(AlertsModalModel::Kind kind)
{
    switch (kind) {
    case AlertsModalModel::Kind::liquidity: return QStringLiteral("liquidity");
    case AlertsModalModel::Kind::cutoff: return QStringLiteral("cutoff");
    // Payment shares the return after the switch, which also gives the function a value on every
    // path.
    case AlertsModalModel::Kind::payment: break;
    }
    return QStringLiteral("payment");
}

} // namespace

// Works on a new list of the same pointers, so the stored list keeps its order and the records are
// neither copied nor owned here.
QList<AppAlert*> AlertsModalModel::listedAlerts(const QList<AppAlert*>& stored)
{
    QList<AppAlert*> out;
    for (AppAlert* alert : stored) {
        if (!alert->isDeleted)
            out.append(alert);
    }
    std::stable_sort(out.begin(), out.end(), alertOrder);
    return out;
}

// Puts each alert in the group whose date equals its start of day, so alerts at 08:00 and 22:00 of
// one day share a group while one at 00:30 the next day opens another. The search over groups is
// linear. The input need not be sorted, because alerts and groups are both sorted at the end.
QList<AlertsModalModel::DayGroup> AlertsModalModel::dayGroups(const QList<AppAlert*>& listed, const Calendar& calendar)
{
    QList<DayGroup> groups;
    for (AppAlert* alert : listed) {
        const Date day = calendar.startOfDay(alert->date);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const DayGroup& g) { return g.date == day; });
        if (it == groups.end())
            groups.append({ day, { alert } });
        else
            it->alerts.append(alert);
    }
    for (DayGroup& group : groups)
        std::stable_sort(group.alerts.begin(), group.alerts.end(), alertOrder);
    std::stable_sort(groups.begin(), groups.end(), [](const DayGroup& a, const DayGroup& b) { return a.date > b.date; });
    return groups;
}

// Picks texts, symbol and colours from the record alone, with no screen needed. The liquidity flag
// is tested before the cutoff flag, so a record with both is shown as liquidity. High severity
// overrides the symbol colour in all three kinds and also colours the headline.
AlertsModalModel::Row AlertsModalModel::presentRow(const AppAlert& alert)
{
    Row row;
    // Only the exact lower-case value counts as high.
    const bool high = alert.severity == QLatin1String("high");
    if (alert.isLiquidityAlert) {
        row.kind = Kind::liquidity;
        row.symbol = QStringLiteral("exclamationmark.triangle.fill");
        row.headline = loc("Alerta de Riesgo");
        row.kindLabel = loc("Liquidez y Flujo");
        row.symbolColor = QString::fromLatin1(high ? systemRed : systemYellow);
    } else if (alert.isCutoff) {
        row.kind = Kind::cutoff;
        row.symbol = QStringLiteral("calendar.badge.clock");
        row.headline = alert.title;
        row.kindLabel = loc("Corte del Periodo");
        // The account's own colour is used only below high severity, with a fixed colour when the
        // record has none.
        row.symbolColor = high ? QString::fromLatin1(systemRed) : alert.accountColorHex.value_or(QStringLiteral("#FF9F0A"));
    } else {
        row.kind = Kind::payment;
        row.symbol = QStringLiteral("exclamationmark.circle.fill");
        row.headline = alert.title;
        row.kindLabel = loc("Límite de Pago");
        row.symbolColor = QString::fromLatin1(high ? systemRed : systemOrange);
    }
    row.headlineColor = high ? QString::fromLatin1(systemRed) : QString();
    // An absent, zero or negative amount is hidden. An amount of 250 without formatted text still
    // sets the flag, with an empty text.
    row.showsAmount = alert.amount.has_value() && *alert.amount > 0;
    row.amountText = row.showsAmount ? alert.formattedAmount.value_or(QString()) : QString();
    // Read state is the presence of a dismissal date. The button texts below describe the opposite
    // state, since they name what a tap will do.
    row.isRead = alert.dismissedDate.has_value();
    row.showsAnalyzeButton = row.kind == Kind::liquidity;
    row.toggleReadTitle = row.isRead ? loc("Marcar como no leído") : loc("Marcar como leído");
    row.toggleReadSymbol = row.isRead ? QStringLiteral("envelope.badge.fill") : QStringLiteral("envelope.open.fill");
    row.toggleReadTint = QString::fromLatin1(row.isRead ? systemBlue : systemGray);
    return row;
}

AlertsModalModel::AlertsModalModel(QObject* parent)
    : QObject(parent)
{
}

AlertsModalModel::AlertsModalModel(DashboardState& screen, QObject* parent)
    : QObject(parent)
    , m_screen(&screen)
{
    // Rows contain amounts and translated texts, so besides the screen's state a change of masking
    // or of language must also refresh the lists.
    connect(&screen, &DashboardState::stateChanged, this, &AlertsModalModel::alertsChanged);
    ServicesLookup::followMasking(*this, [this] { emit alertsChanged(); });
    ServicesLookup::followLanguage(*this, [this] { emit alertsChanged(); });
    connect(screen.part<DashboardAlerts>(), &DashboardAlerts::errorMessageChanged, this, &AlertsModalModel::errorMessageChanged);
    // A failed save rolls the records back; the list shows the store as it is.
    connect(screen.part<DashboardAlerts>(), &DashboardAlerts::errorMessageChanged, this, &AlertsModalModel::alertsChanged);
}

// The single source for the list, the bulk actions and the lookup by id, so they all agree on
// which records count as listed.
QList<AppAlert*> AlertsModalModel::listed() const
{
    return m_screen ? listedAlerts(m_screen->storedAlerts()) : QList<AppAlert*> {};
}

QVariantList AlertsModalModel::waitingEntries() const
{
    QVariantList out;
    if (m_screen) {
        for (const DashboardBell::Entry& entry : m_screen->bellEntries())
            out.append(entry.toVariant());
    }
    return out;
}

// Both halves must be empty: one waiting entry is enough to keep the sheet from counting as empty
// even with no stored alert.
bool AlertsModalModel::isEmpty() const
{
    return listed().isEmpty() && (!m_screen || m_screen->bellEntries().isEmpty());
}

QVariantList AlertsModalModel::sections() const
{
    QVariantList out;
    const Calendar calendar = Calendar::current();
    // Read once before the loop so that all headers are judged against the same moment, even if
    // midnight passes meanwhile.
    const Date now = Date::now();
    for (const DayGroup& group : dayGroups(listed(), calendar)) {
        QVariantList rows;
        for (const AppAlert* alert : group.alerts) {
            const Row row = presentRow(*alert);
            // Message and amount come from the alerts part when there is a screen, replacing the
            // row's own text. The keys are what the view reads by name, so renaming one breaks the
            // binding without a compile error.
            rows.append(QVariantMap {
                { QStringLiteral("id"), alert->id },
                { QStringLiteral("kind"), kindName(row.kind) },
                { QStringLiteral("symbol"), row.symbol },
                { QStringLiteral("headline"), row.headline },
                { QStringLiteral("kindLabel"), row.kindLabel },
                { QStringLiteral("message"), m_screen ? m_screen->part<DashboardAlerts>()->displayedMessage(*alert) : alert->message.get() },
                { QStringLiteral("symbolColor"), row.symbolColor },
                { QStringLiteral("headlineColor"), row.headlineColor },
                { QStringLiteral("showsAmount"), row.showsAmount },
                { QStringLiteral("amountText"), row.showsAmount && m_screen ? m_screen->part<DashboardAlerts>()->displayedAmount(*alert) : row.amountText },
                { QStringLiteral("isRead"), row.isRead },
                { QStringLiteral("showsAnalyzeButton"), row.showsAnalyzeButton },
                { QStringLiteral("toggleReadTitle"), row.toggleReadTitle },
                { QStringLiteral("toggleReadSymbol"), row.toggleReadSymbol },
                { QStringLiteral("toggleReadTint"), row.toggleReadTint },
            });
        }
        out.append(QVariantMap {
            { QStringLiteral("title"), DashboardAlertRules::alertGroupHeaderTitle(group.date, now, calendar) },
            { QStringLiteral("alerts"), rows },
        });
    }
    return out;
}

QString AlertsModalModel::errorMessage() const { return m_screen ? m_screen->part<DashboardAlerts>()->errorMessage() : QString(); }

void AlertsModalModel::clearError()
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->clearError();
}

// Looks only among listed records, so a deleted or unknown id gives null. Without a screen the
// list is empty and the result is null too, which is why callers may use the screen once they hold
// a record.
AppAlert* AlertsModalModel::listedRecord(const QString& id) const
{
    for (AppAlert* alert : listed()) {
        if (alert->id == id)
            return alert;
    }
    return nullptr;
}

void AlertsModalModel::appeared()
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->syncAlertsToDB();
}

void AlertsModalModel::markAllRead()
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->markAllRead(listed());
    // Emitted whether or not anything was changed, so the view reads the current state again in
    // either case.
    emit alertsChanged();
}

void AlertsModalModel::deleteAll()
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->deleteAlerts(listed());
    emit alertsChanged();
}

void AlertsModalModel::deleteAlert(const QString& id)
{
    if (AppAlert* record = listedRecord(id))
        m_screen->part<DashboardAlerts>()->deleteAlerts({ record });
    emit alertsChanged();
}

void AlertsModalModel::markRead(const QString& id)
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->dismissAlert(id);
    emit alertsChanged();
}

void AlertsModalModel::markUnread(const QString& id)
{
    if (m_screen)
        m_screen->part<DashboardAlerts>()->restoreAlert(id);
    emit alertsChanged();
}

void AlertsModalModel::analyzeSolutions(const QString& id)
{
    if (AppAlert* record = listedRecord(id))
        m_screen->part<DashboardAlerts>()->handleAnalyzeAlertSolutions(*record);
}

// Resolves the entry first and acts afterwards, so an id that is no longer waiting leaves the
// sheet open and the selection untouched. Exactly one of the two results can be set, because each
// kind fills its own variable, and an unknown kind fills neither.
void AlertsModalModel::openWaitingEntry(const QString& kind, const QString& id)
{
    if (!m_screen)
        return;
    std::optional<VirtualTransaction> occurrence;
    FinanceTransaction* purchase = nullptr;
    if (kind == QLatin1String("confirmation")) {
        occurrence = m_screen->bellConfirmation(id);
    } else if (kind == QLatin1String("review")) {
        for (FinanceTransaction* t : DashboardBell::purchasesToReview(m_screen->allTransactions())) {
            if (Text::uuidString(t->id) == id)
                purchase = t;
        }
    }
    if (!occurrence && !purchase)
        return;
    // The sheet's flag goes down before the detail is selected, so the two presentations are not
    // both requested at once.
    close();
    if (occurrence)
        m_screen->details()->selectOccurrenceForDetail(*occurrence);
    else
        m_screen->details()->setSelectedTransaction(purchase);
    // Needed although closing may already have notified: that earlier notice came before the
    // selection, and none is sent when the sheet was already down.
    m_screen->notifyPresentationChanged();
}

void AlertsModalModel::close()
{
    // Calling it again is harmless, since a flag that is already down causes no further
    // notification.
    if (!m_screen || !m_screen->presentation()->showingAlertsModal())
        return;
    m_screen->presentation()->setShowingAlertsModal(false);
    m_screen->notifyPresentationChanged();
}

#include "moc_AlertsModalModel.cpp"
