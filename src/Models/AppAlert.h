#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Text.h"
#include "Platform/Store/PersistentModel.h"

// A dashboard alert mirrored into the store, with its read marker and soft deletion.
class AppAlert final : public PersistentModel {
public:
    // Arguments of the initialiser, in order, with their defaults.
    struct Params {
        QString id = Text::newUuidString();
        QString title {};
        QString message {};
        QString severity = QStringLiteral("info");
        Date date = Date::now();
        std::optional<QUuid> accountId {};
        std::optional<QString> accountName {};
        std::optional<QString> accountColorHex {};
        bool isCutoff = false;
        std::optional<double> amount {};
        std::optional<QString> formattedAmount {};
        bool isLiquidityAlert = false;
    };

    AppAlert();
    AppAlert(const QString& title, const QString& message);
    explicit AppAlert(const Params& params);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QString id = Text::newUuidString();
    QString title;
    QString message;
    QString severity = QStringLiteral("info");
    Date date = Date::now();
    Date creationDate = Date::now();
    std::optional<Date> dismissedDate;
    bool isDeleted = false;
    std::optional<QUuid> accountId;
    std::optional<QString> accountName;
    std::optional<QString> accountColorHex;
    bool isCutoff = false;
    std::optional<double> amount;
    std::optional<QString> formattedAmount;
    bool isLiquidityAlert = false;
};
