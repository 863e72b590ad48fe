/*
 * Decides which account a captured card purchase belongs to and keeps the links from card names to
 * accounts. resolveAccount tries a stored link for the card, then an account with a similar name,
 * then a link stored under the merchant's name, and at last falls back to a shared review account.
 * When a card is linked later, stageLink moves the purchases that were waiting for it. Changes are
 * staged in the ModelContext and written by saveOrRollBack, which undoes them if the save fails.
 */
#include "App/WalletCardMappingManager.h"

#include <cmath>

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Platform/UserNotificationCenter.h"

namespace {

QString reviewAccountName() { return loc("Por Revisar"); }

} // namespace

QString WalletCardMappingManager::untitledCaptureTitle()
{
    return loc("Compra capturada");
}

bool WalletCardMappingManager::isUntitledCaptureTitle(const QString& title)
{
    // Both languages' texts of this version and of earlier ones: a store keeps the title of
    // the language it was captured in.
    static const QStringList known { QStringLiteral("Compra capturada"), QStringLiteral("Captured purchase"),
        QStringLiteral("Compra con Apple Pay"), QStringLiteral("Apple Pay purchase") };
    return title == untitledCaptureTitle() || known.contains(title);
}

QString WalletCardMappingManager::nameKey(const QString& name)
{
    return Text::nameKey(name);
}

bool WalletCardMappingManager::mappingMatches(const QString& storedKey, const QString& incomingKey)
{
    // Every string contains the empty one, so without this test a blank name would match any card.
    if (storedKey.isEmpty() || incomingKey.isEmpty())
        return false;
    // A stored key inside the incoming one matches at any length; the other way round the stored
    // key needs four characters. Stored "visa gold" accepts "visa", while stored "bbv" does not
    // accept "bb".
    if (storedKey == incomingKey || incomingKey.contains(storedKey))
        return true;
    return Text::characterCount(storedKey) >= 4 && storedKey.contains(incomingKey);
}

bool WalletCardMappingManager::accountMatches(const QString& accountKey, const QString& cardKey)
{
    if (accountKey.isEmpty() || cardKey.isEmpty())
        return false;
    // Looser in one direction only: the account's name may be part of the card's, not the reverse.
    // "nomina" fits the card "visa nomina", "oro" is too short for "tarjeta oro", and "visa
    // nomina" does not fit the card "visa".
    return accountKey == cardKey || (cardKey.contains(accountKey) && Text::characterCount(accountKey) >= 4);
}

bool WalletCardMappingManager::saveOrRollBack(ModelContext& context, StoreError* error)
{
    StoreError failure;
    if (context.save(&failure))
        return true;
    // Otherwise the failed changes would stay pending and go out with the context's next save.
    context.rollback();
    logLine(QStringLiteral("❌ Wallet: changes rolled back after a failed save: ") + failure.toString());
    if (error)
        *error = failure;
    return false;
}

WalletCardMappingManager::Resolution WalletCardMappingManager::resolveAccount(
    const std::optional<QString>& cardName, const std::optional<QString>& merchant, ModelContext& context, const AppSettings& settings)
{
    Resolution result;
    auto reviewResult = [&](WalletCardMapping* mapping, bool isNewCard) {
        result.account = findOrCreateReviewAccount(context, settings, &result.error);
        // Without a review account the save has failed and been rolled back, possibly together
        // with a mapping inserted just before, so neither the mapping nor the new-card flag is
        // passed on.
        result.saved = result.account != nullptr;
        result.needsReview = true;
        result.isNewCard = result.saved && isNewCard;
        result.mapping = result.saved ? mapping : nullptr;
        return result;
    };

    const std::optional<QString> trimmedCard = cardName ? std::optional(Text::trimmed(*cardName)) : std::nullopt;
    const QList<WalletCardMapping*> mappings = context.fetch<WalletCardMapping>();
    // The first match in fetch order wins, not the closest: if "visa" comes before "visa gold", it
    // takes a purchase made with "visa gold".
    auto firstMatch = [&](const QString& key) -> WalletCardMapping* {
        for (WalletCardMapping* m : mappings)
            if (mappingMatches(nameKey(m->rawCardName), key))
                return m;
        return nullptr;
    };

    if (trimmedCard && !trimmedCard->isEmpty()) {
        const QString key = nameKey(*trimmedCard);
        if (WalletCardMapping* mapping = firstMatch(key)) {
            // A known card that has no account yet goes to review again, but not as new, and the
            // merchant is not tried for it.
            if (mapping->account) {
                result.account = mapping->account;
                result.mapping = mapping;
                return result;
            }
            return reviewResult(mapping, false);
        }
        for (FinanceAccount* account : context.fetch<FinanceAccount>()) {
            if (!accountMatches(nameKey(account->name), key))
                continue;
            // Storing the link lets the next purchase with this card be settled by firstMatch,
            // even if the account is renamed.
            auto* mapping = context.insert(new WalletCardMapping(*trimmedCard, account, Clock::now()));
            if (!saveOrRollBack(context, &result.error)) {
                result.saved = false;
                return result;
            }
            result.account = account;
            result.mapping = mapping;
            return result;
        }
    }

    // Reached only when the card decided nothing. Only a mapping that has an account counts here,
    // and no link is stored for the card itself.
    if (merchant) {
        const QString key = nameKey(*merchant);
        if (WalletCardMapping* mapping = key.isEmpty() ? nullptr : firstMatch(key); mapping && mapping->account) {
            result.account = mapping->account;
            result.mapping = mapping;
            return result;
        }
    }

    // An unknown card is remembered without an account, so its next purchase finds this mapping
    // and is no longer reported as a new card.
    if (trimmedCard && !trimmedCard->isEmpty()) {
        auto* mapping = context.insert(new WalletCardMapping(*trimmedCard, nullptr, Clock::now()));
        // The review account's save writes the mapping too; one more save covers an account
        // that already existed.
        Resolution r = reviewResult(mapping, true);
        // A failed save takes the new mapping back, so the result starts over empty and no pointer
        // to it is handed out.
        if (r.saved && !saveOrRollBack(context, &r.error)) {
            r = Resolution {};
            r.saved = false;
        }
        return r;
    }
    return reviewResult(nullptr, false);
}

FinanceAccount* WalletCardMappingManager::findOrCreateReviewAccount(ModelContext& context, const AppSettings& settings, StoreError* error)
{
    // The first placeholder found is reused, so repeated captures share one review account.
    for (FinanceAccount* account : context.fetch<FinanceAccount>())
        if (isReviewAccount(account))
            return account;
    FinanceAccount::Params p;
    p.name = reviewAccountName();
    p.type = AccountType::cash;
    p.initialBalance = 0;
    p.colorHex = QStringLiteral("#FF9500");
    p.icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
    auto* account = new FinanceAccount(p);
    const std::optional<QString> stored = settings.storedText(AppSettings::Key::baseCurrencyCode);
    account->currencyCode = stored ? *stored : QStringLiteral("MXN");
    context.insert(account);
    // Writes everything pending in the context, including a card mapping that resolveAccount
    // inserted before the call.
    if (!saveOrRollBack(context, error))
        return nullptr;
    return account;
}

bool WalletCardMappingManager::isReviewAccount(const FinanceAccount* account)
{
    return account && account->isReviewPlaceholder();
}

bool WalletCardMappingManager::fileCapture(FinanceTransaction& movement, FinanceAccount& account, const ExchangeRateService& rates)
{
    // A captured amount is in its own code until it has an account.
    const QString from = movement.currencyCode.value_or(QString());
    // A purchase in USD filed under an MXN account has to be converted first; one with no code, or
    // already in MXN, keeps its amount. If the conversion fails, the movement keeps its account
    // and currency code.
    if (!from.isEmpty() && from != QString(account.currencyCode)
        && !FinanceBalances::storeTypedAmount(movement, movement.totalAmount, from, account.currencyCode, rates.rates()))
        return false;
    movement.account = &account;
    movement.currencyCode = account.currencyCode;
    return true;
}

void WalletCardMappingManager::clearResolvedReviewFlags(FinanceTransaction& movement)
{
    // Each flag is cleared only when its own question is settled, and neither is ever set here. A
    // transfer counts as settled without a category. Saving is left to the caller.
    if (movement.category || movement.type() == TransactionType::transfer)
        movement.needsCategoryReview = false;
    if (movement.account && !isReviewAccount(movement.account.get()))
        movement.needsAccountReview = false;
}

bool WalletCardMappingManager::linkCard(WalletCardMapping& mapping, FinanceAccount& account, ModelContext& context,
    const ExchangeRateService& rates)
{
    // The link and the purchases it moves share one save, so they are stored together or not at
    // all.
    stageLink(mapping, account, context, rates);
    return saveOrRollBack(context, nullptr);
}

void WalletCardMappingManager::stageLink(WalletCardMapping& mapping, FinanceAccount& account, ModelContext& context,
    const ExchangeRateService& rates)
{
    mapping.account = &account;
    const QString key = nameKey(mapping.rawCardName);
    for (FinanceTransaction* t : context.fetch<FinanceTransaction>()) {
        // Keys must be equal here, unlike in mappingMatches: linking "visa" does not move
        // purchases captured as "visa gold".
        if (nameKey(t->rawCardName.value_or(QString())) != key)
            continue;
        // Either sign is enough: the flag, or a place in the review account. Purchases already
        // filed under another account without the flag are left alone.
        const bool waiting = t->needsAccountReview.value_or(false) || isReviewAccount(t->account.get());
        if (!waiting)
            continue;
        if (!fileCapture(*t, account, rates))
            continue; // no rate: it keeps waiting for review
        // The category flag is not touched, since a card link says nothing about the category.
        t->needsAccountReview = false;
    }
}

bool WalletCardMappingManager::unlinkCard(WalletCardMapping& mapping, ModelContext& context)
{
    // The mapping stays without an account, so the next purchase with this card goes to review as
    // a known card. Purchases already filed keep their account.
    mapping.account = nullptr;
    return saveOrRollBack(context, nullptr);
}

bool WalletCardMappingManager::deleteMapping(WalletCardMapping& mapping, ModelContext& context)
{
    // Unlike unlinking, this forgets the card: its next purchase goes through all the steps of
    // resolveAccount and may be reported as new again.
    context.remove(&mapping);
    return saveOrRollBack(context, nullptr);
}

void WalletCardMappingManager::sendNewCardNotification(UserNotificationCenter& center, const QString& cardName, double amount, const QString& merchant)
{
    NotificationRequest request;
    // The fresh UUID gives each request its own identifier, even when the same card is announced
    // twice.
    request.identifier = QString::fromLatin1(newCardIdentifierPrefix) + Text::newUuidString();
    request.content.title = loc("Nueva tarjeta detectada");
    request.content.body = Text::formatted(loc("Detectamos un gasto con '%@'. ¿A qué cuenta de ${applicationName} pertenece?"), { cardName });
    request.content.defaultSound = true;
    request.content.userInfo = { { QStringLiteral("action"), QStringLiteral("link_wallet_card") }, { QStringLiteral("cardName"), cardName },
        { QStringLiteral("merchant"), merchant }, { QStringLiteral("amount"), amount } };
    request.timeInterval = 1;
    // A failure is only logged; the caller gets no result.
    center.add(request, [](const QString& error) {
        if (!error.isEmpty())
            logLine(QStringLiteral("⚠️ Error programando notificación de tarjeta nueva: ") + error);
    });
}
