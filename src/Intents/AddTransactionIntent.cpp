/*
 * Turns the host's text parameters into one stored movement and the sentence that answers the
 * person. The constructor declares a reader for each parameter, which converts the text and fills
 * a member. Then perform() checks the values, opens a context, matches the named account and
 * category, settles currency and amount, and saves. The order matters: each refusal comes before
 * the insert, and the answer is built only after the save succeeds. An account or category that
 * was not matched does not stop the booking; it raises a review flag on the movement.
 */
#include "Intents/AddTransactionIntent.h"

#include <algorithm>
#include <charconv>

#include "Engine/InputBounds.h"
#include "Intents/IntentHelpers.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace {

// Used when the movement ends up with no account to take a currency from.
const QString movementFallbackCurrency = QStringLiteral("MXN");

// The whole trimmed text must be the number: "3" gives 3, while "3.5" stops at the point and "3
// meses" at the space, so both give nothing. A value too large for an int also gives nothing.
std::optional<int> readWholeNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    int value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (bytes.isEmpty() || ec != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

// Why the parameters cannot be taken, or empty.
QString refusalOf(const AddTransactionIntent& intent)
{
    // Presence is tested before the range, since the next check dereferences the optional.
    if (!intent.amount)
        return loc("Falta el monto del movimiento.");
    if (!InputBounds::isAmountInRange(*intent.amount) || *intent.amount <= 0)
        return loc("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.");
    if (!intent.titleText)
        return loc("Falta el título del movimiento.");
    if (!InputBounds::isSaneText(*intent.titleText))
        return Text::formatted(loc("«%@» debe tener como máximo %d caracteres y ningún carácter de control."),
            { loc("Título"), QString::number(InputBounds::maxTextLength) });
    // Only the upper limit is refused here; perform() raises 0 or a negative count to 1.
    if (intent.installments > InputBounds::maxInstallments)
        return Text::formatted(loc("Los plazos deben ser como máximo %d."), { QString::number(InputBounds::maxInstallments) });
    if (!InputBounds::isDateInRange(intent.date))
        return loc("La fecha debe estar entre 1900 y 2200.");
    return {};
}

// Nothing a person would see: white space and format characters (zero-width marks) only.
bool isBlankTitle(const QString& title)
{
    // Whole code points are tested, so a character stored as a surrogate pair is classified as
    // one. An empty title has no points and counts as blank.
    const QList<uint> points = title.toUcs4();
    return std::all_of(points.cbegin(), points.cend(),
        [](uint point) { return QChar::isSpace(char32_t(point)) || QChar::category(char32_t(point)) == QChar::Other_Format; });
}

// What the answer says of an account or category that was given but names no record: the
// movement went to review, on the default account or on none.
QString unmatchedNotes(const std::optional<FinanceAccountEntity>& account, const FinanceAccount* matchedAccount,
    const FinanceAccount* booked, const std::optional<TransactionCategoryEntity>& category, const TransactionCategory* matchedCategory)
{
    // The name as given, or nothing for an identifier.
    const auto given = [](const QString& name) {
        const QString quoted = IntentHelpers::quotedName(name);
        return quoted.isEmpty() ? QString() : QLatin1Char(' ') + quoted;
    };
    // Each sentence brings its own leading space, so the notes can follow the dialog directly, and
    // with nothing to say the result is empty.
    QString notes;
    if (account && !matchedAccount) {
        notes += QLatin1Char(' ')
            + (booked ? Text::formatted(loc("No encontré la cuenta%@: lo registré en «%@» para que lo revises."), { given(account->name), QString(booked->name) })
                      : Text::formatted(loc("No encontré la cuenta%@: lo dejé sin cuenta para que lo revises."), { given(account->name) }));
    }
    if (category && !matchedCategory)
        notes += QLatin1Char(' ') + Text::formatted(loc("No encontré la categoría%@: lo dejé sin categoría para que lo revises."), { given(category->name) });
    return notes;
}

} // namespace

AddTransactionIntent::AddTransactionIntent()
    : date(Clock::now())
{
    // Type, date, isFixed and installments start with a value, so their last function reports them
    // as set at once. The readers write through this, which ties them to this very object.
    declare(IntentParameterInfo::make(QStringLiteral("type"), QStringLiteral("Tipo"), IntentValueType::enumeration),
        [this](const QString& text, QString* error) {
            // A refused text leaves the member as it was, and the reason is written only when the
            // caller passed somewhere to put it.
            const auto value = TransactionTypeEnum::fromRawValue(text);
            if (!value && error)
                *error = parameterRefusal(QStringLiteral("Tipo"), loc("«%@» debe ser «Gasto» o «Ingreso»."));
            if (value)
                type = *value;
            return value.has_value();
        },
        [] { return true; });
    declare(QStringLiteral("amount"), QStringLiteral("Monto"), &amount, true, QStringLiteral("¿De cuánto fue el monto?"));
    declare(QStringLiteral("titleText"), QStringLiteral("Título"), &titleText, true, QStringLiteral("¿De qué fue el movimiento?"));
    declare(IntentParameterInfo::make(QStringLiteral("date"), QStringLiteral("Fecha"), IntentValueType::date),
        [this](const QString& text, QString* error) {
            const auto value = parseDate(text);
            if (!value && error)
                *error = parameterRefusal(QStringLiteral("Fecha"), loc("«%@» debe ser una fecha, como 2026-06-15 o 2026-06-15T13:30."));
            if (value)
                date = *value;
            return value.has_value();
        },
        [] { return true; });
    // Reading an entity accepts whatever text is given. Whether it names a record is found out in
    // perform(), where the stored records are at hand.
    declare(IntentParameterInfo::make(QStringLiteral("category"), QStringLiteral("Categoría"), IntentValueType::entity, false, QStringLiteral("¿En qué categoría lo pongo?")),
        [this](const QString& text, QString*) {
            category = EntitySearch::fromParameterText<TransactionCategoryEntity>(text);
            return true;
        },
        [this] { return category.has_value(); });
    declare(IntentParameterInfo::make(QStringLiteral("account"), QStringLiteral("Cuenta"), IntentValueType::entity, false, QStringLiteral("¿De qué cuenta se cobró?")),
        [this](const QString& text, QString*) {
            account = EntitySearch::fromParameterText<FinanceAccountEntity>(text);
            return true;
        },
        [this] { return account.has_value(); });
    declare(IntentParameterInfo::make(QStringLiteral("isFixed"), QStringLiteral("Es Gasto Fijo"), IntentValueType::boolean),
        [this](const QString& text, QString* error) {
            const QString t = text.trimmed();
            // Exact match after trimming: "True", "1" and "sí" are refused rather than taken as
            // false.
            if (t != QLatin1String("true") && t != QLatin1String("false")) {
                if (error)
                    *error = parameterRefusal(QStringLiteral("Es Gasto Fijo"), loc("«%@» debe ser true o false."));
                return false;
            }
            isFixed = t == QLatin1String("true");
            return true;
        },
        [] { return true; });
    declare(IntentParameterInfo::make(QStringLiteral("installments"), QStringLiteral("Plazos (Meses)"), IntentValueType::integer),
        [this](const QString& text, QString* error) {
            const auto value = readWholeNumber(text);
            if (!value && error)
                *error = parameterRefusal(QStringLiteral("Plazos (Meses)"), loc("«%@» debe ser un número entero, como 3."));
            if (value)
                installments = *value;
            return value.has_value();
        },
        [] { return true; });
}

QString AddTransactionIntent::title() const
{
    return QStringLiteral("Registrar Movimiento");
}

QString AddTransactionIntent::intentDescription() const
{
    return QStringLiteral("Registra un nuevo gasto o ingreso en tu control financiero.");
}

QString AddTransactionIntent::parameterSummary()
{
    return QStringLiteral("Registrar ${type} de ${amount} para ${titleText}");
}

IntentOutcome AddTransactionIntent::perform()
{
    // Runs before the store is opened, and lets the code below dereference amount and titleText
    // without testing them again.
    if (const QString refusal = refusalOf(*this); !refusal.isEmpty())
        return IntentOutcome::failure(refusal);

    StoreError storeError;
    std::unique_ptr<ModelContext> context = makeIntentContext(store(), &storeError);
    const QString notSaved = loc("No se pudieron abrir tus datos, así que no registré el movimiento. Inténtalo de nuevo.");
    if (!context)
        return IntentError::storeUnavailable(storeError, notSaved);
    // A failed read would book the movement on none of the records named: nothing is written.
    const QList<TransactionCategory*> categories = context->fetch<TransactionCategory>();
    const QList<FinanceAccount*> accounts = context->fetch<FinanceAccount>();
    // Checked after both fetches, because an empty list alone does not tell a failed read from a
    // store with no records.
    if (const StoreError readError = context->readError(); !readError.isNull())
        return IntentError::storeUnavailable(readError, notSaved);
    // A parameter that was not given keeps an empty NamedRecord, so it ends up unmatched just like
    // a name that finds nothing.
    const auto namedCategory = category ? EntitySearch::namedRecord(categories, *category) : EntitySearch::NamedRecord<TransactionCategory> {};
    const auto namedAccount = account ? EntitySearch::namedRecord(accounts, *account) : EntitySearch::NamedRecord<FinanceAccount> {};
    // When both names are refused, the account's reason is the one returned.
    for (const QString& refusal : { namedAccount.refusal, namedCategory.refusal })
        if (!refusal.isEmpty())
            return IntentOutcome::failure(refusal);
    TransactionCategory* matchedCategory = namedCategory.record;
    FinanceAccount* matchedAccount = namedAccount.record;
    // matchedAccount stays as it is, while booked may fall back to the first visible default
    // account. Keeping the two apart lets a movement booked on the default account still be
    // flagged as having no confirmed account.
    FinanceAccount* booked = matchedAccount;
    if (!booked)
        for (FinanceAccount* a : accounts)
            if (a->isDefault && !a->isHidden) {
                booked = a;
                break;
            }

    // Settled before the amount, because the rounding below depends on the currency's minor unit.
    const QString currency = booked ? booked->currencyCode : movementFallbackCurrency;
    // Stored to the currency's minor unit, as shown; one that comes to nothing is not stored.
    const std::optional<double> made = Currency::madeAmount(*amount, currency);
    // The amount passed the check above 0 earlier, but rounding can still bring it to 0, so it is
    // tested again.
    if (!made || *made <= 0)
        return IntentOutcome::failure(Currency::roundsToNothingText(*amount, currency) + QLatin1Char(' ') + loc("No registré el movimiento."));
    const bool isExpense = type == TransactionTypeEnum::gasto;
    FinanceTransaction::Params p;
    // A blank title is stored as "Movimiento", and the answer says so.
    const bool untitled = isBlankTitle(*titleText);
    // Stays empty for a blank title, so the raw merchant and store names below do not receive the
    // substitute "Movimiento" as if the person had said it.
    const QString given = untitled ? QString() : *titleText;
    p.title = untitled ? QStringLiteral("Movimiento") : given;
    p.totalAmount = *made;
    p.date = date;
    p.type = type.transactionType();
    p.category = matchedCategory;
    p.account = booked;
    p.isFixed = isFixed;
    // Income has one instalment whatever was asked. For an expense, 0 becomes 1 and 3 stays 3.
    p.installments = isExpense ? std::max(1, installments) : 1;
    auto* movement = new FinanceTransaction(p);
    // Set from the same value that rounded the amount, so the stored amount and its currency
    // agree.
    movement->currencyCode = currency;
    // Tests matchedAccount and not booked: a movement on the default account needs review too. One
    // missing match is enough to keep the given title as raw text, while each flag reports only
    // its own side.
    const bool needsReview = !matchedAccount || !matchedCategory;
    if (needsReview) {
        movement->needsAccountReview = !matchedAccount;
        movement->needsCategoryReview = !matchedCategory;
        movement->rawMerchantName = given;
        movement->ticketStoreName = given;
    }
    context->insert(movement);
    StoreError saveError;
    if (!context->save(&saveError)) {
        // Drops the pending insert, so the context no longer holds a movement that the answer says
        // was not registered.
        context->rollback();
        logLine(QStringLiteral("❌ Intents: the movement was not saved: ") + saveError.toString());
        return IntentOutcome::failure(loc("No se pudo registrar el movimiento. Inténtalo de nuevo."));
    }

    // Formats the rounded amount, so the answer shows what was stored and not what was typed.
    const QString formatted = Currency::format(*made, currency, false);
    IntentResult result;
    result.dialog = Text::formatted(loc("Listo. Registré un %@ de %@ para %@."), { Text::lowercased(type.rawValue()), formatted, p.title });
    if (untitled)
        result.dialog += QLatin1Char(' ') + loc("El título estaba vacío: lo registré como «Movimiento».");
    // Says which given names were not found. The sentences after it also cover an account or
    // category that was not given at all.
    result.dialog += unmatchedNotes(account, matchedAccount, booked, category, matchedCategory);
    // Only what is missing is left to choose.
    if (!matchedAccount && !matchedCategory)
        result.dialog += QLatin1Char(' ') + loc("Confírmalo en ${applicationName} para elegir cuenta y categoría.");
    else if (!matchedAccount)
        result.dialog += QLatin1Char(' ') + loc("Confírmalo en ${applicationName} para elegir la cuenta.");
    else if (!matchedCategory)
        result.dialog += QLatin1Char(' ') + loc("Confírmalo en ${applicationName} para elegir la categoría.");
    result.value = loc("Movimiento registrado exitosamente");
    // Reached only after a successful save; the failure returns above never set it.
    result.savedChanges = true;
    return IntentOutcome::success(result);
}
