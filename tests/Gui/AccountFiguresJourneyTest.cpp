/*
 * Drives the app's real windows through its account screens and checks what they draw. The tests
 * fill a store with accounts and movements, save it, open the window, and then click from the
 * settings tab to the accounts list and into a detail. Each test enters details through one
 * helper, which returns the object behind the open view so that its properties can be read beside
 * the drawn items. Two journeys check figures and the draft question. The parameterized test
 * gathers layout faults as text from two measuring helpers and fails once at the end with the
 * whole list.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/GuiDriver.h"
#include "Support/QmlTesting.h"

using testing_support::GuiDriver;

namespace {

// The account detail on top of the settings stack.
QObject* openDetailFromRow(GuiDriver& gui, const FinanceAccount* account)
{
    // A row is named by its account's id, so two accounts with the same name could not be
    // confused. The result is null when the row or the detail does not appear, and callers must
    // check it before reading a property.
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(account->id));
    if (!row)
        return nullptr;
    // The push that showed the list has finished before the row takes a click.
    GuiDriver::settle(1200);
    // Looked up again: the list may have rebuilt the row meanwhile. In a small window the
    // wheel brings it out from under the bars first.
    const QPointF middle(gui.window()->width() / 2.0, gui.window()->height() / 3.0);
    // Up to 12 wheel turns, stopping as soon as the row can take a click or is no longer found.
    // The wheel acts at half the width and a third of the height: in a 320 by 480 window that is
    // the point (160, 160), over the list and away from the bars.
    for (int turns = 0; turns < 12; ++turns) {
        row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(account->id));
        if (!row || testing_support::reachable(gui, row))
            break;
        gui.wheel(middle, -120, 400);
    }
    if (!row)
        return nullptr;
    gui.click(row);
    QQuickItem* view = gui.waitForItem(QStringLiteral("accountDetailView"), 6000);
    // An EXPECT rather than an ASSERT, because gtest's fatal assertions need a function that
    // returns void. The null goes back to the caller, whose own ASSERT_NE ends the test.
    EXPECT_NE(view, nullptr) << "no account detail after the row's click";
    const QString id = Text::uuidString(account->id);
    GuiDriver::waitFor([view, id] { return view && view->property("accountId").toString() == id; });
    // The view's "vm" object is what the tests read "stateCard", "expenseText" and "editor" from.
    // It belongs to the open detail, so look it up anew for each account.
    return view ? view->property("vm").value<QObject*>() : nullptr;
}

} // namespace

// From the home to the accounts list and into two accounts: the balance reads the same on
// the home's card, the list's row and the detail, and the card lists its instalment purchase.
TEST(AccountFiguresJourney, BalanceReadsTheSameEverywhereAndTheCardListsItsPurchase)
{
    testing_support::TestLanguage appLanguage;
    // 1797703200 seconds after 1970 is 19 December 2026, 18:00 UTC. The movements below are dated
    // around that day, so moving the clock changes which of them are past, due or in the current
    // month.
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1797703200.0));
    appLanguage.setLanguage(AppLanguage::Spanish);
    // Built after the clock and the language, so the driver starts with both in place. Locals are
    // destroyed in reverse order, so it also goes away before either of them is restored.
    GuiDriver gui;
    ModelContext& store = gui.store();
    const Calendar cal = Calendar::current();
    // A day of December 2026, at noon unless an hour is given. The calendar's result is
    // dereferenced without a check, so the day and hour must exist.
    const auto day = [&cal](int d, int h = 12) { return *cal.date(2026, 12, d, h, 0, 0); };
    auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    auto* tarjeta = store.insert(new FinanceAccount(
        { .name = QStringLiteral("Tarjeta Oro"), .type = AccountType::credit, .creditLimit = 50000, .statementDay = 5, .paymentDay = 25 }));
    // The first of two movements that lower the debit balance: 10000 - 300 = 9700.
    store.insert(new FinanceTransaction(QStringLiteral("Súper"), 300, day(10), TransactionType::expense, nullptr, banco));
    // Due today and waiting for confirmation: only the projection counts it.
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000, .date = day(19, 0),
        .type = TransactionType::expense, .account = banco, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly,
        .requiresManualConfirmation = true }));
    // Bought in 6 instalments, but the card's expense text is expected to show the full 6000, not
    // one instalment of 1000.
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Despensa anual"), .totalAmount = 6000, .date = day(8),
        .type = TransactionType::expense, .account = tarjeta, .installments = 6 }));
    // Paying the card takes 500 out of the debit account: 9700 - 500 = 9200, the balance that the
    // three screens must show.
    gui.engine().automation().recordCardPayment(tarjeta, 500, day(18), banco, store);
    ASSERT_TRUE(store.save());
    gui.open();

    // The face is an empty map until the home has drawn the account's card, so it is read after
    // this wait and not straight after opening.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !testing_support::homeAccountFace(gui, banco->name).isEmpty(); }));
    const QVariantMap home = testing_support::homeAccountFace(gui, banco->name);
    EXPECT_EQ(home.value(QStringLiteral("heroLabel")).toString(), QStringLiteral("Balance Actual"));
    // Reduced to digits, so that currency signs and separators do not matter when the screens are
    // compared. The two decimals stay: 9200.00 becomes 920000. Had the unconfirmed 4000 been
    // counted, this would read 520000.
    const QString homeFigure = testing_support::figureDigits(home.value(QStringLiteral("heroAmountText")).toString());
    EXPECT_EQ(homeFigure, QStringLiteral("920000"));
    gui.screenshot(QStringLiteral("account-figures-home"));

    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* accountsRow = gui.waitForItem(QStringLiteral("accountsRow"));
    ASSERT_NE(accountsRow, nullptr);
    gui.click(accountsRow);
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow_") + Text::uuidString(banco->id));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, row));
    // Searched from this row and not from the window, since other rows carry an amount under the
    // same object name.
    auto* rowAmount = row->findChild<QQuickItem*>(QStringLiteral("accountAmount"));
    ASSERT_NE(rowAmount, nullptr);
    EXPECT_EQ(testing_support::figureDigits(rowAmount->property("text").toString()), homeFigure);
    gui.screenshot(QStringLiteral("account-figures-list"));

    QObject* detail = openDetailFromRow(gui, banco);
    ASSERT_NE(detail, nullptr);
    // The heading differs from the home's "Balance Actual", so the wording is checked screen by
    // screen and the digits alone are compared across them.
    const QVariantMap state = detail->property("stateCard").toMap();
    EXPECT_EQ(state.value(QStringLiteral("heading")).toString(), QStringLiteral("Saldo Actual"));
    EXPECT_EQ(testing_support::figureDigits(state.value(QStringLiteral("figureText")).toString()), homeFigure);
    // The map above shows what the detail holds; waiting for the text shows that it is really
    // drawn.
    ASSERT_NE(gui.waitForText(QStringLiteral("Saldo Actual")), nullptr);
    ASSERT_NE(gui.waitForText(QStringLiteral("Salidas de dinero")), nullptr);
    gui.screenshot(QStringLiteral("account-figures-detail"));

    GuiDriver::settle(1200);
    gui.click(gui.waitForItem(QStringLiteral("accountDetailBack")));
    // The old detail must be gone before the next one opens. Both have the same object name, so
    // the helper could otherwise pick up the one that is closing.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("accountDetailView")) == nullptr; }, 4000));
    QObject* card = openDetailFromRow(gui, tarjeta);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("stateCard").toMap().value(QStringLiteral("heading")).toString(), QStringLiteral("Deuda Actual"));
    QQuickItem* purchase = gui.waitForText(QStringLiteral("Despensa anual"));
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(purchase));
    // 6000.00 as digits: the purchase counts whole in the month it was made.
    EXPECT_EQ(testing_support::figureDigits(card->property("expenseText").toString()), QStringLiteral("600000"));
    gui.screenshot(QStringLiteral("account-figures-card"));
    // Checked last so that it covers every screen visited; a failure prints the warnings one per
    // line.
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A movement editor opened from an account's detail keeps what was typed: Esc or a tap beside
// the sheet asks first, Esc on the question keeps the draft, and "Descartar cambios" drops it.
TEST(AccountFiguresJourney, TheDetailsEditorAsksBeforeDroppingADraft)
{
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    GuiDriver gui;
    auto* banco = gui.store().insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("accountsRow")));
    QObject* detail = openDetailFromRow(gui, banco);
    ASSERT_NE(detail, nullptr);
    // Both questions are asked afresh at each call, so they can be handed to waitFor and to the
    // draft helper as conditions that change over time.
    const auto editorOpen = [&] { return detail->property("editor").value<QObject*>() != nullptr; };
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    // The detail's own "+" (other screens of the stack have one too), once its push is over.
    GuiDriver::settle(1200);
    // Finds the view again at each call and searches inside it, which keeps a "+" of another
    // screen from being clicked. It gives null when the view is missing.
    const auto addButton = [&] {
        QQuickItem* view = gui.waitForItem(QStringLiteral("accountDetailView"));
        return view ? testing_support::findItem(view, QStringLiteral("addButton")) : nullptr;
    };

    // With nothing typed, Esc closes the editor at once.
    gui.click(addButton());
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    // The field has to be there before Esc is sent; otherwise the key could reach the screen below
    // instead of the editor.
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); }));
    // Asked after the editor has closed, so a question that came up on the way and stayed open
    // would be seen here.
    EXPECT_FALSE(asking());

    gui.click(addButton());
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Cafe"));
    // The helper gets the typed text as well as the open check, so it can tell a kept draft from
    // an editor that is open but emptied.
    testing_support::expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, QStringLiteral("Cafe"));
    // The store was filled with an account and no movements, so a single transaction here would
    // mean that the dropped draft had been saved.
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

namespace {

// The account detail's own texts and cards in one language.
class AccountDetailFits : public ::testing::TestWithParam<AppLanguage> {
protected:
    testing_support::TestLanguage appLanguage;
    // gtest runs this after the test body has returned, when the body's GuiDriver is already
    // destroyed but this fixture's member still exists. It undoes the English run's choice for the
    // tests that follow.
    void TearDown() override { appLanguage.setLanguage(AppLanguage::Spanish); }
};

// The texts under `root` cut short, drawn past their box or the window's sides, or past the
// card among `cards` they sit in. Only what the person typed may end in "…".
QStringList textFaults(const GuiDriver& gui, QQuickItem* root, const QList<QQuickItem*>& cards = {})
{
    QStringList faults;
    const QRectF window(QPointF(0, 0), gui.window()->size());
    for (QQuickItem* item : GuiDriver::drawnInside(root)) {
        // Matched by class name, which covers Text items and types derived from them but not input
        // fields, whose classes are separate. Empty and hidden texts have nothing to be cut.
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty() || !item->isVisible())
            continue;
        const QRectF box = GuiDriver::rect(item);
        const QString text = QLatin1Char('"') + item->property("text").toString() + QLatin1Char('"');
        // Sides alone are compared, since content further down is reached by scrolling. The half
        // pixel of slack absorbs rounding: a right edge at 320.4 passes in a window 320 wide, one
        // at 320.6 does not.
        if (box.left() < window.left() - 0.5 || box.right() > window.right() + 0.5)
            faults.append(text + QStringLiteral(" beyond the window's side"));
        // The mark may sit on the text itself or on an item around it, so the walk goes up the
        // parents until one has it. An item without the property reads as false.
        bool typed = false;
        for (const QQuickItem* up = item; up && !typed; up = up->parentItem())
            typed = up->property("elidesUserText").toBool();
        if (item->property("truncated").toBool() && !typed)
            faults.append(text + QStringLiteral(" cut"));
        // A text that neither wraps, ends in "…" nor shrinks is drawn past a box too narrow.
        constexpr int elideNone = 3;
        // The box test above misses this case, because the item's rectangle stays narrow while its
        // glyphs run on. In a box 100 wide, content of 120 is a fault and content of 100.3 is not.
        // The zeros are Text's NoWrap and FixedSize; changing any of the three settings lets the
        // text adapt, so it is left out.
        if (item->property("elide").toInt() == elideNone && item->property("wrapMode").toInt() == 0
            && item->property("fontSizeMode").toInt() == 0 && item->property("contentWidth").toReal() > item->width() + 0.5)
            faults.append(text + QStringLiteral(" drawn past its box"));
        for (QQuickItem* card : cards) {
            // Null cards are skipped, so a caller can pass lookups that found nothing. A text
            // outside a card is not measured against it.
            if (!card || !card->isAncestorOf(item))
                continue;
            const QRectF frame = GuiDriver::rect(card);
            if (box.left() < frame.left() - 0.5 || box.right() > frame.right() + 0.5)
                faults.append(text + QStringLiteral(" beyond its card"));
        }
    }
    return faults;
}

// What the detail draws cut, past its box or card, or under another item.
QStringList detailFaults(const GuiDriver& gui, QQuickItem* view)
{
    QStringList faults;
    // The title beside the back button and the actions, never under them.
    QQuickItem* title = testing_support::findItem(view, QStringLiteral("accountDetailTitle"));
    // A missing title is reported as 0 px rather than passed over. The 40 px floor catches a title
    // that overlaps nothing because it has been squeezed to almost no width.
    if (!title || title->width() < 40)
        faults.append(QStringLiteral("title squeezed to %1 px").arg(title ? title->width() : 0));
    for (const char* button : { "accountDetailBack", "redeemButton", "adjustButton", "addButton" }) {
        QQuickItem* b = testing_support::findItem(view, QString::fromLatin1(button));
        // Not every detail has to show all four buttons, so an absent or hidden one is no fault.
        // Rectangles that merely touch do not intersect.
        if (title && b && b->isVisible() && GuiDriver::rect(b).intersects(GuiDriver::rect(title)))
            faults.append(QStringLiteral("title over ") + QString::fromLatin1(button));
    }
    // The order matters: the figure's check below takes the state card as the first entry. Either
    // entry may be null.
    const QList<QQuickItem*> cards { testing_support::findItem(view, QStringLiteral("accountStateCard")),
        testing_support::findItem(view, QStringLiteral("monthlySummary")) };
    faults.append(textFaults(gui, view, cards));
    // The figure and its badge inside the state card; the summary's two columns apart.
    QQuickItem* figure = testing_support::findItem(view, QStringLiteral("stateFigure"));
    // Measures the item's own rectangle, so it also catches a figure block that leaves the card
    // while each text in it still fits its box.
    if (figure && cards.at(0)) {
        const QRectF box = GuiDriver::rect(figure);
        const QRectF frame = GuiDriver::rect(cards.at(0));
        if (box.left() < frame.left() - 0.5 || box.right() > frame.right() + 0.5)
            faults.append(QStringLiteral("the figure beyond its card"));
    }
    QQuickItem* in = testing_support::findItem(view, QStringLiteral("summaryIngresos"));
    QQuickItem* out = testing_support::findItem(view, QStringLiteral("summaryGastos"));
    // Both columns must exist, so a missing one is reported under the same message as an overlap.
    if (!in || !out || GuiDriver::rect(in).intersects(GuiDriver::rect(out)))
        faults.append(QStringLiteral("summary columns overlap"));
    // A receipt's sums line clear of its total.
    QQuickItem* sums = testing_support::findItem(view, QStringLiteral("receiptSums"));
    QQuickItem* total = testing_support::findItem(view, QStringLiteral("receiptTotal"));
    // Unlike the columns, a receipt is optional: accounts without one have neither item and pass.
    if (sums && total && sums->isVisible() && GuiDriver::rect(sums).intersects(GuiDriver::rect(total)))
        faults.append(QStringLiteral("a receipt's sums under its total"));
    return faults;
}

} // namespace

// Every kind of account opened from the list, at the smallest window and a phone's, in both
// languages, with long names and large amounts: the bar's title keeps clear of its buttons,
// each text of the detail reads whole inside the window and its card, the summary's columns
// stand apart, and the list's last row scrolls out from under the bars.
TEST_P(AccountDetailFits, EveryAccountsDetailShowsItsTextsWhole)
{
    const AppLanguage language = GetParam();
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1797703200.0));
    // The smallest size must stay first: the window starts with it, and it is restored before each
    // account is opened.
    const QList<QSize> sizes { QSize(320, 480), QSize(390, 844) };
    GuiDriver::Options options;
    options.windowSize = sizes.first();
    GuiDriver gui(options);
    // Set through the driver once it exists, and before the window opens, so the first drawing is
    // already in the language under test.
    gui.language().setLanguage(language);
    ModelContext& store = gui.store();
    const Calendar cal = Calendar::current();
    const auto day = [&cal](int d, int h = 12) { return *cal.date(2026, 12, d, h, 0, 0); };
    auto* nomina = store.insert(new FinanceAccount(QStringLiteral("Cuenta de Nómina Empresarial"), AccountType::debit, 1250000));
    auto* tarjeta = store.insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Platino Internacional"), .type = AccountType::credit,
        .creditLimit = 250000, .statementDay = 5, .paymentDay = 25 }));
    auto* puntos = store.insert(new FinanceAccount({ .name = QStringLiteral("Puntos de Viajero Frecuente"), .type = AccountType::cashback,
        .initialBalance = 1234567, .rewardUnitType = RewardUnitType::points, .rewardUnitName = QStringLiteral("Millas Premier"),
        .estimatedPointValueInCurrency = 0.25 }));
    auto* digital = store.insert(new FinanceAccount({ .name = QStringLiteral("Cuenta Digital de Ahorro"), .type = AccountType::digital,
        .initialBalance = 98765.43, .yieldEnabled = true, .yieldRate = 10.5, .yieldFrequency = YieldFrequency::monthly }));
    store.insert(new FinanceTransaction(QStringLiteral("Sueldo de diciembre con aguinaldo"), 187654.32, day(15), TransactionType::income,
        nullptr, nomina));
    store.insert(new FinanceTransaction(QStringLiteral("Colegiatura del semestre"), 123456.78, day(10), TransactionType::expense, nullptr, nomina));
    store.insert(new FinanceTransaction(QStringLiteral("Apartado"), 45000, day(12), TransactionType::transfer, nullptr, nomina, digital));
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio y alberca del club"), .totalAmount = 950, .date = day(19, 0),
        .type = TransactionType::expense, .account = nomina, .isFixed = true }));
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Pantalla de la sala"), .totalAmount = 186000, .date = day(8),
        .type = TransactionType::expense, .account = tarjeta, .installments = 12 }));
    gui.engine().automation().recordCardPayment(tarjeta, 15500.5, day(18), nomina, store);
    // A scanned receipt paid partly with points: its header shows the sums line.
    const QUuid receipt = QUuid::createUuid();
    const QString storeName = QStringLiteral("Supermercado La Comercial del Centro");
    // This row and the next share one ticket id and store name, which ties them into a single
    // receipt. Giving each its own id would leave the sums line without its second part, and its
    // overlap check could pass with nothing to measure.
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Despensa de la semana"), .totalAmount = 12345.67, .date = day(9),
        .type = TransactionType::expense, .account = nomina, .ticketID = receipt, .ticketStoreName = storeName }));
    store.insert(new FinanceTransaction({ .title = QStringLiteral("Pago con puntos"), .totalAmount = 2345.5, .date = day(9),
        .type = TransactionType::transfer, .account = nomina, .destinationAccount = puntos, .ticketID = receipt, .ticketStoreName = storeName }));
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("financeDashboardView")), nullptr);
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    gui.click(gui.waitForItem(QStringLiteral("accountsRow")));

    // Prefixes the screenshots and fault lines, so the two runs do not overwrite each other's
    // pictures. A third language would need its own branch, or it would be labelled "es".
    const QString lang = QString::fromLatin1(language == AppLanguage::English ? "en" : "es");
    // Layout faults are collected and not asserted on the spot, so one run reports every account
    // and size. The ASSERTs in between guard items that later steps need.
    QStringList faults;
    // The list of the accounts first, at both sizes.
    for (const QSize size : sizes) {
        gui.window()->resize(size);
        QQuickItem* list = gui.waitForItem(QStringLiteral("accountsListView"));
        ASSERT_NE(list, nullptr);
        GuiDriver::settle(1200);
        // Gives names such as "es-320-list", used both for the picture and for its fault lines, so
        // a fault can be matched to its screenshot.
        const QString where = lang + QLatin1Char('-') + QString::number(size.width()) + QStringLiteral("-list");
        gui.screenshot(QStringLiteral("account-detail-fits-") + where);
        for (const QString& fault : textFaults(gui, list))
            faults.append(where + QStringLiteral(": ") + fault);
    }
    int shownAccounts = 0;
    for (const FinanceAccount* account : { nomina, tarjeta, puntos, digital }) {
        // Accounts are numbered 0 to 3 in the order of the list above; the number goes into the
        // picture's name and 0 also selects the month picker's check.
        const int index = shownAccounts++;
        // The previous round left the window at 390 by 844. Each detail is opened at 320 by 480,
        // the harder case for reaching a row, and then resized while it stays open.
        gui.window()->resize(sizes.first());
        QObject* detail = openDetailFromRow(gui, account);
        ASSERT_NE(detail, nullptr) << account->name.toStdString();
        for (const QSize size : sizes) {
            gui.window()->resize(size);
            GuiDriver::settle(400);
            QQuickItem* view = gui.waitForItem(QStringLiteral("accountDetailView"));
            ASSERT_NE(view, nullptr);
            const QString where = lang + QLatin1Char('-') + QString::number(size.width()) + QLatin1Char('-') + QString::number(index);
            gui.screenshot(QStringLiteral("account-detail-fits-") + where);
            for (const QString& fault : detailFaults(gui, view))
                faults.append(where + QStringLiteral(" ") + account->name + QStringLiteral(": ") + fault);

            // The list's end, scrolled to with the wheel, and back to the top.
            auto* scroll = testing_support::findItem(view, QStringLiteral("accountDetailScroll"));
            ASSERT_NE(scroll, nullptr);
            const QPointF middle(size.width() / 2.0, size.height() / 3.0);
            // Stops at the end of the content or after 30 turns, so a list that never reports its
            // end cannot hang the test.
            for (int turns = 0; turns < 30 && !scroll->property("atYEnd").toBool(); ++turns)
                gui.wheel(middle, -360, 60);
            GuiDriver::settle(300);
            gui.screenshot(QStringLiteral("account-detail-fits-") + where + QStringLiteral("-end"));
            QQuickItem* last = nullptr;
            // Keeps the amount with the greatest top edge, whatever order the items come in. With
            // no movement rows it stays null and the check is skipped.
            for (QQuickItem* item : GuiDriver::drawnInside(view))
                if (item->objectName() == QLatin1String("rowAmount") && item->isVisible()
                    && (!last || GuiDriver::rect(item).top() > GuiDriver::rect(last).top()))
                    last = item;
            if (last && (!testing_support::clearOfTabBar(gui, last) || !testing_support::reachable(gui, last)))
                faults.append(where + QStringLiteral(" ") + account->name + QStringLiteral(": the last row stays under the bars"));
            // Back to the top, so that the month title can be clicked and the next size starts
            // from the same place.
            scroll->setProperty("contentY", 0);

            // The month picker, for the first account: its texts whole, its buttons apart.
            if (index == 0) {
                GuiDriver::settle(200);
                gui.click(testing_support::findItem(view, QStringLiteral("monthTitle")));
                QQuickItem* picker = gui.waitForItem(QStringLiteral("accountMonthPickerSurface"));
                ASSERT_NE(picker, nullptr);
                GuiDriver::settle(600);
                gui.screenshot(QStringLiteral("account-detail-fits-") + where + QStringLiteral("-picker"));
                const QRectF window(QPointF(0, 0), gui.window()->size());
                for (QQuickItem* item : GuiDriver::drawnInside(picker)) {
                    if (!item->inherits("QQuickText") || !item->isVisible() || item->property("text").toString().isEmpty())
                        continue;
                    const QRectF box = GuiDriver::rect(item);
                    // Stricter than the check on the detail: no text of the picker may be cut,
                    // with no exception for typed ones.
                    if (item->property("truncated").toBool() || box.left() < -0.5 || box.right() > window.right() + 0.5)
                        faults.append(where + QStringLiteral(" picker: \"") + item->property("text").toString() + QStringLiteral("\" cut"));
                }
                // A wheel's row is drawn inside its column.
                for (const char* name : { "dayWheel", "monthWheel", "yearWheel" }) {
                    QQuickItem* wheel = testing_support::findItem(picker, QString::fromLatin1(name));
                    if (!wheel) {
                        faults.append(where + QStringLiteral(" picker: no ") + QString::fromLatin1(name));
                        continue;
                    }
                    const QRectF column = GuiDriver::rect(wheel);
                    for (QQuickItem* row : GuiDriver::drawnInside(wheel)) {
                        if (!row->inherits("QQuickText") || !row->isVisible() || row->property("text").toString().isEmpty())
                            continue;
                        // Uses the painted width around the row's centre, because the item's box
                        // need not be as wide as its text. With 60 painted at centre 100 the text
                        // spans 70 to 130, which leaves a column of 72 to 128 on both sides.
                        const double half = row->property("paintedWidth").toDouble() / 2;
                        const double middle = GuiDriver::rect(row).center().x();
                        if (middle - half < column.left() - 0.5 || middle + half > column.right() + 0.5)
                            faults.append(where + QStringLiteral(" picker: \"") + row->property("text").toString()
                                + QStringLiteral("\" leaves its wheel"));
                    }
                }
                QQuickItem* today = gui.item(QStringLiteral("accountMonthToday"));
                QQuickItem* accept = gui.item(QStringLiteral("accountMonthAccept"));
                QQuickItem* title = gui.item(QStringLiteral("accountMonthTitle"));
                // The null checks come first, so the two measurements run on items that exist.
                if (!today || !accept || !testing_support::apart(today, accept) || !testing_support::reachable(gui, accept))
                    faults.append(where + QStringLiteral(" picker: its buttons overlap or are covered"));
                if (!title || !testing_support::apart(title, today) || !testing_support::apart(title, accept))
                    faults.append(where + QStringLiteral(" picker: its title runs into a button"));
                // The whole window dims under it, the bars above and below the detail too, and
                // nothing there takes a click but the dimmer.
                const QRectF bar = gui.tabBarRect();
                // Four points: 4 px below the top edge, the tab bar's centre, 8 px inside its top
                // edge, and the upper left corner. In the 320 wide window the first three lie at x
                // = 160.
                for (const QPointF point : { QPointF(window.width() / 2, 4), QPointF(window.width() / 2, bar.center().y()),
                         QPointF(window.width() / 2, bar.top() + 8), QPointF(24, 26) })
                    if (auto dimmed = testing_support::dimmedBySheet(gui, point); !dimmed)
                        faults.append(where + QStringLiteral(" picker: the window is not dimmed ") + QString::fromStdString(dimmed.message()));
                gui.click(accept);
                // Removed or merely hidden both count as closed. The wait is needed because the
                // dimmer takes the clicks while the picker is up, and the back button would not
                // get its own.
                ASSERT_TRUE(GuiDriver::waitFor([&] { return !gui.item(QStringLiteral("accountMonthPickerSurface"))
                                                         || !gui.item(QStringLiteral("accountMonthPickerSurface"))->isVisible(); }, 3000));
            }
        }
        GuiDriver::settle(300);
        gui.click(gui.waitForItem(QStringLiteral("accountDetailBack")));
        // Each account's detail has to be gone before the loop looks for the next one under the
        // same name.
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("accountDetailView")) == nullptr; }, 4000));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Runs the test once per language, with the name ending in "/Spanish" or "/English". gtest
// requires these suffixes to be unique, so a language added to the values needs its own name in
// the lambda; otherwise it would be a second "Spanish".
INSTANTIATE_TEST_SUITE_P(BothLanguages, AccountDetailFits, ::testing::Values(AppLanguage::Spanish, AppLanguage::English),
    [](const ::testing::TestParamInfo<AppLanguage>& info) { return info.param == AppLanguage::English ? "English" : "Spanish"; });
