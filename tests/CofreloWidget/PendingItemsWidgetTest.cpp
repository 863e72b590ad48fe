/*
 * Tests the pending-items widget: its configuration, the counts and sums it takes from the store,
 * its wording and its drawn view. The store tests insert and save accounts and movements, then let
 * entry() read them through a WidgetStoreRead; one test builds the WidgetLedger itself and passes
 * its occurrences to count(). The wording tests skip the store and fill entries with entryOf(), so
 * counts and amounts can be combined in ways a store would hardly give. The engine's currency
 * converter and the language are state shared beyond a single check, and both are put back after
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/PendingItemsWidgetViewModel.h"
#include "CofreloWidget/WidgetLedger.h"
#include "CofreloWidget/WidgetListConfigurationModel.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "WidgetFixture.h"

namespace {

using Type = PendingWidgetDisplayType;

// Takes three counts and then three sums, both in the order incomes, expenses, payments. The total
// is the sum of the counts, as in 1 + 2 + 3 = 6; a test that needs them to disagree overwrites the
// total afterwards.
PendingWidgetEntry entryOf(Type type, qint64 incomes, qint64 expenses, qint64 payments, double incomeSum, double expenseSum, double paymentSum)
{
    PendingWidgetEntry e;
    e.displayType = type;
    e.pendingIncomesCount = incomes;
    e.pendingExpensesCount = expenses;
    e.pendingPaymentsCount = payments;
    e.totalPendingCount = incomes + expenses + payments;
    e.incomesAmount = incomeSum;
    e.expensesAmount = expenseSum;
    e.paymentsAmount = paymentSum;
    e.currencyCode = QStringLiteral("MXN");
    return e;
}

// Flattens the view's lines into plain text for comparison. A line of kind "amount" becomes its
// label, a space and its amount, as in "Por pagar: " followed by the money; any other line gives
// its text. A missing key reads as an empty string and shows up as a mismatch.
QStringList texts(const QVariantList& lines)
{
    QStringList out;
    for (const QVariant& line : lines) {
        const QVariantMap map = line.toMap();
        out.append(map.value("kind") == QLatin1String("amount") ? map.value("label").toString() + u' ' + map.value("amount").toString()
                                                                : map.value("text").toString());
    }
    return out;
}

// The clock is pinned at 2026-06-15 12:00 in Mexico City.
class PendingItemsTest : public WidgetStoreTest {
protected:
    // Removes the converter with the made-up rate. It is done here because TearDown() also runs
    // after a failed ASSERT_ has left the test early.
    void TearDown() override { engine.setCurrencyConverter({}); }
    // Inserts a movement that repeats monthly; one first dated 10 May has its June occurrence on
    // the 10th, before the pinned day. The caller saves once the accounts and their fields are
    // complete.
    FinanceTransaction* fixed(const QString& title, double amount, Date first, FinanceAccount* from, TransactionType type = TransactionType::expense,
        FinanceAccount* to = nullptr)
    {
        auto* t = ctx().insert(new FinanceTransaction(title, amount, first, type, nullptr, from, to));
        t->isFixed = true;
        return t;
    }
    // Opens a new read on each call, so it sees what was saved since the last one. The type goes
    // in through the intent, the same way the widget's configuration does.
    PendingWidgetEntry entry(Type type = Type::allPending)
    {
        WidgetStoreRead records(reader());
        PendingItemsWidgetIntent intent;
        intent.displayType = type;
        return PendingItemsTimelineProvider(engine, reader()).entry(intent, records, Date::now());
    }
};

TEST_F(PendingItemsTest, ConfigurationChoicesAndStoredText)
{
    EXPECT_EQ(PendingItemsWidgetIntent().displayType, Type::allPending);
    EXPECT_EQ(Type::fromRawValue(QStringLiteral("pendingPayments")), Type(Type::pendingPayments));
    // The stored text has to match exactly: another capital, a leading space or an empty text
    // gives no type.
    for (const char* text : { "PendingPayments", " pendingPayments", "" })
        EXPECT_FALSE(Type::fromRawValue(QString::fromLatin1(text))) << text;
    QStringList raw;
    for (Type each : Type::allCases())
        raw.append(each.rawValue());
    // The order matters as well as the names, since the configuration sheet addresses the options
    // by index: 1 is pendingExpenses and 2 is pendingPayments.
    EXPECT_EQ(raw, (QStringList { "pendingIncomes", "pendingExpenses", "pendingPayments", "allPending" }));
    // Unlike fromRawValue(), which returns nothing, reading a configuration with an unknown type
    // falls back to the default, so the widget still has something to show.
    EXPECT_EQ(PendingItemsWidgetIntent::fromJson({ { "displayType", "nonsense" } }).displayType, Type::allPending);

    // The factory returns a bare pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<WidgetListConfigurationModel> sheet(
        WidgetListConfigurationModel::forPendingItems(settings, PendingItemsWidgetIntent { Type::pendingExpenses }.toJson()));
    EXPECT_EQ(sheet->title(), QStringLiteral("Configurar Pendientes"));
    EXPECT_EQ(sheet->selectionModeTitle(), QStringLiteral("Mostrar"));
    EXPECT_EQ(sheet->selectionModeOptions().size(), 4);
    EXPECT_EQ(sheet->selectionModeIndex(), 1);
    EXPECT_FALSE(sheet->showsSlots());
    sheet->setSelectionModeIndex(2);
    // The choice is read back through configuration(), which shows that the index set above
    // reaches the JSON that would be stored.
    EXPECT_EQ(PendingItemsWidgetIntent::fromJson(sheet->configuration()).displayType, Type::pendingPayments);
    // There are four options, 0 to 3, so 7 is ignored and the earlier choice of 2 stays; it is not
    // cut down to the last option.
    sheet->setSelectionModeIndex(7);
    EXPECT_EQ(sheet->selectionModeIndex(), 2) << "an index past the options changes nothing";
}

TEST_F(PendingItemsTest, EntryFollowsItsDisplayType)
{
    struct Row {
        Type type;
        qint64 count;
        const char* title;
        const char* shortTitle;
        const char* icon;
    };
    const Row rows[] = {
        { Type::pendingIncomes, 1, "Ingresos", "Ingresos", "arrow.down.left" },
        { Type::pendingExpenses, 2, "Egresos", "Egresos", "arrow.up.right" },
        { Type::pendingPayments, 3, "Pagos", "Pagos", "creditcard.fill" },
        { Type::allPending, 9, "Pendientes", "Total", "clock.fill" },
    };
    for (const Row& r : rows) {
        // The parts add up to 6, and the total is then set to 9. The row for allPending expects 9,
        // so currentCount() gives the stored total and does not add the parts again.
        PendingWidgetEntry e = entryOf(r.type, 1, 2, 3, 500, 2000, 2500);
        e.totalPendingCount = 9; // kept as stored
        EXPECT_EQ(e.currentCount(), r.count);
        EXPECT_EQ(e.title(settings), QString::fromUtf8(r.title));
        EXPECT_EQ(e.shortTitle(settings), QString::fromUtf8(r.shortTitle));
        EXPECT_EQ(e.iconName(), QString::fromLatin1(r.icon));
        EXPECT_EQ(e.widgetURL(), QStringLiteral("cofrelo://commitments"));
        // Expenses and payments are payable, 2000 + 2500 = 4500, and incomes are receivable. Both
        // sums are the same for the four types: the display type picks the count and the title,
        // not the money.
        EXPECT_DOUBLE_EQ(e.payableAmount(), 4500);
        EXPECT_DOUBLE_EQ(e.receivableAmount(), 500);
    }
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(entryOf(Type::pendingIncomes, 0, 0, 0, 0, 0, 0).title(settings), QStringLiteral("Income"));
    EXPECT_EQ(entryOf(Type::allPending, 0, 0, 0, 0, 0, 0).title(settings), QStringLiteral("Pending"));
    // Put back so that the Spanish texts expected elsewhere hold.
    appLanguage.setLanguage(AppLanguage::System);
}

// What the bell lists (this month's occurrences waiting for a confirmation, due by today),
// payments to cards and loans among them, the statements not yet on their way and the
// outstanding loans; amounts in the base currency.
TEST_F(PendingItemsTest, CountsAndSumsTheMonthsPendingItems)
{
    // Read before anything is stored: zero items is a valid answer, with a currency already set
    // and no unavailable text.
    const PendingWidgetEntry empty = entry();
    EXPECT_EQ(empty.totalPendingCount, 0);
    EXPECT_EQ(empty.currencyCode, WidgetLedger::storedBaseCurrencyCode(engine.settings()));
    EXPECT_TRUE(empty.unavailableText.isEmpty());

    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    // A fixed rate of 20 for dollars makes the converted sum predictable: the 10 USD for Software
    // count as 200 MXN.
    engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
        return from == to ? amount : from == QLatin1String("USD") ? amount * 20 : amount;
    });
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 50000);
    auto* dollars = account(QStringLiteral("Dólares"), AccountType::debit, 1000);
    dollars->currencyCode = QStringLiteral("USD");
    // First dated in May, these fall on 10, 12, 13 and 14 June, before the pinned 15th, so their
    // June occurrences are waiting for a confirmation.
    fixed(QStringLiteral("Gimnasio"), 600, at(2026, 5, 10), payroll);
    fixed(QStringLiteral("Renta"), 9000, at(2026, 5, 12), payroll);
    fixed(QStringLiteral("Software"), 10, at(2026, 5, 13), dollars);
    fixed(QStringLiteral("Sueldo"), 20000, at(2026, 5, 14), payroll, TransactionType::income);
    // Due after today: not yet waiting for a confirmation.
    fixed(QStringLiteral("Luz"), 800, at(2026, 5, 28), payroll);
    auto* car = account(QStringLiteral("Auto"), AccountType::loan, -12000);
    car->loanTotalAmount = 12000.0;
    car->loanMonths = 12;
    car->loanStartDate = at(2026, 1, 15);
    // An expense charged to a loan account, due on 11 June. It is counted among the payments, not
    // among the expenses. The car's own instalment, 12000 / 12 = 1000, is not part of the sum
    // expected below.
    fixed(QStringLiteral("Seguro del auto"), 700, at(2026, 5, 11), car);
    // 240000 over 120 months gives an instalment of 2000, with no pending movement for it.
    auto* house = account(QStringLiteral("Casa"), AccountType::loan, -240000);
    house->loanTotalAmount = 240000.0;
    house->loanMonths = 120;
    house->loanStartDate = at(2026, 1, 5);
    // The terms alone would give 6000 / 6 = 1000 a month, but the balance is zero, so nothing is
    // owed.
    auto* settled = account(QStringLiteral("Moto"), AccountType::loan, 0);
    settled->loanTotalAmount = 6000.0;
    settled->loanMonths = 6;
    settled->loanStartDate = at(2026, 1, 5);
    auto* visa = account(QStringLiteral("Visa"), AccountType::credit);
    visa->statementDay = 5;
    visa->paymentDay = 25;
    movement(400, at(2026, 6, 1), visa);
    // Falls on 9 June and pays the card's statement. The transfer is what gets counted, and the
    // statement of 400 is not added to it, or the same debt would count twice.
    fixed(QStringLiteral("Abono Visa"), 400, at(2026, 5, 9), payroll, TransactionType::transfer, visa);
    auto* hidden = account(QStringLiteral("Oculta"), AccountType::credit);
    hidden->statementDay = 5;
    hidden->paymentDay = 25;
    hidden->isHidden = true;
    movement(100, at(2026, 6, 1), hidden);
    save();

    // Asks for incomes, yet the checks below cover expenses and payments too: the entry is filled
    // in whole and the type decides what currentCount() returns.
    const PendingWidgetEntry e = entry(Type::pendingIncomes);
    EXPECT_EQ(e.displayType, Type::pendingIncomes);
    EXPECT_EQ(e.pendingIncomesCount, 1);
    EXPECT_DOUBLE_EQ(e.incomesAmount, 20000);
    EXPECT_EQ(e.pendingExpensesCount, 3) << "in any currency";
    // 600 + 9000 + 200 = 9800. Adding the dollars unconverted would give 9610.
    EXPECT_DOUBLE_EQ(e.expensesAmount, 600 + 9000 + 10 * 20);
    // The car's insurance (charged to the loan), the transfer to the card, the house's
    // instalment and the hidden card's statement (a hidden account keeps its debt, as on the
    // home); the settled loan adds nothing.
    EXPECT_EQ(e.pendingPaymentsCount, 4);
    // 700 + 400 + 2000 + 100 = 3200, one amount for each of the four payments.
    EXPECT_DOUBLE_EQ(e.paymentsAmount, 700 + 400 + 2000 + 100);
    // 1 income, 3 expenses and 4 payments.
    EXPECT_EQ(e.totalPendingCount, 8);
    EXPECT_EQ(e.currencyCode, QStringLiteral("MXN"));
    EXPECT_EQ(e.currentCount(), 1);
}

// A card's statement with nothing on its way is the engine's consolidated payment, counted
// once; its movement, made by the engine, lives as long as the ledger.
TEST_F(PendingItemsTest, ACardsConsolidatedPaymentCountsOnce)
{
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    auto* visa = account(QStringLiteral("Visa"), AccountType::credit);
    visa->statementDay = 5;
    visa->paymentDay = 25;
    // Charged before the cut-off on 5 June, so the statement asks for 400. No transfer to the card
    // is stored, unlike in the test above.
    movement(400, at(2026, 6, 1), visa);
    save();

    WidgetStoreRead records(reader());
    // The ledger is kept in a local variable until the end, because the occurrences point at a
    // movement that exists as long as it does. A temporary ledger would leave those pointers
    // dangling.
    const std::optional<WidgetLedger> ledger = WidgetLedger::load(engine, records, Date::now());
    ASSERT_TRUE(ledger);
    const QList<VirtualTransaction> occurrences = ledger->occurrences(Date::now());
    // The engine's payment is recognised by the start of its id, since there is no stored movement
    // to compare it with.
    const auto payment = std::find_if(occurrences.begin(), occurrences.end(),
        [](const VirtualTransaction& v) { return v.id.startsWith(QLatin1String("consolidado-")); });
    ASSERT_NE(payment, occurrences.end());
    ASSERT_NE(payment->originalTransaction, nullptr);
    EXPECT_EQ(payment->originalTransaction->title, QStringLiteral("Pago Visa"));
    // The engine's movement has no source account, so code that reads the account of an occurrence
    // has to allow for null.
    EXPECT_EQ(payment->originalTransaction->account.get(), nullptr);

    // The occurrences already contain the consolidated payment, and the card's statement is the
    // same debt. The expected result is one payment of 400, not two adding up to 800.
    const PendingWidgetEntry e = PendingItemsTimelineProvider::count(*ledger, occurrences, Type::pendingPayments);
    EXPECT_EQ(e.pendingPaymentsCount, 1);
    EXPECT_DOUBLE_EQ(e.paymentsAmount, 400);
    // The same count through the whole provider, with its own read and ledger.
    EXPECT_EQ(entry().pendingPaymentsCount, 1);
}

TEST_F(PendingItemsTest, TheViewsTexts)
{
    struct Inline {
        PendingWidgetEntry entry;
        QString text;
    };
    // Expected money goes through the same formatter as the widget, so these checks do not depend
    // on how an amount is written.
    const QString mxn1200 = Currency::format(1200, QStringLiteral("MXN"));
    // A count of zero gives "Al corriente", even with amounts present. Otherwise the payable sum
    // follows the count, 1200 before the 800 to collect, and the receivable sum stands in when
    // nothing is payable. The incomes row counts 1 but still shows the payable 200. Sums that are
    // zero or NaN are left out.
    const Inline inlines[] = {
        { entryOf(Type::allPending, 0, 0, 0, 800, 1200, 0), QStringLiteral("Al corriente") },
        { entryOf(Type::allPending, 1, 2, 0, 800, 1200, 0), QStringLiteral("3 por confirmar • ") + mxn1200 },
        { entryOf(Type::allPending, 2, 0, 0, 800, 0, 0), QStringLiteral("2 por confirmar • ") + Currency::format(800, QStringLiteral("MXN")) },
        { entryOf(Type::allPending, 0, 1, 0, 0, 0, 0), QStringLiteral("1 por confirmar") },
        { entryOf(Type::pendingIncomes, 1, 1, 0, 500, 200, 0), QStringLiteral("1 por confirmar • ") + Currency::format(200, QStringLiteral("MXN")) },
        { entryOf(Type::allPending, 0, 1, 0, 0, std::nan(""), 0), QStringLiteral("1 por confirmar") },
    };
    for (const Inline& i : inlines)
        EXPECT_EQ(PendingItemsWidgetViewModel::inlineTextFor(settings, i.entry), i.text);

    const auto money = [](double amount) { return Currency::format(amount, QStringLiteral("MXN")); };
    struct Block {
        PendingWidgetEntry entry;
        QString header;
        QStringList lines;
    };
    // A total without any parts: the header can state it, but there is nothing to list below.
    PendingWidgetEntry onlyTotal = entryOf(Type::allPending, 0, 0, 0, 0, 0, 0);
    onlyTotal.totalPendingCount = 2;
    // With allPending, two amounts fill both lines; one amount is followed by the counts, and with
    // no amount the counts stand alone, in the order payments, expenses, incomes. A single type
    // shows its amount even when it is 0. The last row has 5 items in total but no incomes, so its
    // header is the type's title and its lines say nothing is pending.
    const Block blocks[] = {
        { PendingWidgetEntry::placeholder(), QStringLiteral("4 por confirmar"),
            { QStringLiteral("Por pagar: ") + money(4500), QStringLiteral("Por cobrar: ") + money(1500) } },
        { entryOf(Type::allPending, 0, 1, 2, 0, 1000, 2000), QStringLiteral("3 por confirmar"),
            { QStringLiteral("Por pagar: ") + money(3000), QStringLiteral("2 pagos • 1 egreso") } },
        { entryOf(Type::allPending, 1, 0, 0, 800, 0, 0), QStringLiteral("1 por confirmar"), { QStringLiteral("Por cobrar: ") + money(800), QStringLiteral("1 cobro") } },
        { entryOf(Type::allPending, 3, 2, 1, 0, 0, 0), QStringLiteral("6 por confirmar"), { QStringLiteral("1 pago • 2 egresos • 3 cobros") } },
        { onlyTotal, QStringLiteral("2 por confirmar"), {} },
        { entryOf(Type::pendingPayments, 0, 0, 1, 0, 0, 2500), QStringLiteral("1 por confirmar"),
            { QStringLiteral("Por pagar: ") + money(2500), QStringLiteral("1 pago de tarjeta/crédito") } },
        { entryOf(Type::pendingExpenses, 0, 2, 0, 0, 0, 0), QStringLiteral("2 por confirmar"),
            { QStringLiteral("Por pagar: ") + money(0), QStringLiteral("2 egresos previstos") } },
        { entryOf(Type::pendingIncomes, 3, 0, 0, 900, 0, 0), QStringLiteral("3 por confirmar"),
            { QStringLiteral("Por cobrar: ") + money(900), QStringLiteral("3 cobros programados") } },
        { entryOf(Type::pendingIncomes, 0, 4, 1, 0, 800, 300), QStringLiteral("Ingresos"),
            { QStringLiteral("Al corriente"), QStringLiteral("Sin compromisos pendientes") } },
    };
    // The header text doubles as the failure message, so a wrong list of lines can be traced to
    // its row.
    for (const Block& b : blocks) {
        EXPECT_EQ(PendingItemsWidgetViewModel::headerTextFor(settings, b.entry), b.header);
        EXPECT_EQ(texts(PendingItemsWidgetViewModel::linesFor(settings, b.entry)), b.lines) << b.header.toStdString();
    }

    PendingItemsWidgetViewModel model { settings };
    model.setEntry(entryOf(Type::pendingPayments, 0, 0, 2, 0, 0, 900));
    EXPECT_EQ(model.symbol(), QStringLiteral("creditcard.fill"));
    EXPECT_EQ(model.countText(), QStringLiteral("2"));
    // The model puts the short title in capitals, while the entry itself gives "Pagos".
    EXPECT_EQ(model.shortTitle(), QStringLiteral("PAGOS"));
    // With nothing pending the type's icon gives way to a checkmark, and which checkmark depends
    // on the family: a plain one here, a circled one for the rectangular layout.
    model.setEntry(entryOf(Type::allPending, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(model.symbol(), QStringLiteral("checkmark"));
    EXPECT_EQ(model.countText(), QStringLiteral("0"));
    model.setFamily(QStringLiteral("accessoryRectangular"));
    EXPECT_EQ(model.symbol(), QStringLiteral("checkmark.circle.fill"));
    model.setFamily(QStringLiteral("systemSmall"));
    EXPECT_EQ(model.layout(), QStringLiteral("circular")) << "any other family is drawn circular";

    // Its count is zero, which would normally read "Al corriente"; the unavailable text has to be
    // looked at first.
    PendingWidgetEntry unreadable = entryOf(Type::allPending, 0, 0, 0, 0, 0, 0);
    unreadable.unavailableText = QStringLiteral("Abre Cofrelo para actualizar");
    EXPECT_EQ(PendingItemsWidgetViewModel::inlineTextFor(settings, unreadable), QStringLiteral("Abre Cofrelo para actualizar")) << "never all clear";
}

TEST_F(PendingItemsTest, EachFamilyLoadsRendersAndOpensTheCommitments)
{
    PendingItemsWidgetViewModel model { settings };
    model.setEntry(PendingWidgetEntry::placeholder());
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/widget-shots"));
    for (const QString& family : PendingItemsWidget::supportedFamilies()) {
        // Adds the family's name to failures inside this pass, since the checks are the same for
        // all families.
        SCOPED_TRACE(family.toStdString());
        // Set before loading and rendering, because the layout and the window size both follow
        // from the family.
        model.setFamily(family);
        auto loaded = testing_support::loadQml(QStringLiteral("Widget/PendingItemsWidgetView.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(&model) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        const QImage shot = WidgetRenderer::render(*styling, &model, PendingItemsWidget().kind);
        ASSERT_FALSE(shot.isNull());
        // The family is part of the name, so the pictures do not overwrite one another.
        EXPECT_TRUE(shot.save(QStringLiteral(COFRELO_BINARY_DIR "/widget-shots/PendingItemsWidget-placeholder-%1.png").arg(family)));

        QStringList errors;
        auto window = WidgetRenderer::makeWindow(*styling, &model, PendingItemsWidget().kind, &errors);
        ASSERT_TRUE(window) << errors.join('\n').toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->size(), WidgetRenderer::familySize(family));
        // Made anew on each pass and before the click, so a count of 1 stands for this window's
        // click alone.
        QSignalSpy links(&model, &WidgetViewModel::linkRequested);
        // The middle of the window is taken because the families differ in size and a fixed point
        // could fall outside a small one.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links.at(0).at(0).toString(), QStringLiteral("cofrelo://commitments"));
    }
    // The dialog borrows the sheet through a bare pointer. Locals are destroyed in reverse order,
    // so declaring the sheet first keeps it alive longer than the dialog.
    std::unique_ptr<WidgetListConfigurationModel> sheet(WidgetListConfigurationModel::forPendingItems(settings, PendingItemsWidgetIntent().toJson()));
    auto dialog = testing_support::loadQml(QStringLiteral("Widget/WidgetListConfigurationDialog.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(sheet.get()) } });
    EXPECT_QML_LOADS_CLEANLY(dialog);
}

} // namespace
