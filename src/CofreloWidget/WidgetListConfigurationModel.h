#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "CofreloWidget/WidgetListConfiguration.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Json.h"

class AppSettings;
class ModelContainer;

// The editing sheet of a configurable widget: one choice among its options (automatic or
// manual for the budget and objective lists, what to count for the pending items), and for the
// lists the record slots, only in manual mode (hidden slots keep their values); the records
// come from the kind's query.
class WidgetListConfigurationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString selectionModeTitle READ selectionModeTitle CONSTANT)
    // [{"raw", "title", "subtitle"}] in their order.
    Q_PROPERTY(QVariantList selectionModeOptions READ selectionModeOptions CONSTANT)
    Q_PROPERTY(QStringList slotTitles READ slotTitles CONSTANT)
    // The names a slot offers, "none" first.
    Q_PROPERTY(QStringList slotChoices READ slotChoices CONSTANT)
    Q_PROPERTY(QString saveText READ saveText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(int selectionModeIndex READ selectionModeIndex WRITE setSelectionModeIndex NOTIFY configurationChanged)
    Q_PROPERTY(bool showsSlots READ showsSlots NOTIFY configurationChanged)
public:
    // The texts follow the language `settings` hold.
    static WidgetListConfigurationModel* forBudgets(const AppSettings& settings, const OrderedJson& configuration,
        WidgetStoreSource container = {}, QObject* parent = nullptr);
    static WidgetListConfigurationModel* forObjectives(const AppSettings& settings, const OrderedJson& configuration,
        WidgetStoreSource container = {}, QObject* parent = nullptr);
    static WidgetListConfigurationModel* forPendingItems(const AppSettings& settings, const OrderedJson& configuration,
        QObject* parent = nullptr);

    // The edited configuration as the kind's intent stores it.
    OrderedJson configuration() const;

    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QString selectionModeTitle() const { return m_modeTitle; }
    QVariantList selectionModeOptions() const { return m_modeOptions; }
    QStringList slotTitles() const { return m_slotTitles; }
    QStringList slotChoices() const;
    QString saveText() const;
    QString cancelText() const;
    int selectionModeIndex() const { return m_modeIndex; }
    void setSelectionModeIndex(int index);
    // The slots show in manual mode, the second option of a list widget.
    bool showsSlots() const { return !m_slotTitles.isEmpty() && m_modeIndex == 1; }

    // Index into the records of the slot at `position`; -1 for none.
    Q_INVOKABLE int slotIndex(int position) const;
    // -1 clears the slot.
    Q_INVOKABLE void setSlotIndex(int position, int index);
    Q_INVOKABLE void save() { emit saved(); }
    Q_INVOKABLE void cancel() { emit cancelled(); }

signals:
    void configurationChanged();
    // The edited configuration is to be kept.
    void saved();
    void cancelled();

private:
    WidgetListConfigurationModel(const AppSettings& settings, QObject* parent)
        : QObject(parent)
        , m_settings(settings)
    {
    }
    template<class Intent, class Query>
    static WidgetListConfigurationModel* make(const AppSettings& settings, const OrderedJson& configuration,
        const Query& query, QObject* parent);

    const AppSettings& m_settings;
    QString m_title;
    QString m_description;
    QString m_modeTitle;
    QVariantList m_modeOptions;
    QStringList m_slotTitles;
    QList<WidgetRecordEntity> m_records;
    int m_modeIndex = 0;
    QList<std::optional<WidgetRecordEntity>> m_slots;
    std::function<OrderedJson(int, const QList<std::optional<WidgetRecordEntity>>&)> m_toJson;
};
