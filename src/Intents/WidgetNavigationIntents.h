#pragma once

#include <optional>

#include <QString>

#include "Intents/AppIntent.h"
#include "Intents/FinanceEntities.h"

// The intents that bring the app to the front: their result carries the link the app opens
// ("cofrelo://account?id=..." or "cofrelo://overview?filter=..."), and the app's link router
// posts the dashboard's notifications in order. They read no records beyond the account check
// and write nothing.

// "Abrir Cuenta en App": the dashboard on one account. An account that is not stored is refused.
class OpenAccountIntent final : public AppIntent {
public:
    OpenAccountIntent();
    explicit OpenAccountIntent(const FinanceAccountEntity& account);
    // An account entity with the id the text names (any case), else a new random id that
    // names no account; the name empty, no subtitle and no icon.
    static OpenAccountIntent withAccountId(const QString& accountId);

    static QString staticTypeName() { return QStringLiteral("OpenAccountIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override;
    QString intentDescription() const override;
    // "Abrir ${account} en la app".
    static QString parameterSummary();
    static QString linkFor(const QUuid& accountId);

    std::optional<FinanceAccountEntity> account;

    IntentOutcome perform() override;

private:
    void declareParameters();
};

// "Filtrar por Base Contable" (not offered in the shortcuts list; run by widget buttons): the
// dashboard back at its root on the cash or the accrual basis.
class OpenBasisIntent final : public AppIntent {
public:
    explicit OpenBasisIntent(const QString& basis = QStringLiteral("cash"));

    static QString staticTypeName() { return QStringLiteral("OpenBasisIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override;
    QString intentDescription() const override;
    static constexpr bool isDiscoverable = false;
    static QString linkFor(const QString& basis);

    // "cash" or "accrual"; any other text is refused.
    QString basis;

    IntentOutcome perform() override;
};

// The open actions of the account and objective entities that system search offers (not
// listed among the shortcuts): the app comes to the front on the entity's link; the router
// posts "OpenAccountFromWidget" then "OpenAccountFromSpotlight", or "OpenObjectiveFromSpotlight",
// with the upper-case id. Neither checks that the record still exists.
class OpenAccountEntityIntent final : public AppIntent {
public:
    OpenAccountEntityIntent();
    static QString staticTypeName() { return QStringLiteral("OpenAccountEntityIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Abrir Cuenta"); }
    QString intentDescription() const override { return {}; }
    static constexpr bool isDiscoverable = false;
    static constexpr bool openAppWhenRun = true;

    std::optional<FinanceAccountEntity> target;

    IntentOutcome perform() override;
};

class OpenObjectiveEntityIntent final : public AppIntent {
public:
    OpenObjectiveEntityIntent();
    static QString staticTypeName() { return QStringLiteral("OpenObjectiveEntityIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Abrir Objetivo"); }
    QString intentDescription() const override { return {}; }
    static constexpr bool isDiscoverable = false;
    static constexpr bool openAppWhenRun = true;
    static QString linkFor(const QUuid& objectiveId);

    std::optional<FinanceObjectiveEntity> target;

    IntentOutcome perform() override;
};
