/*
 * Sends an expense through the app's different ways of recording one, then reads it back through
 * the home's row, the day header, the engine's sums, the widget and the balance intent, expecting
 * one amount in the account's currency. The fixture opens a named store file; its writer methods
 * leave a movement titled "Hotel" there, and the tests find it again by that title. Exchange
 * rates, settings and engine are shared by writers and readers, so both sides convert from the
 * same table. A store has to be opened before a writer runs, and opened again after an import.
 * Other tests cover rounding to the cent, rows whose currency has no rate, and the currency spoken
 * in a command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QFile>

#include "App/WalletCardMappingManager.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "Engine/FinanceManager.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/ParsedStatementResult.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/WidgetCenter.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/SyncPayloadStore.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalConfirmation.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Import/ImportRecordReview.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Styling/ServicesLookup.h"

// A 20 dollar expense written into a peso account by every writer of a movement (at the
// built-in 20 pesos a dollar) is 400 pesos for every reader; the dollars are only its original.
// Receipts and statements carry no currency of their own: their 400 pesos stay 400.
namespace {

// `container` is null until openStore runs, so ctx() and the lookups built on it cannot be used
// before that. An ASSERT inside a helper or writer only returns from that method; the test that
// called it goes on unless it asks HasFatalFailure().
class MovementCurrency : public ::testing::Test {
public:
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        EditorFixture::wireFollowUps(notifications);
        // The expectations below hold Spanish text, such as "tasa aproximada", "15 jun 2026" and
        // "El monto 0.004 queda en", so the language is fixed before anything is formatted.
        appLanguage.setLanguage(AppLanguage::Spanish);
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        // The expected figures rest on this rate: 20 USD times 20 is 400 MXN. If the table gave
        // another value, this fatal failure in SetUp would keep the test body from running,
        // instead of letting many readers fail for one cause.
        ASSERT_EQ(rates.tryConvert(20, QStringLiteral("USD"), QStringLiteral("MXN")), 400.0);
    }
    void TearDown() override
    {
        // The shared store is lent a raw pointer to the container, so it lets go before the
        // container is destroyed below.
        sharedStore.adopt(nullptr);
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::unwireFollowUps();
        container.reset();
    }

    // A fresh store with "Efectivo" (cash, pesos, nothing in it) and "Viajes".
    void openStore(const QString& name)
    {
        // The name picks the file that reopen() opens. Each call within a test needs a new one: a
        // name used before would reach the same file and add a second "Efectivo" and "Viajes" to
        // it.
        m_name = name;
        reopen();
        ctx().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 0));
        ctx().insert(new TransactionCategory(QStringLiteral("Viajes"), TransactionType::expense));
        ASSERT_TRUE(ctx().save());
    }
    // The same store file again: what another connection (the import's) wrote is read.
    void reopen()
    {
        // The old container goes before the file is opened again. Record pointers fetched earlier
        // must not be used after this, which is why efectivo(), viajes() and hotel() fetch anew at
        // each call.
        container.reset();
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { m_name, home.path() + QLatin1Char('/') + m_name + QStringLiteral(".sqlite") }, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
    }
    ModelContext& ctx() { return container->mainContext(); }
    // Null when no account has the name. Callers that dereference the result count on openStore
    // having saved the account.
    FinanceAccount* efectivo()
    {
        for (FinanceAccount* a : ctx().fetch<FinanceAccount>())
            if (a->name == QStringLiteral("Efectivo"))
                return a;
        return nullptr;
    }
    // Takes the first category without looking at its name, which is right while the store holds
    // just the one from openStore. On an empty store value(0) gives null.
    TransactionCategory* viajes() { return ctx().fetch<TransactionCategory>().value(0); }
    // Finds the movement by title alone, so a writer has to leave exactly "Hotel"; the "Comida"
    // movements beside it are passed over. Null when nothing was written.
    FinanceTransaction* hotel()
    {
        for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
            if (t->title == QStringLiteral("Hotel"))
                return t;
        return nullptr;
    }
    QString idOf(const FinanceAccount* a) const { return Text::uuidString(a->id); }
    // Expected texts go through the app's own formatter, so the tests compare amounts and not the
    // details of how pesos are spelt.
    static QString pesos(double amount) { return Currency::format(amount, QStringLiteral("MXN")); }

    // A purchase at "Hotel" captured through the shortcut action on this store.
    IntentOutcome capture(double amount, const std::optional<QString>& card = std::nullopt)
    {
        // The intent takes its records from the shared store, so this store is lent to it for the
        // length of the call and taken back before returning, whatever the outcome.
        sharedStore.adopt(container.get());
        RegistrarGastoInteligenteIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.setNotificationCenter(notificationCenter);
        intent.setMessageBoard(board);
        // No currency goes with the amount: it is in whatever base currency the settings name at
        // this moment, which byCapture changes around the call.
        intent.amount = amount;
        intent.merchant = QStringLiteral("Hotel");
        intent.cardName = card;
        IntentOutcome outcome = intent.perform();
        sharedStore.adopt(nullptr);
        return outcome;
    }

    // The writers.
    void byEditor()
    {
        AddTransactionViewModel vm(ctx(), settings, TransactionConfig { .title = QStringLiteral("Hotel") });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        // The account and the fields below are set after onAppear, so nothing it prepares can
        // overwrite them.
        vm.selectedAccount = efectivo();
        vm.selectedCategory = viajes();
        vm.amountString = QStringLiteral("20");
        // The account stays in pesos while the form says dollars, so saving has to convert: 20 USD
        // becomes a total of 400.
        vm.transactionCurrency = QStringLiteral("USD");
        ASSERT_TRUE(vm.executeSaveTransaction());
        // Opened again, the form holds what was typed.
        AddTransactionViewModel again(ctx(), settings, TransactionConfig { .transactionToEdit = hotel() });
        ServicesLookup::hand(again, engine);
        again.onAppear();
        // The stored total is 400, yet the form must offer 20 beside USD. Were it to offer 400
        // beside USD, saving again would make 400 dollars, or 8000 pesos, of the same purchase.
        EXPECT_EQ(again.amountString, Currency::formatForEditing(20));
        EXPECT_EQ(again.transactionCurrency, QStringLiteral("USD"));
    }
    void byImport()
    {
        const QString path = home.path() + QStringLiteral("/dolares.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The minus sign makes the row an expense; the movement itself is stored with a positive
        // total. The two escaped bytes are the UTF-8 form of the accented letter in the header.
        file.write("Fecha;Descripci\xc3\xb3n;Monto;Moneda\n15/06/2026;Hotel;-20.00;USD\n");
        // Closed here so that the buffered text is on disk before the pipeline opens the same
        // path.
        file.close();
        {
            // The enclosing braces matter: the actor and the review are both given *container, and
            // reopen() after the block destroys that container, so both must be gone by then.
            FinanceImportActor actor(*container, rates, testing_support::importCrew());
            const ImportPipeline::ProcessResult processed = ImportPipeline(testing_support::importCrew()).process(path, actor.fetchExistingHashes().result(), std::nullopt);
            ASSERT_EQ(processed.states.size(), 1);
            // The review shows what the account will hold and the file's amount as its original,
            // converted at the built-in table: not the day's rate.
            ImportReviewViewModel review(processed, path, *container, settings, testing_support::importCrew());
            ServicesLookup::hand(review, engine);
            // Index 0 is "Efectivo", the store's one account. It is chosen before the rows are
            // read, because its currency is the one they are converted to.
            review.accountPicker()->setIndex(0);
            EXPECT_EQ(review.rows()->data(review.rows()->index(0), ImportReviewRowsModel::subtitleRole).toString(),
                QStringLiteral("15 jun 2026 · ") + pesos(-400) + QStringLiteral(" (") + Currency::format(-20, QStringLiteral("USD"))
                    + QStringLiteral(") · tasa aproximada"));
            // An approximate rate is marked on the row and does not hold the import back. The
            // notice is for a currency without any rate, as the XAF rows further down show.
            EXPECT_TRUE(review.rateNotice().isEmpty());
            EXPECT_TRUE(review.canImport());
            ImportBatch batch;
            batch.accountID = efectivo()->id;
            const ImportWriteResult written = actor.importTransactions({ processed.states[0].transaction.get() }, batch).result();
            // The list of skipped rows may be empty even when the count is wrong, so its first
            // message is read only after checking.
            ASSERT_EQ(written.written, 1) << (written.skipped.isEmpty() ? "" : written.skipped[0].message.toStdString());
        }
        reopen();
    }
    void byCapture()
    {
        // A purchase captured while the app's currency was the dollar, then filed into the
        // peso account.
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("USD"));
        // Taken while the base is USD, so this 20 means dollars.
        ASSERT_TRUE(capture(20).ok());
        // The base goes back to pesos before the filing. From here on the captured movement has to
        // know by itself that its 20 are dollars, since the setting no longer says so.
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        FinanceTransaction* captured = hotel();
        ASSERT_TRUE(captured);
        // Filing is the step that converts: with the rate of 20 the total has to become 400,
        // keeping 20 USD as the original, which the calling test checks.
        ASSERT_TRUE(WalletCardMappingManager::fileCapture(*captured, *efectivo(), rates));
        captured->category = viajes();
        // Called once the account and the category are both in place, so that it sees the two of
        // them.
        WalletCardMappingManager::clearResolvedReviewFlags(*captured);
        ASSERT_TRUE(ctx().save());
    }
    void byAssistant()
    {
        AIAccountDTO cash;
        cash.name = QStringLiteral("Efectivo");
        cash.type = QStringLiteral("Efectivo");
        const std::optional<FastActionResult> parsed = FastActionParser::tryParse(QStringLiteral("gasté 20 usd en hotel con efectivo"),
            { cash }, { { QStringLiteral("Viajes"), QStringLiteral("Gasto") } }, {}, QStringLiteral("Efectivo"),
            QStringLiteral("2026-06-15"));
        // Both are checked because the next line dereferences both: the parser may recognise
        // nothing, or something that is not a movement.
        ASSERT_TRUE(parsed && parsed->transactionProposal());
        AIProposedTransaction proposal = *parsed->transactionProposal();
        // Title and category are set by hand so that hotel() finds the movement and its category
        // is known. The currency is left as the parser read it, since that is what is under test.
        proposal.title = QStringLiteral("Hotel");
        proposal.categoryName = QStringLiteral("Viajes");
        EXPECT_EQ(proposal.currency, QStringLiteral("USD"));
        ProposalRecordLists records = ProposalRecordLists::of(ctx().fetch<FinanceAccount>(), ctx().fetch<TransactionCategory>());
        // A borrowed pointer, set after of() has built the lists; the confirmation takes from it
        // the rate that turns 20 USD into 400 pesos.
        records.exchangeRates = &rates;
        // An empty text means that nothing stops the proposal from being confirmed.
        EXPECT_TRUE(ProposalConfirmation::movementProblem(proposal, records).isEmpty());
        FinanceAIParser::DecodedProposals proposals;
        proposals.transactions.append(proposal);
        ProposalConfirmation::apply(ctx(), proposals, records, QStringLiteral("MXN"));
        ASSERT_TRUE(ctx().save());
    }
    void byReceipt()
    {
        ParsedTransaction line;
        line.title = QStringLiteral("Hotel");
        // Read when the writer runs: 400 unless the test has changed the member, as the one about
        // cents does with 12.345.
        line.amount = m_pesos;
        line.date = Clock::now();
        line.type = TransactionType::expense;
        line.categoryName = QStringLiteral("Viajes");
        TicketPreviewViewModel vm(ctx(), { line }, QStringLiteral("Hotel"));
        ServicesLookup::hand(vm, engine);
        vm.appear();
        vm.chooseGlobalAccount(idOf(efectivo()));
        ASSERT_TRUE(vm.saveTransactions());
    }
    void byStatement()
    {
        // The item states an amount but no currency, so the movement must end with no original
        // amount, currency or rate.
        const QList<ParsedStatementItem> items { ParsedStatementItem(
            QStringLiteral("Hotel"), m_pesos, Clock::now(), TransactionType::expense, QStringLiteral("Viajes"), std::nullopt) };
        StatementPreviewViewModel vm(ctx(), items, std::optional<double>(), std::optional<double>());
        vm.appear();
        vm.chooseAccount(idOf(efectivo()));
        ASSERT_TRUE(vm.saveTransactions());
    }
    void byRestore()
    {
        // A backup of the editor's movement as stored before its code named the account's
        // currency: restored as it was, read the same.
        byEditor();
        // The code now contradicts the total, which is 400 pesos. A reader that trusted it would
        // take 400 dollars, or 8000 pesos; the readers have to go by the account's currency
        // instead.
        hotel()->currencyCode = QStringLiteral("USD");
        ASSERT_TRUE(ctx().save());
        SyncPayloadStore::BuildOptions whole;
        whole.keepBackupFields = true;
        const SyncPayload backup = SyncPayloadStore::buildPayload(ctx(), whole);
        // The payload is complete before this line, because opening the new store closes the one
        // it was built from. The new store starts with its own "Efectivo" and "Viajes", so the
        // restore has records to replace.
        openStore(QStringLiteral("restored"));
        QString error;
        ASSERT_TRUE(FinanceBackupManager::replaceAllRecords(backup, ctx(), &error)) << error.toStdString();
    }

    NotificationCenter board;
    AppSettings settings;
    // Members are built in the order they are declared, and several take earlier ones: the rates
    // need the settings, the engine needs the rates, and the notification manager needs the centre
    // above it. Keep that order when adding one.
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
    testing_support::TempHome home;
    // The CSV rows and the parsed command are dated 15 June 2026, while the readers count by
    // Clock::now(). The pinned time therefore has to fall in that month and not before that day.
    testing_support::PinnedClock clock;
    UserNotificationCenter notificationCenter;
    NotificationManager notifications { notificationCenter, appLanguage };
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    std::unique_ptr<ModelContainer> container;
    // Declared after the container, so it is destroyed first and never outlives what it was lent.
    FinanceContainerProvider sharedStore;
    QString m_name;
    // What the receipt and the statement read, in the account's pesos.
    double m_pesos = 400;
};

// Every round ends with the same two expenses in an account that opened at zero: "Hotel" for 400
// and "Comida" for 1010. A balance must therefore read -1410 and a sum of expenses 1410, whichever
// writer ran.
TEST_F(MovementCurrency, EveryWriterStoresTheAccountsAmountAndEveryReaderShowsIt)
{
    const struct {
        const char* writer;
        // A pointer to a fixture method, so that the table can pair it with its label; the loop
        // calls it on this fixture.
        void (MovementCurrency::*write)();
        bool typedInDollars;
    } writers[] = {
        { "editor", &MovementCurrency::byEditor, true },
        { "import with a currency column", &MovementCurrency::byImport, true },
        { "capture", &MovementCurrency::byCapture, true },
        { "assistant proposal", &MovementCurrency::byAssistant, true },
        { "receipt", &MovementCurrency::byReceipt, false },
        { "statement", &MovementCurrency::byStatement, false },
        { "restore", &MovementCurrency::byRestore, true },
    };
    int number = 0;
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        // A store of its own for each writer, "store1", "store2" and so on. In a shared one the
        // earlier movements would add to the sums, and hotel() could return another writer's
        // record.
        openStore(QStringLiteral("store%1").arg(++number));
        (this->*w.write)();
        // A failed ASSERT in the writer has only ended the writer. Without this stop the checks
        // below would run on a movement that may not exist.
        if (HasFatalFailure())
            return;

        // What is stored.
        FinanceTransaction* movement = hotel();
        ASSERT_TRUE(movement);
        // Compares addresses, which works because the movement and the lookup come from the same
        // context.
        ASSERT_EQ(movement->account.get(), efectivo());
        EXPECT_DOUBLE_EQ(movement->totalAmount, 400);
        // After the restore the movement's own code says USD, and the answer must still be MXN.
        EXPECT_EQ(FinanceBalances::amountCurrency(movement, QStringLiteral("MXN")), QStringLiteral("MXN"));
        if (w.typedInDollars) {
            EXPECT_EQ(movement->originalAmount, 20.0);
            EXPECT_EQ(movement->originalCurrency, QStringLiteral("USD"));
            EXPECT_EQ(movement->exchangeRateUsed, 20.0);
        } else {
            // Asks whether the three are present, not what they hold: pesos written into a peso
            // account leave no trace of a conversion.
            EXPECT_FALSE(movement->originalAmount || movement->originalCurrency || movement->exchangeRateUsed);
        }
        // The imported file has no category column, so the category is set here for all writers
        // alike before the spending by category is read.
        movement->category = viajes();
        // At the start of its day, which every reader counts by now (the writers date it now).
        movement->date = Calendar::current().startOfDay(movement->date);
        // A second expense of the day, so that its header shows the day's sum.
        ctx().insert(new FinanceTransaction(QStringLiteral("Comida"), 1010, movement->date, TransactionType::expense, nullptr, efectivo()));
        // Saved before the widget and the intent are asked, since they are handed the container
        // and not this context.
        ASSERT_TRUE(ctx().save());

        // The home's row and the day's header.
        const MovementRowPresenter::Context rows { Calendar::current().startOfDay(Clock::now()), QStringLiteral("MXN"), &engine };
        const VirtualTransaction occurrence(movement, movement->date, std::nullopt);
        const MovementRowPresenter::MovementRow row = MovementRowPresenter::movementRow(occurrence, rows);
        // The row's sign is a plain "-" put before the formatted positive amount, whereas the
        // day's header below formats the negative number itself.
        EXPECT_EQ(row.amountText, "-" + pesos(400));
        // The chip tells what was paid in the other currency, number first and then the code, and
        // stays empty when the movement has no original.
        EXPECT_EQ(row.amountChip, w.typedInDollars ? QStringLiteral("20.00 USD") : QString());
        MovementListInput list;
        list.engine = &engine;
        for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
            list.virtualTransactions.append(VirtualTransaction(t, t->date, std::nullopt));
        list.selectedMonth = Calendar::current().startOfMonth(Clock::now());
        list.baseCurrencyCode = QStringLiteral("MXN");
        const MovementListOutput built = MovementList::build(list, Calendar::current(), Clock::now());
        ASSERT_FALSE(built.sortedGroups.isEmpty());
        // Both expenses fall on one day, so the first group holds them both: -400 - 1010 = -1410.
        EXPECT_EQ(MovementRowPresenter::dayHeader(built.sortedGroups.first(), QString(), rows).balanceText, pesos(-1410));

        // The engine's sums and the spending by category.
        const QList<FinanceTransaction*> all = ctx().fetch<FinanceTransaction>();
        // A limit one day ahead leaves all of today inside the balance.
        const Date later = Calendar::current().addingDays(1, Clock::now());
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(efectivo(), all, later, nullptr, nullptr), -1410);
        EXPECT_DOUBLE_EQ(engine.accounts().accumulatedBalanceInBase(Calendar::current().addingMonths(1, Clock::now()), all,
                             ctx().fetch<FinanceAccount>(), QStringLiteral("MXN")),
            -1410);
        const FinanceSummaries::Spending spent = engine.summaries().spending(all, Clock::now(), QStringLiteral("MXN"));
        // "Comida" has no category, so its 1010 count in the total but not under "Viajes": 400 of
        // 1410.
        EXPECT_DOUBLE_EQ(spent.of(viajes()), 400);
        EXPECT_DOUBLE_EQ(spent.total, 1410);

        // The widget and the balance intent.
        FinanceCardTimelineProvider widget(engine, container.get());
        FinanceCardWidgetIntent configuration;
        configuration.metric = WidgetMetricType::dineroDisponible;
        // With manual selection the widget shows the account named below, given by its id in text
        // form.
        configuration.selectionMode = WidgetAccountSelectionMode::manual;
        configuration.account1 = WidgetAccountEntity { idOf(efectivo()), efectivo()->name };
        const CardWidgetEntry entry = widget.snapshot(configuration);
        ASSERT_TRUE(entry.account1);
        EXPECT_EQ(entry.account1->valueText, pesos(-1410));
        sharedStore.adopt(container.get());
        GetBalanceIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.month = Clock::now();
        const IntentOutcome outcome = intent.perform();
        // Taken back before the ASSERT, which may return early, and before the next round's
        // openStore destroys this container.
        sharedStore.adopt(nullptr);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_DOUBLE_EQ(intent.lastSnippet()->expenses, 1410);
    }
}

// The same amount in pesos, given to each road that makes a movement in the peso account, is
// stored to the cent on every one; one below a cent is refused, saying why, where it is asked.
TEST_F(MovementCurrency, EveryRoadStoresTheAmountToTheCent)
{
    const auto byEditorInPesos = [this] {
        AddTransactionViewModel vm(ctx(), settings, TransactionConfig { .title = QStringLiteral("Hotel") });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        vm.selectedAccount = efectivo();
        // 12.345 lies halfway between two cents. The expected 12.35 shows rounding up; cutting the
        // digits off would give 12.34.
        vm.amountString = QStringLiteral("12.345");
        // The same currency as the account, so no rate takes part and only the rounding can change
        // the amount. No category is chosen, and the save still has to succeed.
        vm.transactionCurrency = QStringLiteral("MXN");
        ASSERT_TRUE(vm.executeSaveTransaction()) << vm.errorMessage().toStdString();
    };
    // The proposal names no currency, so its amount is taken in the account's pesos.
    const auto proposalOf = [](double amount) {
        AIProposedTransaction proposal;
        proposal.title = QStringLiteral("Hotel");
        proposal.amount = amount;
        proposal.type = QStringLiteral("Gasto");
        proposal.accountName = QStringLiteral("Efectivo");
        proposal.categoryName = QStringLiteral("Viajes");
        return proposal;
    };
    const auto byAssistantInPesos = [&] {
        ProposalRecordLists records = ProposalRecordLists::of(ctx().fetch<FinanceAccount>(), ctx().fetch<TransactionCategory>());
        records.exchangeRates = &rates;
        ASSERT_TRUE(ProposalConfirmation::movementProblem(proposalOf(12.345), records).isEmpty());
        FinanceAIParser::DecodedProposals proposals;
        proposals.transactions.append(proposalOf(12.345));
        ProposalConfirmation::apply(ctx(), proposals, records, QStringLiteral("MXN"));
        ASSERT_TRUE(ctx().save());
    };
    const auto byCaptureInPesos = [this] {
        // Naming the account as the card lets the capture be filed at once, without the separate
        // filing step of byCapture.
        const IntentOutcome outcome = capture(12.345, QStringLiteral("Efectivo"));
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        // The spoken answer has to give the amount as stored, 12.35, and not the 12.345 that was
        // asked for.
        EXPECT_TRUE(outcome.result->dialog.contains(pesos(12.35))) << outcome.result->dialog.toStdString();
    };
    const struct {
        const char* road;
        // Some roads are local lambdas and others fixture methods, so a std::function holds
        // either, unlike the member pointers of the test above.
        std::function<void()> write;
    } roads[] = {
        { "editor", byEditorInPesos },
        { "assistant proposal", byAssistantInPesos },
        { "capture", byCaptureInPesos },
        { "receipt", [this] { byReceipt(); } },
        { "statement", [this] { byStatement(); } },
    };
    // Set before the loop because the receipt and the statement read the member only when their
    // turn comes.
    m_pesos = 12.345;
    int number = 0;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        openStore(QStringLiteral("cents%1").arg(++number));
        r.write();
        if (HasFatalFailure())
            return;
        // Lets ctx() take in a row that a road wrote through another context before hotel() looks
        // for it.
        ctx().refreshIfStoreChanged();
        FinanceTransaction* movement = hotel();
        ASSERT_TRUE(movement);
        // An exact comparison on purpose: the stored number must be the very double that 12.35
        // gives, with no residue of 12.345 left to build up in sums.
        EXPECT_EQ(double(movement->totalAmount), 12.35);
    }

    // Below a cent: the proposal's confirm names why, and the card cannot be confirmed.
    openStore(QStringLiteral("cents-none"));
    // Built again because a new store is open: the lists must hold its records and not those of an
    // earlier round.
    ProposalRecordLists records = ProposalRecordLists::of(ctx().fetch<FinanceAccount>(), ctx().fetch<TransactionCategory>());
    records.exchangeRates = &rates;
    // 0.004 rounds to 0.00 while the smallest unit is 0.01, so the message names all three: the
    // amount asked for, what it becomes and the least that can be stored.
    EXPECT_EQ(ProposalConfirmation::movementProblem(proposalOf(0.004), records),
        QStringLiteral("El monto 0.004 queda en %1 al redondearlo a la unidad más pequeña de MXN (%2).").arg(pesos(0), pesos(0.01)));
}

// A currency the day's rates do not know is said on the review before anything is written,
// and the writer refuses the row rather than store it unconverted.
TEST_F(MovementCurrency, AnImportedRowWithoutARateIsHeldBack)
{
    openStore(QStringLiteral("norate"));
    const QString path = home.path() + QStringLiteral("/francos.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two rows for two outcomes: XAF has no rate to pesos, while "mxn" in small letters has to be
    // recognised as the account's own currency and need none.
    file.write("Fecha;Descripci\xc3\xb3n;Monto;Moneda\n15/06/2026;Hotel;-20.00;XAF\n15/06/2026;Comida;-50.00;mxn\n");
    file.close();
    {
        FinanceImportActor actor(*container, rates, testing_support::importCrew());
        const ImportPipeline::ProcessResult processed = ImportPipeline(testing_support::importCrew()).process(path, actor.fetchExistingHashes().result(), std::nullopt);
        ASSERT_EQ(processed.states.size(), 2);
        ImportReviewViewModel review(processed, path, *container, settings, testing_support::importCrew());
        ServicesLookup::hand(review, engine);
        review.accountPicker()->setIndex(0);
        EXPECT_FALSE(review.canImport());
        EXPECT_TRUE(review.rateNotice().contains(QStringLiteral("XAF"))) << review.rateNotice().toStdString();
        // Leaving out the one row without a rate is enough to allow the import, so the hold
        // concerns the selected rows and not the file as a whole.
        review.setSelected(0, false);
        EXPECT_TRUE(review.canImport());
        EXPECT_TRUE(review.rateNotice().isEmpty());

        // The same row after many rows in the account's currency, spelt alike or not, and
        // rows naming none.
        const QString later = home.path() + QStringLiteral("/despues.csv");
        QFile laterFile(later);
        ASSERT_TRUE(laterFile.open(QIODevice::WriteOnly));
        laterFile.write("Fecha;Descripci\xc3\xb3n;Monto;Moneda\n");
        int row = 0;
        // XAF comes seventh of eight, after rows in pesos and rows with an empty currency, so a
        // check that looked only at the first rows or stopped at a blank would miss it. The
        // running number keeps the titles apart, as date and amount are the same throughout.
        for (const char* currency : { "MXN", "MXN", "mxn", "", "", "MXN", "XAF", "MXN" })
            laterFile.write("15/06/2026;Compra " + QByteArray::number(++row) + ";-20.00;" + currency + "\n");
        laterFile.close();
        const ImportPipeline::ProcessResult laterRows = ImportPipeline(testing_support::importCrew()).process(later, actor.fetchExistingHashes().result(), std::nullopt);
        ASSERT_EQ(laterRows.states.size(), 8);
        // The expectations below need the XAF row to be selected, since a row left out raises no
        // notice.
        ASSERT_TRUE(std::all_of(laterRows.states.begin(), laterRows.states.end(), [](const auto& s) { return s.isSelected; }));
        ImportReviewViewModel laterReview(laterRows, later, *container, settings, testing_support::importCrew());
        ServicesLookup::hand(laterReview, engine);
        laterReview.accountPicker()->setIndex(0);
        EXPECT_FALSE(laterReview.canImport());
        EXPECT_TRUE(laterReview.rateNotice().contains(QStringLiteral("XAF"))) << laterReview.rateNotice().toStdString();

        // The mapped road's review says the same.
        const ImportPipeline pipeline(testing_support::importCrew());
        const UniversalAnalysisResult analysis = pipeline.analyzeFile(path);
        const auto mapped = pipeline.applyMapping(
            analysis.dataRows, MappingConfiguration { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, QSet<QString>());
        // This review is told the account's name and currency directly, with no picker, and takes
        // the rates alone instead of the engine.
        ImportRecordReview mappedReview(mapped.records, {}, 0, QStringLiteral("Efectivo"), QStringLiteral("MXN"), testing_support::importCrew());
        ServicesLookup::hand(mappedReview, rates);
        EXPECT_TRUE(mappedReview.rateNotice().contains(QStringLiteral("XAF")));
        // Row 1 is "Comida", already in the account's currency, so its line shows -50 pesos
        // without an original in parentheses.
        EXPECT_EQ(mappedReview.rows()->data(mappedReview.rows()->index(1), ImportReviewRowsModel::subtitleRole).toString(),
            QStringLiteral("15 jun 2026 · ") + pesos(-50));
        mappedReview.setSelected(0, false);
        EXPECT_TRUE(mappedReview.rateNotice().isEmpty());

        ImportBatch batch;
        batch.accountID = efectivo()->id;
        // Takes both rows from the processed file, including the one left out in the review, so
        // that the writer has to refuse the XAF row by itself.
        QList<ImportedTransaction> rows;
        for (const auto& state : processed.states)
            rows.append(state.transaction.get());
        const ImportWriteResult written = actor.importTransactions(rows, batch).result();
        // One row is written and one skipped: a refusal does not undo the rest of the batch.
        EXPECT_EQ(written.written, 1);
        ASSERT_EQ(written.skipped.size(), 1);
        EXPECT_TRUE(written.skipped[0].message.contains(QStringLiteral("XAF")));
    }
    reopen();
    const QList<FinanceTransaction*> stored = ctx().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->title, QStringLiteral("Comida"));
    EXPECT_DOUBLE_EQ(stored[0]->totalAmount, 50);
    // "mxn" in the file is the account's currency, so nothing was converted and no original is
    // kept.
    EXPECT_FALSE(stored[0]->originalCurrency);
}

// The currency a command says stays with its proposal: its card shows what the account will
// hold and what was said, and one the day's rates do not know cannot be confirmed.
TEST_F(MovementCurrency, AnAssistantCommandKeepsTheCurrencyItSays)
{
    openStore(QStringLiteral("spoken"));
    AIAccountDTO cash;
    cash.name = QStringLiteral("Efectivo");
    cash.type = QStringLiteral("Efectivo");
    ProposalRecordLists records = ProposalRecordLists::of(ctx().fetch<FinanceAccount>(), ctx().fetch<TransactionCategory>());
    records.exchangeRates = &rates;
    // The cases differ in how the currency is said: by code, by name, as the account's own, or not
    // at all. "300 pesos" gives MXN and a bare "300" gives no currency, yet both end as 300 pesos.
    // The euro case computes its expected amount from the rates instead of fixing a number.
    const struct {
        const char* command;
        std::optional<QString> currency;
        QString said;
        QString card;
    } cases[] = {
        { "gasté 20 usd en hotel con efectivo", QStringLiteral("USD"), Currency::format(20, QStringLiteral("USD"), true),
            pesos(400) + QStringLiteral(" (") + Currency::format(20, QStringLiteral("USD")) + u')' },
        { "gasté 20 dólares en hotel con efectivo", QStringLiteral("USD"), Currency::format(20, QStringLiteral("USD"), true),
            pesos(400) + QStringLiteral(" (") + Currency::format(20, QStringLiteral("USD")) + u')' },
        { "pagué 10 euros de cena con efectivo", QStringLiteral("EUR"), Currency::format(10, QStringLiteral("EUR"), true),
            Currency::format(*rates.tryConvert(10, QStringLiteral("EUR"), QStringLiteral("MXN")), QStringLiteral("MXN"))
                + QStringLiteral(" (") + Currency::format(10, QStringLiteral("EUR")) + u')' },
        { "gasté 300 pesos en tacos con efectivo", QStringLiteral("MXN"), Currency::format(300, QStringLiteral("MXN"), true), pesos(300) },
        { "gasté 300 en tacos con efectivo", std::nullopt, Currency::format(300, QStringLiteral("MXN"), true), pesos(300) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::optional<FastActionResult> parsed = FastActionParser::tryParse(QString::fromUtf8(c.command), { cash }, {}, {},
            QStringLiteral("Efectivo"), QStringLiteral("2026-06-15"));
        ASSERT_TRUE(parsed && parsed->transactionProposal());
        const AIProposedTransaction& p = *parsed->transactionProposal();
        EXPECT_EQ(p.currency, c.currency);
        // "lares" is the end of "dólares", so this finds the currency word in the title both whole
        // and cut at its accented letter.
        EXPECT_FALSE(p.title.contains(QStringLiteral("lares"))) << p.title.toStdString();
        EXPECT_TRUE(parsed->confirmationText.contains(c.said)) << parsed->confirmationText.toStdString();
        // The card shows the account's amount first, with the spoken one in parentheses only if
        // the currencies differ: 400 pesos (20 USD), but plain 300 pesos.
        EXPECT_EQ(ProposalCards::transactionCard(p, { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") }).value("amount").toString(), c.card);
        EXPECT_TRUE(ProposalConfirmation::movementProblem(p, records).isEmpty());
    }
    // A currency the day's rates do not know.
    AIProposedTransaction unknown = *FastActionParser::tryParse(QStringLiteral("gasté 20 usd en hotel con efectivo"), { cash }, {}, {},
        QStringLiteral("Efectivo"), QStringLiteral("2026-06-15"))
                                         ->transactionProposal();
    // The rest of the proposal comes from a command that passed above, so the currency alone can
    // be the reason it is refused now.
    unknown.currency = QStringLiteral("XAF");
    EXPECT_TRUE(ProposalConfirmation::movementProblem(unknown, records).contains(QStringLiteral("XAF")));
}

} // namespace
