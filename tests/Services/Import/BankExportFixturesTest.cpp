#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Json.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/ImportRowsFixture.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Support/TestEnvironment.h"

// Every file under tests/fixtures/import/ read on both import roads and written into a store
// twice: the stored movements (day, signed amount, type, title, and where listed the account,
// the amount's currency and the original amount, or the one currency every movement and its
// account are held in, or the one every account is held in with the case's base currency) or
// the refusal are the ones cases.json lists, the second run writes nothing. The reviews' side of the cases is checked with the screens (tests/Views/Import).
namespace {

using Json = OrderedJson;

struct StoredMovement {
    QString day;
    double amount = 0;
    QString type;
    QString title;
    // The account it was written into; empty for none.
    QString account;
    // The currency of the amount, and the amount read in another one ("EUR 12.23"; empty for
    // none); a case that lists neither leaves them unchecked.
    std::optional<QString> currency;
    std::optional<QString> original;

    bool operator==(const StoredMovement& other) const
    {
        const auto same = [](const std::optional<QString>& a, const std::optional<QString>& b) { return !a || !b || *a == *b; };
        return day == other.day && std::abs(amount - other.amount) < 0.005 && type == other.type && title == other.title
            && account == other.account && same(currency, other.currency) && same(original, other.original);
    }
};

std::ostream& operator<<(std::ostream& out, const StoredMovement& m)
{
    out << m.day.toStdString() << " " << m.amount << " " << m.type.toStdString() << " \"" << m.title.toStdString() << "\"";
    if (m.currency)
        out << " " << m.currency->toStdString() << " (" << m.original.value_or(QString()).toStdString() << ")";
    return out;
}

QString text(const Json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

QList<StoredMovement> expectedMovements(const Json& list)
{
    QList<StoredMovement> out;
    for (const Json& row : list)
        out.append({ text(row[0]), row[1].get<double>(), text(row[2]), text(row[3]), row.size() > 4 ? text(row[4]) : QString(),
            row.size() > 5 ? std::optional(text(row[5])) : std::nullopt, row.size() > 6 ? std::optional(text(row[6])) : std::nullopt });
    return out;
}

class BankExportFixturesTest : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::processEvents(); }

    AppSettings settings;
    ExchangeRateService rates { settings };

    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        ModelConfiguration config;
        config.filePath = m_dir.filePath(name);
        StoreError error;
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        return container;
    }

    // What a fresh connection reads from the store file: every movement, each on the day
    // it starts in the person's calendar.
    QList<StoredMovement> storedMovements(const QString& name, QStringList* accounts)
    {
        auto reader = open(name);
        const Calendar calendar = Calendar::current();
        QList<StoredMovement> out;
        for (const FinanceTransaction* movement : reader->mainContext().fetch<FinanceTransaction>()) {
            EXPECT_EQ(calendar.startOfDay(movement->date), movement->date) << movement->title.toStdString();
            const bool expense = movement->typeRaw == QStringLiteral("Gasto");
            const QString original = movement->originalCurrency && movement->originalAmount
                ? *movement->originalCurrency + u' ' + QString::number(*movement->originalAmount, 'f', 2)
                : QString();
            out.append({ calendar.dayKey(movement->date), expense ? -movement->totalAmount : movement->totalAmount, movement->typeRaw,
                movement->title, movement->account.get() ? movement->account.get()->name : QString(),
                movement->currencyCode.value_or(QString()), original });
        }
        for (const FinanceAccount* account : reader->mainContext().fetch<FinanceAccount>())
            accounts->append(account->name);
        return out;
    }

    // Every movement of the store file and its account hold `currency`, the amount as the file
    // reads it: none converted from another currency.
    void expectHeldIn(const QString& name, const QString& currency)
    {
        auto reader = open(name);
        import_fixture::expectHeldIn(reader->mainContext(), currency);
    }

    // Every account of the store file is held in `currency`.
    void expectAccountsIn(const QString& name, const QString& currency)
    {
        auto reader = open(name);
        const QList<FinanceAccount*> accounts = reader->mainContext().fetch<FinanceAccount>();
        EXPECT_FALSE(accounts.isEmpty());
        for (const FinanceAccount* account : accounts)
            EXPECT_EQ(account->currencyCode, currency) << account->name.toStdString();
    }

    // The account a case picks for its file: one stored before the import ("into"), or one the
    // import makes ("newAccount", in its "currency" when it names one). Its kind is the
    // analysis's account kind.
    ImportBatch batchFor(const Json& c, ModelContainer& container, std::optional<AccountType>* kind)
    {
        ImportBatch batch;
        if (c.contains("into")) {
            const AccountType type = *AccountType::fromRawValue(text(c["into"]["type"]));
            const QString name = text(c["into"]["name"]);
            ModelContext& context = container.mainContext();
            FinanceAccount* account = nullptr;
            for (FinanceAccount* stored : context.fetch<FinanceAccount>())
                if (stored->name == name)
                    account = stored;
            if (!account) {
                account = context.make<FinanceAccount>(name, type);
                EXPECT_TRUE(context.save());
            }
            batch.accountID = account->id;
            *kind = type;
        } else if (c.contains("newAccount")) {
            batch.newAccountName = text(c["newAccount"]["name"]);
            batch.newAccountType = *AccountType::fromRawValue(text(c["newAccount"]["type"]));
            if (c["newAccount"].contains("currency"))
                batch.newAccountCurrency = text(c["newAccount"]["currency"]);
            *kind = batch.newAccountType;
        }
        return batch;
    }

    // A case's earlier import of the same file into another account ("before"), every movement
    // as the file reads for that account.
    void importBefore(const Json& c, const ImportPipeline& pipeline, const QString& path, ModelContainer& container)
    {
        Json earlier = c;
        earlier["into"] = c["before"];
        std::optional<AccountType> kind;
        const ImportBatch batch = batchFor(earlier, container, &kind);
        const auto processed = pipeline.process(path, {}, kind);
        const ImportWriteResult written = FinanceImportActor(container, rates, testing_support::importCrew()).importTransactions(processed.result.transactions, batch).result();
        EXPECT_EQ(written.written, int(processed.states.size())) << "the earlier import";
    }

    QTemporaryDir m_dir;
};

QStringList expectedTexts(const Json& list)
{
    QStringList out;
    for (const Json& item : list)
        out.append(text(item));
    return out;
}

TEST_F(BankExportFixturesTest, BothRoadsStoreWhatEachBankExportHolds)
{
    QFile manifest(testing_support::fixturePath(QStringLiteral("import/cases.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const Json cases = Json::parse(manifest.readAll().toStdString());
    ASSERT_GE(cases.size(), 20u);

    int number = 0;
    const QString baseCurrency = settings.baseCurrencyCode();
    // The settings outlive the test: the tests after it in this process find the base currency it found.
    const struct GiveBack {
        AppSettings& settings;
        QString code;
        ~GiveBack() { settings.setBaseCurrencyCode(code); }
    } giveBack { settings, baseCurrency };
    for (const Json& c : cases) {
        const QString file = text(c["file"]);
        SCOPED_TRACE(file.toStdString() + ": " + c["trait"].get<std::string>());
        settings.setBaseCurrencyCode(c.contains("baseCurrency") ? text(c["baseCurrency"]) : baseCurrency);
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + file);
        std::optional<AccountType> account
            = c.contains("account") ? AccountType::fromRawValue(text(c["account"])) : std::optional<AccountType>();
        const ImportPipeline pipeline(testing_support::importCrew());
        ++number;

        // The movements-only road.
        const QString movementStore = QStringLiteral("movements%1.sqlite").arg(number);
        auto container = open(movementStore);
        if (c.contains("refusal")) {
            try {
                pipeline.process(path, {}, account);
                ADD_FAILURE() << "the movements-only road read the file";
            } catch (const ImportError& error) {
                EXPECT_EQ(error.errorDescription(), text(c["refusal"]));
            }
        } else {
            if (c.contains("before"))
                importBefore(c, pipeline, path, *container);
            const ImportBatch batch = batchFor(c, *container, &account);
            for (int round = 0; round < 2; ++round) {
                FinanceImportActor actor(*container, rates, testing_support::importCrew());
                auto processed = pipeline.process(path, actor.fetchExistingHashes().result(), account);
                // The rows that look like a stored movement of another account or type are off.
                if (c.contains("lookalikeNotes")) {
                    DuplicateDetector(testing_support::importCrew()).markLookalikes(processed.states, actor.fetchStoredLookalikes().result(), text(c["into"]["name"]));
                    if (round == 0) {
                        QStringList notes;
                        for (const auto& state : processed.states)
                            notes.append(state.lookalikeNote);
                        EXPECT_EQ(notes, expectedTexts(c["lookalikeNotes"]));
                    }
                }
                EXPECT_EQ(import_fixture::messages(processed.result.issues), expectedTexts(c.value("issues", Json::array())));
                EXPECT_EQ(processed.result.config.isDateAmbiguous, c.value("ambiguousDates", false));
                EXPECT_EQ(processed.result.config.positiveIsCharge, c.value("positiveIsCharge", false));
                EXPECT_EQ(processed.result.config.amountsMostlyPositive, c.value("amountsMostlyPositive", false));
                EXPECT_EQ(processed.result.config.asksAmountDirection, c.value("asksAmountDirection", false));
                if (c.contains("encoding")) {
                    EXPECT_EQ(processed.result.config.textEncoding, text(c["encoding"]));
                }
                QList<ImportedTransaction> selected;
                for (const auto& state : processed.states)
                    if (state.isSelected)
                        selected.append(state.transaction);
                const ImportWriteResult written = actor.importTransactions(selected, batch).result();
                EXPECT_EQ(written.written, round == 0 ? int(processed.states.size()) - int(c.value("lookalikeNotes", Json::array()).size()) : 0)
                    << "round " << round;
            }
            QStringList accounts;
            EXPECT_EQ(storedMovements(movementStore, &accounts), expectedMovements(c["movements"]));
            if (c.contains("currency"))
                expectHeldIn(movementStore, text(c["currency"]));
            if (c.contains("accountCurrency"))
                expectAccountsIn(movementStore, text(c["accountCurrency"]));
        }

        // The mapped road, with the mappings and settings the analysis proposes.
        const QString mappedStore = QStringLiteral("mapped%1.sqlite").arg(number);
        auto mappedContainer = open(mappedStore);
        if (c.contains("mappedRefusal")) {
            try {
                pipeline.analyzeFile(path, account);
                ADD_FAILURE() << "the mapped road read the file";
            } catch (const ImportError& error) {
                EXPECT_EQ(error.errorDescription(), text(c["mappedRefusal"]));
            }
            continue;
        }
        if (c.contains("refusal") && !c.contains("mappedIssues") && !c.contains("mappedMovements")) {
            try {
                pipeline.analyzeFile(path, account);
                ADD_FAILURE() << "the mapped road read the file";
            } catch (const ImportError& error) {
                EXPECT_EQ(error.errorDescription(), text(c["refusal"]));
            }
            continue;
        }
        if (c.contains("before"))
            importBefore(c, pipeline, path, *mappedContainer);
        const ImportBatch mappedBatch = batchFor(c, *mappedContainer, &account);
        const UniversalAnalysisResult analysis = pipeline.analyzeFile(path, account);
        EXPECT_EQ(analysis.detectedEntityType, ImportEntityType::transaction);
        EXPECT_EQ(analysis.config.positiveIsCharge, c.value("positiveIsCharge", false));
        EXPECT_EQ(analysis.config.amountsMostlyPositive, c.value("amountsMostlyPositive", false));
        EXPECT_EQ(analysis.config.asksAmountDirection, c.value("asksAmountDirection", false));
        const MappingConfiguration mapping { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config };
        for (int round = 0; round < 2; ++round) {
            FinanceImportActor actor(*mappedContainer, rates, testing_support::importCrew());
            auto mapped = pipeline.applyMapping(analysis.dataRows, mapping, actor.fetchExistingHashes().result());
            if (c.contains("lookalikeNotes")) {
                const StoredLookalikes lookalikes = actor.fetchStoredLookalikes().result();
                QStringList notes;
                mapped.records.removeIf([&](const ImportedRecord& record) {
                    notes.append(DuplicateDetector::lookalikeNote(record, lookalikes, text(c["into"]["name"])));
                    return !notes.last().isEmpty();
                });
                if (round == 0) {
                    EXPECT_EQ(notes, expectedTexts(c["lookalikeNotes"]));
                }
            }
            if (c.contains("mappedIssues")) {
                QStringList issues;
                for (const Json& issue : c["mappedIssues"])
                    issues.append(text(issue));
                EXPECT_EQ(import_fixture::messages(mapped.issues), issues);
            } else {
                EXPECT_TRUE(mapped.issues.isEmpty()) << import_fixture::messages(mapped.issues).join('\n').toStdString();
            }
            const ImportWriteResult written = actor.importRecords(mapped.records, mappedBatch).result();
            if (round == 1) {
                EXPECT_EQ(written.written, 0) << "the second run wrote again";
            }
        }
        QStringList accounts;
        const QList<StoredMovement> stored = storedMovements(mappedStore, &accounts);
        EXPECT_EQ(stored, expectedMovements(c.contains("mappedMovements") ? c["mappedMovements"] : c.value("movements", Json::array())));
        if (c.contains("currency"))
            expectHeldIn(mappedStore, text(c["currency"]));
        if (c.contains("accountCurrency"))
            expectAccountsIn(mappedStore, text(c["accountCurrency"]));
        if (c.contains("accounts")) {
            QStringList names;
            for (const Json& name : c["accounts"])
                names.append(text(name));
            EXPECT_EQ(accounts, names);
        }
    }
}

// Exports whose currency column has a header that was not read as one ("Valuta", "Devise",
// "Měna účtu", "Devizanem") were fingerprinted without the currency before the column of codes
// was taken for it. Rows stored under those fingerprints are still known: read again now, on
// either road, every row is already imported and nothing is written.
TEST_F(BankExportFixturesTest, RowsFingerprintedBeforeTheirCurrencyColumnWasReadAreKnownAfterwards)
{
    struct Row {
        const char* day;
        // Signed, with two decimals, as that fingerprint wrote it.
        const char* amount;
        QString title;
    };
    struct Export {
        const char* name;
        // The account's, so that the earlier import stores each row as it reads.
        const char* currency;
        QString text;
        QList<Row> rows;
    };
    const QList<Export> exports {
        { "nl", "EUR", QStringLiteral("Datum;Omschrijving;Bedrag;Valuta\n15-01-2025;ALBERT HEIJN 1234;-23,45;EUR\n"
                               "20-01-2025;SALARIS JANUARI;2150,00;EUR\n27-01-2025;NS REIZIGERS;-12,80;EUR\n"),
            { { "2025-01-15", "-23.45", QStringLiteral("ALBERT HEIJN 1234") }, { "2025-01-20", "2150.00", QStringLiteral("SALARIS JANUARI") },
                { "2025-01-27", "-12.80", QStringLiteral("NS REIZIGERS") } } },
        { "ch", "CHF", QStringLiteral("Date;Libellé;Montant;Devise\n03.04.2026;COOP PRONTO BERN;-42.30;CHF\n"
                               "25.04.2026;SALAIRE AVRIL;6200.00;CHF\n"),
            { { "2026-04-03", "-42.30", QStringLiteral("COOP PRONTO BERN") }, { "2026-04-25", "6200.00", QStringLiteral("SALAIRE AVRIL") } } },
        { "cz", "CZK", QStringLiteral("Datum;Popis;Částka;Měna účtu\n05.03.2024;Platba kartou Albert Praha;-1 250,00;CZK\n"
                               "15.03.2024;Příchozí platba mzda;42 500,00;CZK\n"),
            { { "2024-03-05", "-1250.00", QStringLiteral("Platba kartou Albert Praha") },
                { "2024-03-15", "42500.00", QStringLiteral("Příchozí platba mzda") } } },
        { "hu", "HUF", QStringLiteral("Dátum;Partner neve;Összeg;Devizanem\n2024.03.05.;Tesco Áruház Budaörs;-12 500;HUF\n"
                               "2024.03.15.;Munkáltató Kft.;485 000;HUF\n"),
            { { "2024-03-05", "-12500.00", QStringLiteral("Tesco Áruház Budaörs") }, { "2024-03-15", "485000.00", QStringLiteral("Munkáltató Kft.") } } },
    };
    // The fingerprint of a row read without a currency column and into the picked account:
    // SHA-256 of "day|signed amount|title in lower case|||".
    const auto formerFingerprint = [](const Row& row) {
        const QString joined = QString::fromLatin1(row.day) + u'|' + QString::fromLatin1(row.amount) + u'|' + row.title.toLower() + QStringLiteral("|||");
        return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256).toHex());
    };
    const ImportPipeline pipeline(testing_support::importCrew());
    for (const Export& file : exports) {
        SCOPED_TRACE(file.name);
        const QString path = m_dir.filePath(QString::fromLatin1(file.name) + QStringLiteral(".csv"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.text.toUtf8());
        }
        for (const bool mappedRoad : { false, true }) {
            SCOPED_TRACE(mappedRoad ? "mapped road" : "movements-only road");
            auto container = open(QString::fromLatin1(file.name) + (mappedRoad ? QStringLiteral("-mapped.sqlite") : QStringLiteral(".sqlite")));
            ModelContext& context = container->mainContext();
            ImportBatch batch;
            FinanceAccount* account = context.make<FinanceAccount>(QStringLiteral("Cuenta"), AccountType::debit);
            account->currencyCode = QString::fromLatin1(file.currency);
            batch.accountID = account->id;
            ASSERT_TRUE(context.save());
            {
                // The earlier import: the file's rows under the fingerprints written then.
                const auto processed = pipeline.process(path, {}, AccountType::debit);
                ASSERT_EQ(FinanceImportActor(*container, rates, testing_support::importCrew()).importTransactions(processed.result.transactions, batch).result().written,
                    int(file.rows.size()));
                for (FinanceTransaction* movement : context.fetch<FinanceTransaction>()) {
                    const auto row = std::find_if(file.rows.begin(), file.rows.end(), [&](const Row& r) { return r.title == movement->title; });
                    ASSERT_NE(row, file.rows.end()) << movement->title.toStdString();
                    movement->importHash = formerFingerprint(*row);
                }
                ASSERT_TRUE(context.save());
            }
            FinanceImportActor actor(*container, rates, testing_support::importCrew());
            const QSet<QString> stored = actor.fetchExistingHashes().result();
            // The look-alike check catches each row too, even by a fingerprint no reading gives.
            const StoredLookalikes lookalikes = actor.fetchStoredLookalikes().result();
            if (!mappedRoad) {
                auto unknown = pipeline.process(path, {}, AccountType::debit);
                DuplicateDetector(testing_support::importCrew()).markLookalikes(unknown.states, lookalikes, QStringLiteral("Cuenta"));
                for (const auto& state : unknown.states) {
                    EXPECT_EQ(state.duplicateStatus, DuplicateStatus::potentialDuplicate) << state.transaction->title.toStdString();
                    EXPECT_FALSE(state.isSelected);
                    EXPECT_EQ(state.lookalikeNote, QStringLiteral("ya está en Cuenta como %1").arg(state.transaction->transactionType == u"Gasto" ? u"gasto"_qs : u"ingreso"_qs));
                }

                const auto processed = pipeline.process(path, stored, AccountType::debit);
                ASSERT_EQ(processed.states.size(), file.rows.size());
                for (const auto& state : processed.states) {
                    EXPECT_EQ(state.duplicateStatus, DuplicateStatus::exactDuplicate) << state.transaction->title.toStdString();
                    EXPECT_FALSE(state.isSelected);
                }
                // Even handed every row, the writer knows them.
                EXPECT_EQ(actor.importTransactions(processed.result.transactions, batch).result().written, 0);
            } else {
                const UniversalAnalysisResult analysis = pipeline.analyzeFile(path, AccountType::debit);
                const MappingConfiguration mapping { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config };
                EXPECT_TRUE(pipeline.applyMapping(analysis.dataRows, mapping, stored).records.isEmpty()) << "a stored row is left for the review";
                const auto every = pipeline.applyMapping(analysis.dataRows, mapping, {});
                ASSERT_EQ(every.records.size(), file.rows.size());
                for (const ImportedRecord& record : every.records)
                    EXPECT_FALSE(DuplicateDetector::lookalikeNote(record, lookalikes, QStringLiteral("Cuenta")).isEmpty());
                EXPECT_EQ(actor.importRecords(every.records, batch).result().written, 0);
            }
            EXPECT_EQ(context.fetch<FinanceTransaction>().size(), file.rows.size());
        }
    }
}

// tests/fixtures/import/fingerprints.json holds the fingerprint each row of some bank exports
// was stored under by the release that wrote it, with that release's fingerprint version. Read
// again on either road, every row is known by it: the current fingerprint when the versions
// match, else one of the earlier versions' a row carries. A field read into the fingerprint
// without a version of its own changes what those rows are stored under, and fails here; so
// does changing a version that files were written with.
TEST_F(BankExportFixturesTest, EveryRowKeepsTheFingerprintItWasStoredUnder)
{
    const QList<FingerprintVersion>& versions = TransactionHasher::versions();
    ASSERT_FALSE(versions.isEmpty());
    for (qsizetype i = 0; i < versions.size(); ++i)
        EXPECT_EQ(versions[i].number, int(i) + 1) << "versions are numbered from 1, oldest first";

    QFile fixture(testing_support::fixturePath(QStringLiteral("import/fingerprints.json")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const Json stored = Json::parse(fixture.readAll().toStdString());
    ASSERT_FALSE(stored["files"].empty());
    for (const Json& written : stored["files"]) {
        const int version = written["version"].get<int>();
        ASSERT_GE(version, 1);
        ASSERT_LE(version, TransactionHasher::currentVersion().number);
        const QString file = text(written["file"]);
        SCOPED_TRACE(file.toStdString() + " stored under version " + std::to_string(version));
        const QStringList expected = expectedTexts(written["fingerprints"]);
        const auto expectKnown = [&](qsizetype row, const QString& hash, const QStringList& former) {
            ASSERT_LT(row, expected.size()) << "a row the fixture does not list";
            if (version == TransactionHasher::currentVersion().number) {
                EXPECT_EQ(hash, expected[row]) << "row " << row;
            } else {
                EXPECT_TRUE(isStoredFingerprint({ expected[row] }, hash, former)) << "row " << row;
            }
        };
        const QString path = testing_support::fixturePath(QStringLiteral("import/") + file);
        const ImportPipeline pipeline(testing_support::importCrew());

        const auto processed = pipeline.process(path, {});
        EXPECT_EQ(processed.result.transactions.size(), expected.size()) << "the movements-only road";
        for (qsizetype i = 0; i < processed.result.transactions.size(); ++i)
            expectKnown(i, processed.result.transactions[i].importHash, processed.result.transactions[i].formerHashes);
        // Held in the store, every row is left out as already imported.
        const QSet<QString> hashes(expected.cbegin(), expected.cend());
        for (const auto& state : pipeline.process(path, hashes).states)
            EXPECT_EQ(state.duplicateStatus, DuplicateStatus::exactDuplicate) << state.transaction->title.toStdString();

        const UniversalAnalysisResult analysis = pipeline.analyzeFile(path);
        const MappingConfiguration mapping { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config };
        const auto mapped = pipeline.applyMapping(analysis.dataRows, mapping, {});
        EXPECT_EQ(mapped.records.size(), expected.size()) << "the mapped road";
        for (qsizetype i = 0; i < mapped.records.size(); ++i)
            expectKnown(i, mapped.records[i].importHash, mapped.records[i].formerHashes);
        EXPECT_TRUE(pipeline.applyMapping(analysis.dataRows, mapping, hashes).records.isEmpty());
    }
}

// Each version blanks the fields it does not read: the current one reads the currency column,
// the first wrote its slot blank; a row without a currency gives one fingerprint, the same
// under every version, and an earlier version that gives the current fingerprint is not
// listed again.
TEST_F(BankExportFixturesTest, EachFingerprintVersionReadsItsOwnFields)
{
    const TransactionHasher hasher;
    const Date day = *Calendar::current().date(2024, 5, 2, 12);
    const std::optional<QString> account = QStringLiteral("Cuenta Nómina");
    struct Case {
        const char* label;
        std::optional<QString> currency;
        // The fields each listed fingerprint holds, the current first.
        QList<std::optional<QString>> currencies;
    } cases[] {
        { "a currency cell", QStringLiteral("EUR"), { QStringLiteral("EUR"), std::nullopt } },
        { "no currency cell", std::nullopt, { std::nullopt } },
        { "a blank currency cell", QString(), { std::nullopt } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QStringList earlier;
        const QString current = hasher.fingerprints(day, Millionths { -54300000 }, QStringLiteral("COMPRA"), c.currency, account, std::nullopt, earlier);
        QStringList expected;
        for (const std::optional<QString>& currency : c.currencies)
            expected.append(hasher.hash(day, Millionths { -54300000 }, QStringLiteral("COMPRA"), currency, account, std::nullopt));
        EXPECT_EQ(QStringList { current } + earlier, expected);
        QStringList decimalEarlier;
        EXPECT_EQ(hasher.fingerprints(day, ImportDecimal("-54.3"), QStringLiteral("COMPRA"), c.currency, account, std::nullopt, decimalEarlier), current);
        EXPECT_EQ(decimalEarlier, earlier);
    }
}

// The writer never takes a guess for a sign the review did not settle: a Swedish export's "kr"
// rows handed to it with no answer are refused with the reason, into a new account of the base
// currency; the review's answer, or a stored account in a currency the sign fits, is what
// they are held in.
TEST_F(BankExportFixturesTest, AnAmountsOpenSignIsWrittenOnlyInTheCurrencyTheReviewSettled)
{
    const QString path = testing_support::fixturePath(QStringLiteral("import/se-belopp-kronor.csv"));
    const ImportPipeline pipeline(testing_support::importCrew());
    struct Case {
        const char* label;
        // The stored account's currency; empty for a new account of the base currency.
        QString accountCurrency;
        QHash<QString, QString> answers;
        int written;
        QString heldIn;
    };
    const Case cases[] {
        { "no answer, a new account", {}, {}, 0, {} },
        { "answered", {}, { { "kr", "SEK" } }, 4, "SEK" },
        { "a krona account", "SEK", {}, 4, "SEK" },
        { "a euro account", "EUR", {}, 0, {} },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const bool mappedRoad : { false, true }) {
            SCOPED_TRACE(mappedRoad ? "mapped road" : "movements-only road");
            const QString name = QStringLiteral("open-sign%1.sqlite").arg(++number);
            auto container = open(name);
            ImportBatch batch;
            batch.currencyAnswers = c.answers;
            if (c.accountCurrency.isEmpty()) {
                batch.newAccountName = QStringLiteral("Lönekonto");
                batch.newAccountCurrency = c.answers.value(QStringLiteral("kr"));
            } else {
                FinanceAccount* account = container->mainContext().make<FinanceAccount>(QStringLiteral("Lönekonto"), AccountType::debit);
                account->currencyCode = c.accountCurrency;
                ASSERT_TRUE(container->mainContext().save());
                batch.accountID = account->id;
            }
            FinanceImportActor actor(*container, rates, testing_support::importCrew());
            ImportWriteResult written;
            if (mappedRoad) {
                const UniversalAnalysisResult analysis = pipeline.analyzeFile(path);
                const auto mapped = pipeline.applyMapping(
                    analysis.dataRows, MappingConfiguration { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, {});
                ASSERT_EQ(mapped.currencyQuestions.size(), 1);
                written = actor.importRecords(mapped.records, batch).result();
            } else {
                const auto processed = pipeline.process(path, {});
                ASSERT_EQ(processed.result.currencyQuestions.size(), 1);
                EXPECT_EQ(processed.result.currencyQuestions.first().sign, QStringLiteral("kr"));
                written = actor.importTransactions(processed.result.transactions, batch).result();
            }
            EXPECT_EQ(written.written, c.written);
            if (c.written == 0) {
                ASSERT_EQ(written.skipped.size(), 4);
                EXPECT_EQ(written.skipped.first().message,
                    QStringLiteral("No se sabe en qué moneda están los montos con «kr»: puede ser DKK, ISK, NOK, SEK. Elige la moneda antes de importarlos."));
                EXPECT_TRUE(open(name)->mainContext().fetch<FinanceTransaction>().isEmpty());
            } else {
                expectHeldIn(name, c.heldIn);
            }
        }
    }
}

} // namespace
