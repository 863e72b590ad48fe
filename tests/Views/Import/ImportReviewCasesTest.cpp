#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Engine/EditorHooks.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Import/ImportCaseJson.h"

// The cases of tests/fixtures/import/cases.json that say what the review says, taken through
// both screens as a person does: the onboarding's review (its questions, rows and notices, then
// "Importar") and Ajustes' mapping page and review (the same, then its run). Each road's store
// holds what the case lists, with the direction question answered as the case answers it.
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
    void SetUp() override { EditorHooks::setDataChangedHook([] {}); }
    void TearDown() override { EditorHooks::setDataChangedHook({}); }

    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        return ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { name, home.path() + u'/' + name + QStringLiteral(".sqlite") });
    }

    // The store of a case with its account in it.
    std::unique_ptr<ModelContainer> storeFor(const Json& c, const QString& name)
    {
        auto container = open(name);
        ModelContext& context = container->mainContext();
        context.make<FinanceAccount>(text(c["into"]["name"]), *AccountType::fromRawValue(text(c["into"]["type"])));
        EXPECT_TRUE(context.save());
        return container;
    }

    static void pick(ImportAccountPicker& picker, const QString& account)
    {
        const int at = int(picker.options().indexOf(account));
        ASSERT_GE(at, 0) << account.toStdString();
        picker.setIndex(at);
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

TEST_F(ImportReviewCases, BothReviewsSayWhatEachCaseLeavesOpenAndStoreItsAnswer)
{
    QFile manifest(testing_support::fixturePath(QStringLiteral("import/cases.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const Json cases = Json::parse(manifest.readAll().toStdString());
    ExchangeRateService rates { settings };
    ASSERT_FALSE(rates.ratesDay()) << "no rate is fetched here";
    int checked = 0;
    for (const Json& c : cases) {
        if (!c.contains("review") || !c.contains("into"))
            continue;
        ++checked;
        const QString file = text(c["file"]);
        SCOPED_TRACE(file.toStdString() + ": " + c["trait"].get<std::string>());
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + file);
        const QString account = text(c["into"]["name"]);
        const Json& review = c["review"];
        const bool asksDirection = c.value("asksAmountDirection", false);
        const std::optional<bool> charges
            = review.contains("answer") ? std::optional(text(review["answer"]) == QStringLiteral("charges")) : std::nullopt;
        const QList<QStringList> expected = expectedLines(review.contains("answered") ? review["answered"] : c["movements"]);
        const QString notice = text(review.value("approximateRateNotice", Json("")));

        // Onboarding: the review of the movements read from the file.
        {
            const QString name = QStringLiteral("onboarding%1").arg(checked);
            auto container = storeFor(c, name);
            ImportReviewViewModel screen(ImportPipeline().process(path, {}), path, *container, settings);
            ServicesLookup::hand(screen, rates);
            pick(*screen.accountPicker(), account);
            EXPECT_EQ(screen.asksAmountDirection(), asksDirection);
            EXPECT_EQ(screen.asksDateOrder(), c.value("ambiguousDates", false));
            if (review.contains("subtitles")) {
                EXPECT_EQ(subtitles(*screen.rows()), texts(review["subtitles"]));
            }
            EXPECT_EQ(screen.approximateRateNotice(), notice);
            if (charges)
                screen.setAmountsAreCharges(*charges);
            QSignalSpy succeeded(&screen, &ImportReviewViewModel::importSucceeded);
            ASSERT_TRUE(screen.canImport()) << screen.rateNotice().toStdString();
            screen.startImport();
            ASSERT_TRUE(succeeded.wait(20000));
            EXPECT_EQ(stored(name, review.contains("answered") ? review["answered"] : c["movements"]), expected);
        }

        // Ajustes: the mapping page's questions, then the review and the run.
        {
            const QString name = QStringLiteral("settings%1").arg(checked);
            auto container = storeFor(c, name);
            const UniversalAnalysisResult analysis = ImportPipeline().analyzeFile(path);
            ImportMappingModel mapping(path, analysis);
            mapping.accountPicker()->load(container->mainContext(), analysis.headers, settings);
            pick(*mapping.accountPicker(), account);
            EXPECT_EQ(mapping.asksAmountDirection(), asksDirection);
            EXPECT_EQ(mapping.asksDateOrder(), c.value("ambiguousDates", false));
            if (charges)
                mapping.setAmountsAreCharges(*charges);
            ImportRunController run(mapping, *container);
            ServicesLookup::hand(run, rates);
            run.startReview();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() != nullptr; }, 20000));
            ServicesLookup::hand(*run.review(), rates);
            if (review.contains("subtitles")) {
                EXPECT_EQ(subtitles(*run.review()->rows()), texts(review["subtitles"]));
            }
            EXPECT_EQ(run.review()->approximateRateNotice(), notice);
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
                // Each row's line is drawn whole, the rate's word included.
                for (int i = 0; i < run.review()->rows()->rowCount(); ++i) {
                    QQuickItem* line = testing_support::findItem(item, QStringLiteral("importReviewSubtitle%1").arg(i));
                    ASSERT_NE(line, nullptr) << i;
                    EXPECT_FALSE(line->property("truncated").toBool()) << line->property("text").toString().toStdString();
                }
            }
            run.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !run.isRunning(); }, 20000));
            ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
            EXPECT_EQ(stored(name, review.contains("answered") ? review["answered"] : c["movements"]), expected);
        }
    }
    EXPECT_GE(checked, 2);
}

// A table fetched on a row's day converts that row at its day's rate: no word of an
// approximate rate for it, on either review; the rows of other days still say so.
TEST_F(ImportReviewCases, ARowOfTheDayTheRatesWereFetchedOnIsNotApproximate)
{
    const Calendar calendar = Calendar::current();
    const Date fetched = *calendar.date(2023, 6, 15, 9);
    PreferenceSuite::standard().setValue(QStringLiteral("cached_exchange_rates"),
        QVariantMap { { "USD", 1.0 }, { "MXN", 17.0 }, { "EUR", 0.85 } });
    PreferenceSuite::standard().setValue(QStringLiteral("last_exchange_rates_update"), fetched.timeIntervalSince1970());
    ExchangeRateService rates { settings };
    ASSERT_EQ(rates.ratesDay(), calendar.startOfDay(fetched));

    const QString path = testing_support::fixturePath(QStringLiteral("import/mx-euros-sin-tasa.csv"));
    auto container = open(QStringLiteral("fetched"));
    container->mainContext().make<FinanceAccount>(QStringLiteral("Efectivo"), AccountType::cash);
    ASSERT_TRUE(container->mainContext().save());
    const QString euros = Currency::format(-12.23, QStringLiteral("EUR"));
    const QStringList expected { QStringLiteral("31 dic 2013 - -$244.60 (") + euros + QStringLiteral(") · tasa aproximada"),
        QStringLiteral("15 jun 2023 - -$2,000.00 (") + Currency::format(-100, QStringLiteral("EUR")) + u')',
        QStringLiteral("20 jun 2023 - -$250.00") };

    ImportReviewViewModel onboarding(ImportPipeline().process(path, {}), path, *container, settings);
    ServicesLookup::hand(onboarding, rates);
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
        onboarding.setSelected(0, false);
        EXPECT_FALSE(notice->isVisible());
    }
    EXPECT_EQ(onboarding.approximateRateNotice(), QString());

    const UniversalAnalysisResult analysis = ImportPipeline().analyzeFile(path);
    const auto mapped = ImportPipeline().applyMapping(
        analysis.dataRows, MappingConfiguration { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, {});
    ImportRecordReview settingsReview(mapped.records, {}, 0, QStringLiteral("Efectivo"), QStringLiteral("MXN"));
    ServicesLookup::hand(settingsReview, rates);
    EXPECT_EQ(subtitles(*settingsReview.rows()), expected);
    EXPECT_FALSE(settingsReview.approximateRateNotice().isEmpty());
    settingsReview.setSelected(0, false);
    EXPECT_EQ(settingsReview.approximateRateNotice(), QString());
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

    ImportMappingModel mapping(path, ImportPipeline().analyzeFile(path));
    ASSERT_TRUE(mapping.asksDateOrder());

    ImportReviewViewModel review(ImportPipeline().process(path, {}), path, *container, settings);
    ServicesLookup::hand(review, rates);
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
        QStringLiteral("3 ene 2024 - -$450.20"));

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
        QStringLiteral("1 mar 2024 - -$450.20"));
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
    ImportReviewViewModel both(ImportPipeline().process(tie, {}), tie, *container, settings);
    ServicesLookup::hand(both, rates);
    ASSERT_TRUE(both.asksDateOrder());
    ASSERT_TRUE(both.asksAmountDirection());
    EXPECT_EQ(both.chargeExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 5 mar 2024 - -$350.00"));
    EXPECT_EQ(both.depositExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 5 mar 2024 - $350.00"));
    both.setDateOrderIndex(1);
    EXPECT_EQ(both.chargeExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 3 may 2024 - -$350.00"));
    EXPECT_EQ(both.depositExamples().value(0), QStringLiteral("RESTAURANTE LA PALMA · 3 may 2024 - $350.00"));

    // A file whose dates settle their order asks nothing.
    const QString settled = testing_support::fixturePath(QStringLiteral("import/mx-cargo-abono.csv"));
    ImportReviewViewModel plain(ImportPipeline().process(settled, {}), settled, *container, settings);
    EXPECT_FALSE(plain.asksDateOrder());
    EXPECT_TRUE(plain.dateOrderOptions().isEmpty());
}

} // namespace
