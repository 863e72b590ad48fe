/*
 * Checks how records mentioned in an assistant reply become cards, from id lookup to clicks on the
 * finished QML. Ids on a message are resolved against the store, turned into plain maps of display
 * values, and grouped into a strip of sections below the reply. The card tests compare those maps
 * directly, the deletion tests follow request, confirm and save, and the screen tests feed the
 * same maps to the components. Language and amount masking are shared by the whole process, so
 * tests that change them must set them back.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "UI/HexColor.h"
#include "Views/Assistant/ChatMessageSegments.h"
#include "Views/Assistant/ChatReferences/ChatReferenceResolver.h"
#include "Views/Assistant/ChatReferences/PreviewMovementDeletion.h"
#include "Views/Assistant/ChatReferences/ReferencePreviewCards.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

using testing_support::findItem;
using Action = FinanceAIParser::ObjectiveActionContext;
namespace Cards = ReferencePreviewCards;

// Adds Spanish texts and small builders to the editor fixture, which supplies the store context,
// the settings, the notifications and the count of data changes.
class ChatReferences : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    void TearDown() override
    {
        // The hook is global. It is cleared here because a test that installs it does not remove
        // it itself, and later tests would see masked amounts. The base class is torn down last,
        // in the reverse of SetUp.
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    FinanceTransaction* movement(const QString& title, double amount, TransactionType type = TransactionType::expense)
    {
        return add(new FinanceTransaction(title, amount, Date::now(), type));
    }
    // The cards' preferences: `themeHex` over the settings' base currency.
    Cards::Preferences look(const QString& themeHex) const { return { themeHex, settings.baseCurrencyCode() }; }
    // Builds an assistant message, neither user nor system. The ids are stored in the given order,
    // duplicates included, so the tests can check what the row builder makes of them.
    AIChatMessage* reply(const QString& text, const QList<QUuid>& transactions, const QList<QUuid>& objectives = {})
    {
        auto* m = add(new AIChatMessage(AIChatMessage::Params { text, false, false }));
        m->setReferencedTransactionIds(transactions);
        m->setReferencedObjectiveIds(objectives);
        return m;
    }
    static QStringList titles(const QVariantList& cards)
    {
        QStringList out;
        for (const QVariant& c : cards)
            out.append(c.toMap().value(QStringLiteral("title")).toString());
        return out;
    }
    static QStringList sectionTitles(const QVariantList& sections)
    {
        QStringList out;
        for (const QVariant& s : sections)
            out.append(s.toMap().value(QStringLiteral("title")).toString());
        return out;
    }
    // QList::value() gives an invalid QVariant for an index out of range, so a missing section
    // reads as an empty list and the comparison fails cleanly instead of crashing.
    static QVariantList cardsOf(const QVariantList& sections, int i)
    {
        return sections.value(i).toMap().value(QStringLiteral("cards")).toList();
    }
};

// --- Resolution ---

TEST_F(ChatReferences, StripKeepsFirstOccurrencesDropsGoneAndInlineRecords)
{
    auto* coffee = movement(QStringLiteral("Café"), 55);
    auto* rent = movement(QStringLiteral("Renta"), 9000);
    auto* gym = movement(QStringLiteral("Gimnasio"), 600);
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    auto* car = add(new FinanceObjective(QStringLiteral("Auto"), 5000));
    saveSetup();
    // The id is copied before the removal, because the record must not be read afterwards.
    const QUuid gone = gym->id;
    context().remove(gym);
    saveSetup();

    // The screen the rows are built for, and the appearance their texts are coloured for.
    QObject screen;
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    // The builder is given the screen, and the styling is reached through it, so this must be set
    // before a row is built. The styling is declared earlier than the builder and so outlives it.
    AreaServicesHandle<Styling>(&screen).set(*styling);
    ChatRowBuilder builder(&context(), &screen);
    // Of the six movement ids, one is random, one belongs to the deleted record, and coffee
    // already has its own card in the text. The two rent entries collapse into one, so "Renta" is
    // all that remains. The objectives come out as car, then trip: the order of the ids, not the
    // order of creation.
    AIChatMessage* m = reply(QStringLiteral("Tu café: [TX:%1]").arg(Text::uuidString(coffee->id)),
        { rent->id, coffee->id, QUuid::createUuid(), gone, rent->id, coffee->id }, { car->id, trip->id, car->id });
    const ChatMessageListModel::Row row = builder.rowFor(*m, look(QStringLiteral("#34C759")));
    EXPECT_EQ(sectionTitles(row.references), (QStringList { "Movimientos encontrados", "Objetivos relacionados" }));
    EXPECT_EQ(titles(cardsOf(row.references, 0)), QStringList { "Renta" });
    EXPECT_EQ(titles(cardsOf(row.references, 1)), (QStringList { "Auto", "Viaje" }));
    for (const QVariant& card : cardsOf(row.references, 1))
        EXPECT_EQ(card.toMap().value(QStringLiteral("context")).toString(), QStringLiteral("automatic"));

    // Everything inline, or only gone records: no strip at all. A record tagged twice shows once.
    AIChatMessage* inlineOnly = reply(QStringLiteral("[TX:%1] y otra vez [TX:%1]").arg(Text::uuidString(rent->id)), { rent->id, gone });
    const ChatMessageListModel::Row second = builder.rowFor(*inlineOnly, look(QStringLiteral("#34C759")));
    EXPECT_TRUE(second.references.isEmpty());
    int cards = 0;
    // Each comparison adds 0 or 1. The second tag must not make a second transaction segment.
    for (const QVariant& s : second.segments)
        cards += s.toMap().value(QStringLiteral("kind")).toString() == QLatin1String("transaction");
    EXPECT_EQ(cards, 1);
}

TEST_F(ChatReferences, MapsFollowTheStoreWithoutARescanPerReply)
{
    auto* coffee = movement(QStringLiteral("Café"), 55);
    saveSetup();
    ChatReferenceResolver resolver(&context());
    // This first lookup fills the resolver's maps, so the steps below test how they follow later
    // changes.
    EXPECT_EQ(resolver.transaction(coffee->id), coffee);
    // Deleted: gone at once, before the change notice arrives.
    context().remove(coffee);
    // Nothing has been saved yet, so a map entry alone is not proof that the record still exists;
    // returning it would hand out a removed object.
    EXPECT_EQ(resolver.transaction(coffee->id), nullptr);
    saveSetup();
    // Added after the maps were built: found once the store says so.
    auto* tea = movement(QStringLiteral("Té"), 30);
    saveSetup();
    EXPECT_EQ(resolver.transaction(tea->id), tea);
    // Movements and objectives are looked up apart: a movement's id finds no objective. A null id
    // finds nothing either.
    EXPECT_EQ(resolver.objective(tea->id), nullptr);
    EXPECT_EQ(resolver.transaction(QUuid()), nullptr);
}

TEST(ChatReferenceContext, RefinedFromTheAnswersWords)
{
    struct Case {
        Action tag;
        const char* reply;
        Action expected;
    };
    // The rows cover three rules. Words for contributing or editing decide an automatic tag,
    // whatever their case. A reply with both ("editar" and "ahorrar") or with neither stays
    // automatic. A tag that already names an action is kept even if the text speaks of the other
    // one.
    const Case cases[] = {
        { Action::automatic, "Puedes aportar 500 a tu meta", Action::contribute },
        { Action::automatic, "Una APORTACIÓN mensual ayuda", Action::contribute },
        { Action::automatic, "Te conviene sumar a este fondo", Action::contribute },
        { Action::automatic, "Para comprarlo te faltan 3 meses", Action::contribute },
        { Action::automatic, "Puedes renombrar el objetivo", Action::edit },
        { Action::automatic, "Conviene ajustar meta y fecha", Action::edit },
        { Action::automatic, "Puedes editar la meta o ahorrar más", Action::automatic },
        { Action::automatic, "Tu objetivo va bien", Action::automatic },
        { Action::edit, "Puedes aportar 500", Action::edit },
        { Action::contribute, "Puedes editar el nombre", Action::contribute },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatMessageSegments::objectiveContext(c.tag, QString::fromUtf8(c.reply)), c.expected) << c.reply;
}

// --- Movement card ---

TEST_F(ChatReferences, MovementColourAndIconByTypeAndCategory)
{
    auto* food = add(new TransactionCategory(QStringLiteral("Super"), TransactionType::expense, QStringLiteral("#FF9500"),
        QStringLiteral("cart.fill")));
    // An empty colour and an icon made of spaces must both count as not set, so this category has
    // to give the same card as no category at all.
    auto* blank = add(new TransactionCategory(QStringLiteral("Vacía"), TransactionType::expense, QString(), QStringLiteral("   ")));
    auto* origin = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    auto* savings = add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    struct Case {
        TransactionType type;
        TransactionCategory* category;
        const char* color;
        const char* icon;
        const char* amountColor;
    };
    // The category's colour wins over the type's, but a transfer keeps its arrows even with a
    // category: with food it is #FF9500 and "arrow.left.arrow.right". The amount colour follows
    // the type alone, so that transfer still shows #0A84FF on its amount.
    const Case cases[] = {
        { TransactionType::expense, nullptr, "#5856D6", "dollarsign", "" },
        { TransactionType::income, nullptr, "#34C759", "arrow.down.left", "#34C759" },
        { TransactionType::expense, food, "#FF9500", "cart.fill", "" },
        { TransactionType::expense, blank, "#5856D6", "dollarsign", "" },
        { TransactionType::transfer, nullptr, "#0A84FF", "arrow.left.arrow.right", "#0A84FF" },
        { TransactionType::transfer, food, "#FF9500", "arrow.left.arrow.right", "#0A84FF" },
    };
    for (const Case& c : cases) {
        // Every case gets the same two accounts, so the results differ by type and category and
        // nothing else. The theme is #5856D6, unlike any other colour in the table, which shows
        // when the fallback was used.
        auto* t = add(new FinanceTransaction(QStringLiteral("x"), 250, Date::now(), c.type, c.category, origin, savings));
        const QVariantMap card = Cards::transactionCard(*t, look(QStringLiteral("#5856D6")));
        EXPECT_EQ(HexColor::toHex(card.value(QStringLiteral("color")).value<QColor>()), QString::fromLatin1(c.color)) << c.icon;
        EXPECT_EQ(card.value(QStringLiteral("icon")).toString(), QString::fromLatin1(c.icon));
        EXPECT_EQ(card.value(QStringLiteral("amountColor")).toString(), QString::fromLatin1(c.amountColor));
    }
    // With the theme never chosen, an uncategorised expense takes the default green, and its
    // amount the base currency, which is the device's when none is set.
    auto* plain = movement(QStringLiteral("Taco"), 80);
    const QVariantMap card = Cards::transactionCard(*plain, look(settings.appThemeColor()));
    EXPECT_EQ(HexColor::toHex(card.value(QStringLiteral("color")).value<QColor>()), QStringLiteral("#34C759"));
    EXPECT_EQ(Cards::currencyCode(*plain, settings.baseCurrencyCode()), Currency::deviceCurrencyCode());
}

TEST_F(ChatReferences, MovementLinesBadgesAndAmounts)
{
    // Fixes the base currency, so the fallback checks below do not depend on the device's region.
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    auto* origin = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    auto* dollars = add(new FinanceAccount(FinanceAccount::Params { .name = QStringLiteral("Dólares"), .currencyCode = QStringLiteral("USD") }));

    // A transfer names both ends, and a missing one gets its own placeholder, so the arrow never
    // stands next to a blank. A movement that is not a transfer has a single placeholder instead.
    auto* transfer = add(new FinanceTransaction(QStringLiteral("Mover"), 100, Date::now(), TransactionType::transfer, nullptr, origin, nullptr));
    EXPECT_EQ(Cards::accountSubtitle(*transfer), QStringLiteral("Nómina → Sin destino"));
    auto* orphanTransfer = add(new FinanceTransaction(QStringLiteral("Mover"), 100, Date::now(), TransactionType::transfer, nullptr, nullptr, origin));
    EXPECT_EQ(Cards::accountSubtitle(*orphanTransfer), QStringLiteral("Sin origen → Nómina"));
    // This record and the ones built on the stack below are never added to the store; the card
    // functions need just the record's fields.
    FinanceTransaction cash(QStringLiteral("Taco"), 100, Date::now(), TransactionType::expense);
    EXPECT_EQ(Cards::accountSubtitle(cash), QStringLiteral("Sin cuenta"));

    // 6000 over 12 instalments is 500 a month, the figure expected in the instalment text further
    // down.
    FinanceTransaction tv(FinanceTransaction::Params { .title = QStringLiteral("Tele"), .totalAmount = 6000, .isFixed = true, .installments = 12 });
    FinanceTransaction rent(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 9000, .isFixed = true });
    // Also fixed, like the rent, but with instalments: the instalment badge takes precedence over
    // the frequency one.
    FinanceTransaction phone(FinanceTransaction::Params { .title = QStringLiteral("Cel"), .totalAmount = 900, .isFixed = true, .installments = 3 });
    FinanceTransaction custom(FinanceTransaction::Params { .title = QStringLiteral("Club"), .totalAmount = 90, .isFixed = true,
        .recurrenceFrequency = RecurrenceFrequency::customEvery(3, RecurrenceUnit::week) });
    EXPECT_EQ(Cards::badge(tv), (Cards::Badge { QStringLiteral("12 MSI"), QStringLiteral("installments") }));
    EXPECT_EQ(Cards::badge(rent), (Cards::Badge { QStringLiteral("Mensual"), QStringLiteral("frequency") }));
    EXPECT_EQ(Cards::badge(phone).text, QStringLiteral("3 MSI"));
    // A custom interval has no translated name here; the badge shows the raw value built from its
    // count and unit.
    EXPECT_EQ(Cards::badge(custom).text, QStringLiteral("custom_3_week"));
    EXPECT_EQ(Cards::badge(cash), Cards::Badge {});
    const QVariantMap tvCard = Cards::transactionCard(tv, look(QStringLiteral("#34C759")));
    EXPECT_EQ(tvCard.value(QStringLiteral("installmentText")).toString(), QStringLiteral("(") + Currency::format(500, QStringLiteral("MXN")) + QStringLiteral("/m)"));

    FinanceTransaction receipt(FinanceTransaction::Params { .title = QStringLiteral("Walmart"), .ticketStoreName = QStringLiteral("WALMART") });
    // The store name equals the title apart from case, so the line would only repeat it and is
    // left out. Once the name says more than the title, it is shown as written.
    EXPECT_TRUE(Cards::storeLine(receipt).isEmpty());
    receipt.ticketStoreName = QStringLiteral("Walmart Insurgentes");
    EXPECT_EQ(Cards::storeLine(receipt), QStringLiteral("Walmart Insurgentes"));

    // The account's currency, else the movement's own code, else the base.
    auto* abroad = add(new FinanceTransaction(QStringLiteral("Hotel"), 120, Date::now(), TransactionType::expense, nullptr, dollars));
    EXPECT_EQ(Cards::currencyCode(*abroad, settings.baseCurrencyCode()), QStringLiteral("USD"));
    EXPECT_EQ(Cards::transactionCard(*abroad, look({})).value(QStringLiteral("amountText")).toString(), Currency::format(120, QStringLiteral("USD")));
    abroad->currencyCode = QStringLiteral("EUR");
    abroad->originalCurrency = QStringLiteral("EUR");
    // The movement now carries EUR, yet its account in USD still decides. Its own code counts only
    // after the account is taken away, and the base currency comes last, as the cash movement
    // shows.
    EXPECT_EQ(Cards::currencyCode(*abroad, settings.baseCurrencyCode()), QStringLiteral("USD"));
    abroad->account = nullptr;
    EXPECT_EQ(Cards::currencyCode(*abroad, settings.baseCurrencyCode()), QStringLiteral("EUR"));
    EXPECT_EQ(Cards::currencyCode(cash, settings.baseCurrencyCode()), QStringLiteral("MXN"));

    // The mask applies to amounts when the card is built, inside the brackets of the instalment
    // text too. The badge stays readable, since "12 MSI" is a count and not an amount.
    Currency::setPrivacyMaskingHook([] { return true; });
    const QVariantMap masked = Cards::transactionCard(tv, look(QStringLiteral("#34C759")));
    EXPECT_EQ(masked.value(QStringLiteral("amountText")).toString(), Currency::mask);
    EXPECT_EQ(masked.value(QStringLiteral("installmentText")).toString(), QStringLiteral("(") + Currency::mask + QStringLiteral("/m)"));
    EXPECT_EQ(masked.value(QStringLiteral("badgeText")).toString(), QStringLiteral("12 MSI"));
}

TEST_F(ChatReferences, DatesInTheAppLanguage)
{
    // Noon keeps the date well away from midnight, where a shift in hours could change the day.
    // One record is formatted twice, so the language must be read at the time of the call.
    FinanceTransaction t(QStringLiteral("x"), 1, *Calendar::current().date(2025, 3, 5, 12), TransactionType::expense);
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(Cards::formattedDate(t), QStringLiteral("5 Mar 2025"));
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(Cards::formattedDate(t), QStringLiteral("5 mar 2025"));
}

// --- Objective card ---

TEST(ObjectiveCard, ProgressClampsAndTargetZero)
{
    // The inputs of one objective and the percentage text, bar value and bar total expected from
    // them.
    struct Case {
        double current;
        double target;
        const char* percent;
        double barValue;
        double barTotal;
    };
    // 2 of 3 is 66.67, shown as 66.7%. 1500 of 1000 is held at 100% and the bar at 1000. A
    // negative amount gives 0.0% but leaves the bar value at -50. With a target of zero or NaN
    // there is nothing to divide by: the percentage is 0.0% and the total becomes 1, with the bar
    // value also 1 if something was saved and 0 if not.
    const Case cases[] = {
        { 250, 1000, "25.0%", 250, 1000 },
        { 2, 3, "66.7%", 2, 3 },
        { 1500, 1000, "100.0%", 1000, 1000 },
        { -50, 100, "0.0%", -50, 100 },
        { 500, 0, "0.0%", 1, 1 },
        { 0, 0, "0.0%", 0, 1 },
        { 10, std::nan(""), "0.0%", 1, 1 },
    };
    for (const Case& c : cases) {
        FinanceObjective o(QStringLiteral("Meta"), c.target, c.current);
        const QVariantMap card = Cards::objectiveCard(o, Action::automatic);
        EXPECT_EQ(card.value(QStringLiteral("percentText")).toString(), QString::fromLatin1(c.percent)) << c.current << "/" << c.target;
        EXPECT_DOUBLE_EQ(card.value(QStringLiteral("barValue")).toDouble(), c.barValue);
        EXPECT_DOUBLE_EQ(card.value(QStringLiteral("barTotal")).toDouble(), c.barTotal);
    }
    // 1000 - 1500 would be -500; what remains is never shown below zero. Tapping the card follows
    // the tag, and an automatic tag means contribute.
    FinanceObjective over(QStringLiteral("Meta"), 1000, 1500);
    EXPECT_EQ(Cards::objectiveCard(over, Action::edit).value(QStringLiteral("remainingText")).toString(), Currency::format(0, QStringLiteral("MXN")));
    EXPECT_EQ(Cards::objectiveCard(over, Action::edit).value(QStringLiteral("tapAction")).toString(), QStringLiteral("edit"));
    EXPECT_EQ(Cards::objectiveCard(over, Action::automatic).value(QStringLiteral("tapAction")).toString(), QStringLiteral("contribute"));

    // Hidden amounts keep the real progress.
    Currency::setPrivacyMaskingHook([] { return true; });
    FinanceObjective quarter(QStringLiteral("Meta"), 1000, 250);
    const QVariantMap masked = Cards::objectiveCard(quarter, Action::automatic);
    EXPECT_EQ(masked.value(QStringLiteral("amountsText")).toString(), Currency::mask + QStringLiteral(" / ") + Currency::mask);
    EXPECT_EQ(masked.value(QStringLiteral("remainingText")).toString(), Currency::mask);
    EXPECT_EQ(masked.value(QStringLiteral("percentText")).toString(), QStringLiteral("25.0%"));
    // 250 / 1000 is 0.25. The bar and the percentage come from the real amounts, so masking must
    // happen in the texts and not in the numbers behind them.
    EXPECT_DOUBLE_EQ(masked.value(QStringLiteral("barFraction")).toDouble(), 0.25);
    // This test does not use the fixture that clears the hook, so it has to do that itself.
    Currency::setPrivacyMaskingHook({});
}

// --- Deleting from a card ---

TEST_F(ChatReferences, DeleteAsksThenTakesTheSeriesAndCashbackInOneSave)
{
    // Three records that must go together: the fixed movement, a confirmed payment that points to
    // it by parentTransactionID, and the cashback it points to by id. The café movement has no
    // link to them and must survive.
    auto* rent = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 9000,
        .isFixed = true, .hasReminders = true }));
    auto* paid = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 9000,
        .parentTransactionID = rent->id.get(), .isConfirmedOccurrence = true }));
    auto* back = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Cashback"), .totalAmount = 90,
        .type = TransactionType::income }));
    rent->linkedCashbackTransactionId = back->id.get();
    auto* other = movement(QStringLiteral("Café"), 55);
    saveSetup();
    // A pending reminder is put in place first, so that its removal can be seen after the
    // deletion.
    notifications.scheduleFinanceNotification(*rent);
    ASSERT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(rent->id)));
    // A refresh just ran: only a forced one runs again.
    notifications.refreshAllAccountReminders(context(), true);
    // Taken as a baseline after the forced refresh above; the deletion must add exactly one to it.
    const int refreshes = notifications.accountRefreshCount();
    // The ids are copied while the records exist, since the pointers cannot be used once confirm()
    // has deleted them.
    const QList<QUuid> goneIds { rent->id, paid->id, back->id };

    PreviewMovementDeletion deletion(&context());
    // Text that does not parse as an id opens no dialog, so there is nothing that could be
    // confirmed.
    deletion.request(QStringLiteral("not an id"));
    EXPECT_FALSE(deletion.showingConfirmation());
    deletion.request(Text::uuidString(rent->id));
    ASSERT_TRUE(deletion.showingConfirmation());
    // The second sentence about confirmed payments is there because this movement has one in its
    // series.
    EXPECT_EQ(deletion.confirmationMessage(),
        QStringLiteral("Esta acción borrará permanentemente este movimiento de tu historial. También se borrarán los pagos ya confirmados de esta serie."));
    deletion.cancel();
    EXPECT_FALSE(deletion.showingConfirmation());
    // Asking and cancelling must leave the store alone, so no change has been announced so far.
    EXPECT_EQ(dataChanges, 0);

    deletion.request(Text::uuidString(rent->id));
    ASSERT_TRUE(deletion.confirm());
    EXPECT_FALSE(deletion.showingConfirmation());
    // Three records were removed but one change is announced, so they were saved together and not
    // one by one.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(notifications.accountRefreshCount(), refreshes + 1);
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(rent->id)));
    // A new context reads what was really stored, so records gone merely from the memory of the
    // first context would still be found here.
    const auto fresh = freshContext();
    for (const QUuid& id : goneIds)
        EXPECT_EQ(fresh->fetchById<FinanceTransaction>(id), nullptr);
    EXPECT_NE(fresh->fetchById<FinanceTransaction>(other->id), nullptr);
    EXPECT_TRUE(deletion.errorMessage().isEmpty());
}

TEST_F(ChatReferences, DeleteWithARefusedSaveRollsBackAndSays)
{
    auto* coffee = movement(QStringLiteral("Café"), 55);
    const QUuid id = coffee->id;
    // From here on the store refuses to save. The record is found again by its id through
    // context(), not through the earlier pointer.
    reopenReadOnly();
    PreviewMovementDeletion deletion(&context());
    deletion.request(Text::uuidString(id));
    ASSERT_TRUE(deletion.showingConfirmation());
    EXPECT_FALSE(deletion.confirm());
    EXPECT_EQ(deletion.errorMessage(), QStringLiteral("No se pudo eliminar el movimiento. Inténtalo de nuevo."));
    // The failed save was rolled back, so the movement is still in the context and the screen
    // keeps matching the store. No data change is announced either.
    EXPECT_NE(context().fetchById<FinanceTransaction>(id), nullptr);
    EXPECT_EQ(dataChanges, 0);
    // The dialog held the id: a movement gone meanwhile is not acted on.
    deletion.request(Text::uuidString(id));
    context().remove(context().fetchById<FinanceTransaction>(id));
    // The dialog keeps an id and looks the record up again on confirming; a pointer kept since the
    // request would refer to a removed object.
    EXPECT_FALSE(deletion.confirm());
}

// --- Screens ---

class ChatReferenceScreens : public ChatReferences {
protected:
    static void show(QQuickWindow& window, QQuickItem* item, const QString& name, QSizeF size)
    {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(testing_support::showAndCapture(window, item, name, size));
    }
};

// Long names, a category, instalments and a store name fill the lines of the movement card at
// once, the layout most likely to overlap.
TEST_F(ChatReferenceScreens, CardsAndStripLoadCleanlyAndReportTheirActions)
{
    auto* food = add(new TransactionCategory(QStringLiteral("Super"), TransactionType::expense, QStringLiteral("#FF9500"),
        QStringLiteral("cart.fill")));
    auto* card = add(new FinanceAccount(QStringLiteral("Tarjeta Oro con un nombre muy largo"), AccountType::credit));
    auto* tv = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Televisión de la sala comedor"),
        .totalAmount = 6000,.category = food,.account = card,.isFixed = true,.installments = 12,
        .ticketStoreName = QStringLiteral("Liverpool Perisur") }));
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje a Japón"), 1000, 250, QStringLiteral("✈️")));
    saveSetup();

    // The component receives a finished map of display values, so it can be loaded without the
    // store or the record.
    auto txCard = testing_support::loadQml(QStringLiteral("Assistant/TransactionPreviewCard.qml"), {},
        { { QStringLiteral("width"), 358 }, { QStringLiteral("card"), Cards::transactionCard(*tv, look(QStringLiteral("#34C759"))) } });
    EXPECT_QML_LOADS_CLEANLY(txCard);
    QQuickWindow txWindow;
    auto* txItem = qobject_cast<QQuickItem*>(txCard.object.get());
    show(txWindow, txItem, QStringLiteral("assistant-transaction-preview-card"), QSizeF(390, 100));
    auto* title = findItem(txItem, QStringLiteral("previewTitle"));
    auto* amount = findItem(txItem, QStringLiteral("previewAmount"));
    ASSERT_TRUE(title && amount);
    // The long title is cut before the amount column.
    EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(), amount->mapToScene(QPointF(0, 0)).x());
    QSignalSpy opened(txCard.object.get(), SIGNAL(opened()));
    // 60 from the left edge is well inside the card's body and away from the amount column, so the
    // tap must count as opening the card.
    QTest::mouseClick(&txWindow, Qt::LeftButton, {}, txItem->mapToScene(QPointF(60, txItem->height() / 2)).toPoint());
    EXPECT_EQ(opened.count(), 1);

    // One card per tag, each in a new window with new spies, so the click counts start from zero
    // on every pass.
    for (const char* context : { "edit", "contribute", "automatic" }) {
        auto objCard = testing_support::loadQml(QStringLiteral("Assistant/ObjectivePreviewCard.qml"), {},
            { { QStringLiteral("width"), 358 },
                { QStringLiteral("card"), Cards::objectiveCard(*trip, *FinanceAIParser::objectiveActionFromRawValue(QString::fromLatin1(context))) } });
        EXPECT_QML_LOADS_CLEANLY(objCard);
        QQuickWindow objWindow;
        auto* objItem = qobject_cast<QQuickItem*>(objCard.object.get());
        show(objWindow, objItem, QStringLiteral("assistant-objective-preview-card-") + QString::fromLatin1(context), QSizeF(390, 100));
        QSignalSpy contribute(objCard.object.get(), SIGNAL(contributeRequested()));
        QSignalSpy edit(objCard.object.get(), SIGNAL(editRequested()));
        // Each tag shows a different main button: an edit capsule, a contribute capsule, or the
        // small contribute button that an automatic card has beside its pencil.
        const QString shown = QString::fromLatin1(context) == QLatin1String("edit") ? QStringLiteral("objectiveEditCapsule")
            : QString::fromLatin1(context) == QLatin1String("contribute")           ? QStringLiteral("objectiveContributeCapsule")
                                                                                    : QStringLiteral("objectiveSmallContribute");
        auto* button = findItem(objItem, shown);
        ASSERT_NE(button, nullptr) << context;
        EXPECT_TRUE(button->isVisible()) << context;
        QTest::mouseClick(&objWindow, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        // The card itself: its context's action.
        QTest::mouseClick(&objWindow, Qt::LeftButton, {}, objItem->mapToScene(QPointF(30, objItem->height() / 2)).toPoint());
        // Two clicks were made, one on the button and one on the card itself, and both must ask
        // for the same action. That gives 2 for one signal and 0 for the other.
        if (QString::fromLatin1(context) == QLatin1String("edit")) {
            EXPECT_EQ(edit.count(), 2);
            EXPECT_EQ(contribute.count(), 0);
        } else {
            EXPECT_EQ(contribute.count(), 2) << context;
            EXPECT_EQ(edit.count(), 0) << context;
        }
        // The pencil exists to offer the second action on an automatic card. Its click must reach
        // the edit signal alone, taking that count from 0 to 1.
        if (QString::fromLatin1(context) == QLatin1String("automatic")) {
            auto* pencil = findItem(objItem, QStringLiteral("objectiveEditButton"));
            ASSERT_NE(pencil, nullptr);
            QTest::mouseClick(&objWindow, Qt::LeftButton, {}, pencil->mapToScene(QPointF(pencil->width() / 2, pencil->height() / 2)).toPoint());
            EXPECT_EQ(edit.count(), 1);
        }
    }

    // One movement and one objective give two sections, built by the same function that the card
    // values come from.
    const QVariantList sections = Cards::stripSections({ tv }, { trip }, look(QStringLiteral("#34C759")));
    auto strip = testing_support::loadQml(QStringLiteral("Assistant/ReferencedRecordsStrip.qml"), {},
        { { QStringLiteral("width"), 358 }, { QStringLiteral("sections"), sections } });
    EXPECT_QML_LOADS_CLEANLY(strip);
    QQuickWindow stripWindow;
    show(stripWindow, qobject_cast<QQuickItem*>(strip.object.get()), QStringLiteral("assistant-referenced-records-strip"), QSizeF(390, 300));
    // Two headings and two cards need more than 150 in height; a strip whose sections did not load
    // or had collapsed would stay below that.
    EXPECT_GT(qobject_cast<QQuickItem*>(strip.object.get())->height(), 150);
    EXPECT_TRUE(strip.warnings.isEmpty()) << strip.warnings.join('\n').toStdString();
}

} // namespace
