#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/ImportRowsFixture.h"
#include "Support/LocalHttpServer.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportCaseJson.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Import/ImportScreenLauncher.h"
#include "Views/Styling/ServicesLookup.h"

// The cases of tests/fixtures/import/cases.json that say what the review says ("review"), taken
// through both screens as a person takes them: onboarding's review (its questions, rows and
// notices, then "Importar") and Ajustes' import screen (its mapping page's questions, the
// review and its run). The account card is set as the case sets it: a stored account picked
// ("into") or "Crear cuenta" filled ("newAccount", whose proposed currency is checked). Each
// road's store holds what the case lists, with the direction question answered as the case
// answers it, and every movement and account in the case's currency where it names one.
namespace {

using Json = OrderedJson;

using import_cases::text;
using import_cases::texts;

// A stored movement as a case lists it: day, signed amount, type, title, account, and where
// listed the amount's currency and the original amount ("EUR 12.23", empty for none).
QStringList movementLine(const Json& row)
{
    QStringList line { text(row[0]), QString::number(row[1].get<double>(), 'f', 2), text(row[2]), text(row[3]), text(row[4]) };
    for (size_t i = 5; i < row.size(); ++i)
        line.append(text(row[i]));
    return line;
}

class ImportReviewCases : public ::testing::Test {
protected:
    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        return ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { name, home.path() + u'/' + name + QStringLiteral(".sqlite") });
    }

    // The store of a case, with the stored account it picks in it.
    std::unique_ptr<ModelContainer> storeFor(const Json& c, const QString& name)
    {
        auto container = open(name);
        if (c.contains("into")) {
            ModelContext& context = container->mainContext();
            context.make<FinanceAccount>(text(c["into"]["name"]), *AccountType::fromRawValue(text(c["into"]["type"])));
            EXPECT_TRUE(context.save());
        }
        return container;
    }

    static void pick(ImportAccountPicker& picker, const QString& account)
    {
        const int at = int(picker.options().indexOf(account));
        ASSERT_GE(at, 0) << account.toStdString();
        picker.setIndex(at);
    }

    // The card as the case sets it: its stored account, or "Crear cuenta" with the case's name
    // and kind in the currency the card proposes, which is the case's.
    // Settings' import screen over `path`, with the test's rates and the import crew, once it
    // shows the file's mapping.
    static ::testing::AssertionResult opened(ImportScreenLauncher& launcher, ExchangeRateService& rates, const QString& path)
    {
        ServicesLookup::hand(launcher, rates);
        ServicesLookup::hand(launcher, testing_support::importCrew());
        launcher.openFile(QUrl::fromLocalFile(path));
        if (!QTest::qWaitFor([&] { return launcher.isPresented() || !launcher.errorMessage().isEmpty(); }, 10000))
            return ::testing::AssertionFailure() << "the screen neither opened nor said why";
        if (!launcher.isPresented())
            return ::testing::AssertionFailure() << launcher.errorMessage().toStdString();
        return ::testing::AssertionSuccess();
    }
    void chooseAccount(ImportAccountPicker& picker, const Json& c)
    {
        if (c.contains("into"))
            return pick(picker, text(c["into"]["name"]));
        const Json& account = c["newAccount"];
        picker.setIndex(int(picker.options().size()) - 1);
        ASSERT_TRUE(picker.createsAccount());
        picker.setNewAccountName(text(account["name"]));
        picker.setNewAccountIsCard(AccountType::fromRawValue(text(account["type"])) == AccountType::credit);
        EXPECT_EQ(picker.newAccountCurrency(), account.contains("currency") ? text(account["currency"]) : settings.baseCurrencyCode())
            << "the card's proposed currency";
    }

    // What a fresh connection reads: every movement as its case line, those lines of a case
    // that list a currency with the currency and original amount.
    QList<QStringList> stored(const QString& name, const Json& expected)
    {
        auto reader = open(name);
        const Calendar calendar = Calendar::current();
        QList<QStringList> out;
        const QList<FinanceTransaction*> movements = reader->mainContext().fetch<FinanceTransaction>();
        for (qsizetype i = 0; i < movements.size(); ++i) {
            const FinanceTransaction* m = movements[i];
            const double amount = m->typeRaw == QStringLiteral("Gasto") ? -m->totalAmount : m->totalAmount;
            QStringList line { calendar.dayKey(m->date), QString::number(amount, 'f', 2), m->typeRaw, m->title,
                m->account.get() ? m->account.get()->name : QString() };
            if (size_t(i) < expected.size() && expected[size_t(i)].size() > 5) {
                line.append(m->currencyCode.value_or(QString()));
                line.append(m->originalCurrency && m->originalAmount
                        ? *m->originalCurrency + u' ' + QString::number(*m->originalAmount, 'f', 2)
                        : QString());
            }
            out.append(line);
        }
        return out;
    }

    // Every movement of the store and its account hold `currency`, the amount as the file reads
    // it: none converted from another currency.
    void expectHeldIn(const QString& name, const QString& currency)
    {
        auto reader = open(name);
        import_fixture::expectHeldIn(reader->mainContext(), currency);
    }

    static QList<QStringList> expectedLines(const Json& list)
    {
        QList<QStringList> out;
        for (const Json& row : list)
            out.append(movementLine(row));
        return out;
    }

    template<class Rows>
    static QStringList subtitles(Rows& rows)
    {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out.append(rows.data(rows.index(i), ImportReviewRowsModel::subtitleRole).toString());
        return out;
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    AppSettings settings;
};

TEST_F(ImportReviewCases, BothScreensSayWhatEachCaseLeavesOpenAndStoreItsAnswer)
{
    QFile manifest(testing_support::fixturePath(QStringLiteral("import/cases.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const Json cases = Json::parse(manifest.readAll().toStdString());
    ExchangeRateService rates { settings };
    ASSERT_TRUE(rates.fetchTimes().empty()) << "no rate is fetched here";
    int checked = 0;
    for (const Json& c : cases) {
        if (!c.contains("review"))
            continue;
        ++checked;
        const QString file = text(c["file"]);
        SCOPED_TRACE(file.toStdString() + ": " + c["trait"].get<std::string>());
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + file);
        const Json& review = c["review"];
        const bool asksDirection = c.value("asksAmountDirection", false);
        const std::optional<bool> charges
            = review.contains("answer") ? std::optional(text(review["answer"]) == QStringLiteral("charges")) : std::nullopt;
        const Json& movements = review.contains("answered") ? review["answered"] : c["movements"];
        const QList<QStringList> expected = expectedLines(movements);
        const QString notice = text(review.value("approximateRateNotice", Json("")));
        // Rows in another currency than the account's are said to be so before anything is written.
        const QString currencyNotice = text(review.value("currencyNotice", Json("")));

        // Onboarding: the review of the movements read from the file.
        {
            const QString name = QStringLiteral("onboarding%1").arg(checked);
            auto container = storeFor(c, name);
            ImportReviewViewModel screen(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *container, settings, testing_support::importCrew());
            ServicesLookup::hand(screen, rates);
            ServicesLookup::hand(screen, testing_support::importCrew());
            chooseAccount(*screen.accountPicker(), c);
            EXPECT_EQ(screen.asksAmountDirection(), asksDirection);
            EXPECT_EQ(screen.asksDateOrder(), c.value("ambiguousDates", false));
            if (review.contains("subtitles")) {
                EXPECT_EQ(subtitles(*screen.rows()), texts(review["subtitles"]));
            }
            EXPECT_EQ(screen.rateNotice(), QString());
            EXPECT_EQ(screen.approximateRateNotice(), notice);
            EXPECT_EQ(screen.currencyNotice(), currencyNotice);
            if (charges)
                screen.setAmountsAreCharges(*charges);
            QSignalSpy succeeded(&screen, &ImportReviewViewModel::importSucceeded);
            ASSERT_TRUE(screen.canImport()) << screen.rateNotice().toStdString();
            screen.startImport();
            ASSERT_TRUE(succeeded.wait(20000)) << screen.errorMessage().toStdString();
            EXPECT_EQ(succeeded.first().first().toInt(), int(expected.size()));
            EXPECT_EQ(stored(name, movements), expected);
            if (c.contains("currency"))
                expectHeldIn(name, text(c["currency"]));
        }

        // Ajustes › Datos y Respaldo: the import screen's mapping page and its questions, then
        // the review and the run.
        {
            const QString name = QStringLiteral("settings%1").arg(checked);
            auto container = storeFor(c, name);
            ImportScreenLauncher launcher(*container);
            ASSERT_TRUE(opened(launcher, rates, path));
            ImportMappingModel& mapping = *launcher.mappingModel();
            chooseAccount(*mapping.accountPicker(), c);
            EXPECT_EQ(mapping.asksAmountDirection(), asksDirection);
            EXPECT_EQ(mapping.asksDateOrder(), c.value("ambiguousDates", false));
            if (charges)
                mapping.setAmountsAreCharges(*charges);
            ImportRunController& run = *launcher.runController();
            run.startReview();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() || run.showingErrorAlert(); }, 20000));
            ASSERT_NE(run.review(), nullptr) << run.errorMessage().toStdString();
            if (review.contains("subtitles")) {
                EXPECT_EQ(subtitles(*run.review()->rows()), texts(review["subtitles"]));
            }
            EXPECT_EQ(run.review()->rateNotice(), QString());
            EXPECT_EQ(run.review()->approximateRateNotice(), notice);
            EXPECT_EQ(run.review()->currencyNotice(), currencyNotice);
            {
                // The screen says it above the rows.
                auto loaded = testing_support::loadQml(QStringLiteral("Import/ImportRecordReviewView.qml"), {},
                    { { QStringLiteral("run"), QVariant::fromValue<QObject*>(&run) } });
                EXPECT_QML_LOADS_CLEANLY(loaded);
                auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
                ASSERT_NE(item, nullptr);
                QQuickWindow window;
                ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-record-review-%1").arg(checked)));
                QQuickItem* shown = testing_support::findItem(item, QStringLiteral("importReviewApproximateRateNotice"));
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->isVisible(), !notice.isEmpty());
                EXPECT_EQ(shown->property("text").toString(), notice);
                QQuickItem* currencyShown = testing_support::findItem(item, QStringLiteral("importReviewCurrencyNotice"));
                ASSERT_NE(currencyShown, nullptr);
                EXPECT_EQ(currencyShown->isVisible(), !currencyNotice.isEmpty());
                EXPECT_EQ(currencyShown->property("text").toString(), currencyNotice);
                // Each row's line is drawn whole, the rate's word included.
                for (int i = 0; i < run.review()->rows()->rowCount(); ++i) {
                    QQuickItem* line = testing_support::findItem(item, QStringLiteral("importReviewSubtitle%1").arg(i));
                    ASSERT_NE(line, nullptr) << i;
                    EXPECT_FALSE(line->property("truncated").toBool()) << line->property("text").toString().toStdString();
                }
            }
            run.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.showingSuccessAlert() || run.showingErrorAlert(); }, 20000));
            ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
            EXPECT_EQ(stored(name, movements), expected);
            if (c.contains("currency"))
                expectHeldIn(name, text(c["currency"]));
        }
    }
    EXPECT_GE(checked, 7);
}

// A table fetched on a row's day converts that row at its day's rate: no word of an
// approximate rate for it, on either review; the rows of other days still say so.
TEST_F(ImportReviewCases, ARowOfTheDayTheRatesWereFetchedOnIsNotApproximate)
{
    const Calendar calendar = Calendar::current();
    const Date fetched = *calendar.date(2023, 6, 15, 9);
    testing_support::cacheExchangeRates(QVariantMap { { "USD", 1.0 }, { "MXN", 17.0 }, { "EUR", 0.85 } }, fetched);
    ExchangeRateService rates { settings };
    ASSERT_TRUE(rates.holdsRatesOf(QStringLiteral("EUR"), QStringLiteral("MXN"), fetched));

    const QString path = testing_support::fixturePath(QStringLiteral("import/mx-euros-sin-tasa.csv"));
    auto container = open(QStringLiteral("fetched"));
    container->mainContext().make<FinanceAccount>(QStringLiteral("Efectivo"), AccountType::cash);
    ASSERT_TRUE(container->mainContext().save());
    const QString euros = Currency::format(-12.23, QStringLiteral("EUR"));
    const QStringList expected { QStringLiteral("31 dic 2013 · -$244.60 (") + euros + QStringLiteral(") · tasa aproximada"),
        QStringLiteral("15 jun 2023 · -$2,000.00 (") + Currency::format(-100, QStringLiteral("EUR")) + u')',
        QStringLiteral("20 jun 2023 · -$250.00") };

    ImportReviewViewModel onboarding(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *container, settings, testing_support::importCrew());
    ServicesLookup::hand(onboarding, rates);
    ServicesLookup::hand(onboarding, testing_support::importCrew());
    pick(*onboarding.accountPicker(), QStringLiteral("Efectivo"));
    EXPECT_EQ(subtitles(*onboarding.rows()), expected);
    EXPECT_FALSE(onboarding.approximateRateNotice().isEmpty());
    {
        // The screen says it above the rows, and stops saying it once that row is off.
        auto loaded = testing_support::loadQml(QStringLiteral("Import/ImportReviewView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&onboarding) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-review-approximate-rate")));
        QQuickItem* notice = testing_support::findItem(item, QStringLiteral("importReviewApproximateRateNotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->property("text").toString(),
            QStringLiteral("Los montos en EUR se convierten a MXN con tasa aproximada: no hay tipo de cambio del día de cada movimiento."));
        for (int i = 0; i < 3; ++i) {
            QQuickItem* line = testing_support::findItem(item, QStringLiteral("importReviewSubtitle%1").arg(i));
            ASSERT_NE(line, nullptr) << i;
            EXPECT_FALSE(line->property("truncated").toBool()) << line->property("text").toString().toStdString();
        }
        QQuickItem* currency = testing_support::findItem(item, QStringLiteral("importReviewCurrencyNotice"));
        ASSERT_NE(currency, nullptr);
        EXPECT_TRUE(currency->isVisible());
        EXPECT_EQ(currency->property("text").toString(),
            QStringLiteral("Este archivo tiene movimientos en EUR: se guardarán convertidos a MXN, la moneda de la cuenta."));
        onboarding.setSelected(0, false);
        EXPECT_FALSE(notice->isVisible());
    }
    EXPECT_EQ(onboarding.approximateRateNotice(), QString());

    const UniversalAnalysisResult analysis = ImportPipeline(testing_support::importCrew()).analyzeFile(path);
    const auto mapped = ImportPipeline(testing_support::importCrew()).applyMapping(
        analysis.dataRows, MappingConfiguration { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, {});
    ImportRecordReview settingsReview(mapped.records, {}, 0, QStringLiteral("Efectivo"), QStringLiteral("MXN"), testing_support::importCrew());
    ServicesLookup::hand(settingsReview, rates);
    EXPECT_EQ(subtitles(*settingsReview.rows()), expected);
    EXPECT_FALSE(settingsReview.approximateRateNotice().isEmpty());
    settingsReview.setSelected(0, false);
    EXPECT_EQ(settingsReview.approximateRateNotice(), QString());
}

// A row converts at its day's rate only when that day's fetch carried both of its currencies:
// rates fetched on the row's day without the euro (which keeps its built-in rate) leave the
// euro row "tasa aproximada" on both screens. The rates that then arrive with the euro, while
// the reviews are open, are what the screens show at once: that row's label and the notice go,
// the other day's row keeps its label.
TEST_F(ImportReviewCases, ARowIsAtItsDaysRateOnlyWithBothCurrenciesOfThatDaysFetchAndTheScreensFollowNewRates)
{
    const Calendar calendar = Calendar::current();
    testing_support::PinnedClock onTheRowsDay(*calendar.date(2023, 6, 15, 9));
    testing_support::LocalHttpServer server;
    ExchangeRateService rates { settings };
    ASSERT_TRUE(testing_support::fetchRates(rates, server, R"({"rates":{"USD":1,"MXN":17}})"));
    ASSERT_DOUBLE_EQ(rates.rates().at(QStringLiteral("EUR")), ExchangeRateService::builtInRates().at(QStringLiteral("EUR")));

    const QString path = testing_support::fixturePath(QStringLiteral("import/mx-euros-sin-tasa.csv"));
    const QString approximate = QStringLiteral(" · tasa aproximada");
    const QString notice = QStringLiteral("Los montos en EUR se convierten a MXN con tasa aproximada: no hay tipo de cambio del día de cada movimiento.");
    const QString atTheDaysRate = QStringLiteral("15 jun 2023 · -$2,000.00 (") + Currency::format(-100, QStringLiteral("EUR")) + u')';

    // Onboarding's review and Ajustes' review of the same file into a peso account, on screen,
    // the 2013 row switched off so that the notice speaks of the day's row alone.
    auto onboardingStore = storeFor(Json { { "into", { { "name", "Efectivo" }, { "type", "Efectivo" } } } }, QStringLiteral("onboarding"));
    ImportReviewViewModel onboarding(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *onboardingStore, settings, testing_support::importCrew());
    ServicesLookup::hand(onboarding, rates);
    ServicesLookup::hand(onboarding, testing_support::importCrew());
    pick(*onboarding.accountPicker(), QStringLiteral("Efectivo"));
    onboarding.setSelected(0, false);
    auto onboardingScreen = testing_support::loadQml(QStringLiteral("Import/ImportReviewView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&onboarding) } });
    EXPECT_QML_LOADS_CLEANLY(onboardingScreen);

    auto settingsStore = storeFor(Json { { "into", { { "name", "Efectivo" }, { "type", "Efectivo" } } } }, QStringLiteral("settings"));
    ImportScreenLauncher launcher(*settingsStore);
    ASSERT_TRUE(opened(launcher, rates, path));
    pick(*launcher.mappingModel()->accountPicker(), QStringLiteral("Efectivo"));
    ImportRunController& run = *launcher.runController();
    run.startReview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() || run.showingErrorAlert(); }, 20000));
    ASSERT_NE(run.review(), nullptr) << run.errorMessage().toStdString();
    run.review()->setSelected(0, false);
    auto settingsScreen = testing_support::loadQml(QStringLiteral("Import/ImportRecordReviewView.qml"), {},
        { { QStringLiteral("run"), QVariant::fromValue<QObject*>(&run) } });
    EXPECT_QML_LOADS_CLEANLY(settingsScreen);

    struct Screen {
        const char* name;
        QQuickItem* item;
        std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    };
    Screen screens[] = { { "onboarding", qobject_cast<QQuickItem*>(onboardingScreen.object.get()) },
        { "settings", qobject_cast<QQuickItem*>(settingsScreen.object.get()) } };
    const auto shown = [](const Screen& screen, const QString& name) {
        QQuickItem* item = testing_support::findItem(screen.item, name);
        return item && item->isVisible() ? item->property("text").toString() : QString();
    };
    for (Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_NE(screen.item, nullptr);
        ASSERT_TRUE(testing_support::showAndCapture(*screen.window, screen.item, QStringLiteral("import-review-without-the-days-euro-%1").arg(screen.name)));
        EXPECT_TRUE(shown(screen, QStringLiteral("importReviewSubtitle0")).endsWith(approximate));
        EXPECT_TRUE(shown(screen, QStringLiteral("importReviewSubtitle1")).endsWith(approximate))
            << "the euro's rate is not of the row's day";
        EXPECT_EQ(shown(screen, QStringLiteral("importReviewSubtitle2")), QStringLiteral("20 jun 2023 · -$250.00"));
        EXPECT_EQ(shown(screen, QStringLiteral("importReviewApproximateRateNotice")), notice);
    }

    // The day's rates arrive with the euro.
    ASSERT_TRUE(testing_support::fetchRates(rates, server, R"({"rates":{"USD":1,"MXN":17,"EUR":0.85}})"));
    for (Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(screen, QStringLiteral("importReviewSubtitle1")) == atTheDaysRate; }, 5000))
            << shown(screen, QStringLiteral("importReviewSubtitle1")).toStdString();
        EXPECT_TRUE(shown(screen, QStringLiteral("importReviewSubtitle0")).endsWith(approximate)) << "2013 is not the fetch's day";
        EXPECT_EQ(shown(screen, QStringLiteral("importReviewApproximateRateNotice")), QString());
    }
    EXPECT_EQ(onboarding.approximateRateNotice(), QString());
    EXPECT_EQ(run.review()->approximateRateNotice(), QString());
}

// A currency with no rate into the account's is not converted: both screens say only that
// rows in it cannot be saved, on screen as in their notices; rows in a currency with a rate are
// still said to be converted.
TEST_F(ImportReviewCases, RowsWithoutARateGetOnlyTheNoticeOfWhatWillHappenOnBothScreens)
{
    ExchangeRateService rates { settings };
    ASSERT_FALSE(rates.rates().contains(QStringLiteral("CHF"))) << "no rate of francs here";
    const QString mixed = home.path() + QStringLiteral("/mixed.csv");
    {
        QFile out(mixed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Datum;Buchungstext;Betrag;Valuta\n03.04.2026;MIGROS BERN;-12.00;CHF\n14.04.2026;HOTEL LYON;-80.00;EUR\n"
                  "25.04.2026;LOHN APRIL;5400.00;CHF\n");
    }
    const QString francs = QStringLiteral("No hay tipo de cambio de CHF a %1 para hoy: desmarca esos movimientos o elige otra cuenta.");
    const struct {
        const char* label;
        QString path;
        const char* accountCurrency;
        QString rateNotice;
        QString currencyNotice;
    } cases[] {
        { "francs into euros", testing_support::fixturePath(QStringLiteral("import/ch-betrag-chf.csv")), "EUR", francs.arg(u"EUR"_qs), QString() },
        { "francs and euros into pesos", mixed, "MXN", francs.arg(u"MXN"_qs),
            QStringLiteral("Este archivo tiene movimientos en EUR: se guardarán convertidos a MXN, la moneda de la cuenta.") },
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ++number;
        const auto store = [&](const QString& name) {
            auto container = open(name + QString::number(number));
            FinanceAccount* account = container->mainContext().make<FinanceAccount>(QStringLiteral("Cuenta"), AccountType::debit);
            account->currencyCode = QString::fromLatin1(c.accountCurrency);
            EXPECT_TRUE(container->mainContext().save());
            return container;
        };
        const auto expectShown = [&](QObject& screen, const char* file, const char* property, const QString& name) {
            auto loaded = testing_support::loadQml(QString::fromLatin1(file), {}, { { QString::fromLatin1(property), QVariant::fromValue(&screen) } });
            EXPECT_QML_LOADS_CLEANLY(loaded);
            auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
            ASSERT_NE(item, nullptr);
            QQuickWindow window;
            ASSERT_TRUE(testing_support::showAndCapture(window, item, name));
            for (const auto& [objectName, text] :
                { std::pair { "importReviewRateNotice", c.rateNotice }, std::pair { "importReviewCurrencyNotice", c.currencyNotice } }) {
                QQuickItem* shown = testing_support::findItem(item, QString::fromLatin1(objectName));
                ASSERT_NE(shown, nullptr) << objectName;
                EXPECT_EQ(shown->isVisible(), !text.isEmpty()) << objectName;
                EXPECT_EQ(shown->property("text").toString(), text) << objectName;
            }
        };

        // Onboarding's review.
        auto onboardingStore = store(QStringLiteral("onboarding"));
        ImportReviewViewModel onboarding(
            ImportPipeline(testing_support::importCrew()).process(c.path, {}), c.path, *onboardingStore, settings, testing_support::importCrew());
        ServicesLookup::hand(onboarding, rates);
        ServicesLookup::hand(onboarding, testing_support::importCrew());
        pick(*onboarding.accountPicker(), onboarding.accountPicker()->options().first());
        EXPECT_EQ(onboarding.rateNotice(), c.rateNotice);
        EXPECT_EQ(onboarding.currencyNotice(), c.currencyNotice);
        EXPECT_FALSE(onboarding.canImport());
        expectShown(onboarding, "Import/ImportReviewView.qml", "viewModel", QStringLiteral("import-review-no-rate-%1").arg(number));

        // Ajustes' import screen.
        auto settingsStore = store(QStringLiteral("settings"));
        ImportScreenLauncher launcher(*settingsStore);
        ASSERT_TRUE(opened(launcher, rates, c.path));
        pick(*launcher.mappingModel()->accountPicker(), launcher.mappingModel()->accountPicker()->options().first());
        ImportRunController& run = *launcher.runController();
        run.startReview();
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() || run.showingErrorAlert(); }, 20000));
        ASSERT_NE(run.review(), nullptr) << run.errorMessage().toStdString();
        EXPECT_EQ(run.review()->rateNotice(), c.rateNotice);
        EXPECT_EQ(run.review()->currencyNotice(), c.currencyNotice);
        expectShown(run, "Import/ImportRecordReviewView.qml", "run", QStringLiteral("import-record-review-no-rate-%1").arg(number));
    }
}

// The currency "Crear cuenta" starts with: the file's one currency (blanks and case aside),
// else the base currency; a currency the person picked stays whatever the file's column
// becomes, and a stored account keeps its own.
TEST_F(ImportReviewCases, ANewAccountStartsInTheFilesOneCurrencyElseTheBaseOne)
{
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    ExchangeRateService rates { settings };
    auto container = open(QStringLiteral("picker"));
    struct Case {
        QStringList cells;
        QString currency;
    };
    const Case cases[] = {
        { { QStringLiteral("EUR"), QStringLiteral("eur"), QStringLiteral(" EUR ") }, QStringLiteral("EUR") },
        { { QStringLiteral("GBP"), QString(), QStringLiteral("  ") }, QStringLiteral("GBP") },
        { { QStringLiteral("USD"), QStringLiteral("MXN") }, QStringLiteral("USD") },
        { { QStringLiteral("MXN"), QStringLiteral("EUR") }, QStringLiteral("USD") },
        { { QString(), QString() }, QStringLiteral("USD") },
        { {}, QStringLiteral("USD") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join(u',').toStdString());
        ImportAccountPicker picker;
        picker.load(container->mainContext(), {}, settings);
        picker.setFileCurrencies(c.cells);
        ASSERT_TRUE(picker.createsAccount()) << "no stored account: a new one is the choice";
        EXPECT_EQ(picker.newAccountCurrency(), c.currency);
        EXPECT_EQ(picker.chosenCurrency(), c.currency);
        ImportBatch batch;
        picker.applyTo(batch);
        EXPECT_EQ(batch.newAccountCurrency, c.currency);
    }

    // The person's pick stays; the picker closes and the base currency is untouched.
    ImportAccountPicker picker;
    picker.load(container->mainContext(), {}, settings);
    picker.setFileCurrencies({ QStringLiteral("EUR") });
    picker.setShowingCurrencyPicker(true);
    picker.pickCurrency(QStringLiteral("JPY"));
    EXPECT_FALSE(picker.showingCurrencyPicker());
    picker.setFileCurrencies({ QStringLiteral("GBP") });
    EXPECT_EQ(picker.newAccountCurrency(), QStringLiteral("JPY"));
    EXPECT_EQ(settings.baseCurrencyCode(), QStringLiteral("USD"));

    // The settings' screen follows its currency column: unmapped, the base currency; mapped
    // again, the file's.
    {
        ImportScreenLauncher launcher(*container);
        ASSERT_TRUE(opened(launcher, rates, testing_support::fixturePath(QStringLiteral("import/es-divisa-euros.csv"))));
        ImportMappingModel& mapping = *launcher.mappingModel();
        ImportAccountPicker& card = *mapping.accountPicker();
        EXPECT_EQ(card.newAccountCurrency(), QStringLiteral("EUR"));
        const std::optional<FileColumnInfo> column = mapping.assignedColumn(ImportEntityType::transaction, ImportableField::currencyCode);
        ASSERT_TRUE(column.has_value());
        mapping.unassign(ImportEntityType::transaction, ImportableField::currencyCode);
        EXPECT_EQ(card.newAccountCurrency(), QStringLiteral("USD"));
        mapping.assign(ImportEntityType::transaction, *column, ImportableField::currencyCode);
        EXPECT_EQ(card.newAccountCurrency(), QStringLiteral("EUR"));
    }

    // A stored account chosen: its own currency, whatever the file's.
    container->mainContext().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    ASSERT_TRUE(container->mainContext().save());
    picker.load(container->mainContext(), {}, settings);
    picker.setIndex(0);
    EXPECT_EQ(picker.chosenCurrency(), QStringLiteral("MXN"));
}

// A file whose every day is 12 or less asks the order of its dates on onboarding's review as
// on Ajustes' mapping page, each reading shown by two of its dates; the answer moves the rows
// to the days it reads and is what "Importar" stores.
TEST_F(ImportReviewCases, OnboardingsReviewAsksTheOrderOfAmbiguousDates)
{
    const QString path = testing_support::fixturePath(QStringLiteral("import/mx-ambiguous-day-first.csv"));
    auto container = open(QStringLiteral("dates"));
    container->mainContext().make<FinanceAccount>(QStringLiteral("Banco"), AccountType::debit);
    ASSERT_TRUE(container->mainContext().save());
    ExchangeRateService rates { settings };

    ImportMappingModel mapping(path, ImportPipeline(testing_support::importCrew()).analyzeFile(path));

    ServicesLookup::hand(mapping, testing_support::importCrew());
    ASSERT_TRUE(mapping.asksDateOrder());

    ImportReviewViewModel review(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *container, settings, testing_support::importCrew());
    ServicesLookup::hand(review, rates);
    ServicesLookup::hand(review, testing_support::importCrew());
    pick(*review.accountPicker(), QStringLiteral("Banco"));
    ASSERT_TRUE(review.asksDateOrder());
    const QVariantList options = review.dateOrderOptions();
    ASSERT_EQ(options.size(), 2);
    QStringList shown;
    for (const QVariant& option : options)
        shown.append(option.toMap().value(QStringLiteral("text")).toString());
    EXPECT_EQ(shown, (QStringList { QStringLiteral("3 ene 2024, 5 ene 2024"), QStringLiteral("1 mar 2024, 1 may 2024") }));
    // The mapping page offers the same two readings.
    QStringList mappingShown;
    for (const QVariant& option : mapping.dateOrderOptions())
        mappingShown.append(option.toMap().value(QStringLiteral("text")).toString());
    EXPECT_EQ(mappingShown, shown);
    EXPECT_EQ(review.dateOrderIndex(), 0);
    EXPECT_EQ(review.rows()->data(review.rows()->index(0), ImportReviewRowsModel::subtitleRole).toString(),
        QStringLiteral("3 ene 2024 · -$450.20"));

    // The screen shows the question with its two readings.
    {
        auto loaded = testing_support::loadQml(QStringLiteral("Import/ImportReviewView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&review) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-review-date-order")));
        QQuickItem* card = testing_support::findItem(item, QStringLiteral("importReviewDateOrderCard"));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isVisible());
        QQuickItem* title = testing_support::findItem(item, QStringLiteral("importReviewDateOrderTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Formato de las fechas"));
        for (int i = 0; i < 2; ++i) {
            QQuickItem* segment = testing_support::findItem(item, QStringLiteral("importReviewDateOrder_%1").arg(i));
            ASSERT_NE(segment, nullptr) << i;
            EXPECT_TRUE(segment->isVisible()) << i;
        }
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }

    QSignalSpy reset(review.rows(), &QAbstractItemModel::modelReset);
    review.setDateOrderIndex(1);
    EXPECT_EQ(review.dateOrderIndex(), 1);
    EXPECT_GE(reset.count(), 1);
    EXPECT_EQ(review.rows()->data(review.rows()->index(0), ImportReviewRowsModel::subtitleRole).toString(),
        QStringLiteral("1 mar 2024 · -$450.20"));
    QSignalSpy succeeded(&review, &ImportReviewViewModel::importSucceeded);
    review.startImport();
    ASSERT_TRUE(succeeded.wait(20000));
    QStringList days;
    auto reader = open(QStringLiteral("dates"));
    for (const FinanceTransaction* m : reader->mainContext().fetch<FinanceTransaction>())
        days.append(Calendar::current().dayKey(m->date));
    days.sort();
    EXPECT_EQ(days, (QStringList { QStringLiteral("2024-03-01"), QStringLiteral("2024-05-01"), QStringLiteral("2024-09-01"),
                        QStringLiteral("2024-12-01") }));

    // The direction question's rows are written out on the days the chosen order reads.
    const QString tie = home.path() + QStringLiteral("/tarjeta.csv");
    {
        QFile out(tie);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Fecha,Descripcion,Monto\n05/03/2024,RESTAURANTE LA PALMA,350.00\n07/03/2024,SU PAGO GRACIAS,-2000.00\n");
    }
    ImportReviewViewModel both(ImportPipeline(testing_support::importCrew()).process(tie, {}), tie, *container, settings, testing_support::importCrew());
    ServicesLookup::hand(both, rates);
    ServicesLookup::hand(both, testing_support::importCrew());
    ASSERT_TRUE(both.asksDateOrder());
    ASSERT_TRUE(both.asksAmountDirection());
    EXPECT_EQ(both.chargeExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 5 mar 2024 · -\u2060$350.00"));
    EXPECT_EQ(both.depositExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 5 mar 2024 · $350.00"));
    both.setDateOrderIndex(1);
    EXPECT_EQ(both.chargeExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 3 may 2024 · -\u2060$350.00"));
    EXPECT_EQ(both.depositExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 3 may 2024 · $350.00"));

    // A file whose dates settle their order asks nothing.
    const QString settled = testing_support::fixturePath(QStringLiteral("import/mx-cargo-abono.csv"));
    ImportReviewViewModel plain(ImportPipeline(testing_support::importCrew()).process(settled, {}), settled, *container, settings, testing_support::importCrew());
    EXPECT_FALSE(plain.asksDateOrder());
    EXPECT_TRUE(plain.dateOrderOptions().isEmpty());
}

// Amounts written with a sign several currencies share ("kr", "kr.") or with another
// currency's sign than the amounts' header names are asked on both screens, with the
// currencies they may be, and "Importar" waits for the answer; the answer is the currency the
// rows are stored in. A header or a stored account's currency that the sign fits settles it
// without a question. On onboarding's review a new account is proposed in the answer; on
// Ajustes' the new account keeps the currency its card had, and the rows are held converted
// into it with their amount in the answer as the original.
TEST_F(ImportReviewCases, AnAmountsSignThatDoesNotTellItsCurrencyIsAskedAndTheAnswerStored)
{
    testing_support::cacheExchangeRates(
        QVariantMap { { "USD", 1.0 }, { "MXN", 17.0 }, { "EUR", 0.92 }, { "NOK", 10.9 }, { "SEK", 10.4 }, { "DKK", 6.9 } }, Date::now());
    ExchangeRateService rates { settings };
    const QStringList crowns { "DKK", "ISK", "NOK", "SEK" };
    struct Asked {
        QString sign;
        QStringList candidates;
        QString text;
        QString answer;
    };
    struct Case {
        const char* label;
        const char* file;
        // A stored account of that currency picked; else a new account.
        QString storedIn;
        QList<Asked> asked;
        // The currency the new account is proposed in once answered (onboarding), the stored
        // account's otherwise.
        QString accountCurrency;
        // Per row: the currency its amount is in.
        QStringList rows;
    };
    const QList<Case> cases {
        { "Swedish kronor, nothing else telling", "se-belopp-kronor.csv", {},
            { { "kr", crowns, QStringLiteral("¿En qué moneda están los montos con «kr»?"), "SEK" } }, "SEK", { "SEK", "SEK", "SEK", "SEK" } },
        { "Swedish kronor into a krona account", "se-belopp-kronor.csv", "SEK", {}, "SEK", { "SEK", "SEK", "SEK", "SEK" } },
        { "Danish kroner with their dot", "dk-beloeb-kroner.csv", {},
            { { "kr.", { "DKK", "ISK" }, QStringLiteral("¿En qué moneda están los montos con «kr.»?"), "DKK" } }, "DKK",
            { "DKK", "DKK", "DKK", "DKK" } },
        { "Norwegian header over kroner and a euro amount", "no-belop-nok-euro.csv", {},
            { { "EUR", { "NOK", "EUR" },
                QStringLiteral("La columna de montos dice NOK, pero los montos llevan «EUR». ¿En qué moneda están?"), "EUR" } },
            "NOK", { "NOK", "EUR", "NOK" } },
    };
    const auto expectAsked = [](ImportCurrencyQuestions& questions, const QList<Asked>& asked) {
        const QVariantList shown = questions.asked();
        ASSERT_EQ(shown.size(), asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const QVariantMap question = shown[i].toMap();
            EXPECT_EQ(question.value("text").toString(), asked[i].text);
            QStringList codes;
            for (const QString& option : question.value("options").toStringList())
                codes.append(option.left(3));
            EXPECT_EQ(codes, asked[i].candidates);
            EXPECT_EQ(question.value("answer").toInt(), -1);
        }
        EXPECT_EQ(questions.settled(), asked.isEmpty());
    };
    const auto answer = [](ImportCurrencyQuestions& questions, const QList<Asked>& asked) {
        for (qsizetype i = 0; i < asked.size(); ++i)
            questions.answer(questions.asked()[i].toMap().value("index").toInt(), int(asked[i].candidates.indexOf(asked[i].answer)));
        EXPECT_TRUE(questions.settled());
    };
    // Each movement's currency and, converted, its original amount's currency.
    const auto storedCurrencies = [&](const QString& name) {
        auto reader = open(name);
        QStringList out;
        for (const FinanceTransaction* movement : reader->mainContext().fetch<FinanceTransaction>())
            out.append(movement->currencyCode.value_or(QString()) + u'/' + movement->originalCurrency.value_or(QString()) + u'/'
                + (movement->account.get() ? movement->account.get()->currencyCode : QString()));
        return out;
    };
    const auto expectedCurrencies = [](const QStringList& rows, const QString& account) {
        QStringList out;
        for (const QString& row : rows)
            out.append(account + u'/' + (row == account ? QString() : row) + u'/' + account);
        return out;
    };
    // The review on screen: the first question's card and text while one is asked, none else.
    const auto onScreen = [](const Case& c, const char* file, const char* property, QObject& review, const QString& shot,
                              const std::function<void(QQuickItem&)>& look = {}) {
        auto loaded = testing_support::loadQml(QString::fromLatin1(file), {}, { { QString::fromLatin1(property), QVariant::fromValue(&review) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        ASSERT_TRUE(testing_support::showAndCapture(window, item, shot));
        QQuickItem* card = testing_support::findItem(item, QStringLiteral("importCurrencyQuestion0"));
        EXPECT_EQ(card != nullptr && card->isVisible(), !c.asked.isEmpty());
        if (!c.asked.isEmpty()) {
            QQuickItem* text = testing_support::findItem(item, QStringLiteral("importCurrencyQuestion0Text"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->property("text").toString(), c.asked.first().text);
        }
        if (look)
            look(*item);
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ++number;
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + QString::fromLatin1(c.file));
        const auto store = [&](const QString& name) {
            auto container = open(name);
            if (!c.storedIn.isEmpty()) {
                FinanceAccount* account = container->mainContext().make<FinanceAccount>(QStringLiteral("Lönekonto"), AccountType::debit);
                account->currencyCode = c.storedIn;
                EXPECT_TRUE(container->mainContext().save());
            }
            return container;
        };
        const auto chooseAccount = [&](ImportAccountPicker& picker) {
            if (!c.storedIn.isEmpty())
                return pick(picker, picker.options().first());
            picker.setIndex(int(picker.options().size()) - 1);
            picker.setNewAccountName(QStringLiteral("Konto"));
        };

        // Onboarding's review, on screen.
        {
            const QString name = QStringLiteral("signs-onboarding%1").arg(number);
            auto container = store(name);
            ImportReviewViewModel screen(ImportPipeline(testing_support::importCrew()).process(path, {}), path, *container, settings, testing_support::importCrew());
            ServicesLookup::hand(screen, rates);
            ServicesLookup::hand(screen, testing_support::importCrew());
            chooseAccount(*screen.accountPicker());
            expectAsked(*screen.currencyQuestions(), c.asked);
            EXPECT_EQ(screen.canImport(), c.asked.isEmpty());
            onScreen(c, "Import/ImportReviewView.qml", "viewModel", screen, QStringLiteral("import-review-currency-sign-%1").arg(number));
            // No row is shown in the new account's pesos while its currency is asked.
            for (int i = 0; i < screen.rows()->rowCount() && !c.asked.isEmpty(); ++i) {
                const QString line = screen.rows()->data(screen.rows()->index(i), ImportReviewRowsModel::subtitleRole).toString();
                EXPECT_FALSE(line.contains(u'$')) << line.toStdString();
            }
            answer(*screen.currencyQuestions(), c.asked);
            EXPECT_EQ(screen.accountPicker()->chosenCurrency(), c.accountCurrency);
            QSignalSpy succeeded(&screen, &ImportReviewViewModel::importSucceeded);
            ASSERT_TRUE(screen.canImport()) << screen.rateNotice().toStdString();
            screen.startImport();
            ASSERT_TRUE(succeeded.wait(20000)) << screen.errorMessage().toStdString();
            EXPECT_EQ(succeeded.first().first().toInt(), int(c.rows.size()));
            EXPECT_EQ(storedCurrencies(name), expectedCurrencies(c.rows, c.accountCurrency));
        }

        // Ajustes' import screen: the mapping page, the review and its run.
        {
            const QString name = QStringLiteral("signs-settings%1").arg(number);
            auto container = store(name);
            ImportScreenLauncher launcher(*container);
            ASSERT_TRUE(opened(launcher, rates, path));
            ImportMappingModel& mapping = *launcher.mappingModel();
            chooseAccount(*mapping.accountPicker());
            const QString account = mapping.accountPicker()->chosenCurrency();
            ImportRunController& run = *launcher.runController();
            run.startReview();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() || run.showingErrorAlert(); }, 20000));
            ASSERT_NE(run.review(), nullptr) << run.errorMessage().toStdString();
            expectAsked(*run.review()->currencyQuestions(), c.asked);
            onScreen(c, "Import/ImportRecordReviewView.qml", "run", run, QStringLiteral("import-record-review-currency-sign-%1").arg(number),
                [&](QQuickItem& item) {
                    QQuickItem* start = testing_support::findItem(&item, QStringLiteral("importReviewStart"));
                    ASSERT_NE(start, nullptr);
                    EXPECT_EQ(start->isEnabled(), c.asked.isEmpty());
                });
            // Unanswered, the run writes nothing.
            run.start();
            EXPECT_EQ(run.isImporting(), c.asked.isEmpty());
            if (!c.asked.isEmpty()) {
                EXPECT_NE(run.review(), nullptr);
                answer(*run.review()->currencyQuestions(), c.asked);
                run.start();
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.showingSuccessAlert() || run.showingErrorAlert(); }, 20000));
            ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
            EXPECT_EQ(storedCurrencies(name), expectedCurrencies(c.rows, account));
        }
    }
}

} // namespace
