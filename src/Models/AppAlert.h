/*
 * Holds the data of one alert and the ways to create it. Params gathers the arguments so that
 * callers name just those they need. The stored members carry their own defaults for the
 * constructor that takes no arguments.
 */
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
    using StoredRecord = AppAlert;

    // Arguments of the initialiser, in order, with their defaults.
    struct Params {
        // Made anew for each Params built without an id; two alerts built from one Params object
        // share its id.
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

    // The defaults from here down serve the default constructor, which bypasses Params. They
    // repeat the values given there, so a change to one set must be made in the other.
    COFRELO_STORED(QString, id) = Text::newUuidString();
    COFRELO_STORED(QString, title);
    COFRELO_STORED(QString, message);
    COFRELO_STORED(QString, severity) = QStringLiteral("info");
    COFRELO_STORED(Date, date) = Date::now();
    COFRELO_STORED(Date, creationDate) = Date::now();
    COFRELO_STORED(std::optional<Date>, dismissedDate);
    COFRELO_STORED(bool, isDeleted) { false };
    COFRELO_STORED(std::optional<QUuid>, accountId);
    COFRELO_STORED(std::optional<QString>, accountName);
    COFRELO_STORED(std::optional<QString>, accountColorHex);
    COFRELO_STORED(bool, isCutoff) { false };
    // The number and its text are set separately; neither is derived from the other in this class.
    COFRELO_STORED(std::optional<double>, amount);
    COFRELO_STORED(std::optional<QString>, formattedAmount);
    COFRELO_STORED(bool, isLiquidityAlert) { false };
};
