/*
 * Loads the accounts list screen in a QML engine, shows it in a window and drives it with mouse
 * and keys. Most tests build a view model over the fixture's store, put the screen over it with
 * load(), find items by object name or text, and compare what the view model holds with what is
 * shown. The view model is declared before the loaded screen, so the screen is destroyed first.
 * QML warnings count as failures: load() checks those from loading, and several tests check again
 * after the interaction. Two tests make the screen otherwise, one on a StackView and one letting
 * it create its own view model.
 */
#include <functional>
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "App/AppServices.h"
#include "Support/QmlTesting.h"
#include "Views/Accounts/AccountsListFixture.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

// Shared steps for the screen tests: fill() writes the store, load() puts the screen over a view
// model, and click() presses an item. The screen gets a plain pointer to the view model, so the
// caller keeps the view model alive for as long as the loaded result.
class AccountsListScreen : public AccountsListFixture {
protected:
    // A small store: a card, two debit accounts, a loan, a rewards account in points and two
    // hidden accounts.
    void fill()
    {
        // Tests rely on the order of adding: index 1 of the fetched accounts is "Nómina". The list
        // sorts names within a section instead, so position 0 of the debit section is "Ahorro 2".
        add(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .creditLimit = 20000, .statementDay = 12,
            .paymentDay = 2, .colorHex = QStringLiteral("#FF9500"), .icon = QStringLiteral("creditcard.fill") }));
        FinanceAccount* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 15300);
        // An emoji as icon, next to the symbol name the card has, so the screen draws both kinds.
        account(QStringLiteral("Ahorro 2"), AccountType::debit, 4200)->icon = QStringLiteral("🐷");
        account(QStringLiteral("Auto"), AccountType::loan, -85000);
        add(new FinanceAccount({ .name = QStringLiteral("Viajero"), .type = AccountType::cashback, .rewardUnitType = RewardUnitType::points,
            .rewardUnitName = QStringLiteral("Millas"), .estimatedPointValueInCurrency = 0.2 }));
        account(QStringLiteral("Cartera vieja"), AccountType::cash, 50)->isHidden = true;
        account(QStringLiteral("Tarjeta cancelada"), AccountType::credit)->isHidden = true;
        movement(QStringLiteral("Súper"), 1200, TransactionType::expense, payroll);
        ASSERT_TRUE(context().save());
    }
    // The screen over `vm`, loaded without warnings.
    static testing_support::QmlLoadResult load(AccountsListViewModel& vm)
    {
        // The view model is handed over with the screen, which would otherwise make one of its
        // own.
        auto loaded = testing_support::loadQml(QStringLiteral("Accounts/AccountsListView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        return loaded;
    }
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        // Mouse events take window coordinates, so the item's centre is mapped to the scene first.
        // `item` is dereferenced and must not be null.
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }
};

// Takes one screen through three states: the plain list, the add sheet over it and the delete
// alert.
TEST_F(AccountsListScreen, LoadsWithHiddenAccountsAndOpensTheAddSheet)
{
    fill();
    AccountsListViewModel vm(context(), thisMonth());
    ServicesLookup::hand(vm, settings);
    auto loaded = load(vm);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-list")));

    auto* empty = testing_support::findItem(item, QStringLiteral("accountsEmptyState"));
    // The empty state stays in the item tree while there are accounts, so it has to be found and
    // invisible, not absent.
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible());
    // Section items are named after their section key, which is how the hidden section and the
    // credit one are told apart here.
    auto* hidden = testing_support::findItem(item, QStringLiteral("accountSection_hidden"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_NE(testing_support::findItem(item, QStringLiteral("accountSection_Tarjeta de Crédito")), nullptr);

    click(window, testing_support::findItem(item, QStringLiteral("addAccountButton")));
    ASSERT_NE(vm.editor(), nullptr);
    EXPECT_FALSE(vm.editor()->isEditing());
    // Leaves the sheet time to come up before its properties and content are read.
    QTest::qWait(400);
    auto* sheet = testing_support::findItem(item, QStringLiteral("accountEditorSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("presented").toBool());
    EXPECT_EQ(sheet->property("cornerRadius").toDouble(), 55);
    // The sheet holds an editor item only while the view model has an editor; after closeEditor()
    // the same property must be null.
    auto* editor = sheet->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(editor, nullptr) << "the sheet shows no editor";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-add-sheet")));
    vm.closeEditor();
    settle();
    EXPECT_EQ(sheet->property("contentItem").value<QQuickItem*>(), nullptr);

    // The alert is opened from the view model, without a swipe, so this checks that the dialog
    // follows its state. "Ahorro 2" is expected because it sorts before "Nómina".
    vm.deleteAccounts({ 0 }, QStringLiteral("Tarjeta de Débito"));
    settle();
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-delete-dialog")));
    auto* alert = item->findChild<QObject*>(QStringLiteral("deleteAccountAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("¿Eliminar cuenta 'Ahorro 2'?"));
    vm.cancelDelete();
    // Warnings are still collected after loading, so this also covers those raised by the sheet
    // and the alert.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// Nothing is added to the store, so the screen starts on its empty state, whose button must lead
// to the same add editor as addAccountButton does.
TEST_F(AccountsListScreen, EmptyStateAddsAnAccount)
{
    AccountsListViewModel vm(context(), thisMonth());
    ServicesLookup::hand(vm, settings);
    auto loaded = load(vm);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-empty")));
    auto* empty = testing_support::findItem(item, QStringLiteral("accountsEmptyState"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    QQuickItem* add = testing_support::findItem(item, QStringLiteral("emptyAddAccountButton"));
    ASSERT_NE(add, nullptr);
    // The app's glass button, not Qt's default one.
    EXPECT_FALSE(add->inherits("QQuickAbstractButton"));
    click(window, add);
    EXPECT_TRUE(vm.showingAddAccount());
}

// Follows the month along its way: pushed with the screen, taken over by the view model, then
// passed to the detail page together with the account's id.
TEST_F(AccountsListScreen, PushedOnAStackWithAMonthARowTapPushesTheDetailPage)
{
    fill();
    // One month before the one the view model starts with, so a match below can only come from the
    // pushed value.
    const double month = Calendar::current().addingMonths(-1, thisMonth()).timeIntervalSince1970();
    AccountsListViewModel vm(context(), thisMonth());
    // What the screens draw with.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    QQmlEngine engine;
    ServicesLookup::attachArea(engine, styling.get());
    // The screens it creates read the test program's services.
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    ServicesLookup::attach(engine, *services);
    // Lets the engine find the accounts module, which the host below imports, in the program's
    // resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent host(&engine);
    // The host pushes the screen from Component.onCompleted. Its detail page is a bare Item
    // declaring just the two properties the push has to fill, so no real detail screen is
    // involved.
    host.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import Cofrelo.Accounts
        StackView {
            id: stack
            property AccountsListViewModel model: null
            property real month: 0
            Component {
                id: detail
                Item {
                    objectName: "detailPage"
                    property string accountId
                    property real selectedMonthSeconds
                }
            }
            Component {
                id: accounts
                AccountsListView {}
            }
            Component.onCompleted: push(accounts, { "viewModel": stack.model, "selectedMonthSeconds": stack.month,
                "accountDetailPage": detail })
        })",
        QUrl(QStringLiteral("qrc:/accounts-host.qml")));
    // Initial properties are set before Component.onCompleted runs. Set later, they would miss the
    // push, which would have gone out with a null model and month 0. Declared after the engine,
    // the stack is also destroyed before it.
    std::unique_ptr<QObject> stack(
        host.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue<QObject*>(&vm) }, { QStringLiteral("month"), month } }));
    ASSERT_NE(stack, nullptr) << host.errorString().toStdString();
    settle();
    EXPECT_DOUBLE_EQ(vm.selectedMonthSeconds(), month);

    FinanceAccount* payroll = context().fetch<FinanceAccount>()[1];
    // The request is made on the view model, and the screen must answer its signal by pushing the
    // page it was given as accountDetailPage.
    vm.openAccountDetail(id(payroll));
    settle();
    auto* current = stack->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->objectName(), QStringLiteral("detailPage"));
    EXPECT_EQ(current->property("accountId").toString(), id(payroll));
    EXPECT_DOUBLE_EQ(current->property("selectedMonthSeconds").toDouble(), month);
}

} // namespace

// A right click on the card's row opens the app's own menu (no control of it drawn by Qt's
// style) where it was clicked, whole inside the window, at the phone width and the smallest
// one; it does not also open the account as a left click does.
TEST_F(AccountsListScreen, TheCardRowsMenuIsTheAppsAndFitsTheWindow)
{
    fill();
    AccountsListViewModel vm(context(), thisMonth());
    auto loaded = load(vm);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    // Both widths use the same screen and window, so each round has to leave the menu closed for
    // the next.
    for (const double width : { 390.0, 320.0 }) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-list-%1").arg(width), QSizeF(width, 844)));
        // Delegates hang under their list's items, not under its objects.
        QQuickItem* row = nullptr;
        // A std::function, so that the lambda can call itself. It walks the visual children and
        // keeps the last visible item whose text is the card's name, which is an item inside the
        // row.
        std::function<void(QQuickItem*)> find = [&](QQuickItem* under) {
            for (QQuickItem* child : under->childItems()) {
                if (child->isVisible() && child->property("text").toString() == QStringLiteral("Oro"))
                    row = child;
                find(child);
            }
        };
        find(item);
        // Climbs from that item to the delegate around it. Without one the climb ends at null,
        // which the next assertion reports.
        while (row && !row->inherits("QQuickSwipeDelegate"))
            row = row->parentItem();
        ASSERT_NE(row, nullptr);
        // Near the row's right end: the menu opens where the window runs out.
        const QPoint at = row->mapToScene(QPointF(row->width() - 6, row->height() / 2)).toPoint();
        // Created for this round and before the click, so it counts this right click alone. The
        // click lands 6 pixels inside the row's right edge: for a row ending at x = 390, at x =
        // 384.
        QSignalSpy opened(&vm, &AccountsListViewModel::accountDetailRequested);
        QTest::mouseClick(&window, Qt::RightButton, {}, at);
        auto* menu = row->findChild<QObject*>(QStringLiteral("accountRowMenu"));
        ASSERT_NE(menu, nullptr);
        // `opened` turns true only when the opening transition is over, so the position and size
        // read below are final.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
        EXPECT_EQ(testing_support::qtStyledControls(menu), QStringList()) << "a control of the menu drawn by Qt's own style";
        EXPECT_EQ(opened.size(), 0) << "the right click also opened the account";
        auto* surface = menu->property("background").value<QQuickItem*>();
        ASSERT_NE(surface, nullptr);
        // The menu's background in scene coordinates, the same as `at`, so it can be held against
        // both the window and the click. For a click at y = 200 the top may be at 202 at most and
        // the bottom at 198 at least.
        const QRectF drawn(surface->mapToScene(QPointF(0, 0)), surface->size());
        EXPECT_TRUE(QRectF(0, 0, width, 844).contains(drawn)) << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        // Where the click was, not where the mouse cursor happens to be.
        EXPECT_TRUE(drawn.top() <= at.y() + 2 && drawn.bottom() >= at.y() - 2) << "opened at " << drawn.y() << " for a click at " << at.y();
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-row-menu-%1").arg(width), QSizeF(width, 844)));
        QTest::keyClick(&window, Qt::Key_Escape);
        // Waits until the menu is gone, since one still on screen could take the next round's
        // click.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    }
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// Many accounts with long names, the window narrowed past the point where the amounts move
// under the names and widened again, and the appearance switched: the rows settle their
// heights without a binding loop.
TEST_F(AccountsListScreen, RowsSettleWhenNarrowedWidenedAndRethemed)
{
    // Every third account is a card, 8 of the 24, with a limit and both days, so rows with more
    // lines and rows with fewer are both there. The balances grow to 24 × 1234567.89 =
    // 29629629.36, which makes the amounts wide.
    for (int i = 0; i < 24; ++i) {
        FinanceAccount* a = account(QStringLiteral("Cuenta de ahorro para la universidad de los niños %1").arg(i),
            i % 3 == 0 ? AccountType::credit : AccountType::debit, 1234567.89 * (i + 1));
        if (i % 3 == 0) {
            a->creditLimit = 50000;
            a->statementDay = 12;
            a->paymentDay = 2;
        }
    }
    ASSERT_TRUE(context().save());
    AccountsListViewModel vm(context(), thisMonth());
    auto loaded = load(vm);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("accounts-list-long"), QSizeF(320, 844)));
    // The helper gets two callbacks: one switches the appearance, the other invokes rowsChanged by
    // name, so rows are also refreshed while the sizes change.
    testing_support::resizeAcrossWidthsAndThemes(window, item, [&](bool dark) { loaded.styling->setDarkAppearance(dark); },
        [&] { QMetaObject::invokeMethod(&vm, "rowsChanged"); });
    // A row added while the list is up has to settle too. The wait gives the screen time to take
    // it in before the warnings are read, which is where a binding loop would show.
    account(QStringLiteral("Otra cuenta con un nombre que no cabe en una línea"), AccountType::debit, 10);
    ASSERT_TRUE(context().save());
    QTest::qWait(100);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// The amounts follow the base currency whether QML made the list (it follows the settings of its
// engine's services) or a builder made it and handed settings afterwards.
TEST_F(AccountsListScreen, RowsFollowTheBaseCurrencyWhoeverMadeTheList)
{
    // Fixes the starting currency, so the later switch to EUR is a real change whatever the
    // settings held before.
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    // No view model is given, so the screen makes its own over the container, and the test reads
    // it back from the viewModel property.
    auto loaded = testing_support::loadQmlOver(container.get(), QStringLiteral("Accounts/AccountsListView.qml"));
    EXPECT_QML_LOADS_CLEANLY(loaded);
    ASSERT_NE(loaded.object, nullptr);
    auto* made = loaded.object->property("viewModel").value<AccountsListViewModel*>();
    ASSERT_NE(made, nullptr);
    AccountsListViewModel handed(context(), thisMonth());
    ServicesLookup::hand(handed, settings);
    // Lets signals left over from the setup pass before the spies connect, so what they count
    // comes from the currency switch.
    settle();
    QSignalSpy madeRows(made, &AccountsListViewModel::sectionsChanged);
    QSignalSpy handedRows(&handed, &AccountsListViewModel::sectionsChanged);
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    // At least one, since how many times a switch redraws the rows is not part of the rule.
    EXPECT_GE(madeRows.count(), 1);
    EXPECT_GE(handedRows.count(), 1);
}
