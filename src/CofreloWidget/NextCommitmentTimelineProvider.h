#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Date.h"

class AppSettings;
class FinanceManager;
class ModelContainer;
class WidgetStoreRead;
struct VirtualTransaction;
struct WidgetLedger;

// The five kinds of commitment, by their stored texts.
class CommitmentKind {
public:
    enum Value { obligation, entitlement, tdcPayment, tdcCutoff, loanPayment };
    constexpr CommitmentKind(Value value = obligation) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // "Obligación", "Cobro", "Pago TDC", "Corte TDC", "Préstamo"; exact text only.
    static std::optional<CommitmentKind> fromRawValue(const QString& text);
    QString rawValue() const;
    // The symbol the widget shows.
    QString icon() const;

private:
    Value m_value;
};

// One commitment as the widget shows it, with the records it comes from.
struct UpcomingCommitmentItem {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    Date date;
    std::optional<double> amount;
    QString currencyCode;
    CommitmentKind kind;
    std::optional<QUuid> accountId;
    std::optional<QUuid> transactionId;
    // The date a card link hands to the statement breakdown; `date` without one.
    std::optional<Date> targetDate;

    // A card's breakdown, the movement, the account, else the commitments tab. Ids in upper
    // case, dates as whole seconds since 1970 (the fraction dropped); a card date that is not
    // a finite number of seconds, or does not fit 64 bits, leaves the date out.
    QString widgetURL() const;
};

struct NextCommitmentEntry {
    Date date;
    std::optional<UpcomingCommitmentItem> commitment;
    // Set when the store could not be read: the text the view shows instead of the all-clear.
    QString unavailableText;

    // "Pago Tarjeta Oro", 3,250 MXN, three calendar days from now.
    static NextCommitmentEntry placeholder();
};

struct NextCommitmentTimeline {
    QList<NextCommitmentEntry> entries;
    Date reloadAfter;
};

// Builds the next-commitment widget's one entry: the soonest of this and next month's pending
// occurrences, the visible cards' cut-offs and payments and the visible loans' instalments,
// from the start of today on. Reads only; main thread.
class NextCommitmentTimelineProvider {
public:
    static constexpr int refreshMinutes = 30;

    explicit NextCommitmentTimelineProvider(const FinanceManager& engine, WidgetStoreSource container = {})
        : m_engine(&engine)
        , m_container(container)
    {
    }

    NextCommitmentEntry placeholder() const { return NextCommitmentEntry::placeholder(); }
    NextCommitmentEntry snapshot() const;
    NextCommitmentTimeline timeline() const;
    // The entry from records already read; an unreadable store gives no commitment.
    NextCommitmentEntry entry(WidgetStoreRead& records, Date now) const;

    // Every candidate in gathering order, before duplicates are dropped. `occurrences` are the
    // engine's for this month and the next, joined.
    static QList<UpcomingCommitmentItem> gather(const WidgetLedger& ledger, const QList<VirtualTransaction>& occurrences);
    // Drops later candidates of the same account with a title already seen on the same day,
    // then orders by day and time (stable).
    static QList<UpcomingCommitmentItem> uniqueInOrder(const QList<UpcomingCommitmentItem>& candidates);
    // The next `day` of a month on or after `baseDate`'s day, at 12:00, clamped to the month's
    // length; none for a day outside 1 to 31.
    static std::optional<Date> calculateNextMonthlyDate(int day, Date baseDate);
    // The account's name when it already holds `word`, else `format` ("Pago %@") around it.
    static QString cardTitle(const AppSettings& settings, const QString& name, const char* word, const char* format);

private:
    const FinanceManager* m_engine;
    WidgetStoreSource m_container;
};
