#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "Intents/AppIntent.h"

class ModelContext;
class TransactionCategory;

// The Wallet action "Registrar Gasto Inteligente": turns a purchase paid by phone into one
// expense movement on the shared store, confirmed when its account and category are known
// and otherwise waiting for review, schedules its notice and answers with a result text.
//
// Parameters are checked before anything is written: a purchase needs an amount above 0 and at
// most InputBounds::maxAmount (given, or read from the merchant text when none is given or it
// is 0), and each text at most InputBounds::maxTextLength characters with no control
// characters, and an amount that comes to nothing in its currency's minor unit is refused. A
// refused value, a store that cannot be opened or read or a failed save ends with an error in
// the app's language: nothing stays written, no notice is sent and the data-changed hook does
// not run. A card or category word given that names no record is said in the answer, and
// nothing is taken in its place.
class RegistrarGastoInteligenteIntent final : public AppIntent {
public:
    // What the merchant categoriser found.
    struct CategoryMatch {
        TransactionCategory* category = nullptr;
        bool isKnownRule = false;
        // The category word was given and names no category: none is taken in its place.
        bool wordNamesNone = false;
    };
    // (category word as received, cleaned merchant, context).
    using CategoryResolver = std::function<CategoryMatch(const std::optional<QString>&, const QString&, ModelContext&)>;

    RegistrarGastoInteligenteIntent();

    static QString staticTypeName() { return QStringLiteral("RegistrarGastoInteligenteIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override;
    QString intentDescription() const override;
    // "Registrar gasto de <amount> en <merchant> con <card>", the category in the extra part.
    static QString parameterSummary();

    std::optional<double> amount;
    std::optional<QString> merchant;
    std::optional<QString> category;
    std::optional<QString> cardName;

    IntentOutcome perform() override;

    // The amount a text holds, read by the sentence reader's one number rule
    // (FastActionText::readAmount): a mark before exactly three digits groups thousands ("4.250",
    // "1 250", "1,234.50"), one before one or two digits is the decimal mark ("89,90"), and words
    // are read by ICU's spell-out rules; none when nothing above 0.0001 reads.
    static std::optional<double> amountInText(const QString& text);

    // The merchant categoriser. Until one is wired, a stand-in that finds no category, so
    // every capture waits for review.
    static void setCategoryResolver(CategoryResolver resolver);
    // Wires MerchantCategoryEngine, as both programs do at start-up.
    static void useMerchantCategoryEngine();

    static constexpr const char* pendingIdentifierPrefix = "wallet_pending_review_";
    static constexpr const char* confirmedIdentifierPrefix = "wallet_confirmed_";

private:
    // What a captured purchase that waits for review says: what was saved (amount, merchant and
    // the account when known), what is missing and where it is completed. `merchant` is empty
    // when the capture named none. Only for a purchase that misses its account or category.
    static QString waitingText(const QString& merchant, const QString& amount, const QString& accountName, bool accountKnown, bool categoryKnown);
    // What the answer says of a card or category word given that found no record, or empty.
    QString unmatchedNotes(const QString& card, bool newCard, bool accountKnown, bool categoryWordUnknown) const;
    void sendPendingReviewNotification(const QString& waiting) const;
    void sendConfirmedNotification(
        const QString& merchant, double amount, const QString& accountName, const QString& categoryName, const QString& currencyCode) const;
};
