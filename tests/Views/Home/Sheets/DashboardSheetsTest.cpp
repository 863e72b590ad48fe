/*
 * Raises sheet requests on a dashboard screen and checks which sheet the controller presents,
 * which editor it holds and what closing leaves behind. A request lives as a flag or an optional
 * value on one of the screen's presentation, assistant, documents or details controllers, and the
 * sheets controller reads it from there and clears it on close. Requests made through plain
 * setters are followed by notifyPresentationChanged and settle, while those written as named
 * properties or reported as parsing errors need only settle. Engine runs are counted to tell a
 * close that recomputes the figures from one that does not. The last test goes through the QML
 * presenter instead of the controller.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QQuickItem>

#include "Platform/NotificationCenter.h"
#include "Support/QmlTesting.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Sheets/DashboardSheetsController.h"
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"

namespace {

// Adds a sheets controller to the dashboard fixture, so a test can read the presented sheet, its
// editor and the queue directly while it drives the screen.
class DashboardSheetsTest : public FinanceDashboardFixture {
protected:
    // Shows the screen with this fixture's own controller attached. A test has to call it before
    // it reads anything from sheets, because that is where the two are joined.
    FinanceDashboardViewModel& show()
    {
        FinanceDashboardViewModel& screen = showWith(sheets);
        return screen;
    }
    // Leaves the figures behind their inputs without any observer noticing, so that only an
    // explicit recompute brings them up to date (an unknown account from a search result).
    void makeFiguresStale(FinanceDashboardViewModel& screen)
    {
        // The id is a fresh random one, so no account of the fixture can match it. The braces are
        // left out to give the plain text form of the id.
        screen.handleSpotlightAccountNotification(Notification { QString(), QUuid::createUuid().toString(QUuid::WithoutBraces), {} });
        settle();
    }
    DashboardSheetsController sheets;
};

// One row of the request table: the name the controller must report, the call that raises the
// request on its owner, and whether closing that sheet is expected to run the engine once more.
struct Request {
    const char* sheet;
    std::function<void(FinanceDashboardViewModel&, FinanceAccount*)> raise;
    bool recomputes;
};

// Built once and shared for the rest of the process, so a row must not capture anything from a
// test. The screen and the account are handed to raise at each call instead. The recomputing rows
// are the transaction, the two account editors, the add account flag and the discrepancy check,
// which can change movements or balances; the others expect no extra run.
const QList<Request>& requests()
{
    static const QList<Request> table {
        { "transactionConfig", [](auto& s, auto*) { s.presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 12, .title = QStringLiteral("Café") }); }, true },
        { "accountConfig", [](auto& s, auto*) { s.presentation()->setAccountConfig(AccountConfig(QStringLiteral("Ahorro"), AccountType::digital)); }, true },
        { "objectiveConfig", [](auto& s, auto*) { s.presentation()->setObjectiveConfig(ObjectiveConfig(QStringLiteral("Viaje"), 5000)); }, false },
        { "aiAlert", [](auto& s, auto*) { s.assistant()->setShowingAIErrorAlert(true); }, false },
        { "addAccount", [](auto& s, auto*) { s.presentation()->setShowingAddAccount(true); }, true },
        { "accountToEdit", [](auto& s, auto* a) { s.presentation()->setAccountToEdit(a); }, true },
        { "accountForDiscrepancy", [](auto& s, auto* a) { s.presentation()->setAccountForDiscrepancy(a); }, true },
        { "camera", [](auto& s, auto*) { s.documents()->setShowingCamera(true); }, false },
        { "photoLibrary", [](auto& s, auto*) { s.documents()->setShowingPhotoLibrary(true); }, false },
        { "documentPicker", [](auto& s, auto*) { s.documents()->setShowingDocumentPicker(true); }, false },
        { "statementDocumentPicker", [](auto& s, auto*) { s.documents()->setShowingStatementDocumentPicker(true); }, false },
        { "ticketOptions", [](auto& s, auto*) { s.documents()->setShowingTicketOptions(true); }, false },
        { "ticketPreview", [](auto& s, auto*) { s.documents()->setShowingTicketPreview(true); }, false },
        { "statementPreview", [](auto& s, auto*) { s.documents()->setShowingStatementPreview(true); }, false },
        { "parsingError", [](auto& s, auto*) { s.documents()->setShowingParsingErrorAlert(true); }, false },
        { "alertsModal", [](auto& s, auto*) { s.presentation()->setShowingAlertsModal(true); }, false },
        { "movementsBreakdown", [](auto& s, auto*) { s.details()->setBreakdownSheetType(DashboardBreakdownType::expense); }, false },
        { "calculationExplanation", [](auto& s, auto*) { s.presentation()->setShowingCalculationExplanation(true); }, false },
    };
    return table;
}

// Walks the whole table on one screen, so a row that failed to close its sheet would disturb the
// rows after it. The trace names the row in any failure.
TEST_F(DashboardSheetsTest, EachRequestPresentsItsSheetAndClosingRecomputesOnlyTheAccountRows)
{
    auto& screen = show();
    for (const Request& r : requests()) {
        SCOPED_TRACE(r.sheet);
        // Done for each row, because a close that recomputes brings the figures up to date again
        // and the next row needs them stale once more.
        makeFiguresStale(screen);
        // The debit account is passed to every row, but only accountToEdit and
        // accountForDiscrepancy use it.
        r.raise(screen, debit);
        screen.notifyPresentationChanged();
        settle();
        ASSERT_EQ(sheets.presentedSheet(), QString::fromLatin1(r.sheet));
        // Read after the sheet is up, so that runs caused by making the figures stale or by
        // opening the sheet are not charged to the close.
        const int runs = screen.engineRuns();
        sheets.closePresented();
        settle();
        EXPECT_TRUE(sheets.presentedSheet().isEmpty());
        // The sheet name must also be found by the controller's static row lookup, which gives
        // null for a name it does not have.
        EXPECT_FALSE(DashboardSheetsController::row(QString::fromLatin1(r.sheet)) == nullptr);
        // The request is written back: closing twice or refreshing does not reopen it.
        screen.notifyPresentationChanged();
        settle();
        EXPECT_TRUE(sheets.presentedSheet().isEmpty());
        // The count is taken after the second refresh, so it covers both the close and that
        // refresh. With 7 runs before closing, camera must still show 7 and addAccount exactly 8.
        EXPECT_EQ(screen.engineRuns(), runs + (r.recomputes ? 1 : 0));
    }
    // Looks at the owners themselves, since an empty presentedSheet alone would not show that the
    // request was cleared where it was made.
    EXPECT_FALSE(screen.presentation()->transactionConfig() || screen.presentation()->accountConfig() || screen.presentation()->objectiveConfig() || screen.presentation()->accountToEdit()
        || screen.presentation()->showingAddAccount() || screen.documents()->showingCamera() || screen.documents()->showingTicketOptions() || screen.presentation()->showingAlertsModal()
        || screen.details()->breakdownSheetType() || screen.presentation()->showingCalculationExplanation());
}

// Covers a request that has no sheet to show. It must be cleared on its owner straight away, or it
// would stay raised with nothing on screen to close it.
TEST_F(DashboardSheetsTest, SheetsWithoutAScreenYetEndTheirRequestAtOnce)
{
    auto& screen = show();
    makeFiguresStale(screen);
    // Taken once the figures are stale, so an unchanged count at the end shows that ending the
    // request did not bring them up to date.
    const int runs = screen.engineRuns();
    // The category data is empty, yet the optional now holds a value, and that alone makes it a
    // request.
    screen.details()->setSelectedCategoryData(CategoryExpenseData {});
    screen.notifyPresentationChanged();
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    EXPECT_FALSE(screen.details()->selectedCategoryData());
    EXPECT_EQ(screen.engineRuns(), runs);
}

// Here the close starts in the editor and not in the controller, and it has to travel back through
// the controller to the account pointer on the presentation side.
TEST_F(DashboardSheetsTest, TheDiscrepancyCheckOpensForItsAccountAndClosesItself)
{
    auto& screen = show();
    screen.presentation()->setAccountForDiscrepancy(debit);
    screen.notifyPresentationChanged();
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("accountForDiscrepancy"));
    // The cast gives null when the editor is of another type, so the assertion below checks the
    // kind of editor and also guards the calls that follow.
    auto* detector = qobject_cast<BalanceDiscrepancyDetectorViewModel*>(sheets.editor());
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->accountName(), debit->name);
    detector->cancel();
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    // A pointer left here would count as a request again at the next refresh.
    EXPECT_EQ(screen.presentation()->accountForDiscrepancy(), nullptr);
}

// Follows the parsed lines from the documents controller into the review, then cancels from the
// review itself and expects the flag on the documents controller to drop.
TEST_F(DashboardSheetsTest, TheReceiptReviewOpensWithTheReadLinesAndClosesItself)
{
    auto& screen = show();
    ParsedTransaction milk;
    milk.title = QStringLiteral("Leche");
    milk.amount = 32.5;
    // The lines and the store name are stored before the flag is raised, so they are in place
    // whenever the review is built.
    screen.documents()->setParsedTicket({ milk }, QStringLiteral("Soriana"));
    screen.documents()->setShowingTicketPreview(true);
    screen.notifyPresentationChanged();
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("ticketPreview"));
    auto* review = qobject_cast<TicketPreviewViewModel*>(sheets.editor());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->storeName(), QStringLiteral("Soriana"));
    ASSERT_EQ(review->lineCount(), 1);
    // The id is compared and not the title, which shows that the line keeps its identity on the
    // way into the review. The size is asserted first because first() needs a non-empty list.
    EXPECT_EQ(review->lines().first().id, milk.id);
    review->cancel();
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    EXPECT_FALSE(screen.documents()->showingTicketPreview());
}

// Only one sheet is up at a time. Later requests queue behind it in the order they were noticed,
// and each close brings up the next.
TEST_F(DashboardSheetsTest, ARequestWhileASheetIsUpWaitsInArrivalOrder)
{
    auto& screen = show();
    screen.presentation()->setShowingAddAccount(true);
    screen.notifyPresentationChanged();
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("addAccount"));
    // A notification follows each of the two requests, so the controller meets them one after the
    // other. Raised together, they would say nothing about arrival order.
    screen.assistant()->setShowingAIErrorAlert(true);
    screen.notifyPresentationChanged();
    screen.presentation()->setObjectiveConfig(ObjectiveConfig(QStringLiteral("Viaje"), 100));
    screen.notifyPresentationChanged();
    settle();
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("addAccount"));
    EXPECT_EQ(sheets.waitingSheets(), (QStringList { QStringLiteral("aiAlert"), QStringLiteral("objectiveConfig") }));

    sheets.closePresented();
    // There is no settle between the close and this check: the next waiting sheet has to be up by
    // the time closePresented returns.
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("aiAlert"));
    // A waiting request withdrawn by its owner is dropped from the queue, not shown.
    screen.presentation()->setObjectiveConfig(std::nullopt);
    // The controller learns of the withdrawal through this refresh, so the queue is read only
    // after it.
    screen.notifyPresentationChanged();
    settle();
    EXPECT_TRUE(sheets.waitingSheets().isEmpty());
    sheets.closePresented();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
}

// Checks both how a configuration reaches an open transaction editor and the static functions that
// turn account, objective and category data into editor inputs without any screen.
TEST_F(DashboardSheetsTest, EditorsAreSeededFromTheirConfigurationOnly)
{
    auto& screen = show();
    // The fields get values that differ from their defaults, so one that was dropped on the way
    // would show. For example, installments is 6 where the default is 1, and the frequency is
    // weekly where the default is monthly.
    TransactionConfig p;
    p.type = TransactionType::transfer;
    p.amount = 250;
    p.title = QStringLiteral("Pago");
    p.originAccount = debit;
    p.destinationAccount = cash;
    p.category = food;
    p.date = at(2026, 3, 4);
    p.isFixed = true;
    p.recurrenceFrequency = RecurrenceFrequency::weekly;
    p.installments = 6;
    screen.presentation()->setTransactionConfig(p);
    screen.notifyPresentationChanged();
    settle();
    auto* editor = qobject_cast<AddTransactionViewModel*>(sheets.editor());
    ASSERT_TRUE(editor);
    // This is a reference into the editor, so it holds only while that editor is alive. Nothing
    // below closes the sheet or sets another configuration.
    const TransactionConfig& t = editor->prefill();
    // With no transaction to edit, the prefilled editor stands for a new movement even though its
    // fields are filled in.
    EXPECT_EQ(t.transactionToEdit, nullptr);
    EXPECT_EQ(t.type, TransactionType::transfer);
    EXPECT_EQ(t.amount, 250);
    EXPECT_EQ(t.title, QStringLiteral("Pago"));
    EXPECT_EQ(t.originAccount, debit);
    EXPECT_EQ(t.destinationAccount, cash);
    EXPECT_EQ(t.category, food);
    EXPECT_EQ(t.date, at(2026, 3, 4));
    EXPECT_TRUE(t.isFixed);
    EXPECT_EQ(t.recurrenceFrequency, RecurrenceFrequency::weekly);
    EXPECT_EQ(t.installments, 6);
    // Never an end date or an open submenu; the editor's own defaults for the rest.
    EXPECT_FALSE(t.hasEndDate);
    EXPECT_FALSE(t.endDate);
    EXPECT_FALSE(t.activeSubmenu);
    EXPECT_TRUE(t.requiresManualConfirmation);
    EXPECT_TRUE(t.hasReminders);
    EXPECT_FALSE(t.isDraftMode);
    EXPECT_FALSE(t.onSaved);

    // Absent stays absent; present values pass unchanged.
    const AddAccountInputs bare = DashboardSheetsController::accountEditorInputs(AccountConfig(QStringLiteral("Tarjeta"), AccountType::credit));
    EXPECT_EQ(bare.initialName, QStringLiteral("Tarjeta"));
    EXPECT_EQ(bare.initialType, AccountType::credit);
    EXPECT_FALSE(bare.initialCreditLimit);
    EXPECT_FALSE(bare.initialIcon);
    EXPECT_FALSE(bare.initialColorHex);
    EXPECT_EQ(bare.accountToEdit, nullptr);
    // The counterpart with the optional parts given: limit, balance, icon and colour, in that
    // order.
    const AddAccountInputs full = DashboardSheetsController::accountEditorInputs(
        AccountConfig(QStringLiteral("Tarjeta"), AccountType::credit, 0.0, 15, QStringLiteral("star"), QStringLiteral("#FF0000")));
    // A limit of 0 is a present value and must not be mistaken for a missing one, as a plain truth
    // test on the number would do.
    EXPECT_EQ(full.initialCreditLimit, 0.0);
    EXPECT_EQ(full.initialBalance, 15);
    EXPECT_EQ(full.initialIcon, QStringLiteral("star"));
    EXPECT_EQ(full.initialColorHex, QStringLiteral("#FF0000"));

    const AddObjectiveInputs o = DashboardSheetsController::objectiveEditorInputs(ObjectiveConfig(QStringLiteral("Viaje"), 900));
    EXPECT_EQ(o.initialTitle, QStringLiteral("Viaje"));
    EXPECT_EQ(o.initialTargetAmount, 900);
    EXPECT_FALSE(o.initialDeadline);
    // An empty title does not hold back the rest: the deadline of 1 January 2027 still passes
    // through.
    EXPECT_EQ(DashboardSheetsController::objectiveEditorInputs(ObjectiveConfig(QString(), 1, at(2027, 1, 1))).initialDeadline, at(2027, 1, 1));

    // The category detail of the spending without a category.
    EXPECT_EQ(DashboardSheetsController::categoryDetailName(CategoryExpenseData {}), QStringLiteral("Sin Categoría"));
    EXPECT_EQ(DashboardSheetsController::categoryDetailColor(CategoryExpenseData {}), QStringLiteral("#8E8E93"));
    // Once a category is present its own name is used, so the fallback label is only for data
    // without one.
    EXPECT_EQ(DashboardSheetsController::categoryDetailName(CategoryExpenseData { QUuid::createUuid(), food, 3 }), QStringLiteral("Comida"));
}

// Covers a configuration replaced while its editor is open, and then an editor that closes itself.
TEST_F(DashboardSheetsTest, ThePresentedEditorIsBuiltFromTheItemAndClosesWhenItDismissesItself)
{
    auto& screen = show();
    TransactionConfig p;
    p.amount = 42;
    p.title = QStringLiteral("Taxi");
    p.installments = 3;
    screen.presentation()->setTransactionConfig(p);
    screen.notifyPresentationChanged();
    settle();
    auto* editor = qobject_cast<AddTransactionViewModel*>(sheets.editor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->prefill().title, QStringLiteral("Taxi"));
    EXPECT_EQ(editor->prefill().installments, 3);

    // A new configuration while it is up: a new editor for the new item.
    p.title = QStringLiteral("Bus");
    screen.presentation()->setTransactionConfig(p);
    screen.notifyPresentationChanged();
    settle();
    // The editor is asked for again, because the earlier pointer belongs to the first
    // configuration and may no longer be valid.
    auto* second = qobject_cast<AddTransactionViewModel*>(sheets.editor());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->prefill().title, QStringLiteral("Bus"));

    // Called by name through the meta-object, so it compiles whatever the method is called. The
    // result is not checked here, and a call that found no method would surface as a sheet still
    // open below.
    QMetaObject::invokeMethod(second, "dismiss");
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    EXPECT_FALSE(screen.presentation()->transactionConfig());
}

// A return to the root closes an editor only if nothing would be lost. The same steps run twice,
// once with a changed title and once without, and the expected outcome is simply the value of
// edited.
TEST_F(DashboardSheetsTest, AnEditorWithUnsavedInputSurvivesAReturnToRootAndAnUntouchedOneCloses)
{
    auto& screen = show();
    for (const bool edited : { true, false }) {
        SCOPED_TRACE(edited ? "edited" : "untouched");
        screen.presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 12, .title = QStringLiteral("Café") });
        screen.notifyPresentationChanged();
        settle();
        QObject* editor = sheets.editor();
        ASSERT_TRUE(editor);
        // The editor has to go through its appearance step before the edit, so that the check
        // below gives the starting state: values that came from the configuration do not count as
        // unsaved.
        ASSERT_TRUE(QMetaObject::invokeMethod(editor, "onAppear"));
        settle();
        EXPECT_FALSE(screen.presentation()->editorHasUnsavedChanges());
        if (edited)
            editor->setProperty("title", QStringLiteral("Taxi al aeropuerto"));
        // Read without settling first, so the flag must follow the property write at once.
        EXPECT_EQ(screen.presentation()->editorHasUnsavedChanges(), edited);

        screen.dismissToHomeDashboard();
        settle();
        // For the edited pass both the request and the sheet must survive. If only one did, the
        // screen and its controller would disagree about what is open.
        EXPECT_EQ(screen.presentation()->transactionConfig().has_value(), edited);
        EXPECT_EQ(sheets.presentedSheet(), edited ? QStringLiteral("transactionConfig") : QString());
        if (edited) {
            // An explicit dismissal closes the editor even with unsaved input. It also clears the
            // way for the untouched pass, which needs to start with no sheet up.
            QMetaObject::invokeMethod(sheets.editor(), "dismiss");
            settle();
            EXPECT_FALSE(screen.presentation()->editorHasUnsavedChanges());
            EXPECT_FALSE(screen.presentation()->transactionConfig());
        }
    }
}

// The alert's texts belong to the assistant, and the sheets controller hands them on unchanged.
// Without a text set, the title has a default.
TEST_F(DashboardSheetsTest, TheAlertShowsTitleAndMessageVerbatim)
{
    auto& screen = show();
    EXPECT_EQ(sheets.alertTitle(), QStringLiteral("No se pudo procesar"));
    screen.assistant()->setProperty("aiAlertTitle", QStringLiteral("Presupuesto Creado"));
    screen.assistant()->setProperty("aiAlertMessage", QStringLiteral("Se creó el presupuesto."));
    // The three values are written as named properties, and no notifyPresentationChanged follows:
    // the change of the flag must be enough to bring up the alert.
    screen.assistant()->setProperty("showingAIErrorAlert", true);
    settle();
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("aiAlert"));
    EXPECT_EQ(sheets.alertTitle(), QStringLiteral("Presupuesto Creado"));
    EXPECT_EQ(sheets.alertMessage(), QStringLiteral("Se creó el presupuesto."));
    sheets.closePresented();
    // Closing writes only the flag back. The title set above stays on the assistant, so a later
    // alert that sets no title of its own would show this one.
    EXPECT_FALSE(screen.assistant()->showingAIErrorAlert());
    EXPECT_EQ(sheets.alertTitle(), QStringLiteral("Presupuesto Creado")) << "closing resets nothing else";
}

// An empty error text still has to open the sheet, with a general message put in its place.
TEST_F(DashboardSheetsTest, AReadingErrorShowsItsTextOrTheGeneralOne)
{
    auto& screen = show();
    screen.documents()->reportParsingError(QString());
    settle();
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("parsingError"));
    EXPECT_EQ(sheets.parsingErrorMessage(), QStringLiteral("Ocurrió un error inesperado al analizar el documento."));
    EXPECT_TRUE(screen.documents()->parsingErrorMessage().isEmpty()) << "the general text is only shown";
    // The first error is closed before the second is reported, so the second has to open the sheet
    // anew and must not show the earlier general text.
    sheets.closePresented();
    settle();
    screen.documents()->reportParsingError(QStringLiteral("No se pudo leer la imagen."));
    settle();
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("parsingError"));
    EXPECT_EQ(sheets.parsingErrorMessage(), QStringLiteral("No se pudo leer la imagen."));
}

// Goes from the options sheet to a picker for each source. A source is named by the same text as
// the sheet it opens, so one string serves for both the choice and the check.
TEST_F(DashboardSheetsTest, ATicketSourceChoiceClosesTheOptionsAndOpensItsPicker)
{
    auto& screen = show();
    for (const char* source : { "camera", "photoLibrary", "documentPicker", "statementDocumentPicker" }) {
        screen.documents()->setProperty("showingTicketOptions", true);
        settle();
        ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("ticketOptions"));
        EXPECT_EQ(sheets.presentedDetents(), (QStringList { QStringLiteral("medium"), QStringLiteral("large") }));
        sheets.chooseTicketSource(QString::fromLatin1(source));
        settle();
        EXPECT_FALSE(screen.documents()->showingTicketOptions());
        EXPECT_EQ(sheets.presentedSheet(), QString::fromLatin1(source));
        // The picker has to go before the next pass, or the options request would only wait behind
        // it.
        sheets.closePresented();
        settle();
    }
    const DashboardDocumentsController& documents = *screen.documents();
    EXPECT_FALSE(documents.showingCamera() || documents.showingPhotoLibrary() || documents.showingDocumentPicker()
        || documents.showingStatementDocumentPicker());
}

// Loads the real QML and reads the presenter item, where the other tests read the controller. It
// therefore uses makeScreen and leaves the fixture's own sheets member alone.
TEST_F(DashboardSheetsTest, TheSheetsLoadOffscreenWithAnEditorUp)
{
    auto& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/DashboardSheets.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    // The result owns the loaded object. The item and the presenter are borrowed from it and stay
    // valid only while it lives.
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // The item is loaded without a window that would give it a size, so one is set by hand for the
    // layout to work with.
    item->setSize(QSizeF(390, 844));
    auto* presenter = result.object->findChild<QQuickItem*>(QStringLiteral("sheetPresenter"));
    ASSERT_TRUE(presenter);
    EXPECT_FALSE(presenter->property("presented").toBool());

    screen.presentation()->setAccountConfig(AccountConfig(QStringLiteral("Ahorro"), AccountType::digital));
    screen.notifyPresentationChanged();
    settle();
    EXPECT_TRUE(presenter->property("presented").toBool());
    EXPECT_TRUE(presenter->property("contentItem").value<QQuickItem*>()) << "the account editor is shown";
    // Closing is asked for by name on the presenter, and the effect is checked on the presentation
    // controller, which shows that the QML side is wired back to it.
    QMetaObject::invokeMethod(presenter, "closeRequested");
    settle();
    EXPECT_FALSE(screen.presentation()->accountConfig());
    EXPECT_FALSE(presenter->property("presented").toBool());

    screen.presentation()->setAccountForDiscrepancy(debit);
    screen.notifyPresentationChanged();
    settle();
    EXPECT_TRUE(presenter->property("presented").toBool());
    auto* detector = presenter->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(detector);
    // The object name tells which view was loaded, since a non-null content item alone could be
    // any sheet.
    EXPECT_EQ(detector->objectName(), QStringLiteral("balanceDiscrepancyDetectorView"));
    QMetaObject::invokeMethod(presenter, "closeRequested");
    settle();
    EXPECT_EQ(screen.presentation()->accountForDiscrepancy(), nullptr);

    // The notifications sheet and the figures' explanations, each on its flag.
    const QList<std::pair<std::function<void()>, QString>> flags {
        { [&] { screen.presentation()->setShowingAlertsModal(true); }, QStringLiteral("alertsModal") },
        { [&] { screen.details()->setBreakdownSheetType(DashboardBreakdownType::income); }, QStringLiteral("movementsBreakdownSheet") },
        { [&] { screen.presentation()->setShowingCalculationExplanation(true); }, QStringLiteral("calculationExplanationView") },
    };
    // Each row gives the flag to raise and the object name of the view expected for it. That name
    // can differ from the sheet's own: movementsBreakdown shows movementsBreakdownSheet.
    for (const auto& [raise, content] : flags) {
        raise();
        screen.notifyPresentationChanged();
        settle();
        EXPECT_TRUE(presenter->property("presented").toBool()) << content.toStdString();
        auto* shown = presenter->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(shown) << content.toStdString();
        EXPECT_EQ(shown->objectName(), content);
        QMetaObject::invokeMethod(presenter, "closeRequested");
        settle();
    }
    EXPECT_FALSE(screen.presentation()->showingAlertsModal() || screen.details()->breakdownSheetType() || screen.presentation()->showingCalculationExplanation());

    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

} // namespace
