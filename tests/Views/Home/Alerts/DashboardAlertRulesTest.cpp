/*
 * Exercises the rules that decide which alerts exist, count as unread and reach the dashboard, and
 * when a new liquidity check is due. The fixture builds alert records on the heap and hands plain
 * pointers to the rules together with an explicit time and calendar, so results don't depend on
 * the machine's zone. Mirroring edits records in place and reports what to insert and delete, so
 * its tests run as a sequence in which each pass starts from the records the last one left. The
 * table tests start from a neutral state and change a little per case, so a failure points at one
 * rule.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Assistant/LiquidityAlert.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Platform/Calendar.h"
#include "Support/DrawnText.h"
#include "Support/FormatLocale.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"

using namespace DashboardAlertRules;

namespace {

// Alert records in memory (the rules never touch a store), now pinned to 2026-06-15 12:00
// in Mexico City.
class AlertRulesTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The rules receive this calendar as an argument, so "today" and "tomorrow" are days in Mexico
    // City wherever the tests run.
    AlertRulesTest() : cal(QStringLiteral("America/Mexico_City"))
    {
        // Group titles and solution titles are compared with Spanish literals, so the language has
        // to be fixed before a test body starts. Tests that switch to English can leave it so,
        // because the next fixture sets it again.
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    ~AlertRulesTest() override
    {
        // Frees every record built through keep() and every inserted record a test appended.
        // Records that mirror() reports as deleted are freed here too: it only lists them, and the
        // tests still read their ids afterwards.
        qDeleteAll(owned);
        appLanguage.setLanguage(AppLanguage::System);
    }
    // The calendar's result is dereferenced without a check, so pass only dates and hours that
    // exist in the zone. The default hour is noon, which makes at(2026, 6, 15) equal to now().
    Date at(int y, int m, int d, int h = 12) const { return *cal.date(y, m, d, h, 0, 0); }
    Date now() const { return at(2026, 6, 15); }

    // The message doubles as the id because that is how a reported risk finds its record: the
    // first alert with a given text has the bare text as its key. A record made here therefore
    // matches an entry of MirrorInput::liquidity with the same message.
    AppAlert* risk(const QString& message, const QString& severity = QStringLiteral("high"))
    {
        AppAlert::Params p;
        p.id = message;
        p.message = message;
        p.severity = severity;
        p.isLiquidityAlert = true;
        return keep(new AppAlert(p));
    }
    // Stands for a stored cut-off or payment record, chosen by the cutoff flag. The default
    // severity is "high" because the section shows no card record of another severity, so tests of
    // dates need not mention it.
    AppAlert* cardRecord(const QString& id, Date date, bool cutoff = false, const QString& severity = QStringLiteral("high"),
        std::optional<QUuid> account = std::nullopt)
    {
        AppAlert::Params p;
        p.id = id;
        p.date = date;
        p.isCutoff = cutoff;
        p.severity = severity;
        p.accountId = account;
        return keep(new AppAlert(p));
    }
    // Returns its argument so a record can be created, registered and used in one expression.
    // Register each pointer once: a second entry would make the destructor delete it twice.
    AppAlert* keep(AppAlert* a)
    {
        owned.append(a);
        return a;
    }
    // The freshly generated counterpart of cardRecord(); the two meet when their ids are equal.
    // Severity is fixed at "high", so a stored "medium" record shows whether it was refreshed. The
    // formatted text stays "$100.00" whatever amount is passed.
    static AccountInAppAlert cardAlert(const QString& id, Date date, QUuid account, double amount = 100)
    {
        AccountInAppAlert a;
        a.id = id;
        a.accountId = account;
        a.accountName = QStringLiteral("Oro");
        a.title = QStringLiteral("Recordatorio de Pago - Oro");
        a.message = QStringLiteral("Mensaje");
        a.amount = amount;
        a.formattedAmount = QStringLiteral("$100.00");
        a.date = date;
        a.severity = QStringLiteral("high");
        return a;
    }
    // Keeps the order of the list, so comparing the result with a QStringList checks the order of
    // records as well as their presence.
    static QStringList ids(const QList<AppAlert*>& list)
    {
        QStringList out;
        for (const AppAlert* a : list)
            out << a->id;
        return out;
    }

    testing_support::PinnedClock clock;
    testing_support::FormatLocale formatLocale { "es_MX" };
    Calendar cal;
    // Owns the records; the lists passed to the rules only borrow them.
    QList<AppAlert*> owned;
};

// The state in which no flag rules out an alert: the card flags are on and the last one, set-up or
// missing income, is off. The values are positional, so adding or reordering a field of StateFlags
// changes what they mean here without a compile error.
StateFlags allTrue()
{
    return { true, true, true, true, true, false };
}

} // namespace

// Free texts carry no template key, so their words decide. Each text is tied to the flag its claim
// depends on, and becomes invalid once that flag no longer supports it.
TEST_F(AlertRulesTest, ValidityOfRiskTextsByState)
{
    struct Case {
        const char* text;
        std::function<void(StateFlags&)> state;
        bool valid;
    };
    // Several texts appear twice, with and without their flag, to prove that the flag decides and
    // not the text alone. The figure 35,000 is refused even in the most favourable state, but only
    // as "35,000" or "35000"; "35.000" and "35 000" pass. Matching ignores case for accented
    // letters too, as "LÍMITE" shows. "Cerca del límite" needs a card word beside it: with
    // "tarjeta" it follows the utilization flag, with "gasto mensual" it doesn't.
    const Case cases[] = {
        { "Gastas 35,000 al mes", [](auto&) {}, false },
        { "Gastas 35000 al mes", [](auto&) {}, false },
        { "Gastas 35.000 al mes", [](auto&) {}, true },
        { "Gastas 35 000 al mes", [](auto&) {}, true },
        { "Tu TDC Oro crece", [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "Tu TDC Oro crece", [](auto&) {}, true },
        { "Riesgo de bola de nieve", [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "Tu deuda SUPERA EL LÍMITE", [](auto& f) { f.hasAnyCreditCardOverLimit = false; }, false },
        { "Tu deuda supera el límite", [](auto&) {}, true },
        { "Límite de Crédito CRÍTICO", [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, false },
        { "Cerca del límite de tu tarjeta", [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, false },
        { "Cerca del límite de gasto mensual", [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, true },
        { "Riesgo de impago este mes", [](auto& f) { f.hasPeriodCreditPaymentShortfall = false; }, false },
        { "Riesgo de impago este mes", [](auto&) {}, true },
        { "Sigues sin ingresos", [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        { "Sigues sin ingresos", [](auto&) {}, true },
        { "Riesgo de insolvencia", [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        // A keyword matches inside a longer word.
        { "Las tdcs suben", [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        // A model's alert in English is judged by its words too.
        { "Your credit card debt grows", [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "Your debt is over the limit", [](auto& f) { f.hasAnyCreditCardOverLimit = false; }, false },
        { "Critical use of your credit limit", [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, false },
        { "Risk of default this month", [](auto& f) { f.hasPeriodCreditPaymentShortfall = false; }, false },
        { "Risk of default this month", [](auto&) {}, true },
        { "Critical risk of bankruptcy", [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        { "Critical risk of bankruptcy", [](auto&) {}, true },
        { "Save more each week", [](auto& f) { f = {}; f.isUserInInitialSetupOrMissingIncome = true; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new copy for each case, so a flag switched off by one case can't leak into the next.
        StateFlags f = allTrue();
        c.state(f);
        EXPECT_EQ(isAlertValidForCurrentState(QString::fromUtf8(c.text), f), c.valid);
    }
}

// Alerts built from a key are judged by that key and not by their wording, so the verdict must be
// the same in both languages and after a round trip through storage.
TEST_F(AlertRulesTest, RiskRuleAlertsAreJudgedByTheirTemplateInEitherLanguage)
{
    using Arg = LiquidityAlertArgument;
    const Arg money = Arg::ofAmount(5000, QStringLiteral("MXN"));
    const Arg span = Arg::ofDuration(2, 3);
    // A card named like card talk must not decide for an alert that is not about cards.
    const Arg card = Arg::ofText(QStringLiteral("TDC Oro"));
    struct Case {
        const char* key;
        QList<Arg> arguments;
        std::function<void(StateFlags&)> state;
        bool valid;
    };
    // An alert can depend on more than one flag: "cardsAmountDue" falls when either the payment
    // shortfall or the card debt goes away. Similar keys can differ: "cardCriticalUse" needs the
    // high utilization flag, while "cardHighUse" survives without it and needs only card debt.
    // "objectiveBehind" carries the text "TDC Oro" and still stays valid without card debt, where
    // a free text with "TDC" would be refused.
    const Case cases[] = {
        { "runwayNoIncomeHigh", { money, span }, [](auto&) {}, true },
        { "runwayNoIncomeHigh", { money, span }, [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        { "runwayBankrupt", {}, [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        { "runwayDeficitHigh", { money, span }, [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, false },
        { "cardsAmountDue", { money, money, money }, [](auto&) {}, true },
        { "cardsAmountDue", { money, money, money }, [](auto& f) { f.hasPeriodCreditPaymentShortfall = false; }, false },
        { "cardsAmountDue", { money, money, money }, [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "cardOverLimit", { card, money }, [](auto& f) { f.hasAnyCreditCardOverLimit = false; }, false },
        { "cardOverLimit", { card, money }, [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, true },
        { "cardCriticalUse", { card, Arg::ofNumber(90), money }, [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, false },
        { "cardHighUse", { card, Arg::ofNumber(75) }, [](auto& f) { f.hasAnyCreditCardHighUtilization = false; }, true },
        { "cardHighUse", { card, Arg::ofNumber(75) }, [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "cardPaymentSoon", { card, Arg::ofNumber(2), money }, [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, false },
        { "objectiveBehind", { card, Arg::ofNumber(10), money }, [](auto& f) { f.hasActiveCreditCardWithDebt = false; }, true },
        { "subscriptions", { money }, [](auto& f) { f.isUserInInitialSetupOrMissingIncome = true; }, true },
    };
    for (const Case& c : cases) {
        StateFlags f = allTrue();
        c.state(f);
        // Declared outside the language loop so the English pass can compare its message with the
        // Spanish one. Spanish must therefore stay first in the list.
        QString spanish;
        for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
            // The language has to be set before make(), which writes the message in the language
            // of that moment.
            appLanguage.setLanguage(language);
            const LiquidityAlert alert = LiquidityAlerts::make(QStringLiteral("high"), QString::fromLatin1(c.key), c.arguments);
            SCOPED_TRACE(alert.message.toStdString());
            if (language == AppLanguage::Spanish)
                spanish = alert.message;
            else
                EXPECT_NE(alert.message, spanish) << "written in English";
            EXPECT_EQ(isAlertValidForCurrentState(alert, f), c.valid);
            // As stored and read back.
            const auto stored = LiquidityAlerts::decode(LiquidityAlerts::encode({ alert }));
            ASSERT_TRUE(stored);
            // The stored list has a rule of its own on top of the verdict for each alert: during
            // set-up or without income it reads as empty. "subscriptions" shows the difference:
            // the alert is valid by itself, yet the expected size is 0 because the set-up flag is
            // on.
            EXPECT_EQ(liquidityAlerts(LiquidityAlerts::encode({ alert }), f).size(), c.valid && !f.isUserInInitialSetupOrMissingIncome ? 1 : 0);
        }
    }
}

TEST_F(AlertRulesTest, StoredListsDecodeOrReadEmpty)
{
    // These entries have no template key, so they are judged by their words: "TDC" ties the first
    // to card debt, and the second has no keyword.
    const QByteArray data = R"([{"severity":"high","message":"Tu TDC sube"},{"severity":"low","message":"Ahorra más"}])";
    StateFlags f = allTrue();
    EXPECT_EQ(liquidityAlerts(data, f).size(), 2);
    f.hasActiveCreditCardWithDebt = false;
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(liquidityAlerts(data, f).size(), 1);
    EXPECT_EQ(liquidityAlerts(data, f).front().message, QStringLiteral("Ahorra más"));
    f.isUserInInitialSetupOrMissingIncome = true;
    // "Ahorra más" would still pass by itself; the set-up flag empties the whole list.
    EXPECT_TRUE(liquidityAlerts(data, f).isEmpty());
    EXPECT_TRUE(liquidityAlerts("not json", allTrue()).isEmpty());
    EXPECT_TRUE(liquidityAlerts({}, allTrue()).isEmpty());

    const QSet<QString> set { QStringLiteral("a"), QStringLiteral("b") };
    // Sets are compared, so the order in which the ids were written doesn't matter.
    EXPECT_EQ(dismissedAlertIds(encodeDismissedAlertIds(set)), set);
    EXPECT_TRUE(dismissedAlertIds({}).isEmpty());
    // One element that is not a string voids the whole list; "a" is not rescued from it.
    EXPECT_TRUE(dismissedAlertIds(R"(["a", 1])").isEmpty());
}

TEST_F(AlertRulesTest, MirroringPhases)
{
    const QUuid oro = QUuid::createUuid();
    const QUuid gone = QUuid::createUuid();
    // Has the id of a generated alert but an older severity and no amount, so a refresh is visible
    // in both fields.
    AppAlert* stillGenerated = cardRecord(QStringLiteral("payment-oro-2026-6"), at(2026, 6, 16, 9), false, QStringLiteral("medium"), oro);
    // The next three records belong to a visible card and are no longer generated. Only this one
    // goes: it is dated today and not dismissed. The one of 5 May stays because of its day, and
    // "x-today" stays because the user dismissed it.
    AppAlert* staleToday = cardRecord(QStringLiteral("cutoff-oro-2026-6"), at(2026, 6, 15, 9), true, QStringLiteral("medium"), oro);
    AppAlert* staleOtherDay = cardRecord(QStringLiteral("cutoff-oro-2026-5"), at(2026, 5, 5, 9), true, QStringLiteral("medium"), oro);
    AppAlert* staleDismissedToday = cardRecord(QStringLiteral("x-today"), at(2026, 6, 15, 9), true, QStringLiteral("medium"), oro);
    staleDismissedToday->dismissedDate = at(2026, 6, 14);
    // Its account is not among the visible cards, and that outweighs the dismissal which would
    // protect a record of a visible card.
    AppAlert* hiddenCard = cardRecord(QStringLiteral("payment-gone"), at(2026, 6, 20), false, QStringLiteral("high"), gone);
    hiddenCard->dismissedDate = at(2026, 6, 14);
    AppAlert* deletedCard = cardRecord(QStringLiteral("payment-deleted"), at(2026, 6, 16), false, QStringLiteral("low"), oro);
    // The record remains as a mark that the alert was removed. Its id is generated again below,
    // and it must be neither refreshed nor inserted a second time.
    deletedCard->isDeleted = true;
    AppAlert* keptRisk = risk(QStringLiteral("Ahorra más"), QStringLiteral("low"));
    AppAlert* droppedRisk = risk(QStringLiteral("Ya no se reporta"));
    AppAlert* invalidRisk = risk(QStringLiteral("Tu TDC sube"));
    invalidRisk->dismissedDate = at(2026, 6, 1);

    MirrorInput in;
    in.flags = allTrue();
    in.flags.hasActiveCreditCardWithDebt = false; // "Tu TDC sube" is obsolete
    in.visibleCreditCardIds = { oro };
    // Both ids have no record yet. The dismissal is known only from this set, so it has to be
    // applied when the record is created.
    in.dismissed = { QStringLiteral("payment-new-2026-7"), QStringLiteral("Nuevo riesgo") };
    in.cardAlerts = { cardAlert(QStringLiteral("payment-oro-2026-6"), at(2026, 6, 16, 9), oro, 250),
        cardAlert(QStringLiteral("payment-deleted"), at(2026, 6, 16, 9), oro), cardAlert(QStringLiteral("payment-new-2026-7"), at(2026, 7, 1, 9), oro) };
    in.liquidity = { { QStringLiteral("medium"), QStringLiteral("Ahorra más") }, { QStringLiteral("high"), QStringLiteral("Nuevo riesgo") },
        { QStringLiteral("high"), QStringLiteral("Otro riesgo") } };
    // New risk records take the date of the last check, here 10 June, and not the time of
    // mirroring.
    in.lastLiquidityCheckDate = at(2026, 6, 10).timeIntervalSince1970();
    in.liquidityTitle = QStringLiteral("Alerta de Liquidez");
    in.now = now();

    const QList<AppAlert*> records { stillGenerated, staleToday, staleOtherDay, staleDismissedToday, hiddenCard, deletedCard, keptRisk,
        droppedRisk, invalidRisk };
    MirrorResult result = mirror(records, in, cal);
    ASSERT_TRUE(result.changed);
    // The inserted records are new allocations that nobody else owns, so the fixture takes them
    // over.
    owned += result.inserted;
    // Phase 1 and 3: stale records out (a dismissed risk is not protected).
    EXPECT_EQ(ids(result.deleted), (QStringList { "cutoff-oro-2026-6", "payment-gone", "Ya no se reporta", "Tu TDC sube" }));
    // Phase 2: refreshed in place; a hidden (deleted) record is left alone.
    EXPECT_EQ(stillGenerated->amount, 250);
    EXPECT_EQ(stillGenerated->severity, QStringLiteral("high"));
    EXPECT_FALSE(stillGenerated->dismissedDate);
    // The generated alert says "high"; the value "low" proves the record was not touched.
    EXPECT_EQ(deletedCard->severity, QStringLiteral("low"));
    EXPECT_EQ(keptRisk->severity, QStringLiteral("medium"));
    // Phases 2 and 4: new records, created dismissed when their id is in the set.
    ASSERT_EQ(ids(result.inserted), (QStringList { "payment-new-2026-7", "Nuevo riesgo", "Otro riesgo" }));
    // A record created as dismissed gets the input's now as its dismissal date, since the set
    // holds ids without times.
    EXPECT_EQ(result.inserted[0]->dismissedDate, now());
    EXPECT_EQ(result.inserted[0]->accountId, oro);
    EXPECT_FALSE(result.inserted[0]->isLiquidityAlert);
    EXPECT_EQ(result.inserted[1]->dismissedDate, now());
    EXPECT_FALSE(result.inserted[2]->dismissedDate);
    EXPECT_TRUE(result.inserted[2]->isLiquidityAlert);
    EXPECT_EQ(result.inserted[2]->title, QStringLiteral("Alerta de Liquidez"));
    EXPECT_EQ(result.inserted[2]->date, at(2026, 6, 10));

    // A second pass over the same state changes nothing (and so saves nothing).
    QList<AppAlert*> after { stillGenerated, staleOtherDay, staleDismissedToday, deletedCard, keptRisk };
    // Builds the list a store would hold after the first pass: the survivors plus the inserted
    // records, without the four reported as deleted.
    after += result.inserted;
    EXPECT_FALSE(mirror(after, in, cal).changed);

    // No credit card left: every card record goes, dismissed ones included; no check stored yet:
    // a new risk is dated now.
    in.flags.hasAnyCreditCard = false;
    // The visible ids still contain the card, so the flag alone must remove its records. Without
    // the flag, "cutoff-oro-2026-5" and "x-today" would survive an empty list of generated alerts,
    // as they did in the first pass.
    in.cardAlerts.clear();
    in.lastLiquidityCheckDate = 0;
    in.liquidity = { { QStringLiteral("high"), QStringLiteral("Fresco") } };
    result = mirror(after, in, cal);
    owned += result.inserted;
    EXPECT_EQ(ids(result.deleted), (QStringList { "payment-oro-2026-6", "cutoff-oro-2026-5", "x-today", "payment-deleted",
                                       "payment-new-2026-7", "Ahorra más", "Nuevo riesgo", "Otro riesgo" }));
    ASSERT_EQ(result.inserted.size(), 1);
    EXPECT_EQ(result.inserted[0]->date, now());
}

// Two alerts with the same text (two cards of one name, say) stay two records, counted and
// dismissed apart; the first keeps the message as its id, which older stores hold.
TEST_F(AlertRulesTest, RepeatedRiskTextsStayApart)
{
    const QString same = QStringLiteral("Tu tarjeta Oro usa el 90% de su límite");
    AppAlert* stored = risk(same);
    MirrorInput in;
    in.flags = allTrue();
    // The suffix counts repeats of the same text and not places in the list: the third entry
    // becomes "#2" and the fourth "#3", while "Otro" in between keeps its plain text.
    in.liquidity = { { QStringLiteral("high"), same }, { QStringLiteral("medium"), QStringLiteral("Otro") },
        { QStringLiteral("high"), same }, { QStringLiteral("low"), same } };
    in.dismissed = { same + QStringLiteral("#3") };
    in.now = now();
    EXPECT_EQ(LiquidityAlerts::keys(in.liquidity), (QStringList { same, "Otro", same + "#2", same + "#3" }));

    MirrorResult result = mirror({ stored }, in, cal);
    owned += result.inserted;
    EXPECT_TRUE(result.deleted.isEmpty());
    ASSERT_EQ(ids(result.inserted), (QStringList { "Otro", same + "#2", same + "#3" }));
    // Only the id carries the suffix; the message shown to the user stays as reported.
    EXPECT_EQ(result.inserted[1]->message, same);
    EXPECT_EQ(result.inserted[2]->severity, QStringLiteral("low"));
    EXPECT_TRUE(result.inserted[2]->dismissedDate);
    EXPECT_FALSE(result.inserted[1]->dismissedDate);

    QList<AppAlert*> all { stored };
    all += result.inserted;
    EXPECT_FALSE(mirror(all, in, cal).changed);
    // Four records are reported and "#3" is dismissed, which leaves the stored one, "Otro" and
    // "#2".
    EXPECT_EQ(totalAlertsCount(all, liquidityAlertIds(in.liquidity), now(), cal), 3);

    // The repeat goes away: its record goes, the first stays.
    in.liquidity.removeLast();
    // After the last entry is gone, index 2 is the second copy of the text, so the first copy and
    // "Otro" remain.
    in.liquidity.removeAt(2);
    result = mirror(all, in, cal);
    EXPECT_EQ(ids(result.deleted), (QStringList { same + "#2", same + "#3" }));
}

// A cut-off counts on its own day only, a payment limit on its day and the day before, and a risk
// only while its id is reported. That gives 4 here: the cut-off of today, the payments of today
// and tomorrow, and "Reportado".
TEST_F(AlertRulesTest, UnreadCountOnTheDayAndTheDayBefore)
{
    const QList<AppAlert*> records {
        cardRecord(QStringLiteral("cut-today"), at(2026, 6, 15, 9), true),
        cardRecord(QStringLiteral("cut-tomorrow"), at(2026, 6, 16, 9), true),
        cardRecord(QStringLiteral("pay-today"), at(2026, 6, 15, 9)),
        cardRecord(QStringLiteral("pay-tomorrow"), at(2026, 6, 16, 9)),
        cardRecord(QStringLiteral("pay-yesterday"), at(2026, 6, 14, 9)),
        cardRecord(QStringLiteral("pay-in-two-days"), at(2026, 6, 17, 9)),
        risk(QStringLiteral("Reportado")),
        risk(QStringLiteral("Ya no reportado")),
    };
    const QSet<QString> reported { QStringLiteral("Reportado") };
    EXPECT_EQ(totalAlertsCount(records, reported, now(), cal), 4);
    // The indexes follow the order of the list above: 2 is today's payment, 3 tomorrow's and 5 the
    // one in two days. Dismissing one and deleting the other takes the count from 4 to 2.
    records[2]->dismissedDate = now();
    records[3]->isDeleted = true;
    EXPECT_EQ(totalAlertsCount(records, reported, now(), cal), 2);
    // The first minute of the day before a payment limit counts it.
    EXPECT_EQ(totalAlertsCount({ records[5] }, {}, at(2026, 6, 16, 0), cal), 1);
}

TEST_F(AlertRulesTest, ScheduleBoundaries)
{
    const double nowSeconds = now().timeIntervalSince1970();
    // A state in which no check is due: the last one ran 3,600 s ago, there are no stored alerts
    // and nothing has changed. Each case alters a fresh copy.
    auto base = [&] {
        ScheduleInput in;
        in.lastLiquidityModelUsed = QStringLiteral("Cofrelo IA");
        in.lastLiquidityCheckDate = nowSeconds - 3600;
        in.now = nowSeconds;
        return in;
    };
    struct Case {
        const char* name;
        std::function<void(ScheduleInput&)> change;
        bool due;
    };
    // Both time limits are tested on each side. The interval is 24 h and must be exceeded: 86,400
    // s is not due, 86,401 s is. The pause after an edit is 4 h and ends on the exact second:
    // 14,399 s blocks, 14,400 s doesn't.
    const Case cases[] = {
        { "nothing changed, checked an hour ago", [](auto&) {}, false },
        { "data changed", [](auto& in) { in.hasLiquidityChanges = true; }, true },
        { "never checked", [](auto& in) { in.lastLiquidityCheckDate = 0; }, true },
        { "checked exactly 24 h ago", [&](auto& in) { in.lastLiquidityCheckDate = nowSeconds - 86400; }, false },
        { "checked over 24 h ago", [&](auto& in) { in.lastLiquidityCheckDate = nowSeconds - 86401; }, true },
        { "edit 14,399 s ago blocks", [&](auto& in) {
             in.lastLiquidityCheckDate = 0;
             in.lastUserFinancialEditDate = nowSeconds - 14399;
         }, false },
        { "a save that changed the data a moment ago", [&](auto& in) {
             // A real change of the data overrides the pause; without it, an edit 10 s ago would
             // hold the check back.
             in.lastUserFinancialEditDate = nowSeconds - 10;
             in.hasLiquidityChanges = true;
         }, true },
        { "edit exactly 4 h ago no longer blocks", [&](auto& in) {
             in.lastLiquidityCheckDate = 0;
             in.lastUserFinancialEditDate = nowSeconds - 14400;
         }, true },
        { "set-up", [](auto& in) {
             // Set-up wins even over "never checked", which would otherwise make a check due.
             in.lastLiquidityCheckDate = 0;
             in.isUserInInitialSetupOrMissingIncome = true;
         }, false },
        { "alerts of an older engine name", [&](auto& in) {
             // The engine name from base() matters only once alerts are stored, since the same
             // name without data is not due in the first case. With data it forces a check, even
             // inside the pause after an edit.
             in.liquidityAlertsData = "[]";
             in.lastUserFinancialEditDate = nowSeconds - 10;
         }, true },
        { "alerts of the native calculation", [&](auto& in) {
             in.liquidityAlertsData = "[]";
             in.lastLiquidityModelUsed = QStringLiteral("Cálculo Nativo (Free)");
         }, false },
        // Our own alerts wait for the pause and the interval like any other state.
        { "alerts of our engine", [&](auto& in) {
             in.liquidityAlertsData = "[]";
             in.lastLiquidityModelUsed = QStringLiteral("Motor de Riesgo Financiero");
         }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleInput in = base();
        c.change(in);
        EXPECT_EQ(shouldRunAutomaticLiquidityCheck(in), c.due);
    }
    // The engine name as the interface language wrote it counts as ours too.
    appLanguage.setLanguage(AppLanguage::English);
    ScheduleInput in = base();
    in.liquidityAlertsData = "[]";
    // loc() must run after the switch to English, so that the stored name is the translated one
    // and not the Spanish key.
    in.lastLiquidityModelUsed = loc("Motor de Riesgo Financiero");
    EXPECT_FALSE(shouldRunAutomaticLiquidityCheck(in));
}

// A card payment limit that is due goes before a risk, whatever their order in the list: the risk
// is passed first here and the payment of tomorrow is chosen.
TEST_F(AlertRulesTest, SectionChoosesTheDuePaymentLimitFirst)
{
    StateFlags f = allTrue();
    AppAlert* riskHigh = risk(QStringLiteral("Riesgo alto"));
    AppAlert* payTomorrow = cardRecord(QStringLiteral("pay"), at(2026, 6, 16, 9));
    const QSet<QString> reported { QStringLiteral("Riesgo alto") };
    SectionChoice choice = sectionAlert({ riskHigh, payTomorrow }, reported, f, now(), cal);
    EXPECT_EQ(choice.alert, payTomorrow);
    EXPECT_TRUE(choice.isCardAlert);

    struct Case {
        const char* name;
        AppAlert* record;
        bool shown;
    };
    // Each record is offered alone, so the result tells whether it may be shown at all. Severity
    // must be exactly "high", so "High" is refused. The low risk has the same id as the reported
    // one, which leaves its severity as the only reason to refuse it.
    const Case cases[] = {
        { "payment due today", cardRecord(QStringLiteral("a"), at(2026, 6, 15, 9)), true },
        { "payment due yesterday", cardRecord(QStringLiteral("b"), at(2026, 6, 14, 9)), false },
        { "cut-off today", cardRecord(QStringLiteral("c"), at(2026, 6, 15, 9), true), false },
        { "medium payment", cardRecord(QStringLiteral("d"), at(2026, 6, 15, 9), false, QStringLiteral("medium")), false },
        { "High with a capital", cardRecord(QStringLiteral("e"), at(2026, 6, 15, 9), false, QStringLiteral("High")), false },
        { "risk not reported", risk(QStringLiteral("Viejo")), false },
        { "risk reported", riskHigh, true },
        { "low risk", risk(QStringLiteral("Riesgo alto"), QStringLiteral("low")), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sectionAlert({ c.record }, reported, f, now(), cal).alert != nullptr, c.shown);
    }
    // Without card debt no payment limit shows; the risk does.
    f.hasActiveCreditCardWithDebt = false;
    EXPECT_EQ(sectionAlert({ payTomorrow, riskHigh }, reported, f, now(), cal).alert, riskHigh);
    riskHigh->dismissedDate = now();
    // The payment is still barred by the missing card debt and the risk is now dismissed, so
    // nothing is left to choose.
    EXPECT_EQ(sectionAlert({ payTomorrow, riskHigh }, reported, f, now(), cal).alert, nullptr);
}

TEST_F(AlertRulesTest, GroupTitlesAndTheSolutionRequest)
{
    // Titles go by calendar day and not by elapsed hours: 14 June at 01:00 is 35 hours before now
    // and still "Ayer", and 16 June at 01:00 is only 13 hours ahead and already "Mañana".
    EXPECT_EQ(alertGroupHeaderTitle(at(2026, 6, 15, 23), now(), cal), QStringLiteral("Hoy"));
    EXPECT_EQ(alertGroupHeaderTitle(at(2026, 6, 14, 1), now(), cal), QStringLiteral("Ayer"));
    EXPECT_EQ(alertGroupHeaderTitle(at(2026, 6, 16, 1), now(), cal), QStringLiteral("Mañana"));
    const QString later = alertGroupHeaderTitle(at(2026, 6, 17), now(), cal);
    EXPECT_TRUE(later.contains(QStringLiteral("Jun"))) << later.toStdString();
    EXPECT_TRUE(alertGroupHeaderTitle(at(2025, 1, 3), now(), cal).contains(QStringLiteral("2025")));

    // The alert text goes in unchanged, with its inner quotes and line break. Some literals are
    // split right after an escape, as in "\xBF" "C", because a hex escape takes in every hex digit
    // that follows; joined, the letter would become part of the number.
    const QString expected = QString::fromUtf8(
        "\xE2\x9A\xA0 ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n"
        "\"Dice \"algo\"\ny m\xC3\xA1s\"\n"
        "\n"
        "SOLICITUD:\n"
        "Como mi Asesor Financiero Personal, analiza a fondo esta situaci\xC3\xB3n de riesgo y genera un plan de acci\xC3\xB3n inmediato, estrat\xC3\xA9gico y realista para resolverla:\n"
        "1. \xE2\x9C\x82 RECORTES URGENTES: Analiza mis suscripciones y gastos fijos; dime exactamente cu\xC3\xA1les cancelar o pausar y cu\xC3\xA1nto dinero recuperar\xC3\xA9 al mes.\n"
        "2. \xF0\x9F\x9B\x91 FRENAR INTERESES Y BOLA DE NIEVE: \xC2\xBF" "C\xC3\xB3mo debo priorizar y gestionar el pago de mis tarjetas de cr\xC3\xA9" "dito en esta situaci\xC3\xB3n de liquidez para no asfixiarme con intereses?\n"
        "3. \xF0\x9F\x8F\xA6 PR\xC3\x89STAMOS: \xC2\xBF" "Conviene en mi caso pedir un pr\xC3\xA9stamo o cr\xC3\xA9" "dito de consolidaci\xC3\xB3n de deuda, o ser\xC3\xAD" "a un grave error que empeorar\xC3\xAD" "a todo? S\xC3\xA9 expl\xC3\xAD" "cito.\n"
        "4. \xE2\x9A\xA1 INGRESOS DE EMERGENCIA: Ideas concretas y viables para generar ingresos r\xC3\xA1pidos en los pr\xC3\xB3ximos 15 a 30 d\xC3\xAD" "as para extender mi liquidez.\n"
        "5. \xF0\x9F\x93\x85 HOJA DE RUTA PRIORIZADA (30, 60 y 90 D\xC3\x8D" "AS): Qu\xC3\xA9 pasos exactos debo ejecutar semana a semana para no llegar a $0 y restaurar mi estabilidad financiera.");
    EXPECT_EQ(buildAlertSolutionPrompt(QStringLiteral("Dice \"algo\"\ny más")).toUtf8().toStdString(), expected.toUtf8().toStdString());
    // The models copy its headings into the replies the chat shows.
    const QString prompt = buildAlertSolutionPrompt(QStringLiteral("Riesgo"));
    EXPECT_TRUE(testing_support::undrawnCharacters(prompt).isEmpty()) << testing_support::undrawnCharacters(prompt).join(u' ').toStdString();

    // A risk alert ignores the title it is given and gets the fixed one; other alerts keep theirs,
    // and an empty title falls back to the same fixed text.
    EXPECT_EQ(alertSolutionTitle(QStringLiteral("Otro título"), true), QStringLiteral("Solución: Alerta de Riesgo"));
    EXPECT_EQ(alertSolutionTitle(QStringLiteral("Recordatorio de Pago - Oro"), false), QStringLiteral("Solución: Recordatorio de Pago - Oro"));
    EXPECT_EQ(alertSolutionTitle(QString(), false), QStringLiteral("Solución: Alerta de Riesgo"));
}

// A dismissed id is kept while its alert can be raised again: a card's cut-off or payment alert
// up to two months after its own month, a risk alert while it is stored. Never more than the bound.
TEST_F(AlertRulesTest, DismissedIdsAreKeptOnlyWhileTheirAlertCanBeRaised)
{
    // This local hides the fixture's now() inside the test, as the set named ids below hides the
    // fixture's ids().
    const Date now = testing_support::mexicoCity(2026, 6, 15);
    const QString card = Text::uuidString(QUuid::createUuid());
    const QSet<QString> risks { QStringLiteral("Gastas más de lo que ganas"), QStringLiteral("Ahorra más#2") };
    // Age is counted in whole months across years. From June 2026, April is two months back and
    // kept, March is three and dropped; January 2027 is ahead and kept, though its month number is
    // lower. A bad month, a missing month or a wrong separator makes the id a plain risk text,
    // kept only if stored. Risk ids must match in full: "Ahorra más" goes although "Ahorra más#2"
    // is stored.
    const struct {
        QString id;
        bool cardAlert;
        bool kept;
    } cases[] = {
        { QStringLiteral("cutoff-") + card + QStringLiteral("-2026-6"), true, true },
        { QStringLiteral("payment-") + card + QStringLiteral("-2026-5"), true, true },
        { QStringLiteral("payment-") + card + QStringLiteral("-2026-4"), true, true },
        { QStringLiteral("payment-") + card + QStringLiteral("-2026-3"), true, false },
        { QStringLiteral("cutoff-") + card + QStringLiteral("-2025-12"), true, false },
        { QStringLiteral("cutoff-") + card.toLower() + QStringLiteral("-2019-6"), true, false },
        { QStringLiteral("cutoff-") + card + QStringLiteral("-2026-8"), true, true },
        { QStringLiteral("payment-") + card + QStringLiteral("-2027-1"), true, true },
        { QStringLiteral("Gastas más de lo que ganas"), false, true },
        { QStringLiteral("Ahorra más#2"), false, true },
        { QStringLiteral("Ahorra más"), false, false },
        // Not a card's id: a risk text, and none stored.
        { QStringLiteral("payment-x-2020-1"), false, false },
        { QStringLiteral("payment-") + card + QStringLiteral("-2026-13"), false, false },
        { QStringLiteral("cutoff-") + card + QStringLiteral("-2026"), false, false },
        { QStringLiteral("cutoff-") + card + QStringLiteral("x2026-6"), false, false },
    };
    QSet<QString> ids;
    QSet<QString> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationManager::isInAppAlertId(c.id), c.cardAlert) << c.id.toStdString();
        ids.insert(c.id);
        if (c.kept)
            expected.insert(c.id);
    }
    EXPECT_EQ(keptDismissedAlertIds(ids, risks, now), expected);

    // Past the bound, the first in text order stay.
    QSet<QString> many;
    // All ids are of the current month, so age removes none of them and only the bound can cut the
    // set to half.
    for (int i = 0; i < 2 * int(maxDismissedAlertIds); ++i)
        many.insert(QStringLiteral("payment-") + Text::uuidString(QUuid::createUuid()) + QStringLiteral("-2026-6"));
    const QSet<QString> kept = keptDismissedAlertIds(many, {}, now);
    ASSERT_EQ(kept.size(), maxDismissedAlertIds);
    // A QSet has no fixed order, so the rule needs an order of its own to choose the same ids each
    // time. Sorting here repeats that order: the first id must stay and the last must go.
    QStringList sorted(many.begin(), many.end());
    sorted.sort();
    EXPECT_TRUE(kept.contains(sorted.first()));
    EXPECT_FALSE(kept.contains(sorted.last()));
}
