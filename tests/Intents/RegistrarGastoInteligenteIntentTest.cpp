/*
 * Drives the capture of a card purchase from loose parameters to a stored movement, its answer,
 * its notices and what follows the save. The tests on `WalletIntentTest` perform the intent inside
 * the test's process and read stored rows back through a second context. Those on `WalletHostTest`
 * start the host program and judge it by its exit code, its output, the arguments it hands to the
 * running app and the store they share. Sync and the call to open the review sheet come on later
 * event loop turns, so the tests wait before counting them. The category resolver is static state
 * of the intent, so it is cleared around each in-process test.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "App/AppFollowUps.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Intents/SaveFollowUps.h"
#include "Intents/WalletFixture.h"
#include "Language/Currency.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Json.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationResponse.h"
#include "Platform/SingleInstance.h"
#include "Platform/WidgetCenter.h"
#include "Support/DesktopNotificationService.h"
#include "Support/TestLanguage.h"
#include "Sync/FinanceSyncManager.h"

namespace {

using Intent = RegistrarGastoInteligenteIntent;

// The last separator decides. Three digits after a lone dot or comma make it a thousands mark
// ("1.234" is 1234), one or two make it a decimal mark ("12,5" is 12.5), and where both signs
// occur the later one is the decimal mark. Zero counts as no amount, so "0.00" gives nothing and
// "0 y 25" goes on to 25.
TEST(WalletAmountReader, TheAmountATextHoldsByTheOneNumberRule)
{
    struct Case {
        QString text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { QStringLiteral("$1,234.56"), 1234.56 },
        { QStringLiteral("1.234,56"), 1234.56 },
        { QStringLiteral("12,5"), 12.5 },
        { QStringLiteral("1,234"), 1234 },
        { QStringLiteral("1.234"), 1234 },
        { QStringLiteral("4.250"), 4250 },
        { QStringLiteral("1 250"), 1250 },
        { QStringLiteral("89,90"), 89.9 },
        { QStringLiteral("1,234.50"), 1234.5 },
        { QStringLiteral("1.234,50"), 1234.5 },
        { QStringLiteral("3 mil"), 3000 },
        { QStringLiteral("doscientos pesos"), 200 },
        { QStringLiteral("1.2.3"), std::nullopt },
        { QStringLiteral("1234,56"), 1234.56 },
        { QStringLiteral("0.00"), std::nullopt },
        { QStringLiteral("sin cifras"), std::nullopt },
        { QStringLiteral("0 y 25"), 25 },
        { QStringLiteral("Pago 250.00"), 250 },
        { QStringLiteral("€ 1.234.567,8"), 1234567.8 },
        { QStringLiteral("£12"), 12 },
        { QStringLiteral("Total 1500"), 1500 },
        { QStringLiteral("7-Eleven"), 7 },
        { QStringLiteral("12345678"), 12345678 },
        { QString(), std::nullopt },
    };
    for (const Case& c : cases) {
        const auto got = Intent::amountInText(c.text);
        // Compared before the value is read, as dereferencing an empty optional is undefined; a
        // mismatch ends the test at that row.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text.toStdString();
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text.toStdString();
        }
    }
}

// Runs the intent against the fixture's store with the save follow-ups attached, and counts how
// often the review sheet is asked for.
class WalletIntentTest : public WalletFixture {
protected:
    WalletIntentTest()
    {
        // The intent reaches the store through `sharedStore`, so it has to hold this test's
        // container before the first run.
        sharedStore.adopt(container.get());
        // The program's follow-ups of the intent's saves.
        AppFollowUps::wire(notifications);
        new SaveFollowUps(engine, notifications, search, donations, sync, ctx());
        // With no resolver a purchase gets no category, which is the starting point the tests on
        // missing categories count on.
        Intent::setCategoryResolver({});
        // No watch sync or review post left over from another test.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 1000));
        // Lets posts that are already queued go by before the observer is added, so `openReviews`
        // counts this test's posts alone.
        QTest::qWait(5);
        reviewPosts = board.addObserver(
            QStringLiteral("OpenPendingWalletReviews"), [this](const Notification&) { ++openReviews; });
    }
    ~WalletIntentTest() override
    {
        // A resolver set by `categoriseAs` holds a pointer to a category of this test's store;
        // left in place, it would hand the next test a dangling pointer.
        Intent::setCategoryResolver({});
    }

    // Each call builds a new intent, so no parameter carries over from the run before. An argument
    // left out stays `nullopt`, which is not the same input as an empty text or a zero.
    IntentOutcome run(std::optional<double> amount, std::optional<QString> merchant, std::optional<QString> card = std::nullopt,
        std::optional<QString> category = std::nullopt)
    {
        Intent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.setNotificationCenter(notificationCenter);
        intent.setMessageBoard(board);
        intent.amount = amount;
        intent.merchant = merchant;
        intent.cardName = card;
        intent.category = category;
        return intent.perform();
    }
    // Reads through `reader`, not through the `ctx()` that the tests set up with, so a row has to
    // have been saved to be found here.
    QList<FinanceTransaction*> stored() { return reader->fetch<FinanceTransaction>(); }
    // Categorises every purchase as `found`.
    void categoriseAs(TransactionCategory* found)
    {
        // The pointer is captured by value, so the category must outlive the runs that use it. The
        // resolver ignores merchant and category word; a null `found` leaves the purchase without
        // a category.
        Intent::setCategoryResolver([found](const std::optional<QString>&, const QString&, ModelContext&) {
            return Intent::CategoryMatch { found, true };
        });
    }

    // Member initialisers run after the base fixture's constructor and before this class's
    // constructor body, so the store is already open when this context is made.
    std::unique_ptr<ModelContext> reader = fresh();
    ObserverToken reviewPosts;
    int openReviews = 0;
};

// The merchant text is searched for a number when the amount is absent or zero. If the amount came
// from it, a text of 10 characters such as "Total 1500" is dropped as merchant, while the 11 of
// "Pago 250.00" are kept. With a real amount given, the text is left whole, digits included.
TEST_F(WalletIntentTest, MerchantTextsAndTheAmountTheyHold)
{
    struct Case {
        std::optional<double> amount;
        QString merchant;
        double expectedAmount;
        QString expectedMerchant;
    };
    // The rows share one store, so each adds a movement to those of the rows before it.
    const Case cases[] = {
        { std::nullopt, QStringLiteral("Pago 250.00"), 250, QStringLiteral("Pago 250.00") }, // 11 characters stay the merchant
        { std::nullopt, QStringLiteral("$250"), 250, QString() },
        { 0, QStringLiteral("Total 1500"), 1500, QString() },
        { std::nullopt, QStringLiteral("Cafe 24"), 24, QString() },
        { 99, QStringLiteral("Cafe Luna"), 99, QStringLiteral("Cafe Luna") },
        { 99, QStringLiteral("Gate 0"), 99, QStringLiteral("Gate 0") },
        { 120, QStringLiteral("Tienda 3000 norte"), 120, QStringLiteral("Tienda 3000 norte") },
        { 5, QStringLiteral("   "), 5, QString() },
        // With the amount given, a merchant holding a digit is the merchant; without, its number
        // is the amount.
        { 5, QStringLiteral("7-Eleven"), 5, QStringLiteral("7-Eleven") },
        { 48, QStringLiteral("Oxxo 2"), 48, QStringLiteral("Oxxo 2") },
        { 180, QStringLiteral("Cine 3D"), 180, QStringLiteral("Cine 3D") },
        { std::nullopt, QStringLiteral("7-Eleven"), 7, QString() },
    };
    for (const Case& c : cases) {
        const auto outcome = run(c.amount, c.merchant);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        // The purchase just captured is taken as the last one fetched; earlier rows' purchases
        // come before it.
        FinanceTransaction* t = ctx().fetch<FinanceTransaction>().last();
        EXPECT_DOUBLE_EQ(t->totalAmount, c.expectedAmount) << c.merchant.toStdString();
        EXPECT_EQ(t->rawMerchantName, c.expectedMerchant) << c.merchant.toStdString();
        EXPECT_EQ(t->ticketStoreName, c.expectedMerchant);
        // The title is the one field with a fallback: the raw merchant and the ticket's store stay
        // empty, so an unknown merchant can still be told from a real name.
        EXPECT_EQ(t->title, c.expectedMerchant.isEmpty() ? QStringLiteral("Compra capturada") : c.expectedMerchant);
    }
}

// The capture's answer and notice name exactly what the purchase still lacks.
// A capture that sends its amount as text is read as the chat and the home bar read a figure;
// a text with no amount is refused in the app's language and writes nothing.
TEST_F(WalletIntentTest, AnAmountSentAsTextIsReadByTheOneNumberRule)
{
    struct Case {
        std::optional<double> amount;
        const char* merchant;
        double expected;
    };
    // A zero amount is handled like a missing one: { 0, "$4.250" } falls through to the text,
    // where three digits after the dot make it 4250.
    const Case read[] = {
        { std::nullopt, "1.234,50", 1234.5 },
        { std::nullopt, "1,234.50", 1234.5 },
        { std::nullopt, "89,90", 89.9 },
        { std::nullopt, "4.250", 4250 },
        { std::nullopt, "1 250", 1250 },
        { 0, "$4.250", 4250 },
        { 0, "Total 12.500", 12500 },
    };
    for (const Case& c : read) {
        const auto outcome = run(c.amount, QString::fromUtf8(c.merchant));
        ASSERT_TRUE(outcome.ok()) << c.merchant << ": " << outcome.error.toStdString();
        EXPECT_DOUBLE_EQ(double(ctx().fetch<FinanceTransaction>().last()->totalAmount), c.expected) << c.merchant;
    }
    // Counted after the readable rows have been saved, so the check at the end of the test speaks
    // for the refused texts alone.
    const qsizetype saved = stored().size();
    testing_support::TestLanguage appLanguage;
    // Texts with no usable number: no digits at all, a grouping that fits no number, or a figure
    // of zero.
    const char* const junk[] = { "abc", "1.2.3", "--", "0,00", "$" };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        for (const char* text : junk) {
            const auto outcome = run(std::nullopt, QString::fromUtf8(text));
            EXPECT_FALSE(outcome.ok()) << text;
            // The language changes between runs in one process, so the error must be looked up
            // when the intent is performed and not kept from an earlier run.
            EXPECT_EQ(outcome.error, language == AppLanguage::Spanish ? QStringLiteral("Falta el monto del gasto.")
                                                                      : QStringLiteral("The expense's amount is missing."))
                << text;
        }
    }
    appLanguage.setLanguage(AppLanguage::System);
    EXPECT_EQ(stored().size(), saved);
}

// Account, merchant and category can each be missing on their own. The card decides the account
// ("Visa Débito" is mapped, "Otra" is not), the resolver decides the category, and the verb must
// agree in number: "falta" for one thing, "faltan" for two.
TEST_F(WalletIntentTest, TheNoticeNamesExactlyWhatIsMissing)
{
    FinanceAccount* debit = account(QStringLiteral("Débito"));
    mapping(QStringLiteral("Visa Débito"), debit);
    auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(ctx().save());
    const struct {
        const char* merchant;
        const char* card;
        bool categorised;
        const char* lacks;
    } cases[] = {
        { "Oxxo", "Visa Débito", false, "Oxxo con Débito; falta la categoría." },
        { "Oxxo", "Otra", true, "Oxxo; falta la cuenta." },
        { "Oxxo", "Otra", false, "Oxxo; faltan la cuenta y la categoría." },
        { "", "Visa Débito", false, "con Débito, sin comercio; faltan el comercio y la categoría." },
        { "", "Otra", true, ", sin comercio; faltan el comercio y la cuenta." },
    };
    for (const auto& c : cases) {
        categoriseAs(c.categorised ? food : nullptr);
        const auto outcome = run(10, QString::fromUtf8(c.merchant), QString::fromUtf8(c.card));
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        // A partial match, because the sentence also carries the amount, where to complete the
        // purchase and, for "Otra", a remark on the card.
        EXPECT_TRUE(outcome.result->dialog.contains(QString::fromUtf8(c.lacks))) << outcome.result->dialog.toStdString();
        // Notices of earlier rows are still pending, so the whole list is searched for this answer
        // and no position is assumed.
        bool noticed = false;
        for (const auto& r : notificationCenter.pendingRequests())
            noticed = noticed || r.content.body == outcome.result->dialog;
        EXPECT_TRUE(noticed) << c.lacks;
    }
}

TEST_F(WalletIntentTest, NewCardIsPendingWithItsNoticesInOrder)
{
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    // The spaces around the card name are deliberate: the answer and the stored row must both hold
    // the trimmed "Platino".
    const auto outcome = run(250, QStringLiteral("Cafe Luna"), QStringLiteral("  Platino "));
    ASSERT_TRUE(outcome.ok());
    const QString amount = Currency::format(250, QStringLiteral("USD"));
    EXPECT_EQ(outcome.result->value, QStringLiteral("Movimiento registrado para confirmación"));
    EXPECT_EQ(outcome.result->dialog,
        QStringLiteral("Guardé el gasto de %1 en Cafe Luna; faltan la cuenta y la categoría. Complétalo en Cofrelo, en «Revisar Movimientos». "
                       "No encontré la tarjeta «Platino» entre tus cuentas: la guardé para que la vincules a una.")
            .arg(amount));

    const auto movements = stored();
    ASSERT_EQ(movements.size(), 1);
    FinanceTransaction* t = movements[0];
    // A movement waiting for its account still has one, the review account, so `account` can be
    // read here; `needsAccountReview` is what marks it as unsettled.
    EXPECT_EQ(t->account->name, QStringLiteral("Por Revisar"));
    EXPECT_EQ(t->needsAccountReview, true);
    EXPECT_EQ(t->needsCategoryReview, true);
    EXPECT_EQ(t->rawCardName, QStringLiteral("Platino"));
    EXPECT_TRUE(t->isAutomated);
    EXPECT_EQ(t->type(), TransactionType::expense);
    // An exact match, which needs the clock to give the same instant at the capture and at this
    // line.
    EXPECT_EQ(t->date, Clock::now());
    // The review account was made in the base currency, and the movement takes it.
    EXPECT_EQ(t->currencyCode, QStringLiteral("USD"));

    const auto notices = notificationCenter.pendingRequests();
    // Asserted before indexing. The new card's notice has to come before the one on the purchase.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].identifier.startsWith(QStringLiteral("wallet_new_card_")));
    EXPECT_TRUE(notices[1].identifier.startsWith(QStringLiteral("wallet_pending_review_")));
    EXPECT_EQ(notices[1].content.title, QStringLiteral("Gasto capturado"));
    EXPECT_EQ(notices[1].content.body, outcome.result->dialog);
    // This entry is what lets a tap lead to the review; a confirmed purchase's notice carries
    // none.
    EXPECT_EQ(notices[1].content.userInfo,
        (QVariantMap { { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } }));
    EXPECT_TRUE(sync.hasPendingSync());
    // The review sheet is asked for on a later turn, once.
    EXPECT_EQ(openReviews, 0);
    // Runs the event loop so that the queued request can arrive; the zero just before shows that
    // it was not sent from within `perform`.
    QTest::qWait(10);
    EXPECT_EQ(openReviews, 1);

    // The same card again: no second new-card notice.
    ASSERT_TRUE(run(10, QStringLiteral("Cafe Luna"), QStringLiteral("Platino")).ok());
    // Two notices from the first run plus one review notice from this one make three.
    EXPECT_EQ(notificationCenter.pendingRequests().size(), 3);
}

// The settled case: a mapped card and a category found leave both review flags false, send one
// confirming notice and do not ask for the review sheet.
TEST_F(WalletIntentTest, LinkedCardAndKnownMerchantAreConfirmed)
{
    // The account is in EUR while the base currency below is USD, so the test can tell which of
    // the two the movement takes.
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, QStringLiteral("EUR"));
    mapping(QStringLiteral("Oro"), debit);
    auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(ctx().save());
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    categoriseAs(food);

    // The resolver set above answers without looking at its arguments, so "Food" has no part in
    // the category chosen.
    const auto outcome = run(42.5, QStringLiteral("Cafe Luna"), QStringLiteral("Oro"), QStringLiteral("Food"));
    ASSERT_TRUE(outcome.ok());
    const QString amount = Currency::format(42.5, QStringLiteral("EUR"));
    EXPECT_EQ(outcome.result->value, QStringLiteral("Movimiento registrado exitosamente"));
    EXPECT_EQ(outcome.result->dialog, QStringLiteral("Gasto de %1 en Cafe Luna registrado en Débito (Comida).").arg(amount));
    FinanceTransaction* t = stored().first();
    EXPECT_EQ(t->needsAccountReview, false);
    EXPECT_EQ(t->needsCategoryReview, false);
    EXPECT_EQ(t->currencyCode, QStringLiteral("EUR")) << "the account's currency, not the base currency";
    EXPECT_EQ(t->category->name, QStringLiteral("Comida"));
    const auto notices = notificationCenter.pendingRequests();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].identifier.startsWith(QStringLiteral("wallet_confirmed_")));
    EXPECT_EQ(notices[0].content.body, QStringLiteral("Cafe Luna por %1 cargado a Débito (Comida).").arg(amount));
    EXPECT_TRUE(notices[0].content.userInfo.isEmpty());
    // The same wait as where the sheet is expected, so a late request would be seen before the
    // count is checked.
    QTest::qWait(10);
    EXPECT_EQ(openReviews, 0);

    // No amount is refused, even with its account and category known.
    const auto none = run(std::nullopt, QStringLiteral("Cafe Luna"), QStringLiteral("Oro"));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error, QStringLiteral("Falta el monto del gasto."));
    EXPECT_EQ(notificationCenter.pendingRequests().size(), 1);
    EXPECT_EQ(stored().size(), 1);
}

// What waits is said in the answer and the notice alike: the amount, the merchant and the
// linked account, what is missing and where it is completed.
TEST_F(WalletIntentTest, LinkedCardWithUnknownMerchantWaitsForItsCategory)
{
    // Only the card is mapped; the resolver was cleared by the constructor, so the category is the
    // one thing left open.
    mapping(QStringLiteral("Oro"), account(QStringLiteral("Débito")));
    ASSERT_TRUE(ctx().save());
    const auto outcome = run(80, QStringLiteral("Tienda Nueva"), QStringLiteral("Oro"));
    ASSERT_TRUE(outcome.ok());
    FinanceTransaction* t = stored().first();
    EXPECT_EQ(t->needsAccountReview, false);
    EXPECT_EQ(t->needsCategoryReview, true);
    EXPECT_EQ(t->account->name, QStringLiteral("Débito"));
    const QString amount = Currency::format(80, QStringLiteral("MXN"));
    EXPECT_EQ(outcome.result->dialog,
        QStringLiteral("Guardé el gasto de %1 en Tienda Nueva con Débito; falta la categoría. Complétalo en Cofrelo, en «Revisar Movimientos».").arg(amount));
    const auto notices = notificationCenter.pendingRequests();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].content.title, QStringLiteral("Gasto capturado"));
    EXPECT_EQ(notices[0].content.body, outcome.result->dialog);
    QTest::qWait(10);
    EXPECT_EQ(openReviews, 1);

    // No merchant at all: that is missing too.
    const auto bare = run(80, std::nullopt, QStringLiteral("Oro"));
    // With no merchant the sentence changes from "el gasto" to "un gasto", says "sin comercio" and
    // counts the merchant among the missing things.
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare.result->dialog,
        QStringLiteral("Guardé un gasto de %1 con Débito, sin comercio; faltan el comercio y la categoría. Complétalo en Cofrelo, en «Revisar Movimientos».").arg(amount));
}

TEST_F(WalletIntentTest, TheMerchantEngineFilesTheCapture)
{
    mapping(QStringLiteral("Oro"), account(QStringLiteral("Débito")));
    ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ctx().insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
    ASSERT_TRUE(ctx().save());
    // Replaces the cleared static resolver with the merchant engine; the fixture's destructor
    // takes it out again.
    Intent::useMerchantCategoryEngine();

    ASSERT_TRUE(run(120, QStringLiteral("UBER *TRIP"), QStringLiteral("Oro")).ok());
    // An unknown merchant leaves the choice to the Wallet's category word.
    ASSERT_TRUE(run(45, QStringLiteral("Tienda Nueva"), QStringLiteral("Oro"), QStringLiteral("Transit")).ok());
    ASSERT_TRUE(run(30, QStringLiteral("Tienda Nueva"), QStringLiteral("Oro")).ok());
    // Rows are reduced to names and sorted, so fetch order does not matter. "-" stands for no
    // category and sorts before the letters: the Uber trip and the "Transit" word both give
    // "Transporte", the last run gives "-".
    QStringList filed;
    for (FinanceTransaction* t : stored())
        filed.append(t->category ? t->category->name : QStringLiteral("-"));
    filed.sort();
    EXPECT_EQ(filed, QStringList({ QStringLiteral("-"), QStringLiteral("Transporte"), QStringLiteral("Transporte") }));
}

// A card of spaces alone trims to nothing and is treated as no card: the purchase waits for
// review, but there is no card to announce as new.
TEST_F(WalletIntentTest, BlankCardIsKeptEmptyAndNeverNew)
{
    ASSERT_TRUE(run(15, QStringLiteral("Farmacia Central"), QStringLiteral("   ")).ok());
    EXPECT_EQ(stored().first()->rawCardName, QString());
    const auto notices = notificationCenter.pendingRequests();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].identifier.startsWith(QStringLiteral("wallet_pending_review_")));
}

// Each row spoils one value and leaves the others valid, so a refusal can come from that value
// alone: not a number, infinite, negative, too large, too long, or holding a control character or
// a line break.
TEST_F(WalletIntentTest, RefusedParametersWriteNothing)
{
    struct Case {
        std::optional<double> amount;
        QString merchant;
        QString card;
    };
    const Case cases[] = {
        { std::numeric_limits<double>::quiet_NaN(), QStringLiteral("Cafe"), QStringLiteral("Oro") },
        { std::numeric_limits<double>::infinity(), QStringLiteral("Cafe"), QStringLiteral("Oro") },
        { -5, QStringLiteral("Cafe"), QStringLiteral("Oro") },
        { 2e12, QStringLiteral("Cafe"), QStringLiteral("Oro") },
        { 10, QString(501, QLatin1Char('a')), QStringLiteral("Oro") },
        { 10, QStringLiteral("Cafe"), QStringLiteral("Oro\u0007") },
        { 10, QStringLiteral("Ca\nfe"), QStringLiteral("Oro") },
    };
    for (const Case& c : cases) {
        const auto outcome = run(c.amount, c.merchant, c.card);
        EXPECT_FALSE(outcome.ok());
        EXPECT_FALSE(outcome.error.isEmpty());
    }
    // The table has no column for the category word, so its length limit is tried on its own.
    EXPECT_FALSE(run(10, QStringLiteral("Cafe"), QStringLiteral("Oro"), QString(600, QLatin1Char('c'))).ok());
    EXPECT_TRUE(stored().isEmpty());
    // "Oro" is unknown here, so a capture that got as far as the card would leave a mapping and a
    // review account behind; empty lists show that the values are checked before anything is
    // written.
    EXPECT_TRUE(reader->fetch<WalletCardMapping>().isEmpty());
    EXPECT_TRUE(reader->fetch<FinanceAccount>().isEmpty());
    EXPECT_TRUE(notificationCenter.pendingRequests().isEmpty());
    EXPECT_FALSE(sync.hasPendingSync());
}

TEST_F(WalletIntentTest, FailedSaveAnswersWithAnErrorAndAnnouncesNothing)
{
    mapping(QStringLiteral("Oro"), account(QStringLiteral("Débito")));
    // The reader belongs to the store that is about to be reopened, so it is dropped first and
    // made anew afterwards; `sharedStore` also has to be given the reopened container.
    reader.reset();
    reopenReadOnly();
    reader = fresh();
    sharedStore.adopt(container.get());
    // The setup's own sync goes first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 1000));
    const auto outcome = run(80, QStringLiteral("Tienda Nueva"), QStringLiteral("Oro"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error, QStringLiteral("No se pudo registrar el gasto. Inténtalo de nuevo."));
    // Nothing may stay pending after the failure, or a later save on this context would write the
    // refused purchase.
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_TRUE(ctx().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(notificationCenter.pendingRequests().isEmpty());
    EXPECT_FALSE(sync.hasPendingSync());
    QTest::qWait(10);
    EXPECT_EQ(openReviews, 0);
    // A new card fails in the card step already.
    EXPECT_FALSE(run(80, QStringLiteral("Tienda Nueva"), QStringLiteral("Platino")).ok());
    EXPECT_TRUE(notificationCenter.pendingRequests().isEmpty());
}

// The host passes parameters as text. Numbers are read strictly here, with a dot for decimals and
// nothing else around them, unlike the free reading of a merchant text: "12,5" and "doce" are
// refused, and so is "1e400", which is beyond a double's range.
TEST_F(WalletIntentTest, TheHostSetsTypedParameters)
{
    Intent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    QString error;
    EXPECT_TRUE(intent.setParameter(QStringLiteral("amount"), QStringLiteral("12.5"), &error));
    EXPECT_EQ(intent.amount, 12.5);
    EXPECT_TRUE(intent.setParameter(QStringLiteral("cardName"), QStringLiteral(" Oro "), &error));
    // The text is stored as given; the trimming seen in the other tests happens when the intent is
    // performed.
    EXPECT_EQ(intent.cardName, QStringLiteral(" Oro "));
    for (const char* bad : { "nan", "inf", "12,5", "", "1e400", "doce" }) {
        EXPECT_FALSE(intent.setParameter(QStringLiteral("amount"), QString::fromLatin1(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(intent.setParameter(QStringLiteral("cuenta"), QStringLiteral("x"), &error));
    const auto names = intent.parameters();
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[3].title, QStringLiteral("Tarjeta o Pase"));
}

// Runs the intent in the host's own process, so results are seen through its output, the hand-offs
// and the store.
class WalletHostTest : public HostFixture {
protected:
    // Picks the notice identifiers out of the host's error output, in printed order. A line
    // "Notification due (...): wallet_new_card_1 | ..." is cut after its first ": " and then
    // before " | ", which leaves "wallet_new_card_1". Both languages' wording is matched.
    QStringList dueNotices(const QString& log)
    {
        QStringList out;
        for (const QString& line : log.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Notification due")) || line.contains(QStringLiteral("Notificación para ahora")))
                out.append(line.section(QStringLiteral(": "), 1).section(QStringLiteral(" | "), 0, 0));
        return out;
    }
};

TEST_F(WalletHostTest, WalletActionThroughTheHost)
{
    const QString wallet = Intent::staticTypeName();
    const Run first = host({ QStringLiteral("run"), wallet, QStringLiteral("amount=250"), QStringLiteral("merchant=Cafe Luna"),
        QStringLiteral("cardName=Platino") });
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString() << first.out.toStdString();
    // The whole standard output must parse as one JSON value, so notices and errors have to go to
    // the error output.
    const auto result = OrderedJson::parse(first.out.toStdString());
    EXPECT_EQ(result["value"], "Movimiento registrado para confirmación");
    EXPECT_EQ(QString::fromStdString(result["dialog"].get<std::string>()),
        QStringLiteral("Guardé el gasto de %1 en Cafe Luna; faltan la cuenta y la categoría. Complétalo en Cofrelo, en «Revisar Movimientos». "
                       "No encontré la tarjeta «Platino» entre tus cuentas: la guardé para que la vincules a una.")
            .arg(Currency::format(250, QStringLiteral("MXN"))));
    // Both notices were delivered before the host left, the new card's first.
    const QStringList due = dueNotices(first.err);
    ASSERT_EQ(due.size(), 2) << first.err.toStdString();
    EXPECT_TRUE(due[0].startsWith(QStringLiteral("wallet_new_card_")));
    EXPECT_TRUE(due[1].startsWith(QStringLiteral("wallet_pending_review_")));
    EXPECT_TRUE(notificationCenter.pendingRequests().isEmpty());
    // The running app merges the movement, then opens the review sheet once.
    EXPECT_EQ(handOffs, (QList<QStringList> { { QStringLiteral("--store-changed") }, { QStringLiteral("--open-pending-wallet-reviews") } }));
    // The data-changed hook ran: the widgets were asked to reload.
    EXPECT_TRUE(QFile::exists(WidgetCenter::reloadStampPath()));

    // The movement was written by another process; this context has to refresh before it can fetch
    // it, and true says that a change was found.
    ASSERT_TRUE(ctx().refreshIfStoreChanged());
    const auto movements = ctx().fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 1);
    EXPECT_EQ(movements[0]->rawCardName, QStringLiteral("Platino"));
    EXPECT_EQ(movements[0]->needsAccountReview, true);
    EXPECT_EQ(movements[0]->totalAmount, 250);

    // Bad parameters: an error, and the store stays as it was.
    handOffs.clear();
    for (const QStringList& bad : { QStringList { QStringLiteral("amount=nan") }, QStringList { QStringLiteral("amount=-3") },
             QStringList { QStringLiteral("merchant=") + QString(501, QLatin1Char('m')) }, QStringList { QStringLiteral("color=red") } }) {
        // A refused run exits with 1, prints nothing on standard output and gives its reason on
        // the error output, so a caller never takes an error for a result.
        const Run refused = host(QStringList { QStringLiteral("run"), wallet } + bad);
        EXPECT_EQ(refused.exitCode, 1) << bad.join(' ').left(40).toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Error: ")));
    }
    // False means that the store has not changed since the refresh above, so none of the refused
    // runs wrote to it.
    EXPECT_FALSE(ctx().refreshIfStoreChanged());
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 1);
    EXPECT_TRUE(handOffs.isEmpty());
    EXPECT_EQ(host({ QStringLiteral("run"), QStringLiteral("NoSuchIntent") }).exitCode, 1);
}

// The notices the host prints for want of a desktop service are in the app's language.
TEST_F(WalletHostTest, TheHostPrintsItsNoticesInTheAppsLanguage)
{
    const struct {
        AppLanguage language;
        const char* line;
    } cases[] = {
        { AppLanguage::Spanish, "Notificación para ahora (no hay servicio de notificaciones del escritorio): wallet_pending_review_" },
        { AppLanguage::English, "Notification due (no desktop notification service): wallet_pending_review_" },
    };
    for (const auto& c : cases) {
        // Set in the test's process, yet it must take effect in the host started next.
        appLanguage.setLanguage(c.language);
        const Run run = host({ QStringLiteral("run"), Intent::staticTypeName(), QStringLiteral("amount=25"), QStringLiteral("merchant=Cafe Luna") });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.line))) << run.err.toStdString();
        // Checked both ways: the English wording must be there in the English run and absent from
        // the Spanish one.
        EXPECT_EQ(run.err.contains(QStringLiteral("Notification due")), c.language == AppLanguage::English) << run.err.toStdString();
    }
    appLanguage.setLanguage(AppLanguage::System);
}

// The host's capture notices, shown by a desktop service on the test's own bus: a tap on either,
// after the host has left, reaches the running app once as a response that opens the review.
TEST_F(WalletHostTest, ATapOnTheHostsNoticeOpensTheAppAtTheReviewAfterTheHostLeft)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral(COFRELO_APP_BINARY)).isExecutable()) << "the app's program is not built";
    // A bus of the test's own, so the notices go to the service below and not to the desktop of
    // whoever runs the tests.
    testing_support::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon to start a private bus";
    QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
    testing_support::DesktopNotificationService service;
    // Announcing "actions" tells senders that this service can report a tap; the "default" action
    // is the one for a tap on the notice itself.
    service.capabilities = { QStringLiteral("body"), QStringLiteral("actions") };
    ASSERT_TRUE(service.serveOn(desktop));
    const auto closeAll = [&] {
        // Closing a notice ends the watcher it left behind.
        for (uint id = 41; id <= 40 + uint(service.shown.size()); ++id) {
            QDBusMessage closed = QDBusMessage::createSignal(QString::fromLatin1(service.path), QString::fromLatin1(service.service),
                QStringLiteral("NotificationClosed"));
            // In the desktop notification standard, reason 2 means that the user dismissed the
            // notice.
            closed.setArguments({ id, uint(2) });
            desktop.send(closed);
        }
        QTest::qWait(300);
    };

    const Run run = host({ QStringLiteral("run"), Intent::staticTypeName(), QStringLiteral("amount=250"), QStringLiteral("merchant=Cafe Luna"),
                             QStringLiteral("cardName=Platino") },
        bus.address);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("no watcher could be started"))) << run.err.toStdString();
    // Each notice is shown by a process of its own, which outlives the host.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() >= 2; }, 15000)) << run.err.toStdString();
    // A further wait after the second notice, so that a surplus third one would break the exact
    // count.
    QTest::qWait(300);
    ASSERT_EQ(service.shown.size(), 2) << run.err.toStdString();

    for (const uint id : { uint(41), uint(42) }) {
        // Two separate processes show the notices, so either may get id 41; the title tells which
        // one this is.
        const bool review = service.shown[int(id) - 41].summary == QStringLiteral("Gasto capturado");
        EXPECT_EQ(service.shown[int(id) - 41].actions.mid(0, 2), (QStringList { QStringLiteral("default"), QStringLiteral("Abrir") }));
        handOffs.clear();
        // The tap is sent again on each pass until a hand-off arrives, for up to 15 seconds, so
        // the test does not depend on how soon the watching process listens.
        const bool answered = QTest::qWaitFor(
            [&] {
                // Told only to the process that showed it.
                service.invoke(desktop, id, QStringLiteral("default"));
                QTest::qWait(200);
                return !handOffs.isEmpty();
            },
            15000);
        ASSERT_TRUE(answered) << "no response reached the app for notice " << id << "\n" << run.err.toStdString();
        // Leaves time for a second response to the same tap, which the count below would catch.
        QTest::qWait(300);
        ASSERT_EQ(handOffs.size(), 1) << "answered once";
        const QStringList& response = handOffs.first();
        // The response has three parts: the fixed argument, the notice's identifier and its
        // encoded content. The last two are parsed back as the app would do.
        ASSERT_EQ(response.size(), 3);
        EXPECT_EQ(response[0], NotificationResponse::argument);
        EXPECT_TRUE(response[1].startsWith(review ? QStringLiteral("wallet_pending_review_") : QStringLiteral("wallet_new_card_")))
            << response[1].toStdString();
        const auto parsed = NotificationResponse::parse(response[1], response[2]);
        ASSERT_TRUE(parsed);
        // What the app's handler routes to the review sheet.
        EXPECT_TRUE(notifications.userNotificationCenterDidReceive(parsed->userInfo, board)) << response[2].toStdString();
    }
    // Done last, as a notice's watcher has to be alive while the loop sends its taps.
    closeAll();
}

} // namespace
