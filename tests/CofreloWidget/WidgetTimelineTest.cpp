/*
 * Follows the finance card widget from its stored configuration to the cards it shows and the
 * links it emits. Many tests share one path: accounts and movements are created and saved, a
 * provider or query built on reader() turns them into entries, and titles, amounts and card names
 * are compared. A test that expects its own accounts back through reader() has to save first, and
 * save again after a change, while resolveAccounts and makeCardData take live objects directly.
 * Host tests also depend on the event loop, so they wait for signals with a time limit. Titles and
 * sample names are expected in Spanish until a test sets the language to English.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetViewModel.h"
#include "CofreloWidget/WidgetConfigurationStore.h"
#include "CofreloWidget/WidgetHost.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Text.h"
#include "Platform/WidgetCenter.h"
#include "Support/Faults.h"
#include "WidgetFixture.h"

namespace {

using Key = AppSettings::Key;

// Keeps the order of the accounts, so comparing the result with a literal list checks the ranking
// as well as the membership.
QStringList names(const QList<FinanceAccount*>& accounts)
{
    QStringList out;
    for (const FinanceAccount* a : accounts)
        out.append(a->name);
    return out;
}

QStringList names(const QList<WidgetAccountEntity>& entities)
{
    QStringList out;
    for (const WidgetAccountEntity& e : entities)
        out.append(e.name);
    return out;
}

// Goes through entry.cards(), so an account slot that holds nothing adds no name and the length of
// the list equals the number of cards.
QStringList cardNames(const CardWidgetEntry& entry)
{
    QStringList out;
    for (const WidgetCardAccountData& card : entry.cards())
        out.append(card.name);
    return out;
}

// Builds the pair that a configured account is stored as. Both halves matter to resolveAccounts:
// it matches the id first and falls back to the name when no account has that id.
WidgetAccountEntity entityOf(const FinanceAccount* account)
{
    return { Text::uuidString(account->id), account->name };
}

} // namespace

// Raw values are matched with their exact case: "balancereal" and "Manual" find nothing, although
// "balanceReal" and the manual mode exist. Enumerations give an empty result for an unknown text,
// while a whole intent replaces it with a default, as the damaged form at the end shows.
TEST(WidgetConfiguration, EnumerationsAndDefaults)
{
    EXPECT_EQ(WidgetMetricType::fromRawValue(QStringLiteral("balanceReal")), WidgetMetricType::balanceReal);
    EXPECT_FALSE(WidgetMetricType::fromRawValue(QStringLiteral("balancereal")));
    EXPECT_FALSE(WidgetAccountSelectionMode::fromRawValue(QStringLiteral("Manual")));
    EXPECT_FALSE(WidgetAccountSelectionMode::fromRawValue(QString()));
    EXPECT_EQ(WidgetAccountSelectionMode::allCases(),
        (QList<WidgetAccountSelectionMode> { WidgetAccountSelectionMode::recent, WidgetAccountSelectionMode::mostUsed,
            WidgetAccountSelectionMode::manual }));

    FinanceCardWidgetIntent intent;
    EXPECT_EQ(intent.metric, WidgetMetricType::dineroDisponible);
    EXPECT_EQ(intent.metric.title(), QStringLiteral("Disponible en cuentas"));
    EXPECT_EQ(intent.selectionMode, WidgetAccountSelectionMode::recent);
    EXPECT_EQ(intent.parameterSummary(), (QStringList { QStringLiteral("Valor Principal"), QString::fromUtf8("Selección de Cuentas") }));
    // Manual mode adds the three account slots to the two fixed rows, giving 5. The count does not
    // depend on which slots are filled, as only account2 is set here.
    intent.selectionMode = WidgetAccountSelectionMode::manual;
    intent.account2 = WidgetAccountEntity { QStringLiteral("X"), QStringLiteral("Ahorro") };
    EXPECT_EQ(intent.parameterSummary().size(), 5);
    // Back in an automatic mode the summary shrinks to 2 rows, although account2 is still set in
    // the intent.
    intent.selectionMode = WidgetAccountSelectionMode::mostUsed;
    EXPECT_EQ(intent.parameterSummary().size(), 2);
    // Hidden parameters keep their values, also through the stored form.
    EXPECT_EQ(FinanceCardWidgetIntent::fromJson(intent.toJson()), intent);

    // Two kinds of damage in one stored form: a metric in the wrong case and an account whose id
    // is a control character. Reading must not fail as a whole; the metric goes back to its
    // default and the account slot is left empty.
    OrderedJson damaged = intent.toJson();
    damaged["metric"] = "BALANCEREAL";
    damaged["account1"] = { { "id", "\u0001" }, { "name", "x" } };
    const FinanceCardWidgetIntent read = FinanceCardWidgetIntent::fromJson(damaged);
    EXPECT_EQ(read.metric, WidgetMetricType::dineroDisponible);
    EXPECT_FALSE(read.account1);
}

TEST(WidgetConfiguration, BundleListsTheFiveKindsInOrder)
{
    // Comparing the lists with == fixes the order too, so moving a kind within the bundle breaks
    // this test even if none is added or removed.
    EXPECT_EQ(CofreloWidgetBundle::kinds(),
        (QStringList { QStringLiteral("FinanceCardWidget"), QStringLiteral("NextCommitmentWidget"), QStringLiteral("PendingItemsWidget"),
            QStringLiteral("BudgetListWidget"), QStringLiteral("ObjectiveListWidget") }));
    EXPECT_EQ(FinanceCardWidget::supportedFamilies(), QStringList { QStringLiteral("systemSmall") });
    EXPECT_EQ(FinanceCardWidget::configurationDisplayName(), QStringLiteral("Tarjetas y Balance"));
}

// The names are chosen so that a plain character comparison fails: it would put "Cuenta 10" before
// "cuenta 2", both because '1' sorts before '2' and because upper case sorts before lower case.
// The query has to ignore case and read the digits as numbers.
TEST_F(WidgetStoreTest, QueryListsVisibleAccountsByNameNumerically)
{
    auto* ten = account(QStringLiteral("Cuenta 10"));
    auto* two = account(QStringLiteral("cuenta 2"));
    auto* savings = account(QStringLiteral("Ahorro"));
    // The hidden account gets its flag before save(), since the query reads through reader() and
    // not from these objects.
    account(QStringLiteral("Oculta"))->isHidden = true;
    save();
    const WidgetAccountQuery query(reader());
    EXPECT_EQ(names(query.suggestedEntities()), (QStringList { QStringLiteral("Ahorro"), QStringLiteral("cuenta 2"), QStringLiteral("Cuenta 10") }));
    // Without a choice by the person, the query offers the first account of the sorted list, not
    // the first one created, which was "Cuenta 10".
    EXPECT_EQ(query.defaultResult(), entityOf(savings));
    // Name order, not request order; a repeated id gives one entity; unknown ids none.
    const auto found = query.entities({ Text::uuidString(ten->id), Text::uuidString(two->id), Text::uuidString(ten->id),
        QStringLiteral("00000000-0000-0000-0000-000000000001"), Text::uuidString(ten->id).toLower() });
    // Five ids go in and two entities come out. The id of "Cuenta 10" is given twice, and its
    // lower-case spelling must not add a third entity.
    EXPECT_EQ(names(found), (QStringList { QStringLiteral("cuenta 2"), QStringLiteral("Cuenta 10") }));
    EXPECT_EQ(found.first().id, Text::uuidString(two->id));
}

// The placeholder where captures wait for their account is none of the person's accounts: the
// account choice, the cards and the sample all leave it out, as they leave out a hidden one.
TEST_F(WidgetStoreTest, TheReviewPlaceholderIsListedNowhere)
{
    account(QStringLiteral("Efectivo"), AccountType::cash, 500);
    account(QStringLiteral("Ahorro"), AccountType::debit, 900);
    // This account stays visible and is an ordinary debit account, so a filter that looks at
    // isHidden alone would let it through.
    FinanceAccount* waiting = account(QStringLiteral("Por Revisar"), AccountType::debit);
    waiting->icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
    save();
    const QStringList listed { QStringLiteral("Efectivo"), QStringLiteral("Ahorro") };
    // Two orders are in play: the account choice is sorted by name, which gives Ahorro, Efectivo,
    // while the cards keep Efectivo, Ahorro as created.
    QStringList sorted = listed;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names(WidgetAccountQuery(reader()).suggestedEntities()), sorted);
    EXPECT_EQ(cardNames(FinanceCardTimelineProvider(engine, reader()).snapshot({})), listed);
    EXPECT_EQ(cardNames(CardWidgetEntry::placeholder(settings, reader())), listed);
}

TEST_F(WidgetStoreTest, QueryWithoutAStoreListsNothing)
{
    // The read-only widget finds no store file in the fresh home and creates none.
    FinanceContainerProvider readOnly(true);
    const WidgetAccountQuery query(readOnly);
    EXPECT_TRUE(query.suggestedEntities().isEmpty());
    EXPECT_FALSE(query.defaultResult());
    // Checked after both calls on the query, so a store file created by either of them would be
    // found here.
    EXPECT_FALSE(QFileInfo::exists(QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName())));
    // A store that cannot be opened gives the three sample cards. That differs from a store that
    // opens but has no visible account, where the timeline has no cards at all.
    const CardWidgetEntry entry = FinanceCardTimelineProvider(engine, readOnly).timeline({}).entries.first();
    EXPECT_EQ(cardNames(entry), (QStringList { QStringLiteral("Cuenta 1"), QStringLiteral("Cuenta 2"), QStringLiteral("Cuenta 3") }));
}

TEST_F(WidgetStoreTest, AccountChoicePerModeWithTies)
{
    auto* a = account(QStringLiteral("A"));
    auto* b = account(QStringLiteral("B"));
    auto* c = account(QStringLiteral("C"));
    auto* d = account(QStringLiteral("D"));
    // The order of this list settles ties in the checks below. With four accounts and at most
    // three cards, one account drops out of each result.
    const QList<FinanceAccount*> visible { a, b, c, d };
    using Mode = WidgetAccountSelectionMode;
    // Puts the transactions ahead of the three entities, the reverse of resolveAccounts, so that
    // the automatic cases can leave the entities out.
    const auto resolve = [&](Mode mode, const QList<FinanceTransaction*>& transactions, std::optional<WidgetAccountEntity> e1 = {},
                             std::optional<WidgetAccountEntity> e2 = {}, std::optional<WidgetAccountEntity> e3 = {}) {
        return names(FinanceCardTimelineProvider::resolveAccounts(mode, e1, e2, e3, visible, transactions));
    };

    // No movements: both automatic rules keep the list order.
    EXPECT_EQ(resolve(Mode::recent, {}), (QStringList { "A", "B", "C" }));
    EXPECT_EQ(resolve(Mode::mostUsed, {}), (QStringList { "A", "B", "C" }));
    // With no visible accounts the result is empty; no sample account is put in at this level.
    EXPECT_TRUE(FinanceCardTimelineProvider::resolveAccounts(Mode::recent, {}, {}, {}, {}, {}).isEmpty());

    // mostUsed: a transfer counts for both ends; A 5, B 5, C 7 gives C, A, B.
    QList<FinanceTransaction*> used;
    // Five transfers from A to B add one use to each end, so both reach 5 without any movement of
    // their own.
    for (int i = 0; i < 5; ++i)
        used.append(movement(10, at(2026, 6, 1), a, b, TransactionType::transfer));
    for (int i = 0; i < 7; ++i)
        used.append(movement(10, at(2026, 6, 1), c));
    // C leads with 7 uses, A and B are level at 5 and keep their list order, and D with 0 falls
    // outside the three places.
    EXPECT_EQ(resolve(Mode::mostUsed, used), (QStringList { "C", "A", "B" }));

    // recent: a destination counts, a future date counts, ties keep list order.
    const QList<FinanceTransaction*> recent { movement(1, at(2026, 6, 10), a, d, TransactionType::transfer),
        movement(1, at(2026, 7, 1), c), movement(1, at(2026, 6, 10), b) };
    // C comes first with 1 July. A, B and D are level at 10 June, D as the destination of the
    // transfer, so list order puts A and B next and leaves D out.
    EXPECT_EQ(resolve(Mode::recent, recent), (QStringList { "C", "A", "B" }));

    // Any entity makes the choice manual; the rest fills in list order.
    EXPECT_EQ(resolve(Mode::recent, recent, std::nullopt, entityOf(d)), (QStringList { "D", "A", "B" }));
    EXPECT_EQ(resolve(Mode::manual, {}), (QStringList { "A", "B", "C" }));
    // Two entities for one account: the second adds nothing.
    EXPECT_EQ(resolve(Mode::manual, {}, entityOf(c), entityOf(c)), (QStringList { "C", "A", "B" }));
    // An id that no longer exists falls back to the name.
    EXPECT_EQ(resolve(Mode::manual, {}, WidgetAccountEntity { QStringLiteral("00000000-0000-0000-0000-000000000009"), QStringLiteral("B") }),
        (QStringList { "B", "A", "C" }));
}

// Both accounts have the same name, so a search that accepted an id or a name in a single pass
// would stop at the first one. The ids have to be tried against the whole list before the names
// are.
TEST_F(WidgetStoreTest, ManualAccountMatchesItsIdBeforeAnEarlierNamesake)
{
    auto* first = account(QStringLiteral("Nómina"));
    auto* second = account(QStringLiteral("Nómina"));
    second->colorHex = QStringLiteral("#007AFF");
    const auto chosen = FinanceCardTimelineProvider::resolveAccounts(WidgetAccountSelectionMode::manual, entityOf(second), {}, {},
        { first, second }, {});
    // Two visible accounts give two results: the list is not padded to three, and the chosen
    // account is not repeated when the rest is filled in.
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.first(), second);
    EXPECT_EQ(chosen.last(), first);
}

TEST_F(WidgetStoreTest, CardsSettleAtOneCent)
{
    struct Case {
        double purchase;
        bool settled;
    };
    for (const Case c : { Case { 0.0, true }, Case { 0.01, true }, Case { 0.02, false }, Case { 250.0, false } }) {
        SCOPED_TRACE(c.purchase);
        // Every case gets its own card and its own transaction list, so the purchase of one case
        // cannot add to the balance of the next.
        auto* card = account(QStringLiteral("Tarjeta"), AccountType::credit);
        // With a cut on day 5, a purchase on 20 May belongs to the statement that closes on 5
        // June. A purchase dated after the cut would not test the settled state of that statement.
        card->statementDay = 5;
        card->paymentDay = 25;
        QList<FinanceTransaction*> transactions;
        // For an amount of 0 no movement is created, so that case covers a card with an empty
        // history and not a purchase of zero.
        if (c.purchase > 0)
            transactions.append(movement(c.purchase, at(2026, 5, 20), card));
        const WidgetCardAccountData data = FinanceCardTimelineProvider::makeCardData(settings, card, transactions);
        EXPECT_TRUE(data.isCreditCard);
        EXPECT_EQ(data.isLiquidated, c.settled);
        if (c.settled)
            EXPECT_EQ(data.valueText, QStringLiteral("Corte liquidado"));
        else
            EXPECT_EQ(data.valueText, Currency::format(c.purchase, QStringLiteral("MXN")));
    }
}

TEST_F(WidgetStoreTest, DebitCardsShowTheirSignedBalanceInTheirCurrency)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 100);
    debit->currencyCode = QString();
    // 100 at the start less 150.50 spent gives -50.50. The sign is kept and stands before the
    // currency symbol.
    const auto spent = movement(150.5, at(2026, 6, 1), debit);
    const WidgetCardAccountData data = FinanceCardTimelineProvider::makeCardData(settings, debit, { spent });
    EXPECT_FALSE(data.isCreditCard);
    EXPECT_FALSE(data.isLiquidated);
    EXPECT_EQ(data.valueText, QStringLiteral("-MX$50.50"));
    // Changing the code changes the symbol and nothing else: the amount stays 50.50, so a card is
    // shown in the currency of its account without conversion.
    debit->currencyCode = QStringLiteral("EUR");
    EXPECT_EQ(FinanceCardTimelineProvider::makeCardData(settings, debit, { spent }).valueText, QStringLiteral("-€50.50"));
}

TEST(WidgetHeadline, SplitsWholeUnitsAndCents)
{
    testing_support::FormatLocale formats("en_US");
    const AppSettings settings;
    struct Case {
        double amount;
        const char* code;
        QString integerPart;
        QString decimalPart;
    };
    // The amount is rounded to cents before it is split: 12.996 becomes 13.00, so the carry
    // reaches the whole part, and 7.125 rounds up to .13. A small negative such as -0.004 keeps
    // its sign as "-$0". Yen get two decimals like the other currencies. Values that are not
    // finite, and one as large as 1e17, give a dash with an empty decimal part, so a view must
    // accept an empty decimalPart.
    const Case cases[] = {
        { -1234.5, "USD", QStringLiteral("-$1,234"), QStringLiteral(".50") },
        { -0.004, "USD", QStringLiteral("-$0"), QStringLiteral(".00") },
        { 0, "USD", QStringLiteral("$0"), QStringLiteral(".00") },
        { 7.125, "USD", QStringLiteral("$7"), QStringLiteral(".13") },
        { 12.996, "USD", QStringLiteral("$13"), QStringLiteral(".00") },
        { 1234.56, "JPY", QString::fromUtf8("¥1,234"), QStringLiteral(".56") },
        { std::numeric_limits<double>::quiet_NaN(), "USD", QString::fromUtf8("—"), QString() },
        { std::numeric_limits<double>::infinity(), "USD", QString::fromUtf8("—"), QString() },
        { 1e17, "USD", QString::fromUtf8("—"), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const auto split = FinanceCardWidgetViewModel::splitAmount(settings, c.amount, QString::fromLatin1(c.code));
        EXPECT_EQ(split.integerPart, c.integerPart);
        EXPECT_EQ(split.decimalPart, c.decimalPart);
    }
    // Where the desktop has no formats (C), the app language's: grouped, no POSIX pattern.
    {
        // The inner settings hide the outer ones and are written in a temporary home. The block
        // also ends the POSIX formats before the German ones are set.
        testing_support::TempHome home;
        testing_support::FormatLocale posix("en_US_POSIX");
        AppSettings settings;
        settings.setValue(AppSettings::Key::sharedSelectedLanguage, QStringLiteral("es"));
        EXPECT_EQ(FinanceCardWidgetViewModel::splitAmount(settings, 7860, QStringLiteral("MXN")).integerPart, QStringLiteral("$7,860"));
        settings.setValue(AppSettings::Key::sharedSelectedLanguage, QStringLiteral("en"));
        EXPECT_EQ(FinanceCardWidgetViewModel::splitAmount(settings, 7860, QStringLiteral("USD")).integerPart, QStringLiteral("$7,860"));
    }
    // The cents keep their point where the locale writes a comma.
    testing_support::FormatLocale german("de_DE");
    // 1234.5 becomes "1.234", a no-break space and the euro sign, with ".50" apart. The symbol
    // belongs to integerPart even where the locale writes it after the number, so joining the two
    // parts as text would not give a German amount.
    const auto split = FinanceCardWidgetViewModel::splitAmount(settings, 1234.5, QStringLiteral("EUR"));
    EXPECT_EQ(split.decimalPart, QStringLiteral(".50"));
    EXPECT_EQ(split.integerPart, QString::fromUtf8("1.234\u00a0€"));
}

TEST_F(WidgetStoreTest, PlaceholderUsesVisibleAccountsOrTheSample)
{
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("en"));
    CardWidgetEntry sample = CardWidgetEntry::placeholder(settings, reader());
    EXPECT_EQ(sample.mainTitle, QStringLiteral("Available Cash"));
    EXPECT_EQ(sample.basis, AccountingBasis::cash);
    EXPECT_EQ(sample.currencyCode, QStringLiteral("MXN"));
    EXPECT_EQ(cardNames(sample), (QStringList { QStringLiteral("Account 1"), QStringLiteral("Account 2"), QStringLiteral("Account 3") }));
    EXPECT_EQ(sample.account2->colorHex, QStringLiteral("#007AFF"));
    EXPECT_TRUE(sample.account2->isCreditCard);
    // The sample accounts get new ids on each call, so two samples must not be compared by id, nor
    // an id kept from one to the next.
    EXPECT_NE(sample.account1->id, CardWidgetEntry::placeholder(settings, reader()).account1->id);

    account(QStringLiteral("Oculta"))->isHidden = true;
    account(QStringLiteral("Tarjeta"), AccountType::credit);
    account(QStringLiteral("Efectivo"), AccountType::cash);
    save();
    const CardWidgetEntry placeholder = CardWidgetEntry::placeholder(settings, reader());
    // Two visible accounts give two cards: the sample does not fill the third place. They keep the
    // order of creation, since by name Efectivo would come before Tarjeta.
    EXPECT_EQ(cardNames(placeholder), (QStringList { QStringLiteral("Tarjeta"), QStringLiteral("Efectivo") }));
    EXPECT_TRUE(placeholder.account1->isCreditCard);
    // The placeholder writes an amount for a credit card with no purchases, where makeCardData
    // would give the settled text.
    EXPECT_EQ(placeholder.account1->valueText, QStringLiteral("$0.00"));
    EXPECT_FALSE(placeholder.account3);

    // All hidden: the timeline has no cards, the placeholder is the sample.
    for (FinanceAccount* each : ctx().fetch<FinanceAccount>())
        each->isHidden = true;
    save();
    EXPECT_TRUE(FinanceCardTimelineProvider(engine, reader()).snapshot({}).cards().isEmpty());
    EXPECT_EQ(CardWidgetEntry::placeholder(settings, reader()).cards().size(), 3);
}

TEST_F(WidgetStoreTest, TimelineHasOneEntryAndReloadsAfterFifteenMinutes)
{
    settings.setValue(Key::sharedBaseCurrencyCode, QStringLiteral("MXN"));
    auto* cash = account(QStringLiteral("Efectivo"), AccountType::cash, 1000);
    // Dated at the end of the month so that the two metrics differ: the cash figure leaves this
    // income out and stays at 1000, and the accrual figure counts it, 1000 + 5000 = 6000.
    movement(5000, at(2026, 6, 30), cash, nullptr, TransactionType::income);
    save();
    const FinanceCardTimelineProvider provider(engine, reader());

    FinanceCardWidgetIntent configuration;
    const CardWidgetTimeline timeline = provider.timeline(configuration);
    ASSERT_EQ(timeline.entries.size(), 1);
    // 900 seconds are fifteen minutes. The exact comparison needs Date::now() to return the same
    // instant here as it did inside the provider.
    EXPECT_EQ(timeline.reloadAfter.timeIntervalSince(Date::now()), 900.0);
    const CardWidgetEntry cashEntry = timeline.entries.first();
    EXPECT_EQ(cashEntry.mainTitle, QStringLiteral("Disponible en cuentas"));
    EXPECT_EQ(cashEntry.basis, AccountingBasis::cash);
    EXPECT_DOUBLE_EQ(cashEntry.mainAmount, 1000);
    EXPECT_EQ(cashEntry.date, Date::now());

    // Changing the metric alone changes title, basis and amount together; the cards come from the
    // account choice and stay the same.
    configuration.metric = WidgetMetricType::balanceReal;
    const CardWidgetEntry accrual = provider.snapshot(configuration);
    EXPECT_EQ(accrual.mainTitle, QString::fromUtf8("Proyección de cierre"));
    EXPECT_EQ(accrual.basis, AccountingBasis::accrual);
    EXPECT_DOUBLE_EQ(accrual.mainAmount, 6000);
    EXPECT_EQ(cardNames(accrual), QStringList { QStringLiteral("Efectivo") });
}

TEST_F(WidgetStoreTest, BaseCurrencyComesFromTheAppGroupThenStandardThenDevice)
{
    {
        // Nothing is set yet and the POSIX locale names no usable currency, so the last fallback,
        // MXN, shows.
        testing_support::FormatLocale posix("en_US_POSIX");
        EXPECT_EQ(FinanceCardTimelineProvider::baseCurrencyCode(engine.settings()), QStringLiteral("MXN"));
    }
    // The keys are written from the weaker to the stronger, so each check proves that the new
    // value replaces the one before. In the reverse order EUR would hide whether USD is read at
    // all.
    settings.setValue(Key::baseCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(FinanceCardTimelineProvider::baseCurrencyCode(engine.settings()), QStringLiteral("USD"));
    settings.setValue(Key::sharedBaseCurrencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(FinanceCardTimelineProvider::baseCurrencyCode(engine.settings()), QStringLiteral("EUR"));
    save();
    EXPECT_EQ(FinanceCardTimelineProvider(engine, reader()).snapshot({}).currencyCode, QStringLiteral("EUR"));
}

TEST_F(WidgetStoreTest, ViewModelLinksAndRenderingState)
{
    auto* savings = account(QStringLiteral("Ahorro"));
    save();
    FinanceCardWidgetViewModel model { settings };
    FinanceCardWidgetIntent configuration;
    configuration.metric = WidgetMetricType::balanceReal;
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot(configuration));
    // The spy is connected before the first call, as it records only what is emitted from then on.
    QSignalSpy links(&model, &FinanceCardWidgetViewModel::linkRequested);
    model.openOverview();
    model.openAccount(Text::uuidString(savings->id));
    model.openAccount(QStringLiteral("not-a-card"));
    // Three calls give two links: an id that is none of the cards is ignored. The count is
    // asserted because the next lines index into the list.
    ASSERT_EQ(links.size(), 2);
    // The filter comes from the basis of the entry, which is accrual here because the
    // configuration asks for balanceReal.
    EXPECT_EQ(links.at(0).at(0).toString(), QStringLiteral("cofrelo://overview?filter=accrual"));
    EXPECT_EQ(links.at(1).at(0).toString(), QStringLiteral("cofrelo://account?id=") + Text::uuidString(savings->id));
    EXPECT_EQ(model.card1().value(QStringLiteral("name")).toString(), QStringLiteral("Ahorro"));
    EXPECT_TRUE(model.card2().isEmpty());

    EXPECT_FALSE(model.isAccentedOrLiquidGlass());
    model.setShowsContainerBackground(false);
    EXPECT_TRUE(model.isAccentedOrLiquidGlass());
    // The background is switched back on first, so the vibrant mode alone has to make the state
    // true.
    model.setShowsContainerBackground(true);
    model.setRenderingMode(QStringLiteral("vibrant"));
    EXPECT_TRUE(model.isAccentedOrLiquidGlass());
}

TEST_F(WidgetStoreTest, HostReloadsOnTheStampAndSchedulesTheNextRefresh)
{
    account(QStringLiteral("Efectivo"), AccountType::cash, 10);
    save();
    WidgetHost host(engine, reader());
    // The host picks the view model by the kind of the placed widget, which is why the result of
    // add() has to be cast before its cards can be read.
    const PlacedWidget placed { QUuid::createUuid(), FinanceCardWidget().kind, QStringLiteral("systemSmall"),
        defaultWidgetConfiguration(FinanceCardWidget().kind) };
    auto* model = qobject_cast<FinanceCardWidgetViewModel*>(host.add(placed));
    ASSERT_TRUE(model);
    host.reload();
    // Exactly one reload after add() and reload(), so adding a widget does not count as a reload.
    EXPECT_EQ(host.reloadCount(), 1);
    // Fifteen minutes are 900000 ms. The limit leaves one second for the time that passes between
    // computing the delay and asking for it.
    EXPECT_GT(host.scheduledReloadMs(), 899000);
    EXPECT_EQ(model->card1().value(QStringLiteral("name")).toString(), QStringLiteral("Efectivo"));

    ctx().fetch<FinanceAccount>().first()->name = QStringLiteral("Cartera");
    save();
    // Nothing calls reload() from here on: the request goes out through a separate WidgetCenter,
    // and the host has to notice it by itself while wait() runs the event loop.
    QSignalSpy reloaded(&host, &WidgetHost::reloaded);
    WidgetCenter app;
    app.reloadAllTimelines();
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(model->card1().value(QStringLiteral("name")).toString(), QStringLiteral("Cartera"));
    // Every later request is seen too.
    reloaded.clear();
    // Handling the first request must not end the watching, or the widget would show old data from
    // the second change on.
    app.reloadAllTimelines();
    EXPECT_TRUE(reloaded.wait(5000));
}

TEST_F(WidgetStoreTest, SnapshotHostReadsOnceAndNeitherWatchesNorSchedules)
{
    account(QStringLiteral("Efectivo"), AccountType::cash, 10);
    save();
    WidgetHost host(engine, reader(), nullptr, WidgetHost::Updates::snapshot);
    const PlacedWidget placed { QUuid::createUuid(), FinanceCardWidget().kind, QStringLiteral("systemSmall"),
        defaultWidgetConfiguration(FinanceCardWidget().kind) };
    auto* model = qobject_cast<FinanceCardWidgetViewModel*>(host.add(placed));
    ASSERT_TRUE(model);
    host.reload();
    EXPECT_EQ(model->card1().value(QStringLiteral("name")).toString(), QStringLiteral("Efectivo"));
    // -1 means that no refresh is scheduled.
    EXPECT_EQ(host.scheduledReloadMs(), -1);

    // A request of the app, seen by a live host, leaves the snapshot as it was drawn.
    WidgetHost live(engine, reader());
    // The live host is the control. Its reload proves that the request went out and could be seen,
    // without which 100 ms of silence from the snapshot host would prove nothing.
    QSignalSpy liveReloaded(&live, &WidgetHost::reloaded);
    QSignalSpy reloaded(&host, &WidgetHost::reloaded);
    WidgetCenter app;
    app.reloadAllTimelines();
    ASSERT_TRUE(liveReloaded.wait(5000));
    EXPECT_FALSE(reloaded.wait(100));
    EXPECT_EQ(host.reloadCount(), 1);
}

TEST_F(WidgetStoreTest, SnapshotHostOfTheSharedStoreReadsItsFileWithoutAContainer)
{
    const QString shared = QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName());
    // The folder has to exist before the copy, since QFile::copy creates no directories.
    QDir().mkpath(QFileInfo(shared).absolutePath());
    account(QStringLiteral("Efectivo"), AccountType::cash, 10);
    save();
    // The writer is released before its file is copied, so the copy is not taken from a store that
    // is still being written.
    writer.reset();
    ASSERT_TRUE(QFile::copy(storePath(), shared));
    FinanceContainerProvider readOnly(true);
    const PlacedWidget placed { QUuid::createUuid(), FinanceCardWidget().kind, QStringLiteral("systemSmall"),
        defaultWidgetConfiguration(FinanceCardWidget().kind) };
    {
        WidgetHost host(engine, readOnly, nullptr, WidgetHost::Updates::snapshot);
        auto* model = qobject_cast<FinanceCardWidgetViewModel*>(host.add(placed));
        ASSERT_TRUE(model);
        // No placeholder is read for a snapshot, and the file read needs no container.
        EXPECT_FALSE(readOnly.opened());
        host.reload();
        EXPECT_EQ(model->card1().value(QStringLiteral("name")).toString(), QStringLiteral("Efectivo"));
        EXPECT_FALSE(readOnly.opened());
    }
    // A file the direct read cannot take still comes to the container, whose failure shows
    // the sample cards.
    QFile::remove(shared);
    {
        // The block closes the file when it ends, so the text is on disk before the host reads it.
        QFile garbage(shared);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a store");
    }
    {
        // The provider is the same one as above and has not been opened so far, so this is the
        // first time the container is tried.
        WidgetHost host(engine, readOnly, nullptr, WidgetHost::Updates::snapshot);
        auto* model = qobject_cast<FinanceCardWidgetViewModel*>(host.add(placed));
        host.reload();
        EXPECT_EQ(model->card1().value(QStringLiteral("name")).toString(), QStringLiteral("Cuenta 1"));
    }
    QFile::remove(shared);
}

TEST_F(WidgetStoreTest, WidgetProcessNeverFetchesOrStoresExchangeRates)
{
    // The switch belongs to the class and not to one service, so it outlasts this test and is
    // turned off at the end. The checks in between use EXPECT, which carries on after a failure,
    // so that last line is still reached.
    ExchangeRateService::setReadOnlyProcess(true);
    AppSettings settings;
    ExchangeRateService rates { settings };
    rates.syncRatesIfNeeded(true);
    EXPECT_FALSE(rates.isFetching());
    EXPECT_FALSE(settings.contains(Key::cachedExchangeRates));
    ExchangeRateService::setReadOnlyProcess(false);
}

TEST_F(WidgetStoreTest, ConfigurationStoreKeepsPlacedWidgets)
{
    const WidgetConfigurationStore store(dir.filePath(QStringLiteral("Widgets.json")));
    EXPECT_TRUE(store.load().isEmpty());
    // add() writes the new widget at once and returns it with its id; update() then finds the
    // stored widget to replace by that id.
    PlacedWidget widget = store.add();
    FinanceCardWidgetIntent configuration;
    configuration.selectionMode = WidgetAccountSelectionMode::manual;
    configuration.account1 = WidgetAccountEntity { QStringLiteral("A"), QStringLiteral("Ahorro") };
    widget.configuration = configuration.toJson();
    ASSERT_TRUE(store.update(widget));
    EXPECT_EQ(store.load(), QList<PlacedWidget> { widget });
    EXPECT_EQ(FinanceCardWidgetIntent::fromJson(store.load().first().configuration), configuration);
    // The file names the person's accounts, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(store.path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    QFile file(store.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One entry has an id that is not a UUID and the other is a number. Both are skipped, and the
    // load still ends normally with an empty list.
    file.write(R"({"widgets": [{"id": "nope", "kind": "FinanceCardWidget", "family": "systemSmall"}, 3]})");
    file.close();
    EXPECT_TRUE(store.load().isEmpty());

    // A named pipe in its place reads as no widgets at once; the next change writes a file there.
    ASSERT_TRUE(testing_support::makePipe(store.path()));
    std::atomic<bool> done { false };
    // Opening a named pipe for reading normally blocks until a writer appears, so a plain open in
    // load() would hang the test run. The time limit turns that into a failure, and the second
    // function frees a reader that is stuck.
    const bool ended = testing_support::endsWithin(
        5000,
        [&] {
            EXPECT_TRUE(store.load().isEmpty());
            widget = store.add();
            done = true;
        },
        [&] { testing_support::unblockPipeReaders(store.path(), done); });
    // Set again here because the body may not have reached its own assignment if it ran out of
    // time.
    done = true;
    ASSERT_TRUE(ended) << "the widget waited on a pipe in place of its configurations";
    EXPECT_TRUE(QFileInfo(store.path()).isFile());
    // The earlier widget is gone: the pipe read as an empty list, so add() started from nothing.
    EXPECT_EQ(store.load(), QList<PlacedWidget> { widget });
}

// A configurations file whose widgets hold many entries is read in time linear in its size:
// eight times the entries take about eight times as long.
TEST_F(WidgetStoreTest, AConfigurationOfManyEntriesIsReadInLinearTime)
{
    // Both files are written before anything is measured, so the timing covers load() and not the
    // building of the text.
    std::map<int, WidgetConfigurationStore> stores;
    for (const int entries : { 2'500, 20'000 }) {
        QByteArray configuration = "{";
        for (int i = 0; i < entries; ++i)
            configuration += (i ? ",\"entry" : "\"entry") + QByteArray::number(i) + "\":" + QByteArray::number(i);
        configuration += '}';
        const QByteArray text = R"({"widgets": [{"id": ")" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
            + R"(", "kind": "FinanceCardWidget", "family": "systemSmall", "configuration": )" + configuration + "}]}";
        const QString path = dir.filePath(QStringLiteral("Widgets%1.json").arg(entries));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        stores.emplace(entries, WidgetConfigurationStore(path));
    }
    const auto load = [&stores](int entries) {
        const QList<PlacedWidget> widgets = stores.at(entries).load();
        ASSERT_EQ(widgets.size(), 1);
        // Counting the entries makes sure that a fast load is not one that dropped some of them.
        ASSERT_EQ(widgets.first().configuration.size(), std::size_t(entries));
    };
    const double factor = testing_support::growthFactor(2'500, 20'000, load, 16);
    // Linear reading gives a factor near 8, quadratic reading one near 64. The limit of 16 leaves
    // room for uneven timing and still tells the two apart.
    EXPECT_LT(factor, 16) << "eight times the entries took " << factor << " times as long";
}

// The headline counts the variable estimates as the person's switches say, as the home does.
TEST_F(WidgetStoreTest, TheHeadlineFollowsThePersonsVariableEstimateSwitches)
{
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 10000);
    auto* groceries = ctx().insert(new VariableRecurringExpense(QStringLiteral("Súper"), 2500, TransactionType::expense));
    groceries->account = debit;
    auto* tips = ctx().insert(new VariableRecurringExpense(QStringLiteral("Propinas"), 300, TransactionType::income));
    tips->account = debit;
    save();
    FinanceCardWidgetIntent configuration;
    configuration.metric = WidgetMetricType::balanceReal;
    configuration.selectionMode = WidgetAccountSelectionMode::manual;
    // Collects the balance of each combination. If both sides ignored the switches they would
    // still agree with each other, and only this set would show it.
    QSet<double> seen;
    for (const bool estimates : { true, false }) {
        for (const bool variableIncome : { false, true }) {
            SCOPED_TRACE(std::string(estimates ? "estimates" : "no estimates") + (variableIncome ? ", variable income" : ""));
            settings.setShowVariableEstimates(estimates);
            settings.setIncludeVariableIncomeInAccrual(variableIncome);
            // The request holds pointers fetched from this context, so the context is kept in
            // scope until the balance is computed.
            const auto context = reader()->makeContext();
            FinanceManager::DashboardRequest request;
            request.transactions = context->fetch<FinanceTransaction>();
            request.accounts = context->fetch<FinanceAccount>();
            request.variableExpenses = context->fetch<VariableRecurringExpense>();
            request.month = Date::now();
            // The expected figure gets the switches straight from the loop, while the provider has
            // to find them in the settings. A provider that used fixed values would differ in at
            // least one round.
            request.showVariableEstimates = estimates;
            request.includeVariableIncomeInAccrual = variableIncome;
            request.basis = AccountingBasis::accrual;
            request.baseCurrencyCode = FinanceCardTimelineProvider::baseCurrencyCode(engine.settings());
            const double home = engine.calculateDashboardData(request).balance;
            EXPECT_DOUBLE_EQ(FinanceCardTimelineProvider(engine, reader()).snapshot(configuration).mainAmount, home);
            seen.insert(home);
        }
    }
    settings.setShowVariableEstimates(true);
    settings.setIncludeVariableIncomeInAccrual(false);
    EXPECT_GE(seen.size(), 2) << "the switches change the figure";
}
