/*
 * Turns an account and its month figures into display text for one list row, and separately groups
 * accounts into titled sections. The account type decides which figure is shown, when it counts as
 * an alert and which extra lines appear. Amounts are formatted in the account's own currency.
 * Sections hold the caller's account pointers without owning them, so they must not outlive the
 * accounts.
 */
#include "Views/Accounts/AccountRowDescriptor.h"

#include <cmath>

#include <QCollator>
#include <QLocale>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

AccountRowDescriptor AccountRowDescriptor::make(const FinanceAccount& account, const FinanceBalances::AccountMonthFigure& figures)
{
    AccountRowDescriptor row;
    row.accountId = Text::uuidString(account.id);
    row.name = account.name;
    row.currencyCode = account.currencyCode;
    row.colorHex = account.colorHex;
    row.icon = account.icon;
    row.isHidden = account.isHidden;

    const QString code = account.currencyCode;
    const auto money = [&code](double amount) { return Currency::format(amount, code); };
    const AccountType type = account.type();
    const double balance = figures.balance;

    switch (type) {
    case AccountType::credit: {
        // A card shows its debt, not its balance. With a limit of 1000 and a debt of 300, the
        // second line says 700; a debt of 1200 gives -200.
        const double debt = figures.cardDebt;
        row.amountText = money(debt);
        row.amountIsAlert = debt > 0;
        if (account.creditLimit) {
            const double limit = *account.creditLimit;
            row.typeLines = { Text::formatted(loc("Límite: %@"), { money(limit) }),
                Text::formatted(loc("Disponible: %@"), { money(limit - debt) }) };
        } else {
            row.typeLines = { type.localizedName() };
        }
        if (account.statementDay)
            row.extraLines.append(Text::formatted(loc("Corte: día %d"), { QString::number(*account.statementDay) }));
        if (account.paymentDay)
            row.extraLines.append(Text::formatted(loc("Pago: día %d"), { QString::number(*account.paymentDay) }));
        break;
    }
    case AccountType::loan:
        row.typeLines = { loc("Deuda Restante") };
        // The sign is dropped, so a balance of -1500 reads as 1500. A loan is marked as an alert
        // whatever its balance, zero included.
        row.amountText = money(std::fabs(balance));
        row.amountIsAlert = true;
        break;
    case AccountType::cashback: {
        // The amount and its alert use the converted money value, while the points line below
        // shows the raw balance.
        const double shown = account.monetaryValue(balance);
        row.typeLines = { type.localizedName() };
        row.amountText = money(shown);
        row.amountIsAlert = shown < 0;
        const std::optional<RewardUnitType> unit = account.rewardUnitType();
        if (unit && *unit == RewardUnitType::points) {
            const QString unitName = account.rewardUnitName.value_or(QString());
            // Points do not go through the money formatter, so the privacy mask is applied here by
            // hand.
            const QString points = Currency::isPrivacyMaskingEnabled() ? Currency::mask : Currency::formatDecimal(balance);
            row.extraLines.append(
                Text::formatted(loc("%@: %@"), { unitName.isEmpty() ? loc("Puntos") : unitName, points }));
        }
        break;
    }
    case AccountType::cash:
    case AccountType::debit:
    case AccountType::digital:
        row.typeLines = { type.localizedName() };
        row.amountText = money(balance);
        row.amountIsAlert = balance < 0;
        break;
    }
    return row;
}

// Values are looked up by these exact strings, so a changed key still compiles but leaves its
// reader without a value.
QVariantMap AccountRowDescriptor::toMap() const
{
    return {
        { QStringLiteral("accountId"), accountId },
        { QStringLiteral("name"), name },
        { QStringLiteral("currencyCode"), currencyCode },
        { QStringLiteral("colorHex"), colorHex },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("typeLines"), typeLines },
        { QStringLiteral("amountText"), amountText },
        { QStringLiteral("amountIsAlert"), amountIsAlert },
        { QStringLiteral("extraLines"), extraLines },
        { QStringLiteral("isHidden"), isHidden },
    };
}

// Each account lands in at most one section: hidden ones in the last, the others under their type.
// Review placeholders are left out of both, and empty sections are not returned.
QList<AccountSection> AccountSection::build(const QList<FinanceAccount*>& accounts)
{
    QCollator collator(QLocale(QString::fromLatin1(SystemLocale::formatLocale().getName())));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Card 2" comes before "Card 10".
    collator.setNumericMode(true);

    QList<AccountSection> out;
    // This order is the order of the sections. A type missing here would leave its visible
    // accounts in no section.
    for (AccountType type : { AccountType::credit, AccountType::debit, AccountType::digital, AccountType::cash,
             AccountType::cashback, AccountType::loan }) {
        AccountSection section;
        section.key = type.rawValue();
        section.title = type.localizedName();
        for (FinanceAccount* account : accounts) {
            if (!account->isHidden && !account->isReviewPlaceholder() && account->type() == type)
                section.accounts.append(account);
        }
        if (section.accounts.isEmpty())
            continue;
        // Stable, so accounts whose names compare equal, such as "Visa" and "visa", keep their
        // incoming order.
        std::stable_sort(section.accounts.begin(), section.accounts.end(),
            [&collator](const FinanceAccount* a, const FinanceAccount* b) { return collator.compare(a->name, b->name) < 0; });
        out.append(section);
    }
    AccountSection hidden;
    hidden.key = QString::fromLatin1(hiddenKey);
    hidden.title = loc("Cuentas Ocultas");
    hidden.isHidden = true;
    // Hidden accounts of all types share this section and stay in the caller's order, as no sort
    // is applied to them.
    for (FinanceAccount* account : accounts) {
        if (account->isHidden && !account->isReviewPlaceholder())
            hidden.accounts.append(account);
    }
    if (!hidden.accounts.isEmpty())
        out.append(hidden);
    return out;
}
