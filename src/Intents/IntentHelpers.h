#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Intents/AppIntent.h"
#include "Platform/Store/StoreError.h"

class AppSettings;

// What the inquiry intents share: the base currency their totals are converted into, spoken
// and drawn in, the amount text and the sentence builder.
namespace IntentHelpers {

// The app-group suite's "baseCurrencyCode", else the standard suite's, else the device's
// currency, in `settings`. Read afresh on every call; an empty stored text counts as none.
QString baseCurrencyCode(const AppSettings& settings);
// Currency::format in `code`, or in the base currency without one; masked when the user
// hides amounts.
QString formatCurrency(const AppSettings& settings, double amount, const std::optional<QString>& code = std::nullopt);
// loc(key) filled in order: "%@" takes a text, "%d" a whole number written as text.
QString say(const char* key, const QStringList& arguments);
// A name a caller gave, on one line, in the app language's quotation marks; empty for a blank one.
QString quotedName(const QString& name);

} // namespace IntentHelpers

// The error an inquiry ends with when its record is gone (or a backup cannot be written): the
// host prints "Error: " and the text. `text` has been looked up already.
namespace IntentError {
inline IntentOutcome message(const QString& text)
{
    return IntentOutcome::failure(text);
}
// The error of a run whose store could not be opened or read: `notDone`, looked up already,
// says so and what the run did not do; the store's own words go to the log only.
IntentOutcome storeUnavailable(const StoreError& error, const QString& notDone);
// What a reading run then says.
QString notAnswered();
} // namespace IntentError

// The amount text of the inquiries' cards: in `code`, or in the base currency of `settings`
// when it is empty; masked like the answers.
namespace SnippetFormatters {
QString currency(const AppSettings& settings, double amount, const QString& code = {});
} // namespace SnippetFormatters
