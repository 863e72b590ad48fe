#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include "Platform/AmountText.h"
#include "Platform/Json.h"
#include "Platform/SystemLocale.h"

// One currency as the app shows it, and the app's one way of formatting, typing, reading
// back and hiding amounts. Locale-dependent work goes through ICU. The locale's marks and the
// reading of amount text back come from AmountText.
struct Currency : AmountText {
    QString code;
    QString name;
    QString symbol;
    QString flag;
    qint64 decimalPlaces = 2;

    QString id() const { return code; }
    bool operator==(const Currency&) const = default;

    // {"code", "name", "symbol", "flag", "decimalPlaces"}, in that order.
    OrderedJson toJson() const;
    // All five keys with their types are required; throws nlohmann::json::exception otherwise.
    static Currency fromJson(const OrderedJson& json);

    // --- Catalogue ---
    static const QStringList& popularCodes();
    // Every common, non-deprecated ISO 4217 code ICU knows, sorted. Built once.
    static const QStringList& commonCodes();
    // The popular currencies in their order, then every other common ISO 4217 currency by
    // display name in the current locale. Built once.
    static const QList<Currency>& allCurrencies();
    static Currency makeEntry(const QString& code, const icu::Locale& locale);
    // 0 for the zero-fraction-digit codes, 3 for the three-digit ones, else 2.
    static int decimalPlacesFor(const QString& code);
    // The fraction digits an amount in `code` is shown and stored with: none for the
    // zero-fraction-digit codes, else ICU's for the currency (KWD 3, ISK 0), else 2.
    static int minorUnitDigits(const QString& code);
    // `amount` rounded half away from zero, as its shortest decimal text reads ("12.345" to
    // 12.35), to the minor unit of `code` (minorUnitDigits()): what every amount is stored as
    // when it is made, typed or converted.
    static double roundedToMinorUnit(double amount, const QString& code);
    // An amount made from `amount` in `code` (the base currency when empty): rounded to its minor
    // unit; none when it rounds to nothing (0.001 pesos) though it was not 0, which every road
    // refuses with roundsToNothingText().
    static std::optional<double> madeAmount(double amount, const QString& code);
    // Why such an amount is refused: it comes to 0 in the currency's smallest unit.
    static QString roundsToNothingText(double amount, const QString& code);
    static QString symbolFor(const QString& code);
    static QString flagFor(const QString& code);
    // The current locale's currency; "MXN" when the locale has none (C, C.UTF-8).
    static QString deviceCurrencyCode();

    // --- Amounts ---
    static const QString mask;
    // The privacy layer decides whether amounts are hidden; false until it is set. Screens hear
    // a change from the privacy manager that set it and redraw their amounts.
    static void setPrivacyMaskingHook(std::function<bool()> hook);
    static bool isPrivacyMaskingEnabled();

    // Display text of an amount in displayLocale(), grouped, with the locale's symbol for the
    // currency; an empty code means the base currency of the settings the process's texts are
    // over (TextLookup). "••••••" while
    // masking is on, unless forceShow. Safe from any thread.
    static QString format(double amount, const QString& currencyCode = {}, bool forceShow = false);
    // ICU's currency formatter of `locale` for `code` (ISO-shaped), or none. Where the symbol's
    // side next to the number is a symbol or space, which ICU's currency spacing leaves alone,
    // the symbol is a literal of its pattern: the texts are ICU's own, and a process formats
    // without building ICU's spacing sets first.
    static std::unique_ptr<icu::NumberFormat> currencyFormatter(const icu::Locale& locale, const QString& code);
    // Forgets the cached formatters (they keep the locale they were made with); a change of
    // the app language does this.
    static void clearFormatterCache();
    // A number that is not money (a points count) in the locale's decimal style, with
    // grouping and no currency symbol; never masked. 0 for what is not finite.
    static QString formatDecimal(double value);

    static QString formatGrouping(const QString& digits, const QString& groupingSeparator);
    // Editable text of an amount ("1,234.50"); empty when the amount is not above 0.
    static QString formatForEditing(double amount, const icu::Locale& locale = displayLocale());

    struct SplitText {
        QString integerPart;
        QString decimalPart;
        bool operator==(const SplitText&) const = default;
    };
    // Cuts formatted text before its decimal separator ("$1,234.50" -> "$1,234" + ".50").
    static SplitText splitFormatted(const QString& formatted);
};

size_t qHash(const Currency& currency, size_t seed = 0);
