/*
 * Checks the review of captured purchases below the QML: the banner's count, the drafts a sheet
 * fills, and what confirming, discarding or editing leaves behind. A typical test adds purchases,
 * calls sheet(), which saves them, builds the view model and lets it appear so that the drafts are
 * filled, then changes drafts by purchase id and confirms. Results are read from the live objects,
 * from a second context on the same file and from dataChanges, which rises by one for a written
 * confirmation or discard and not for a refused or failed one. Two rules run through the cases: a
 * confirmation is written whole or not at all, and a card link learnt from one purchase can move
 * others that wait on the same card.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QSignalSpy>

#include "App/WalletCardMappingManager.h"
#include "Intents/AddTransactionIntent.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Language/ExchangeRateService.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Text.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Review/PendingWalletReviews/PendingPurchasesModel.h"
#include "Views/Review/PendingWalletReviews/PendingWalletBannerModel.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"
#include "Views/Review/ReviewAmountText.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using TT = TransactionType;
using AT = AccountType;

// Purchases come from purchase(), which adds them without saving; sheet() and perform() save
// whatever is outstanding before they go on. The remaining helpers read the sheet's cards and the
// file.
class WalletReview : public ReviewFixture {
protected:
    // A captured purchase as the Wallet capture stores it.
    FinanceTransaction* purchase(const QString& merchant, double amount, Date date, std::optional<bool> accountFlag = true,
        std::optional<bool> categoryFlag = true, FinanceAccount* in = nullptr, const QString& card = QStringLiteral("BBVA Azul"))
    {
        // Without a merchant, the title earlier versions stored.
        auto* t = add(new FinanceTransaction(merchant.isEmpty() ? QStringLiteral("Compra con Apple Pay") : merchant, amount, date, TT::expense,
            nullptr, in));
        // The raw name stays unset for an empty merchant, so such a purchase has neither a
        // merchant nor a title of its own.
        if (!merchant.isEmpty())
            t->rawMerchantName = merchant;
        t->rawCardName = card;
        // A capture: paid with a card, named or not.
        t->isAutomated = true;
        // Both flags are optional: unset, false and true are three different states, and the tests
        // use all of them.
        t->needsAccountReview = accountFlag;
        t->needsCategoryReview = categoryFlag;
        return t;
    }
    FinanceAccount* reviewAccount(const QString& name = QStringLiteral("Por Revisar")) { return reviewPlaceholder(name); }
    // Pass false to leave out appear() when a test reads the lists alone; with true the drafts
    // have been filled by the time it returns.
    std::unique_ptr<PendingWalletReviewsViewModel> sheet(bool shown = true)
    {
        saveSetup();
        auto vm = std::make_unique<PendingWalletReviewsViewModel>(context());
        ServicesLookup::hand(*vm, engine);
        if (shown)
            vm->appear();
        return vm;
    }
    static QString idOf(const FinanceTransaction* t) { return t->id.toString(QUuid::WithoutBraces).toUpper(); }
    using ReviewFixture::idOf;
    // Runs an intent on the saved set-up as the host does, with its parameters' texts.
    IntentOutcome perform(AppIntent& intent, std::initializer_list<std::pair<const char*, const char*>> parameters)
    {
        // The intent reaches the data through the shared store, so the set-up has to be saved
        // before the run.
        saveSetup();
        // The container is lent for this one run and taken back below, so the shared store keeps
        // no pointer to it once perform() returns.
        sharedStore.adopt(container.get());
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.setNotificationCenter(notificationCenter);
        intent.setMessageBoard(board);
        // Parameters go in as text by name, and one the intent does not accept fails here under
        // its own name.
        for (const auto& [name, value] : parameters)
            EXPECT_TRUE(intent.setParameter(QString::fromUtf8(name), QString::fromUtf8(value))) << name;
        const IntentOutcome outcome = intent.perform();
        sharedStore.adopt(nullptr);
        return outcome;
    }
    // The bar's confirmation and the card's of the sheet's first purchase.
    static std::vector<std::pair<const char*, std::function<bool()>>> bothConfirmations(PendingWalletReviewsViewModel& vm)
    {
        // Both lambdas refer to the caller's view model, which must outlive the returned list. The
        // first purchase is looked up when the second one runs, not when the list is built.
        return { { "all", [&vm] { return vm.confirmAll(); } },
            { "one", [&vm] { return vm.confirmReview(idOf(vm.pendingTransactions().first())); } } };
    }
    // The person picks the offered account of that name on every card that has none chosen.
    static void fileAllIn(PendingWalletReviewsViewModel& vm, const QString& name = QStringLiteral("BBVA"))
    {
        // Picks from the offered accounts, so a hidden account or the review placeholder cannot be
        // chosen this way. If no offered account has the name, nothing is chosen and the drafts
        // stay as they were.
        for (const FinanceAccount* a : vm.availableAccounts()) {
            if (a->name.get() != name)
                continue;
            // A draft that already has an account keeps it, such as one for a purchase already
            // filed in an account.
            for (const FinanceTransaction* t : vm.pendingTransactions())
                if (!vm.draft(t->id).accountId)
                    vm.chooseAccount(idOf(t), Text::uuidString(a->id));
        }
    }
    // The card of the purchase as the sheet shows it.
    static QVariantMap cardOf(const PendingWalletReviewsViewModel& vm, const QUuid& id)
    {
        // Goes through the list model by roles, as a delegate would. The map is a copy, so a test
        // asks again after each change; an id without a row gives an empty map.
        const QAbstractItemModel* model = vm.purchasesModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(PendingPurchasesModel::PurchaseIdRole).toUuid() == id)
                return model->index(row, 0).data(PendingPurchasesModel::CardRole).toMap();
        return {};
    }
    // What another reader of the file sees.
    struct Stored {
        // The movement and the lists below are fetched from this context, so it is kept with them
        // for as long as they are read.
        std::unique_ptr<ModelContext> reader;
        FinanceTransaction* movement = nullptr;
        QList<WalletCardMapping*> links;
        QList<MerchantCategoryRule*> rules;
    };
    // Opens a new context for each call, so unsaved changes in the fixture's own context cannot
    // pass for stored ones.
    Stored storedNow(const QUuid& id)
    {
        Stored s;
        s.reader = freshContext();
        s.movement = s.reader->fetchById<FinanceTransaction>(id);
        s.links = s.reader->fetch<WalletCardMapping>();
        s.rules = s.reader->fetch<MerchantCategoryRule>();
        return s;
    }
};

// Blanks at the ends are ignored and a single comma or dot is the decimal mark, so " 12,50 " reads
// as 12.5. Text with both marks, a blank inside, hexadecimal digits or a value that is not finite
// reads as no number; "1e999" is one of these, being too large for a double.
TEST(WalletAmountText, ReadsLocaleFreeFiniteNumbersOnly)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        { " 12,50 ", 12.5 }, { "1234.5", 1234.5 }, { "+3", 3 }, { "-2.5", -2.5 }, { "1e3", 1000 }, { "1.234,56", std::nullopt },
        { "", std::nullopt }, { "abc", std::nullopt }, { "inf", std::nullopt }, { "nan", std::nullopt }, { "1e999", std::nullopt },
        { "0x10", std::nullopt }, { "12 5", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReviewAmountText::readWalletAmount(QString::fromUtf8(c.text)), c.value) << c.text;
    // Written with a dot, two decimals and no grouping, a form that readWalletAmount takes back.
    EXPECT_EQ(ReviewAmountText::walletAmountText(1234.5), QStringLiteral("1234.50"));
    // Half a cent is shown as a whole one, not as "0.00".
    EXPECT_EQ(ReviewAmountText::walletAmountText(0.005), QStringLiteral("0.01"));
}

// A purchase counts when either flag is true; unset and false weigh the same. Of the six
// combinations four count, which is the number the text must show.
TEST_F(WalletReview, TheBannerCountsEitherFlagAndFollowsTheStore)
{
    const struct {
        std::optional<bool> account;
        std::optional<bool> category;
        bool counted;
    } cases[] = {
        { true, std::nullopt, true }, { std::nullopt, true, true }, { true, true, true }, { false, false, false },
        { std::nullopt, std::nullopt, false }, { false, true, true },
    };
    int expected = 0;
    for (const auto& c : cases) {
        purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 1), c.account, c.category);
        // Adds up the table's own column, so a new case changes the expected count by itself. The
        // text below has its 4 written out and must be changed along with it.
        expected += c.counted ? 1 : 0;
    }
    saveSetup();
    PendingWalletBannerModel banner(context());
    EXPECT_EQ(banner.count(), expected);
    EXPECT_EQ(banner.countText(), QStringLiteral("4 gastos del atajo por revisar"));

    // Clearing flags and saving updates the live count; one left reads in the singular.
    const QList<FinanceTransaction*> all = context().fetch<FinanceTransaction>();
    // Starts at 1 so that the first purchase keeps its flags and one is left to count.
    for (int i = 1; i < all.size(); ++i) {
        all[i]->needsAccountReview = false;
        all[i]->needsCategoryReview = false;
    }
    saveSetup();
    // The same banner object is asked again without any refresh call: it has to follow the save by
    // itself.
    EXPECT_EQ(banner.count(), 1);
    EXPECT_EQ(banner.countText(), QStringLiteral("1 gasto del atajo por revisar"));

    // Without a tap handler the banner opens its own sheet; the last purchase leaving closes it.
    banner.openReviews();
    // The banner owns a sheet only while something waits; once the last flag is saved as false,
    // reviews() must be null again.
    ASSERT_NE(banner.reviews(), nullptr);
    all[0]->needsAccountReview = false;
    all[0]->needsCategoryReview = false;
    saveSetup();
    EXPECT_EQ(banner.count(), 0);
    EXPECT_EQ(banner.reviews(), nullptr);
}

// First the ordinary lists, each with something to leave out, then a store where the usual choices
// are missing and the fallbacks show.
TEST_F(WalletReview, ListsNewestFirstAndOffersNamedListsWithTheirFallbacks)
{
    FinanceTransaction* older = purchase(QStringLiteral("Oxxo"), 10, on(2026, 5, 1));
    FinanceTransaction* newer = purchase(QStringLiteral("Uber"), 20, on(2026, 6, 1));
    // Both flags are false, so this purchase is newer than the others and still not listed.
    purchase(QStringLiteral("Listo"), 5, on(2026, 6, 2), false, false);
    account(QStringLiteral("Nómina"), AT::debit);
    account(QStringLiteral("Banamex"), AT::credit);
    add(new FinanceAccount(QStringLiteral("Oculta"), AT::debit))->isHidden = true;
    // The placeholder is left out under its English name as well.
    reviewAccount(QStringLiteral("To Review"));
    category(QStringLiteral("Sueldo"), TT::income);
    category(QStringLiteral("Transporte"));
    category(QStringLiteral("Comida"));
    // Not made to appear: the lists and the button texts are ready without the drafts.
    auto vm = sheet(false);

    EXPECT_EQ(vm->pendingTransactions(), (QList<FinanceTransaction*> { newer, older }));
    QStringList names;
    for (const FinanceAccount* a : vm->availableAccounts())
        names << a->name;
    EXPECT_EQ(names, (QStringList { QStringLiteral("Banamex"), QStringLiteral("Nómina") }));
    names.clear();
    for (const TransactionCategory* c : vm->expenseCategories())
        names << c->name;
    EXPECT_EQ(names, (QStringList { QStringLiteral("Comida"), QStringLiteral("Transporte") }));
    EXPECT_EQ(vm->confirmAllTitle(), QStringLiteral("Confirmar todos (2)"));
    // Discarding all is offered with two waiting; with a single one left it is not, as
    // DiscardsDeleteWithDependentsAndCloseOnTheLast shows.
    EXPECT_TRUE(vm->showsDiscardAll());

    // With income categories only every category is offered; no account left gives none, and
    // no category is guessed without a rule or a known word.
    clearStore();
    purchase(QStringLiteral("Oxxo"), 10, on(2026, 5, 1));
    category(QStringLiteral("Sueldo"), TT::income);
    reviewAccount();
    auto bare = sheet();
    // The income category is offered because the store has no expense category at all.
    ASSERT_EQ(bare->expenseCategories().size(), 1);
    EXPECT_TRUE(bare->availableAccounts().isEmpty());
    const PurchaseDraft d = bare->draft(context().fetch<FinanceTransaction>().first()->id);
    EXPECT_FALSE(d.accountId.has_value());
    EXPECT_FALSE(d.categoryId.has_value());
}

// Drafts are filled from several sources: what the purchase already has, its ticket's store name,
// and the learnt rules. The second half runs the filling again and expects typed values to win.
TEST_F(WalletReview, DefaultsFillOnlyAbsentFields)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* transport = category(QStringLiteral("Transporte"));
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    FinanceAccount* review = reviewAccount();
    add(new MerchantCategoryRule(QStringLiteral("uber"), transport));
    // A rule on the card's name, there for the purchase that has no merchant to look up.
    add(new MerchantCategoryRule(QStringLiteral("bbva azul"), transport));
    FinanceTransaction* merchant = purchase(QStringLiteral("Uber"), 1234.5, on(2026, 6, 5), true, true, review);
    // An amount too small to show as a cent; its draft text must be empty and not "0.00".
    FinanceTransaction* store = purchase(QString(), 0.00005, on(2026, 6, 4));
    // The generic title counts as none, so the store name from the ticket is offered in its place.
    store->ticketStoreName = QStringLiteral("Soriana");
    store->rawMerchantName = QString();
    FinanceTransaction* generic = purchase(QString(), 0, on(2026, 6, 3));
    // Already filed in an account and a category, though still flagged: the draft repeats both and
    // asks for nothing new.
    FinanceTransaction* filed = purchase(QStringLiteral("Cine"), 80, on(2026, 6, 2), true, false, bbva);
    filed->category = food;
    auto vm = sheet();

    const PurchaseDraft m = vm->draft(merchant->id);
    EXPECT_EQ(m.title, QStringLiteral("Uber"));
    EXPECT_EQ(m.amountText, QStringLiteral("1234.50"));
    // The rule is stored as "uber" and the merchant reads "Uber"; letter case does not matter.
    EXPECT_EQ(m.categoryId, transport->id);
    // In the review account: none is guessed, the card asks for one.
    EXPECT_FALSE(m.accountId.has_value());
    // Both switches start on, so learning happens unless the person turns it off.
    EXPECT_EQ(m.rememberCategory, true);
    EXPECT_EQ(m.rememberCard, true);
    EXPECT_EQ(vm->draft(store->id).title, QStringLiteral("Soriana"));
    EXPECT_EQ(vm->draft(store->id).amountText, QString());
    // The generic capture title reads empty, and the card name finds the category.
    EXPECT_EQ(vm->draft(generic->id).title, QString());
    EXPECT_EQ(vm->draft(generic->id).categoryId, transport->id);
    EXPECT_EQ(vm->draft(filed->id).categoryId, food->id);
    EXPECT_EQ(vm->draft(filed->id).accountId, bbva->id);

    // Typed values survive another run and a store refresh.
    vm->setTitle(idOf(merchant), QStringLiteral("Uber Eats"));
    vm->setAmountText(idOf(merchant), QStringLiteral("99"));
    vm->chooseCategory(idOf(merchant), idOf(food));
    // The save makes the view model refresh and appear() fills the drafts a second time; neither
    // may touch the three fields set above.
    saveSetup();
    vm->appear();
    EXPECT_EQ(vm->draft(merchant->id).title, QStringLiteral("Uber Eats"));
    EXPECT_EQ(vm->draft(merchant->id).amountText, QStringLiteral("99"));
    EXPECT_EQ(vm->draft(merchant->id).categoryId, food->id);
}

// A readable number in the text is used, and anything else falls back to the stored amount. If the
// result is not above zero for one purchase, the alert is shown and none is written.
TEST_F(WalletReview, ConfirmAllChecksEveryAmountBeforeWriting)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    const struct {
        const char* first;
        double firstValue;
        const char* second;
        double secondStored;
        bool passes;
    } cases[] = {
        { " 12,50 ", 12.5, "20", 20, true },
        { "12", 12, "0", 20, false }, // "0" is zero even with a stored amount
        { "12", 12, "", 0, false }, // empty text falls back to a zero stored amount
        { "12", 12, "1.234,56", 7, true }, // text that does not read falls back to the stored amount
        { "12", 12, "inf", 7, true },
    };
    for (const auto& c : cases) {
        // Clears the purchases of the case before; the account and the category are shared by all
        // cases.
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        // The newer purchase comes first and is always valid. In the failing cases the bad amount
        // is second, so writing while still checking would show as a change in this one.
        FinanceTransaction* a = purchase(QStringLiteral("Oxxo"), 30, on(2026, 6, 2));
        FinanceTransaction* b = purchase(QStringLiteral("Uber"), c.secondStored, on(2026, 6, 1));
        auto vm = sheet();
        vm->setAmountText(idOf(a), QString::fromUtf8(c.first));
        vm->setAmountText(idOf(b), QString::fromUtf8(c.second));
        vm->chooseCategory(idOf(a), idOf(food));
        vm->chooseCategory(idOf(b), idOf(food));
        vm->chooseAccount(idOf(a), idOf(bbva));
        vm->chooseAccount(idOf(b), idOf(bbva));
        // The counter runs on through the table, so each case is measured against its own start.
        const int changesBefore = dataChanges;
        EXPECT_EQ(vm->confirmAll(), c.passes) << c.second;
        EXPECT_EQ(vm->showingZeroAmountAlert(), !c.passes) << c.second;
        EXPECT_EQ(vm->isDismissed(), c.passes) << c.second;
        EXPECT_EQ(dataChanges - changesBefore, c.passes ? 1 : 0) << c.second;
        if (c.passes) {
            EXPECT_EQ(a->totalAmount, c.firstValue);
            // Where the case passes, the second purchase ends at 20 as typed, or at the stored 7
            // because "1.234,56" and "inf" give no number.
            EXPECT_EQ(b->totalAmount, c.secondStored == 7 ? 7 : 20);
            EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*a));
        } else {
            // The draft said 12 and the object still says 30: nothing of the valid purchase was
            // applied.
            EXPECT_EQ(a->totalAmount, 30);
            EXPECT_TRUE(a->needsAccountReview.value_or(false));
            EXPECT_FALSE(context().hasChanges());
        }
    }
}

// The add-movement intent books a purchase on a named account with no category; the review
// confirms it whole or writes nothing and says what it lacks.
TEST_F(WalletReview, AnIntentMovementWithoutACategoryIsConfirmedWholeOrNotAtAll)
{
    // A category whose name has nothing to do with "Café", so the draft stays without one until it
    // is picked.
    TransactionCategory* rent = category(QStringLiteral("Vivienda"));
    FinanceAccount* cash = account(QStringLiteral("Efectivo"), AT::cash);
    AddTransactionIntent intent;
    // The account is given by name and no category is given, which leaves the category flag as the
    // single thing to review.
    const IntentOutcome outcome = perform(intent, { { "amount", "35" }, { "titleText", "Café" }, { "account", "Efectivo" } });
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();

    auto vm = sheet();
    ASSERT_EQ(vm->pendingCount(), 1);
    const QUuid id = vm->pendingTransactions().first()->id;
    {
        const Stored booked = storedNow(id);
        // A missing account gives a null id, so the comparison fails in a readable way instead of
        // following a null pointer.
        EXPECT_EQ(booked.movement->account ? booked.movement->account->id : QUuid(), cash->id);
        EXPECT_FALSE(booked.movement->needsAccountReview.value_or(false));
        EXPECT_TRUE(booked.movement->needsCategoryReview.value_or(false));
    }
    EXPECT_EQ(vm->confirmAllTitle(), QStringLiteral("Confirmar todos (1)"));
    ASSERT_FALSE(vm->draft(id).categoryId.has_value());
    QVariantMap card = cardOf(*vm, id);
    // No card paid it: no card is named and no link is offered.
    EXPECT_FALSE(card.value(QStringLiteral("showsRememberCard")).toBool());
    EXPECT_EQ(card.value(QStringLiteral("cardName")).toString(), QString());
    EXPECT_FALSE(card.value(QStringLiteral("headerText")).toString().contains(QStringLiteral("Tarjeta")));
    EXPECT_EQ(card.value(QStringLiteral("categoryLackText")).toString(), QString()); // nothing said before a confirm

    // The signal is expected once per refused confirmation, whichever of the two ways was used;
    // its first argument is 0 here, where the list holds one purchase.
    QSignalSpy refused(vm.get(), &PendingWalletReviewsViewModel::incompleteRefused);
    // Both ways run one after the other on the same purchase, which works because a refusal
    // changes nothing.
    for (const auto& [label, confirm] : bothConfirmations(*vm)) {
        EXPECT_FALSE(confirm()) << label;
        EXPECT_FALSE(vm->isDismissed()) << label;
        EXPECT_FALSE(context().hasChanges()) << label;
        EXPECT_EQ(dataChanges, 0) << label;
        // A missing choice is told on the card; the error message is kept for failures and stays
        // empty.
        EXPECT_EQ(vm->errorMessage(), QString()) << label;
        const Stored after = storedNow(id);
        EXPECT_TRUE(after.links.isEmpty()) << label;
        EXPECT_TRUE(after.rules.isEmpty()) << label;
        EXPECT_EQ(after.movement->category.get(), nullptr) << label;
        EXPECT_TRUE(after.movement->needsCategoryReview.value_or(false)) << label;
        EXPECT_EQ(vm->pendingCount(), 1) << label;
        card = cardOf(*vm, id);
        EXPECT_EQ(card.value(QStringLiteral("categoryLackText")).toString(), QStringLiteral("Falta la categoría")) << label;
        EXPECT_EQ(card.value(QStringLiteral("accountLackText")).toString(), QString()) << label;
    }
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(refused.first().first().toInt(), 0);

    vm->chooseCategory(idOf(vm->pendingTransactions().first()), idOf(rent));
    // The note goes away as soon as the choice is made, before any new confirmation.
    EXPECT_EQ(cardOf(*vm, id).value(QStringLiteral("categoryLackText")).toString(), QString());
    ASSERT_TRUE(vm->confirmAll());
    EXPECT_TRUE(vm->isDismissed());
    // Still counted from zero: the two refusals before it added nothing.
    EXPECT_EQ(dataChanges, 1);
    const Stored done = storedNow(id);
    EXPECT_EQ(done.movement->category ? done.movement->category->id : QUuid(), rent->id);
    EXPECT_EQ(done.movement->account ? done.movement->account->id : QUuid(), cash->id);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*done.movement));
    EXPECT_EQ(done.movement->totalAmount, 35);
    EXPECT_TRUE(done.links.isEmpty()) << "no card, no link";
    // The title given to the intent is enough for a merchant rule, although no card is involved.
    ASSERT_EQ(done.rules.size(), 1);
    EXPECT_EQ(done.rules.first()->category ? done.rules.first()->category->id : QUuid(), rent->id);
}

// A captured purchase whose card is linked to no account starts the review with no account
// chosen: no confirmation writes it or links its card until the person picks one.
TEST_F(WalletReview, ACaptureWithoutItsAccountWaitsForOneToBeChosen)
{
    TransactionCategory* fuel = category(QStringLiteral("Gasolina"));
    // A second account is on offer, so the test would notice if the review simply took the first
    // one by name.
    account(QStringLiteral("Ahorro"), AT::debit);
    FinanceAccount* payroll = account(QStringLiteral("Nómina"), AT::debit);
    RegistrarGastoInteligenteIntent capture;
    // No link exists for this card, so the capture cannot tell the account and its dialog has to
    // mention it.
    const IntentOutcome outcome = perform(capture, { { "amount", "640" }, { "merchant", "Gasolinera Pemex" }, { "cardName", "BBVA Azul" } });
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.result->dialog.contains(QStringLiteral("la cuenta"))) << outcome.result->dialog.toStdString();

    auto vm = sheet();
    ASSERT_EQ(vm->pendingCount(), 1);
    const QUuid id = vm->pendingTransactions().first()->id;
    EXPECT_FALSE(vm->draft(id).accountId.has_value());
    QVariantMap card = cardOf(*vm, id);
    EXPECT_EQ(card.value(QStringLiteral("accountId")).toString(), QString());
    // With no account chosen, the field shows its prompt where the name would be.
    EXPECT_EQ(card.value(QStringLiteral("accountName")).toString(), QStringLiteral("Vincular a una cuenta..."));
    // Counts the links that have an account. The number of links alone would not do, as one
    // without an account is no decision about the card.
    const auto linked = [](const Stored& s) {
        return std::count_if(s.links.begin(), s.links.end(), [](const WalletCardMapping* m) { return m->account.get() != nullptr; });
    };

    // The category is settled first, so the account is all that the refusals below can be about.
    vm->chooseCategory(idOf(vm->pendingTransactions().first()), idOf(fuel));
    const int changesBefore = dataChanges;
    for (const auto& [label, confirm] : bothConfirmations(*vm)) {
        EXPECT_FALSE(confirm()) << label;
        EXPECT_FALSE(vm->isDismissed()) << label;
        EXPECT_FALSE(context().hasChanges()) << label;
        EXPECT_EQ(dataChanges, changesBefore) << label;
        const Stored after = storedNow(id);
        EXPECT_EQ(linked(after), 0) << label;
        EXPECT_TRUE(after.rules.isEmpty()) << label;
        EXPECT_TRUE(after.movement->needsAccountReview.value_or(false)) << label;
        // In the file the purchase still sits in the review placeholder, not in one of the offered
        // accounts.
        EXPECT_TRUE(WalletCardMappingManager::isReviewAccount(after.movement->account.get())) << label;
        card = cardOf(*vm, id);
        EXPECT_EQ(card.value(QStringLiteral("accountLackText")).toString(), QStringLiteral("Falta la cuenta")) << label;
        EXPECT_EQ(card.value(QStringLiteral("categoryLackText")).toString(), QString()) << label;
    }

    vm->chooseAccount(idOf(vm->pendingTransactions().first()), idOf(payroll));
    EXPECT_EQ(cardOf(*vm, id).value(QStringLiteral("accountLackText")).toString(), QString());
    ASSERT_TRUE(vm->confirmAll());
    const Stored done = storedNow(id);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*done.movement));
    EXPECT_EQ(done.movement->account ? done.movement->account->id : QUuid(), payroll->id);
    // One linked card and no more; the loop then checks that it leads to the account that was
    // picked.
    ASSERT_EQ(linked(done), 1);
    for (const WalletCardMapping* m : done.links) {
        if (m->account) {
            EXPECT_EQ(m->account->id, payroll->id);
        }
    }
}

// Whatever a purchase waits for, a confirmation that leaves it waiting writes nothing, for it
// or for any purchase confirmed with it, and its card names each lack.
TEST_F(WalletReview, AConfirmationThatLeavesAPurchaseWaitingWritesNothing)
{
    // A category is lacking when its flag is set, none was picked and the movement is not a
    // transfer. An account is lacking when its flag is set and none was picked. A flag that is
    // unset asks for nothing, so "account flag only" passes without a category.
    const struct {
        const char* label;
        std::optional<bool> accountFlag;
        std::optional<bool> categoryFlag;
        bool pickCategory;
        bool withAccounts; // else only the review account exists
        bool pickAccount;
        TT type;
        bool lacksCategory;
        bool lacksAccount;
    } cases[] = {
        { "both flags, nothing picked, no account", true, true, false, false, false, TT::expense, true, true },
        { "both flags, category picked, no account", true, true, true, false, false, TT::expense, false, true },
        { "both flags, category picked, an account offered", true, true, true, true, false, TT::expense, false, true },
        { "both flags, account picked", true, true, false, true, true, TT::expense, true, false },
        { "category flag only", std::nullopt, true, false, true, true, TT::expense, true, false },
        { "a transfer needs no category", false, true, false, true, true, TT::transfer, false, false },
        { "account flag only needs no category", true, std::nullopt, false, true, true, TT::expense, false, false },
        { "complete", true, true, true, true, true, TT::expense, false, false },
    };
    for (const auto& c : cases) {
        clearStore();
        // Links are removed separately so that a card learnt in one case cannot file the purchase
        // of the next.
        for (WalletCardMapping* m : context().fetch<WalletCardMapping>())
            context().remove(m);
        TransactionCategory* rent = category(QStringLiteral("Vivienda"));
        // Both purchases start in the placeholder. In the cases without accounts it is the only
        // one stored, and it is not offered as a choice.
        FinanceAccount* review = reviewAccount();
        FinanceAccount* bbva = c.withAccounts ? account(QStringLiteral("BBVA"), AT::debit) : nullptr;
        FinanceTransaction* t = purchase(QStringLiteral("Kiosco"), 30, on(2026, 6, 2), c.accountFlag, c.categoryFlag, review);
        // Set afterwards, because purchase() makes expenses only.
        t->typeRaw = c.type.rawValue();
        // A complete purchase beside it, confirmed only with it.
        FinanceTransaction* other = purchase(QStringLiteral("Uber"), 20, on(2026, 6, 1), false, true, review);
        const QUuid id = t->id;
        const QUuid otherId = other->id;
        // The bar is tried first and the single card second, on the same stored purchase; a
        // refused first attempt must leave it fit for the second.
        for (const bool all : { true, false }) {
            const std::string label = std::string(c.label) + (all ? " / all" : " / one");
            // A new sheet for each attempt, so choices and lack notes from the previous one are
            // not carried over.
            auto vm = sheet();
            vm->chooseCategory(idOf(other), idOf(rent));
            if (c.pickCategory)
                vm->chooseCategory(idOf(t), idOf(rent));
            if (c.pickAccount)
                vm->chooseAccount(idOf(t), idOf(bbva));
            const bool complete = !c.lacksCategory && !c.lacksAccount;
            const int changesBefore = dataChanges;
            EXPECT_EQ(all ? vm->confirmAll() : vm->confirmReview(idOf(t)), complete) << label;
            EXPECT_FALSE(context().hasChanges()) << label;
            EXPECT_EQ(dataChanges - changesBefore, complete ? 1 : 0) << label;
            const Stored after = storedNow(id);
            EXPECT_EQ(PendingWalletReviewsViewModel::isPending(*after.movement), !complete) << label;
            // The neighbour is confirmed only by the bar and only if the first purchase is
            // complete as well; a refusal holds it back too.
            EXPECT_EQ(PendingWalletReviewsViewModel::isPending(*after.reader->fetchById<FinanceTransaction>(otherId)), !(complete && all)) << label;
            if (!complete) {
                EXPECT_TRUE(after.links.isEmpty()) << label;
                EXPECT_TRUE(after.rules.isEmpty()) << label;
                EXPECT_EQ(after.movement->category.get(), nullptr) << label;
                const QVariantMap card = cardOf(*vm, id);
                EXPECT_EQ(card.value(QStringLiteral("categoryLackText")).toString(), c.lacksCategory ? QStringLiteral("Falta la categoría") : QString()) << label;
                EXPECT_EQ(card.value(QStringLiteral("accountLackText")).toString(), c.lacksAccount ? QStringLiteral("Falta la cuenta") : QString()) << label;
                // The neighbour was held back without lacking anything, so its card must not claim
                // that it does.
                EXPECT_EQ(cardOf(*vm, otherId).value(QStringLiteral("categoryLackText")).toString(), QString()) << label;
            }
            // After a completed confirmation nothing is left for the single-card attempt.
            if (complete)
                break;
        }
    }
}

TEST_F(WalletReview, ConfirmingWritesTheDraftLearnsRulesAndClearsOnlyResolvedFlags)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    // The account is in dollars and the purchase in pesos, so filing one in the other needs a
    // conversion.
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit, false, QStringLiteral("USD"));
    FinanceAccount* review = reviewAccount();
    FinanceTransaction* full = purchase(QStringLiteral("Tacos"), 50, on(2026, 6, 3), true, true, review);
    full->currencyCode = QStringLiteral("MXN");
    // A purchase with nothing to pick from keeps both flags.
    FinanceTransaction* open = purchase(QString(), 10, on(2026, 6, 2), true, true, review, QStringLiteral("Otra"));
    auto vm = sheet();
    // Gives both purchases an account in the sheet's drafts. The one confirmed with the empty
    // draft must ignore that, since the confirmation works from the draft it is handed.
    fileAllIn(*vm);
    ASSERT_TRUE(vm->draft(full->id).accountId.has_value());

    PurchaseDraft none;
    // Calls the inner step directly: it changes the objects in the context, and the save is left
    // to the test, a few lines down. With an empty draft the title and both flags stay.
    PendingWalletConfirmation::confirmReviewInternal(*open, none, context(), rates);
    EXPECT_EQ(open->title, QStringLiteral("Compra con Apple Pay"));
    EXPECT_TRUE(open->needsAccountReview.value_or(false));
    EXPECT_TRUE(open->needsCategoryReview.value_or(false));

    PendingWalletConfirmation::confirmReviewInternal(*full, vm->draft(full->id), context(), rates);
    saveSetup();
    // No test line picks this category; the draft found "Comida" for "Tacos" by itself.
    EXPECT_EQ(full->category.get(), food);
    EXPECT_EQ(full->account.get(), bbva);
    // Captured in pesos, converted into the account's dollars.
    EXPECT_EQ(full->currencyCode, QStringLiteral("USD"));
    // The captured amount and currency are kept next to the converted ones.
    EXPECT_EQ(full->originalAmount.get(), std::optional(50.0));
    EXPECT_EQ(full->originalCurrency.get(), std::optional(QStringLiteral("MXN")));
    EXPECT_FALSE(full->needsAccountReview.value_or(true));
    EXPECT_FALSE(full->needsCategoryReview.value_or(true));
    // The merchant rule and the card link were learnt in the same save; the merchant is no card.
    const QList<MerchantCategoryRule*> rules = context().fetch<MerchantCategoryRule>();
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules.first()->category.get(), food);
    QStringList linked;
    for (const WalletCardMapping* m : context().fetch<WalletCardMapping>()) {
        EXPECT_EQ(m->account.get(), bbva);
        linked << m->rawCardName;
    }
    // The card "Otra" is absent, because its purchase was confirmed with an empty draft and taught
    // nothing.
    EXPECT_EQ(linked, (QStringList { QStringLiteral("BBVA Azul") }));
}

// One currency rule for a captured purchase: confirmed into an account, moved by the card link
// learnt in the same confirmation, or confirmed with "Confirmar todos", it ends the same.
TEST_F(WalletReview, EveryRoadFilesACaptureInItsAccountsCurrencyTheSameWay)
{
    // Expected amounts come from the same rate service the confirmation uses, so the test holds no
    // rate of its own.
    const double usdPerPeso = *rates.tryConvert(1, QStringLiteral("MXN"), QStringLiteral("USD"));
    // The last column is the amount kept as the original. It is unset where captured and account
    // currency agree, since nothing was converted.
    const struct {
        const char* captured;
        const char* account;
        double amount;
        double filed;
        std::optional<double> original;
    } cases[] = {
        { "MXN", "USD", 10, 10 * usdPerPeso, 10 },
        { "USD", "USD", 10, 10, std::nullopt },
        { "USD", "MXN", 2, *rates.tryConvert(2, QStringLiteral("USD"), QStringLiteral("MXN")), 2 },
    };
    // confirmed handles each purchase by its own card, byTheLink lets the first one's link move
    // the second, and confirmAll uses the bar.
    enum class Road { confirmed, byTheLink, confirmAll };
    for (const auto& c : cases) {
        for (Road road : { Road::confirmed, Road::byTheLink, Road::confirmAll }) {
            clearStore();
            TransactionCategory* food = category(QStringLiteral("Comida"));
            FinanceAccount* target = account(QStringLiteral("Destino"), AT::debit, false, QString::fromLatin1(c.account));
            FinanceAccount* review = reviewAccount();
            // Two identical purchases of one card: the first is confirmed, the second follows the link.
            FinanceTransaction* first = purchase(QStringLiteral("Tacos"), c.amount, on(2026, 6, 3), true, true, review);
            // Has its category already and waits for the account alone, so the learnt link is
            // enough to finish it.
            FinanceTransaction* second = purchase(QStringLiteral("Tacos"), c.amount, on(2026, 6, 2), true, false, review);
            second->category = food;
            for (FinanceTransaction* t : { first, second })
                t->currencyCode = QString::fromLatin1(c.captured);
            auto vm = sheet();
            vm->chooseAccount(idOf(first), idOf(target));
            vm->chooseAccount(idOf(second), idOf(target));
            vm->chooseCategory(idOf(first), idOf(food));
            // The remember switch separates the two single-card roads. Switched off, no link is
            // learnt and the second purchase needs its own confirmation; switched on, the second
            // must be done once the first is confirmed.
            if (road == Road::confirmAll) {
                ASSERT_TRUE(vm->confirmAll());
            } else {
                // The first one's card link files the second.
                vm->setRememberCard(idOf(first), road == Road::byTheLink);
                ASSERT_TRUE(vm->confirmReview(idOf(first)));
                if (road == Road::confirmed) {
                    ASSERT_TRUE(vm->confirmReview(idOf(second)));
                }
            }
            const QString label = QStringLiteral("%1 -> %2, road %3").arg(QLatin1String(c.captured), QLatin1String(c.account)).arg(int(road));
            for (const FinanceTransaction* t : { first, second }) {
                EXPECT_EQ(t->account.get(), target) << label.toStdString();
                EXPECT_EQ(t->currencyCode, QString::fromLatin1(c.account)) << label.toStdString();
                // Compared with a tolerance of a few units in the last place, as 10 times the unit
                // rate and a direct conversion of 10 may round differently.
                EXPECT_DOUBLE_EQ(t->totalAmount, c.filed) << label.toStdString();
                EXPECT_EQ(t->originalAmount.get(), c.original) << label.toStdString();
                if (c.original) {
                    EXPECT_EQ(t->originalCurrency, QString::fromLatin1(c.captured)) << label.toStdString();
                }
                EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*t)) << label.toStdString();
            }
        }
    }
}

// A purchase an earlier link already filed (converted) and that waits for its category only:
// its card shows the account's amount, and confirming keeps it.
TEST_F(WalletReview, AnAlreadyConvertedPurchaseKeepsItsAmount)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AT::debit, false, QStringLiteral("USD"));
    // 10 pesos at a rate of 0.05 are the 0.50 dollars stored here; the account flag is false
    // because the account is settled.
    FinanceTransaction* t = purchase(QStringLiteral("Tacos"), 0.5, on(2026, 6, 3), false, true, dollars);
    t->currencyCode = QStringLiteral("USD");
    t->originalAmount = 10.0;
    t->originalCurrency = QStringLiteral("MXN");
    t->exchangeRateUsed = 0.05;
    auto vm = sheet();
    EXPECT_EQ(vm->draft(t->id).amountText, QStringLiteral("0.50"));
    vm->chooseCategory(idOf(t), idOf(food));
    ASSERT_TRUE(vm->confirmReview(idOf(t)));
    // A second conversion would have changed the amount; with the movement already in the
    // account's currency it has to stay.
    EXPECT_EQ(t->totalAmount, 0.5);
    EXPECT_EQ(t->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(t->originalAmount.get(), std::optional(10.0));
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*t));
}

// A currency with no rate to the account's: the confirmation says so and changes nothing.
TEST_F(WalletReview, NoRateKeepsThePurchaseWaitingWithAMessage)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    FinanceAccount* target = account(QStringLiteral("Destino"), AT::debit, false, QStringLiteral("USD"));
    FinanceAccount* review = reviewAccount();
    FinanceTransaction* t = purchase(QStringLiteral("Tacos"), 10, on(2026, 6, 3), true, true, review);
    // The rate service has nothing for this code, and the message must name it.
    t->currencyCode = QStringLiteral("XXX");
    auto vm = sheet();
    vm->chooseAccount(idOf(t), idOf(target));
    // Account and category are both chosen, so the missing rate is the one reason left to refuse.
    vm->chooseCategory(idOf(t), idOf(food));
    EXPECT_FALSE(vm->confirmReview(idOf(t)));
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_TRUE(vm->errorMessage().contains(QStringLiteral("XXX"))) << vm->errorMessage().toStdString();
    EXPECT_EQ(t->account.get(), review);
    EXPECT_EQ(t->totalAmount, 10);
    EXPECT_TRUE(PendingWalletReviewsViewModel::isPending(*t));
    EXPECT_FALSE(context().hasChanges());
    // The card link belongs to the same confirmation and must not survive it on its own.
    EXPECT_TRUE(context().fetch<WalletCardMapping>().isEmpty());
}

TEST_F(WalletReview, TheReviewAccountIsKnownInEitherLanguage)
{
    // Recognising the placeholder must not depend on the language or on its name. It was made
    // under its Spanish name and is looked for in English, while another account bears the English
    // one.
    FinanceAccount* spanish = reviewAccount();
    // An account of the person's that only shares the name is theirs.
    FinanceAccount* namesake = account(QStringLiteral("To Review"), AT::cash);
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_TRUE(WalletCardMappingManager::isReviewAccount(spanish));
    EXPECT_FALSE(WalletCardMappingManager::isReviewAccount(namesake));
    // The existing placeholder is returned; a second one made for the new language would bring the
    // account count to three.
    EXPECT_EQ(WalletCardMappingManager::findOrCreateReviewAccount(context(), settings), spanish);
    EXPECT_EQ(context().fetch<FinanceAccount>().size(), 2);
    // The editor's rule: an account flag stays while the movement sits in the review account.
    FinanceTransaction* t = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 1), true, true, spanish);
    // The category is now settled, but the purchase still sits in the placeholder, so one flag can
    // go and the other has to stay.
    t->category = category(QStringLiteral("Comida"));
    WalletCardMappingManager::clearResolvedReviewFlags(*t);
    EXPECT_TRUE(t->needsAccountReview.value_or(false));
    EXPECT_FALSE(t->needsCategoryReview.value_or(true));
    auto vm = sheet();
    // The namesake is an ordinary account and stays on offer; the real placeholder does not.
    EXPECT_EQ(vm->availableAccounts(), QList<FinanceAccount*> { namesake });
}

TEST_F(WalletReview, DiscardsDeleteWithDependentsAndCloseOnTheLast)
{
    FinanceTransaction* a = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2));
    FinanceTransaction* b = purchase(QStringLiteral("Uber"), 20, on(2026, 6, 1));
    // Points to the first purchase as its parent, so it has to go when that one is discarded.
    auto* occurrence = add(new FinanceTransaction(QStringLiteral("Oxxo"), 10, on(2026, 6, 3), TT::expense));
    occurrence->parentTransactionID = a->id;
    // Kept as an id so that the second purchase can be fetched again after the first has been
    // deleted.
    const QUuid bId = b->id;
    auto vm = sheet();

    // Discarding takes two calls: askDiscard() remembers the purchase and raises the alert, and
    // discardAsked() deletes it and lowers the alert.
    vm->askDiscard(idOf(a));
    EXPECT_TRUE(vm->showingDiscardSingleAlert());
    EXPECT_TRUE(vm->discardAsked());
    EXPECT_FALSE(vm->showingDiscardSingleAlert());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
    auto fresh = freshContext();
    // Of three stored movements one is left: the purchase and its dependent went in the same save.
    EXPECT_EQ(stored(*fresh).size(), 1);
    EXPECT_EQ(vm->pendingCount(), 1);
    EXPECT_FALSE(vm->showsDiscardAll());

    vm->askDiscard(idOf(context().fetchById<FinanceTransaction>(bId)));
    EXPECT_TRUE(vm->discardAsked());
    // The last waiting purchase is gone, so the sheet closes itself.
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 2);

    // Discarding all of an empty list closes; it wrote nothing, so nothing follows.
    auto empty = sheet();
    // Success with nothing to do: the sheet closes, and the counter stays at 2.
    EXPECT_TRUE(empty->discardAll());
    EXPECT_TRUE(empty->isDismissed());
    EXPECT_EQ(dataChanges, 2);
}

TEST_F(WalletReview, AFailedSaveKeepsTheSheetOpenWithItsError)
{
    // The id alone is kept, because the store is reopened below and the choices are made by id.
    const QUuid food = category(QStringLiteral("Comida"))->id;
    account(QStringLiteral("BBVA"), AT::debit);
    purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2));
    purchase(QStringLiteral("Uber"), 20, on(2026, 6, 1));
    reopenReadOnly();
    auto vm = sheet();
    fileAllIn(*vm);
    const QString first = idOf(vm->pendingTransactions().first());
    // The loop completes all drafts, so the failures below come from the save and not from a
    // missing choice.
    for (const FinanceTransaction* t : vm->pendingTransactions())
        vm->chooseCategory(idOf(t), food.toString());

    // Three ways to write, run one after the other on the same sheet. That works only if each
    // failure restores the purchases it touched.
    const std::function<bool()> actions[] = {
        [&] { return vm->confirmAll(); },
        [&] { return vm->discardAll(); },
        [&] {
            vm->askDiscard(first);
            return vm->discardAsked();
        },
    };
    for (const auto& action : actions) {
        EXPECT_FALSE(action());
        EXPECT_FALSE(vm->isDismissed());
        EXPECT_FALSE(vm->errorMessage().isEmpty());
        EXPECT_EQ(dataChanges, 0);
        EXPECT_FALSE(context().hasChanges());
        EXPECT_EQ(vm->pendingCount(), 2);
        EXPECT_TRUE(vm->pendingTransactions().first()->needsAccountReview.value_or(false));
        // The message is cleared so that the next action has to set its own.
        vm->dismissError();
    }
}

TEST_F(WalletReview, TheEditorOpensOnTheCardValuesAndCancellingKeepsTheStore)
{
    category(QStringLiteral("Comida"));
    account(QStringLiteral("BBVA"), AT::debit);
    FinanceTransaction* t = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2));
    auto vm = sheet();
    // The comma is read as the decimal mark, so the editor opens on 15.5.
    vm->setAmountText(idOf(t), QStringLiteral("15,5"));
    vm->edit(idOf(t));
    ASSERT_NE(vm->editor(), nullptr);
    // Opening the editor writes the draft's amount into the movement itself, without saving.
    // Closing has to undo this, or the next save would store a value the person cancelled.
    EXPECT_EQ(t->totalAmount, 15.5);
    vm->closeEditor();
    EXPECT_EQ(vm->editor(), nullptr);
    EXPECT_EQ(t->totalAmount, 10);
    EXPECT_FALSE(context().hasChanges());
    // The typed amount stays in the card.
    EXPECT_EQ(vm->draft(t->id).amountText, QStringLiteral("15,5"));
}

// --- One card's confirmation ---

TEST_F(WalletReview, AmountTextsOfTheCardTheEditorAndTheConfirmation)
{
    // One text goes through three readers that differ. The card and the editor take it untrimmed,
    // while the confirmation trims it first: " 25 " over a stored 0 shows the warning, edits as 0
    // and still confirms as 25.
    TransactionCategory* food = category(QStringLiteral("Comida"));
    account(QStringLiteral("BBVA"), AT::debit);
    // The text, the stored amount; the card's warning; what "Editar" writes; what confirming
    // stores (none: the alert).
    const struct {
        const char* text;
        double stored;
        bool warning;
        double edited;
        std::optional<double> confirmed;
    } cases[] = {
        { "12,5", 0, false, 12.5, 12.5 },
        { " 25 ", 0, true, 0, 25 }, // not trimmed on the card or for the editor; trimmed when confirming
        { " 25 ", 40, false, 40, 25 },
        { "1,234.50", 40, false, 40, 40 }, // no number: the stored amount
        { "1,234.50", 0, true, 0, std::nullopt },
        { "0", 40, false, 40, std::nullopt }, // a number, and not above 0
        { "-5", 40, false, 40, std::nullopt },
        { "inf", 40, false, 40, 40 },
        { "nan", 0, true, 0, std::nullopt },
        { "", 0, true, 0, std::nullopt },
    };
    // The edit comes before the confirmation in each case, so a value left behind by the editor
    // would spoil the confirmed amount.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        // Also drops the card links, so a link learnt in the previous case does not carry over.
        for (WalletCardMapping* m : context().fetch<WalletCardMapping>())
            context().remove(m);
        FinanceTransaction* t = purchase(QStringLiteral("Oxxo"), c.stored, on(2026, 6, 2));
        // An older purchase that keeps the sheet open after the first is confirmed; the checked
        // one is newer and so sits at row 0.
        purchase(QStringLiteral("Otra"), 5, on(2026, 6, 1));
        auto vm = sheet();
        fileAllIn(*vm);
        vm->chooseCategory(idOf(t), idOf(food));
        vm->setAmountText(idOf(t), QString::fromUtf8(c.text));
        EXPECT_EQ(PendingWalletConfirmation::isZeroAmount(*t, vm->draft(t->id)), c.warning);
        const QVariantMap card = vm->purchasesModel()->index(0, 0).data(PendingPurchasesModel::CardRole).toMap();
        EXPECT_EQ(card.value(QStringLiteral("isZeroAmount")).toBool(), c.warning);
        vm->edit(idOf(t));
        // A text of "0" or "-5" leaves the stored 40 in the editor, though the same text makes the
        // confirmation fail.
        EXPECT_EQ(t->totalAmount, c.edited);
        vm->closeEditor();
        EXPECT_EQ(t->totalAmount, c.stored);
        const int hooks = dataChanges;
        EXPECT_EQ(vm->confirmReview(idOf(t)), c.confirmed.has_value());
        EXPECT_EQ(vm->showingZeroAmountAlert(), !c.confirmed);
        EXPECT_EQ(dataChanges - hooks, c.confirmed ? 1 : 0);
        // A refused confirmation leaves the stored amount, which is why the case falls back to it
        // here.
        EXPECT_EQ(t->totalAmount, c.confirmed.value_or(c.stored));
        EXPECT_EQ(PendingWalletReviewsViewModel::isPending(*t), !c.confirmed);
        // Another purchase waits: the sheet stays.
        EXPECT_FALSE(vm->isDismissed());
    }
}

// Four purchases are confirmed one at a time in a single sheet, each for another rule: an emptied
// title, no title at all, both switches off, and no card name.
TEST_F(WalletReview, TitlesSwitchesAndTheUnknownCard)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit, false, QStringLiteral("USD"));
    FinanceAccount* review = reviewAccount();
    FinanceTransaction* cafe = purchase(QStringLiteral("Café"), 30, on(2026, 6, 4), true, true, review);
    FinanceTransaction* untitled = purchase(QString(), 20, on(2026, 6, 3), true, true, review);
    // Goes further than the generic title: nothing is stored, so the confirmation has to supply a
    // title itself.
    untitled->title = QString();
    FinanceTransaction* quiet = purchase(QStringLiteral("Tacos"), 10, on(2026, 6, 2), true, true, review);
    FinanceTransaction* unknown = purchase(QStringLiteral("Uber"), 15, on(2026, 6, 1), true, true, review);
    unknown->rawCardName = std::nullopt;
    auto vm = sheet();
    fileAllIn(*vm);
    // "Café" and "Uber" name no category of the store: picked by hand.
    for (FinanceTransaction* t : { cafe, untitled, unknown })
        vm->chooseCategory(idOf(t), idOf(food));
    // An emptied title keeps a stored one and learns nothing from it.
    vm->setTitle(idOf(cafe), QStringLiteral("  "));
    ASSERT_TRUE(vm->confirmReview(idOf(cafe)));
    EXPECT_EQ(cafe->title, QStringLiteral("Café"));
    EXPECT_EQ(cafe->category.get(), food);
    // A category was chosen for it, but without a title in the draft there is no merchant to learn
    // it for.
    EXPECT_TRUE(context().fetch<MerchantCategoryRule>().isEmpty());
    QStringList links;
    for (const WalletCardMapping* m : context().fetch<WalletCardMapping>())
        links << m->rawCardName;
    // The two switches are independent: the card is linked even though no rule was learnt.
    EXPECT_EQ(links, QStringList { QStringLiteral("BBVA Azul") });

    ASSERT_TRUE(vm->confirmReview(idOf(untitled)));
    EXPECT_EQ(untitled->title, QStringLiteral("Compra capturada"));

    // Both switches off: the choices are written, nothing is learnt.
    vm->setRememberCategory(idOf(quiet), false);
    vm->setRememberCard(idOf(quiet), false);
    // Earlier confirmations already learnt a link, so the check is that the number does not move.
    const int mappingsBefore = int(context().fetch<WalletCardMapping>().size());
    ASSERT_TRUE(vm->confirmReview(idOf(quiet)));
    EXPECT_EQ(quiet->category.get(), food);
    EXPECT_EQ(quiet->account.get(), bbva);
    EXPECT_EQ(quiet->currencyCode, QStringLiteral("USD"));
    EXPECT_TRUE(context().fetch<MerchantCategoryRule>().isEmpty());
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), mappingsBefore);

    // No card name: the card reads "Tarjeta no identificada", its switch names the merchant,
    // and only the merchant is linked. The last purchase closes the sheet.
    const QVariantMap card = vm->purchasesModel()->index(0, 0).data(PendingPurchasesModel::CardRole).toMap();
    // The card at row 0 is the last one left; the other three have been confirmed.
    EXPECT_EQ(card.value(QStringLiteral("cardName")).toString(), QStringLiteral("Tarjeta no identificada"));
    EXPECT_EQ(card.value(QStringLiteral("rememberCardText")).toString(), QStringLiteral("Vincular 'Uber' a esta cuenta para siempre"));
    ASSERT_TRUE(vm->confirmReview(idOf(unknown)));
    EXPECT_TRUE(vm->isDismissed());
    links.clear();
    for (const WalletCardMapping* m : context().fetch<WalletCardMapping>())
        links << m->rawCardName;
    EXPECT_TRUE(links.contains(QStringLiteral("Uber")));
    EXPECT_FALSE(links.contains(QStringLiteral("Tarjeta no identificada")));
    // The one rule comes from "Uber". The earlier three taught none, and this purchase still had
    // its category switch on.
    EXPECT_EQ(context().fetch<MerchantCategoryRule>().size(), 1);
}

// For cards a stored link is reused when one name contains the other, in either direction: "bbva"
// serves "BBVA Oro", and "visa oro personal" serves "Visa Oro". Merchant names get no such reach.
TEST_F(WalletReview, CardLinksAreReusedByContainmentAndMerchantLinksExactly)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    FinanceAccount* review = reviewAccount();
    auto* stored = add(new WalletCardMapping(QStringLiteral("bbva"), nullptr, on(2026, 5, 1)));
    auto* personal = add(new WalletCardMapping(QStringLiteral("visa oro personal"), nullptr, on(2026, 5, 2)));
    auto* oxxoLong = add(new WalletCardMapping(QStringLiteral("Oxxo Centro"), nullptr, on(2026, 5, 3)));
    // A waiting purchase of the linked card's name moves with the link.
    FinanceTransaction* waiting = add(new FinanceTransaction(QStringLiteral("Antes"), 9, on(2026, 5, 30), TT::expense, nullptr, review));
    // The leading blank and the capitals do not keep this from being the card stored as "bbva".
    waiting->rawCardName = QStringLiteral(" BBVA");
    waiting->needsAccountReview = true;
    waiting->needsCategoryReview = false;
    FinanceTransaction* a = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2), true, true, review, QStringLiteral("BBVA Oro"));
    FinanceTransaction* b = purchase(QStringLiteral("Mismo"), 10, on(2026, 6, 1), true, true, review, QStringLiteral("Visa Oro"));
    // Merchant and card have the same name, which gives one new link and not two.
    FinanceTransaction* c = purchase(QStringLiteral("Igual"), 10, on(2026, 5, 31), true, true, review, QStringLiteral("Igual"));
    auto vm = sheet();
    for (FinanceTransaction* t : { a, b, c }) {
        vm->chooseAccount(idOf(t), idOf(bbva));
        vm->chooseCategory(idOf(t), idOf(food));
    }
    ASSERT_TRUE(vm->confirmReview(idOf(a)));
    // This purchase was never confirmed by hand; the link learnt from the first one filed it and
    // cleared its account flag.
    EXPECT_EQ(waiting->account.get(), bbva);
    EXPECT_FALSE(waiting->needsAccountReview.value_or(true));
    ASSERT_TRUE(vm->confirmReview(idOf(b)));
    ASSERT_TRUE(vm->confirmReview(idOf(c)));
    EXPECT_EQ(stored->account.get(), bbva);
    EXPECT_EQ(personal->account.get(), bbva);
    // The merchant "Oxxo" is held in "Oxxo Centro" but only an equal link is reused.
    EXPECT_EQ(oxxoLong->account.get(), nullptr);
    QStringList names;
    for (const WalletCardMapping* m : context().fetch<WalletCardMapping>())
        names << m->rawCardName;
    // The plain sort is case-sensitive and puts capitals before small letters, hence the order of
    // the expected list.
    names.sort();
    // Only card names are cards: the merchants of purchases with a card are not linked.
    EXPECT_EQ(names, (QStringList { QStringLiteral("Igual"), QStringLiteral("Oxxo Centro"), QStringLiteral("bbva"), QStringLiteral("visa oro personal") }));
}

// "7E" has two characters, too few for a rule pattern. Saving such a rule by hand is refused, but
// here the missing rule must not hold up the purchase.
TEST_F(WalletReview, AShortMerchantLearnsNoRuleAndTheConfirmationGoesOn)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    account(QStringLiteral("BBVA"), AT::debit);
    FinanceTransaction* t = purchase(QStringLiteral("7E"), 30, on(2026, 6, 2));
    auto vm = sheet();
    fileAllIn(*vm);
    vm->chooseCategory(idOf(t), idOf(food));
    ASSERT_TRUE(vm->confirmReview(idOf(t)));
    EXPECT_EQ(t->category.get(), food);
    EXPECT_FALSE(PendingWalletReviewsViewModel::isPending(*t));
    EXPECT_TRUE(context().fetch<MerchantCategoryRule>().isEmpty());
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(WalletReview, UnreadableCardLinksStopTheConfirmationWithNothingCreated)
{
    const QUuid food = category(QStringLiteral("Comida"))->id;
    account(QStringLiteral("BBVA"), AT::debit);
    const QUuid id = purchase(QStringLiteral("Oxxo"), 30, on(2026, 6, 2))->id;
    saveSetup();
    {
        // A separate connection swaps the links table for one without the expected columns. The
        // block closes it before the new context opens the file.
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE \"WalletCardMapping\"");
        db.exec(R"(CREATE TABLE "WalletCardMapping" ("_pk" INTEGER PRIMARY KEY, "other" TEXT))");
    }
    // A context that reads the file now cannot read the card links.
    auto fresh = freshContext();
    // Built by hand because sheet() works on the fixture's context, while this test needs the one
    // that reads the changed file.
    PendingWalletReviewsViewModel vm(*fresh);
    ServicesLookup::hand(vm, engine);
    vm.appear();
    fileAllIn(vm);
    ASSERT_EQ(vm.pendingCount(), 1);
    // Filling the drafts already ran into the unreadable table; the test makes sure of it before
    // it confirms.
    ASSERT_FALSE(fresh->readError().isNull());
    vm.chooseCategory(id.toString(QUuid::WithoutBraces), food.toString());
    EXPECT_FALSE(vm.confirmReview(id.toString(QUuid::WithoutBraces)));
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(fresh->hasChanges());
    // Without knowing the existing links the confirmation stops altogether, instead of filing the
    // purchase and leaving out the link.
    EXPECT_TRUE(PendingWalletReviewsViewModel::isPending(*fresh->fetchById<FinanceTransaction>(id)));
    EXPECT_EQ(dataChanges, 0);
}

// The single-card counterpart of AFailedSaveKeepsTheSheetOpenWithItsError, which also checks that
// no link or rule is left in the context.
TEST_F(WalletReview, AFailedSaveOfOneConfirmationKeepsTheCard)
{
    const QUuid food = category(QStringLiteral("Comida"))->id;
    account(QStringLiteral("BBVA"), AT::debit);
    FinanceTransaction* t = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2));
    const QUuid id = t->id;
    reopenReadOnly();
    auto vm = sheet();
    fileAllIn(*vm);
    // The purchase is fetched again by its id, as the pointer from the set-up dates from before
    // the store was reopened.
    vm->chooseCategory(idOf(context().fetchById<FinanceTransaction>(id)), food.toString());
    EXPECT_FALSE(vm->confirmReview(idOf(context().fetchById<FinanceTransaction>(id))));
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(vm->pendingCount(), 1);
    EXPECT_TRUE(context().fetch<WalletCardMapping>().isEmpty());
    EXPECT_TRUE(context().fetch<MerchantCategoryRule>().isEmpty());
}

} // namespace

// A card name written decomposed finds the link stored composed (and the reverse): one card.
TEST_F(WalletReview, ACardInEitherUnicodeFormIsOneCard)
{
    // The first has the accented letter as one character, the second as a plain letter followed by
    // a combining accent. They look alike and differ as strings until normalised.
    const QString composed = QStringLiteral("Cr\u00e9dito Oro");
    const QString decomposed = QStringLiteral("Cre\u0301dito Oro");
    // Runs both ways round, so normalising just the stored name or just the captured one would not
    // be enough.
    for (const auto& [stored, captured] : { std::pair { composed, decomposed }, std::pair { decomposed, composed } }) {
        // Links and rules are removed one by one, so the second round starts without what the
        // first one learnt.
        for (WalletCardMapping* m : context().fetch<WalletCardMapping>())
            context().remove(m);
        for (MerchantCategoryRule* r : context().fetch<MerchantCategoryRule>())
            context().remove(r);
        clearStore();
        TransactionCategory* food = category(QStringLiteral("Comida"));
        FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
        FinanceAccount* review = reviewAccount();
        add(new WalletCardMapping(stored, nullptr, on(2026, 5, 1)));
        FinanceTransaction* t = purchase(QStringLiteral("Tacos"), 10, on(2026, 6, 2), true, true, review, captured);
        // Waits for its account only, so the link learnt from the other purchase can complete it.
        FinanceTransaction* waiting = purchase(QStringLiteral("Otro"), 5, on(2026, 6, 1), true, false, review, captured);
        waiting->category = food;
        auto vm = sheet();
        vm->chooseAccount(idOf(t), idOf(bbva));
        ASSERT_TRUE(vm->confirmReview(idOf(t)));
        const QList<WalletCardMapping*> links = context().fetch<WalletCardMapping>();
        // A second link here would mean that the two spellings were taken for different cards.
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links.first()->account.get(), bbva);
        // The link learnt moved the card's other waiting purchase too.
        EXPECT_EQ(waiting->account.get(), bbva);
        // And the next capture of either spelling resolves to it.
        for (const QString& next : { composed, decomposed })
            EXPECT_EQ(WalletCardMappingManager::resolveAccount(next, std::nullopt, context(), settings).account, bbva);
    }
}

// The movement editor's account picker leaves the placeholder out, unless the movement edited
// sits in it.
TEST_F(WalletReview, TheEditorsPickerLeavesTheReviewAccountOut)
{
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    FinanceAccount* review = reviewAccount();
    FinanceTransaction* waiting = purchase(QStringLiteral("Oxxo"), 10, on(2026, 6, 2), true, true, review);
    saveSetup();
    // An empty configuration means a new movement, which has no reason to be put in the
    // placeholder.
    AddTransactionViewModel fresh(context(), settings, TransactionConfig {});
    ServicesLookup::hand(fresh, engine);
    EXPECT_EQ(fresh.accounts(), QList<FinanceAccount*> { bbva });
    TransactionConfig editing;
    // The movement being edited sits in the placeholder, so the picker has to list it or it could
    // not show the current account.
    editing.transactionToEdit = waiting;
    AddTransactionViewModel editor(context(), settings, editing);
    ServicesLookup::hand(editor, engine);
    EXPECT_EQ(editor.accounts(), (QList<FinanceAccount*> { bbva, review }));
}

// The title of a capture without a merchant, as this version and earlier ones stored it in either
// language, is no title to offer; any other title is.
TEST(WalletCaptureTitle, TheUntitledTitlesOfEveryVersionReadAsNoTitle)
{
    // Matching is on the whole title: "Compra" and "Compra con tarjeta" begin like the generic
    // ones and are offered unchanged.
    struct Case {
        const char* stored;
        const char* offered;
    } cases[] = {
        { "Compra capturada", "" }, { "Captured purchase", "" }, { "Compra con Apple Pay", "" }, { "Apple Pay purchase", "" },
        { "Compra", "Compra" }, { "Compra con tarjeta", "Compra con tarjeta" },
    };
    for (const Case& c : cases) {
        // The movement is built without a store, since the default title is worked out from the
        // movement alone.
        FinanceTransaction t(QString::fromUtf8(c.stored), 10, Date::now(), TransactionType::expense);
        EXPECT_EQ(PendingWalletReviewsViewModel::defaultTitle(t), QString::fromUtf8(c.offered)) << c.stored;
    }
}
