/*
 * Loads the QML of the detail screen and of the advance sheet, shows it in a real window and works
 * it with simulated clicks and keys. View models are built first and handed to the QML, items are
 * found by object name, and results are checked on both sides: texts on the screen, flags and
 * records behind it. Captures are taken at the main stages. QML warnings are checked after loading
 * and again at the end, since bindings can also fail once a dialog opens.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"
#include "Views/TransactionDetail/DetailFixture.h"

namespace {

class DetailScreen : public DetailFixture {
protected:
    // The view model is passed as a plain QObject pointer, so it has to outlive the loaded screen.
    // The tests declare it before the load result, which C++ then destroys first.
    testing_support::QmlLoadResult load(const QString& file, QObject* vm)
    {
        return testing_support::loadQml(file, {}, { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm) } });
    }
    // Clicks the middle of the named item. A failed ASSERT here returns from this helper, not from
    // the test that called it, so the checks after a tap still run.
    void tap(QQuickWindow& window, QQuickItem* root, const QString& name)
    {
        QQuickItem* target = testing_support::findItem(root, name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        // Below the fold: the screen's scroll view brings it into the window first.
        const qreal centre = target->mapToScene(QPointF(0, target->height() / 2)).y();
        if (centre > window.height()) {
            auto* scroller = testing_support::findItem(root, QStringLiteral("detailScroller"));
            ASSERT_NE(scroller, nullptr);
            // Scrolls so that the target lands mid-window: with a height of 800 and a centre at
            // 1000, contentY grows by 600 and the centre moves to 400.
            scroller->setProperty("contentY", scroller->property("contentY").toReal() + centre - window.height() / 2.0);
            QTest::qWait(20);
        }
        // The position is mapped again here, because scrolling has moved the item since the first
        // mapping.
        QTest::mouseClick(&window, Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // A missing item gives an empty string, so comparing with a non-empty text also proves that
    // the item exists.
    QString text(QQuickItem* root, const char* name)
    {
        QQuickItem* item = testing_support::findItem(root, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
};

TEST_F(DetailScreen, AOneOffMovementLoadsAndItsDeleteButtonRaisesTheConfirmation)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* cafe = movement(QStringLiteral("Café de especialidad"), 85.5, on(2026, 6, 12), debit);
    // Automated, and with no manual confirmation required: this is what puts "Automático" in the
    // badge.
    cafe->isAutomated = true;
    cafe->requiresManualConfirmation = false;
    auto vm = detail(cafe);
    auto loaded = load(QStringLiteral("TransactionDetail/TransactionDetailView.qml"), vm.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-one-off")));
    EXPECT_EQ(text(item, "detailTitle"), QStringLiteral("Café de especialidad"));
    EXPECT_EQ(text(item, "detailAmount"), vm->header()->amountText());
    EXPECT_EQ(text(item, "statusBadgeText"), QStringLiteral("Automático"));
    tap(window, item, QStringLiteral("action_delete"));
    EXPECT_TRUE(vm->removal()->showingDeleteConfirmation());
    // Lets the event loop run so that the dialog is drawn before the capture.
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-delete-confirmation")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(DetailScreen, ASeriesOccurrenceLoadsWithItsStopDialogAndDateSheet)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit, QStringLiteral("USD"));
    auto* gym = series(QStringLiteral("Gimnasio"), 49.99, on(2026, 1, 5), card);
    // 5 June is already past, so the occurrence is pending and confirming it leads to the date
    // dialog further down.
    auto vm = detail(gym, occurrenceOf(gym, on(2026, 6, 5)));
    auto loaded = load(QStringLiteral("TransactionDetail/TransactionDetailView.qml"), vm.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-series")));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("currencyBadge"))->isVisible());
    EXPECT_EQ(text(item, "statusBadgeText"), QStringLiteral("Por confirmar"));
    ASSERT_NE(testing_support::findItem(item, QStringLiteral("action_confirm")), nullptr);
    tap(window, item, QStringLiteral("action_stop"));
    EXPECT_TRUE(vm->removal()->showingStopFixedAlert());
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-stop-alert")));
    // Goes on from the stop alert raised by the tap to the sheet where a stop date is picked.
    vm->removal()->chooseStopDate();
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-stop-date")));
    // The stop sheet is closed before the confirmation starts, so the last capture shows the
    // confirm dialog without it.
    vm->removal()->stopDate()->setShowing(false);
    vm->confirmation()->handleConfirmAction();
    EXPECT_TRUE(vm->confirmation()->showingConfirmDateDialog());
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-confirm-date")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(DetailScreen, AForecastLoadsAndOpensTheMovementEditor)
{
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    p.estimatedMonthlyAmount = 420;
    p.startDate = on(2026, 6, 20);
    auto* luz = add(new VariableRecurringExpense(p));
    auto vm = detail(luz);
    auto loaded = load(QStringLiteral("TransactionDetail/TransactionDetailView.qml"), vm.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-forecast")));
    EXPECT_EQ(text(item, "statusBadgeText"), QStringLiteral("Previsión variable"));
    tap(window, item, QStringLiteral("editButton"));
    EXPECT_TRUE(vm->actions()->showingEditSheet());
    // Ends the test if no editor was made, as the next line reads its title through the pointer.
    ASSERT_NE(vm->actions()->editor(), nullptr);
    EXPECT_EQ(vm->actions()->editor()->property("title").toString(), QStringLiteral("Luz"));
    QTest::qWait(400);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-forecast-editor")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(DetailScreen, TheCardsDrawEveryRowAndNoteTheViewModelLists)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 4, 10), card);
    tele->rawCardName = QStringLiteral("Nu Visa");
    tele->ticketStoreName = QStringLiteral("Liverpool");
    auto vm = detail(tele);
    auto loaded = load(QStringLiteral("TransactionDetail/TransactionDetailView.qml"), vm.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("transaction-detail-cards")));
    // The view model's own list drives the check: a row with id x must be drawn by items named
    // detailValue_x and detailLabel_x. A row added to the model but not drawn under those names
    // reads as empty text and fails.
    for (const QVariant& v : vm->details()->detailRows()) {
        const QVariantMap row = v.toMap();
        const QString id = row.value(QStringLiteral("id")).toString();
        EXPECT_EQ(text(item, ("detailValue_" + id).toUtf8().constData()), row.value(QStringLiteral("value")).toString()) << id.toStdString();
        EXPECT_EQ(text(item, ("detailLabel_" + id).toUtf8().constData()), row.value(QStringLiteral("label")).toString()) << id.toStdString();
    }
    ASSERT_NE(testing_support::findItem(item, QStringLiteral("walletNote")), nullptr);
    tap(window, item, QStringLiteral("action_advance"));
    EXPECT_TRUE(vm->actions()->showingAdvancePaymentSheet());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(DetailScreen, TheAdvanceSheetLoadsAndSavesThroughItsButton)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* tele = purchase(QStringLiteral("Televisión"), 1200, 12, on(2026, 3, 10), debit);
    // The purchase is stored before the sheet's view model is built on the same context.
    EXPECT_TRUE(context().save());
    AdvancePaymentViewModel vm(context(), tele);
    // The view model is built directly instead of through a detail, so the services are handed
    // over here, before the screen is loaded and the save button can be used.
    ServicesLookup::hand(vm, engine);
    auto loaded = load(QStringLiteral("TransactionDetail/AdvancePaymentView.qml"), &vm);
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("advance-payment")));
    EXPECT_EQ(text(item, "advanceHint"), vm.hintText());
    QQuickItem* field = testing_support::findItem(item, QStringLiteral("advanceAmountField"));
    ASSERT_NE(field, nullptr);
    // Key events go to the window, which passes them to the item with active focus; without this
    // the digits would not reach the field.
    field->forceActiveFocus();
    for (char c : { '2', '0', '0' })
        QTest::keyClick(&window, c);
    EXPECT_EQ(vm.amountString(), QStringLiteral("200"));
    QTest::qWait(50);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("advance-payment-typed")));
    // Three of the twelve instalments of 100 are due by June, which leaves 900 to advance, so 200
    // is within the limit. Saving closes the sheet and stores one child of the purchase.
    tap(window, item, QStringLiteral("advanceSave"));
    EXPECT_TRUE(vm.isDismissed());
    EXPECT_EQ(children(tele).size(), 1);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
