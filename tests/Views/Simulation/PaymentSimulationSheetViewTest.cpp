/*
 * Loads the payment simulation sheet's QML on a real PaymentSimulationSheetModel, drives it in a
 * window with mouse and key events, and reads the effect back from the model and the fixture's
 * haptic counter. Both tests take the same path: hand the model its settings and services, open it
 * on 15 June 2026, load the QML with it, show the item, then act. Input comes after the showing
 * because it is sent to the window at scene positions. The first test covers cards, month steps
 * and resets, the second the empty sheet, the month picker and the discard alert.
 */
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Simulation/SimulationSheetFixture.h"

namespace {

class PaymentSimulationSheetView : public SimulationSheetFixture {
protected:
    // The QML gets the model as a bare pointer, and the tests keep ownership in a unique_ptr. They
    // declare that pointer before the load result, so the QML is destroyed before the model it is
    // bound to.
    testing_support::QmlLoadResult load(PaymentSimulationSheetModel* model)
    {
        // The sheet's sliders find the fixture's haptics through the engine that makes them.
        return testing_support::loadQml(QStringLiteral("Simulation/PaymentSimulationSheet.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue<QObject*>(model) } }, nullptr,
            [this](QQmlEngine& engine) { ServicesLookup::attachArea(engine, &simulationServices); });
    }
    static QQuickItem* find(QQuickItem* root, const char* name) { return testing_support::findItem(root, QString::fromLatin1(name)); }
    // Clicks the centre of the named item. The ASSERT returns from this helper only: when the item
    // is missing the failure is recorded, but the calling test goes on without the click.
    void tap(QQuickWindow& window, QQuickItem* root, const char* name)
    {
        QQuickItem* target = find(root, name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
};

TEST_F(PaymentSimulationSheetView, LoadsWithCardsAndTheirButtonsReachTheModel)
{
    auto sheet = std::make_unique<PaymentSimulationSheetModel>();
    ServicesLookup::hand(*sheet, settings);
    sheet->setServices(simulationServices);
    sheet->open(&simulation, { oro, azul }, ctx().fetch<FinanceTransaction>(), at(2026, 6, 15));
    auto loaded = load(sheet.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("payment-simulation-cards")));
    // The test makes no call to appear(), unlike openSheet in the fixture, so the loading is left
    // to the showing itself.
    EXPECT_TRUE(sheet->isInitialized()) << "the first showing loads the month";
    ASSERT_NE(find(item, "cardRow_" + idOf(oro).toLatin1()), nullptr);

    tap(window, item, "nextMonth");
    EXPECT_EQ(sheet->monthTransitionDirection(), 1);
    tap(window, item, "previousMonth");
    EXPECT_EQ(sheet->monthTransitionDirection(), -1);
    // One light impact per month step, so next and previous make two. The slider move and the
    // reset below add none, which is why the drag brings the count to exactly 3.
    EXPECT_EQ(light, 2);

    sheet->moveSlider(idOf(oro), 0.3);
    QTest::qWait(20);
    EXPECT_TRUE(find(item, "resetMonthButton")->isVisible());
    EXPECT_TRUE(find(item, "resetAllButton")->isVisible());
    tap(window, item, "resetMonthButton");
    EXPECT_FALSE(sheet->hasModifications());

    // A drag to the left that starts on the header: one step forward, not one per observer.
    QQuickItem* header = find(item, "monthTitle");
    ASSERT_NE(header, nullptr);
    const QPoint start = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();
    const Date before = sheet->currentSimMonth();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    // Twelve moves of 10 px, 16 ms apart, carry the pointer 120 px to the left, so the sheet sees
    // a gradual drag and not one jump.
    for (int dx = 10; dx <= 120; dx += 10)
        QTest::mouseMove(&window, start - QPoint(dx, 0), 16);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(120, 0), 16);
    QTest::qWait(20);
    EXPECT_EQ(sheet->currentSimMonth(), Calendar::current().addingMonths(1, before));
    EXPECT_EQ(light, 3);
}

TEST_F(PaymentSimulationSheetView, LoadsEmptyWithThePickerOpenAndWithTheDiscardAlert)
{
    auto sheet = std::make_unique<PaymentSimulationSheetModel>();
    ServicesLookup::hand(*sheet, settings);
    sheet->setServices(simulationServices);
    sheet->open(&simulation, {}, ctx().fetch<FinanceTransaction>(), at(2026, 6, 15));
    auto loaded = load(sheet.get());
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("payment-simulation-empty")));
    EXPECT_TRUE(find(item, "emptyCards")->isVisible());

    sheet->openMonthPicker();
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("payment-simulation-picker")));
    ASSERT_NE(find(item, "monthWheel"), nullptr);
    // In the smallest window the picker's title shows whole between "Hoy" and "Aceptar".
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("payment-simulation-picker-320"), QSizeF(320, 844)));
    {
        const auto scene = [](const QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        QQuickItem* title = find(item, "monthPickerTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->property("truncated").toBool());
        // The title item can be wider than its text, so the overlap check uses the drawn width
        // around the item's centre. A text 100 wide centred at 160 would span 110 to 210:
        // "pickToday" must end by 110 and "acceptMonth" start no earlier than 210.
        const double drawn = title->property("contentWidth").toDouble();
        const double middle = scene(title).center().x();
        EXPECT_LE(scene(find(item, "pickToday")).right(), middle - drawn / 2);
        EXPECT_LE(middle + drawn / 2, scene(find(item, "acceptMonth")).left());
    }
    tap(window, item, "acceptMonth");
    EXPECT_FALSE(sheet->showingMonthPicker());

    // After a change, Esc on the sheet is an attempt to dismiss: the sheet asks.
    sheet->resetAllSimulations();
    QQuickItem* presenter = find(item, "simulationPresenter");
    ASSERT_NE(presenter, nullptr);
    // Key events go to the item with active focus, so the presenter must hold it before Esc is
    // sent.
    presenter->forceActiveFocus();
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_TRUE(sheet->showingDiscardAlert());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("payment-simulation-discard")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
