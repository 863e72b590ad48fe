#include <gtest/gtest.h>

#include <QQuickItem>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Gui/HomeBarJourney.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/FinanceDashboardViewModel.h"

using testing_support::GuiDriver;

namespace {

struct JourneySentence {
    const char* input;
    bool english;
    TransactionType type;
    const char* origin;
    const char* destination; // empty: none
    const char* category; // empty: none
    int daysBack;
    const char* title;
    const char* originalCurrency; // empty: said in the account's pesos
};

// A case is named by its sentence: its test's name stays the same from build to build.
void PrintTo(const JourneySentence& sentence, std::ostream* out)
{
    *out << sentence.input;
}

// The movements as a person types them, read alike on the home bar and in the chat.
const JourneySentence journeySentences[] = {
    { "moví 80 del banco al efectivo", false, TransactionType::transfer, "Banco Nómina", "Efectivo", "", 0, "Transferencia", "" },
    { "gasté 15 euros en libros", false, TransactionType::expense, "Efectivo", "", "", 0, "Libros", "EUR" },
    { "ayer pagué 1,250.50 pesos de luz con nomina", false, TransactionType::expense, "Banco Nómina", "", "Servicios", 1, "Luz", "" },
    { "saqué 300 del banco", false, TransactionType::transfer, "Banco Nómina", "Efectivo", "", 0, "Transferencia", "" },
    { "mandé 250 de ahorro para efectivo", false, TransactionType::transfer, "Ahorro", "Efectivo", "", 0, "Transferencia", "" },
    { "spent 12 usd on uber", true, TransactionType::expense, "Efectivo", "", "Transporte", 0, "Uber", "USD" },
    { "transfer 60 from Efectivo to Ahorro", true, TransactionType::transfer, "Efectivo", "Ahorro", "", 0, "Transfer", "" },
};

void seedSentenceStore(GuiDriver& gui)
{
    ModelContext& store = gui.store();
    store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 1000));
    store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 5000));
    store.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 5000));
    store.insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    store.insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
    store.insert(new TransactionCategory(QStringLiteral("Servicios"), TransactionType::expense));
    ASSERT_TRUE(store.save());
}

// The movement stored since `before`, or null.
FinanceTransaction* movementStoredSince(ModelContext& store, const QList<FinanceTransaction*>& before)
{
    for (FinanceTransaction* t : store.fetch<FinanceTransaction>())
        if (!before.contains(t))
            return t;
    return nullptr;
}

void expectTheMovementMeant(const FinanceTransaction& t, const JourneySentence& c)
{
    EXPECT_EQ(t.type(), c.type);
    EXPECT_EQ(t.title.get().toStdString(), c.title);
    ASSERT_NE(t.account.get(), nullptr);
    EXPECT_EQ(t.account->name.get().toStdString(), c.origin);
    EXPECT_EQ(t.destinationAccount.get() ? t.destinationAccount->name.get().toStdString() : std::string(), c.destination);
    EXPECT_EQ(t.category.get() ? t.category->name.get().toStdString() : std::string(), c.category);
    const Calendar calendar = Calendar::current();
    EXPECT_EQ(calendar.dayKey(t.date), calendar.dayKey(calendar.addingDays(-c.daysBack, Clock::now())));
    EXPECT_EQ(t.originalCurrency.get().value_or(QString()).toStdString(), c.originalCurrency);
    EXPECT_EQ(t.currencyCode.get(), std::optional(QStringLiteral("MXN")));
}

// Opens the app on the sentences' store in one language and types `text` on the home bar;
// `screen` is the home screen.
void typeOnTheHomeBar(GuiDriver& gui, bool english, const QString& text, FinanceDashboardViewModel*& screen)
{
    gui.language().setLanguage(english ? AppLanguage::English : AppLanguage::Spanish);
    seedSentenceStore(gui);
    gui.open();
    screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);
    testing_support::sendFromKeyboardBar(gui, *screen, text);
}

} // namespace

class TypedSentencesJourney : public ::testing::TestWithParam<JourneySentence> {};

// Each sentence typed on the home bar opens the movement editor, whose save stores what it
// means; typed in a new chat, its proposal's confirmation stores the same movement, field by
// field, in Spanish and in English.
TEST_P(TypedSentencesJourney, TheHomeBarAndTheChatStoreTheSameMovement)
{
    const JourneySentence& c = GetParam();
    GuiDriver gui;
    ModelContext& store = gui.store();
    FinanceDashboardViewModel* screen = nullptr;

    // The home bar, its editor and its save.
    ASSERT_NO_FATAL_FAILURE(typeOnTheHomeBar(gui, c.english, QString::fromUtf8(c.input), screen));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000))
        << "the movement editor did not open";
    GuiDriver::settle();
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    gui.click(save);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return store.fetch<FinanceTransaction>().size() == 1; })) << "nothing was saved";
    FinanceTransaction* fromHome = store.fetch<FinanceTransaction>().first();
    expectTheMovementMeant(*fromHome, c);

    // A new chat and its proposal's confirmation.
    const QList<FinanceTransaction*> before = store.fetch<FinanceTransaction>();
    testing_support::sendInANewChat(gui, QString::fromUtf8(c.input));
    ASSERT_NE(gui.waitForItem(QStringLiteral("proposalBlock"), 8000), nullptr) << "no proposal came back";
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(confirm, nullptr);
    gui.click(confirm);
    QQuickItem* accept = gui.waitForItem(QStringLiteral("acceptProposalsButton"));
    ASSERT_NE(accept, nullptr);
    gui.click(accept);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return movementStoredSince(store, before) != nullptr; })) << "the chat stored nothing";
    const FinanceTransaction& fromChat = *movementStoredSince(store, before);
    expectTheMovementMeant(fromChat, c);
    EXPECT_DOUBLE_EQ(fromChat.totalAmount, fromHome->totalAmount);
    EXPECT_EQ(fromChat.originalAmount.get(), fromHome->originalAmount.get());
    EXPECT_EQ(fromChat.hasReminders.get(), fromHome->hasReminders.get());
    EXPECT_EQ(fromChat.isFixed.get(), fromHome->isFixed.get());
    EXPECT_EQ(fromChat.installments.get(), fromHome->installments.get());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sentences, TypedSentencesJourney, ::testing::ValuesIn(journeySentences),
    [](const ::testing::TestParamInfo<JourneySentence>& info) { return "Sentence" + std::to_string(info.index); });

// A withdrawal whose origin no word tells opens the editor as a transfer into cash that
// cannot be saved until the person picks where the money came from.
TEST(TypedSentencesJourney, AWithdrawalWithoutItsOriginAsksForIt)
{
    GuiDriver gui;
    FinanceDashboardViewModel* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeOnTheHomeBar(gui, false, QStringLiteral("retiré 500 del cajero"), screen));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000))
        << "the movement editor did not open";
    GuiDriver::settle();
    ASSERT_TRUE(screen->presentation()->transactionConfig());
    EXPECT_EQ(screen->presentation()->transactionConfig()->type, TransactionType::transfer);
    EXPECT_EQ(screen->presentation()->transactionConfig()->originAccount, nullptr);
    ASSERT_NE(screen->presentation()->transactionConfig()->destinationAccount, nullptr);
    EXPECT_EQ(screen->presentation()->transactionConfig()->destinationAccount->name.get(), QStringLiteral("Efectivo"));
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    gui.screenshot(QStringLiteral("typed-withdrawal-asks-origin"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A sentence that names no kind opens the editor with no type chosen and the account and day it
// read; one click on "Gasto" chooses it, "Guardar" is enabled, and the save stores the expense on
// that account and day, with no category guessed.
TEST(TypedSentencesJourney, OneClickChoosesTheTypeOfAnUntypedSentenceAndKeepsWhatWasRead)
{
    GuiDriver gui;
    ModelContext& store = gui.store();
    FinanceDashboardViewModel* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeOnTheHomeBar(gui, false, QStringLiteral("ayer 3 400 de colegiatura con ahorro"), screen));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000))
        << "the movement editor did not open";
    GuiDriver::settle();
    ASSERT_TRUE(screen->presentation()->transactionConfig());
    EXPECT_FALSE(screen->presentation()->transactionConfig()->typeChosen);
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    QQuickItem* expense = gui.waitForItem(QStringLiteral("typeSegment_Gasto"));
    ASSERT_NE(expense, nullptr);
    gui.click(expense);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return save->isEnabled(); })) << "one click on \"Gasto\" did not choose it";
    gui.screenshot(QStringLiteral("typed-untyped-expense-chosen"));
    gui.click(save);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return store.fetch<FinanceTransaction>().size() == 1; })) << "nothing was saved";
    const FinanceTransaction& t = *store.fetch<FinanceTransaction>().first();
    EXPECT_EQ(t.type(), TransactionType::expense);
    ASSERT_NE(t.account.get(), nullptr);
    EXPECT_EQ(t.account->name.get(), QStringLiteral("Ahorro"));
    EXPECT_EQ(t.category.get(), nullptr);
    EXPECT_DOUBLE_EQ(t.totalAmount, 3400);
    EXPECT_EQ(t.title.get(), QStringLiteral("Colegiatura"));
    const Calendar calendar = Calendar::current();
    EXPECT_EQ(calendar.dayKey(t.date), calendar.dayKey(calendar.addingDays(-1, Clock::now())));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A sentence with a second amount, on the home bar, in both languages: no editor opens; the
// floating chat shows the person's sentence and the chat's question about its figures, and
// nothing is stored.
TEST(TypedSentencesJourney, ASentenceTheReaderAsksAboutShowsItsQuestionAndStoresNothing)
{
    struct Asked {
        const char* input;
        bool english;
    };
    for (const Asked& c : { Asked { "gasté 200 en comida y 50 en propina", false }, Asked { "spent 200 on food and 50 on tips", true } }) {
        SCOPED_TRACE(c.input);
        GuiDriver gui;
        ModelContext& store = gui.store();
        FinanceDashboardViewModel* screen = nullptr;
        ASSERT_NO_FATAL_FAILURE(typeOnTheHomeBar(gui, c.english, QString::fromUtf8(c.input), screen));
        QQuickItem* panel = gui.waitForItem(QStringLiteral("floatingChatPanel"), 5000);
        ASSERT_NE(panel, nullptr) << "no floating chat came up";
        // The reply names the amount it read, as the chat's question does.
        QQuickItem* question = nullptr;
        ASSERT_TRUE(GuiDriver::waitFor([&] {
            for (QQuickItem* item : GuiDriver::drawnInside(panel))
                if (item->objectName() == QLatin1String("replyText") && item->property("text").toString().contains(QStringLiteral("200.00")))
                    question = item;
            return question != nullptr;
        }, 5000)) << "the question was not shown";
        EXPECT_TRUE(testing_support::insideWindow(question));
        gui.screenshot(QStringLiteral("typed-second-amount-asks"));
        GuiDriver::settle();
        EXPECT_EQ(gui.item(QStringLiteral("amountInput")), nullptr) << "an editor opened";
        EXPECT_FALSE(screen->presentation()->transactionConfig());
        EXPECT_TRUE(store.fetch<FinanceTransaction>().isEmpty());
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}
