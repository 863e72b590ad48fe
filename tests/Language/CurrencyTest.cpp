/*
 * Checks money text end to end: amounts formatted for display and for editing, typed text parsed
 * back, rounding to a currency's smallest unit, and the catalogue of currencies with names,
 * symbols and flags. Display formatting depends on state outside its arguments, namely the default
 * ICU locale, the app language, the stored base currency and a masking hook, so those tests share
 * a fixture and set the locale through FormatLocale before they format. The editing and parsing
 * tests mostly pass a locale or separator explicitly and need no fixture. Most tests are tables of
 * input and expected text, looped over with the failing row in the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <unicode/decimfmt.h>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/TextLookup.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::FormatLocale;

// Members are built in declaration order and destroyed in reverse, so settings comes to life after
// the temporary home and goes away before it. Keep home above settings if members are added.
class CurrencyFormatTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The masking test installs a lambda that refers to one of its own locals. That local is gone
    // once the test body returns, so the hook has to be emptied here or a later format call would
    // go through a dangling reference. TearDown also runs when an assertion ends the body early.
    void TearDown() override { Currency::setPrivacyMaskingHook({}); }
    testing_support::TempHome home;
    AppSettings settings;
};

// The same amount changes symbol, side, spacing and separators with the locale: 1234.5 MXN is
// MX$1,234.50 in en_US, $1,234.50 in es_MX and 1.234,50 MXN in es_ES. The Spanish rows also expect
// the grouping point at four digits already.
TEST_F(CurrencyFormatTest, FormatsInTheLocaleForEachCurrency)
{
    struct Case {
        const char* locale;
        double amount;
        const char* code;
        QString expected;
    };
    const QList<Case> cases = {
        { "en_US", 1234.5, "USD", "$1,234.50" },
        { "en_US", -1234.5, "USD", "-$1,234.50" },
        { "en_US", 1234.5, "MXN", "MX$1,234.50" },
        { "en_US", 1234.5, "EUR", "€1,234.50" },
        { "en_US", 1234.5, "JPY", "¥1,234" },
        { "en_US", 1235.5, "JPY", "¥1,236" },
        { "en_US", 4100, "COP", "COP\u00A04,100" },
        { "en_US", 1.2346, "KWD", "KWD\u00A01.235" },
        { "es_MX", 1234.5, "MXN", "$1,234.50" },
        { "es_MX", 1234.5, "USD", "USD\u00A01,234.50" },
        { "es_MX", 1234.5, "EUR", "EUR\u00A01,234.50" },
        { "es_MX", 1234.5, "JPY", "JPY\u00A01,234" },
        { "es_ES", 12345.5, "EUR", "12.345,50\u00A0€" },
        { "es_ES", 1234.5, "USD", "1.234,50\u00A0US$" },
        { "es_ES", 1234.5, "MXN", "1.234,50\u00A0MXN" },
        // Half to even.
        { "es_ES", 1234.5, "JPY", "1.234\u00A0JPY" },
        { "es_ES", 1235.5, "JPY", "1.236\u00A0JPY" },
        { "es", 1234.5, "EUR", "1.234,50\u00A0€" },
        { "es", 1234.5, "MXN", "1.234,50\u00A0MXN" },
        { "es", 99, "USD", "99,00\u00A0US$" },
        { "es", 1234.5, "JPY", "1.234\u00A0JPY" },
        { "en", 1234.5, "USD", "$1,234.50" },
        { "en", 1234.5, "MXN", "MX$1,234.50" },
        { "en", 1234.5, "EUR", "€1,234.50" },
        { "en", 1234.5, "JPY", "¥1,234" },
    };
    for (const Case& c : cases) {
        FormatLocale locale(c.locale);
        EXPECT_EQ(Currency::format(c.amount, QString::fromLatin1(c.code)), c.expected) << c.locale << " " << c.code << " " << c.amount;
    }
}

// The cut-off is a magnitude of 0.001. Below it the amount becomes plain zero and loses its sign,
// so -0.0004 gives $0.00. At exactly 0.001 the amount is kept: -0.001 MXN still shows its minus
// although its digits round to 0.00, and 0.001 KWD shows in full at three decimals.
TEST_F(CurrencyFormatTest, TinyAmountsAreZeroAndTheThresholdIsExclusive)
{
    FormatLocale locale("en_US");
    EXPECT_EQ(Currency::format(0.0004, "USD"), "$0.00");
    EXPECT_EQ(Currency::format(-0.0004, "USD"), "$0.00");
    EXPECT_EQ(Currency::format(-0.001, "MXN"), "-MX$0.00");
    EXPECT_EQ(Currency::format(0.001, "KWD"), "KWD\u00A00.001");
}

TEST_F(CurrencyFormatTest, EmptyCodeUsesTheBaseCurrencyThenTheDevice)
{
    {
        // No base currency is stored yet, so the empty code falls through to the device currency,
        // MXN for es_MX. Once EUR is stored it wins over the device, while the layout stays that
        // of es_MX.
        FormatLocale locale("es_MX");
        EXPECT_EQ(Currency::deviceCurrencyCode(), "MXN");
        EXPECT_EQ(Currency::format(10), "$10.00");
        PreferenceSuite::standard().setValue("baseCurrencyCode", "EUR");
        EXPECT_EQ(Currency::format(10), "EUR\u00A010.00");
        PreferenceSuite::standard().remove("baseCurrencyCode");
    }
    {
        // A C locale has no currency: the device currency is MXN.
        FormatLocale locale("en_US_POSIX");
        EXPECT_EQ(Currency::deviceCurrencyCode(), "MXN");
        // Declared while the POSIX locale object is still alive: the later one takes effect, and
        // the two are destroyed in reverse order at the end of the block.
        FormatLocale german("de_DE");
        EXPECT_EQ(Currency::deviceCurrencyCode(), "EUR");
    }
}

// A currency's formatter is made at its first use and then reused, so it keeps the locale that was
// the default at that moment.
TEST_F(CurrencyFormatTest, FormattersKeepTheirLocaleUntilTheCacheIsCleared)
{
    FormatLocale locale("en_US");
    EXPECT_EQ(Currency::format(5, "USD"), "$5.00");
    UErrorCode status = U_ZERO_ERROR;
    // The default is switched through ICU itself rather than with a new FormatLocale, which leaves
    // the existing USD formatter in place. EUR is formatted for the first time after the switch,
    // so it alone comes out in the es_ES layout.
    icu::Locale::setDefault(icu::Locale("es_ES"), status);
    EXPECT_EQ(Currency::format(5, "USD"), "$5.00");
    EXPECT_EQ(Currency::format(5, "EUR"), "5,00\u00A0€");
}

TEST_F(CurrencyFormatTest, MaskingHidesEveryAmountUnlessForced)
{
    FormatLocale locale("en_US");
    bool hidden = true;
    // The hook is asked again at each format call, so flipping the local variable is enough to
    // turn masking off further down without installing another hook.
    Currency::setPrivacyMaskingHook([&] { return hidden; });
    // The mask is the same six bullets for a large amount, a negative one and an unknown code, so
    // it gives away neither size, sign nor currency. Passing true as the third argument skips it.
    EXPECT_EQ(Currency::format(1234.5, "USD"), "••••••");
    EXPECT_EQ(Currency::format(-3, "XYZ"), "••••••");
    EXPECT_EQ(Currency::format(1234.5, "USD", true), "$1,234.50");
    hidden = false;
    EXPECT_EQ(Currency::format(1234.5, "USD"), "$1,234.50");
    EXPECT_EQ(Currency::mask, QString(6, QChar(0x2022)));
}

// A C or POSIX system locale has no grouping and no currency: amounts then take the app
// language's locale, grouped as the editors write them, and change with the language.
TEST_F(CurrencyFormatTest, AC_LocaleFormatsInTheAppLanguage)
{
    FormatLocale posix("en_US_POSIX");
    struct Case {
        AppLanguage language;
        double amount;
        const char* code;
        QString expected;
    };
    // Spanish here groups with commas and writes MXN as a bare "$", like es_MX in the first table
    // and unlike plain "es", which gives 1.234,50 there. English writes the same pesos as MX$.
    const QList<Case> cases = {
        { AppLanguage::Spanish, 8700, "MXN", "$8,700.00" },
        { AppLanguage::Spanish, -1234567.5, "MXN", "-$1,234,567.50" },
        { AppLanguage::Spanish, 3000, "USD", "USD\u00A03,000.00" },
        { AppLanguage::Spanish, 1234.5, "JPY", "JPY\u00A01,234" },
        { AppLanguage::English, 8700, "MXN", "MX$8,700.00" },
        { AppLanguage::English, 3000, "USD", "$3,000.00" },
        { AppLanguage::English, 12345.5, "EUR", "€12,345.50" },
    };
    for (const Case& c : cases) {
        appLanguage.setLanguage(c.language);
        EXPECT_EQ(Currency::format(c.amount, QString::fromLatin1(c.code)), c.expected) << c.code << " " << c.amount;
        EXPECT_EQ(Currency::formatForEditing(3000), QStringLiteral("3,000"));
    }
    // The loop ends in English, so Spanish is set again for the two checks that take neither a
    // locale nor a currency.
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(Currency::formatDecimal(12500), QStringLiteral("12,500"));
    EXPECT_EQ(Currency::parseAmount(QStringLiteral("8,700.50")), 8700.5);
}

// A stored choice can change before the language is applied (a reset writes the preferences
// straight away): texts and amounts on the main thread follow the same language meanwhile.
TEST_F(CurrencyFormatTest, AmountsFollowTheLanguageTheTextsAreIn)
{
    FormatLocale posix("en_US_POSIX");
    appLanguage.setLanguage(AppLanguage::Spanish);
    // Formatting once before the loop means Spanish pesos have already been written when the first
    // "en" row runs. A formatter reused from here would show "$" where that row expects "MX$".
    EXPECT_EQ(Currency::format(5000, "MXN"), "$5,000.00");
    struct Case {
        const char* stored;
        const char* text;
        const char* amount;
    };
    // The choice goes to English, back, and to English again, so both directions are covered and a
    // language is also returned to after it was left.
    const QList<Case> cases = {
        { "en", "Save", "MX$5,000.00" },
        { "es", "Guardar", "$5,000.00" },
        { "en", "Save", "MX$5,000.00" },
    };
    for (const Case& c : cases) {
        settings.setAppSelectedLanguage(QString::fromLatin1(c.stored));
        EXPECT_EQ(loc("Guardar"), QString::fromUtf8(c.text)) << c.stored;
        EXPECT_EQ(Currency::format(5000, "MXN"), QString::fromUtf8(c.amount)) << c.stored;
    }
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(Currency::format(5000, "MXN"), "$5,000.00");
}

// The fallback is the code, a space, a "$" and the number with two decimals and no grouping, so
// 1234.5 becomes "MXNN $1234.50". A valid code still ends up here when the amount is not a number.
TEST_F(CurrencyFormatTest, CodesICUCannotUseFallBackToPlainText)
{
    FormatLocale locale("en_US");
    EXPECT_EQ(Currency::format(1234.5, "MXNN"), "MXNN $1234.50");
    EXPECT_EQ(Currency::format(std::nan(""), "USD"), "USD $nan");
}

// The formatter with the symbol as a literal writes what ICU's own currency formatter writes,
// spacing included, in locales that put the symbol on either side, with and without a space,
// for symbols of signs and of letters and currencies of 0, 2 and 3 digits.
TEST(CurrencyFormatterTest, WritesWhatICUsCurrencyFormatterWrites)
{
    const char* locales[] = { "en_US", "es_MX", "de_DE", "fr_FR", "de_CH", "ja_JP", "en_IN", "nl_NL", "ar_EG", "he_IL", "pt_BR", "ko_KR" };
    const char* codes[] = { "MXN", "USD", "EUR", "JPY", "CHF", "GBP", "INR", "BHD", "CLF", "KRW", "BRL", "XAF", "ZZZ" };
    // 7.125 is exact in binary and lies halfway between two cents, so any difference in rounding
    // mode would show; 0.5 does the same at no decimals. -0.004 rounds to zero at two decimals and
    // checks that both formatters treat the sign of such a zero alike.
    const double amounts[] = { 0, 0.5, 7.125, -7.125, 1234.5, -1234.56, 1e9 + 0.01, -0.004 };
    // Counts the formatters that carry their symbol as literal text. With 12 locales and 13 codes
    // there are 156 pairs, so the check at the end needs more than 52 of them; without it the
    // comparison could pass with the literal path never taken.
    int literal = 0;
    for (const char* localeName : locales) {
        const icu::Locale locale(localeName);
        for (const char* code : codes) {
            const QString qcode = QString::fromLatin1(code);
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::NumberFormat> icuOwn(icu::NumberFormat::createCurrencyInstance(locale, status));
            icuOwn->setCurrency(qcode.toStdU16String().c_str(), status);
            ASSERT_TRUE(U_SUCCESS(status)) << localeName << " " << code;
            std::unique_ptr<icu::NumberFormat> ours = Currency::currencyFormatter(locale, qcode);
            ASSERT_NE(ours, nullptr) << localeName << " " << code;
            icu::UnicodeString pattern;
            static_cast<const icu::DecimalFormat*>(ours.get())->toPattern(pattern);
            // U+00A4 is the pattern's placeholder for the currency symbol, so a pattern without it
            // has the symbol written in. The static_cast above is unchecked and relies on
            // currencyFormatter handing back a DecimalFormat.
            literal += pattern.indexOf(u'\u00A4') < 0 ? 1 : 0;
            // As made, without decimals, and with a fixed number of them.
            for (int digits : { -1, 0, 3 }) {
                // The same two formatters serve all three passes, and digit settings stay once
                // made. The pass with -1, which tests them as created, therefore has to come
                // first.
                if (digits >= 0) {
                    for (icu::NumberFormat* format : { icuOwn.get(), ours.get() }) {
                        format->setMinimumFractionDigits(digits);
                        format->setMaximumFractionDigits(digits);
                    }
                }
                for (double amount : amounts) {
                    icu::UnicodeString expected;
                    icu::UnicodeString written;
                    icuOwn->format(amount, expected);
                    ours->format(amount, written);
                    // toUTF8String appends to the string it is given, so both strings must be new
                    // for each amount.
                    std::string a;
                    std::string b;
                    EXPECT_EQ(written.toUTF8String(b), expected.toUTF8String(a)) << localeName << " " << code << " " << amount << " " << digits;
                    icu::UnicodeString expectedUnits;
                    icu::UnicodeString writtenUnits;
                    // Whole numbers go through a separate ICU overload, which is compared as well.
                    // The cast drops the fraction toward zero: -7.125 is written as -7 and -0.004
                    // as 0.
                    icuOwn->format(static_cast<int64_t>(amount), expectedUnits);
                    ours->format(static_cast<int64_t>(amount), writtenUnits);
                    EXPECT_EQ(writtenUnits, expectedUnits) << localeName << " " << code << " " << amount << " " << digits;
                }
            }
        }
    }
    // Most of them take the literal: the signs "$", "€", "MX$", "US$", "¥", "₹" and the like.
    EXPECT_GT(literal, int(std::size(locales) * std::size(codes)) / 3);
    // A code with a digit in it gets no formatter, so callers must check for null. ZZZ above is no
    // real currency but has three letters and does get one.
    EXPECT_EQ(Currency::currencyFormatter(icu::Locale("en_US"), QStringLiteral("MX1")), nullptr);
}

// An amount is stored to its currency's minor unit as the currency is shown, ICU's digits for
// each one, rounded half away from zero as the amount reads in decimals; what comes to nothing
// is none.
TEST_F(CurrencyFormatTest, AmountsAreMadeToTheMinorUnitTheCurrencyIsShownIn)
{
    struct Case {
        double amount;
        const char* code;
        // Empty means a non-zero amount that rounds away to nothing, such as 0.4 JPY. An amount of
        // exactly 0 is not that case and comes back as 0.
        std::optional<double> made;
    };
    // Rounding works on the decimal reading and not on the binary value: 1.005 is stored slightly
    // below 1.005, and multiplying by 100 and rounding could give 1.00 where 1.01 is expected.
    // Ties go away from zero, so 1234.5 JPY is made 1235 although format shows 1,234 for the
    // unrounded amount.
    const Case cases[] = {
        { 12.345, "MXN", 12.35 },
        { 12.344, "MXN", 12.34 },
        { -12.345, "MXN", -12.35 },
        { 1.005, "USD", 1.01 },
        { 0.005, "MXN", 0.01 },
        { 0.004999, "MXN", std::nullopt },
        { 0.001, "MXN", std::nullopt },
        { 999999999999.995, "MXN", 1000000000000 },
        { 1234.5, "JPY", 1235 },
        { 0.4, "JPY", std::nullopt },
        { 1999.5, "COP", 2000 },
        { 12.3456, "KWD", 12.346 },
        { 0.0004, "KWD", std::nullopt },
        { 0.0005, "KWD", 0.001 },
        { 12.5, "ISK", 13 },
        { 7.25, "CLF", 7.25 },
        { 250, "EUR", 250 },
        { 0, "MXN", 0.0 },
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const std::optional<double> made = Currency::madeAmount(c.amount, code);
        // Has to be fatal, because both optionals are dereferenced below once the empty rows are
        // skipped.
        ASSERT_EQ(made.has_value(), c.made.has_value()) << c.amount << " " << c.code;
        if (!made)
            continue;
        EXPECT_EQ(*made, *c.made) << c.amount << " " << c.code;
        EXPECT_EQ(Currency::roundedToMinorUnit(c.amount, code), *c.made) << c.amount << " " << c.code;
        // Made once: making it again changes nothing.
        EXPECT_EQ(Currency::roundedToMinorUnit(*made, code), *made) << c.amount << " " << c.code;
    }
    for (const auto& [code, digits] : { std::pair { "MXN", 2 }, { "JPY", 0 }, { "COP", 0 }, { "KWD", 3 }, { "BHD", 3 }, { "ISK", 0 }, { "CLF", 4 } })
        EXPECT_EQ(Currency::minorUnitDigits(QString::fromLatin1(code)), digits) << code;
    appLanguage.setLanguage(AppLanguage::Spanish);
    // The message names the amount, the zero it becomes and the smallest unit, 0.01 for MXN and 1
    // for JPY. The expected text is put together with forced formatting, so masking could not
    // blank its amounts.
    EXPECT_EQ(Currency::roundsToNothingText(0.001, QStringLiteral("MXN")),
        QStringLiteral("El monto 0.001 queda en %1 al redondearlo a la unidad más pequeña de MXN (%2).")
            .arg(Currency::format(0, QStringLiteral("MXN"), true), Currency::format(0.01, QStringLiteral("MXN"), true)));
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(Currency::roundsToNothingText(0.4, QStringLiteral("JPY")),
        QStringLiteral("The amount 0.4 comes to %1 when rounded to the smallest unit of JPY (%2).")
            .arg(Currency::format(0, QStringLiteral("JPY"), true), Currency::format(1, QStringLiteral("JPY"), true)));
    appLanguage.setLanguage(AppLanguage::System);
}

TEST(CurrencyEditingTest, SeparatorsAndGrouping)
{
    EXPECT_EQ(Currency::decimalSeparator(icu::Locale("en_US")), ".");
    EXPECT_EQ(Currency::groupingSeparator(icu::Locale("en_US")), ",");
    EXPECT_EQ(Currency::decimalSeparator(icu::Locale("de_DE")), ",");
    EXPECT_EQ(Currency::groupingSeparator(icu::Locale("de_DE")), ".");
    // With no grouping separator given, the counterpart of the decimal one is chosen: a point for
    // a comma and a comma for a point. One that is given, here a space, is kept.
    EXPECT_EQ(Currency::groupingSeparatorFor(",", ""), ".");
    EXPECT_EQ(Currency::groupingSeparatorFor(".", ""), ",");
    EXPECT_EQ(Currency::groupingSeparatorFor(",", " "), " ");

    const QList<std::pair<QString, QString>> grouping = {
        { "", "" }, { "12", "12" }, { "123", "123" }, { "1234", "1,234" }, { "123456", "123,456" }, { "1000000", "1,000,000" },
    };
    for (const auto& [digits, expected] : grouping)
        EXPECT_EQ(Currency::formatGrouping(digits, ","), expected);
}

TEST(CurrencyEditingTest, EditingTextAndItsRoundTrip)
{
    const icu::Locale en("en_US"), de("de_DE");
    // Zero, negative, NaN and infinite amounts give an empty field. Whole amounts have no decimals
    // and others have exactly two, decided before rounding, which is why 2.999 becomes "3.00" and
    // 0.004 becomes "0.00". 1e20 is beyond the 64-bit integer range and must still come out digit
    // by digit.
    const QList<std::tuple<double, const icu::Locale*, QString>> cases = {
        { 0, &en, "" }, { -5, &en, "" }, { std::nan(""), &en, "" }, { HUGE_VAL, &en, "" },
        { 1234, &en, "1,234" }, { 1234.5, &en, "1,234.50" }, { 2.999, &en, "3.00" }, { 0.004, &en, "0.00" },
        { 1234.5, &de, "1.234,50" }, { 1234, &de, "1.234" },
        { 1e20, &en, "100,000,000,000,000,000,000" },
    };
    for (const auto& [amount, locale, expected] : cases)
        EXPECT_EQ(Currency::formatForEditing(amount, *locale), expected) << amount;

    // Editing text holds two decimals, so what is read back is the amount rounded to hundredths:
    // 1234567.891 is written as 1,234,567.89 and returns as 1234567.89.
    for (const icu::Locale* locale : { &en, &de }) {
        for (double amount : { 0.5, 1.0, 12.25, 999.99, 1234.0, 1234.5, 1234567.891, 1000000.0, 0.004 + 1 }) {
            const QString text = Currency::formatForEditing(amount, *locale);
            EXPECT_DOUBLE_EQ(Currency::parseAmount(text, *locale), std::round(amount * 100) / 100) << text.toStdString();
        }
    }
}

// An existing amount is shown for editing and must save unchanged in whatever locale the
// person uses, including those grouping with narrow spaces or apostrophes.
TEST(CurrencyEditingTest, EditingTextReadsBackInEveryLocale)
{
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    // Guards against a pass by default: with few or no locales installed, the loop below would
    // check next to nothing.
    ASSERT_GT(count, 100);
    const double amounts[] = { 0.5, 1, 12.25, 999.99, 1000, 1234.5, 1234567.89, 1e9, 123456789012.0, 1e20 };
    int failures = 0;
    // Stops after ten failing locales to keep the output readable. The break further down leaves a
    // locale at its first bad amount, so each one counts once.
    for (int32_t i = 0; i < count && failures < 10; ++i) {
        for (const double amount : amounts) {
            const QString text = Currency::formatForEditing(amount, locales[i]);
            const auto read = Currency::tryParseAmount(text, locales[i]);
            // An empty optional never equals a number, so text that cannot be read counts as a
            // failure too. The comparison is exact, which works because no amount here has more
            // than two decimals.
            if (read != amount) {
                ++failures;
                ADD_FAILURE() << locales[i].getName() << ": " << amount << " -> \"" << text.toStdString() << "\" -> "
                              << (read ? std::to_string(*read) : std::string("nothing"));
                break;
            }
        }
    }
}

TEST(CurrencyParseTest, ReadsTheWorkedExamples)
{
    // Despite its name this is the decimal separator passed to parseAmount, not a locale.
    const QString pointLocale = ".";
    // With both separators present the later one is the decimal: "1.234,56 €" is 1234.56 even
    // where the point is the decimal. A repeated separator is grouping. A lone comma in a point
    // locale groups when three digits follow, so "1,234" is 1234, and is a decimal otherwise, as
    // in "1,5" and "1,2345". Text that cannot be read gives 0, including 400 nines, which overflow
    // a double, so a result of 0 does not prove that a zero was typed.
    const QList<std::tuple<QString, QString, double>> cases = {
        { "$1,234.56", pointLocale, 1234.56 },
        { "1.234,56 €", pointLocale, 1234.56 },
        { "1,234", pointLocale, 1234 },
        { "1,5", pointLocale, 1.5 },
        { "12,50", pointLocale, 12.5 },
        { "1,2345", pointLocale, 1.2345 },
        { "1,000,000", pointLocale, 1000000 },
        { "1.234", pointLocale, 1.234 },
        { "1.234", ",", 1234 },
        { "1.000.000", pointLocale, 1000000 },
        { "-45.50", pointLocale, -45.5 },
        { ",5", pointLocale, 0.5 },
        { "5,", pointLocale, 5 },
        { QStringLiteral("1\u00A0234,50"), pointLocale, 1234.5 },
        { "R$ 10", pointLocale, 0 },
        { "MXN 100", pointLocale, 0 },
        { "", pointLocale, 0 },
        { "   ", pointLocale, 0 },
        { "\n 250 \t", pointLocale, 250 },
        { "+12", pointLocale, 12 },
        { "£7", pointLocale, 7 },
        { "¥1,235", pointLocale, 1235 },
        // Only plain decimal text is read.
        { "inf", pointLocale, 0 },
        { "nan", pointLocale, 0 },
        { "-infinity", pointLocale, 0 },
        { "0x1A", pointLocale, 0 },
        { "1e5", pointLocale, 0 },
        { QString(400, QChar(u'9')), pointLocale, 0 },
        { "12abc", pointLocale, 0 },
        { "--5", pointLocale, 0 },
    };
    for (const auto& [text, decimal, expected] : cases)
        EXPECT_DOUBLE_EQ(Currency::parseAmount(text, decimal), expected) << text.toStdString();
}

TEST(CurrencySplitTest, SplitsBeforeTheDecimals)
{
    // One or two digits after the last separator count as decimals, and whatever follows them,
    // such as " €", stays in the second part. Three digits are left whole, so "KWD 1.235" is not
    // split. Joining the two parts gives the input back.
    const QList<std::tuple<QString, QString, QString>> cases = {
        { "$1,234.50", "$1,234", ".50" },
        { "1.234,50 €", "1.234", ",50 €" },
        { "$1,234", "$1,234", "" },
        { "$0.5", "$0", ".5" },
        { "¥1,235", "¥1,235", "" },
        { "••••••", "••••••", "" },
        { "MXN 100", "MXN 100", "" },
        { "KWD 1.235", "KWD 1.235", "" },
    };
    for (const auto& [text, integer, decimals] : cases)
        EXPECT_EQ(Currency::splitFormatted(text), (Currency::SplitText { integer, decimals })) << text.toStdString();
}

TEST(CurrencyCatalogueTest, PopularFirstThenTheRestByName)
{
    const QList<Currency>& all = Currency::allCurrencies();
    ASSERT_GT(all.size(), 100);
    QStringList codes;
    for (const Currency& c : all)
        codes.append(c.code);
    // Also fixes the number and order of the popular codes: there must be exactly 16, leading the
    // list as popularCodes gives them. The counts below make sure that none turns up again in the
    // rest.
    EXPECT_EQ(codes.mid(0, 16), Currency::popularCodes());
    for (const QString& code : Currency::popularCodes())
        EXPECT_EQ(codes.count(code), 1) << code.toStdString();
    EXPECT_EQ(codes.count("ISK"), 1);
    // Returns a copy of the entry. The code must be in the list, since indexOf gives -1 for a
    // missing one and at() does not accept that.
    auto entry = [&](const char* code) { return all.at(codes.indexOf(QLatin1String(code))); };
    EXPECT_EQ(entry("JPY").decimalPlaces, 0);
    EXPECT_EQ(entry("COP").decimalPlaces, 0);
    EXPECT_EQ(entry("KWD").decimalPlaces, 3);
    EXPECT_EQ(entry("MXN").decimalPlaces, 2);
    // minorUnitDigits answers 0 for ISK while the catalogue entry holds 2, so the two values are
    // not interchangeable.
    EXPECT_EQ(entry("ISK").decimalPlaces, 2);
    EXPECT_EQ(entry("MXN").symbol, "$");
    EXPECT_EQ(entry("MXN").flag, "🇲🇽");
    // Names start in title case whatever the locale data says.
    for (const Currency& c : all) {
        // Fatal because the next line reads the first character. That check only refuses lower
        // case, so names in scripts without letter case pass.
        ASSERT_FALSE(c.name.isEmpty());
        EXPECT_FALSE(c.name.at(0).isLower()) << c.name.toStdString();
    }
}

// The catalogue is named in the app's language, whatever the system's locale, and follows a
// change of language.
TEST(CurrencyCatalogueTest, NamesFollowTheAppLanguage)
{
    testing_support::TestLanguage appLanguage;
    testing_support::TempHome home;
    // Asks for the catalogue anew at each call, so it sees the language set just before. An empty
    // result means that the code was not found.
    const auto nameOf = [](const char* code) {
        for (const Currency& c : Currency::allCurrencies())
            if (c.code == QLatin1String(code))
                return c.name;
        return QString();
    };
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(nameOf("MXN"), QStringLiteral("Peso mexicano"));
    EXPECT_EQ(nameOf("USD"), QStringLiteral("Dólar estadounidense"));
    // Kept as a reference on purpose: it has to stay valid, with its Spanish names, while the
    // English list is built and used.
    const QList<Currency>& spanish = Currency::allCurrencies();
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(nameOf("MXN"), QStringLiteral("Mexican Peso"));
    EXPECT_EQ(spanish.first().name, QStringLiteral("Peso mexicano")) << "a list handed out stays as it was";
    appLanguage.setLanguage(AppLanguage::Spanish);
    // Compares addresses, not contents: returning to a language must hand out the list made for it
    // earlier and not build another.
    EXPECT_EQ(&Currency::allCurrencies(), &spanish);
}

TEST(CurrencyCatalogueTest, NamesComeFromTheLocaleWithATitleCasedFirstLetter)
{
    EXPECT_EQ(Currency::makeEntry("MXN", icu::Locale("es_MX")).name, "Peso mexicano");
    EXPECT_EQ(Currency::makeEntry("MXN", icu::Locale("en_US")).name, "Mexican Peso");
    // A code the locale data has no name for is named by the code itself.
    EXPECT_EQ(Currency::makeEntry("QQQ", icu::Locale("en_US")).name, "QQQ");
}

// A code is read where it is: the catalogue's codes are read on several threads.
TEST(CurrencyCatalogueTest, ReadsCodesWithoutWritingThem)
{
    const QStringList codes { QStringLiteral("MXN"), QStringLiteral("NOK") };
    // The callback captures the list by reference so that makeEntry gets the very strings being
    // watched. The list is const, so indexing it does not detach them either.
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(codes, [&codes] {
        Currency::makeEntry(codes[0], icu::Locale("es_MX"));
        Currency::makeEntry(codes[1], icu::Locale("en_US"));
    }));
}

TEST(CurrencyCatalogueTest, SymbolsAndFlags)
{
    // Lower case is accepted, so "usd" gives "US$". A code without a symbol of its own, known or
    // not, stands for itself, and an empty one stays empty.
    const QList<std::pair<QString, QString>> symbols = {
        { "UYU", "$" }, { "NOK", "kr" }, { "ZAR", "R" }, { "BRL", "R$" }, { "PEN", "S/" }, { "usd", "US$" },
        { "ISK", "ISK" }, { "QQQ", "QQQ" }, { "", "" },
    };
    for (const auto& [code, expected] : symbols)
        EXPECT_EQ(Currency::symbolFor(code), expected) << code.toStdString();

    // Codes too short to name a country give the globe. The XCD flag includes the U+FE0F variation
    // selector, and the comparison fails without it.
    const QList<std::pair<QString, QString>> flags = {
        { "MXN", "🇲🇽" }, { "XAF", "🌍" }, { "BTC", "₿" }, { "XCD", QStringLiteral("\U0001F3DD\uFE0F") },
        { "usd", "🇺🇸" }, { "A", "🌐" }, { "", "🌐" }, { "EUR", "🇪🇺" },
    };
    for (const auto& [code, expected] : flags)
        EXPECT_EQ(Currency::flagFor(code), expected) << code.toStdString();
}

TEST(CurrencyValueTest, EqualityIdentityAndJson)
{
    // The two values differ only in the language of the name. That makes them unequal, so code
    // matching a currency across languages has to compare id().
    const Currency a { {}, "MXN", "Peso mexicano", "$", "🇲🇽", 2 };
    const Currency b { {}, "MXN", "Mexican Peso", "$", "🇲🇽", 2 };
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id(), b.id());
    // Holds only while the name takes part in the hash; hashing the code alone would make these
    // two equal.
    EXPECT_NE(qHash(a), qHash(b));

    const auto json = a.toJson();
    EXPECT_EQ(json.dump(), R"({"code":"MXN","name":"Peso mexicano","symbol":"$","flag":"🇲🇽","decimalPlaces":2})");
    EXPECT_EQ(Currency::fromJson(json), a);
    auto missing = json;
    missing.erase("decimalPlaces");
    // Reading is strict: a missing field gets no default, and a number given as the text "2" is
    // not converted. Both throw, so a caller reading stored JSON has to be ready for the
    // exception.
    EXPECT_THROW(Currency::fromJson(missing), nlohmann::json::exception);
    auto wrongType = json;
    wrongType["decimalPlaces"] = "2";
    EXPECT_THROW(Currency::fromJson(wrongType), nlohmann::json::exception);
}

} // namespace
