#pragma once

#include <QVariantList>

#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "CofreloWidget/WidgetViewModel.h"

// What the pending-items accessory draws in its family: the circular count with its short
// label, the one-line sentence, or the rectangular header with its amount, count and
// breakdown lines. Every size opens the commitments tab.
class PendingItemsWidgetViewModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    // "circular", "rectangular" or "inline"; every other family is drawn circular.
    Q_PROPERTY(QString layout READ layout NOTIFY familyChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
    Q_PROPERTY(QString shortTitle READ shortTitle NOTIFY contentChanged)
    Q_PROPERTY(QString inlineText READ inlineText NOTIFY contentChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY contentChanged)
    // [{"kind": "amount", "label", "amount"} or {"kind": "status" | "detail" | "line", "text"}], top to bottom.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY contentChanged)
    Q_PROPERTY(QString link READ link CONSTANT)
public:
    explicit PendingItemsWidgetViewModel(const AppSettings& settings, QObject* parent = nullptr);

    static QString layoutFor(const QString& family);
    static QString inlineTextFor(const AppSettings& settings, const PendingWidgetEntry& entry);
    static QString headerTextFor(const AppSettings& settings, const PendingWidgetEntry& entry);
    static QVariantList linesFor(const AppSettings& settings, const PendingWidgetEntry& entry);
    // "2 pagos • 1 egreso • 3 cobros"; empty without any.
    static QString breakdownText(const AppSettings& settings, const PendingWidgetEntry& entry);

    const PendingWidgetEntry& entry() const { return m_entry; }
    void setEntry(const PendingWidgetEntry& entry);

    QString layout() const { return layoutFor(family()); }
    QString symbol() const;
    QString countText() const;
    QString shortTitle() const { return m_entry.shortTitle(settings()).toUpper(); }
    QString inlineText() const { return inlineTextFor(settings(), m_entry); }
    QString headerText() const { return headerTextFor(settings(), m_entry); }
    QVariantList lines() const { return linesFor(settings(), m_entry); }
    QString link() const { return m_entry.widgetURL(); }

    Q_INVOKABLE void open() { emit linkRequested(link()); }

signals:
    void contentChanged();

private:
    PendingWidgetEntry m_entry;
};
