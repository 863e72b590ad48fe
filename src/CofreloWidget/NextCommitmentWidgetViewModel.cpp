/*
 * Turns one timeline entry into the texts, symbol and link the accessory draws. The entry is the
 * only state held here: each getter works its value out from it on every read, and `setEntry`
 * replaces it and announces all properties with one signal. Getters for the commitment return
 * empty text, the all-clear symbol or the overview link when there is none, while the two
 * empty-state texts depend on `unavailableText` alone.
 */
#include "CofreloWidget/NextCommitmentWidgetViewModel.h"

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Language/Currency.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

// Starts from the sample entry, so the properties have content to show before the first
// `setEntry`.
NextCommitmentWidgetViewModel::NextCommitmentWidgetViewModel(const AppSettings& settings, QObject* parent)
    : WidgetViewModel(settings, parent)
    , m_entry(NextCommitmentEntry::placeholder())
{
    setFamily(QStringLiteral("accessoryRectangular"));
}

void NextCommitmentWidgetViewModel::setEntry(const NextCommitmentEntry& entry)
{
    m_entry = entry;
    // Emitted after the assignment, so bindings that read back at once see the new entry. It fires
    // even when the entry is unchanged.
    emit entryChanged();
}

QString NextCommitmentWidgetViewModel::dateFormatted(const AppSettings& settings, Date date)
{
    return widgetFormatDateFromSkeleton(settings, date, "dMMM");
}

QString NextCommitmentWidgetViewModel::relativeDaysText(const AppSettings& settings, Date date, Date now)
{
    const Calendar calendar = Calendar::current();
    // Both moments are reduced to the start of their day, so 23:00 to 01:00 the next morning
    // counts as one day and reads "Mañana". From 10 to 13 March gives "En 3 d".
    const int days = calendar.daysBetween(calendar.startOfDay(now), calendar.startOfDay(date));
    if (days == 0)
        return widgetLoc(settings, "Hoy");
    if (days == 1)
        return widgetLoc(settings, "Mañana");
    return Text::formatted(widgetLoc(settings, "En %d d"), { QString::number(days) });
}

bool NextCommitmentWidgetViewModel::shouldShowSubtitle(const QString& subtitle, const QString& title, CommitmentKind kind)
{
    if (kind == CommitmentKind::tdcPayment || kind == CommitmentKind::tdcCutoff)
        return false;
    // "Gasto programado" is dropped for holding "gasto", while "Cuota 3/12" stays unless the title
    // already contains it. An empty subtitle is hidden too, because every title contains the empty
    // text.
    const QString lower = Text::lowercased(subtitle);
    for (const char* word : { "pago", "obligación", "cobro", "gasto" }) {
        if (lower.contains(QString::fromUtf8(word)))
            return false;
    }
    return !Text::lowercased(title).contains(lower);
}

QString NextCommitmentWidgetViewModel::icon() const
{
    return m_entry.commitment ? m_entry.commitment->kind.icon() : QStringLiteral("checkmark.circle.fill");
}

QString NextCommitmentWidgetViewModel::title() const
{
    return m_entry.commitment ? m_entry.commitment->title : QString();
}

QString NextCommitmentWidgetViewModel::dateText() const
{
    return m_entry.commitment ? dateFormatted(settings(), m_entry.commitment->date) : QString();
}

QString NextCommitmentWidgetViewModel::relativeDaysText() const
{
    // Reads the clock on each call, so the text can change while the entry stays the same.
    return m_entry.commitment ? relativeDaysText(settings(), m_entry.commitment->date, Date::now()) : QString();
}

QString NextCommitmentWidgetViewModel::amountText() const
{
    if (!m_entry.commitment)
        return {};
    const UpcomingCommitmentItem& item = *m_entry.commitment;
    // A stored amount wins for every kind. The marker text is used only for a cut-off without one,
    // under the same condition as `amountIsMarker`, so the two must change together.
    if (item.amount)
        return Currency::format(*item.amount, item.currencyCode);
    return item.kind == CommitmentKind::tdcCutoff ? widgetLoc(settings(), "Fecha de corte") : QString();
}

bool NextCommitmentWidgetViewModel::amountIsMarker() const
{
    return m_entry.commitment && !m_entry.commitment->amount && m_entry.commitment->kind == CommitmentKind::tdcCutoff;
}

QString NextCommitmentWidgetViewModel::subtitleText() const
{
    if (!m_entry.commitment || !m_entry.commitment->subtitle)
        return {};
    const UpcomingCommitmentItem& item = *m_entry.commitment;
    return shouldShowSubtitle(*item.subtitle, item.title, item.kind) ? QStringLiteral("• ") + *item.subtitle : QString();
}

QString NextCommitmentWidgetViewModel::emptyTitle() const
{
    // Tests the same field as `emptyMessage`, so the all-clear's two lines appear together or not
    // at all.
    return m_entry.unavailableText.isEmpty() ? widgetLoc(settings(), "Sin obligaciones") : m_entry.unavailableText;
}

QString NextCommitmentWidgetViewModel::emptyMessage() const
{
    return m_entry.unavailableText.isEmpty() ? widgetLoc(settings(), "Todo al corriente") : QString();
}

QString NextCommitmentWidgetViewModel::link() const
{
    return m_entry.commitment ? m_entry.commitment->widgetURL() : QStringLiteral("cofrelo://overview");
}

#include "moc_NextCommitmentWidgetViewModel.cpp"
