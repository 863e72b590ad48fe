/*
 * Checks the figures behind an account's detail screen: monthly totals, currency text, the
 * searchable day list, receipt totals and single rows. Movements are created through the fixture,
 * and the month tests save them before asking for figures. The occurrences of a month then feed
 * buildList, which groups them into days, singles and receipts. Receipt and row tests skip that
 * path and wrap records in VirtualTransaction directly. What a movement shows depends on which
 * account is looking at it, so several tests view one record from both sides.
 */
#include <gtest/gtest.h>

#include "Platform/Text.h"
#include "Views/AccountDetail/AccountDetailFixture.h"

namespace {

using namespace AccountDetail;

class AccountDetailFigures : public AccountDetailFixture {
protected:
    // Keeps the list order, so comparing titles checks the sorting as well as the contents.
    static QStringList titles(const QList<VirtualTransaction>& list)
    {
        QStringList out;
        for (const VirtualTransaction& v : list)
            out << v.title;
        return out;
    }
};

TEST_F(AccountDetailFigures, OccurrencesAndTotalsBySideOfTheMovement)
{
    FinanceAccount* stranger = add(new FinanceAccount(QStringLiteral("Otra"), AccountType::cash));
    FinanceTransaction* toAhorro = movement(QStringLiteral("A ahorro"), 100, at(2026, 6, 3), TransactionType::transfer, nomina, ahorro);
    // Set far from the 100 sent, so the receiving side's total reveals which of the two amounts
    // was used.
    toAhorro->destinationAmount = 5;
    // No destination amount is set here, so the receiving account has to fall back to the 40 sent.
    movement(QStringLiteral("Sin destino"), 40, at(2026, 6, 4), TransactionType::transfer, ahorro, nomina);
    // This record and the next belong to another account and name nomina only as destination. The
    // type still decides the side: the income adds 30 to what comes in, the expense adds 20 to
    // what goes out.
    movement(QStringLiteral("Reembolso"), 30, at(2026, 6, 5), TransactionType::income, stranger, nomina);
    movement(QStringLiteral("Cargo ajeno"), 20, at(2026, 6, 6), TransactionType::expense, stranger, nomina);
    movement(QStringLiteral("A sí misma"), 10, at(2026, 6, 7), TransactionType::transfer, nomina, nomina);
    // Touches nomina on neither side; the large 999 would stand out in the totals if the account
    // filter let it through.
    movement(QStringLiteral("Gasto de otra"), 999, at(2026, 6, 8), TransactionType::expense, stranger);
    // The first day after June, which marks the upper edge of the month.
    movement(QStringLiteral("Mes siguiente"), 50, at(2026, 7, 1), TransactionType::expense, nomina);
    ASSERT_TRUE(context().save());

    const MonthFigures mine = figures(nomina, at(2026, 6, 20));
    EXPECT_EQ(titles(mine.occurrences),
        (QStringList { "A ahorro", "Sin destino", "Reembolso", "Cargo ajeno", "A sí misma" }));
    // Out: 100 transferred + 20 charged + 10 to itself; in: 40 + 30 + 10 to itself.
    EXPECT_DOUBLE_EQ(mine.expense, 130);
    EXPECT_DOUBLE_EQ(mine.income, 80);

    // The date only selects the month: 1 June still brings in the movements of the 3rd and 4th,
    // just as 20 June above included those before it.
    const MonthFigures theirs = figures(ahorro, at(2026, 6, 1));
    EXPECT_EQ(titles(theirs.occurrences), (QStringList { "A ahorro", "Sin destino" }));
    // The destination amount, not the 100 sent.
    EXPECT_DOUBLE_EQ(theirs.income, 5);
    EXPECT_DOUBLE_EQ(theirs.expense, 40);

    // A month without occurrences: no list, zero totals, the engine's balance at its end.
    const MonthFigures empty = figures(nomina, at(2026, 3, 10));
    EXPECT_TRUE(empty.occurrences.isEmpty());
    EXPECT_DOUBLE_EQ(empty.income, 0);
    EXPECT_DOUBLE_EQ(empty.expense, 0);
    EXPECT_DOUBLE_EQ(empty.balance, FinanceBalances::projectedBalance(nomina, context().fetch<FinanceTransaction>(), at(2026, 3, 10)));
}

TEST_F(AccountDetailFigures, CurrencyTextZeroBandCodeAndFallback)
{
    // Amounts closer to zero than 0.001 are written as zero, which also drops the minus sign of
    // -0.0009. The limit itself is outside the band, so -0.001 keeps its own text.
    EXPECT_EQ(formatCurrency(0.0004, QStringLiteral("MXN")), formatCurrency(0, QStringLiteral("MXN")));
    EXPECT_EQ(formatCurrency(-0.0009, QStringLiteral("MXN")), formatCurrency(0, QStringLiteral("MXN")));
    EXPECT_NE(formatCurrency(-0.001, QStringLiteral("MXN")), formatCurrency(0, QStringLiteral("MXN")));
    nomina->currencyCode = QString();
    // An account with no currency code of its own is treated as MXN.
    EXPECT_EQ(currencyCode(*nomina), QStringLiteral("MXN"));
    // A code that is no known currency is put in front of the number, which keeps two decimals.
    EXPECT_EQ(formatCurrency(12.5, QStringLiteral("X1")), QStringLiteral("X1 12.50"));
    // Never masked: masking is the screen's.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_NE(formatCurrency(12.5, QStringLiteral("MXN")), Currency::mask);
    // The hook outlives this test, so it has to be cleared or later tests in the same process
    // would run with masking on. The check above is an EXPECT, so a failure there still reaches
    // this line.
    Currency::setPrivacyMaskingHook({});
}

TEST_F(AccountDetailFigures, SearchDaysAndReceiptOrder)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    // The id that sorts last goes to the movement created first, so creation order cannot produce
    // the expected receipt order by accident.
    const QUuid late = *Text::parseUuid(QStringLiteral("F0000000-0000-0000-0000-000000000000"));
    const QUuid early = *Text::parseUuid(QStringLiteral("0A000000-0000-0000-0000-000000000000"));
    FinanceTransaction* r1 = movement(QStringLiteral("Pan"), 30, at(2026, 6, 10, 9), TransactionType::expense, nomina, nullptr, food);
    r1->ticketID = late;
    // A store name that is present is kept even when it is a null string, so this receipt's title
    // stays blank. The other receipt leaves the field unset and gets the default title.
    r1->ticketStoreName = QString();
    FinanceTransaction* r2 = movement(QStringLiteral("Leche"), 20, at(2026, 6, 10, 10), TransactionType::expense, nomina);
    r2->ticketID = early;
    FinanceTransaction* r3 = movement(QStringLiteral("Huevo"), 25, at(2026, 6, 11, 10), TransactionType::expense, nomina);
    r3->ticketID = early;
    // Late in the evening of the 10th, to show that the hour does not push a movement into the
    // next day.
    movement(QStringLiteral("Café"), 45, at(2026, 6, 10, 23), TransactionType::expense, nomina);
    // Reaches nomina's month only as its destination, and being the oldest it must close the list.
    movement(QStringLiteral("Nómina"), 9000, at(2026, 6, 1), TransactionType::income, ahorro, nomina);
    ASSERT_TRUE(context().save());
    const QList<VirtualTransaction> month = figures(nomina, at(2026, 6, 1)).occurrences;

    // Newest day first; singles before receipts; receipts by their id's upper-case text; the
    // receipt touching two days is a group in each.
    QList<DaySection> all = buildList(month, QStringLiteral(" \n"), *cal);
    // A query of spaces and line breaks filters nothing, so the three days are present. The
    // assertion also protects the indexing below.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].day, cal->startOfDay(at(2026, 6, 11)));
    ASSERT_EQ(all[0].receipts.size(), 1);
    EXPECT_EQ(titles(all[0].receipts[0].items), QStringList { "Huevo" });
    EXPECT_EQ(titles(all[1].singles), QStringList { "Café" });
    ASSERT_EQ(all[1].receipts.size(), 2);
    EXPECT_EQ(all[1].receipts[0].ticketId, early);
    EXPECT_EQ(all[1].receipts[0].title, QStringLiteral("Ticket Escaneado"));
    EXPECT_EQ(all[1].receipts[1].ticketId, late);
    EXPECT_EQ(all[1].receipts[1].title, QString());
    EXPECT_EQ(titles(all[2].singles), QStringList { "Nómina" });
    EXPECT_EQ(emptyText(QStringLiteral("  ")), QStringLiteral("No hay movimientos para este mes."));

    // Matching ignores case and accents, including an accent typed as a separate combining
    // character, and trims the ends of the query. The rest must appear as one piece: "cafes" and
    // "le che" find nothing. The category name is searched too, which is how "comida" finds "Pan".
    const struct {
        const char* query;
        QStringList found;
    } cases[] = {
        { "CAFÉ", { "Café" } },
        { "cafe", { "Café" } },
        { "Cafe\u0301", { "Café" } },
        { "NOMINA", { "Nómina" } },
        { "cafes", {} },
        { "  comida ", { "Pan" } },
        { "le che", {} },
        { "", { "Huevo", "Café", "Leche", "Pan", "Nómina" } },
    };
    for (const auto& c : cases) {
        QStringList found;
        // Flattens each day as singles, then receipts, so the expected lists also fix the order
        // across groups.
        for (const DaySection& day : buildList(month, QString::fromUtf8(c.query), *cal)) {
            found << titles(day.singles);
            for (const ReceiptGroup& group : day.receipts)
                found << titles(group.items);
        }
        EXPECT_EQ(found, c.found) << c.query;
    }
    EXPECT_EQ(emptyText(QStringLiteral("cafe")), QStringLiteral("No se encontraron movimientos."));
}

TEST_F(AccountDetailFigures, ReceiptTotals)
{
    const QUuid id = QUuid::createUuid();
    // Creates a record of the shared receipt and wraps it for direct use; nothing is saved, since
    // receiptGroup works from the list it is given.
    const auto item = [&](double amount, TransactionType type) {
        FinanceTransaction* t = movement(QStringLiteral("x"), amount, at(2026, 6, 10), type, nomina);
        t->ticketID = id;
        t->ticketStoreName = QStringLiteral("Súper");
        return VirtualTransaction(t, t->date, std::nullopt);
    };
    // With expenses present, the shown total is expenses minus transfers, never below zero: 500 -
    // 120 = 380, and 50 - 80 gives 0. Income does not change it, as in the last case, where 70
    // stays 70. Without expenses, income and transfers are added: 40 + 15 = 55.
    const struct {
        QList<VirtualTransaction> items;
        double expense, transfer, income, shown;
    } cases[] = {
        { { item(300, TransactionType::expense), item(200, TransactionType::expense), item(120, TransactionType::transfer) }, 500, 120, 0, 380 },
        { { item(50, TransactionType::expense), item(80, TransactionType::transfer) }, 50, 80, 0, 0 },
        { { item(40, TransactionType::income), item(15, TransactionType::transfer) }, 0, 15, 40, 55 },
        { { item(70, TransactionType::expense), item(10, TransactionType::income) }, 70, 0, 10, 70 },
    };
    for (const auto& c : cases) {
        const ReceiptGroup group = receiptGroup(id, c.items);
        EXPECT_EQ(group.title, QStringLiteral("Súper"));
        EXPECT_DOUBLE_EQ(group.expenseSum, c.expense);
        EXPECT_DOUBLE_EQ(group.transferSum, c.transfer);
        EXPECT_DOUBLE_EQ(group.incomeSum, c.income);
        EXPECT_DOUBLE_EQ(group.shownTotal, c.shown);
    }
}

TEST_F(AccountDetailFigures, RowDerivations)
{
    TransactionCategory* food = category(QStringLiteral("Comida"), QStringLiteral("#FF2D55"), QStringLiteral("🍔"));
    FinanceTransaction* out = movement(QStringLiteral("Envío"), 100, at(2026, 6, 2), TransactionType::transfer, nomina, ahorro);
    out->destinationAmount = 5;
    FinanceTransaction* self = movement(QStringLiteral("Mismo"), 10, at(2026, 6, 2), TransactionType::transfer, nomina, nomina);
    // Differs from the 10 sent so that the row shows which side a transfer to the same account
    // takes.
    self->destinationAmount = 9;
    FinanceTransaction* spent = movement(QStringLiteral("Cena"), 250, at(2026, 6, 2), TransactionType::expense, nomina, nullptr, food);
    spent->originalAmount = 15.5;
    spent->originalCurrency = QStringLiteral("USD");
    FinanceTransaction* earned = movement(QStringLiteral("Venta"), 250, at(2026, 6, 2), TransactionType::income, nomina);
    FinanceTransaction* series = movement(QStringLiteral("Renta"), 800, at(2026, 1, 2), TransactionType::expense, nomina);
    series->isFixed = true;
    FinanceTransaction* paid = movement(QStringLiteral("Pago"), 800, at(2026, 6, 2), TransactionType::expense, nomina);
    // The link to the series together with the confirmed mark makes this a paid occurrence, for
    // which the row offers to undo the payment.
    paid->parentTransactionID = series->id;
    paid->isConfirmedOccurrence = true;

    // The second argument is the viewing account. The same record reads as 100 going out for
    // nomina and as 5 coming in for ahorro.
    const Row fromNomina = row(VirtualTransaction(out, out->date, std::nullopt), nomina->id);
    EXPECT_EQ(fromNomina.directionText, QStringLiteral("Hacia Ahorro"));
    EXPECT_EQ(fromNomina.iconName, QStringLiteral("arrow.left.arrow.right"));
    EXPECT_EQ(fromNomina.colorHex, QStringLiteral("#007AFF"));
    EXPECT_DOUBLE_EQ(fromNomina.amount, 100);
    EXPECT_FALSE(fromNomina.positive);
    const Row fromAhorro = row(VirtualTransaction(out, out->date, std::nullopt), ahorro->id);
    EXPECT_EQ(fromAhorro.directionText, QStringLiteral("Desde Nómina"));
    EXPECT_DOUBLE_EQ(fromAhorro.amount, 5);
    EXPECT_TRUE(fromAhorro.positive);
    const Row toItself = row(VirtualTransaction(self, self->date, std::nullopt), nomina->id);
    // For a transfer to itself the text is worded as outgoing, but the amount and sign come from
    // the receiving side: 9 and positive.
    EXPECT_EQ(toItself.directionText, QStringLiteral("Hacia Nómina"));
    EXPECT_DOUBLE_EQ(toItself.amount, 9);
    EXPECT_TRUE(toItself.positive);

    VirtualTransaction loose(out, out->date, std::nullopt);
    // Without its record the row cannot tell which account is on the other side, so it has no
    // direction and does not count as incoming.
    loose.originalTransaction = nullptr;
    const Row noRecord = row(loose, nomina->id);
    EXPECT_TRUE(noRecord.directionText.isEmpty());
    EXPECT_FALSE(noRecord.hasRecord);
    EXPECT_FALSE(noRecord.positive);

    const Row dinner = row(VirtualTransaction(spent, spent->date, std::nullopt), nomina->id);
    const Row sale = row(VirtualTransaction(earned, earned->date, std::nullopt), nomina->id);
    // Amounts carry no sign: both rows hold 250, and only the positive flag separates spending
    // from earning.
    EXPECT_DOUBLE_EQ(dinner.amount, sale.amount);
    EXPECT_FALSE(dinner.positive);
    EXPECT_TRUE(sale.positive);
    EXPECT_EQ(dinner.iconName, QStringLiteral("🍔"));
    EXPECT_EQ(dinner.colorHex, QStringLiteral("#FF2D55"));
    EXPECT_EQ(dinner.originalAmountText, QStringLiteral("15.50 USD"));
    // A movement without a category gets a neutral icon and colour.
    EXPECT_EQ(sale.iconName, QStringLiteral("tag"));
    EXPECT_EQ(sale.colorHex, QStringLiteral("#8E8E93"));
    EXPECT_TRUE(sale.originalAmountText.isEmpty());

    // Stands for a June occurrence of the series that started in January. It has a total of 12 but
    // no installment number, so it shows the recurrence mark and no installment text.
    VirtualTransaction fixed(series, at(2026, 6, 2), std::nullopt, true);
    fixed.isFixed = true;
    fixed.totalInstallments = 12;
    const Row seriesRow = row(fixed, nomina->id);
    EXPECT_TRUE(seriesRow.recurrenceMark);
    EXPECT_TRUE(seriesRow.installmentText.isEmpty());
    EXPECT_TRUE(seriesRow.scheduled);
    EXPECT_FALSE(seriesRow.offersUndoPayment);
    // Installment text needs both numbers: 3 of 12 gives "Cuota 3/12", while the next value has
    // the 3 without a total and stays blank.
    VirtualTransaction third(spent, spent->date, 3);
    third.totalInstallments = 12;
    EXPECT_EQ(row(third, nomina->id).installmentText, QStringLiteral("Cuota 3/12"));
    VirtualTransaction half(spent, spent->date, 3);
    EXPECT_TRUE(row(half, nomina->id).installmentText.isEmpty());
    EXPECT_TRUE(row(VirtualTransaction(paid, paid->date, std::nullopt), nomina->id).offersUndoPayment);

    EXPECT_EQ(receiptItemIcon(VirtualTransaction(out, out->date, std::nullopt)).colorHex, QStringLiteral("#007AFF"));
    // Inside a receipt the fallback icon is "cart", not the "tag" that the same movement gets in
    // its own row.
    EXPECT_EQ(receiptItemIcon(VirtualTransaction(earned, earned->date, std::nullopt)).iconName, QStringLiteral("cart"));
}

} // namespace
