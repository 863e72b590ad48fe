/*
 * Drives the view model of the linked-cards page without any QML: its two lists, the sheets it
 * opens and closes, and what its callbacks write. A test fills the store through the fixture, then
 * calls page(), which saves that set-up before it builds the view model and hands it the engine.
 * From there the test passes ids as text and looks at the returned rows and sheet flags, at the
 * live model objects and at dataChanges, the fixture's counter. In these tests that counter rises
 * by one for a callback that saved and stays put for one that was refused or failed. Where it
 * matters that a change reached the file, a second context reads it back.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "App/WalletCardMappingManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/WalletCardMapping.h"
#include "Views/Review/LinkedCardsSettings/LinkedCardsSettingsViewModel.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using AT = AccountType;
using TT = TransactionType;

class LinkedCardsSettings : public ReviewFixture {
protected:
    // Whatever a test adds before this call belongs to the saved set-up, so changes seen later
    // come from the view model's callbacks. The caller owns the page and may go on using the
    // pointers it got from the set-up.
    std::unique_ptr<LinkedCardsSettingsViewModel> page()
    {
        saveSetup();
        auto page = std::make_unique<LinkedCardsSettingsViewModel>(context());
        ServicesLookup::hand(*page, engine);
        return page;
    }
    WalletCardMapping* mapping(const QString& name, FinanceAccount* account, Date created)
    {
        return add(new WalletCardMapping(name, account, created));
    }
    // Gives the upper-case form without braces. FailedSavesKeepTheSheetsOpenWithTheError passes
    // the lower-case form QUuid prints, so the callbacks have to read an id in either case.
    static QString idOf(const WalletCardMapping* m) { return m->id.toString(QUuid::WithoutBraces).toUpper(); }
    // Overloads declared in this class hide the fixture's own idOf, which accounts and categories
    // need; the using line below brings those back into the overload set.
    static QString idOf(const MerchantCategoryRule* r) { return r->id.toString(QUuid::WithoutBraces).toUpper(); }
    using ReviewFixture::idOf;
    // Pulls one column out of the rows in row order, so a single comparison checks both content
    // and sorting. A row without the key adds an empty string instead of being skipped, which
    // makes a misspelt key show up as a mismatch.
    static QStringList field(const QVariantList& rows, const char* key)
    {
        QStringList out;
        for (const QVariant& r : rows)
            out << r.toMap().value(QString::fromLatin1(key)).toString();
        return out;
    }
};

// Cards and rules come newest first by their creation date, while the account and category choices
// come by name. The objects are added in neither order, so a list that kept insertion order would
// fail.
TEST_F(LinkedCardsSettings, ListsNewestFirstAndOffersTheirChoices)
{
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    account(QStringLiteral("Amex"), AT::credit);
    // Hidden accounts and the review placeholder are missing from the expected choices; the cash
    // account that shares the placeholder's words is kept.
    account(QStringLiteral("Oculta"), AT::debit)->isHidden = true;
    reviewPlaceholder();
    account(QStringLiteral("por revisar"), AT::cash); // an account of the person's own, whatever its name
    category(QStringLiteral("Súper"));
    category(QStringLiteral("Café"));
    category(QStringLiteral("Sueldo"), TT::income);
    // This raw type does not cost the category its place: "Otra" is expected among the choices,
    // while the income category "Sueldo" is not.
    category(QStringLiteral("Otra"))->typeRaw = QStringLiteral("GASTO");
    mapping(QStringLiteral("Vieja"), bbva, on(2026, 5, 1));
    // A link without an account is a card still waiting to be linked; its row has "linked" false
    // and the generic card icon.
    mapping(QStringLiteral("nueva TARJETA"), nullptr, on(2026, 6, 1));
    add(new MerchantCategoryRule(QStringLiteral("cafe de la esquina"), nullptr, on(2026, 6, 2)));
    // Any category will do here, as the assertions read this rule's title and position and look at
    // the badge of the other rule.
    add(new MerchantCategoryRule(QStringLiteral("UBER eats"), context().fetch<TransactionCategory>().first(), on(2026, 6, 3)));
    auto vm = page();

    // Card titles keep the spelling they were stored with, "nueva TARJETA" included, whereas the
    // rule titles further down are shown in title case.
    EXPECT_EQ(field(vm->mappingRows(), "title"), (QStringList { QStringLiteral("nueva TARJETA"), QStringLiteral("Vieja") }));
    const QVariantMap pending = vm->mappingRows().first().toMap();
    EXPECT_FALSE(pending.value(QStringLiteral("linked")).toBool());
    EXPECT_EQ(pending.value(QStringLiteral("badgeIcon")).toString(), QStringLiteral("creditcard.fill"));
    EXPECT_EQ(vm->mappingRows().at(1).toMap().value(QStringLiteral("accountName")).toString(), QStringLiteral("BBVA"));
    EXPECT_EQ(field(vm->ruleRows(), "title"), (QStringList { QStringLiteral("Uber Eats"), QStringLiteral("Cafe De La Esquina") }));
    const QVariantMap bare = vm->ruleRows().at(1).toMap();
    EXPECT_EQ(bare.value(QStringLiteral("badgeIcon")).toString(), QStringLiteral("tag.fill"));
    // A rule without a category has no colour of its own to show and takes the app's theme colour.
    EXPECT_EQ(bare.value(QStringLiteral("badgeColor")).toString(), vm->appThemeColor());
    EXPECT_EQ(field(vm->accountOptions(), "name"), (QStringList { QStringLiteral("Amex"), QStringLiteral("BBVA"), QStringLiteral("por revisar") }));
    EXPECT_EQ(field(vm->categoryOptions(), "name"), (QStringList { QStringLiteral("Café"), QStringLiteral("Otra"), QStringLiteral("Súper") }));
}

// The first letter of a word goes up and the rest go down, so "OXXO" gives "Oxxo". Spaces and tabs
// are kept as they were: "uber  eats" still has two spaces. "istanbul" must start with a plain
// "I", which Turkish casing rules would turn into a dotted capital.
TEST_F(LinkedCardsSettings, TitleCaseIsPerWordAndLocaleFree)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = { { "oxxo", "Oxxo" }, { "OXXO", "Oxxo" }, { "uber  eats", "Uber  Eats" }, { "ísla\tbonita", "Ísla\tBonita" },
        { "iphone istanbul", "Iphone Istanbul" }, { "", "" } };
    for (const auto& c : cases)
        EXPECT_EQ(LinkedCardsSettingsViewModel::titleCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// One add() serves both segments and picks the sheet from the selected tab: tab 0 opens the card
// sheet, tab 1 the rule sheet. The card sheet is cancelled before the switch, so its flag being
// down afterwards proves that the second add() did not raise it.
TEST_F(LinkedCardsSettings, PlusOpensTheSegmentsAddSheetAndTheSaveRuleNeedsBoth)
{
    auto vm = page();
    vm->add();
    EXPECT_TRUE(vm->showingAddCardSheet());
    vm->cancelAddCard();
    vm->setSelectedTab(1);
    vm->add();
    EXPECT_TRUE(vm->showingAddRuleSheet());
    EXPECT_FALSE(vm->showingAddCardSheet());
    const QString some = QUuid::createUuid().toString();
    // The name counts after trimming, so blanks alone are no name even with an id chosen; the next
    // line has the name and lacks the id.
    EXPECT_FALSE(LinkedCardsSettingsViewModel::canSave(QStringLiteral(" \t\n"), some));
    EXPECT_FALSE(LinkedCardsSettingsViewModel::canSave(QStringLiteral("Oxxo"), QString()));
    EXPECT_TRUE(LinkedCardsSettingsViewModel::canSave(QStringLiteral("  Oxxo "), some));
}

// Follows one pending card through link, re-link, unlink and delete, with a second card added on
// the way. The steps build on each other, and the running dataChanges totals 1, 3 and 5 depend on
// their order.
TEST_F(LinkedCardsSettings, CardCallbacksLinkAndAddOrRelink)
{
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit, false, QStringLiteral("MXN"));
    FinanceAccount* amex = account(QStringLiteral("Amex"), AT::credit);
    FinanceAccount* review = reviewPlaceholder();
    WalletCardMapping* pending = mapping(QStringLiteral("BBVA Azul"), nullptr, on(2026, 6, 1));
    auto* waiting = add(new FinanceTransaction(QStringLiteral("Oxxo"), 10, on(2026, 6, 2), TT::expense, nullptr, review));
    // The purchase spells the card in lower case while the link says "BBVA Azul"; linking must
    // find it all the same.
    waiting->rawCardName = QStringLiteral("bbva azul");
    waiting->needsAccountReview = true;
    auto vm = page();

    // The link sheet: picking an account links the card, files its waiting purchase and closes.
    vm->editMapping(idOf(pending));
    EXPECT_EQ(vm->mappingToEdit().value(QStringLiteral("name")).toString(), QStringLiteral("BBVA Azul"));
    ASSERT_TRUE(vm->selectMappingAccount(idOf(bbva)));
    EXPECT_TRUE(vm->mappingToEdit().isEmpty());
    EXPECT_EQ(pending->account.get(), bbva);
    EXPECT_EQ(waiting->account.get(), bbva);
    // With value_or(true) an unset flag would fail too: the callback has to store false, not
    // merely clear the value.
    EXPECT_FALSE(waiting->needsAccountReview.value_or(true));
    EXPECT_EQ(dataChanges, 1);

    // A new name makes a link; a known name (by its key) re-links the stored one.
    vm->add();
    // Blanks at the ends are cut and those inside stay, so the stored name is "Apple  Card" with
    // its two spaces.
    ASSERT_TRUE(vm->saveCard(QStringLiteral("  Apple  Card \n"), idOf(amex)));
    EXPECT_FALSE(vm->showingAddCardSheet());
    EXPECT_EQ(field(vm->mappingRows(), "title").first(), QStringLiteral("Apple  Card"));
    ASSERT_TRUE(vm->saveCard(QStringLiteral("bbva azul"), idOf(amex)));
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), 2);
    EXPECT_EQ(pending->account.get(), amex);
    // Re-linking changes the account and leaves the first spelling of the name alone, even though
    // "bbva azul" was typed.
    EXPECT_EQ(pending->rawCardName, QStringLiteral("BBVA Azul"));
    EXPECT_EQ(dataChanges, 3);
    // Only offered accounts are taken.
    EXPECT_FALSE(vm->saveCard(QStringLiteral("Otra"), idOf(review)));

    // Swipes: unlink keeps the row, delete removes it.
    ASSERT_TRUE(vm->unlinkMapping(idOf(pending)));
    EXPECT_EQ(pending->account.get(), nullptr);
    // The card has no account any more, so a second unlink returns false. It is not counted
    // either: 3 so far, plus one unlink and one delete, gives the 5 below.
    EXPECT_FALSE(vm->unlinkMapping(idOf(pending)));
    ASSERT_TRUE(vm->deleteMapping(idOf(pending)));
    EXPECT_EQ(vm->mappingRows().size(), 1);
    EXPECT_EQ(dataChanges, 5);
    // Reads the file through another context, which shows that the delete was saved and not just
    // applied in memory.
    auto fresh = freshContext();
    EXPECT_EQ(fresh->fetch<WalletCardMapping>().size(), 1);
}

// Two spellings of one merchant must end as one rule, the later save replacing its category. The
// test then tries a pattern that is too short and ends with the rule sheet and a delete.
TEST_F(LinkedCardsSettings, RuleCallbacksNormaliseUpdateAndRefuseShortPatterns)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* fun = category(QStringLiteral("Ocio"));
    auto vm = page();
    vm->setSelectedTab(1);

    // Typed composed and decomposed, the pattern is stored folded once.
    vm->add();
    ASSERT_TRUE(vm->saveRule(QStringLiteral("  Pi\u00F1a Loca "), idOf(food)));
    EXPECT_FALSE(vm->showingAddRuleSheet());
    vm->add();
    ASSERT_TRUE(vm->saveRule(QStringLiteral("Pin\u0303a loca"), idOf(fun)));
    const QList<MerchantCategoryRule*> rules = context().fetch<MerchantCategoryRule>();
    // Stops here on any other count, since first() below needs an element.
    ASSERT_EQ(rules.size(), 1);
    // Trimmed, lower-cased and without its accent: "  Piña Loca " becomes "pina loca". The row
    // title is built from this stored form, hence "Pina Loca" without the tilde.
    EXPECT_EQ(rules.first()->merchantPattern, QStringLiteral("pina loca"));
    EXPECT_EQ(rules.first()->category.get(), fun);
    EXPECT_EQ(field(vm->ruleRows(), "title"), QStringList { QStringLiteral("Pina Loca") });
    // Baseline for the rest of the test: the refused pattern must leave it unchanged, then the
    // category pick and the delete add one each.
    const int hooks = dataChanges;

    // A pattern under three characters is refused: the sheet stays with the message.
    vm->add();
    EXPECT_FALSE(vm->saveRule(QStringLiteral("ab"), idOf(food)));
    EXPECT_TRUE(vm->showingAddRuleSheet());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(context().fetch<MerchantCategoryRule>().size(), 1);
    EXPECT_EQ(dataChanges, hooks);
    // A refusal leaves both the sheet and the message up, so each is cleared by its own call
    // before the rule sheet opens.
    vm->cancelAddRule();
    vm->dismissError();

    // The rule sheet: a category pick is saved and closes it.
    vm->editRule(idOf(rules.first()));
    EXPECT_EQ(vm->ruleToEdit().value(QStringLiteral("pattern")).toString(), QStringLiteral("Pina Loca"));
    ASSERT_TRUE(vm->selectRuleCategory(idOf(food)));
    EXPECT_TRUE(vm->ruleToEdit().isEmpty());
    EXPECT_EQ(rules.first()->category.get(), food);
    EXPECT_EQ(dataChanges, hooks + 1);
    auto fresh = freshContext();
    // Compared by id because the two contexts hold different objects for the same category.
    EXPECT_EQ(fresh->fetch<MerchantCategoryRule>().first()->category->id, food->id);

    ASSERT_TRUE(vm->deleteRule(idOf(rules.first())));
    EXPECT_TRUE(vm->ruleRows().isEmpty());
    EXPECT_EQ(dataChanges, hooks + 2);
}

TEST_F(LinkedCardsSettings, FailedSavesKeepTheSheetsOpenWithTheError)
{
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AT::debit);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    WalletCardMapping* m = mapping(QStringLiteral("BBVA Azul"), nullptr, on(2026, 6, 1));
    auto* r = add(new MerchantCategoryRule(QStringLiteral("oxxo"), nullptr, on(2026, 6, 1)));
    // The ids are copied out before the store is reopened. After that the account and the category
    // are fetched anew, and the pointers from the set-up are not followed.
    const QUuid mId = m->id;
    const QUuid rId = r->id;
    reopenReadOnly();
    auto vm = page();
    const QString mappingId = mId.toString(QUuid::WithoutBraces);
    const QString ruleId = rId.toString(QUuid::WithoutBraces);
    const QString account = idOf(context().fetch<FinanceAccount>().first());
    const QString cat = idOf(context().fetch<TransactionCategory>().first());
    Q_UNUSED(bbva);
    Q_UNUSED(food);

    vm->editMapping(mappingId);
    EXPECT_FALSE(vm->selectMappingAccount(account));
    EXPECT_FALSE(vm->mappingToEdit().isEmpty());
    // A failed pick keeps the sheet open, so the test closes it itself before it opens the next
    // one.
    vm->dismissMappingSheet();
    vm->add();
    EXPECT_FALSE(vm->saveCard(QStringLiteral("Nueva"), account));
    EXPECT_TRUE(vm->showingAddCardSheet());
    vm->cancelAddCard();
    // The card segment is still selected here: opening a rule by id does not depend on the tab,
    // whereas add() further down does.
    vm->editRule(ruleId);
    EXPECT_FALSE(vm->selectRuleCategory(cat));
    EXPECT_FALSE(vm->ruleToEdit().isEmpty());
    vm->dismissRuleSheet();
    vm->setSelectedTab(1);
    vm->add();
    EXPECT_FALSE(vm->saveRule(QStringLiteral("Starbucks"), cat));
    EXPECT_TRUE(vm->showingAddRuleSheet());
    EXPECT_FALSE(vm->deleteMapping(mappingId));
    EXPECT_FALSE(vm->deleteRule(ruleId));
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    // A failed save must also take back what it changed in memory; otherwise the next successful
    // save would write it along.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), 1);
    EXPECT_EQ(context().fetch<MerchantCategoryRule>().size(), 1);
    // Checks the same on the object itself: the link refused above has no account left over from
    // the attempt.
    EXPECT_EQ(context().fetch<WalletCardMapping>().first()->account.get(), nullptr);
}

// The last step's description is one lead-in line ending in a colon followed by four more lines,
// and four parameter names are looked for in that text.
TEST_F(LinkedCardsSettings, TheGuideHasFiveStepsAndTheCommandToRun)
{
    auto vm = page();
    EXPECT_FALSE(vm->isShowingInstructions());
    const QVariantList steps = vm->instructionSteps();
    ASSERT_EQ(steps.size(), 5);
    const QStringList lines = steps.last().toMap().value(QStringLiteral("desc")).toString().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.first().endsWith(QLatin1Char(':')));
    EXPECT_TRUE(vm->shortcutCommand().startsWith(QStringLiteral("cofrelo-shortcuts run RegistrarGastoInteligenteIntent")));
    // The guide is about this computer's command, in either language: no phone's Shortcuts
    // app, system version or wallet, and the parameters it names are the command's own.
    static const QRegularExpression phone(QStringLiteral("\\biOS\\b|iPhone|Apple|Orvik|\\$\\{"));
    // The steps are asked for again after each switch, since their texts have to follow the
    // language in force at the time of the call.
    for (AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        for (const QVariant& step : vm->instructionSteps())
            for (const char* field : { "title", "desc" }) {
                const QString text = step.toMap().value(QLatin1String(field)).toString();
                EXPECT_FALSE(text.contains(phone)) << text.toStdString();
            }
        const QString parameters = vm->instructionSteps().last().toMap().value(QStringLiteral("desc")).toString();
        for (const char* name : { "amount", "merchant", "cardName", "category" })
            EXPECT_TRUE(parameters.contains(QLatin1String(name))) << name;
    }
    // The loop ends in English, so the setting goes back to System and the choice made here does
    // not outlast it.
    appLanguage.setLanguage(AppLanguage::System);
}

} // namespace
