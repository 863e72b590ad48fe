/*
 * Checks the recurring screen's header controller over a real store: the headline figure and its
 * colour, the detail lines, currency text, scope and filter choices, the long-term toggle with its
 * timed feedback, and the dark section's height. A test adds its series, if it needs them, before
 * open() saves them and builds the view model, then drives the header that the view model hands
 * out. Choices go in through the header and are read back from it or from the view model, as both
 * show one state. Haptic and signal counts build up within a test, so several checks compare with
 * a count taken just before.
 */
#include <limits>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Language/Currency.h"
#include "Platform/AppSettings.h"
#include "Views/Recurring/RecurringHeaderController.h"
#include "Views/Recurring/RecurringHeaderFixture.h"

namespace {

using RecurringHeaderTest = RecurringHeaderFixture;

} // namespace

TEST_F(RecurringHeaderTest, MonthlyRemainderIsRedOnlyBelowZeroJudgedBeforeRounding)
{
    // The fixture switches the inclusion on; it goes off here, so the remainder is plain monthly
    // income less monthly expense.
    settings.setIncludeLongTermInRecurringMonthly(false);
    series("Sueldo", 100, RecurrenceFrequency::monthly, TransactionType::income);
    auto* rent = series("Renta", 100, RecurrenceFrequency::monthly);
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    EXPECT_EQ(header.title(), QStringLiteral("Restante"));

    // Income stays at 100, so 100.01 leaves -0.01 and 100.0005 leaves -0.0005. The latter prints
    // as zero, yet its sign comes from the unrounded value; testing the rounded figure would give
    // the wrong colour. Exactly 100 leaves 0, which is not negative.
    const struct {
        double expense;
        bool negative;
        double shown; // what the big figure prints
    } cases[] = {
        { 40, false, 60 },
        { 100, false, 0 },
        { 100.01, true, -0.01 },
        { 100.0005, true, 0 }, // prints as zero, still red
    };
    // One rent object is changed in place and saved, then checkInputs() is called before reading.
    // The header is kept through the loop, so this also covers a screen that stays open while its
    // data changes.
    for (const auto& c : cases) {
        rent->totalAmount = c.expense;
        ASSERT_TRUE(context().save());
        vm->checkInputs();
        EXPECT_EQ(header.amountIsNegative(), c.negative) << c.expense;
        EXPECT_EQ(header.amountText(), Currency::format(c.shown, QStringLiteral("MXN"))) << c.expense;
    }

    // Monthly details: income in green, commitments in red, in the base currency.
    const QVariantList details = header.details();
    // The loop ended on 100.0005, so that is the commitment expected here. The size is asserted
    // first because the lists below are compared by position.
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(texts(details, "label"), QStringList({ "Ingresos", "Compromisos" }));
    EXPECT_EQ(texts(details, "tone"), QStringList({ "income", "expense" }));
    EXPECT_EQ(texts(details, "amountText"),
        QStringList({ Currency::format(100, QStringLiteral("MXN")), Currency::format(100.0005, QStringLiteral("MXN")) }));

    // Hidden amounts: every figure masked, the colour still follows the sign.
    QSignalSpy figures(&header, &RecurringHeaderController::figuresChanged);
    // The hook is static in Currency, so it would outlast this test if TearDown() did not clear
    // it. The privacy signal is emitted by hand because the hook is replaced directly, without a
    // change in the settings.
    Currency::setPrivacyMaskingHook([] { return true; });
    emit privacy.hideMonetaryValuesChanged();
    EXPECT_GE(figures.count(), 1);
    EXPECT_EQ(header.amountText(), Currency::mask);
    // The remainder is still -0.0005 from the last case: masking hides the number but not its
    // sign.
    EXPECT_TRUE(header.amountIsNegative());
    EXPECT_EQ(texts(header.details(), "amountText"), QStringList({ Currency::mask, Currency::mask }));
}

TEST_F(RecurringHeaderTest, LongTermScopeShowsTheTotalAndItsMonthlyImpactNeverRed)
{
    series("Sueldo", 100, RecurrenceFrequency::monthly, TransactionType::income);
    series("Seguro", 1200, RecurrenceFrequency::annual);
    series("Bono", 600, RecurrenceFrequency::biannual, TransactionType::income);
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    // 100 of income, 100 a month of the insurance's provision counted in the month.
    EXPECT_FALSE(header.amountIsNegative());
    // The terms are the salary, the bonus's share of 600 / 6 = 100 and the insurance's share of
    // 1200 / 12 = 100.
    EXPECT_EQ(header.amountText(), Currency::format(100 + 100 - 100, QStringLiteral("MXN")));

    header.selectScope(QStringLiteral("A largo plazo"));
    ASSERT_EQ(vm->scope(), RecurringScope::longTerm);
    // Gives the colour check below its meaning: the net really is negative here, so
    // amountIsNegative() staying false comes from the scope and not from the sign.
    ASSERT_LT(vm->currentNet(), 0); // the long-term net leaves the header alone
    EXPECT_FALSE(header.isMonthly());
    EXPECT_EQ(header.title(), QStringLiteral("Compromisos totales"));
    // Only the expense counts: the 600 bonus is not taken off the 1200.
    EXPECT_EQ(header.amountText(), Currency::format(1200, QStringLiteral("MXN")));
    EXPECT_FALSE(header.amountIsNegative());
    const QVariantList details = header.details();
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details.first().toMap().value("label").toString(), QStringLiteral("Impacto mensual"));
    EXPECT_EQ(details.first().toMap().value("tone").toString(), QStringLiteral("neutral"));
    // 1200 / 12 = 100, again without the bonus's 100 a month, which would bring it to 0.
    EXPECT_EQ(details.first().toMap().value("amountText").toString(), Currency::format(100, QStringLiteral("MXN")));
}

TEST_F(RecurringHeaderTest, FormatCurrencyUsesTheGivenCodeElseTheBaseCurrency)
{
    auto vm = open();
    const RecurringHeaderController& header = *vm->header();
    EXPECT_EQ(header.formatCurrency(1234.5), Currency::format(1234.5, QStringLiteral("MXN")));
    // A null code counts as no code given.
    EXPECT_EQ(header.formatCurrency(1234.5, QString()), header.formatCurrency(1234.5));
    // Yen has no minor unit, so 1234.56 rounds to 1235 and its decimals go. The check looks for
    // 235, as a group separator may stand after the 1.
    const QString yen = header.formatCurrency(1234.56, QStringLiteral("JPY"));
    EXPECT_TRUE(yen.contains(QStringLiteral("235")) && !yen.contains(QStringLiteral("56"))) << yen.toStdString();
    EXPECT_EQ(header.formatCurrency(0.0004, QStringLiteral("USD")), Currency::format(0, QStringLiteral("USD")));

    // The header exists before this change, so it has to follow the setting rather than keep the
    // currency it started with.
    settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(header.formatCurrency(5), Currency::format(5, QStringLiteral("USD")));
    // Guards the line above: if both codes printed alike, it would pass without the currency
    // having changed.
    EXPECT_NE(header.formatCurrency(5), Currency::format(5, QStringLiteral("MXN")));
}

TEST_F(RecurringHeaderTest, ScopeTapsClearTheFrequencyFilterAndStopTheAutoHide)
{
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    QTimer* timer = vm->feedbackDismissTask();

    // A tap on either scope stops the timer, but only a real change of scope hides the feedback.
    // In the first row the scope stays monthly, so the text remains shown with the timer stopped.
    const struct {
        const char* name;
        RecurringScope from;
        const char* frequency; // chosen before the tap
        bool feedbackShown;    // a toggle just happened
        const char* tap;
        bool feedbackAfter;
    } cases[] = {
        { "monthly, tapped again", RecurringScope::monthly, "Semanal", true, "Mensuales", true },
        { "monthly to long term", RecurringScope::monthly, "Mensual", true, "A largo plazo", false },
        { "long term, tapped again", RecurringScope::longTerm, "Anual", false, "A largo plazo", false },
        { "long term to monthly", RecurringScope::longTerm, "Trimestral", false, "Mensuales", false },
    };
    for (const auto& c : cases) {
        // The scope goes first because the offered frequencies depend on it: Anual and Trimestral
        // are not in the monthly list and would not be kept there.
        vm->setScope(c.from);
        if (c.feedbackShown)
            header.toggleLongTermInclusion();
        header.chooseFrequency(QString::fromLatin1(c.frequency));
        header.chooseType(QStringLiteral("Gasto"));
        vm->setSearchText(QStringLiteral("ren"));
        // Proves the starting state; with no frequency chosen, the check that the tap clears it
        // would pass for nothing.
        ASSERT_TRUE(vm->selectedFrequencyFilter()) << c.name;
        ASSERT_EQ(vm->showLongTermFeedback(), c.feedbackShown) << c.name;
        // Read after the set-up, so only the tap itself counts below.
        const int taps = lightImpacts;

        header.selectScope(QString::fromUtf8(c.tap));
        EXPECT_EQ(vm->scopeRaw(), QString::fromUtf8(c.tap)) << c.name;
        EXPECT_FALSE(vm->selectedFrequencyFilter()) << c.name;
        EXPECT_EQ(vm->selectedFilter(), TransactionType::expense) << c.name;
        EXPECT_EQ(vm->searchText(), QStringLiteral("ren")) << c.name;
        EXPECT_FALSE(timer->isActive()) << c.name;
        EXPECT_EQ(vm->showLongTermFeedback(), c.feedbackAfter) << c.name;
        EXPECT_EQ(lightImpacts, taps + 1) << c.name;
        // The first row leaves the text showing, so it is hidden here and the next case starts
        // without it.
        vm->hideLongTermFeedback();
    }

    // An unknown scope text changes nothing and plays nothing.
    const int taps = lightImpacts;
    header.selectScope(QStringLiteral("Semanales"));
    EXPECT_EQ(lightImpacts, taps);
    // The last case ended in monthly, so monthly here means the scope was left as it was.
    EXPECT_EQ(vm->scope(), RecurringScope::monthly);
}

TEST_F(RecurringHeaderTest, ToggleTimeline)
{
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    QTimer* timer = vm->feedbackDismissTask();
    QSignalSpy writes(&settings, &AppSettings::includeLongTermInRecurringMonthlyChanged);
    // Taken after open(), so runs made while opening do not count.
    const int runs = vm->engineRuns();

    // First toggle: the preference turns off, its text shows, a 2.5 s window starts.
    header.toggleLongTermInclusion();
    // The fixture starts with the inclusion on, so the first toggle turns it off and the second on
    // again.
    EXPECT_FALSE(settings.includeLongTermInRecurringMonthly());
    EXPECT_TRUE(vm->showLongTermFeedback());
    EXPECT_EQ(header.feedbackText(), QStringLiteral("No incluir gastos a largo plazo"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 2500);
    EXPECT_EQ(vm->engineRuns(), runs + 1); // the summary follows the preference

    // A second toggle inside the window: the other text, the window starts again.
    header.toggleLongTermInclusion();
    EXPECT_TRUE(settings.includeLongTermInRecurringMonthly());
    EXPECT_EQ(header.feedbackText(), QStringLiteral("Incluir gastos a largo plazo"));
    EXPECT_TRUE(vm->showLongTermFeedback());
    EXPECT_GT(timer->remainingTime(), 2000);
    // The timeout is raised by hand instead of waited for; fire() first asserts that the timer is
    // running.
    fire(timer);
    EXPECT_FALSE(vm->showLongTermFeedback());
    // One write and one haptic per toggle; the text going away adds neither.
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(mediumImpacts, 2);

    // Leaving the screen cancels the pending window.
    header.toggleLongTermInclusion();
    vm->disappear();
    EXPECT_FALSE(timer->isActive());
    // Three writes for three toggles: leaving the screen does not touch the preference.
    EXPECT_EQ(writes.count(), 3);
}

TEST_F(RecurringHeaderTest, FilterMenuItemsAndTheFilterIcon)
{
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    EXPECT_EQ(texts(header.typeItems()), QStringList({ "Todos", "Ingresos", "Gastos" }));
    EXPECT_EQ(texts(header.frequencyItems()),
        QStringList({ "Todas las frecuencias", "Diario", "Semanal", "Cada 2 semanas", "Quincena", "Mensual" }));
    // checked() joins the ticked items, so a single name also proves that nothing else in the list
    // is ticked.
    EXPECT_EQ(checked(header.typeItems()), QStringLiteral("Todos"));
    EXPECT_EQ(checked(header.frequencyItems()), QStringLiteral("Todas las frecuencias"));

    // Which choices light the icon: type or frequency, never the search text.
    const struct {
        const char* type;
        const char* frequency;
        const char* search;
        bool active;
    } cases[] = {
        { "", "", "", false },
        { "", "", "renta", false },
        { "Ingreso", "", "", true },
        { "Gasto", "", "", true },
        { "Transferencia", "", "", false }, // only income and expense are kept
        { "", "semiMonthly", "", true },
        { "", "Bimestral", "", false }, // not offered in the monthly scope
    };
    // The table uses the enum's name for this one; rawValue() gives the text that
    // chooseFrequency() takes.
    const QString semiMonthly = RecurrenceFrequency(RecurrenceFrequency::semiMonthly).rawValue();
    // State carries over from row to row, so an empty text has to clear the earlier choice.
    // Refused values do so too: Transferencia follows a row with Gasto, and Bimestral one with the
    // semi-monthly frequency, yet both leave the icon unlit. A refused choice therefore removes
    // the old one instead of keeping it.
    for (const auto& c : cases) {
        header.chooseType(QString::fromUtf8(c.type));
        header.chooseFrequency(qstrcmp(c.frequency, "semiMonthly") == 0 ? semiMonthly : QString::fromUtf8(c.frequency));
        vm->setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(header.isFilterActive(), c.active) << c.type << "/" << c.frequency << "/" << c.search;
    }
    header.chooseType(QStringLiteral("Gasto"));
    header.chooseFrequency(semiMonthly);
    EXPECT_EQ(checked(header.typeItems()), QStringLiteral("Gastos"));
    EXPECT_EQ(checked(header.frequencyItems()), QStringLiteral("Quincena"));

    // A scope change drops only the frequency; the long term offers its own list.
    header.chooseType(QString());
    // The type was cleared on the line above and the semi-monthly choice is still in place, so the
    // icon can only go out because the new scope drops the frequency.
    header.selectScope(QStringLiteral("A largo plazo"));
    EXPECT_FALSE(header.isFilterActive());
    EXPECT_EQ(texts(header.frequencyItems()),
        QStringList({ "Todas las frecuencias", "Bimestral", "Trimestral", "Cuatrimestral", "Semestral", "Anual" }));
    header.chooseFrequency(QStringLiteral("Anual"));
    EXPECT_EQ(checked(header.frequencyItems()), QStringLiteral("Anual"));
    EXPECT_TRUE(header.isFilterActive());
}

TEST_F(RecurringHeaderTest, DarkSectionHeightIsTheMeasuredHeightPlusSix)
{
    auto vm = open();
    RecurringHeaderController& header = *vm->header();
    // The height that holds until a first measurement arrives.
    EXPECT_EQ(header.darkSectionHeight(), 200);
    QSignalSpy changed(&header, &RecurringHeaderController::darkSectionHeightChanged);
    header.setMeasuredHeaderHeight(231.5);
    EXPECT_EQ(header.darkSectionHeight(), 237.5);
    header.setMeasuredHeaderHeight(231.5);
    // NaN differs from every value, itself included, so a plain test for change would let it
    // through and spoil the height; it has to be turned away on its own.
    header.setMeasuredHeaderHeight(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(header.darkSectionHeight(), 237.5);
    // One change for three calls: the repeated height and NaN are silent.
    EXPECT_EQ(changed.count(), 1);
}
