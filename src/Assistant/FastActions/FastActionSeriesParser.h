#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

namespace FastActionParser {

// "pagué la renta", "ya pagué el gym 480", "I paid the gym": a paying verb and one of the
// person's series after it, by its whole name (folded, the longest first) or else by the words
// of its title. The series' waiting occurrence is proposed for confirmation with its account, its
// date and its amount, or the amount typed. Two series the words fit equally are asked about;
// one with nothing waiting is asked how much was paid, or, with an amount typed, left to the
// movement reader. Nothing without a paying verb or a series named.
std::optional<FastActionResult> tryParseSeriesPayment(const QString& input, const QString& lower, const QString& keywords,
    const QList<AISeriesDTO>& series, const QString& todayString, const QString& currencyCode);

// "pagué la tarjeta", "pagué 1,500 de la Tarjeta Oro", "paid my credit card": a paying verb and
// one of the person's credit cards as what was paid, by its whole name, a word of its name or a
// card word when it is the only card, with nothing else said but an amount, a day and the
// account it was paid from. The card's payment is proposed as the app's card payment stores it:
// a transfer into the card, of the amount typed or else the statement due (`pagoExigible`), from
// the account named or one to choose. Several cards the words fit are asked about, and so is a
// card with nothing due the reader knows of; a card word with no card kept is answered as such.
// Nothing otherwise.
std::optional<FastActionResult> tryParseCardPayment(const QString& input, const QString& lower, const QString& keywords,
    const QList<AIAccountDTO>& accounts, const QString& todayString, const QString& currencyCode);

} // namespace FastActionParser
