/*
 * Books a captured card purchase as an expense and tells the user what became of it. perform()
 * runs in a fixed order: check the parameters, open the store, refuse amounts that round to
 * nothing, resolve the card to an account, resolve the category, save, then notify. The early
 * steps come first so that a refused purchase leaves nothing behind. A purchase without a
 * confirmed account or a category is still saved, but flagged for review and announced with a
 * different notice. The category lookup is a replaceable function shared by all instances.
 */
#include "Intents/RegistrarGastoInteligenteIntent.h"

#include <algorithm>

#include "App/WalletCardMappingManager.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "Engine/FinanceManager.h"
#include "Engine/InputBounds.h"
#include "Intents/IntentHelpers.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Platform/UserNotificationCenter.h"

namespace {

// Amounts must be strictly above this, so 0.0001 itself counts as none.
constexpr double minimumAmount = 0.0001;
// Longest merchant text, in characters after trimming, that may be taken for a bare amount.
constexpr int shortMerchantLength = 10;

// Returns a reference to a function-local static, so setCategoryResolver() can assign through it
// and every later perform() in the process uses the new resolver.
RegistrarGastoInteligenteIntent::CategoryResolver& categoryResolver()
{
    // Stand-in until the merchant categoriser exists: no category is ever found.
    static RegistrarGastoInteligenteIntent::CategoryResolver resolver
        = [](const std::optional<QString>&, const QString&, ModelContext&) { return RegistrarGastoInteligenteIntent::CategoryMatch {}; };
    return resolver;
}

// The purchase's amount: the `amount` parameter, or when it is unset or 0 (the trigger found
// none), the first number of the merchant text; empty when neither gives one above the minimum.
std::optional<double> purchaseAmount(const RegistrarGastoInteligenteIntent& intent)
{
    double value = intent.amount.value_or(0);
    // The merchant text is consulted only when the parameter gives no usable amount, and a number
    // out of range is ignored, leaving the purchase without one.
    if (value <= minimumAmount && intent.merchant) {
        if (const auto parsed = RegistrarGastoInteligenteIntent::amountInText(*intent.merchant); parsed && InputBounds::isAmountInRange(*parsed))
            value = *parsed;
    }
    return value > minimumAmount ? std::optional(value) : std::nullopt;
}

// Why a parameter cannot be taken, or empty.
QString refusalOf(const RegistrarGastoInteligenteIntent& intent)
{
    const bool hasAmount = purchaseAmount(intent).has_value();
    // An amount given as 0 gets this message if the merchant text yields no number either; an
    // amount left unset gets the next one. So 0 with "Panadería" is told the limits, while no
    // amount with "Panadería" is told that the amount is missing.
    if (intent.amount && (!InputBounds::isAmountInRange(*intent.amount) || !hasAmount))
        return loc("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.");
    if (!hasAmount)
        return loc("Falta el monto del gasto.");
    // The titles are the ones the constructor declares, so the message names the parameter as the
    // user sees it. Pointers avoid copying the optionals.
    const std::pair<const std::optional<QString>*, const char*> texts[] = {
        { &intent.merchant, "Comercio" },
        { &intent.category, "Categoría" },
        { &intent.cardName, "Tarjeta o Pase" },
    };
    // Length is judged after trimming, so surrounding blanks do not count against the limit. Unset
    // texts are skipped.
    for (const auto& [value, title] : texts)
        if (*value && !InputBounds::isSaneText(Text::trimmed(**value)))
            return Text::formatted(loc("«%@» debe tener como máximo %d caracteres y ningún carácter de control."),
                { loc(title), QString::number(InputBounds::maxTextLength) });
    return {};
}

NotificationRequest walletNotice(const char* prefix, const QString& title, const QString& body)
{
    NotificationRequest request;
    // The fresh UUID gives each notice its own identifier, so a second purchase does not replace
    // the notice of the first.
    request.identifier = QString::fromLatin1(prefix) + Text::newUuidString();
    request.content.title = title;
    request.content.body = body;
    request.content.defaultSound = true;
    request.timeInterval = 1;
    return request;
}

} // namespace

// Binds each parameter to the member that perform() reads. The names must match the ${...}
// placeholders in parameterSummary().
RegistrarGastoInteligenteIntent::RegistrarGastoInteligenteIntent()
{
    declare(QStringLiteral("amount"), QStringLiteral("Monto"), &amount);
    declare(QStringLiteral("merchant"), QStringLiteral("Comercio"), &merchant);
    declare(QStringLiteral("category"), QStringLiteral("Categoría"), &category);
    declare(QStringLiteral("cardName"), QStringLiteral("Tarjeta o Pase"), &cardName);
}

QString RegistrarGastoInteligenteIntent::title() const
{
    return QStringLiteral("Registrar Gasto Inteligente");
}

QString RegistrarGastoInteligenteIntent::intentDescription() const
{
    return QStringLiteral("Registra un gasto con tarjeta capturado por la automatización que lo llama, procesando comercio, tarjeta y categorización automáticamente.");
}

QString RegistrarGastoInteligenteIntent::parameterSummary()
{
    return QStringLiteral("Registrar gasto de ${amount} en ${merchant} con ${cardName} (${category})");
}

void RegistrarGastoInteligenteIntent::setCategoryResolver(CategoryResolver resolver)
{
    // An empty function is swapped for one that finds nothing, since calling an empty
    // std::function throws std::bad_function_call in the middle of perform().
    categoryResolver() = resolver ? std::move(resolver) : [](const std::optional<QString>&, const QString&, ModelContext&) {
        return CategoryMatch {};
    };
}

void RegistrarGastoInteligenteIntent::useMerchantCategoryEngine()
{
    setCategoryResolver([](const std::optional<QString>& word, const QString& merchant, ModelContext& context) {
        // A word that names no category is not replaced by what the merchant's rule says.
        if (word && !Text::trimmed(*word).isEmpty() && !MerchantCategoryEngine::resolveWalletCategory(word, std::nullopt, context).category)
            return CategoryMatch { nullptr, false, true };
        const auto found = MerchantCategoryEngine::resolveWalletCategory(word, merchant, context);
        return CategoryMatch { found.category, found.isKnownRule, false };
    });
}

std::optional<double> RegistrarGastoInteligenteIntent::amountInText(const QString& text)
{
    const std::optional<FastActionText::Amount> read
        = FastActionText::readAmount(FastActionText::folded(text), FastActionText::plainAmountPattern(), true);
    return read && read->value > minimumAmount ? std::optional(read->value) : std::nullopt;
}

IntentOutcome RegistrarGastoInteligenteIntent::perform()
{
    // Runs before the store is opened, so a bad parameter costs no store access and is reported
    // even when the store is unavailable.
    if (const QString refusal = refusalOf(*this); !refusal.isEmpty())
        return IntentOutcome::failure(refusal);

    StoreError storeError;
    ModelContainer* container = store().container(&storeError);
    const QString notSaved = loc("No se pudieron abrir tus datos, así que no registré el gasto. Inténtalo de nuevo.");
    if (!container)
        return IntentError::storeUnavailable(storeError, notSaved);
    ModelContext& context = container->mainContext();
    const Date now = Clock::now();
    // refusalOf() lets a run through only when purchaseAmount() has a value, and the parameters
    // have not changed since, so there is a value to dereference.
    const double read = *purchaseAmount(*this);

    // Without an amount, a short merchant text holding a number is the amount, not a merchant;
    // with the amount given, the merchant text is only the merchant ("7-Eleven", "Cine 3D").
    const bool amountGiven = amount && *amount > minimumAmount;
    QString cleanMerchant = Text::trimmed(merchant.value_or(QString()));
    // With no amount given, "Café 85" has 7 characters and is cleared, leaving a purchase of 85
    // without a merchant. "Restaurante 85" has 14, so it stays as the merchant while 85 is still
    // the amount.
    if (!amountGiven && !cleanMerchant.isEmpty() && amountInText(cleanMerchant)
        && Text::characterCount(cleanMerchant) <= shortMerchantLength)
        cleanMerchant.clear();
    // A blank card name ends up set but empty, which differs from unset; later steps that need a
    // real name test for both.
    const std::optional<QString> cleanCard = cardName ? std::optional(Text::trimmed(*cardName)) : std::nullopt;

    // Currency of a purchase that ends up on no account. The early check and the final booking
    // both use it, so they judge such a purchase by the same code.
    const auto noAccountCurrency = [this] {
        const auto stored = engine().settings().storedText(AppSettings::Key::baseCurrencyCode);
        return stored ? *stored : Currency::deviceCurrencyCode();
    };
    const auto tooSmall = [&read](const QString& code) {
        return IntentOutcome::failure(Currency::roundsToNothingText(read, code) + QLatin1Char(' ') + loc("No registré el gasto."));
    };
    // An amount that comes to nothing in every currency the purchase could be booked in is
    // refused before the card's mapping is stored.
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    // A failed read would file the purchase on no card's account: nothing is written.
    if (const StoreError readError = context.readError(); !readError.isNull())
        return IntentError::storeUnavailable(readError, notSaved);
    // The account is not known yet, so one currency that can hold the amount is enough to go on.
    // For example, 0.004 comes to nothing with two decimals but stays 0.004 with three, so a
    // single account in a three-decimal currency lets it pass here.
    const bool bookable = Currency::madeAmount(read, noAccountCurrency()).value_or(0) > 0
        || std::any_of(accounts.cbegin(), accounts.cend(), [&read](const FinanceAccount* a) { return Currency::madeAmount(read, a->currencyCode).value_or(0) > 0; });
    if (!bookable)
        return tooSmall(noAccountCurrency());

    // This step may store a mapping for the card, which is why the checks that can refuse the
    // purchase without knowing the account stand above it.
    const WalletCardMappingManager::Resolution resolution = WalletCardMappingManager::resolveAccount(cleanCard, cleanMerchant, context, engine().settings());
    if (!resolution.saved)
        return IntentOutcome::failure(loc("No se pudo registrar el gasto. Inténtalo de nuevo."));
    FinanceAccount* account = resolution.account;
    // An account may be found and still need review. The movement is then booked on it, but
    // flagged and treated as pending.
    const bool accountConfirmed = !resolution.needsReview && account;

    const CategoryMatch match = categoryResolver()(category, cleanMerchant, context);
    // The flag wins over any category the resolver also returned, so an unknown word leaves the
    // movement uncategorised.
    TransactionCategory* found = match.wordNamesNone ? nullptr : match.category;
    // A missing merchant alone does not make a purchase pending; it only gets the untitled title
    // below.
    const bool pending = !accountConfirmed || !found;
    const QString purchaseTitle = cleanMerchant.isEmpty() ? WalletCardMappingManager::untitledCaptureTitle() : cleanMerchant;

    const QString currency = account ? QString(account->currencyCode) : noAccountCurrency();
    // Stored to the currency's minor unit, as shown; one that comes to nothing is not stored.
    const std::optional<double> made = Currency::madeAmount(read, currency);
    // Needed again although the earlier check passed, because the account now chosen may use a
    // coarser currency than the one that let the amount through.
    if (!made || *made <= 0)
        return tooSmall(currency);
    const double value = *made;

    FinanceTransaction::Params p;
    p.title = purchaseTitle;
    p.totalAmount = value;
    p.date = now;
    p.type = TransactionType::expense;
    p.category = found;
    p.account = account;
    auto* movement = new FinanceTransaction(p);
    // These stay empty when no merchant is known; only the title gets the placeholder, so it is
    // not mistaken for a real merchant name.
    movement->ticketStoreName = cleanMerchant;
    movement->rawMerchantName = cleanMerchant;
    movement->rawCardName = cleanCard;
    // The two review flags are set independently, so a review can ask for just the part that is
    // missing. Together they match `pending`.
    movement->needsAccountReview = !accountConfirmed;
    movement->needsCategoryReview = found == nullptr;
    movement->isAutomated = true;
    movement->currencyCode = currency;
    context.insert(movement);
    StoreError saveError;
    if (!context.save(&saveError)) {
        // The context is the store's shared main one: left in place, the unsaved movement could be
        // written by a later save.
        context.rollback();
        logLine(QStringLiteral("❌ Wallet: the captured purchase was not saved: ") + saveError.toString());
        return IntentOutcome::failure(loc("No se pudo registrar el gasto. Inténtalo de nuevo."));
    }

    // Notices are sent only from here on, after the save succeeded, so none can announce a
    // purchase that was not stored.
    if (resolution.isNewCard && cleanCard && !cleanCard->isEmpty())
        WalletCardMappingManager::sendNewCardNotification(notificationCenter(), *cleanCard, value, cleanMerchant);
    const QString accountName = account ? account->name : QString();
    const QString categoryName = found ? found->name : QString();
    const QString formatted = Currency::format(value, currency, false);
    // Built only for a pending purchase, as waitingText() needs at least one missing part. The
    // notice and the answer then use this same text.
    const QString waiting = pending ? waitingText(cleanMerchant, formatted, accountName, accountConfirmed, found != nullptr)
            + unmatchedNotes(cleanCard.value_or(QString()), resolution.isNewCard, accountConfirmed, match.wordNamesNone)
                                    : QString();
    if (pending) {
        sendPendingReviewNotification(waiting);
        messageBoard().postLater(0, { QStringLiteral("OpenPendingWalletReviews"), {}, {} });
    } else {
        sendConfirmedNotification(purchaseTitle, value, accountName, categoryName, currency);
    }

    IntentResult result;
    // Set for a pending purchase too, since its movement has been stored just the same.
    result.savedChanges = true;
    if (!pending) {
        result.value = loc("Movimiento registrado exitosamente");
        result.dialog = Text::formatted(loc("Gasto de %@ en %@ registrado en %@ (%@)."), { formatted, purchaseTitle, accountName, categoryName });
    } else {
        result.value = loc("Movimiento registrado para confirmación");
        result.dialog = waiting;
    }
    return IntentOutcome::success(result);
}

// Builds one sentence from what was saved and what is missing. With a known account but no
// merchant or category, the list is "el comercio", "la categoría", giving "faltan el comercio y la
// categoría". With all three missing, the first two are joined by a comma and the last follows
// "y".
QString RegistrarGastoInteligenteIntent::waitingText(
    const QString& merchant, const QString& amount, const QString& accountName, bool accountKnown, bool categoryKnown)
{
    QString saved;
    if (!merchant.isEmpty())
        saved = accountKnown ? Text::formatted(loc("Guardé el gasto de %@ en %@ con %@"), { amount, merchant, accountName })
                             : Text::formatted(loc("Guardé el gasto de %@ en %@"), { amount, merchant });
    else
        saved = accountKnown ? Text::formatted(loc("Guardé un gasto de %@ con %@, sin comercio"), { amount, accountName })
                             : Text::formatted(loc("Guardé un gasto de %@, sin comercio"), { amount });
    QStringList missing;
    if (merchant.isEmpty())
        missing.append(loc("el comercio"));
    if (!accountKnown)
        missing.append(loc("la cuenta"));
    if (!categoryKnown)
        missing.append(loc("la categoría"));
    // takeLast() needs a list that is not empty. The caller ensures it by calling only when the
    // account or the category is unknown.
    const QString last = missing.takeLast();
    if (missing.isEmpty())
        return Text::formatted(loc("%@; falta %@. Complétalo en ${applicationName}, en «Revisar Movimientos»."), { saved, last });
    return Text::formatted(loc("%@; faltan %@ y %@. Complétalo en ${applicationName}, en «Revisar Movimientos»."),
        { saved, missing.join(QStringLiteral(", ")), last });
}

// Each note starts with a space so that it can be appended straight to the waiting sentence; with
// nothing to say the result is empty.
QString RegistrarGastoInteligenteIntent::unmatchedNotes(const QString& card, bool newCard, bool accountKnown, bool categoryWordUnknown) const
{
    QString notes;
    // Depends on the account being confirmed, not merely found, so a card whose account still
    // needs review is mentioned too. A blank card name quotes to nothing and adds no note.
    if (const QString quoted = IntentHelpers::quotedName(card); !accountKnown && !quoted.isEmpty())
        notes += QLatin1Char(' ')
            + Text::formatted(newCard ? loc("No encontré la tarjeta %@ entre tus cuentas: la guardé para que la vincules a una.")
                                      : loc("La tarjeta %@ aún no está vinculada a ninguna cuenta."),
                { quoted });
    if (categoryWordUnknown)
        notes += QLatin1Char(' ')
            + Text::formatted(loc("No encontré la categoría%@: lo dejé sin categoría para que lo revises."),
                { QLatin1Char(' ') + IntentHelpers::quotedName(category.value_or(QString())) });
    return notes;
}

void RegistrarGastoInteligenteIntent::sendPendingReviewNotification(const QString& waiting) const
{
    NotificationRequest request = walletNotice(pendingIdentifierPrefix, loc("Gasto capturado"), waiting);
    // Only the pending notice carries an action, naming the review that completes the purchase.
    request.content.userInfo = { { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } };
    notificationCenter().add(request);
}

// Called only when account and category are both known, so no part of the sentence is left blank.
// `merchant` receives the movement's title, which is the untitled text when no merchant was
// captured, and `amount` is the rounded value that was stored.
void RegistrarGastoInteligenteIntent::sendConfirmedNotification(
    const QString& merchant, double amount, const QString& accountName, const QString& categoryName, const QString& currencyCode) const
{
    const QString body = Text::formatted(
        loc("%@ por %@ cargado a %@ (%@)."), { merchant, Currency::format(amount, currencyCode, false), accountName, categoryName });
    notificationCenter().add(walletNotice(confirmedIdentifierPrefix, loc("Gasto registrado"), body));
}
