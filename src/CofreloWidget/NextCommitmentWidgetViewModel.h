#pragma once

#include "CofreloWidget/NextCommitmentTimelineProvider.h"
#include "CofreloWidget/WidgetViewModel.h"

// What the next-commitment accessory draws: the commitment's symbol, title, due date with the
// days left (counted against the time of drawing; the host redraws at midnight), its amount or
// the cut-off marker and a subtitle worth reading; else the all-clear, or the text of a store
// that could not be read. A tap opens the commitment's link, or the overview without one.
class NextCommitmentWidgetViewModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    Q_PROPERTY(bool hasCommitment READ hasCommitment NOTIFY entryChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY entryChanged)
    Q_PROPERTY(QString title READ title NOTIFY entryChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY entryChanged)
    Q_PROPERTY(QString relativeDaysText READ relativeDaysText NOTIFY entryChanged)
    // The amount, "Fecha de corte" for a cut-off without one, or empty.
    Q_PROPERTY(QString amountText READ amountText NOTIFY entryChanged)
    Q_PROPERTY(bool amountIsMarker READ amountIsMarker NOTIFY entryChanged)
    // "• " and the subtitle, or empty.
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY entryChanged)
    // The all-clear's two lines, or the unreadable store's text and nothing.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY entryChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY entryChanged)
    Q_PROPERTY(QString link READ link NOTIFY entryChanged)
public:
    explicit NextCommitmentWidgetViewModel(const AppSettings& settings, QObject* parent = nullptr);

    const NextCommitmentEntry& entry() const { return m_entry; }
    void setEntry(const NextCommitmentEntry& entry);

    // Day and short month in the widget language ("15 mar", "Mar 15").
    static QString dateFormatted(const AppSettings& settings, Date date);
    // "Hoy", "Mañana" or "En N d", by calendar days from `now`'s day to `date`'s.
    static QString relativeDaysText(const AppSettings& settings, Date date, Date now);
    // False for card kinds, generic Spanish subtitles and ones the title already holds.
    static bool shouldShowSubtitle(const QString& subtitle, const QString& title, CommitmentKind kind);

    bool hasCommitment() const { return m_entry.commitment.has_value(); }
    QString icon() const;
    QString title() const;
    QString dateText() const;
    QString relativeDaysText() const;
    QString amountText() const;
    bool amountIsMarker() const;
    QString subtitleText() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString link() const;

    Q_INVOKABLE void open() { emit linkRequested(link()); }

signals:
    void entryChanged();

private:
    NextCommitmentEntry m_entry;
};
