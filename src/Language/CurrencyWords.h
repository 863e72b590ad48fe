#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

// The one reader of currencies written in text: ISO 4217 codes, symbols (those of the Spanish
// and English locales, the one each of ICU's locales writes its own currency with, and the
// narrow ones: "€", "£", "US$", "Kč", "zł", "Ft", "kr", "R$", "₺", "lei") and the Spanish and
// English names and plurals, all from ICU's currency data, with case and accents folded
// ("dólares", "dolares", "EUROS"); a short table of our own holds only what ICU lacks ("dls",
// "dlls", "varos", "pesitos", "bucks", and "lucas" for thousands of pesos).
//
// "$" alone is not USD: it means the person's own currency, which the caller passes as
// `baseCurrency` (the device's or the app's base currency). With an empty `baseCurrency`, "$"
// alone is no mention. A word several currencies share ("pesos", "dollars", "pounds") means
// `baseCurrency` when it is one of them, else the first of them in Currency::popularCodes().
// A symbol several currencies share means `baseCurrency` when it is one of them, else the most
// popular of them; with none of them popular ("kr") it names none.
namespace CurrencyWords {

struct Mention {
    QString code;
    // Where the currency is written in the text it was found in, in UTF-16 units.
    qsizetype start = 0;
    qsizetype length = 0;
    // How many of the currency one of the number beside it counts: 1000 for "lucas", else 1.
    double multiplier = 1;
    // For a sign several currencies share that names none of them (findSign): every one it
    // fits, as currenciesOfSign lists them, and `code` is empty. Empty otherwise.
    QStringList candidates {};
    bool operator==(const Mention&) const = default;
};

// The currency a whole token or cell names ("EUR", "eur", "€", "US$", "euros", "Dólares",
// "libras esterlinas", "dls"), surrounding white space aside; nothing for any other text. Every
// ISO code is read in any case here.
std::optional<QString> codeOf(QStringView token, const QString& baseCurrency = {});

// The currency written right after the number at [numberStart, numberEnd) of `text` ("15 euros",
// "12.40usd", "15 €", "30 dls"), else right before it ("USD 12.40", "€15", "-£3.20", "US$ 9");
// white space between them is allowed. After the number every form is read, a word for thousands
// ("2 lucas") too; before it only codes and symbols. Codes outside the popular ones are read only
// in capitals, so that a word ("all", "top", "ron") is not taken for one.
std::optional<Mention> findAround(QStringView text, qsizetype numberStart, qsizetype numberEnd,
    const QString& baseCurrency = {});

// The first currency written next to a number of `text`, read as findAround does.
std::optional<Mention> find(QStringView text, const QString& baseCurrency = {});

// The first currency written next to a number of `text`, read as find does with no base
// currency, where a sign several currencies share is a mention too, with no code and its
// candidates, unless one of them alone is popular ("£3.20" is GBP): "12,50 kr", "$15", "¥300".
std::optional<Mention> findSign(QStringView text);

// Every currency a sign stands for as a symbol or narrow symbol in ICU's data ("kr": DKK, ISK,
// NOK, SEK; "$": the dollars and pesos), popular ones first in Currency::popularCodes()'s
// order, then by code; empty for text that is no symbol. Built once, as the tables are.
QStringList currenciesOfSign(QStringView sign);

} // namespace CurrencyWords
