/*
 * Keeps the reward and cashback part of the form in its own members, apart from the stored
 * account, until AddAccountViewModel::saveAccount() reads them through the getters. load() fills
 * the members directly, while each setter stores its value and then calls formChanged(). The text
 * setters parse first and pass through the plain setters, so typed and direct changes take the
 * same path. Ranges are not checked here: a negative percentage is accepted and refused later by
 * the view model's validationMessage().
 */
#include "Views/Editors/AddAccountView/AccountRewardsController.h"

#include <QVariantMap>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

AccountRewardsController::AccountRewardsController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
{
}

void AccountRewardsController::load(const FinanceAccount& a)
{
    // An account with no stored unit leaves the member as it is, which is currency in a fresh
    // controller.
    if (const auto unit = a.rewardUnitType())
        m_rewardUnitType = *unit;
    m_rewardUnitName = a.rewardUnitName.value_or(QString());
    m_estimatedPointValue = a.estimatedPointValueInCurrency.value_or(0);
    m_hasCashbackEnabled = a.hasCashbackEnabled.value_or(false);
    m_cashbackPercentage = a.cashbackPercentage.value_or(1);
    m_cashbackDestinationAccountId = a.cashbackDestinationAccountId;
    // The destination is stored as a bare id, so it can outlive its account. It is kept only if
    // some account has that id and is not marked deleted; otherwise the form opens with no
    // destination.
    if (m_cashbackDestinationAccountId) {
        bool exists = false;
        for (const FinanceAccount* other : editor().context().fetch<FinanceAccount>())
            exists = exists || (other->id == *m_cashbackDestinationAccountId && !other->isMarkedDeleted());
        if (!exists)
            m_cashbackDestinationAccountId.reset();
    }
}

void AccountRewardsController::setRewardUnitType(RewardUnitType unit)
{
    m_rewardUnitType = unit;
    formChanged();
}

void AccountRewardsController::setRewardUnitName(const QString& name)
{
    m_rewardUnitName = name;
    formChanged();
}

void AccountRewardsController::setEstimatedPointValue(double value)
{
    m_estimatedPointValue = value;
    formChanged();
}

void AccountRewardsController::setCashbackEnabled(bool enabled)
{
    m_hasCashbackEnabled = enabled;
    formChanged();
}

void AccountRewardsController::setCashbackPercentage(double percentage)
{
    m_cashbackPercentage = percentage;
    formChanged();
}

void AccountRewardsController::setCashbackDestinationAccountId(std::optional<QUuid> id)
{
    m_cashbackDestinationAccountId = id;
    formChanged();
}

// No destination gives an empty string, the same id that the first row of cashbackDestinations()
// carries, so the two can be matched.
QString AccountRewardsController::cashbackDestinationText() const
{
    return m_cashbackDestinationAccountId ? Text::uuidString(*m_cashbackDestinationAccountId) : QString();
}

void AccountRewardsController::setCashbackDestinationText(const QString& text)
{
    setCashbackDestinationAccountId(Text::parseUuid(text));
}

// --- Number fields ---

QString AccountRewardsController::pointValueText() const
{
    return AccountEditorLayout::numberText(m_estimatedPointValue, 2, 4, SystemLocale::formatLocale());
}

// Text that does not parse changes nothing and does not call formChanged(), so a half-typed number
// keeps the last good value.
void AccountRewardsController::setPointValueText(const QString& text)
{
    if (const auto value = AccountEditorLayout::parseNumber(text, SystemLocale::formatLocale()))
        setEstimatedPointValue(*value);
}

QString AccountRewardsController::cashbackPercentageText() const
{
    return AccountEditorLayout::numberText(m_cashbackPercentage, 1, 2, SystemLocale::formatLocale());
}

void AccountRewardsController::setCashbackPercentageText(const QString& text)
{
    if (const auto value = AccountEditorLayout::parseNumber(text, SystemLocale::formatLocale()))
        setCashbackPercentage(*value);
}

// --- Captions and destinations ---

QString AccountRewardsController::pointValueCaption() const
{
    // Takes the currency from the identity controller, so the caption follows the one chosen in
    // the form and not the one stored in the account.
    return Text::formatted(loc("VALOR ESTIMADO EN %@ POR PUNTO"), { editor().identity()->currencyCode() });
}

QVariantList AccountRewardsController::cashbackDestinations() const
{
    // The "none" row comes first and is there even when the store has no cashback account, so the
    // list is never empty.
    QVariantList out { QVariantMap { { QStringLiteral("id"), QString() }, { QStringLiteral("name"), loc("Ninguna") } } };
    for (const FinanceAccount* a : editor().context().fetch<FinanceAccount>()) {
        if (a->type() == AccountType::cashback)
            out.append(QVariantMap { { QStringLiteral("id"), Text::uuidString(a->id) }, { QStringLiteral("name"), a->name } });
    }
    return out;
}

QString AccountRewardsController::cashbackDestinationName() const
{
    if (m_cashbackDestinationAccountId) {
        for (const FinanceAccount* a : editor().context().fetch<FinanceAccount>()) {
            if (a->id == *m_cashbackDestinationAccountId)
                return a->name;
        }
    }
    // Reached both when no destination is set and when no fetched account has the chosen id.
    return loc("Ninguna");
}

#include "moc_AccountRewardsController.cpp"
