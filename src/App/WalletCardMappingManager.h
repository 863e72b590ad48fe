#pragma once

#include <optional>

#include <QString>

#include "Platform/Store/StoreError.h"

class AppSettings;
class ExchangeRateService;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class UserNotificationCenter;
class WalletCardMapping;

// Which account a purchase paid with the phone's Wallet belongs to: the stored links from
// Wallet card names to accounts, links learnt from account names, and the review account
// ("Por Revisar") where purchases of unknown cards wait. Main thread only; keeps no state, so
// it is rules over the store, never an object of its own.
//
// Every write saves at once; a failed save rolls the context back and is reported to the
// caller (the result's `saved`, or false), so that nothing is announced for it.
class WalletCardMappingManager {
public:
    struct Resolution {
        FinanceAccount* account = nullptr;
        // Booked to the review account: the purchase waits for its account.
        bool needsReview = false;
        // No mapping and no account matched, and a new unlinked mapping was stored.
        bool isNewCard = false;
        WalletCardMapping* mapping = nullptr;
        // False when a save of this call failed (nothing it inserted stays).
        bool saved = true;
        StoreError error;
    };

    static Resolution resolveAccount(const std::optional<QString>& cardName, const std::optional<QString>& merchant, ModelContext& context,
        const AppSettings& settings);
    // The existing review account, or a new one, inserted and saved. Null only when the
    // save of a new one failed.
    static FinanceAccount* findOrCreateReviewAccount(ModelContext& context, const AppSettings& settings, StoreError* error = nullptr);
    // The review account, whatever language it was created in or is shown in: it carries the
    // placeholder's symbol (FinanceAccount::isReviewPlaceholder), whatever its name.
    static bool isReviewAccount(const FinanceAccount* account);
    // The title of a captured purchase that came without a merchant.
    static QString untitledCaptureTitle();
    // Whether `title` is that title, in either language, or the one earlier versions stored.
    static bool isUntitledCaptureTitle(const QString& title);
    // Clears the review flags a movement has resolved: the category one once it has a
    // category (or is a transfer), the account one once its account is not the review account.
    static void clearResolvedReviewFlags(FinanceTransaction& movement);

    // Puts a captured purchase into the account. Its amount is in the currency the capture
    // recorded (`currencyCode`); into an account of another currency it is converted at the
    // day's rate of `rates`, keeping the original amount, currency and rate. False, with nothing
    // changed, when there is no rate between the two. Every road that files a capture goes
    // through here.
    static bool fileCapture(FinanceTransaction& movement, FinanceAccount& account, const ExchangeRateService& rates);

    // Links the card to the account and moves the card's waiting movements to it (fileCapture);
    // a movement with no rate for its currency keeps waiting. One save; false when it failed.
    static bool linkCard(WalletCardMapping& mapping, FinanceAccount& account, ModelContext& context, const ExchangeRateService& rates);
    // The same changes without the save (the caller saves them with its own).
    static void stageLink(WalletCardMapping& mapping, FinanceAccount& account, ModelContext& context, const ExchangeRateService& rates);
    static bool unlinkCard(WalletCardMapping& mapping, ModelContext& context);
    static bool deleteMapping(WalletCardMapping& mapping, ModelContext& context);

    // Asks through `center`, a second from now, which account the new card belongs to.
    static void sendNewCardNotification(UserNotificationCenter& center, const QString& cardName, double amount, const QString& merchant);

    // The name key: the one name form (`Text::nameKey`), so that case, accents and canonically
    // equivalent spellings count for nothing.
    static QString nameKey(const QString& name);
    // A stored card name's key S against an incoming key K: equal, K contains S, or S (of at
    // least 4 characters) contains K. An empty S never matches.
    static bool mappingMatches(const QString& storedKey, const QString& incomingKey);
    // An account name's key A against a card key K: equal, or K contains A of at least 4
    // characters. An empty A never matches.
    static bool accountMatches(const QString& accountKey, const QString& cardKey);

    static constexpr const char* newCardIdentifierPrefix = "wallet_new_card_";

private:
    WalletCardMappingManager() = delete;
    static bool saveOrRollBack(ModelContext& context, StoreError* error);
};
