#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include "Engine/FinanceModels.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardPresentationController.h"

using testing_support::GuiDriver;

namespace {

// The home's shared state, read through its root view.
QObject* homeState(const GuiDriver& gui)
{
    QQuickItem* home = gui.item(QStringLiteral("financeDashboardView"));
    return home ? home->property("viewModel").value<QObject*>() : nullptr;
}

bool panelExpanded(const GuiDriver& gui)
{
    return QQmlProperty::read(homeState(gui), QStringLiteral("frame.isWhiteSectionExpanded")).toBool();
}

bool homeSheetPresented(const GuiDriver& gui)
{
    QQuickItem* presenter = gui.item(QStringLiteral("sheetPresenter"));
    return presenter && presenter->property("presented").toBool();
}

// The account editor of a new credit card.
void openNewCard(GuiDriver& gui)
{
    gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("typeChip")), nullptr);
    gui.click(gui.item(QStringLiteral("typeChip")));
    gui.click(gui.waitForText(QStringLiteral("Crédito")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("cardDatesButton")), nullptr);
}

// A debit account with one movement of today, and the home open on it.
void openWithOneMovement(GuiDriver& gui)
{
    ModelContext& store = gui.store();
    auto* debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    store.insert(new FinanceTransaction(QStringLiteral("Café"), 60, Calendar::current().date(2026, 6, 15, 12).value(),
        TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(store.save());
    gui.open();
}

// The movement's detail, opened from its row in the home's list.
void openDetail(GuiDriver& gui)
{
    // The row shows whole above the tab bar at rest: it is clicked before any wheel.
    ASSERT_NE(gui.waitForText(QStringLiteral("Café")), nullptr);
    GuiDriver::settle(600);
    // Looked up once the list is at rest: it may have rebuilt the row.
    QQuickItem* row = gui.itemWithText(QStringLiteral("Café"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(testing_support::clearOfTabBar(gui, row));
    gui.click(row);
    ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
    GuiDriver::settle(600);
}

// The open alert is the app's own: its title in the alert's title text, and buttons drawn by
// the alert rather than the default controls.
::testing::AssertionResult appStyledAlert(const GuiDriver& gui, const QString& name, const QString& title)
{
    QObject* alert = gui.openPopup(name);
    if (!alert)
        return ::testing::AssertionFailure() << name.toStdString() << " is not open";
    if (!alert->property("defaultButton").isValid())
        return ::testing::AssertionFailure() << name.toStdString() << " is a default-styled dialog";
    auto* popupItem = alert->property("contentItem").value<QQuickItem*>();
    auto* header = alert->property("header").value<QQuickItem*>();
    if (!header || header->property("text").toString() != title)
        return ::testing::AssertionFailure() << name.toStdString() << " shows another title";
    for (QQuickItem* child : popupItem ? popupItem->childItems() : QList<QQuickItem*> {})
        if (child->inherits("QQuickAbstractButton"))
            return ::testing::AssertionFailure() << name.toStdString() << " has a default button";
    return ::testing::AssertionSuccess();
}

// The visible sheet surfaces, the topmost last.
QList<QRectF> shownSheets(const GuiDriver& gui)
{
    QList<QRectF> sheets;
    for (QQuickItem* surface : GuiDriver::drawnInside(gui.window()->contentItem()))
        if (surface->objectName() == QStringLiteral("sheetSurface") && surface->isVisible())
            sheets.append(GuiDriver::rect(surface));
    return sheets;
}

// The mean lightness of the shot inside `area` (window points).
double meanLightness(const QImage& shot, qreal scale, QRectF area)
{
    double sum = 0;
    int count = 0;
    for (int y = int(area.top() * scale); y < int(area.bottom() * scale); y += 2)
        for (int x = int(area.left() * scale); x < int(area.right() * scale); x += 3, ++count)
            sum += shot.pixelColor(x, y).lightnessF();
    return count > 0 ? sum / count : -1;
}

} // namespace

// A drag on a day wheel of the card dates turns the wheel only: the editor stays up and the
// home behind it does not move.
TEST(SheetsJourney, ADayWheelDragStaysInsideTheSheet)
{
    GuiDriver gui;
    gui.open();
    openNewCard(gui);
    const bool expandedBefore = panelExpanded(gui);
    QQuickItem* datesText = gui.item(QStringLiteral("cardDatesText"));
    ASSERT_NE(datesText, nullptr);
    const QString datesBefore = datesText->property("text").toString();
    gui.click(gui.item(QStringLiteral("cardDatesButton")));
    QQuickItem* wheel = gui.waitForItem(QStringLiteral("wheel_statementDay"));
    ASSERT_NE(wheel, nullptr);
    const QRectF area = GuiDriver::rect(wheel);
    gui.drag(area.center() + QPointF(0, area.height() / 3), area.center() - QPointF(0, area.height() / 3));
    gui.screenshot(QStringLiteral("sheets-card-dates-dragged"));
    EXPECT_TRUE(homeSheetPresented(gui));
    EXPECT_EQ(panelExpanded(gui), expandedBefore);
    // "Listo" while the wheel still turns: the day under the band then is the one kept, the
    // wheel turns no further behind the closed sheet, and the click reaches nothing behind.
    ASSERT_TRUE(wheel->property("moving").toBool()) << "the drag flicks the wheel";
    const int dayShown = wheel->property("currentIndex").toInt() + 1;
    // At once, where the button is: a click on an item would wait for the wheel to stop.
    QQuickItem* done = gui.item(QStringLiteral("cardDatesDone"));
    ASSERT_NE(done, nullptr);
    gui.click(GuiDriver::rect(done).center());
    GuiDriver::settle(1500);
    // Looked up again: the editor may have rebuilt it while the wheels were open.
    datesText = gui.waitForItem(QStringLiteral("cardDatesText"));
    ASSERT_NE(datesText, nullptr);
    EXPECT_NE(datesText->property("text").toString(), datesBefore) << "the picked day lands";
    EXPECT_TRUE(datesText->property("text").toString().startsWith(QString::number(dayShown) + QLatin1Char('/')))
        << datesText->property("text").toString().toStdString() << " after " << dayShown << " was under the band";
    EXPECT_TRUE(homeSheetPresented(gui)) << "the click went through to the home behind the editor";
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Presupuestos")), nullptr) << "the budgets opened behind the editor";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Wheel turns over an open sheet and over its backdrop leave the home behind as it was.
TEST(SheetsJourney, TheWheelOverASheetLeavesTheHomeAlone)
{
    GuiDriver gui;
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return homeSheetPresented(gui); }));
    QQuickItem* column = gui.item(QStringLiteral("headerScrollColumn"));
    ASSERT_NE(column, nullptr);
    const double scrolledBefore = column->property("contentY").toDouble();
    const bool expandedBefore = panelExpanded(gui);
    QQuickItem* surface = gui.item(QStringLiteral("sheetSurface"));
    ASSERT_NE(surface, nullptr);
    const QRectF sheet = GuiDriver::rect(surface);
    for (const QPointF point : { sheet.center(), QPointF(sheet.center().x(), sheet.top() / 2) }) {
        SCOPED_TRACE(point.y());
        for (int turn = 0; turn < 4; ++turn)
            gui.wheel(point, -120);
        EXPECT_DOUBLE_EQ(column->property("contentY").toDouble(), scrolledBefore);
        EXPECT_EQ(panelExpanded(gui), expandedBefore);
        EXPECT_TRUE(homeSheetPresented(gui));
    }
}

// Esc closes the innermost popup only: the account list first; with what was typed, the next
// press asks before dropping it, and Esc on that question closes the question alone. An editor
// with nothing typed closes on Esc at once.
TEST(SheetsJourney, EscapeClosesTheInnermostPopupOnly)
{
    GuiDriver gui;
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(300);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !homeSheetPresented(gui); })) << "Esc left an untouched editor open";
    EXPECT_EQ(gui.openPopup(QStringLiteral("discardDraftAlert")), nullptr);
    GuiDriver::settle(300);

    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"));
    ASSERT_NE(title, nullptr);
    gui.click(title);
    gui.type(QStringLiteral("Cafe"));
    gui.click(gui.waitForItem(QStringLiteral("originPill")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) != nullptr; }));

    gui.key(Qt::Key_Escape);
    gui.settle();
    EXPECT_EQ(gui.openPopup(QStringLiteral("accountSheet")), nullptr);
    EXPECT_TRUE(homeSheetPresented(gui));
    title = gui.item(QStringLiteral("titleField"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Cafe"));

    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "Esc dropped the typed draft without asking";
    gui.screenshot(QStringLiteral("sheets-escape-draft"));
    EXPECT_TRUE(homeSheetPresented(gui));
    // Esc on the question closes the question only; the draft stays.
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !asking(); }));
    GuiDriver::settle(300);
    EXPECT_TRUE(homeSheetPresented(gui));
    title = gui.item(QStringLiteral("titleField"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Cafe"));

    // Asked again, "Descartar cambios" closes the editor.
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "the Esc after the question reached nothing";
    gui.click(gui.waitForItem(QStringLiteral("discardDraftConfirm")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !homeSheetPresented(gui); }));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The card statement breakdown opens over the home's navigation bar: its "Cerrar" takes the
// click, not the bell under it, and closes the breakdown.
TEST(SheetsJourney, TheCardBreakdownsCloseButtonIsOnTop)
{
    GuiDriver gui;
    FinanceAccount* card = gui.store().insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
    gui.store().save();
    gui.open();
    auto* screen = qobject_cast<FinanceDashboardViewModel*>(homeState(gui));
    ASSERT_NE(screen, nullptr);
    TDCPaymentBreakdown breakdown;
    breakdown.account = card;
    breakdown.totalCurrentCharges = 620;
    breakdown.finalPaymentDue = 420;
    screen->details()->setSelectedTDCPaymentBreakdown(breakdown);
    QQuickItem* view = gui.waitForItem(QStringLiteral("tdcPaymentBreakdownView"));
    ASSERT_NE(view, nullptr);
    GuiDriver::settle(800);
    gui.screenshot(QStringLiteral("sheets-card-breakdown"));
    QQuickItem* close = testing_support::findItem(view, QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, close));
    EXPECT_TRUE(testing_support::insideWindow(view));
    gui.click(close);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !screen->details()->selectedTDCPaymentBreakdown().has_value(); }));
    EXPECT_FALSE(screen->presentation()->showingAlertsModal()) << "the bell under it stays shut";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A sheet presented from another one closes first on Esc; the next Esc closes the one below.
TEST(SheetsJourney, EscapeClosesStackedSheetsOneAtATime)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("simulationButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("simulationPresenter")), nullptr);
    GuiDriver::settle(600);
    gui.click(gui.waitForItem(QStringLiteral("monthTitle")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("monthPickerPresenter")), nullptr);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("sheets-stacked"));

    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("monthPickerPresenter")) == nullptr; }));
    EXPECT_NE(gui.item(QStringLiteral("simulationPresenter")), nullptr);

    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("simulationPresenter")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// "Eliminar Movimiento" in a movement's detail asks in the app's alert: Escape closes the
// alert alone (the detail stays), a click beside it reaches nothing under it, and Enter
// deletes the movement.
TEST(SheetsJourney, TheDetailsDeleteQuestionIsTheAppsAlert)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    openWithOneMovement(gui);
    openDetail(gui);
    const QString name = QStringLiteral("deleteConfirmation");
    const auto askDelete = [&] {
        gui.click(gui.waitForItem(QStringLiteral("action_delete")));
        return GuiDriver::waitFor([&] { return gui.openPopup(name) != nullptr; });
    };
    ASSERT_TRUE(askDelete());
    GuiDriver::settle();
    gui.screenshot(QStringLiteral("gui-detail-delete-alert"));
    EXPECT_TRUE(appStyledAlert(gui, name, QStringLiteral("¿Eliminar este movimiento?")));

    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(name) == nullptr; }));
    EXPECT_NE(gui.item(QStringLiteral("transactionDetailView")), nullptr) << "Escape closes the alert only";

    // A click beside the alert, over the detail's "Editar", closes the alert and nothing else.
    ASSERT_TRUE(askDelete());
    gui.click(gui.item(QStringLiteral("editButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(name) == nullptr; }));
    GuiDriver::settle();
    EXPECT_EQ(gui.item(QStringLiteral("editorSheet")), nullptr) << "the click reached the detail";

    ASSERT_TRUE(askDelete());
    GuiDriver::settle();
    gui.key(Qt::Key_Return);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetch<FinanceTransaction>().isEmpty(); }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// "Editar" in a movement's detail presents the editor as every sheet is presented: over the
// whole detail, to the detail's own height, with the one dimmer of a sheet above it (no
// darker band above the editor, no strip of the detail between the sheets), and its form
// and "Guardar" inside the window, at the phone size and at the smallest window.
TEST(SheetsJourney, TheEditorOverADetailPresentsAsEverySheet)
{
    testing_support::PinnedClock clock;
    for (const QSize size : { QSize(390, 844), QSize(320, 480) }) {
        SCOPED_TRACE(size.height());
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        openWithOneMovement(gui);
        openDetail(gui);
        const QList<QRectF> detailOnly = shownSheets(gui);
        ASSERT_EQ(detailOnly.size(), 1);
        const QRectF detail = detailOnly.first();
        const QImage before = gui.window()->grabWindow();
        const qreal scale = qreal(before.width()) / gui.window()->width();
        // The screen above the sheet, dimmed once.
        const QRectF above(2, 2, size.width() - 4, detail.top() - 4);
        ASSERT_GT(above.height(), 10);

        gui.click(gui.item(QStringLiteral("editButton")));
        ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
        GuiDriver::settle(900);
        gui.screenshot(QStringLiteral("gui-detail-editor-stacked-%1").arg(size.height()));
        const QList<QRectF> sheets = shownSheets(gui);
        ASSERT_EQ(sheets.size(), 2);
        const QRectF editor = sheets.last();
        EXPECT_NEAR(editor.top(), detail.top(), 1.0) << "the editor rises inside the detail";
        EXPECT_NEAR(editor.bottom(), detail.bottom(), 1.0);
        EXPECT_NEAR(editor.width(), detail.width(), 1.0);

        const QImage after = gui.window()->grabWindow();
        EXPECT_GT(meanLightness(after, scale, above), 0.95 * meanLightness(before, scale, above))
            << "a second dimmer over the screen above the sheets";
        // Along the editor's top edge: its light surface, not a dark band.
        EXPECT_GT(meanLightness(after, scale, QRectF(editor.left() + 30, editor.top() + 1, editor.width() - 60, 4)), 0.8);

        for (const QString& name : { QStringLiteral("amountText"), QStringLiteral("titleField"), QStringLiteral("saveButton") }) {
            SCOPED_TRACE(name.toStdString());
            QQuickItem* item = gui.item(name);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(testing_support::insideWindow(item));
            EXPECT_TRUE(editor.contains(GuiDriver::rect(item)));
        }
        EXPECT_TRUE(testing_support::reachable(gui, gui.item(QStringLiteral("saveButton"))));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The card's day wheels are drawn as the app's wheels: the chosen day on a band across the
// wheel's middle, the days in the app's type and colour, "Listo" the app's button.
TEST(SheetsJourney, TheCardDayWheelsAreTheAppsWheels)
{
    GuiDriver gui;
    gui.open();
    openNewCard(gui);
    gui.click(gui.item(QStringLiteral("cardDatesButton")));
    for (const QString& name : { QStringLiteral("wheel_statementDay"), QStringLiteral("wheel_paymentDay") }) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* wheel = gui.waitForItem(name);
        ASSERT_NE(wheel, nullptr);
        GuiDriver::settle(600);
        auto* band = wheel->property("background").value<QQuickItem*>();
        ASSERT_NE(band, nullptr) << "a default-styled wheel";
        EXPECT_EQ(band->objectName(), QStringLiteral("wheelSelectionBand"));
        EXPECT_NEAR(GuiDriver::rect(band).center().y(), GuiDriver::rect(wheel).center().y(), 1.0);
        EXPECT_GT(band->width(), 0.8 * wheel->width());
        const QColor ink = wheel->property("textColor").value<QColor>();
        int days = 0;
        for (QQuickItem* item : GuiDriver::drawnInside(wheel))
            if (item->inherits("QQuickText") && item->isVisible()) {
                ++days;
                EXPECT_EQ(item->property("font").value<QFont>().pixelSize(), 20);
                EXPECT_EQ(item->property("color").value<QColor>(), ink);
            }
        EXPECT_GE(days, 3);
    }
    QQuickItem* done = gui.item(QStringLiteral("cardDatesDone"));
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->inherits("QQuickAbstractButton")) << "a default-styled button";
    gui.screenshot(QStringLiteral("sheets-card-day-wheels"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A new recurring item's editor keeps what was typed: Esc asks first, Esc on the question
// keeps the draft, and "Descartar cambios" drops it; with nothing typed Esc closes it at once.
TEST(SheetsJourney, TheRecurringEditorAsksBeforeDroppingADraft)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 10000));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("recurringAdd")), nullptr);
    GuiDriver::settle(800);
    const auto editorOpen = [&] {
        QQuickItem* sheet = gui.item(QStringLiteral("newItemSheet"));
        return sheet && sheet->property("presented").toBool();
    };
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };

    gui.click(gui.waitForItem(QStringLiteral("recurringAdd")));
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); }));
    EXPECT_FALSE(asking());
    GuiDriver::settle(600);

    gui.click(gui.waitForItem(QStringLiteral("recurringAdd")));
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    GuiDriver::settle(600);
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Gym"));
    testing_support::expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, QStringLiteral("Gym"));
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The editor opened from a movement's detail keeps a changed title: Esc asks first, Esc on the
// question keeps it, and "Descartar cambios" leaves the movement as it was.
TEST(SheetsJourney, TheDetailsEditorAsksBeforeDroppingAnEdit)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    openWithOneMovement(gui);
    openDetail(gui);
    const auto editorOpen = [&] { return gui.item(QStringLiteral("editorSheet")) != nullptr; };
    gui.click(gui.item(QStringLiteral("editButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(900);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, editorOpen), QStringLiteral("Café"));
    EXPECT_NE(gui.item(QStringLiteral("transactionDetailView")), nullptr);
    const QList<FinanceTransaction*> stored = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->title, QStringLiteral("Café"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The movement editor opened from the expenses breakdown: with nothing typed Esc closes it; a
// changed title makes Esc ask first, Esc on the question keeps it, and "Descartar cambios"
// leaves the movement as it was and the breakdown open.
TEST(SheetsJourney, TheBreakdownsEditorAsksBeforeDroppingAnEdit)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    openWithOneMovement(gui);
    gui.click(gui.waitForItem(QStringLiteral("expenseButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("movementsBreakdownSheet")), nullptr);
    GuiDriver::settle(800);
    const auto editorOpen = [&] {
        QQuickItem* presenter = gui.item(QStringLiteral("breakdownPresenter"));
        return presenter && presenter->property("presented").toBool();
    };
    gui.click(gui.waitForItem(QStringLiteral("pencilButton")));
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !editorOpen(); }));
    EXPECT_EQ(gui.openPopup(QStringLiteral("discardDraftAlert")), nullptr);
    GuiDriver::settle(600);

    gui.click(gui.waitForItem(QStringLiteral("pencilButton")));
    ASSERT_TRUE(GuiDriver::waitFor(editorOpen));
    GuiDriver::settle(600);
    EXPECT_EQ(testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, editorOpen), QStringLiteral("Café"));
    EXPECT_NE(gui.item(QStringLiteral("movementsBreakdownSheet")), nullptr);
    const QList<FinanceTransaction*> stored = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->title, QStringLiteral("Café"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A click on a movement of a category's sheet opens that movement, at every row, and never the
// category row drawn under the sheet: the sheet takes its own clicks, and so does its account
// chip in the purchase review over the home's summary cards (the review journey's).
TEST(SheetsJourney, ACategorysSheetTakesTheClicksOnItsMovements)
{
    testing_support::PinnedClock clock(testing_support::mexicoCity(2026, 6, 20, 12));
    GuiDriver gui;
    ModelContext& store = gui.store();
    auto* debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    const char* names[] = { "Súper", "Vivienda", "Transporte", "Salud", "Ropa", "Cine", "Regalos", "Mascotas" };
    for (int i = 0; i < 8; ++i) {
        auto* category = store.insert(new TransactionCategory(QString::fromUtf8(names[i]), TransactionType::expense));
        // The first category spends most and lists first; its movements fill its sheet.
        for (int n = 0; n < (i == 0 ? 6 : 1); ++n) {
            auto* t = store.insert(new FinanceTransaction(QStringLiteral("%1 %2").arg(QString::fromUtf8(names[i])).arg(n + 1), 900 - 100 * i - n,
                Calendar::current().date(2026, 6, 1 + n, 12).value(), TransactionType::expense, nullptr, debit));
            t->category = category;
        }
    }
    ASSERT_TRUE(store.save());
    gui.open();
    QQuickItem* transactions = gui.waitForItem(QStringLiteral("transactionsCard"));
    ASSERT_NE(transactions, nullptr);
    gui.click(transactions);
    QQuickItem* dashboard = gui.waitForItem(QStringLiteral("categoryExpensesDashboardView"));
    ASSERT_NE(dashboard, nullptr);
    GuiDriver::settle(1200);
    auto* vm = dashboard->property("viewModel").value<QObject*>();
    ASSERT_NE(vm, nullptr);
    auto* detail = vm->property("categoryDetail").value<QObject*>();
    ASSERT_NE(detail, nullptr);
    // The rows of the list as drawn, to find those under the sheet.
    const auto categoryRows = [&] {
        QList<QQuickItem*> rows;
        for (QQuickItem* item : GuiDriver::drawnInside(dashboard))
            if (item->objectName().startsWith(QStringLiteral("categoryRow_")) && item->isVisible())
                rows.append(item);
        return rows;
    };
    QQuickItem* super = nullptr;
    for (QQuickItem* row : categoryRows())
        if (testing_support::textsBelow(row).contains(QStringLiteral("Súper")))
            super = row;
    ASSERT_NE(super, nullptr);
    gui.click(super);
    QQuickItem* sheet = gui.waitForItem(QStringLiteral("categoryDetailView"));
    ASSERT_NE(sheet, nullptr);
    GuiDriver::settle(800);
    ASSERT_EQ(vm->property("categorySheet").toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Súper"));
    gui.screenshot(QStringLiteral("sheets-category-movements"));
    int overRows = 0;
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        QQuickItem* movement = gui.item(QStringLiteral("categoryDetailRow%1").arg(index));
        if (!movement || !testing_support::reachable(gui, movement))
            continue;
        const QRectF at = GuiDriver::rect(movement);
        for (QQuickItem* row : categoryRows())
            if (GuiDriver::rect(row).intersects(at))
                ++overRows;
        gui.click(movement);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return detail->property("showingDetail").toBool(); })) << "the movement did not open";
        EXPECT_EQ(vm->property("categorySheet").toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Súper"));
        gui.key(Qt::Key_Escape);
        EXPECT_TRUE(GuiDriver::waitFor([&] { return !detail->property("showingDetail").toBool(); }));
        GuiDriver::settle(400);
    }
    // The case that failed: movements drawn over the category rows behind the sheet.
    EXPECT_GT(overRows, 0);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
