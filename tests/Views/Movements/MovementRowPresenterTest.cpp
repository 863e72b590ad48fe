/*
 * Checks how occurrences, receipts and day sections become the texts, icons, colours and opacities
 * that the movement list displays. A test makes a record in the fixture's store, wraps it as an
 * occurrence, changes the fields of interest and passes it to the presenter with a shared context
 * holding the start of today, the base currency and an engine with pinned rates. Language and
 * amount masking outlive a single test, so TearDown has to put them back. The last test goes
 * through MovementList::build to check a converted day balance.
 */
#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/DashboardFormatters.h"

namespace P = MovementRowPresenter;

namespace {

// An occurrence with no stored record behind it (as the engine builds some).
VirtualTransaction withoutRecord(const QString& title, double amount, TransactionType type, Date date)
{
    // scratch lives on the stack, so the occurrence's pointer to it must be cleared before
    // returning, or it would dangle. The occurrence keeps its own title, amount, type and date.
    FinanceTransaction scratch(title, amount, date, type);
    VirtualTransaction v(&scratch, date, std::nullopt);
    v.originalTransaction = nullptr;
    return v;
}

// Records in a real store (accounts in pesos and dollars, a category) and occurrences made from
// them as the engine makes them. Rates are pinned: one dollar is 20 pesos.
class MovementRowPresenterTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        // Pairs other than dollar and peso pass through unchanged, so an amount in euros would
        // count one for one.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            if (from == QLatin1String("USD") && to == QLatin1String("MXN"))
                return amount * 20;
            if (from == QLatin1String("MXN") && to == QLatin1String("USD"))
                return amount / 20;
            return amount;
        });
        debit = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        debit->colorHex = QStringLiteral("#112233");
        dollars = add(new FinanceAccount(QStringLiteral("Dólares"), AccountType::debit));
        dollars->currencyCode = QStringLiteral("USD");
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->colorHex = QStringLiteral("#AA8800");
        card->icon = QStringLiteral("star.fill");
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF0000"),
            QStringLiteral("fork.knife")));
        // Midnight of the pinned day, and the boundary between an overdue statement and a pending
        // one.
        ctx.todayStart = Calendar::current().startOfDay(Clock::now());
        ctx.baseCurrencyCode = QStringLiteral("MXN");
        ctx.engine = &engine;
    }
    // Tests that switch masking on do not switch it off themselves. GoogleTest runs this even
    // after a failed ASSERT has ended the test body, so the hook does not leak into the next test.
    // The base class is torn down last.
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        engine.setCurrencyConverter({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    static Date day(int d, int h = 12) { return *Calendar::current().date(2026, 6, d, h); }
    // Dated noon on the pinned today. A null origin stays null, which is how a row without an
    // origin chip is made.
    FinanceTransaction* record(const char* title, double amount, TransactionType type, FinanceAccount* from = nullptr,
        FinanceAccount* to = nullptr, TransactionCategory* category = nullptr)
    {
        return add(new FinanceTransaction(QString::fromUtf8(title), amount, day(15), type, category, from, to));
    }
    static VirtualTransaction of(FinanceTransaction* t) { return VirtualTransaction(t, t->date, std::nullopt); }
    // The consolidado- id together with the pending flag makes this a statement payment. It has no
    // record, so the card can come from mockDestinationAccount alone, and a null withCard gives a
    // statement without a known card.
    VirtualTransaction statement(Date date, FinanceAccount* withCard)
    {
        VirtualTransaction v = withoutRecord(QStringLiteral("Pago Oro"), 900, TransactionType::transfer, date);
        v.id = QStringLiteral("consolidado-X-6");
        v.isPendingConfirmation = true;
        v.mockDestinationAccount = withCard;
        return v;
    }
    QString mxn(double amount) const { return Currency::format(amount, QStringLiteral("MXN")); }

    FinanceAccount* debit = nullptr;
    FinanceAccount* dollars = nullptr;
    FinanceAccount* card = nullptr;
    TransactionCategory* food = nullptr;
    P::Context ctx;
};

VirtualTransaction estimate(TransactionType type)
{
    VirtualTransaction v = withoutRecord(QStringLiteral("Luz (previsión)"), 300, type, Clock::now());
    v.id = QStringLiteral("var-1");
    v.isVariableEstimate = true;
    v.isPendingConfirmation = true;
    return v;
}

} // namespace

TEST_F(MovementRowPresenterTest, EstimatesShowARingCaptionAndSignedAccentAmountWithNoChips)
{
    VirtualTransaction expense = estimate(TransactionType::expense);
    // With debit behind it the row has an account that could give an origin chip. The missing chip
    // below is therefore due to the estimate, not to a lack of accounts.
    expense.originalTransaction = record("Luz", 300, TransactionType::expense, debit);
    const P::MovementRow e = P::movementRow(expense, ctx);
    EXPECT_TRUE(e.estimateRing);
    EXPECT_EQ(e.icon, "questionmark");
    EXPECT_EQ(e.iconColorHex, P::orange);
    EXPECT_EQ(e.caption, "Gasto estimado pendiente");
    EXPECT_EQ(e.amountText, "-" + mxn(300));
    EXPECT_EQ(e.amountColorHex, P::orange);
    EXPECT_EQ(e.opacity, 0.75);
    EXPECT_FALSE(e.originChip || e.badge || e.recurrenceMark);

    const P::MovementRow i = P::movementRow(estimate(TransactionType::income), ctx);
    EXPECT_EQ(i.icon, "arrow.up.right");
    EXPECT_EQ(i.iconColorHex, P::green);
    EXPECT_EQ(i.caption, "Ingreso estimado pendiente");
    EXPECT_EQ(i.amountText, "+" + mxn(300));
    EXPECT_EQ(i.amountColorHex, P::green);
}

TEST_F(MovementRowPresenterTest, StatementPaymentsAreOverdueBeforeTodayAndPendingFromToday)
{
    // The comparison with todayStart is strict: 23:00 on the 14th is overdue, while 0:00 on the
    // 15th, exactly the limit, is pending. Without a card the icon and colour fall back to a blue
    // credit card.
    const struct {
        Date date;
        FinanceAccount* card;
        const char* label;
        const char* badgeColor;
        const char* icon;
        const char* iconColor;
    } cases[] = {
        { day(14, 23), card, "Atrasado", P::red, "star.fill", "#AA8800" },
        { day(15, 0), card, "Pendiente", P::orange, "star.fill", "#AA8800" },
        { day(28), card, "Pendiente", P::orange, "star.fill", "#AA8800" },
        { day(14), nullptr, "Atrasado", P::red, "creditcard.fill", P::blue },
        { day(20), nullptr, "Pendiente", P::orange, "creditcard.fill", P::blue },
    };
    for (const auto& c : cases) {
        const P::MovementRow row = P::movementRow(statement(c.date, c.card), ctx);
        ASSERT_TRUE(row.badge) << c.label;
        EXPECT_EQ(row.badge->label, c.label);
        EXPECT_EQ(row.badge->colorHex, c.badgeColor);
        EXPECT_EQ(row.icon, c.icon);
        EXPECT_EQ(row.defaultIcon, "creditcard.fill");
        EXPECT_EQ(row.iconColorHex, c.iconColor);
        EXPECT_TRUE(row.recurrenceMark);
        EXPECT_EQ(row.destinationChip.has_value(), c.card != nullptr);
        // A statement has no origin account to point from, so its destination chip stands without
        // an arrow.
        EXPECT_FALSE(row.showsArrow);
        // A statement waits for confirmation: faded, and its amount has no sign.
        EXPECT_EQ(row.opacity, 0.82);
        EXPECT_EQ(row.amountOpacity, 0.75);
        EXPECT_FALSE(row.amountText.startsWith('-') || row.amountText.startsWith('+'));
    }
}

TEST_F(MovementRowPresenterTest, IconsChipsMarksAndAmountsFollowTheMovementsKind)
{
    // A transfer with a category still shows the transfer symbol, both chips and the arrow.
    FinanceTransaction* transfer = record("Ahorro", 500, TransactionType::transfer, debit, card, food);
    // Type decides before category: food's fork and red give way to the transfer's arrows and
    // blue.
    P::MovementRow row = P::movementRow(of(transfer), ctx);
    EXPECT_EQ(row.icon, "arrow.left.arrow.right");
    EXPECT_EQ(row.iconColorHex, P::blue);
    EXPECT_EQ(row.amountColorHex, P::blue);
    EXPECT_EQ(row.amountText, mxn(500));
    ASSERT_TRUE(row.originChip && row.destinationChip);
    EXPECT_EQ(*row.originChip, (P::Chip { "Nómina", "#112233" }));
    EXPECT_EQ(row.destinationChip->text, "Oro");
    EXPECT_TRUE(row.showsArrow);

    // Destination without origin: the chip without the arrow.
    row = P::movementRow(of(record("Abono", 50, TransactionType::income, nullptr, card)), ctx);
    EXPECT_TRUE(row.destinationChip && !row.showsArrow && !row.originChip);
    EXPECT_EQ(row.amountColorHex, P::green);
    EXPECT_EQ(row.amountText, "+" + mxn(50));

    // Category icon; fallback without category; empty icon text handed on for the icon view.
    row = P::movementRow(of(record("Tacos", 80, TransactionType::expense, debit, nullptr, food)), ctx);
    EXPECT_EQ(row.icon, "fork.knife");
    EXPECT_EQ(row.iconColorHex, "#FF0000");
    // Empty means the amount has no colour of its own and takes the primary one, as the pending
    // income at the end of this test does.
    EXPECT_EQ(row.amountColorHex, "");
    EXPECT_EQ(row.opacity, 1);
    row = P::movementRow(of(record("Varios", 10, TransactionType::expense, debit)), ctx);
    EXPECT_EQ(row.icon, "dollarsign.circle.fill");
    EXPECT_EQ(row.iconColorHex, P::grey);
    // This changes the shared category for the rest of the test. The presenter hands on the empty
    // text and offers tag.fill as the default, unlike the dollar sign used when there is no
    // category at all.
    food->icon = QString();
    row = P::movementRow(of(record("Sin icono", 10, TransactionType::expense, debit, nullptr, food)), ctx);
    EXPECT_EQ(row.icon, "");
    EXPECT_EQ(row.defaultIcon, "tag.fill");

    // Instalment n of m against a fixed series' mark.
    FinanceTransaction* phone = record("Teléfono", 1200, TransactionType::expense, debit);
    phone->installments = 12;
    VirtualTransaction third(phone, day(15), 3);
    third.totalInstallments = 12;
    row = P::movementRow(third, ctx);
    EXPECT_EQ(row.installmentText, "Cuota 3/12");
    EXPECT_FALSE(row.recurrenceMark);
    // Fixed wins: the numbers are still 3 and 12, yet the instalment text goes and the recurrence
    // mark appears.
    third.isFixed = true;
    row = P::movementRow(third, ctx);
    EXPECT_TRUE(row.recurrenceMark);
    EXPECT_EQ(row.installmentText, "");

    // Waiting for confirmation (not a statement): badge, faded line, primary amount at 0.75.
    VirtualTransaction pending = of(record("Renta", 5000, TransactionType::income, debit));
    // A confirmed income is green, as Abono shows; waiting for confirmation takes that colour away
    // and fades the row and the amount separately.
    pending.isPendingConfirmation = true;
    row = P::movementRow(pending, ctx);
    ASSERT_TRUE(row.badge);
    EXPECT_EQ(row.badge->label, "Por confirmar");
    EXPECT_EQ(row.opacity, 0.82);
    EXPECT_EQ(row.amountColorHex, "");
    EXPECT_EQ(row.amountOpacity, 0.75);
}

TEST_F(MovementRowPresenterTest, AmountChipsAndMaskingAndOwnCurrency)
{
    FinanceTransaction* abroad = record("Hotel", 500, TransactionType::expense, debit);
    abroad->originalAmount = 25;
    abroad->originalCurrency = QStringLiteral("USD");
    FinanceTransaction* crossing = record("Cambio", 500, TransactionType::transfer, debit, dollars);
    // Without an original amount, a transfer into an account of another currency shows what
    // arrives there, with an arrow and that account's code.
    crossing->destinationAmount = 25;
    FinanceTransaction* both = record("Ambos", 500, TransactionType::transfer, debit, dollars);
    both->destinationAmount = 25;
    // Both figures are present, and the original one wins over the destination's. 24.999 is
    // rounded to two decimals, giving 25.00.
    both->originalAmount = 24.999;
    both->originalCurrency = QStringLiteral("EUR");
    FinanceTransaction* halfForeign = record("Medio", 500, TransactionType::transfer, debit, dollars);
    // An original currency without its amount makes no chip, so the row falls through to the
    // destination amount.
    halfForeign->originalCurrency = QStringLiteral("USD");
    halfForeign->destinationAmount = 7.5;
    const struct {
        FinanceTransaction* record;
        const char* chip;
    } cases[] = {
        { abroad, "25.00 USD" },
        { crossing, "→ 25.00 USD" },
        { both, "25.00 EUR" },
        { halfForeign, "→ 7.50 USD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::movementRow(of(c.record), ctx).amountChip, QString::fromUtf8(c.chip)) << c.chip;

    // A movement of a dollar account is written in dollars, not under the peso sign.
    FinanceTransaction* usd = record("Libro", 12.5, TransactionType::expense, dollars);
    EXPECT_EQ(P::movementRow(of(usd), ctx).amountText, "-" + Currency::format(12.5, QStringLiteral("USD")));
    // Its account's currency, whatever code or original currency it carries.
    usd->currencyCode = QStringLiteral("EUR");
    // Neither code matters while the record has an account, whose dollars win. Once the account is
    // cleared below, the record's EUR is used.
    usd->originalCurrency = QStringLiteral("EUR");
    EXPECT_EQ(P::movementRow(of(usd), ctx).amountText, "-" + Currency::format(12.5, QStringLiteral("USD")));
    usd->account = nullptr;
    EXPECT_EQ(P::movementRow(of(usd), ctx).amountText, "-" + Currency::format(12.5, QStringLiteral("EUR")));

    // Masking hides the amount behind its sign, and the chips' figures too.
    Currency::setPrivacyMaskingHook([] { return true; });
    // The figure alone is replaced; sign and currency code stay readable. A transfer has no sign,
    // so its whole text is the mask.
    EXPECT_EQ(P::movementRow(of(abroad), ctx).amountText, "-" + Currency::mask);
    EXPECT_EQ(P::movementRow(of(abroad), ctx).amountChip, Currency::mask + " USD");
    EXPECT_EQ(P::movementRow(of(crossing), ctx).amountText, Currency::mask);
    EXPECT_EQ(P::movementRow(of(crossing), ctx).amountChip, "→ " + Currency::mask + " USD");
    // Masking is still on and fixedTwo ignores it, so its callers have to hide the figure. The
    // double nearest 0.005 lies slightly above it and rounds up to 0.01, and 1234.5 gets no
    // thousands separator.
    EXPECT_EQ(P::fixedTwo(0.005), "0.01");
    EXPECT_EQ(P::fixedTwo(1234.5), "1234.50");
}

TEST_F(MovementRowPresenterTest, ReceiptCardTotalsTextsAndBadges)
{
    // With a second account given, lines alternate: even positions are paid from debit, odd ones
    // from second. Without it debit pays for all.
    const auto items = [&](std::initializer_list<std::pair<TransactionType, double>> lines, FinanceAccount* second = nullptr) {
        QList<VirtualTransaction> out;
        int n = 0;
        for (const auto& [type, amount] : lines) {
            FinanceAccount* account = second && n % 2 ? second : debit;
            out.append(of(record("Artículo", amount, type, account)));
            ++n;
        }
        return TransactionGroupItem::Ticket { QUuid::createUuid(), QStringLiteral("Soriana"), out };
    };
    using T = TransactionType;
    // In a receipt an expense adds to the total, a transfer is points spent and an income points
    // earned. The card amount is expenses less points spent, never below zero: 100 - 30 = 70,
    // while 20 - 50 gives 0. Points earned do not lower it, so 40 with 5 earned stays 40. Without
    // expenses it is the sum of the incomes or of the transfers, 15 in both rows.
    const struct {
        TransactionGroupItem::Ticket ticket;
        double cardAmount;
        bool pointsLine;
        QString subtitle;
        bool onCard;
        bool green;
    } cases[] = {
        { items({ { T::expense, 100 }, { T::expense, 80 } }), 180, false, "2 artículos", false, false },
        { items({ { T::expense, 100 }, { T::transfer, 30 }, { T::income, 5 } }), 70, true,
            "Total: " + mxn(100) + "|• Pts: -" + mxn(30) + "|• +" + mxn(5), true, false },
        { items({ { T::expense, 20 }, { T::transfer, 50 } }), 0, true, "Total: " + mxn(20) + "|• Pts: -" + mxn(50) + "|", true, false },
        { items({ { T::income, 10 }, { T::income, 5 } }), 15, true, "Total: " + mxn(0) + "||• +" + mxn(15), false, true },
        { items({ { T::transfer, 10 }, { T::transfer, 5 } }), 15, true, "Total: " + mxn(0) + "|• Pts: -" + mxn(15) + "|", true, false },
        { items({ { T::income, 5 }, { T::expense, 40 } }), 40, true, "Total: " + mxn(40) + "||• +" + mxn(5), false, true },
        { items({ { T::expense, 40 } }), 40, false, "1 artículo", false, false },
    };
    for (const auto& c : cases) {
        // false leaves the receipt folded: totals are still worked out, but the item list must
        // come back empty.
        const P::ReceiptCard receipt = P::receiptCard(c.ticket, false, ctx);
        EXPECT_DOUBLE_EQ(receipt.cardAmount, c.cardAmount) << c.subtitle.toStdString();
        EXPECT_EQ(receipt.amountText, mxn(c.cardAmount));
        EXPECT_EQ(receipt.showsPointsLine, c.pointsLine);
        // Bars join the three texts so that one string checks them together; two bars side by side
        // mean no points were spent, a bar at the end none earned.
        EXPECT_EQ(c.pointsLine ? receipt.totalText + "|" + receipt.pointsSpentText + "|" + receipt.pointsEarnedText : receipt.itemCountText,
            c.subtitle);
        // True in the three rows that contain a transfer. The income colour below goes with the
        // two rows whose first line is an income.
        EXPECT_EQ(receipt.showsOnCard, c.onCard);
        EXPECT_EQ(receipt.amountIsIncome, c.green);
        EXPECT_TRUE(receipt.items.isEmpty());
    }

    // One account: its badge on the receipt, none on the items; two: the other way round.
    const auto single = items({ { T::expense, 10 }, { T::expense, 20 } });
    P::ReceiptCard receipt = P::receiptCard(single, true, ctx);
    ASSERT_TRUE(receipt.accountBadge);
    EXPECT_EQ(receipt.accountBadge->text, "Nómina");
    ASSERT_EQ(receipt.items.size(), 2);
    EXPECT_FALSE(receipt.items[0].accountBadge || receipt.items[1].accountBadge);
    // The first item is paid from debit and the second from dollars, so no single account stands
    // for the receipt and the badges move to the items.
    receipt = P::receiptCard(items({ { T::expense, 10 }, { T::expense, 20 } }, dollars), true, ctx);
    EXPECT_FALSE(receipt.accountBadge);
    EXPECT_TRUE(receipt.severalAccounts);
    EXPECT_TRUE(receipt.items[0].accountBadge && receipt.items[1].accountBadge);

    // Items without records: no badge anywhere; icons fall back to the cart.
    const VirtualTransaction loose = withoutRecord(QStringLiteral("Suelto"), 5, T::expense, day(15));
    receipt = P::receiptCard({ QUuid::createUuid(), QStringLiteral("Oxxo"), { loose } }, true, ctx);
    EXPECT_FALSE(receipt.accountBadge);
    EXPECT_EQ(receipt.items[0].icon, "cart");
    EXPECT_EQ(receipt.items[0].iconColorHex, P::grey);
    EXPECT_EQ(receipt.items[0].amountText, "-" + mxn(5));

    // Sums convert each item into the base currency first: 10 dollars and 100 pesos.
    receipt = P::receiptCard({ QUuid::createUuid(), QStringLiteral("Mixto"),
                                 { of(record("A", 10, T::expense, dollars)), of(record("B", 100, T::expense, debit)) } },
        true, ctx);
    // 10 * 20 + 100 = 300, where the raw figures would give 110. Conversion affects the sum alone;
    // the item below keeps its dollars.
    EXPECT_DOUBLE_EQ(receipt.cardAmount, 300);
    EXPECT_EQ(receipt.items[0].amountText, "-" + Currency::format(10, QStringLiteral("USD")));
}

TEST_F(MovementRowPresenterTest, DayHeadersLabelsBalancesAndNotices)
{
    Calendar cal = Calendar::current();
    const Date today = cal.startOfDay(Clock::now());
    // The expected text is capitalised by the same helper, so a helper that did nothing could go
    // unnoticed. The check for Jun covers that, as Spanish writes month names in lower case.
    const QString medium = capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, today));
    EXPECT_EQ(P::dayLabel(today, true), "Hoy, " + medium);
    EXPECT_EQ(P::dayLabel(today, false), medium);
    EXPECT_TRUE(medium.contains(QStringLiteral("Jun"))) << medium.toStdString();

    DailyTransactionGroup group;
    group.date = today;
    group.isToday = true;
    group.isEmpty = true;
    P::DayHeader header = P::dayHeader(group, P::emptyDayNotice(false, today), ctx);
    EXPECT_EQ(header.emptyNotice, "Sin movimientos el día de hoy");
    EXPECT_FALSE(header.showsBalance);
    EXPECT_EQ(P::emptyDayNotice(true, *cal.date(2026, 12, 1)), "Sin pagos registrados en diciembre");

    // One movement: no balance; a receipt of two counts two; zero and tiny negatives.
    const auto one = of(record("Café", 45, TransactionType::expense, debit));
    group.isEmpty = false;
    group.groupedItems = { TransactionGroupItem::single(one) };
    group.dayBalance = -45;
    // A balance needs more than one movement, counted by lines and not by items: the receipt below
    // is a single item but holds two lines, so the balance appears.
    EXPECT_FALSE(P::dayHeader(group, {}, ctx).showsBalance);
    group.groupedItems = { TransactionGroupItem::ticket(QUuid::createUuid(), QStringLiteral("T"), { one, one }) };
    // Colour follows the exact value, text the rounded one: -0.0004 is red although it is written
    // the same as zero, which is green.
    const struct {
        double balance;
        const char* color;
    } balances[] = { { -90, P::red }, { 0, P::green }, { -0.0004, P::red }, { 12.5, P::green } };
    for (const auto& b : balances) {
        group.dayBalance = b.balance;
        header = P::dayHeader(group, {}, ctx);
        EXPECT_TRUE(header.showsBalance);
        EXPECT_EQ(header.balanceColorHex, b.color) << b.balance;
        EXPECT_EQ(header.balanceText, mxn(b.balance));
    }
    EXPECT_EQ(mxn(-0.0004), mxn(0));
    Currency::setPrivacyMaskingHook([] { return true; });
    // dayBalance is still 12.5 from the loop's last round, so green is the colour it also has
    // unmasked; masking replaces the text.
    header = P::dayHeader(group, {}, ctx);
    EXPECT_EQ(header.balanceText, Currency::mask);
    EXPECT_EQ(header.balanceColorHex, P::green);
}

TEST_F(MovementRowPresenterTest, AMixedCurrencyDayBalanceConvertsEachAmountFirst)
{
    Calendar cal = Calendar::current();
    MovementListInput input;
    input.engine = &engine;
    input.selectedMonth = cal.startOfMonth(Clock::now());
    input.baseCurrencyCode = QStringLiteral("MXN");
    // All three are dated the pinned today, so they share one section and no empty one is added.
    // 10 dollars become 200 pesos, and less 150 that makes 50; the transfer of 999 does not count.
    // Without conversion the balance would be -140.
    input.virtualTransactions = { of(record("Sueldo", 10, TransactionType::income, dollars)),
        of(record("Súper", 150, TransactionType::expense, debit)), of(record("Cambio", 999, TransactionType::transfer, debit, dollars)) };
    const auto groups = MovementList::build(input, cal, Clock::now()).sortedGroups;
    ASSERT_EQ(groups.size(), 1);
    EXPECT_DOUBLE_EQ(groups[0].dayBalance, 10 * 20 - 150);
}
