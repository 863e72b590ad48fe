#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Language/CurrencyWords.h"

namespace {

struct FindCase {
    QString text;
    QString baseCurrency;
    // Empty: no currency is written next to a number.
    QString code;
    QString written;
};

TEST(CurrencyWords, FindsTheCurrencyWrittenNextToANumber)
{
    const QList<FindCase> cases = {
        { "USD 12.40 uber", "MXN", "USD", "USD" },
        { "spent 12.40usd on uber", "MXN", "USD", "usd" },
        { "€15", "MXN", "EUR", "€" },
        { "15 € en libros", "MXN", "EUR", "€" },
        { "15€", "MXN", "EUR", "€" },
        { "30 dls comida", "MXN", "USD", "dls" },
        { "30 dlls. comida", "MXN", "USD", "dlls" },
        { "gasté 15 euros en libros", "MXN", "EUR", "euros" },
        { "gasté 12.50 eur en comida con Efectivo", "MXN", "EUR", "eur" },
        { "20 Dólares", "MXN", "USD", "Dólares" },
        { "20 dolares", "MXN", "USD", "dolares" },
        { "20 dólares canadienses", "MXN", "CAD", "dólares canadienses" },
        { "paid 40 dollars", "MXN", "USD", "dollars" },
        { "paid 40 Canadian dollars", "MXN", "CAD", "Canadian dollars" },
        { "40 pounds for the train", "MXN", "GBP", "pounds" },
        { "40 libras", "MXN", "GBP", "libras" },
        { "40 libras esterlinas", "MXN", "GBP", "libras esterlinas" },
        { "pagué 1,250.50 pesos de luz", "MXN", "MXN", "pesos" },
        { "pagué 1,250.50 pesos de luz", "COP", "COP", "pesos" },
        { "3000 yenes de ramen", "MXN", "JPY", "yenes" },
        { "¥3000 ramen", "MXN", "JPY", "¥" },
        { "US$ 9 app", "MXN", "USD", "US$" },
        { "-£3.20", "MXN", "GBP", "£" },
        { "£-3.20", "MXN", "GBP", "£" },
        { "1 234,50 Kč", "MXN", "CZK", "Kč" },
        { "12 000 Ft", "MXN", "HUF", "Ft" },
        { "12,50\u00A0€", "MXN", "EUR", "€" },
        { "R$ 50", "MXN", "BRL", "R$" },
        { "CHF 20", "MXN", "CHF", "CHF" },
        // "$" alone is the person's own currency, never USD by itself.
        { "$15 comida", "MXN", "MXN", "$" },
        { "15 $", "EUR", "EUR", "$" },
        { "$15 comida", "", "", "" },
        // Plain numbers and words that are no currency next to them.
        { "gasté 15 en libros", "MXN", "", "" },
        { "compré 2 ron", "MXN", "", "" },
        { "bought 3 top hats", "MXN", "", "" },
        { "2 coronas", "MXN", "", "" },
        { "all 3 of them", "MXN", "", "" },
        { "12 kr", "MXN", "", "" },
        { "12 kr", "SEK", "SEK", "kr" },
        // Any code in capitals.
        { "RON 40", "MXN", "RON", "RON" },
        { "eur", "MXN", "", "" },
        // The peso as people in Mexico call it, whatever the base currency.
        { "me gasté 300 varos en tacos", "MXN", "MXN", "varos" },
        { "300 Varos", "USD", "MXN", "Varos" },
        { "150 baros de uber", "MXN", "MXN", "baros" },
        { "1 varo", "EUR", "MXN", "varo" },
        { "2 lucas", "MXN", "MXN", "lucas" },
        { "50 pesitos de pan", "MXN", "MXN", "pesitos" },
        { "50 pesitos de pan", "COP", "COP", "pesitos" },
        { "spent 20 bucks on lunch", "MXN", "USD", "bucks" },
        { "20 bucks", "CAD", "CAD", "bucks" },
        { "1 buck", "MXN", "USD", "buck" },
        { "lucas 2", "MXN", "", "" },
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.baseCurrency.toStdString());
        const auto mention = CurrencyWords::find(c.text, c.baseCurrency);
        if (c.code.isEmpty()) {
            EXPECT_FALSE(mention.has_value()) << mention->code.toStdString();
            continue;
        }
        ASSERT_TRUE(mention.has_value());
        EXPECT_EQ(mention->code, c.code);
        EXPECT_EQ(c.text.mid(mention->start, mention->length), c.written);
    }
}

TEST(CurrencyWords, FindsAroundTheGivenNumberOnly)
{
    const QString text = QStringLiteral("2 tacos 45 usd");
    EXPECT_FALSE(CurrencyWords::findAround(text, 0, 1).has_value());
    const auto mention = CurrencyWords::findAround(text, 8, 10);
    ASSERT_TRUE(mention.has_value());
    EXPECT_EQ(*mention, (CurrencyWords::Mention { "USD", 11, 3 }));
    EXPECT_FALSE(CurrencyWords::findAround(text, 8, 40).has_value());
}

// A word for thousands counts a thousand of its currency for each one of the number, after it
// only; every other form counts one.
TEST(CurrencyWords, AWordForThousandsCountsByTheThousand)
{
    const QList<std::tuple<QString, qsizetype, qsizetype, double>> cases = {
        { "2 lucas", 0, 1, 1000 },
        { "una luca de internet", 0, 3, 1000 },
        { "1.5 Lucas", 0, 3, 1000 },
        { "300 varos", 0, 3, 1 },
        { "30 dls", 0, 2, 1 },
        { "USD 12", 4, 6, 1 },
    };
    for (const auto& [text, start, end, multiplier] : cases) {
        SCOPED_TRACE(text.toStdString());
        const auto mention = CurrencyWords::findAround(text, start, end, QStringLiteral("MXN"));
        ASSERT_TRUE(mention.has_value());
        EXPECT_DOUBLE_EQ(mention->multiplier, multiplier);
    }
}

TEST(CurrencyWords, ReadsAWholeCellAsACode)
{
    const QList<std::pair<QString, QString>> cases = {
        { "EUR", "EUR" },
        { " eur ", "EUR" },
        { "czk", "CZK" },
        { "€", "EUR" },
        { "£", "GBP" },
        { "US$", "USD" },
        { "euros", "EUR" },
        { "Euro", "EUR" },
        { "Dólares", "USD" },
        { "dolares estadounidenses", "USD" },
        { "US Dollar", "USD" },
        { "pesos", "MXN" },
        { "Peso mexicano", "MXN" },
        { "libras", "GBP" },
        { "yenes", "JPY" },
        { "dls", "USD" },
        { "varos", "MXN" },
        // A word for thousands is no currency's name alone.
        { "lucas", "" },
        { "$", "MXN" },
        { "Kč", "CZK" },
        { "Zaplaceno", "" },
        { "Compra", "" },
        { "12", "" },
        { "", "" },
        { "EU", "" },
    };
    for (const auto& [cell, code] : cases) {
        SCOPED_TRACE(cell.toStdString());
        EXPECT_EQ(CurrencyWords::codeOf(cell, "MXN").value_or(QString()), code);
    }
    EXPECT_FALSE(CurrencyWords::codeOf(QStringLiteral("$")).has_value());
}

// The signs banks write on amounts, read from the symbol each of ICU's locales writes its own
// currency with and the narrow symbols: one currency's sign names it; a sign several share
// names none of them and lists them all; a debit or credit mark beside an amount is no sign.
TEST(CurrencyWords, ReadsEveryCurrencysOwnSignsAndListsThoseOfASharedOne)
{
    const QStringList crowns { "DKK", "ISK", "NOK", "SEK" };
    const struct {
        QString text;
        // Empty for a shared sign or none.
        QString code;
        // The sign as written; empty for none.
        QString written;
        QStringList candidates;
    } cases[] = {
        { "-125,00 kr", "", "kr", crowns },
        { "kr 1 250,00", "", "kr", crowns },
        { "-54,30 kr.", "", "kr.", { "DKK", "ISK" } },
        { "-1 250,00 zł", "PLN", "zł", {} },
        { "-1 250,00 Kč", "CZK", "Kč", {} },
        { "-12 500 Ft", "HUF", "Ft", {} },
        { "-250,00 lei", "RON", "lei", {} },
        { "₺1.250,00", "TRY", "₺", {} },
        { "R$ -1.234,56", "BRL", "R$", {} },
        { "-1.234,56 €", "EUR", "€", {} },
        { "CHF -12.00", "CHF", "CHF", {} },
        { "-45.00 SEK", "SEK", "SEK", {} },
        { "£145.00", "GBP", "£", {} },
        { "¥3,000", "", "¥", { "JPY", "CNY" } },
        { "1.234,56 S", "", "", {} },
        { "12,00 D", "", "", {} },
        { "1.234,56", "", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto mention = CurrencyWords::findSign(c.text);
        if (c.written.isEmpty()) {
            EXPECT_FALSE(mention.has_value());
            continue;
        }
        ASSERT_TRUE(mention.has_value());
        EXPECT_EQ(mention->code, c.code);
        EXPECT_EQ(c.text.mid(mention->start, mention->length), c.written);
        EXPECT_EQ(mention->candidates, c.candidates);
        if (!c.candidates.isEmpty()) {
            EXPECT_EQ(CurrencyWords::currenciesOfSign(c.written), c.candidates);
            // The sentence reader takes a shared sign as the base currency it fits, else as the most
            // popular of them, if any is.
            const bool popular = Currency::popularCodes().contains(c.candidates.first());
            EXPECT_EQ(CurrencyWords::find(c.text, QStringLiteral("MXN")).value_or(CurrencyWords::Mention {}).code,
                popular ? c.candidates.first() : QString());
            EXPECT_EQ(CurrencyWords::find(c.text, c.candidates.last()).value_or(CurrencyWords::Mention {}).code, c.candidates.last());
        } else if (!c.code.isEmpty()) {
            EXPECT_EQ(CurrencyWords::find(c.text, QStringLiteral("MXN")).value_or(CurrencyWords::Mention {}).code, c.code);
        }
    }

    // "$" alone is every dollar and peso, the popular first.
    const QStringList dollars = CurrencyWords::currenciesOfSign(u"$");
    ASSERT_GE(dollars.size(), 10);
    EXPECT_EQ(dollars.mid(0, 3), (QStringList { "MXN", "USD", "CAD" }));
    for (const char* code : { "AUD", "ARS", "CLP", "COP", "NZD", "SGD" })
        EXPECT_TRUE(dollars.contains(QLatin1String(code))) << code;
    const auto dollar = CurrencyWords::findSign(u"-$1,234.00");
    ASSERT_TRUE(dollar.has_value());
    EXPECT_EQ(dollar->code, QString());
    EXPECT_EQ(dollar->candidates, dollars);
    EXPECT_TRUE(CurrencyWords::currenciesOfSign(u"hola").isEmpty());
}

} // namespace
