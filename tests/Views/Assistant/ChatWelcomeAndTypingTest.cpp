/*
 * Tests the chat's welcome suggestions and the status lines shown while a reply is awaited. The
 * suggestion tests store accounts, categories and expenses, read them back, and check which names
 * are picked, how they enter the prompt templates and which prompts are drawn. Later ones run the
 * detail view model and its QML against a scripted chat service, so no real reply is needed. The
 * typing tests check which line a prompt leads to and how the lines advance on a timer. Expected
 * texts are Spanish literals, so the language is set before anything is compared and put back to
 * System at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/AIChatTaskManager.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"
#include "Support/QmlTesting.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/ChatWelcomeSuggestions.h"
#include "Views/Assistant/TypingIndicatorModel.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

namespace Welcome = ChatWelcomeSuggestions;

using testing_support::findItem;

// Records go in through add() and are read back with accounts() and transactions(), so the
// functions under test work on fetched lists. Helpers return the stored pointer, which lets a test
// change fields such as isFixed or account afterwards.
class WelcomeSuggestions : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        // The default date in expense() is also now, so an expense stored without a date falls in
        // this year.
        year = Calendar::current().component(CalendarComponent::Year, Date::now());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base fixture last.
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    FinanceAccount* account(const QString& name, AccountType type) { return add(new FinanceAccount(name, type)); }
    TransactionCategory* category(const QString& name) { return add(new TransactionCategory(name, TransactionType::expense)); }
    // The expense has no account; a test that needs one sets it on the returned object.
    FinanceTransaction* expense(TransactionCategory* c, double amount, Date date = Date::now())
    {
        return add(new FinanceTransaction(QStringLiteral("x"), amount, date, TransactionType::expense, c, nullptr));
    }
    QList<FinanceAccount*> accounts() { return context().fetch<FinanceAccount>(); }
    QList<FinanceTransaction*> transactions() { return context().fetch<FinanceTransaction>(); }
    int year = 0;
};

TEST_F(WelcomeSuggestions, TheSampleAccountPrefersTheFirstCreditCardThenDebitOrDigital)
{
    // The result is an optional: with no accounts it is empty, which is different from holding an
    // empty name.
    EXPECT_FALSE(Welcome::sampleAccountName(accounts()));
    account(QStringLiteral("Efectivo"), AccountType::cash);
    account(QStringLiteral("Préstamo"), AccountType::loan);
    account(QStringLiteral("Puntos"), AccountType::cashback);
    // Cash, loan and cashback accounts never supply the name, even when nothing else exists.
    EXPECT_FALSE(Welcome::sampleAccountName(accounts()));
    account(QStringLiteral("Nu"), AccountType::digital);
    account(QStringLiteral("Nómina"), AccountType::debit);
    // Nu was added before Nómina and wins, so debit is not ranked above digital: the first account
    // of either kind is taken.
    EXPECT_EQ(Welcome::sampleAccountName(accounts()), QStringLiteral("Nu"));
    // Credit outranks both earlier accounts although it is added last. Skipping the unnamed card
    // would give "Oro" and fail the check below.
    account(QString(), AccountType::credit);
    account(QStringLiteral("Oro"), AccountType::credit);
    // An empty name is still the first credit card's; the template keeps its trailing space.
    EXPECT_EQ(Welcome::sampleAccountName(accounts()), QString());
    const auto pools = Welcome::pools(Welcome::sampleAccountName(accounts()), std::nullopt);
    EXPECT_EQ(pools[0].first(), QStringLiteral("Registra un gasto de $350 en Restaurante con mi tarjeta "));
}

TEST_F(WelcomeSuggestions, TheTopCategoryCountsThisYearsStoredExpensesOnly)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* rent = category(QStringLiteral("Renta"));
    TransactionCategory* unnamed = category(QString());
    expense(food, 300);
    // Both 9000 entries dwarf the 300 of Comida, so the result would change if an unnamed or a
    // missing category could win.
    expense(unnamed, 9000);
    expense(nullptr, 9000);
    // Last year, a fixed series record and an income do not count.
    expense(rent, 5000, Calendar::current().addingYears(-1, Date::now()));
    expense(rent, 5000)->isFixed = true;
    add(new FinanceTransaction(QStringLiteral("Sueldo"), 20000, Date::now(), TransactionType::income, rent, nullptr));
    EXPECT_EQ(Welcome::topExpenseCategory(engine, transactions(), year), QStringLiteral("Comida"));
    // A confirmed occurrence of a series counts.
    FinanceTransaction* occurrence = expense(rent, 400);
    // With both flags set the 400 counts and beats the 300 of Comida. The three earlier Renta
    // records still add nothing.
    occurrence->isFixed = true;
    occurrence->isConfirmedOccurrence = true;
    EXPECT_EQ(Welcome::topExpenseCategory(engine, transactions(), year), QStringLiteral("Renta"));
    // Without transactions there is no top category, so the optional is empty.
    EXPECT_FALSE(Welcome::topExpenseCategory(engine, {}, year));
}

TEST_F(WelcomeSuggestions, TheTopCategorySumsInTheBaseCurrency)
{
    engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
        // Rates are pesos per unit, so 100 USD becomes 100 * 17 / 1 = 1700 MXN. Other codes count
        // as 1.
        const auto rate = [](const QString& code) { return code == QLatin1String("USD") ? 17.0 : 1.0; };
        return amount * rate(from) / rate(to);
    });
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    FinanceAccount* dollars = account(QStringLiteral("Cuenta USD"), AccountType::debit);
    // The currency sits on the account, and the expense below takes it from there. By raw amounts
    // Comida would win with 1000 against 100.
    dollars->currencyCode = QStringLiteral("USD");
    // 1,000 pesos of food against 100 dollars (1,700 pesos) of travel.
    expense(category(QStringLiteral("Comida")), 1000);
    expense(category(QStringLiteral("Viaje")), 100)->account = dollars;
    EXPECT_EQ(Welcome::topExpenseCategory(engine, transactions(), year), QStringLiteral("Viaje"));
    // Takes this test's fixed rates off the engine again.
    engine.setCurrencyConverter({});
}

TEST_F(WelcomeSuggestions, FourItemsInGroupOrderWithNamesInsertedLiterally)
{
    // Both names contain text that looks like format placeholders. It must come out unchanged, so
    // a name may not be read as part of the template once it is inserted.
    account(QStringLiteral("Tarjeta 100%@ Oro"), AccountType::credit);
    expense(category(QStringLiteral("Café %1$@ %d")), 80);
    const auto pools = Welcome::pools(Welcome::sampleAccountName(accounts()), Welcome::topExpenseCategory(engine, transactions(), year));
    // An assert, because the lines below index into the pools.
    ASSERT_EQ(pools.size(), 4);
    for (const QStringList& pool : pools)
        EXPECT_EQ(pool.size(), 6);
    EXPECT_EQ(pools[0].first(), QStringLiteral("Registra un gasto de $350 en Restaurante con mi tarjeta Tarjeta 100%@ Oro"));
    EXPECT_EQ(pools[1].first(), QStringLiteral("¿Cuánto he gastado en Café %1$@ %d en lo que va del año?"));
    // The first two groups each have one prompt that needs a name. Without the name that prompt is
    // left out, so six become five.
    EXPECT_EQ(Welcome::pools(std::nullopt, std::nullopt)[0].size(), 5);
    EXPECT_EQ(Welcome::pools(std::nullopt, std::nullopt)[1].size(), 5);

    // The random source receives the pool size and returns an index. Always returning 0 makes
    // every group give its first prompt.
    const auto first = Welcome::generate(engine, transactions(), accounts(), year, [](int) { return 0; });
    ASSERT_EQ(first.size(), 4);
    const QStringList icons { QStringLiteral("plus.circle.fill"), QStringLiteral("magnifyingglass.circle.fill"),
        QStringLiteral("heart.text.square.fill"), QStringLiteral("lightbulb.circle.fill") };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].icon, icons[i]);
        EXPECT_EQ(first[i].prompt, pools[i].first());
    }
    // The system's random source always picks from the group's own pool.
    for (int round = 0; round < 20; ++round) {
        const auto drawn = Welcome::generate(engine, transactions(), accounts(), year);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(pools[i].contains(drawn[i].prompt)) << drawn[i].prompt.toStdString();
    }
}

TEST_F(WelcomeSuggestions, TheScreenDrawsOnceFromItsInjectedRandomSource)
{
    account(QStringLiteral("Oro"), AccountType::credit);
    ScriptedChatService service;
    AIChatTaskManager tasks(service, board);
    QList<int> asked;
    // Records the size of each pool and picks its last entry, so the expected prompts below are
    // pools[i].last().
    AIChatDetailViewModel vm(&engine, context(), tasks, board, [&asked](int count) {
        asked.append(count);
        return count - 1;
    });
    handInput(vm);
    // One draw per group, from pools of six (personalised), five and six, six.
    EXPECT_EQ(asked, (QList<int> { 6, 5, 6, 6 }));
    const QVariantList shown = vm.welcomeSuggestions();
    ASSERT_EQ(shown.size(), 4);
    const auto pools = Welcome::pools(QStringLiteral("Oro"), std::nullopt);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i].toMap().value(QStringLiteral("prompt")).toString(), pools[i].last());
    EXPECT_EQ(shown[0].toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("plus.circle.fill"));

    // Hidden while a message shows; shown again once it is gone, with the same draw.
    vm.sendMessage(QStringLiteral("hola"));
    EXPECT_TRUE(vm.welcomeSuggestions().isEmpty());
    // Cancelling alone is not relied on to empty the conversation: the stored messages are removed
    // and saved before the welcome is expected back.
    vm.cancelSendMessage();
    for (AIChatMessage* m : context().fetch<AIChatMessage>())
        context().remove(m);
    ASSERT_TRUE(context().save());
    // Gives queued work a few turns of the event loop before the screen is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(vm.showsWelcome());
    EXPECT_EQ(vm.welcomeSuggestions(), shown);
    // Still the four calls from the start, so the welcome came back without another draw.
    EXPECT_EQ(asked.size(), 4);
}

TEST_F(WelcomeSuggestions, TheScreenKeepsItsDrawWhileTheWelcomeShowsAndSendsATappedPrompt)
{
    ScriptedChatService service;
    AIChatTaskManager tasks(service, board);
    AIChatDetailViewModel vm(&engine, context(), tasks, board);
    handInput(vm);
    // This draw uses the default random source and cannot be predicted, so it is kept and compared
    // with later reads.
    const QVariantList shown = vm.welcomeSuggestions();
    ASSERT_EQ(shown.size(), 4);
    // Neither loading older messages nor appearing again may replace the prompts the user is
    // looking at.
    vm.loadOlderMessages();
    vm.appeared();
    EXPECT_EQ(vm.welcomeSuggestions(), shown);

    const QString prompt = shown[2].toMap().value(QStringLiteral("prompt")).toString();
    vm.sendMessage(prompt);
    EXPECT_TRUE(vm.welcomeSuggestions().isEmpty());
    // The suggestions vanish at once, but the request is only looked for after the event loop has
    // run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(service.pending.size(), 1);
    EXPECT_EQ(service.pending[0].prompt, prompt);
}

TEST_F(WelcomeSuggestions, TheWelcomeLoadsOffscreenWithItsFourSuggestions)
{
    ScriptedChatService service;
    AIChatTaskManager tasks(service, board);
    AIChatDetailViewModel vm(&engine, context(), tasks, board);
    handInput(vm);
    // The view model is declared before the loaded view, so it is destroyed after the QML object
    // that refers to it.
    auto loaded = testing_support::loadQml(QStringLiteral("Assistant/AIChatDetailView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("assistant-welcome")));
    // Names count from 0, so this is the fourth suggestion.
    QQuickItem* last = findItem(item, QStringLiteral("welcomeSuggestion3"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_GT(last->height(), 30);
    // Read after the view has been shown, so warnings raised by then are covered too.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST(TypingStatus, KeywordFamiliesInOrder)
{
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    const QString help = QStringLiteral("Consultando guía y funciones de Cofrelo...");
    const QString goal = QStringLiteral("Diseñando objetivo de ahorro personalizado...");
    const QString history = QStringLiteral("Buscando movimientos en tu historial...");
    const QString viability = QStringLiteral("Analizando tu liquidez y flujo mensual...");
    const QString diagnosis = QStringLiteral("Revisando saldos de cuentas y tarjetas...");
    const QString objectives = QStringLiteral("Consultando avance de tus objetivos...");
    const QString plain = QStringLiteral("Pensando...");
    // Several prompts fit more than one family, and the order decides: asking how to create a goal
    // gives help, not the goal line. Matching also reaches inside words, so "metales" gets the
    // same line as "meta". Case does not matter, as "USO" shows.
    const std::pair<const char*, QString> cases[] = {
        { "", plain },
        { "¿Cómo USO la app?", help },
        { "¿Me conviene comprar en Costco?", viability },
        { "¿Cuánto gasté en Uber?", history },
        { "¿Cómo creo una meta?", help },
        { "Créame una meta", goal },
        { "Crea una meta", objectives },
        { "¿cuánto cuestan los metales?", objectives },
        { "debug", help },
        { "Dame un diagnóstico", diagnosis },
        { "Hola", plain },
    };
    // value(0) yields an empty string for an empty list, so a missing line fails the comparison
    // instead of reading out of bounds.
    for (const auto& [prompt, first] : cases)
        EXPECT_EQ(TypingIndicatorModel::statusSteps(QString::fromUtf8(prompt)).value(0), first) << prompt;
    // The number of lines depends on the prompt: four for a history question, three for the plain
    // sequence below.
    EXPECT_EQ(TypingIndicatorModel::statusSteps(QStringLiteral("¿Cuánto gasté en Uber?")).size(), 4);
    EXPECT_EQ(TypingIndicatorModel::statusSteps({}),
        (QStringList { plain, QStringLiteral("Organizando ideas..."), QStringLiteral("Redactando respuesta...") }));
    appLanguage.setLanguage(AppLanguage::System);
}

TEST(TypingStatus, LinesAdvanceToTheLastAndRestartWithANewPrompt)
{
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    TypingIndicatorModel model;
    model.setStepInterval(20);
    model.setUserPrompt(QStringLiteral("¿Cuánto gasté en Uber?"));
    EXPECT_EQ(model.stepIndex(), 0);
    // Three intervals of 20 ms, long enough for a running model to have moved.
    QTest::qWait(60);
    // Not running: nothing moves.
    EXPECT_EQ(model.stepIndex(), 0);
    model.setRunning(true);
    // Four lines make 3 the last index. The wait below covers four more intervals and shows that
    // the model stays there instead of wrapping round.
    QTRY_COMPARE_WITH_TIMEOUT(model.stepIndex(), 3, 1000);
    QTest::qWait(80);
    EXPECT_EQ(model.stepIndex(), 3);
    EXPECT_EQ(model.statusText(), QStringLiteral("Redactando respuesta..."));
    // The model is still running. The index drops to 0 within the call, then climbs again to 2,
    // the end of the three plain lines.
    model.setUserPrompt(QStringLiteral("Hola"));
    EXPECT_EQ(model.stepIndex(), 0);
    EXPECT_EQ(model.statusText(), QStringLiteral("Pensando..."));
    QTRY_COMPARE_WITH_TIMEOUT(model.stepIndex(), 2, 1000);
    appLanguage.setLanguage(AppLanguage::System);
}

} // namespace
