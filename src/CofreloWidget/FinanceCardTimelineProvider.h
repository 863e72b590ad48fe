#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class AppSettings;
class FinanceAccount;
class FinanceTransaction;
class FinanceManager;
class ModelContainer;
class WidgetStoreRead;

// One account card of the balance-and-cards widget: copies only, ready to draw.
struct WidgetCardAccountData {
    QUuid id;
    QString name;
    QString colorHex;
    // The formatted figure, or the translated "Corte liquidado" of a settled card.
    QString valueText;
    bool isCreditCard = false;
    bool isLiquidated = false;

    bool operator==(const WidgetCardAccountData&) const = default;
};

// One timeline entry of the balance-and-cards widget.
struct CardWidgetEntry {
    Date date;
    QString mainTitle;
    double mainAmount = 0;
    QString currencyCode = QStringLiteral("MXN");
    AccountingBasis basis = AccountingBasis::cash;
    std::optional<WidgetCardAccountData> account1;
    std::optional<WidgetCardAccountData> account2;
    std::optional<WidgetCardAccountData> account3;

    // Shown while the widget loads and when the store cannot be opened: the first three
    // visible accounts at "$0.00", or three sample cards. Never runs the engine.
    static CardWidgetEntry placeholder(const AppSettings& settings, WidgetStoreSource container = {});
    // The cards present, from the first position down.
    QList<WidgetCardAccountData> cards() const;
};

struct CardWidgetTimeline {
    QList<CardWidgetEntry> entries;
    // Ask for a new timeline after this moment.
    Date reloadAfter;
};

// Builds the widget's one entry from the shared store, read afresh for every request (a
// LedgerSnapshot, else a new read-only context); never writes the store or a
// preference. Main thread.
class FinanceCardTimelineProvider {
public:
    static constexpr int refreshMinutes = 15;

    // Reads `container` instead of the shared one.
    explicit FinanceCardTimelineProvider(const FinanceManager& engine, WidgetStoreSource container = {})
        : m_engine(&engine)
        , m_container(container)
    {
    }

    CardWidgetEntry placeholder() const;
    CardWidgetEntry snapshot(const FinanceCardWidgetIntent& configuration) const { return fetchWidgetEntry(configuration); }
    CardWidgetTimeline timeline(const FinanceCardWidgetIntent& configuration) const;
    QList<FinanceCardWidgetIntent> recommendations() const { return {}; }
    // The entry from records one reload already read; the placeholder when they could not
    // be read.
    CardWidgetEntry entry(const FinanceCardWidgetIntent& configuration, WidgetStoreRead& records) const;

    // The base currency: the app-group "baseCurrencyCode", else the standard suite's, else
    // the device currency. A stored empty text is kept.
    static QString baseCurrencyCode(const AppSettings& settings);

    // Up to three accounts in card order. With any account entity set the manual rule
    // applies whatever the mode: each entity takes the account with its id (else, when no
    // visible account has that id, the first with its name), then the list fills the rest.
    // A movement in `summedCounts` counts as the movements it sums.
    static QList<FinanceAccount*> resolveAccounts(WidgetAccountSelectionMode mode,
        const std::optional<WidgetAccountEntity>& account1Entity, const std::optional<WidgetAccountEntity>& account2Entity,
        const std::optional<WidgetAccountEntity>& account3Entity, const QList<FinanceAccount*>& allAccounts,
        const QList<FinanceTransaction*>& transactions, const QHash<const FinanceTransaction*, qint64>& summedCounts = {});
    static WidgetCardAccountData makeCardData(const AppSettings& settings, FinanceAccount* account, const QList<FinanceTransaction*>& transactions);

private:
    CardWidgetEntry fetchWidgetEntry(const FinanceCardWidgetIntent& configuration) const;
    const FinanceManager* m_engine;
    WidgetStoreSource m_container;
};
