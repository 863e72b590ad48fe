#include "Views/Review/PendingWalletReviews/PendingWalletConfirmation.h"

#include "Managers/LocalizationManager.h"
#include "Managers/MerchantCategoryEngine.h"
#include "Managers/WalletCardMappingManager.h"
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

void linkCardName(const QString& name, FinanceAccount& account, ModelContext& context)
{
    const QString key = Text::lowercased(name);
    WalletCardMapping* mapping = nullptr;
    for (WalletCardMapping* m : context.fetch<WalletCardMapping>()) {
        if (Text::lowercased(m->rawCardName.get().trimmed()) == key) {
            mapping = m;
            break;
        }
    }
    if (!mapping)
        mapping = context.insert(new WalletCardMapping(name, &account, Clock::now()));
    WalletCardMappingManager::shared().stageLink(*mapping, account, context);
}

} // namespace

double confirmedAmount(const FinanceTransaction& purchase, const PurchaseDraft& draft)
{
    return ReviewAmountText::readWalletAmount(draft.amountText.value_or(QString())).value_or(purchase.totalAmount);
}

QString cardName(const FinanceTransaction& purchase)
{
    return purchase.rawCardName ? *purchase.rawCardName : loc("Tarjeta no identificada");
}

void confirmReviewInternal(FinanceTransaction& purchase, const PurchaseDraft& draft, ModelContext& context)
{
    const std::optional<double> typed = ReviewAmountText::readWalletAmount(draft.amountText.value_or(QString()));
    if (typed && *typed > 0.0001)
        purchase.totalAmount = *typed;

    const QString title = draft.trimmedTitle();
    if (!title.isEmpty()) {
        purchase.title = title;
        purchase.ticketStoreName = title;
        purchase.rawMerchantName = title;
    } else if (purchase.title.get().isEmpty()) {
        purchase.title = loc("Compra con Apple Pay");
    }

    if (draft.categoryId) {
        if (TransactionCategory* category = context.fetchById<TransactionCategory>(*draft.categoryId)) {
            purchase.category = category;
            if (draft.rememberCategory.value_or(true) && !title.isEmpty())
                MerchantCategoryEngine::shared().stageRule(title, *category, context);
        }
    }

    if (draft.accountId) {
        if (FinanceAccount* account = context.fetchById<FinanceAccount>(*draft.accountId)) {
            purchase.account = account;
            purchase.currencyCode = account->currencyCode.get();
            if (draft.rememberCard.value_or(true)) {
                const QString card = purchase.rawCardName.value_or(QString()).trimmed();
                if (!card.isEmpty() && card != loc("Tarjeta no identificada"))
                    linkCardName(card, *account, context);
                if (!title.isEmpty())
                    linkCardName(title, *account, context);
            }
        }
    }

    WalletCardMappingManager::clearResolvedReviewFlags(purchase);
}

} // namespace PendingWalletConfirmation
