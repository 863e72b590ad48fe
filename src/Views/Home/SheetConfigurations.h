#pragma once

#include <optional>

#include <QRectF>
#include <QString>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Movements/TransactionConfig.h"

// The prefilled items with which the home screen opens its account and objective editors (the
// movement editor's is a `TransactionConfig`). Each value gets a new id when made, so every new
// configuration presents a new sheet.

struct AccountConfig {
    AccountConfig(const QString& name, AccountType type, std::optional<double> creditLimit = std::nullopt,
        double initialBalance = 0, std::optional<QString> icon = std::nullopt, std::optional<QString> colorHex = std::nullopt);

    QUuid id() const { return m_id; }

    QString name;
    AccountType type;
    std::optional<double> creditLimit;
    double initialBalance = 0;
    std::optional<QString> icon;
    std::optional<QString> colorHex;

private:
    QUuid m_id = QUuid::createUuid();
};

struct ObjectiveConfig {
    ObjectiveConfig(const QString& title, double targetAmount, std::optional<Date> deadline = std::nullopt);

    QUuid id() const { return m_id; }

    QString title;
    double targetAmount = 0;
    std::optional<Date> deadline;

private:
    QUuid m_id = QUuid::createUuid();
};

// Layout measurements that child views of the home screen report up to it; reports are folded
// in view order from the default value.
struct StickyHeaderHeightKey {
    static constexpr double defaultValue = 0;
    // The last report wins.
    static void reduce(double& value, double next) { value = next; }
};

struct AccountPillFrameKey {
    static QRectF defaultValue() { return QRectF(0, 0, 0, 0); }
    // The last report that is not the zero rectangle wins.
    static void reduce(QRectF& value, const QRectF& next)
    {
        if (next.x() == 0 && next.y() == 0 && next.width() == 0 && next.height() == 0)
            return;
        value = next;
    }
};
