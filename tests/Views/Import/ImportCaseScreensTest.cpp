#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "Engine/EditorHooks.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Import/ImportScreenLauncher.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Import/ImportCaseJson.h"

// The cases of tests/fixtures/import/cases.json that say what the review shows ("review") of a
// file imported into a new account, taken through both screens as a person takes them: the settings' import screen (mapping,
// review, run) and onboarding's review. The account card starts where the case expects (a new
// account's currency included), the review's rows read as listed, and the store holds the
// listed movements in the case's currency.
namespace {

using Json = OrderedJson;

using import_cases::text;
using import_cases::texts;

// A movement as stored: day, signed amount, type, title, account, and the currencies.
QString line(const FinanceTransaction& movement)
{
    const bool expense = movement.typeRaw == QStringLiteral("Gasto");
    const FinanceAccount* account = movement.account.get();
    const QStringList fields { Calendar::current().dayKey(movement.date),
        QString::number(expense ? -movement.totalAmount : movement.totalAmount, 'f', 2), movement.typeRaw, movement.title,
        account ? QString(account->name) : QString(), movement.currencyCode.value_or(QString()),
        account ? QString(account->currencyCode) : QString(),
        movement.originalAmount ? QString::number(double(*movement.originalAmount), 'f', 2) : QString() };
    return fields.join(QStringLiteral(" | "));
}

// What a case lists, in the same form: every movement in the case's currency, none converted.
QStringList expectedLines(const Json& c)
{
    QStringList out;
    const QString currency = text(c["currency"]);
    for (const Json& row : c["movements"]) {
        const QStringList fields { text(row[0]), QString::number(row[1].get<double>(), 'f', 2), text(row[2]), text(row[3]), text(row[4]),
            currency, currency, QString() };
        out.append(fields.join(QStringLiteral(" | ")));
    }
    return out;
}

class ImportCaseScreens : public ::testing::Test {
protected:
    ImportCaseScreens() { EditorHooks::setDataChangedHook([] {}); }
    ~ImportCaseScreens() override { EditorHooks::setDataChangedHook({}); }

    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        return ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { name, m_dir.filePath(name) });
    }

    QStringList stored(const QString& name)
    {
        auto reader = open(name);
        QStringList out;
        for (const FinanceTransaction* movement : reader->mainContext().fetch<FinanceTransaction>())
            out.append(line(*movement));
        return out;
    }

    // The card as the case fills it: "Crear cuenta" with the case's name and kind; the currency
    // is the one the card proposes.
    static void fillCard(ImportAccountPicker& picker, const Json& c)
    {
        const Json& account = c["newAccount"];
        picker.setIndex(int(picker.options().size()) - 1);
        ASSERT_TRUE(picker.createsAccount());
        picker.setNewAccountName(text(account["name"]));
        picker.setNewAccountIsCard(AccountType::fromRawValue(text(account["type"])) == AccountType::credit);
        EXPECT_EQ(picker.newAccountCurrency(), text(account["currency"])) << "the card's proposed currency";
    }

    static QStringList subtitles(const QAbstractItemModel& rows)
    {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out.append(rows.data(rows.index(i, 0), ImportReviewRowsModel::subtitleRole).toString());
        return out;
    }

    testing_support::TempHome home;
    AppSettings settings;
    ExchangeRateService rates { settings };
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImportCaseScreens, BothScreensShowAndStoreWhatTheCaseLists)
{
    QFile manifest(testing_support::fixturePath(QStringLiteral("import/cases.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const Json cases = Json::parse(manifest.readAll().toStdString());
    int number = 0;
    for (const Json& c : cases) {
        if (!c.contains("review") || !c.contains("newAccount"))
            continue;
        const QString file = text(c["file"]);
        SCOPED_TRACE(file.toStdString() + ": " + c["trait"].get<std::string>());
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + file);
        ++number;

        // Ajustes › Datos y Respaldo: the import screen, its review, then the run.
        {
            const QString name = QStringLiteral("settings%1.sqlite").arg(number);
            auto container = open(name);
            ImportScreenLauncher launcher(*container);
            ServicesLookup::hand(launcher, rates);
            launcher.openFile(QUrl::fromLocalFile(path));
            ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isPresented() || !launcher.errorMessage().isEmpty(); }, 10000));
            ASSERT_TRUE(launcher.isPresented()) << launcher.errorMessage().toStdString();
            fillCard(*launcher.mappingModel()->accountPicker(), c);
            ImportRunController& run = *launcher.runController();
            run.startReview();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.review() || run.showingErrorAlert(); }, 20000));
            ASSERT_NE(run.review(), nullptr) << run.errorMessage().toStdString();
            EXPECT_EQ(subtitles(*run.review()->rows()), texts(c["review"]["subtitles"]));
            EXPECT_EQ(run.review()->rateNotice(), QString());
            run.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return run.showingSuccessAlert() || run.showingErrorAlert(); }, 20000));
            ASSERT_TRUE(run.showingSuccessAlert()) << run.errorMessage().toStdString();
            EXPECT_EQ(stored(name), expectedLines(c));
        }

        // Onboarding's "Importar CSV / Otra App": the review of the file's movements.
        {
            const QString name = QStringLiteral("onboarding%1.sqlite").arg(number);
            auto container = open(name);
            const ImportPipeline::ProcessResult processed = ImportPipeline().process(path, {});
            ImportReviewViewModel review(processed, path, *container, settings);
            ServicesLookup::hand(review, rates);
            fillCard(*review.accountPicker(), c);
            EXPECT_EQ(subtitles(*review.rows()), texts(c["review"]["subtitles"]));
            EXPECT_EQ(review.rateNotice(), QString());
            ASSERT_TRUE(review.canImport());
            int written = -1;
            QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&](int n) { written = n; });
            review.startImport();
            ASSERT_TRUE(QTest::qWaitFor([&] { return written >= 0 || review.showingErrorAlert(); }, 20000));
            EXPECT_EQ(written, int(c["movements"].size())) << review.errorMessage().toStdString();
            EXPECT_EQ(stored(name), expectedLines(c));
        }
    }
    EXPECT_GE(number, 1);
}

// The currency "Crear cuenta" starts with: the file's one currency (blanks and case aside),
// else the base currency; a currency the person picked stays whatever the file's column
// becomes, and a stored account keeps its own.
TEST_F(ImportCaseScreens, ANewAccountStartsInTheFilesOneCurrencyElseTheBaseOne)
{
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    auto container = open(QStringLiteral("picker.sqlite"));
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
        ServicesLookup::hand(launcher, rates);
        launcher.openFile(QUrl::fromLocalFile(testing_support::fixturePath(QStringLiteral("import/es-divisa-euros.csv"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isPresented() || !launcher.errorMessage().isEmpty(); }, 10000));
        ASSERT_TRUE(launcher.isPresented()) << launcher.errorMessage().toStdString();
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
