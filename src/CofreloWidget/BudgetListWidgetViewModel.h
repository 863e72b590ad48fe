#pragma once

#include <QColor>
#include <QVariantList>
#include <QVariantMap>

#include "CofreloWidget/BudgetListTimelineProvider.h"
#include "CofreloWidget/WidgetViewModel.h"

// What the budget list view draws for one entry in its family: the header, the empty or
// unavailable state, and two (medium) or four (large) rows with their texts, colours and bar
// geometry. The whole widget opens the budgets screen.
class BudgetListWidgetViewModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    Q_PROPERTY(QString title READ title NOTIFY entryChanged)
    Q_PROPERTY(QString monthName READ monthName NOTIFY entryChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY entryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY entryChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY entryChanged)
    // The store could not be read: this text instead of rows or the empty state.
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY entryChanged)
    Q_PROPERTY(int maxItems READ maxItems NOTIFY familyChanged)
    Q_PROPERTY(double barHeight READ barHeight NOTIFY familyChanged)
    Q_PROPERTY(double itemSpacing READ itemSpacing NOTIFY familyChanged)
    // [{"name", "limitText", "remainingText", "spentText", "icon", ...colours}] of the shown rows.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString link READ link CONSTANT)
public:
    explicit BudgetListWidgetViewModel(const AppSettings& settings, QObject* parent = nullptr);

    // Where the amounts of a bar W wide and H high go.
    struct BarLayout {
        double fillWidth = 0;
        double room = 0;
        bool amountsInside = false;
        bool operator==(const BarLayout&) const = default;
    };
    static BarLayout barLayout(double progress, double width, double height);
    // Rec. 709 brightness of a 3-, 6- or 8-digit hex colour (alpha ignored) above 0.65; any
    // other length is not light.
    static bool isLightColor(const QString& hex);
    static int maxItemsFor(const QString& family);

    struct RowColors {
        QColor track;
        QColor fill;
        // Transparent in full colour.
        QColor fillOutline;
        QColor icon;
        QColor insideRemaining;
        QColor insideSpent;
        QColor besideRemaining;
        QColor besideSpent;
    };
    RowColors rowColors(const WidgetBudgetItem& item) const;

    const BudgetListEntry& entry() const { return m_entry; }
    void setEntry(const BudgetListEntry& entry);

    QString title() const;
    QString monthName() const { return m_entry.monthName; }
    bool showsEmptyState() const { return m_entry.unavailableText.isEmpty() && m_entry.budgets.isEmpty(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString unavailableText() const { return m_entry.unavailableText; }
    int maxItems() const { return maxItemsFor(family()); }
    double barHeight() const { return family() == QLatin1String("systemLarge") ? 36 : 32; }
    double itemSpacing() const { return family() == QLatin1String("systemLarge") ? 10 : 8; }
    QVariantList rows() const;
    QString link() const { return QStringLiteral("cofrelo://budgets"); }

    // {"fillWidth", "amountsInside"} of row `row` on a bar `width` wide.
    Q_INVOKABLE QVariantMap barLayoutFor(int row, double width) const;
    Q_INVOKABLE void open() { emit linkRequested(link()); }

signals:
    void entryChanged();
    void rowsChanged();

private:
    BudgetListEntry m_entry;
};
