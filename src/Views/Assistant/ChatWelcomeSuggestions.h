#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QVariantList>

class FinanceAccount;
class FinanceManager;
class FinanceTransaction;

// The four suggested prompts of an empty conversation, one per group (record something, ask
// about figures, financial health, how the app works), two of them filled in from the user's
// own accounts and spending.
namespace ChatWelcomeSuggestions {

struct Item {
    QString icon;
    QString iconColor;
    QString prompt;
};

// Picks an index in [0, count); the system's random source by default.
using Picker = std::function<int(int count)>;

// The category name with the most expense this calendar year (stored movements that are not
// fixed series templates, each amount converted into the base currency); none without any.
std::optional<QString> topExpenseCategory(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions, int year);
// The first credit card's name, else the first debit or digital account's; none otherwise.
std::optional<QString> sampleAccountName(const QList<FinanceAccount*>& accounts);
// Each group's pool in order, the personalised text first when its value exists.
QList<QStringList> pools(const std::optional<QString>& accountName, const std::optional<QString>& topCategory);
// Exactly four items, in group order.
QList<Item> generate(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions, const QList<FinanceAccount*>& accounts, int year,
    const Picker& pick = {});
// The items as maps for QML: icon, iconColor, prompt.
QVariantList toVariantList(const QList<Item>& items);

} // namespace ChatWelcomeSuggestions
