#pragma once

#include <optional>

#include <QString>
#include <QUuid>
#include <QVariantList>

#include "Models/StoredEnumerations.h"
#include "Views/Editors/AddAccountView/AccountEditorSection.h"

class FinanceAccount;

// Rewards: a cashback account's unit (money or points, its name, a point's value) and a card's
// cashback (on or off, its percentage, the account it goes to); with their fields' texts.
class AccountRewardsController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    // The unit is points (else money).
    Q_PROPERTY(bool rewardsInPoints READ rewardsInPoints WRITE setRewardsInPoints NOTIFY rewardUnitTypeChanged)
    Q_PROPERTY(QString rewardUnitName READ rewardUnitName WRITE setRewardUnitName NOTIFY rewardUnitNameChanged)
    Q_PROPERTY(double estimatedPointValue READ estimatedPointValue WRITE setEstimatedPointValue NOTIFY estimatedPointValueChanged)
    Q_PROPERTY(QString pointValueText READ pointValueText WRITE setPointValueText NOTIFY pointValueTextChanged)
    Q_PROPERTY(QString pointValueCaption READ pointValueCaption NOTIFY pointValueCaptionChanged)
    Q_PROPERTY(bool hasCashbackEnabled READ hasCashbackEnabled WRITE setCashbackEnabled NOTIFY hasCashbackEnabledChanged)
    Q_PROPERTY(double cashbackPercentage READ cashbackPercentage WRITE setCashbackPercentage NOTIFY cashbackPercentageChanged)
    Q_PROPERTY(QString cashbackPercentageText READ cashbackPercentageText WRITE setCashbackPercentageText NOTIFY cashbackPercentageTextChanged)
    Q_PROPERTY(QString cashbackDestinationAccountId READ cashbackDestinationText WRITE setCashbackDestinationText NOTIFY cashbackDestinationAccountIdChanged)
    // "Ninguna" first, then every cashback account in store order: { id, name }.
    Q_PROPERTY(QVariantList cashbackDestinations READ cashbackDestinations NOTIFY cashbackDestinationsChanged)
    Q_PROPERTY(QString cashbackDestinationName READ cashbackDestinationName NOTIFY cashbackDestinationNameChanged)

public:
    explicit AccountRewardsController(AddAccountViewModel& editor);

    // The edited account's rewards (on appearance); a destination whose account is gone is none.
    void load(const FinanceAccount& account);

    RewardUnitType rewardUnitType() const { return m_rewardUnitType; }
    void setRewardUnitType(RewardUnitType unit);
    bool rewardsInPoints() const { return m_rewardUnitType == RewardUnitType::points; }
    void setRewardsInPoints(bool points) { setRewardUnitType(points ? RewardUnitType::points : RewardUnitType::currency); }
    QString rewardUnitName() const { return m_rewardUnitName; }
    void setRewardUnitName(const QString& name);
    double estimatedPointValue() const { return m_estimatedPointValue; }
    void setEstimatedPointValue(double value);
    bool hasCashbackEnabled() const { return m_hasCashbackEnabled; }
    void setCashbackEnabled(bool enabled);
    double cashbackPercentage() const { return m_cashbackPercentage; }
    void setCashbackPercentage(double percentage);
    std::optional<QUuid> cashbackDestinationAccountId() const { return m_cashbackDestinationAccountId; }
    void setCashbackDestinationAccountId(std::optional<QUuid> id);
    QString cashbackDestinationText() const;
    void setCashbackDestinationText(const QString& text);

    // The number fields in the device locale; text that reads as no number leaves the value.
    QString pointValueText() const;
    void setPointValueText(const QString& text);
    QString cashbackPercentageText() const;
    void setCashbackPercentageText(const QString& text);

    QString pointValueCaption() const;
    QVariantList cashbackDestinations() const;
    QString cashbackDestinationName() const;

signals:
    void rewardUnitTypeChanged();
    void rewardUnitNameChanged();
    void estimatedPointValueChanged();
    void pointValueTextChanged();
    void pointValueCaptionChanged();
    void hasCashbackEnabledChanged();
    void cashbackPercentageChanged();
    void cashbackPercentageTextChanged();
    void cashbackDestinationAccountIdChanged();
    void cashbackDestinationsChanged();
    void cashbackDestinationNameChanged();

private:
    RewardUnitType m_rewardUnitType = RewardUnitType::currency;
    QString m_rewardUnitName;
    double m_estimatedPointValue = 0;
    bool m_hasCashbackEnabled = false;
    double m_cashbackPercentage = 1.0;
    std::optional<QUuid> m_cashbackDestinationAccountId;
};
