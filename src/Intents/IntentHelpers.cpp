/*
 * Holds the small steps the intents share: choosing a currency, formatting an amount, filling a
 * looked-up sentence, and ending a run whose store failed. The card formatter goes through the
 * same formatting call as the spoken answers, so both show an amount alike.
 */
#include "Intents/IntentHelpers.h"

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace IntentHelpers {

QString baseCurrencyCode(const AppSettings& settings)
{
    // The order decides: with "USD" under the shared key and "MXN" under the other, the result is
    // "USD".
    for (const AppSettings::Key key : { AppSettings::Key::sharedBaseCurrencyCode, AppSettings::Key::baseCurrencyCode })
        if (const auto stored = settings.storedText(key); stored && !stored->isEmpty())
            return *stored;
    return Currency::deviceCurrencyCode();
}

QString formatCurrency(const AppSettings& settings, double amount, const std::optional<QString>& code)
{
    // Only an unset code falls back to the base currency; an empty one is passed on as it is, so
    // SnippetFormatters::currency turns empty into unset first.
    return Currency::format(amount, code ? *code : baseCurrencyCode(settings), false);
}

QString say(const char* key, const QStringList& arguments)
{
    return Text::formatted(loc(key), arguments);
}

QString quotedName(const QString& name)
{
    const QString line = Text::singleLine(Text::trimmed(name));
    // Without this test a blank name would come out as an empty pair of quotation marks.
    return line.isEmpty() ? QString() : Text::formatted(loc("«%@»"), { line });
}

} // namespace IntentHelpers

IntentOutcome IntentError::storeUnavailable(const StoreError& error, const QString& notDone)
{
    logLine(QStringLiteral("❌ Intents: the store could not be opened or read: ") + error.toString());
    return IntentOutcome::failure(notDone);
}

QString IntentError::notAnswered()
{
    return loc("No se pudieron leer tus datos, así que no tengo la respuesta. Inténtalo de nuevo.");
}

QString SnippetFormatters::currency(const AppSettings& settings, double amount, const QString& code)
{
    return IntentHelpers::formatCurrency(settings, amount, code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}
