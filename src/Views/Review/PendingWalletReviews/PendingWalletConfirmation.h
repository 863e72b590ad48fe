#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include <QList>
#include <QStringList>

class ExchangeRateService;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// What the review sheet holds for one pending Wallet purchase. An absent field has not been
// filled yet: it reads as the empty text, no pick, and "remember" on.
struct PurchaseDraft {
    std::optional<QString> title;
    std::optional<QString> amountText;
    // The currency the amount text was written in (the purchase's when the card was filled).
    std::optional<QString> amountCurrency;
    std::optional<QUuid> categoryId;
    std::optional<QUuid> accountId;
    std::optional<bool> rememberCategory;
    std::optional<bool> rememberCard;

    QString trimmedTitle() const { return title.value_or(QString()).trimmed(); }
};

namespace PendingWalletConfirmation {

// The accounts a purchase or a card can be filed to, by name: neither hidden nor the review
// account.
QList<FinanceAccount*> availableAccounts(ModelContext& context);

// The typed amount when it reads as a number, else the stored one.
double confirmedAmount(const FinanceTransaction& purchase, const PurchaseDraft& draft);
// The card's warning: the typed text as it stands (not trimmed) is no amount above 0.0001 and
// the stored amount is none either.
bool isZeroAmount(const FinanceTransaction& purchase, const PurchaseDraft& draft);
// The card name shown: the captured one, "Tarjeta no identificada" for a capture that came
// without one, and nothing for a movement no card paid (one an intent recorded).
QString cardName(const FinanceTransaction& purchase);
// Whether a card paid it: a captured card name, or a capture. Only then can the account be
// linked for good.
bool cameWithCard(const FinanceTransaction& purchase);

// Copies the card's values into the purchase for the movement editor: a typed amount above 0
// (not trimmed), the title, the category and the account (WalletCardMappingManager::fileCapture:
// converted into its currency; left as it was without a rate). No save, no flags, no rules.
void syncCardToTransaction(FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context,
    const ExchangeRateService& rates);

// What a purchase would still wait for after a confirmation of the draft: a review flag that
// nothing on the card resolves. A confirmation writes nothing while a purchase lacks anything.
struct Lacks {
    bool category = false;
    bool account = false;

    bool any() const { return category || account; }
    // The card's texts for them: "Falta la categoría", "Falta la cuenta".
    QString categoryText() const;
    QString accountText() const;
};
Lacks lacks(const FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context);

enum class Outcome {
    confirmed,
    // The card links could not be read: the caller rolls back, nothing is created.
    linksUnreadable,
    // No exchange rate from the purchase's currency to the chosen account's: the caller rolls
    // back and says so.
    noRate,
};
// Writes the draft into the purchase: amount (in the captured currency), title, category (and
// its merchant rule), account (converted into its currency, as the card link does, and the
// card's link to it), then clears the review flags it resolved. Checks no amount and saves
// nothing: the caller saves once.
Outcome confirmReviewInternal(FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context,
    const ExchangeRateService& rates);

} // namespace PendingWalletConfirmation
