/*
 * Checks how stored movements become the rows of the list, and how those rows behave when the data
 * changes and when they are drawn. The fixture fills a small store, and refresh() regroups one
 * month of it into the same model, so a test can edit a record, refresh again and read from signal
 * spies which rows were updated, inserted or removed. The expected rows depend on today being 15
 * June 2026 and on Spanish texts. The QML tests put the model and the actions behind the real
 * view, click through it and read the store again through a fresh context.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

#include <QSignalSpy>
#include <QTest>

#include "App/AppServices.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/NotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "App/AppServices.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

// A small store (a debit account, a card, a few movements and a receipt) turned into the
// list's model as the dashboard does it.
class MovementListViewTest : public EditorFixture {
protected:
    // The base set-up runs first because add(), context() and engine are used from here on. The
    // calendar must exist before at() is called, and the movements are saved before the actions
    // and the first list are made.
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        cal = std::make_unique<Calendar>(Calendar::current());
        debit = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        // Leche and Pan get the same receipt id, so they fold into one ticket row instead of two
        // movement rows. Only Pan names a store, and the row expected from the pair is titled
        // plainly Ticket.
        const QUuid receipt = QUuid::createUuid();
        coffee = line("Café", 45, TransactionType::expense, at(14, 9));
        line("Sueldo", 15000, TransactionType::income, at(14, 8));
        line("Leche", 32, TransactionType::expense, at(13, 18))->ticketID = receipt;
        auto* bread = line("Pan", 20, TransactionType::expense, at(13, 18));
        bread->ticketID = receipt;
        bread->ticketStoreName = QStringLiteral("Soriana");
        line("Taxi", 120, TransactionType::expense, at(10, 22));
        ASSERT_TRUE(context().save());
        actions = std::make_unique<MovementListActions>(context());
        ServicesLookup::hand(*actions, engine);
        refresh();
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    Date at(int d, int h) const { return *cal->date(2026, 6, d, h); }
    FinanceTransaction* line(const char* title, double amount, TransactionType type, Date date)
    {
        return add(new FinanceTransaction(QString::fromUtf8(title), amount, date, type, nullptr, debit));
    }
    // Rebuilds the list from whatever the context holds at this moment, unsaved edits included.
    // The defaults stand for a carousel without an active account, cash basis and the current
    // month.
    void refresh(double carousel = -1, AccountingBasis basis = AccountingBasis::cash, std::optional<Date> month = std::nullopt)
    {
        MovementListInput input;
        input.engine = &engine;
        input.selectedMonth = month.value_or(cal->startOfMonth(Date::now()));
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (cal->isSameMonth(t->date, input.selectedMonth))
                input.virtualTransactions.append(VirtualTransaction(t, t->date, std::nullopt));
        // build() is given the occurrences oldest first. Within a day that order shows in the
        // rows, Sueldo at 8 before Café at 9, while the days themselves come out newest first.
        std::sort(input.virtualTransactions.begin(), input.virtualTransactions.end(),
            [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date < b.date; });
        input.sortedDashboardAccounts = { debit, card };
        input.carouselProgress = carousel;
        input.basis = basis;
        // The position selects from the accounts in the order given above: 0 is the debit account
        // and 1 the card. The result may be null, hence the check before type() is called.
        const FinanceAccount* active = MovementList::activeAccount(carousel, input.sortedDashboardAccounts);
        MovementListContext rows;
        // True for cash basis with a credit card in front, for example carousel 1 with the default
        // basis. With no groups to show, this flag is what changes the empty-month message.
        rows.cashBasisOnCreditCard = basis == AccountingBasis::cash && active && active->type() == AccountType::credit;
        rows.selectedMonth = input.selectedMonth;
        // The new rows go into the existing model, which compares them with those it already
        // holds. With a new model for each refresh there would be no updates or insertions to
        // count.
        model.setList(MovementList::build(input, *cal, Date::now()).sortedGroups, rows);
    }
    QStringList column(int role)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.data(model.index(row), role).toString());
        return out;
    }

    std::unique_ptr<Calendar> cal;
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
    FinanceTransaction* coffee = nullptr;
    // Stays the same through the refreshes of a test, so the spies attached to it and the ids of
    // its rows survive each rebuild.
    MovementListModel model;
    std::unique_ptr<MovementListActions> actions;
};

// Returns the first row with exactly this title, or -1 when there is none. Headers answer the same
// role and can match too. A caller that dereferences occurrenceAt() of the result needs the title
// to be present.
int rowOf(const MovementListModel& model, const QString& title)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row), MovementListModel::TitleRole).toString() == title)
            return row;
    return -1;
}

// Popups draw in the window's overlay, outside the QObject tree of their declaration: search the
// visual tree.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    // The item itself is tested before its children, depth first, so the first match in child
    // order wins and nullptr means no match in the whole subtree. The starting item must not be
    // null.
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

TEST_F(MovementListViewTest, RowsFlattenDaysWithReceiptsAndEmptyNotices)
{
    // Row by row: 0 is today's header, 1 to 3 are the 14th with two movements, 4 and 5 the 13th
    // with the receipt, 6 and 7 the 10th with Taxi. Today gets a header although it has no
    // movement; the 11th and 12th, just as empty, get none.
    EXPECT_EQ(column(MovementListModel::KindRole),
        QStringList({ "header", "header", "single", "single", "header", "ticket", "header", "single" }));
    const auto label = [this](int d) { return MovementRowPresenter::dayLabel(cal->startOfDay(at(d, 12)), d == 15); };
    EXPECT_EQ(column(MovementListModel::TitleRole),
        QStringList({ label(15), label(14), "Sueldo", "Café", label(13), "Ticket", label(10), "Taxi" }));
    EXPECT_TRUE(label(15).startsWith(QStringLiteral("Hoy, ")));
    // Today's empty section carries its notice in its header row.
    EXPECT_EQ(model.data(model.index(0), MovementListModel::ViewRole).toMap().value("emptyNotice").toString(),
        QStringLiteral("Sin movimientos el día de hoy"));
    const int receipt = rowOf(model, QStringLiteral("Ticket"));
    EXPECT_EQ(model.data(model.index(receipt), MovementListModel::ItemCountRole).toInt(), 2);
    EXPECT_NE(model.ticketAt(receipt), nullptr);
    EXPECT_EQ(model.occurrenceAt(receipt), nullptr);
    EXPECT_EQ(model.occurrenceAt(rowOf(model, QStringLiteral("Café")))->originalTransaction, coffee);
    const QVariantList menu = model.data(model.index(rowOf(model, QStringLiteral("Café"))), MovementListModel::MenuRole).toList();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[1].toMap().value("text").toString(), QStringLiteral("Eliminar"));

    // Rows keep their ids across recomputes: the same list under a new data version replaces
    // no row, a changed title updates that one row in place, a new movement inserts its row and
    // updates its day's header.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy updates(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const QList<DailyTransactionGroup> groups = model.groups();
    QList<DailyTransactionGroup> again = groups;
    // Only the version differs from the groups the model already holds, so this shows that a row's
    // content, not the version of its group, decides whether it is updated.
    for (DailyTransactionGroup& g : again)
        g.version += 7;
    model.setList(again, model.context());
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(model.lastChangedRows(), 0);
    coffee->title = QStringLiteral("Café americano");
    refresh();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(model.lastChangedRows(), 1);
    EXPECT_GE(rowOf(model, QStringLiteral("Café americano")), 0);
    // Views are made when first read. Reading them all now means that every row has been presented
    // before the next movement arrives, so the header of the 14th has a total that can go stale.
    for (int r = 0; r < model.rowCount(); ++r)
        model.data(model.index(r), MovementListModel::ViewRole);
    const int yesterday = 1;
    const QString yesterdayTotal = model.data(model.index(yesterday), MovementListModel::ViewRole).toMap().value("balanceText").toString();
    updates.clear();
    // At 10 o'clock it sorts behind Café at 9, so it lands in row 4, just before the header of the
    // 13th. rowsInserted carries parent, first and last row; equal first and last mean a single
    // row.
    line("Propina", 20, TransactionType::expense, at(14, 10));
    refresh();
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), inserted[0][2].toInt());
    EXPECT_EQ(column(MovementListModel::TitleRole).at(inserted[0][1].toInt()), QStringLiteral("Propina"));
    EXPECT_EQ(column(MovementListModel::KindRole),
        QStringList({ "header", "header", "single", "single", "single", "header", "ticket", "header", "single" }));
    // dataChanged carries the top-left index first. Other rows may be updated too, so the check
    // looks for the header among the signals instead of counting them.
    const bool headerUpdated = std::any_of(updates.cbegin(), updates.cend(), [&](const QList<QVariant>& u) { return u[0].toModelIndex().row() == yesterday; });
    EXPECT_TRUE(headerUpdated);
    EXPECT_NE(model.data(model.index(yesterday), MovementListModel::ViewRole).toMap().value("balanceText").toString(), yesterdayTotal);
    coffee->title = QStringLiteral("Café");

    // Empty months: the message follows the basis and the active account's kind.
    const Date march = *cal->date(2026, 3, 1);
    // Carousel 1 is the card, 0 the debit account and -1 no account. The card on cash basis speaks
    // of missing payments and names the month; the same card on accrual basis, and the other two
    // positions, give the general message.
    const struct {
        double carousel;
        AccountingBasis basis;
        const char* message;
    } cases[] = {
        { 1, AccountingBasis::cash, "Sin pagos registrados en marzo" },
        { 1, AccountingBasis::accrual, "No hay movimientos previstos para este mes." },
        { -1, AccountingBasis::cash, "No hay movimientos previstos para este mes." },
        { 0, AccountingBasis::cash, "No hay movimientos previstos para este mes." },
    };
    for (const auto& c : cases) {
        refresh(c.carousel, c.basis, march);
        EXPECT_TRUE(model.isEmpty());
        EXPECT_EQ(model.emptyMessage(), QString::fromUtf8(c.message)) << c.carousel;
    }
}

// A rebuild whose rows are the first of the kept ones (the oldest day gone, a search that
// keeps the newest rows) keeps those rows and removes only the rest.
TEST_F(MovementListViewTest, RowsDroppedAtTheEndLeaveTheRowsBefore)
{
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->title == QStringLiteral("Taxi"))
            context().remove(t);
    ASSERT_TRUE(context().save());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    refresh();
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    // rowsRemoved carries parent, first and last row: 6 and 7 are the header of the 10th and Taxi,
    // its sole movement, taken out in one step. Rows 0 to 5 keep their places.
    EXPECT_EQ(removed[0][1].toInt(), 6);
    EXPECT_EQ(removed[0][2].toInt(), 7);
    EXPECT_EQ(column(MovementListModel::KindRole), QStringList({ "header", "header", "single", "single", "header", "ticket" }));
    EXPECT_EQ(model.data(model.index(5), MovementListModel::ItemCountRole).toInt(), 2);
}

// Rows present themselves when first read; what they hand out is always the presenter's
// current output, and an edit that changes only a row's looks or menu updates that row.
TEST_F(MovementListViewTest, RowViewsAndMenusMatchThePresenterAndFollowEdits)
{
    namespace P = MovementRowPresenter;
    // Compares the view and menu of each row with a fresh call to the presenter. It also reads
    // every row, so the updates counted afterwards concern rows that have already been presented.
    const auto expectPresenterOutput = [this] {
        const P::Context rowContext { model.context().todayStart, model.context().baseCurrencyCode, &engine };
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant view = model.data(model.index(row), MovementListModel::ViewRole);
            const QVariant menu = model.data(model.index(row), MovementListModel::MenuRole);
            // Three kinds of row: a movement, a receipt and, when neither is found, a day header,
            // which has no menu. Receipts are compared collapsed because refresh() lists no
            // expanded ticket.
            if (const VirtualTransaction* occurrence = model.occurrenceAt(row)) {
                EXPECT_EQ(view.toMap(), P::movementRow(*occurrence, rowContext).toVariant()) << row;
                EXPECT_EQ(menu.toList(), P::toVariant(P::menuFor(*occurrence))) << row;
            } else if (const TransactionGroupItem::Ticket* ticket = model.ticketAt(row)) {
                EXPECT_EQ(view.toMap(), P::receiptCard(*ticket, false, rowContext).toVariant()) << row;
                EXPECT_EQ(menu.toList(), P::toVariant(P::receiptCardMenu())) << row;
            } else {
                EXPECT_EQ(view.toMap().value("dateText"), model.data(model.index(row), MovementListModel::TitleRole)) << row;
                EXPECT_TRUE(menu.toList().isEmpty()) << row;
            }
        }
    };
    expectPresenterOutput();

    QSignalSpy updates(&model, &QAbstractItemModel::dataChanged);
    // A new category: only the icon of that row changes.
    auto* drinks = add(new TransactionCategory(QStringLiteral("Bebidas"), TransactionType::expense, QStringLiteral("#5856D6")));
    coffee->category = drinks;
    refresh();
    ASSERT_EQ(updates.count(), 1);
    const int cafe = rowOf(model, QStringLiteral("Café"));
    EXPECT_EQ(updates.at(0).at(0).value<QModelIndex>().row(), cafe);
    EXPECT_EQ(model.data(model.index(cafe), MovementListModel::ViewRole).toMap().value("iconColorHex").toString(), "#5856D6");
    // A confirmed payment offers "Pago no realizado": the menu alone changes.
    coffee->isConfirmedOccurrence = true;
    refresh();
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(model.data(model.index(cafe), MovementListModel::MenuRole).toList().first().toMap().value("text").toString(),
        QStringLiteral("Pago no realizado"));
    expectPresenterOutput();

    // Another language rewords every menu and day: those rows update, their texts follow.
    appLanguage.setLanguage(AppLanguage::English);
    updates.clear();
    refresh();
    EXPECT_EQ(model.lastChangedRows(), model.rowCount());
    EXPECT_EQ(updates.count(), model.rowCount());
    expectPresenterOutput();
    context().rollback();
}

// Rows read before a rebuild that inserts or removes rows elsewhere keep following edits, at
// the list's end as well as before the inserted rows.
TEST_F(MovementListViewTest, ReadRowsFollowEditsAfterRowsMoveAround)
{
    FinanceTransaction* taxi = nullptr;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->title == QStringLiteral("Taxi"))
            taxi = t;
    ASSERT_TRUE(taxi);
    // Found by id, so that no other row is read.
    const auto amountOf = [this](const FinanceTransaction* t) {
        // The row id joins a prefix with the record's id and date, so it stays valid when the row
        // moves but would change with the date. Reading this one row leaves the others unread,
        // which the update count below relies on.
        const int row = model.rowOf(QStringLiteral("movement-") + VirtualTransaction::identifier(t->id, t->date));
        return model.data(model.index(row), MovementListModel::AmountTextRole).toString();
    };
    // Only the first movement and the last row are read.
    const QString cafeBefore = amountOf(coffee);
    const QString taxiBefore = amountOf(taxi);
    // A blank text here would make the later check for a different amount meaningless.
    ASSERT_FALSE(taxiBefore.isEmpty());
    // A day between them: rows inserted in the middle.
    FinanceTransaction* fuel = line("Gasolina", 700, TransactionType::expense, at(12, 10));
    // Taken as text while the record exists, so the row can still be looked up after fuel has been
    // removed.
    const QString fuelRow = QStringLiteral("movement-") + VirtualTransaction::identifier(fuel->id, fuel->date);
    ASSERT_TRUE(context().save());
    refresh();
    ASSERT_GE(model.rowOf(fuelRow), 0);
    // Another day inserted, the first one removed, then both read rows edited.
    line("Libro", 250, TransactionType::expense, at(11, 10));
    context().remove(fuel);
    ASSERT_TRUE(context().save());
    refresh();
    ASSERT_EQ(model.rowOf(fuelRow), -1);
    // Attached after the moves, so it counts the two edits alone. The headers of both days have
    // not been read, and no signal is expected for them even though their movements change.
    QSignalSpy updates(&model, &QAbstractItemModel::dataChanged);
    coffee->totalAmount = 46;
    taxi->totalAmount = 121;
    refresh();
    EXPECT_EQ(updates.count(), 2);
    EXPECT_NE(amountOf(coffee), cafeBefore);
    EXPECT_NE(amountOf(taxi), taxiBefore);
    EXPECT_EQ(model.lastChangedRows(), 2);
    context().rollback();
}

// The filter names depend on the basis: cash speaks of money in and out, accrual of income and
// expenses. An empty choice ticks the first entry, and the stored value differs from the label, as
// Gasto does from Gastos.
TEST_F(MovementListViewTest, FilterMenuWordsFollowTheBasisAndCheckTheActiveChoice)
{
    const auto texts = [](const QVariantList& choices) {
        QStringList out;
        for (const QVariant& c : choices)
            out.append(c.toMap().value(QStringLiteral("text")).toString() + (c.toMap().value(QStringLiteral("checked")).toBool() ? "✓" : ""));
        return out;
    };
    EXPECT_EQ(texts(MovementListModel::filterChoices(QStringLiteral("Caja"), {})),
        QStringList({ "Todos✓", "Entradas de dinero", "Salidas de dinero", "Transferencias" }));
    EXPECT_EQ(texts(MovementListModel::filterChoices(QStringLiteral("Devengado"), QStringLiteral("Gasto"))),
        QStringList({ "Todos", "Ingresos", "Gastos✓", "Transferencias" }));
    const QVariantList choices = MovementListModel::filterChoices(QStringLiteral("Caja"), {});
    EXPECT_EQ(choices[3].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("Transferencia"));
}

TEST_F(MovementListViewTest, LoadsCleanly)
{
    auto result = testing_support::loadQml(QStringLiteral("Home/MovementsListView.qml"), {},
        { { QStringLiteral("listModel"), QVariant::fromValue<QObject*>(&model) },
            { QStringLiteral("actions"), QVariant::fromValue<QObject*>(actions.get()) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    // Without a model or actions it still loads (the host fills them in later).
    auto bare = testing_support::loadQml(QStringLiteral("Home/MovementsListView.qml"));
    EXPECT_QML_LOADS_CLEANLY(bare);
}

TEST_F(MovementListViewTest, RendersAndItsDialogsActOnTheStore)
{
    // What the screens draw with, and the test program's services, whose masking they follow.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    // Hides the fixture's engine of the same name for the rest of this test. The actions were
    // given their services through the fixture's one, in SetUp.
    QQmlEngine engine;
    ServicesLookup::attach(engine, *services);
    ServicesLookup::attachArea(engine, styling.get());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const auto& e : errors)
            warnings.append(e.toString());
    });
    engine.rootContext()->setContextProperty(QStringLiteral("movementModel"), &model);
    engine.rootContext()->setContextProperty(QStringLiteral("movementActions"), actions.get());
    QQmlComponent component(&engine);
    // The window plays the host: the list asks through filterChosen and expandRequested, and the
    // window keeps the answer in properties that feed back into the list. Without the second
    // handler the tap on the title would leave expanded false.
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Cofrelo.Home
        Window {
            width: 390; height: 844; visible: true; color: "white"
            property string filter: ""
            property bool expanded: false
            property bool forceShow: false
            MovementsListView {
                objectName: "list"
                anchors.fill: parent
                listModel: movementModel
                actions: movementActions
                selectedFilter: filter
                isWhiteSectionExpanded: expanded
                forceShowFilters: forceShow
                onFilterChosen: value => filter = value
                onExpandRequested: expanded = true
            }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    QTest::qWait(300);

    const QImage frame = window->grabWindow();
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(frame.save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/movements-list.png")));

    auto* header = window->findChild<QQuickItem*>(QStringLiteral("listHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    // A tap on the title asks to expand the panel; expanded, the header gives way unless forced.
    auto* title = window->findChild<QQuickItem*>(QStringLiteral("listTitle"));
    ASSERT_NE(title, nullptr);
    // Clicks need window coordinates, so the title's centre is mapped to the scene. The click
    // raises the request, the window sets expanded, and the binding hides the header.
    QTest::mouseClick(window, Qt::LeftButton, {}, title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint());
    EXPECT_TRUE(root->property("expanded").toBool());
    EXPECT_FALSE(header->isVisible());
    root->setProperty("forceShow", true);
    EXPECT_TRUE(header->isVisible());

    // Search mode: the search button asks for it; in it the capsule replaces the filter and title,
    // the clear button shows for any text, even blanks, and "Cancelar" asks to leave.
    auto* list = window->findChild<QQuickItem*>(QStringLiteral("list"));
    ASSERT_NE(list, nullptr);
    QSignalSpy started(list, SIGNAL(searchStarted()));
    QSignalSpy cancelled(list, SIGNAL(searchCancelled()));
    auto* searchButton = window->findChild<QQuickItem*>(QStringLiteral("searchButton"));
    ASSERT_NE(searchButton, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, searchButton->mapToScene(QPointF(22, 22)).toPoint());
    EXPECT_EQ(started.count(), 1);
    // The button merely reported the wish, so the test acts as the host and switches the mode
    // itself; after Cancelar it has to switch it back in the same way.
    list->setProperty("isSearchActive", true);
    list->setProperty("searchText", QStringLiteral("  "));
    auto* filterButton = window->findChild<QQuickItem*>(QStringLiteral("filterButton"));
    auto* clear = window->findChild<QQuickItem*>(QStringLiteral("clearButton"));
    auto* cancel = window->findChild<QQuickItem*>(QStringLiteral("cancelSearchButton"));
    ASSERT_TRUE(filterButton && clear && cancel);
    EXPECT_FALSE(filterButton->isVisible());
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(clear->isVisible());
    QTest::qWait(100);
    window->grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/movements-list-search.png"));
    QTest::mouseClick(window, Qt::LeftButton, {}, cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2)).toPoint());
    EXPECT_EQ(cancelled.count(), 1);
    list->setProperty("isSearchActive", false);
    list->setProperty("searchText", QString());
    EXPECT_TRUE(filterButton->isVisible());

    // "OpenPendingWalletReviews" from any sender asks for the review sheet on a later turn.
    QSignalSpy reviews(list, SIGNAL(walletReviewsRequested()));
    // wait() returns true when the signal arrives while it is waiting. Had the post raised it at
    // once, the wait would run out and fail, so this also proves the delay.
    services->messageBoard().post(QStringLiteral("OpenPendingWalletReviews"));
    EXPECT_TRUE(reviews.wait(1000));
    EXPECT_EQ(reviews.count(), 1);

    // The movement alert shows for a kept movement and its "Eliminar" deletes it.
    auto* alert = window->findChild<QObject*>(QStringLiteral("deleteAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->property("visible").toBool());
    actions->requestDelete(*model.occurrenceAt(rowOf(model, QStringLiteral("Café"))));
    QTest::qWait(300);
    EXPECT_TRUE(alert->property("visible").toBool());
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Eliminar Movimiento"));
    window->grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/movements-list-delete-alert.png"));
    auto* remove = findItem(window->contentItem(), QStringLiteral("dialogButton_Eliminar"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
    QTest::qWait(300);
    EXPECT_FALSE(actions->showingDeleteConfirmation());
    EXPECT_FALSE(alert->property("visible").toBool());
    // Five movements were saved in SetUp and one is gone. A fresh context reads the store, so the
    // count proves that the deletion was written and is not just pending.
    EXPECT_EQ(freshContext()->fetch<FinanceTransaction>().size(), 4);

    // The custom date sheet opens on the occurrence's date.
    actions->requestCustomDate(VirtualTransaction(context().fetch<FinanceTransaction>().first(), at(10, 12), std::nullopt, true));
    QTest::qWait(300);
    auto* sheet = window->findChild<QObject*>(QStringLiteral("customDateSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("visible").toBool());
    window->grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/movements-list-custom-date.png"));
    actions->cancelCustomDate();
    QTest::qWait(300);
    EXPECT_FALSE(sheet->property("visible").toBool());
    // Collected since the engine was set up, so a QML warning from an earlier step of this test
    // fails it here.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
