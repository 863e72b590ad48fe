#pragma once

#include <optional>

#include <QColor>
#include <QVariantList>
#include <QVariantMap>

#include "CofreloWidget/ObjectiveListTimelineProvider.h"
#include "CofreloWidget/WidgetViewModel.h"

// What the objective list view draws for one entry in its family: the header with one
// currency pill when the shown objectives share a currency, the empty or unavailable state,
// and one (medium), four (large) or seven (extra large) cards with their texts, colours and
// measures. The whole widget opens the objectives screen.
class ObjectiveListWidgetViewModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    Q_PROPERTY(QString title READ title NOTIFY entryChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY entryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY entryChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY entryChanged)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY entryChanged)
    // The header pill: the one currency of the shown objectives, else empty.
    Q_PROPERTY(QString headerCurrency READ headerCurrency NOTIFY cardsChanged)
    Q_PROPERTY(QColor headerPillTextColor READ headerPillTextColor NOTIFY cardsChanged)
    Q_PROPERTY(QColor headerPillFillColor READ headerPillFillColor NOTIFY cardsChanged)
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY familyChanged)
    Q_PROPERTY(bool isExtraTall READ isExtraTall NOTIFY familyChanged)
    Q_PROPERTY(double cardSpacing READ cardSpacing NOTIFY familyChanged)
    Q_PROPERTY(double headerBottomPadding READ headerBottomPadding NOTIFY familyChanged)
    Q_PROPERTY(int maxItems READ maxItems NOTIFY familyChanged)
    // The card measures of the family: {"iconSize", "barHeight", "titleSize", ...}.
    Q_PROPERTY(QVariantMap measures READ measures NOTIFY familyChanged)
    // [{"title", "currencyCode", "showsPill", "deadlineText", "savedText", ...colours}].
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QString link READ link CONSTANT)
public:
    explicit ObjectiveListWidgetViewModel(const AppSettings& settings, QObject* parent = nullptr);

    static int maxItemsFor(const QString& family);
    static bool isCompactFamily(const QString& family);
    // The one currency of `shown`, none when they have none or several.
    static std::optional<QString> sharedCurrency(const QList<WidgetObjectiveItem>& shown);
    static QVariantMap measuresFor(bool compact, bool extraTall);

    const ObjectiveListEntry& entry() const { return m_entry; }
    void setEntry(const ObjectiveListEntry& entry);
    // The first maxItems objectives.
    QList<WidgetObjectiveItem> displayedObjectives() const;

    QString title() const;
    bool showsEmptyState() const { return m_entry.unavailableText.isEmpty() && m_entry.objectives.isEmpty(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString unavailableText() const { return m_entry.unavailableText; }
    QString headerCurrency() const;
    QColor headerPillTextColor() const;
    QColor headerPillFillColor() const;
    bool isCompact() const { return isCompactFamily(family()); }
    bool isExtraTall() const { return family() == QLatin1String("systemExtraLargePortrait"); }
    double cardSpacing() const { return isExtraTall() ? 8 : 7.5; }
    double headerBottomPadding() const { return isCompact() && !isExtraTall() ? 7 : 8; }
    int maxItems() const { return maxItemsFor(family()); }
    QVariantMap measures() const { return measuresFor(isCompact(), isExtraTall()); }
    QVariantList cards() const;
    QString link() const { return QStringLiteral("cofrelo://objectives"); }

    Q_INVOKABLE void open() { emit linkRequested(link()); }

signals:
    void entryChanged();
    void cardsChanged();

private:
    QVariantMap cardMap(const WidgetObjectiveItem& item, bool showsPill) const;

    ObjectiveListEntry m_entry;
};
