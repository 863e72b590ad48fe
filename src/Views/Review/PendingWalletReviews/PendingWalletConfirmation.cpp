#include "Views/Review/PendingWalletReviews/PendingWalletConfirmation.h"

#include "App/WalletCardMappingManager.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Review/ReviewAmountText.h"

namespace PendingWalletConfirmation {

namespace {

// The first link whose stored name's key (WalletCardMappingManager::nameKey) matches the key:
// equal, or, for a card name, held in it or holding it. An empty stored name matches nothing.
WalletCardMapping* storedLink(const QList<WalletCardMapping*>& mappings, const QString& key, bool byContainment)
{
    for (WalletCardMapping* m : mappings) {
        const QString stored = WalletCardMappingManager::nameKey(m->rawCardName);
        if (stored.isEmpty())
            continue;
        if (stored == key || (byContainment && (key.contains(stored) || stored.contains(key))))
            return m;
    }
    return nullptr;
}

void linkName(const QList<WalletCardMapping*>& mappings, const QString& name, bool byContainment, FinanceAccount& account,
    ModelContext& context, const ExchangeRateService& rates)
{
    const QString key = WalletCardMappingManager::nameKey(name);
    WalletCardMapping* mapping = storedLink(mappings, key, byContainment);
    if (!mapping)
        mapping = context.insert(new WalletCardMapping(name, &account, Clock::now()));
    WalletCardMappingManager::stageLink(*mapping, account, context, rates);
    // Another stored copy of the same name is linked too, so that no copy stays pending.
    for (WalletCardMapping* other : mappings)
        if (other != mapping && !other->account && WalletCardMappingManager::nameKey(other->rawCardName) == key)
            other->account = &account;
}

} // namespace

QList<FinanceAccount*> availableAccounts(ModelContext& context)
{
    FetchDescriptor<FinanceAccount> d;
    d.predicate = [](const FinanceAccount& a) { return !a.isHidden && !WalletCardMappingManager::isReviewAccount(&a); };
    d.sortBy = { SortDescriptor<FinanceAccount>::by(&FinanceAccount::name) };
    return context.fetch(d);
}

double confirmedAmount(const FinanceTransaction& purchase, const PurchaseDraft& draft)
{
    return ReviewAmountText::readWalletAmount(draft.amountText.value_or(QString())).value_or(purchase.totalAmount);
}

bool isZeroAmount(const FinanceTransaction& purchase, const PurchaseDraft& draft)
{
    const std::optional<double> typed = ReviewAmountText::readUntrimmedWalletAmount(draft.amountText.value_or(QString()));
    return !(typed && *typed > 0.0001) && purchase.totalAmount <= 0.0001;
}

void syncCardToTransaction(FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context,
    const ExchangeRateService& rates)
{
    if (const std::optional<double> typed = ReviewAmountText::readUntrimmedWalletAmount(draft.amountText.value_or(QString()));
        typed && *typed > 0)
        purchase.totalAmount = Currency::roundedToMinorUnit(*typed, purchase.currencyCode.value_or(QString()));
    if (const QString title = draft.trimmedTitle(); !title.isEmpty()) {
        purchase.title = title;
        purchase.ticketStoreName = title;
        purchase.rawMerchantName = title;
    }
    if (draft.categoryId)
        if (TransactionCategory* c = context.fetchById<TransactionCategory>(*draft.categoryId))
            purchase.category = c;
    if (draft.accountId)
        if (FinanceAccount* a = context.fetchById<FinanceAccount>(*draft.accountId))
            WalletCardMappingManager::fileCapture(purchase, *a, rates);
}

QString Lacks::categoryText() const
{
    return category ? loc("Falta la categoría") : QString();
}

QString Lacks::accountText() const
{
    return account ? loc("Falta la cuenta") : QString();
}

Lacks lacks(const FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context)
{
    const TransactionCategory* category = draft.categoryId ? context.fetchById<TransactionCategory>(*draft.categoryId) : nullptr;
    const FinanceAccount* chosen = draft.accountId ? context.fetchById<FinanceAccount>(*draft.accountId) : nullptr;
    // The same rule that clears the flags once the draft is written.
    const bool filed = category || purchase.category || purchase.type() == TransactionType::transfer;
    const FinanceAccount* account = chosen ? chosen : purchase.account.get();
    const bool placed = account && !WalletCardMappingManager::isReviewAccount(account);
    return { purchase.needsCategoryReview.value_or(false) && !filed, purchase.needsAccountReview.value_or(false) && !placed };
}

bool cameWithCard(const FinanceTransaction& purchase)
{
    return !purchase.rawCardName.value_or(QString()).trimmed().isEmpty() || purchase.isAutomated;
}

QString cardName(const FinanceTransaction& purchase)
{
    if (!cameWithCard(purchase))
        return {};
    return purchase.rawCardName ? *purchase.rawCardName : loc("Tarjeta no identificada");
}

Outcome confirmReviewInternal(FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context,
    const ExchangeRateService& rates)
{
    const std::optional<double> typed = ReviewAmountText::readWalletAmount(draft.amountText.value_or(QString()));
    if (typed && *typed > 0.0001) {
        // The card's amount is in the currency the card showed: a purchase that a card link of
        // this confirmation already moved (and converted) takes it in that currency again.
        const QString shownIn = draft.amountCurrency.value_or(QString());
        if (!shownIn.isEmpty() && shownIn != purchase.currencyCode.value_or(QString())) {
            purchase.currencyCode = shownIn;
            purchase.originalAmount = std::nullopt;
            purchase.originalCurrency = std::nullopt;
            purchase.exchangeRateUsed = std::nullopt;
        }
        purchase.totalAmount = Currency::roundedToMinorUnit(*typed, purchase.currencyCode.value_or(QString()));
    }

    const QString title = draft.trimmedTitle();
    if (!title.isEmpty()) {
        purchase.title = title;
        purchase.ticketStoreName = title;
        purchase.rawMerchantName = title;
    } else if (purchase.title.get().isEmpty()) {
        purchase.title = WalletCardMappingManager::untitledCaptureTitle();
    }

    if (draft.categoryId) {
        if (TransactionCategory* category = context.fetchById<TransactionCategory>(*draft.categoryId)) {
            purchase.category = category;
            if (draft.rememberCategory.value_or(true) && !title.isEmpty())
                MerchantCategoryEngine::stageRule(title, *category, context);
        }
    }

    if (draft.accountId) {
        if (FinanceAccount* account = context.fetchById<FinanceAccount>(*draft.accountId)) {
            // The same currency rule as the card link's: converted at the day's rate.
            if (!WalletCardMappingManager::fileCapture(purchase, *account, rates))
                return Outcome::noRate;
            if (draft.rememberCard.value_or(true) && cameWithCard(purchase)) {
                // One list for both links: a link made for the card is not the merchant's.
                const QList<WalletCardMapping*> mappings = context.fetch<WalletCardMapping>();
                // A partial list would make a second link for a stored card.
                if (!context.readError().isNull())
                    return Outcome::linksUnreadable;
                // Only a card name is a card; the merchant is linked only when no card came
                // with the purchase (the switch names the merchant then).
                const QString card = purchase.rawCardName.value_or(QString()).trimmed();
                if (!card.isEmpty() && card != loc("Tarjeta no identificada"))
                    linkName(mappings, card, true, *account, context, rates);
                else if (!title.isEmpty())
                    linkName(mappings, title, false, *account, context, rates);
            }
        }
    }

    WalletCardMappingManager::clearResolvedReviewFlags(purchase);
    return Outcome::confirmed;
}

} // namespace PendingWalletConfirmation
