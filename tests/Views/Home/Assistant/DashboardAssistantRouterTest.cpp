#include <gtest/gtest.h>

#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/FastActions/TransferPhrases.h"
#include "Assistant/FastActions/TypedSentences.h"
#include "Engine/Cards/CardDebt.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Home/Sheets/DashboardSheetsController.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/NotificationCenter.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/DashboardAssistantRouter.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// The router over a real store and home screen, with the cloud model's reading scripted: each
// command answers with the next scripted outcome (or never, when none is left and `answers`
// says so), and the assistant's answer recorded instead of requested.
class DashboardAssistantRouterTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        DashboardServices& services = dashboardServices;
        services.buildDashboardAIContext = [this](DashboardState& screen) {
            ++contextBuilds;
            return AssistantContextBuilder::buildAIContextData(engine, DashboardScreenContext::storeRecords(screen), screen.baseCurrencyCode(), std::nullopt);
        };
        services.startAssistantAnswer = [this](AIChatSession& session, const QString& prompt, const std::optional<AIContextData>& context,
                                            ModelContext&, std::function<void(const QString&)> onReply) {
            answers.append({ session.id, prompt });
            replies.append(std::move(onReply));
            EXPECT_TRUE(context.has_value());
            if (context)
                answeredContexts.append(*context);
        };
        router = std::make_unique<DashboardAssistantRouter>(DashboardAssistantRouter::Sources {
            [this](const QString& input, const AIContextData& context, const QString&, std::function<void(DashboardAssistantRouter::EntityOutcome)> done) {
                sent << input;
                sentContexts << context;
                if (scripted.isEmpty()) {
                    held = std::move(done); // never answered
                    return;
                }
                done(scripted.takeFirst());
            },
            [this] { return cloud; },
        });
        screen = &makeScreen();
        screen->appear();
        settle();
    }
    void TearDown() override
    {
        held = nullptr;
        reader.reset();
        router.reset();
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }

    // Runs one command; how many times it finished.
    int command(const QString& text)
    {
        int finished = 0;
        router->handleVoiceCommand(*screen, text, [&finished] { ++finished; });
        settle();
        return finished;
    }
    static DashboardAssistantRouter::EntityOutcome proposal(FastActionResult r) { return { std::move(r), std::nullopt }; }
    static DashboardAssistantRouter::EntityOutcome failure()
    {
        return { std::nullopt, CloudModelClient::Failure { QStringLiteral("NSURLErrorDomain"), -1009, QStringLiteral("offline") } };
    }
    static FastActionResult movement(double amount, const QString& date = QStringLiteral("2026-06-10"))
    {
        AIProposedTransaction t;
        t.title = QStringLiteral("Tacos");
        t.amount = amount;
        t.type = QStringLiteral("Gasto");
        t.date = date;
        return { t, {} };
    }
    static FastActionResult budget(const QString& category, double limit)
    {
        AIProposedBudget b;
        b.categoryName = category;
        b.monthlyLimit = limit;
        return { b, {} };
    }
    DashboardPresentationController& presentation() { return *screen->presentation(); }
    // The phrase tables' accounts but "Efectivo" (the store already holds it and "Débito"), in
    // the tables' order or reversed.
    void addPhraseAccounts(bool reversed)
    {
        QStringList names;
        for (const auto& [name, type] : testing_support::transferPhraseAccounts)
            if (QString::fromUtf8(name) != QLatin1String("Efectivo"))
                names.append(QString::fromUtf8(name));
        if (reversed)
            std::reverse(names.begin(), names.end());
        for (const QString& name : names)
            add(new FinanceAccount(name, AccountType::debit, 100));
        saveAndSettle();
    }
    // The movement editor a command opens, or null.
    const TransactionConfig* editorFor(const char* input)
    {
        presentation().setTransactionConfig(std::nullopt);
        EXPECT_EQ(command(QString::fromUtf8(input)), 1);
        return presentation().transactionConfig() ? &*presentation().transactionConfig() : nullptr;
    }
    // The screen's account with that name, or null.
    FinanceAccount* named(const QString& name) const
    {
        for (FinanceAccount* a : screen->allAccounts())
            if (QString(a->name) == name)
                return a;
        return nullptr;
    }
    DashboardAssistantController& assistant() { return *screen->assistant(); }
    QList<AIChatSession*> sessions() { return context().fetch<AIChatSession>(); }
    // The conversation the floating chat shows when `before` did not hold it; else null.
    AIChatSession* newFloatingChat(const QList<AIChatSession*>& before)
    {
        for (AIChatSession* s : sessions())
            if (!before.contains(s) && s->id.get() == assistantInput->floatingChatSessionId())
                return s;
        return nullptr;
    }
    // The budgets as the file holds them (read through a second context, kept until the next read).
    QList<Budget*> storedBudgets()
    {
        reader = freshContext();
        return reader->fetch<Budget>();
    }

    std::unique_ptr<DashboardAssistantRouter> router;
    std::unique_ptr<ModelContext> reader;
    FinanceDashboardViewModel* screen = nullptr;
    bool cloud = true;
    QList<DashboardAssistantRouter::EntityOutcome> scripted;
    std::function<void(DashboardAssistantRouter::EntityOutcome)> held;
    QStringList sent;
    // The copies of the finances sent with each cloud reading and each answer, and how many
    // were built.
    QList<AIContextData> sentContexts;
    QList<AIContextData> answeredContexts;
    int contextBuilds = 0;
    QList<std::pair<QUuid, QString>> answers;
    // The reply handlers handed over with each answer (empty when none was given).
    QList<std::function<void(const QString&)>> replies;
};

TEST_F(DashboardAssistantRouterTest, EachProposalKindOpensItsEditorPrefilled)
{
    AIProposedTransaction t;
    t.title = QStringLiteral("Tacos al pastor");
    t.amount = 350;
    t.type = QStringLiteral("Gasto");
    t.accountName = QStringLiteral("efectivo");
    t.categoryName = QStringLiteral("comida");
    t.date = QStringLiteral("2026-06-10");
    t.recurrenceFrequency = QStringLiteral("Cuatrimestral");
    t.isFixed = true;
    t.installments = 0;
    scripted << proposal({ t, {} });
    EXPECT_EQ(command(QStringLiteral("pagué 350 de tacos")), 1);
    ASSERT_TRUE(presentation().transactionConfig());
    const TransactionConfig& config = *presentation().transactionConfig();
    EXPECT_DOUBLE_EQ(config.amount, 350);
    EXPECT_EQ(config.type, TransactionType::expense);
    EXPECT_EQ(config.originAccount, cash);
    EXPECT_EQ(config.category, food);
    EXPECT_EQ(config.recurrenceFrequency, RecurrenceFrequency::everyFourMonths);
    EXPECT_TRUE(config.isFixed);
    EXPECT_EQ(config.installments, 1);
    EXPECT_EQ(Calendar::current().dayKey(config.date.value_or(Date::now())), QStringLiteral("2026-06-10"));
    presentation().setTransactionConfig(std::nullopt);

    AIProposedAccount a;
    a.name = QStringLiteral("Puntos");
    a.type = QStringLiteral("Cashback / Recompensas");
    scripted << proposal({ a, {} });
    command(QStringLiteral("crea la cuenta puntos"));
    ASSERT_TRUE(presentation().accountConfig());
    EXPECT_EQ(presentation().accountConfig()->type, AccountType::cashback);
    EXPECT_DOUBLE_EQ(presentation().accountConfig()->initialBalance, 0);

    AIProposedGoal g;
    g.title = QStringLiteral("Viaje");
    g.targetAmount = 20000;
    g.deadline = QStringLiteral("2026-12-01");
    scripted << proposal({ g, {} });
    command(QStringLiteral("meta viaje 20000"));
    ASSERT_TRUE(presentation().objectiveConfig());
    EXPECT_EQ(presentation().objectiveConfig()->title, QStringLiteral("Viaje"));
    ASSERT_TRUE(presentation().objectiveConfig()->deadline);
    EXPECT_EQ(Calendar::current().dayKey(*presentation().objectiveConfig()->deadline), QStringLiteral("2026-12-01"));
    EXPECT_EQ(sent.size(), 3);
    EXPECT_TRUE(sessions().isEmpty());
}

// A model's series with its terms (its last day, no reminders, no confirmation asked, counted at
// once, no cashback) opens the home's editor with every term, as the chat's "Editar" opens it,
// and the save stores what the chat's confirmation stores.
TEST_F(DashboardAssistantRouterTest, AModelsSeriesOpensTheEditorWithAllItsTerms)
{
    AIProposedTransaction t;
    t.title = QStringLiteral("Gimnasio");
    t.amount = 600;
    t.type = QStringLiteral("Gasto");
    t.accountName = QStringLiteral("Débito");
    t.date = QStringLiteral("2026-06-10");
    t.isFixed = true;
    t.recurrenceFrequency = QStringLiteral("Mensual");
    t.endDate = QStringLiteral("2026-11-30");
    t.requiresManualConfirmation = false;
    t.hasReminders = false;
    t.countImmediately = true;
    t.generatesCashback = false;
    scripted << proposal({ t, {} });
    EXPECT_EQ(command(QStringLiteral("el gimnasio de 600 cada mes hasta noviembre")), 1);
    ASSERT_TRUE(presentation().transactionConfig());
    AddTransactionViewModel editor(context(), prefs(), *presentation().transactionConfig());
    ServicesLookup::hand(editor, engine);
    editor.onAppear();
    const Calendar calendar = Calendar::current();
    EXPECT_TRUE(editor.isFixed);
    EXPECT_EQ(editor.selectedAccount, debit);
    EXPECT_TRUE(editor.hasEndDate);
    EXPECT_EQ(calendar.dayKey(editor.endDate), QStringLiteral("2026-11-30"));
    EXPECT_FALSE(editor.requiresManualConfirmation);
    EXPECT_FALSE(editor.hasReminders);
    EXPECT_TRUE(editor.countImmediately);
    EXPECT_FALSE(editor.generatesCashback);

    const QList<FinanceTransaction*> before = context().fetch<FinanceTransaction>();
    ASSERT_TRUE(editor.executeSaveTransaction());
    QList<FinanceTransaction*> stored = context().fetch<FinanceTransaction>();
    stored.removeIf([&before](FinanceTransaction* m) { return before.contains(m); });
    ASSERT_EQ(stored.size(), 1);
    const FinanceTransaction& series = *stored.first();
    ASSERT_TRUE(series.endDate.get());
    EXPECT_EQ(calendar.dayKey(*series.endDate.get()), QStringLiteral("2026-12-01")) << "the day after the series' last";
    EXPECT_EQ(series.requiresManualConfirmation.get(), std::optional(false));
    EXPECT_FALSE(series.hasReminders);
    EXPECT_EQ(series.countImmediately.get(), std::optional(true));
    EXPECT_FALSE(series.generatesCashback);
}

TEST_F(DashboardAssistantRouterTest, AnUnusableProposalCountsAsNotUnderstood)
{
    // The cloud's figure or date is unusable, or the cloud failed: the instant parser reads the
    // command; where it cannot either, the command becomes a question.
    const DashboardAssistantRouter::EntityOutcome bad[] = {
        proposal(movement(std::nan(""))), proposal(movement(2e12)), proposal(movement(-5)),
        proposal(movement(100, QStringLiteral("ayer"))), failure(),
    };
    for (const auto& outcome : bad) {
        presentation().setTransactionConfig(std::nullopt);
        scripted << outcome;
        EXPECT_EQ(command(QStringLiteral("pagué 350 de luz")), 1);
        ASSERT_TRUE(presentation().transactionConfig());
        EXPECT_DOUBLE_EQ(presentation().transactionConfig()->amount, 350);
    }
    presentation().setTransactionConfig(std::nullopt);
    scripted << proposal(movement(std::numeric_limits<double>::infinity()));
    command(QStringLiteral("gasto raro"));
    EXPECT_FALSE(presentation().transactionConfig());
    ASSERT_EQ(sessions().size(), 1);
    EXPECT_EQ(answers.last().second, QStringLiteral("gasto raro"));
}

// The cloud's answer comes after the account the order names was deleted: the order is read
// over the accounts there are then.
TEST_F(DashboardAssistantRouterTest, AnAccountGoneWhileTheCloudReadsIsNotUsed)
{
    int finished = 0;
    router->handleVoiceCommand(*screen, QStringLiteral("pagué 350 de luz con efectivo"), [&finished] { ++finished; });
    ASSERT_TRUE(held);
    context().remove(cash);
    cash = nullptr;
    saveAndSettle();
    auto answer = std::exchange(held, nullptr);
    answer(failure());
    answer = nullptr;
    settle();
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(presentation().transactionConfig());
    EXPECT_DOUBLE_EQ(presentation().transactionConfig()->amount, 350);
    const QList<FinanceAccount*> accounts = screen->allAccounts();
    if (FinanceAccount* origin = presentation().transactionConfig()->originAccount) {
        EXPECT_TRUE(accounts.contains(origin));
    }
}

TEST_F(DashboardAssistantRouterTest, NothingIsSentWithoutTheCloudProvider)
{
    cloud = false;
    EXPECT_EQ(command(QStringLiteral("pagué 350 de luz")), 1);
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_TRUE(presentation().transactionConfig());
    EXPECT_DOUBLE_EQ(presentation().transactionConfig()->amount, 350);
}

// A pasted page that starts with an order writes nothing, opens no editor and is sent to no
// reader of orders: it is the start of a conversation, where the assistant answers it.
TEST_F(DashboardAssistantRouterTest, APastedPageStoresNothingAndIsAnswered)
{
    const qsizetype budgetsBefore = storedBudgets().size();
    for (const bool withCloud : { true, false }) {
        cloud = withCloud;
        QString page = QStringLiteral("presupuesto mensual 3000 en comida. pagué 350 de luz con efectivo.");
        while (page.size() <= FastActionParser::longestOrder)
            page += QStringLiteral(" Acta de la junta: se aprobaron 12 facturas de 1,500 pesos cada una.");
        command(page);
        EXPECT_EQ(storedBudgets().size(), budgetsBefore);
        EXPECT_FALSE(presentation().transactionConfig());
        EXPECT_FALSE(presentation().accountConfig());
        EXPECT_FALSE(presentation().objectiveConfig());
        EXPECT_TRUE(sent.isEmpty());
        ASSERT_FALSE(answers.isEmpty());
        EXPECT_EQ(answers.last().second, page);
    }
    EXPECT_EQ(answers.size(), 2);
}

// An order the instant parser reads opens its editor or writes its budget without a copy of
// the finances being built: nothing is sent, so nothing needs one.
TEST_F(DashboardAssistantRouterTest, AnOrderReadAtOnceBuildsNoCopyOfTheFinances)
{
    cloud = false;
    add(new Budget(food, 100));
    saveAndSettle();
    EXPECT_EQ(command(QStringLiteral("pagué 350 de luz con efectivo")), 1);
    ASSERT_TRUE(presentation().transactionConfig());
    EXPECT_DOUBLE_EQ(presentation().transactionConfig()->amount, 350);
    EXPECT_EQ(presentation().transactionConfig()->originAccount, cash);
    command(QStringLiteral("crea cuenta de crédito"));
    ASSERT_TRUE(presentation().accountConfig());
    EXPECT_EQ(presentation().accountConfig()->type, AccountType::credit);
    command(QStringLiteral("presupuesto mensual 3000 en comida"));
    EXPECT_EQ(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Actualizado"));
    EXPECT_DOUBLE_EQ(storedBudgets().first()->monthlyLimit, 3000);
    // A question left to an open chat sends nothing either.
    assistantInput->setViewingChatDetail(true);
    command(QStringLiteral("¿Cuánto gasté?"));
    EXPECT_EQ(contextBuilds, 0);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

// The home bar's road: a transfer sentence opens the editor from the account after "de"/"desde"
// to the one after "a"/"hacia"/"para". Each phrase names its accounts in both directions, so
// the origin stands before and after the destination in the store's list.
TEST_F(DashboardAssistantRouterTest, TransferPhrasesOpenTheEditorFromTheOriginToTheDestination)
{
    cloud = false;
    addPhraseAccounts(false);
    for (const testing_support::TransferPhrase& c : testing_support::transferPhrases) {
        SCOPED_TRACE(c.input);
        const TransactionConfig* opened = editorFor(c.input);
        ASSERT_TRUE(opened);
        const TransactionConfig& config = *opened;
        EXPECT_EQ(config.type, TransactionType::transfer);
        EXPECT_DOUBLE_EQ(config.amount, 500);
        ASSERT_NE(named(c.origin), nullptr);
        EXPECT_EQ(config.originAccount, named(c.origin));
        EXPECT_EQ(config.destinationAccount, c.destination ? named(*c.destination) : nullptr);
        EXPECT_EQ(config.title.toStdString(), c.title.toStdString());
    }
    EXPECT_TRUE(sent.isEmpty());
}

// The home bar reads movement sentences as the chat does and opens the editor with them: the
// type, the accounts, the amount in the currency it was said in, and the title, whatever the
// order of the accounts in the store.
TEST_F(DashboardAssistantRouterTest, MovementPhrasesOpenTheEditorAsTheChatReadsThem)
{
    cloud = false;
    for (const bool reversed : { false, true }) {
        addPhraseAccounts(reversed);
        for (const testing_support::MovementPhrase& c : testing_support::movementPhrases) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            const TransactionConfig* opened = editorFor(c.input);
            ASSERT_TRUE(opened);
            const TransactionConfig& config = *opened;
            EXPECT_EQ(config.type, MovementResolution::movementType(QString::fromUtf8(c.type)).value_or(TransactionType::expense));
            EXPECT_DOUBLE_EQ(config.amount, c.amount);
            EXPECT_EQ(config.currency, c.currency);
            ASSERT_NE(named(c.origin), nullptr);
            EXPECT_EQ(config.originAccount, named(c.origin));
            EXPECT_EQ(config.destinationAccount, c.destination ? named(*c.destination) : nullptr);
            EXPECT_EQ(config.title.toStdString(), c.title.toStdString());
        }
        for (FinanceAccount* a : screen->allAccounts())
            if (a != debit && a != cash)
                context().remove(a);
        saveAndSettle();
    }
    EXPECT_TRUE(sent.isEmpty());
}

// Every typed sentence of the shared table, on the home bar, whatever the order of the accounts.
// One the reader asks about (a figure left over, a word that names several accounts) shows the
// chat's question in a new floating chat, asks nothing of the assistant and stores nothing. The
// others open the editor with what the sentence means, and its save stores that movement in the
// account's currency: a kind no word tells opens with no type chosen, and the first pick of the
// type takes it and keeps the account, the day and the absent category read; a span of days
// opens on its first day; a transfer whose origin no word tells opens without one.
TEST_F(DashboardAssistantRouterTest, EachTypedSentenceAsksWhatTheReaderAsksOrOpensTheEditorWhoseSaveStoresIt)
{
    cloud = false;
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    // The table's categories only, and none of the fixture's series: "pagué 2.500 de renta" would
    // confirm its rent's waiting payment.
    context().remove(food);
    context().remove(rent);
    // The store's own debit account is named by no word of the table ("con débito" would name it).
    debit->name = QStringLiteral("Chequera");
    for (const auto& [name, type] : testing_support::typedSentenceCategories)
        add(new TransactionCategory(QString::fromUtf8(name), *TransactionType::fromRawValue(QString::fromUtf8(type))));
    const auto storedMovements = [this] {
        reader = freshContext();
        return reader->fetch<FinanceTransaction>().size();
    };
    for (const bool reversed : { false, true }) {
        QList<std::pair<const char*, const char*>> accounts(std::begin(testing_support::typedSentenceAccounts), std::end(testing_support::typedSentenceAccounts));
        if (reversed)
            std::reverse(accounts.begin(), accounts.end());
        for (const auto& [name, type] : accounts)
            if (QString::fromUtf8(name) != QLatin1String("Efectivo"))
                add(new FinanceAccount(QString::fromUtf8(name), *AccountType::fromRawValue(QString::fromUtf8(type)), 1000));
        saveAndSettle();
        for (const testing_support::TypedSentence& c : testing_support::typedSentences) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            if (testing_support::asksFirst(c) && !testing_support::editorAsks(c)) {
                // The question the chat's instant reply gives over the same copy of the finances.
                const AIContextData chat = AssistantContextBuilder::buildAIContextData(
                    engine, DashboardScreenContext::storeRecords(*screen), screen->baseCurrencyCode(), std::nullopt);
                const std::optional<FastActionResult> reply = FastActionParser::tryParse(QString::fromUtf8(c.input), chat.accounts,
                    chat.categories, chat.budgets, MovementResolution::cashAccountName(chat.accounts),
                    Calendar::current().dayKey(Clock::now()), chat.baseCurrencyCode, chat.objectives, chat.series);
                ASSERT_TRUE(reply && reply->asksForDetails);
                const qsizetype before = storedMovements();
                const QList<AIChatSession*> chats = sessions();
                const qsizetype asked = answers.size();
                EXPECT_EQ(editorFor(c.input), nullptr);
                AIChatSession* shown = newFloatingChat(chats);
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(sessions().size(), chats.size() + 1);
                const QList<AIChatMessage*> messages = shown->safeMessages();
                ASSERT_EQ(messages.size(), 2);
                EXPECT_TRUE(messages.first()->isUser.get());
                EXPECT_EQ(messages.first()->text.get().toStdString(), c.input);
                EXPECT_FALSE(messages.last()->isUser.get());
                EXPECT_EQ(messages.last()->text.get(), reply->confirmationText);
                EXPECT_TRUE(messages.last()->text.get().contains(
                    FastActionText::currencyText(c.amount, QString::fromUtf8(c.currency.value_or("MXN")))));
                EXPECT_EQ(answers.size(), asked);
                EXPECT_EQ(storedMovements(), before);
                continue;
            }
            const TransactionConfig* opened = editorFor(c.input);
            ASSERT_TRUE(opened);
            const TransactionConfig config = *opened;
            const QString type = QString::fromUtf8(c.type);
            if (!type.isEmpty()) {
                EXPECT_EQ(config.type, MovementResolution::movementType(type).value_or(TransactionType::expense));
            }
            EXPECT_DOUBLE_EQ(config.amount, c.amount);
            EXPECT_EQ(config.currency.value_or(QString()).toStdString(), c.currency.value_or(""));
            EXPECT_EQ(config.originAccount, *c.origin ? named(QString::fromUtf8(c.origin)) : nullptr);
            EXPECT_EQ(config.destinationAccount, c.destination ? named(QString::fromUtf8(*c.destination)) : nullptr);
            EXPECT_EQ(config.category ? config.category->name.get().toStdString() : std::string(), c.category.value_or(""));
            EXPECT_EQ(Calendar::current().dayKey(config.date.value_or(Date::now())).toStdString(), c.day);
            EXPECT_EQ(config.title.toStdString(), c.title);
            EXPECT_EQ(config.isFixed, *c.frequency != 0);
            if (*c.frequency) {
                EXPECT_EQ(config.recurrenceFrequency.rawValue().toStdString(), c.frequency);
            }
            EXPECT_EQ(config.installments, c.installments);
            // The editor it opens saves that movement; what the sentence does not say it asks.
            AddTransactionViewModel editor(context(), prefs(), config);
            ServicesLookup::hand(editor, engine);
            editor.onAppear();
            EXPECT_EQ(editor.selectedCategory ? editor.selectedCategory->name.get().toStdString() : std::string(), c.category.value_or(""));
            if (!*c.origin) {
                EXPECT_EQ(editor.selectedAccount, nullptr);
                EXPECT_FALSE(editor.canSave());
            }
            // A kind no word tells shows no type chosen, and the save waits for one: its first
            // pick keeps what was read.
            if (type.isEmpty()) {
                EXPECT_EQ(editor.typeRaw(), QString());
                EXPECT_FALSE(editor.canSave());
                FinanceAccount* account = editor.selectedAccount;
                const Date day = editor.date;
                editor.setTypeRaw(QStringLiteral("Gasto"));
                EXPECT_EQ(editor.typeRaw(), QStringLiteral("Gasto"));
                EXPECT_EQ(editor.selectedAccount, account);
                EXPECT_EQ(editor.date, day);
                EXPECT_EQ(editor.selectedCategory, nullptr);
                EXPECT_EQ(editor.canSave(), *c.origin != 0);
            }
            if (testing_support::asksFirst(c) || !*c.origin)
                continue;
            const QList<FinanceTransaction*> before = context().fetch<FinanceTransaction>();
            ASSERT_TRUE(editor.executeSaveTransaction());
            FinanceTransaction* stored = nullptr;
            for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
                if (!before.contains(t))
                    stored = t;
            ASSERT_NE(stored, nullptr);
            testing_support::expectStoredAsTyped(*stored, c, [this](const QString& name) { return named(name); });
            context().remove(stored);
            saveAndSettle();
        }
        for (FinanceAccount* a : screen->allAccounts())
            if (a != debit && a != cash)
                context().remove(a);
        saveAndSettle();
    }
    EXPECT_TRUE(sent.isEmpty());
    Clock::pin(was);
}

// Whatever is sent (a question, an order nothing read that becomes one, the cloud reading, a
// follow-up) carries the whole copy of the finances, built once per command.
TEST_F(DashboardAssistantRouterTest, WhatIsSentCarriesTheCopyOfTheFinances)
{
    const AIContextData expected
        = AssistantContextBuilder::buildAIContextData(engine, DashboardScreenContext::storeRecords(*screen), screen->baseCurrencyCode(), std::nullopt);
    ASSERT_FALSE(expected.summaryString.isEmpty());
    ASSERT_FALSE(expected.accounts.isEmpty());
    cloud = false;
    command(QStringLiteral("¿Cuánto gasté este mes?"));
    command(QStringLiteral("gasto raro"));
    EXPECT_EQ(contextBuilds, 2);
    cloud = true;
    scripted << failure();
    command(QStringLiteral("gasto raro"));
    EXPECT_EQ(contextBuilds, 3);
    router->handleFloatingChatFollowUp(*screen, QStringLiteral("y la semana pasada"));
    EXPECT_EQ(contextBuilds, 4);
    ASSERT_EQ(sentContexts.size(), 1);
    ASSERT_EQ(answeredContexts.size(), 4);
    const QList<AIContextData> carried = sentContexts + answeredContexts;
    for (const AIContextData& c : carried) {
        EXPECT_EQ(c.summaryString, expected.summaryString);
        EXPECT_EQ(c.transactions.size(), expected.transactions.size());
        ASSERT_EQ(c.accounts.size(), expected.accounts.size());
        for (qsizetype i = 0; i < c.accounts.size(); ++i) {
            EXPECT_EQ(c.accounts.at(i).name, expected.accounts.at(i).name);
            EXPECT_DOUBLE_EQ(c.accounts.at(i).balance, expected.accounts.at(i).balance);
        }
    }
}

TEST_F(DashboardAssistantRouterTest, BudgetCommandsUpdateCreateOrOpenTheBudgetsScreen)
{
    add(new Budget(food, 100));
    TransactionCategory* fun = add(new TransactionCategory(QStringLiteral("Ocio"), TransactionType::expense));
    saveAndSettle();
    dataChanges = 0;

    scripted << proposal(budget(QStringLiteral("comida"), 900));
    command(QStringLiteral("presupuesto de comida 900"));
    EXPECT_EQ(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Actualizado"));
    EXPECT_TRUE(assistant().aiAlertMessage().contains(QStringLiteral("'comida'")));
    EXPECT_TRUE(assistant().showingAIErrorAlert());
    ASSERT_EQ(storedBudgets().size(), 1);
    EXPECT_DOUBLE_EQ(storedBudgets().first()->monthlyLimit, 900);
    EXPECT_EQ(dataChanges, 1);
    EXPECT_FALSE(donations.donations().isEmpty());

    assistant().setShowingAIErrorAlert(false);
    scripted << proposal(budget(QStringLiteral("OCIO"), 300));
    command(QStringLiteral("presupuesto de ocio 300"));
    EXPECT_EQ(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Creado"));
    const auto stored = storedBudgets();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.last()->category.get()->id.get(), fun->id.get());
    EXPECT_EQ(stored.last()->colorHex.get(), QStringLiteral("#FF9F0A"));
    EXPECT_EQ(stored.last()->icon.get(), QStringLiteral("chart.pie.fill"));
    EXPECT_EQ(dataChanges, 2);

    assistant().setShowingAIErrorAlert(false);
    scripted << proposal(budget(QStringLiteral("Mascotas"), 300));
    command(QStringLiteral("presupuesto de mascotas 300"));
    EXPECT_TRUE(presentation().showingBudgets());
    EXPECT_FALSE(assistant().showingAIErrorAlert());
    EXPECT_EQ(storedBudgets().size(), 2);
    EXPECT_EQ(dataChanges, 2);
}

// A model's objective with its deadline written as people write it opens the editor on the day
// the chat reads; one that names no single day is no usable proposal, and the sentence's own
// reading (no deadline) opens instead: no day is guessed.
TEST_F(DashboardAssistantRouterTest, AnObjectivesDeadlineReadsAsTheChatReadsIt)
{
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    const Calendar calendar = Calendar::current();
    for (const testing_support::TypedDueDay& c : testing_support::typedDueDays) {
        SCOPED_TRACE(c.text);
        presentation().setObjectiveConfig(std::nullopt);
        AIProposedGoal g;
        g.title = QStringLiteral("Viaje");
        g.targetAmount = 20000;
        g.deadline = QString::fromUtf8(c.text);
        scripted << proposal({ g, {} });
        command(QStringLiteral("meta viaje 20000"));
        ASSERT_TRUE(presentation().objectiveConfig());
        const std::optional<Date>& deadline = presentation().objectiveConfig()->deadline;
        ASSERT_EQ(deadline.has_value(), c.due.has_value());
        if (deadline) {
            EXPECT_EQ(calendar.dayKey(*deadline).toStdString(), *c.due);
        }
    }
    Clock::pin(was);
}

// A budget finds its category by the one name form: a stored name with spaces at its ends, a
// proposal in capitals.
TEST_F(DashboardAssistantRouterTest, ABudgetFindsItsCategoryByTheOneNameForm)
{
    TransactionCategory* health = add(new TransactionCategory(QStringLiteral(" Salud "), TransactionType::expense));
    saveAndSettle();
    scripted << proposal(budget(QStringLiteral("SALUD"), 400));
    command(QStringLiteral("presupuesto de salud 400"));
    EXPECT_EQ(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Creado"));
    const auto stored = storedBudgets();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->category.get()->id.get(), health->id.get());
    EXPECT_DOUBLE_EQ(stored.first()->monthlyLimit, 400);
}

// Money put into an objective, typed on the home bar: the contribution is saved to the stored
// objective the sentence names (keeping what it held before its first recorded contribution),
// as the chat's confirmation saves it; no objective editor opens and no second one is made.
TEST_F(DashboardAssistantRouterTest, AContributionTypedOnTheHomeBarIsAddedToItsObjective)
{
    cloud = false;
    for (const testing_support::TypedObjective& o : testing_support::typedSentenceObjectives)
        add(new FinanceObjective(QString::fromUtf8(o.title), o.target, o.saved));
    saveAndSettle();
    for (const testing_support::TypedContribution& c : testing_support::typedContributions) {
        SCOPED_TRACE(c.input);
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        reader = freshContext();
        double saved = 0;
        for (const FinanceObjective* o : reader->fetch<FinanceObjective>())
            if (QString(o->title) == QString::fromUtf8(c.objective))
                saved = o->currentAmount;
        assistant().setShowingAIErrorAlert(false);
        EXPECT_EQ(command(QString::fromUtf8(c.input)), 1);
        EXPECT_FALSE(presentation().objectiveConfig());
        EXPECT_EQ(assistant().aiAlertTitle(), c.english ? QStringLiteral("Contribution recorded") : QStringLiteral("Aportación registrada"));
        EXPECT_TRUE(assistant().aiAlertMessage().startsWith(
            c.english ? QStringLiteral("A contribution of ") : QStringLiteral("Se registró una aportación de ")))
            << assistant().aiAlertMessage().toStdString();
        reader = freshContext();
        const QList<FinanceObjective*> stored = reader->fetch<FinanceObjective>();
        EXPECT_EQ(stored.size(), std::size(testing_support::typedSentenceObjectives));
        for (const FinanceObjective* o : stored)
            if (QString(o->title) == QString::fromUtf8(c.objective)) {
                EXPECT_DOUBLE_EQ(o->currentAmount, saved + c.amount);
                EXPECT_GE(o->progressEntries.size(), 1);
            }
    }
    // A word two objectives share is asked about: nothing is added to either, no editor opens.
    for (const auto& [text, english] : testing_support::typedContributionQuestions) {
        SCOPED_TRACE(text);
        appLanguage.setLanguage(english ? AppLanguage::English : AppLanguage::Spanish);
        reader = freshContext();
        QHash<QString, double> before;
        for (const FinanceObjective* o : reader->fetch<FinanceObjective>())
            before.insert(o->title, o->currentAmount);
        assistant().setShowingAIErrorAlert(false);
        presentation().setTransactionConfig(std::nullopt);
        EXPECT_EQ(command(QString::fromUtf8(text)), 1);
        EXPECT_FALSE(presentation().objectiveConfig());
        EXPECT_FALSE(presentation().transactionConfig());
        EXPECT_FALSE(assistant().showingAIErrorAlert());
        reader = freshContext();
        for (const FinanceObjective* o : reader->fetch<FinanceObjective>())
            EXPECT_DOUBLE_EQ(o->currentAmount, before.value(o->title)) << o->title.get().toStdString();
    }
    EXPECT_TRUE(sent.isEmpty());
    appLanguage.setLanguage(AppLanguage::Spanish);
}

// A series payment typed on the home bar: the series' waiting occurrence is confirmed at once,
// as the chat's confirmation does it (one record, for the amount typed or the series' own, which
// no longer waits), and the answer says so; no editor opens. What the reader asks (which of two
// series, how much was paid) is shown in the floating chat and writes nothing; a payment with
// nothing waiting and an amount opens the editor on a movement of its own. The series' reminder
// moves past the day paid, and the cloud model is never asked.
TEST_F(DashboardAssistantRouterTest, ASeriesPaymentTypedOnTheHomeBarConfirmsItsWaitingOccurrence)
{
    cloud = false;
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    // The table's series only: the fixture's own rent would share the name.
    context().remove(rent);
    for (const auto& [name, type] : testing_support::typedSentenceAccounts)
        if (QString::fromUtf8(name) != QLatin1String("Efectivo"))
            add(new FinanceAccount(QString::fromUtf8(name), *AccountType::fromRawValue(QString::fromUtf8(type)), 1000));
    saveAndSettle();
    QHash<QString, QUuid> series;
    for (const testing_support::TypedSeries& s : testing_support::typedSentenceSeries)
        series.insert(QString::fromUtf8(s.title), add(testing_support::typedSeriesRecord(s, [this](const QString& n) { return named(n); }))->id);
    saveAndSettle();
    const Calendar calendar = Calendar::current();
    const auto stored = [this] {
        reader = freshContext();
        return reader->fetch<FinanceTransaction>();
    };
    for (const testing_support::TypedSeriesPayment& c : testing_support::typedSeriesPayments) {
        SCOPED_TRACE(c.input);
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        const qsizetype before = stored().size();
        const qsizetype asked = answers.size();
        const QList<AIChatSession*> chats = sessions();
        assistant().setShowingAIErrorAlert(false);
        presentation().setTransactionConfig(std::nullopt);
        // With the cloud model on as well: a payment of the person's series is never sent to it.
        cloud = *c.series != 0;
        EXPECT_EQ(command(QString::fromUtf8(c.input)), 1);
        if (c.asks || !*c.series) {
            // The reader's question is shown in the floating chat as it stands: the assistant is
            // asked nothing.
            EXPECT_EQ(answers.size(), asked);
            EXPECT_EQ(presentation().transactionConfig().has_value(), !c.asks);
            if (c.asks) {
                AIChatSession* shown = newFloatingChat(chats);
                ASSERT_NE(shown, nullptr);
                ASSERT_EQ(shown->safeMessages().size(), 2);
                EXPECT_TRUE(shown->safeMessages().last()->text.get().contains(u'?'));
            }
            if (!c.asks) {
                EXPECT_DOUBLE_EQ(presentation().transactionConfig()->amount, c.amount);
            }
            EXPECT_EQ(stored().size(), before);
            continue;
        }
        EXPECT_FALSE(presentation().transactionConfig());
        EXPECT_EQ(answers.size(), asked);
        EXPECT_EQ(assistant().aiAlertTitle(), loc("Pago confirmado"));
        const QUuid parent = series.value(QString::fromUtf8(c.series));
        QList<FinanceTransaction*> confirmed;
        for (FinanceTransaction* t : stored())
            if (t->parentTransactionID.get() == std::optional<QUuid>(parent))
                confirmed.append(t);
        ASSERT_EQ(confirmed.size(), 1);
        EXPECT_EQ(stored().size(), before + 1);
        const FinanceTransaction* record = confirmed.first();
        EXPECT_TRUE(record->isConfirmedOccurrence);
        EXPECT_DOUBLE_EQ(record->totalAmount, c.amount);
        ASSERT_TRUE(record->scheduledDate.get());
        EXPECT_EQ(calendar.dayKey(*record->scheduledDate.get()).toStdString(), c.occurrence);
        EXPECT_EQ(calendar.dayKey(record->date).toStdString(), testing_support::typedPaymentDay(c));
        // Its reminder ends: the series' next one, if any, falls after that day.
        const Date occurrenceEnd = calendar.addingDays(1, *MovementResolution::day(QString::fromUtf8(c.occurrence)));
        bool reminded = false;
        for (const NotificationRequest& r : notificationCenter.pendingRequests())
            if (r.identifier == NotificationManager::financeIdentifier(parent)) {
                reminded = true;
                EXPECT_GT(r.fireDate, occurrenceEnd);
            }
        EXPECT_TRUE(reminded);
        // Typed again, nothing waits of it on that day: the same payment is never stored twice.
        const QUuid id = record->id;
        if (QString::fromUtf8(c.series) == QLatin1String("Renta") && c.amount == 6500) {
            cloud = false;
            EXPECT_EQ(command(QString::fromUtf8(c.input)), 1);
            EXPECT_EQ(stored().size(), before + 1);
        }
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->id == id)
                context().remove(t);
        saveAndSettle();
    }
    EXPECT_TRUE(sent.isEmpty());
    appLanguage.setLanguage(AppLanguage::Spanish);
    Clock::pin(was);
}

// A card payment typed on the home bar opens the editor the card's own payment opens: a transfer
// into the card of the amount typed or its statement due, from the account named or none; once
// the person picks the origin, its save stores that transfer, and the statement no longer asks to
// be paid. What the reader asks (which card, how much) opens no editor and stores nothing. The
// cloud model is never asked.
TEST_F(DashboardAssistantRouterTest, ACardPaymentTypedOnTheHomeBarOpensItsPaymentForTheOriginToBeChosen)
{
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    context().remove(rent);
    for (const auto& [name, type] : testing_support::typedSentenceAccounts)
        if (QString::fromUtf8(name) != QLatin1String("Efectivo")) {
            const AccountType kind = *AccountType::fromRawValue(QString::fromUtf8(type));
            auto* a = add(new FinanceAccount(QString::fromUtf8(name), kind, kind == AccountType::credit ? 0 : 1000));
            if (kind == AccountType::credit)
                testing_support::setTypedCardDays(*a);
        }
    saveAndSettle();
    add(testing_support::typedCardPurchase(named(QStringLiteral("Tarjeta Oro"))));
    saveAndSettle();
    ASSERT_DOUBLE_EQ(CardDebt::statementDue(named(QStringLiteral("Tarjeta Oro")), context().fetch<FinanceTransaction>(), Clock::now()),
        testing_support::typedCardDue);
    const auto stored = [this] {
        reader = freshContext();
        return reader->fetch<FinanceTransaction>();
    };
    for (const bool oneCard : { false, true }) {
        if (oneCard) {
            context().remove(named(QStringLiteral("Tarjeta Azul")));
            saveAndSettle();
        }
        for (const testing_support::TypedCardPayment& c : testing_support::typedCardPayments) {
            if (c.oneCard != oneCard)
                continue;
            SCOPED_TRACE(c.input);
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const qsizetype before = stored().size();
            // With the cloud model on as well: a payment of the person's card is never sent to it.
            cloud = *c.card != 0;
            const TransactionConfig* opened = editorFor(c.input);
            if (!*c.card) {
                EXPECT_FALSE(opened);
                EXPECT_EQ(stored().size(), before);
                continue;
            }
            ASSERT_TRUE(opened);
            const TransactionConfig config = *opened;
            FinanceAccount* card = named(QString::fromUtf8(c.card));
            EXPECT_EQ(config.type, TransactionType::transfer);
            EXPECT_EQ(config.destinationAccount, card);
            EXPECT_EQ(config.originAccount, *c.origin ? named(QString::fromUtf8(c.origin)) : nullptr);
            EXPECT_DOUBLE_EQ(config.amount, c.amount);
            EXPECT_EQ(config.title, QStringLiteral("Pago ") + QString::fromUtf8(c.card));
            EXPECT_EQ(Calendar::current().dayKey(config.date.value_or(Date::now())).toStdString(), c.day);
            AddTransactionViewModel editor(context(), prefs(), config);
            ServicesLookup::hand(editor, engine);
            editor.onAppear();
            FinanceAccount* origin = *c.origin ? named(QString::fromUtf8(c.origin)) : named(QStringLiteral("Banco Nómina"));
            if (!*c.origin) {
                EXPECT_FALSE(editor.canSave());
                editor.pickOriginAccount(Text::uuidString(origin->id));
            }
            ASSERT_TRUE(editor.executeSaveTransaction());
            FinanceTransaction* record = nullptr;
            for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
                if (t->type() == TransactionType::transfer && t->destinationAccount.get() == card)
                    record = t;
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->account.get(), origin);
            EXPECT_DOUBLE_EQ(record->totalAmount, c.amount);
            EXPECT_EQ(record->title.get(), QStringLiteral("Pago ") + QString::fromUtf8(c.card));
            EXPECT_EQ(stored().size(), before + 1);
            // Its statement paid, typed again it is asked how much: nothing is due any more.
            if (c.amount == testing_support::typedCardDue && !oneCard && QString::fromUtf8(c.card) == QLatin1String("Tarjeta Oro")) {
                cloud = false;
                EXPECT_FALSE(editorFor(c.input));
                EXPECT_EQ(stored().size(), before + 1);
            }
            context().remove(record);
            saveAndSettle();
        }
    }
    EXPECT_TRUE(sent.isEmpty());
    appLanguage.setLanguage(AppLanguage::Spanish);
    Clock::pin(was);
}

TEST_F(DashboardAssistantRouterTest, ABadLimitWritesNothingAndSaysSo)
{
    add(new Budget(food, 100));
    saveAndSettle();
    for (const double limit : { 0.0, -50.0, std::numeric_limits<double>::infinity(), std::nan(""), 5e12 }) {
        assistant().setShowingAIErrorAlert(false);
        scripted << proposal(budget(QStringLiteral("Comida"), limit));
        command(QStringLiteral("presupuesto de comida 300"));
        EXPECT_TRUE(assistant().showingAIErrorAlert()) << limit;
        EXPECT_EQ(assistant().aiAlertTitle(), QStringLiteral("Presupuesto no válido")) << limit;
        EXPECT_DOUBLE_EQ(storedBudgets().first()->monthlyLimit, 100) << limit;
        EXPECT_DOUBLE_EQ(screen->budgets().first()->monthlyLimit, 100) << limit;
    }
    EXPECT_EQ(donations.donations().size(), 0);
}

TEST_F(DashboardAssistantRouterTest, AFailedBudgetSaveRollsBackAndShowsAnError)
{
    add(new Budget(food, 100));
    reopenReadOnly();
    vm.reset();
    screen = &makeScreen();
    screen->appear();
    settle();
    dataChanges = 0;
    scripted << proposal(budget(QStringLiteral("comida"), 900));
    command(QStringLiteral("presupuesto de comida 900"));
    EXPECT_TRUE(assistant().showingAIErrorAlert());
    EXPECT_NE(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Actualizado"));
    EXPECT_NE(assistant().aiAlertTitle(), QStringLiteral("Presupuesto Creado"));
    EXPECT_FALSE(context().hasChanges());
    EXPECT_DOUBLE_EQ(context().fetch<Budget>().first()->monthlyLimit, 100);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_TRUE(donations.donations().isEmpty());
}

TEST_F(DashboardAssistantRouterTest, AQuestionOnTheHomeTabStartsANewChatInTheFloatingChat)
{
    EXPECT_EQ(command(QStringLiteral("  ¿Cuánto gasté este mes?  ")), 1);
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_EQ(sessions().size(), 1);
    AIChatSession* session = sessions().first();
    EXPECT_EQ(session->title.get(), QStringLiteral("Nuevo Chat"));
    ASSERT_EQ(session->safeMessages().size(), 1);
    EXPECT_EQ(session->safeMessages().first()->text.get(), QStringLiteral("¿Cuánto gasté este mes?"));
    EXPECT_TRUE(session->safeMessages().first()->isUser.get());
    EXPECT_EQ(assistant().activeDashboardChatSessionId(), session->id.get());
    EXPECT_EQ(assistantInput->floatingChatSessionId(), session->id.get());
    EXPECT_TRUE(assistantInput->isKeyboardActive());
    EXPECT_FALSE(assistant().showingDashboardAIChatContainer());
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().second, QStringLiteral("¿Cuánto gasté este mes?"));
    EXPECT_FALSE(freshContext()->fetch<AIChatSession>().isEmpty());

    // A second question is a second conversation.
    command(QStringLiteral("hola"));
    EXPECT_EQ(sessions().size(), 2);
    EXPECT_EQ(assistantInput->floatingChatSessionId(), sessions().last()->id.get());
}

TEST_F(DashboardAssistantRouterTest, AQuestionOnTheChatsTabOrInsideAChatIsLeftToTheChat)
{
    assistantInput->setCurrentTab(3);
    EXPECT_EQ(command(QStringLiteral("¿Cuánto gasté?")), 1);
    assistantInput->setCurrentTab(0);
    assistantInput->setViewingChatDetail(true);
    EXPECT_EQ(command(QStringLiteral("¿Cuánto gasté?")), 1);
    EXPECT_TRUE(sessions().isEmpty());
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_FALSE(assistantInput->hasFloatingChat());
}

TEST_F(DashboardAssistantRouterTest, DoneRunsOnceOnEveryPath)
{
    EXPECT_EQ(command(QStringLiteral("   \n ")), 1);
    scripted << failure();
    EXPECT_EQ(command(QStringLiteral("xyz 12")), 1);
    // The cloud never answers and lets go of its handler.
    int finished = 0;
    router->handleVoiceCommand(*screen, QStringLiteral("pagué 80"), [&finished] { ++finished; });
    EXPECT_EQ(finished, 0);
    held = nullptr;
    EXPECT_EQ(finished, 1);
    // The screen goes away before the answer comes.
    router->handleVoiceCommand(*screen, QStringLiteral("pagué 90"), [&finished] { ++finished; });
    vm.reset();
    held(proposal(movement(90)));
    held = nullptr;
    EXPECT_EQ(finished, 2);
}

TEST_F(DashboardAssistantRouterTest, FollowUpsContinueTheFloatingChat)
{
    router->handleFloatingChatFollowUp(*screen, QStringLiteral("y la semana pasada"));
    EXPECT_TRUE(answers.isEmpty());
    command(QStringLiteral("¿Cuánto gasté?"));
    AIChatSession* session = sessions().first();
    router->handleFloatingChatFollowUp(*screen, QStringLiteral("  \n "));
    router->handleFloatingChatFollowUp(*screen, QStringLiteral(" y la semana pasada "));
    ASSERT_EQ(session->safeMessages().size(), 2);
    EXPECT_EQ(session->safeMessages().last()->text.get(), QStringLiteral("y la semana pasada"));
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers.last().first, session->id.get());

    QList<Notification> posted;
    auto token = board.addObserver(ShellNotifications::openAIChatSession, [&posted](const Notification& n) { posted << n; });
    router->openDashboardSessionInChats(*screen);
    settle();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().userInfo.value(QStringLiteral("sessionId")).toUuid(), session->id.get());
}

// The answer card's follow-ups make one "Consulta en Inicio" conversation and reuse it; the
// card shows the reply's prose, or the whole reply when it is only proposals.
TEST_F(DashboardAssistantRouterTest, CardFollowUpsShowTheirReplyInTheCard)
{
    DashboardAssistantController& assistant = *screen->assistant();
    router->sendFollowUpFromDashboardCard(*screen, QStringLiteral("  \n "));
    EXPECT_TRUE(sessions().isEmpty());
    EXPECT_FALSE(assistant.isDashboardAIChatLoading());

    assistant.setDashboardAIChatResponseText(QStringLiteral("anterior"));
    router->sendFollowUpFromDashboardCard(*screen, QStringLiteral(" ¿y el mes pasado?\n"));
    ASSERT_EQ(sessions().size(), 1);
    AIChatSession* session = sessions().first();
    EXPECT_EQ(session->title.get(), loc("Consulta en Inicio"));
    EXPECT_EQ(assistant.activeDashboardChatSessionId(), session->id.get());
    ASSERT_EQ(session->safeMessages().size(), 1);
    EXPECT_EQ(session->safeMessages().first()->text.get(), QStringLiteral("¿y el mes pasado?"));
    EXPECT_TRUE(assistant.isDashboardAIChatLoading());
    EXPECT_TRUE(assistant.dashboardAIChatResponseText().isEmpty());

    const QString block = QStringLiteral("```transaction_proposals\n[{\"title\":\"Luz\",\"amount\":350}]\n```");
    ASSERT_EQ(replies.size(), 1);
    ASSERT_TRUE(replies.first());
    replies.first()(QStringLiteral("Gastaste menos.\n\n") + block);
    EXPECT_FALSE(assistant.isDashboardAIChatLoading());
    EXPECT_EQ(assistant.dashboardAIChatResponseText(), QStringLiteral("Gastaste menos."));

    router->sendFollowUpFromDashboardCard(*screen, QStringLiteral("regístralo"));
    EXPECT_EQ(sessions().size(), 1);
    EXPECT_EQ(session->safeMessages().size(), 2);
    ASSERT_EQ(replies.size(), 2);
    replies.last()(block);
    EXPECT_EQ(assistant.dashboardAIChatResponseText(), block);
}

TEST_F(DashboardAssistantRouterTest, TheHandOverWithoutAConversationStillOpensTheChats)
{
    DashboardAssistantController& assistant = *screen->assistant();
    assistant.setShowingDashboardAIChatContainer(true);
    QList<Notification> posted;
    auto token = board.addObserver(ShellNotifications::openAIChatSession, [&posted](const Notification& n) { posted << n; });
    router->openDashboardSessionInChats(*screen);
    settle();
    EXPECT_FALSE(assistant.showingDashboardAIChatContainer());
    ASSERT_EQ(posted.size(), 1);
    EXPECT_TRUE(posted.first().userInfo.isEmpty());
    EXPECT_FALSE(posted.first().object.isValid());
}

} // namespace
