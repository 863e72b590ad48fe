/*
 * Covers the currency picker from its model to its sheet. The model tests read the sections, the
 * flat list of items, the search results and the check marks, then make choices and watch both the
 * signals and the stored settings. What separates the two uses of the picker is hasAutomaticFlag:
 * with it a choice also writes preferences, without it a choice is only reported to the caller.
 * The last test loads the QML sheet in both forms and clicks a row.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/FormComponents/CurrencyPickerModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Reduces currencies to their codes in the same order, so results can be compared as plain string
// lists.
QStringList codes(const QList<Currency>& list)
{
    QStringList out;
    for (const Currency& c : list)
        out.append(c.code);
    return out;
}

// Collects the codes of the marked rows from the flat item list. A currency marked in two sections
// would appear twice here, so comparing with a one-element list also proves that there is a single
// mark.
QStringList checkedCodes(const CurrencyPickerModel& picker)
{
    QStringList out;
    for (const QVariant& item : picker.items()) {
        const QVariantMap row = item.toMap();
        if (row.value(QStringLiteral("checked")).toBool())
            out.append(row.value(QStringLiteral("code")).toString());
    }
    return out;
}

class CurrencyPickerTest : public ::testing::Test {
protected:
    // Constructed before each test body and destroyed after it, so each test gets a home of its
    // own.
    testing_support::TempHome home;
};

} // namespace

TEST_F(CurrencyPickerTest, SectionsWithAndWithoutTheAutomaticRow)
{
    CurrencyPickerModel picker;
    QVariantList sections = picker.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].toMap().value(QStringLiteral("header")).toString(), loc("Frecuentes"));
    const QVariantList popular = sections[0].toMap().value(QStringLiteral("rows")).toList();
    ASSERT_EQ(popular.size(), 16);
    EXPECT_EQ(popular.first().toMap().value(QStringLiteral("code")), QStringLiteral("MXN"));
    EXPECT_EQ(popular.last().toMap().value(QStringLiteral("code")), QStringLiteral("INR"));
    EXPECT_EQ(sections[1].toMap().value(QStringLiteral("header")).toString(), loc("Todas las divisas"));
    // The sixteen frequent currencies are taken off the catalogue size, so repeating them in the
    // second section would make the count too large.
    EXPECT_EQ(sections[1].toMap().value(QStringLiteral("rows")).toList().size(), Currency::allCurrencies().size() - 16);
    EXPECT_FALSE(picker.showsAutomaticRow());

    picker.setShowAutomaticOption(true);
    // The flat list puts each header before its rows: with the option on, index 0 is the "Por
    // Defecto" header and index 1 the automatic row.
    const QVariantList items = picker.items();
    EXPECT_EQ(items[0].toMap().value(QStringLiteral("header")).toString(), loc("Por Defecto"));
    EXPECT_EQ(items[1].toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("automatic"));
    // A search hides the headers and the automatic row.
    picker.setSearchText(QStringLiteral("usd"));
    EXPECT_FALSE(picker.showsAutomaticRow());
    for (const QVariant& item : picker.items())
        EXPECT_EQ(item.toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("currency"));
}

TEST_F(CurrencyPickerTest, SearchOnCodeNameAndSymbol)
{
    const QStringList usd = codes(CurrencyPickerModel::filteredCurrencies(QStringLiteral("usd")));
    ASSERT_FALSE(usd.isEmpty());
    // The exact code comes first even if other currencies match the query too.
    EXPECT_EQ(usd.first(), QStringLiteral("USD"));
    EXPECT_EQ(codes(CurrencyPickerModel::filteredCurrencies(QStringLiteral("  usd \n"))), usd);
    // Blank text is not the same as no text: three spaces find nothing, while an empty query
    // returns the whole catalogue. Trimming first and then testing for emptiness would make both
    // return everything.
    EXPECT_TRUE(CurrencyPickerModel::filteredCurrencies(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(CurrencyPickerModel::filteredCurrencies(QString()).size(), Currency::allCurrencies().size());

    const QStringList dollarSign = codes(CurrencyPickerModel::filteredCurrencies(QStringLiteral("$")));
    // These three are checked as examples; the sign may bring in other currencies as well.
    for (const char* code : { "MXN", "USD", "BRL" })
        EXPECT_TRUE(dollarSign.contains(QString::fromLatin1(code))) << code;
    // Catalogue order is kept.
    EXPECT_LT(dollarSign.indexOf(QStringLiteral("MXN")), dollarSign.indexOf(QStringLiteral("BRL")));
    // Every match holds the query somewhere, ignoring case; the flag is not searched.
    for (const Currency& c : CurrencyPickerModel::filteredCurrencies(QStringLiteral("EU")))
        EXPECT_TRUE(c.code.contains(QStringLiteral("eu"), Qt::CaseInsensitive) || c.name.contains(QStringLiteral("eu"), Qt::CaseInsensitive)
            || c.symbol.contains(QStringLiteral("eu"), Qt::CaseInsensitive)) << c.code.toStdString();
    // Accents are kept: an accented query finds only accented names.
    const QList<Currency> accented = CurrencyPickerModel::filteredCurrencies(QStringLiteral("ó"));
    for (const Currency& c : accented)
        EXPECT_TRUE(c.name.contains(QStringLiteral("ó"), Qt::CaseInsensitive)) << c.code.toStdString();
}

TEST_F(CurrencyPickerTest, CheckMarks)
{
    CurrencyPickerModel picker;
    picker.setSelectedCurrencyCode(QStringLiteral("USD"));
    EXPECT_EQ(checkedCodes(picker), QStringList { QStringLiteral("USD") }); // "Frecuentes" only
    picker.setHasAutomaticFlag(true);
    picker.setIsAutomatic(true);
    // Automatic mode takes the mark away from USD although USD is still the selected code. The
    // automatic option was not switched on for this picker, so the mark depends on the two flags
    // and not on the row being shown.
    EXPECT_TRUE(picker.automaticChecked());
    EXPECT_TRUE(checkedCodes(picker).isEmpty());
    picker.setIsAutomatic(false);
    // Leaving automatic mode brings the USD mark back without choosing the currency again.
    EXPECT_EQ(checkedCodes(picker), QStringList { QStringLiteral("USD") });
    picker.setSelectedCurrencyCode(QStringLiteral("ZZZ"));
    // A code outside the catalogue matches no row, so nothing is marked.
    EXPECT_TRUE(checkedCodes(picker).isEmpty());
    // Without an automatic flag the automatic row is never marked.
    CurrencyPickerModel record;
    record.setShowAutomaticOption(true);
    record.setIsAutomatic(true);
    EXPECT_FALSE(record.automaticChecked());
}

// Only the base-currency use (an automatic flag handed in) writes preferences.
TEST_F(CurrencyPickerTest, PreferenceWritesByUse)
{
    AppSettings settings;
    // The starting values are the opposite of what choosing a concrete currency would store, so a
    // stray write for USD would show in all four settings.
    settings.setIsCurrencyAutomatic(true);
    settings.setHasUserCustomizedCurrency(false);
    settings.setSharedBaseCurrencyCode(QStringLiteral("MXN"));
    settings.setSharedCurrencyAutomatic(true);

    // Record use: only the binding.
    for (bool automatic : { false, true }) {
        CurrencyPickerModel record;
        // The record picker gets the settings too, so the lack of writes comes from its missing
        // automatic flag and not from a missing store.
        ServicesLookup::hand(record, settings);
        record.setShowAutomaticOption(true);
        QSignalSpy chosen(&record, &CurrencyPickerModel::currencyChosen);
        QSignalSpy flag(&record, &CurrencyPickerModel::automaticChosen);
        QSignalSpy closed(&record, &CurrencyPickerModel::dismissRequested);
        // Both choices end in the same currencyChosen signal; the automatic one first resolves to
        // the device's currency code, so a record receives a real code in either case.
        automatic ? record.chooseAutomatic() : record.chooseCurrency(QStringLiteral("USD"));
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toString(), automatic ? Currency::deviceCurrencyCode() : QStringLiteral("USD"));
        // Without the flag, even the automatic choice is not reported as automatic, only as a
        // currency.
        EXPECT_EQ(flag.size(), 0);
        EXPECT_EQ(closed.size(), 1);
        EXPECT_TRUE(settings.isCurrencyAutomatic());
        EXPECT_FALSE(settings.hasUserCustomizedCurrency());
        EXPECT_EQ(settings.sharedBaseCurrencyCode(), QStringLiteral("MXN"));
        EXPECT_TRUE(settings.sharedCurrencyAutomatic());
    }

    // Base-currency use: both suites follow.
    CurrencyPickerModel base;
    ServicesLookup::hand(base, settings);
    base.setHasAutomaticFlag(true);
    base.setIsAutomatic(true);
    QSignalSpy flag(&base, &CurrencyPickerModel::automaticChosen);
    // Choosing EUR while automatic is on has to turn it off everywhere: the signal carries false,
    // the picker's own preferences record a user choice, and the shared pair becomes EUR with
    // automatic off.
    base.chooseCurrency(QStringLiteral("EUR"));
    ASSERT_EQ(flag.size(), 1);
    EXPECT_FALSE(flag.at(0).at(0).toBool());
    EXPECT_FALSE(settings.isCurrencyAutomatic());
    EXPECT_TRUE(settings.hasUserCustomizedCurrency());
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), QStringLiteral("EUR"));
    EXPECT_FALSE(settings.sharedCurrencyAutomatic());

    // The way back sets the automatic flags again and replaces EUR by the device's code, in the
    // picker as well as in the shared settings.
    base.chooseAutomatic();
    EXPECT_TRUE(base.isAutomatic());
    EXPECT_EQ(base.selectedCurrencyCode(), Currency::deviceCurrencyCode());
    EXPECT_TRUE(settings.isCurrencyAutomatic());
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), Currency::deviceCurrencyCode());
    EXPECT_TRUE(settings.sharedCurrencyAutomatic());
}

TEST_F(CurrencyPickerTest, SheetLoadsWithAndWithoutTheAutomaticRow)
{
    for (bool automatic : { false, true }) {
        // One boolean drives all three automatic properties, so the sheet is tried as a record
        // uses it and as the base currency does.
        auto result = testing_support::loadQml(QStringLiteral("FormComponents/CurrencyPickerView.qml"), {},
            { { QStringLiteral("selectedCurrencyCode"), QStringLiteral("MXN") }, { QStringLiteral("showAutomaticOption"), automatic },
                { QStringLiteral("hasAutomaticFlag"), automatic }, { QStringLiteral("isAutomatic"), automatic } });
        EXPECT_QML_LOADS_CLEANLY(result);
        auto* item = qobject_cast<QQuickItem*>(result.object.get());
        ASSERT_TRUE(item);
        // Declared after result, so each pass destroys the window before the item it shows.
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item,
            automatic ? QStringLiteral("form-currency-picker-automatic") : QStringLiteral("form-currency-picker")));
        EXPECT_EQ(testing_support::findItem(item, QStringLiteral("automaticRow")) != nullptr, automatic);
        auto* mxn = testing_support::findItem(item, QStringLiteral("currencyRow_MXN"));
        ASSERT_TRUE(mxn);
        // The signal is declared in QML and has no C++ member to point to, so the spy has to name
        // it by its text signature.
        QSignalSpy chosen(result.object.get(), SIGNAL(chosen(QString)));
        // Raises the row's own signal, so the check doesn't depend on where the row is scrolled or
        // on mouse positions.
        QMetaObject::invokeMethod(mxn, "clicked");
        EXPECT_EQ(chosen.size(), 1);
    }
}
