/*
 * Shows the home screen's sheets and alerts one at a time. The requests live on the screen and its
 * parts as flags or optional items, and refresh() compares them with what is presented and
 * waiting, then closes, rebuilds or presents as needed. Presenting a sheet creates its view model
 * when one applies, and that editor's dismissal leads back through closePresented(), which
 * withdraws the request and lets the next one in. Most steps emit signals that call refresh()
 * again, so m_refreshing keeps a pass from starting inside another.
 */
#include "Views/Home/Sheets/DashboardSheetsController.h"

#include <QMetaProperty>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Home/Alerts/AlertsModalModel.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Breakdowns/CalculationExplanationViewModel.h"
#include "Views/Home/Breakdowns/DashboardMovementsBreakdownSheetViewModel.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {
constexpr auto material = "material";
constexpr auto full = "full";
} // namespace

const QList<DashboardSheetsController::Row>& DashboardSheetsController::rows()
{
    // The order is a priority: requests that appear in the same pass are queued in table order.
    // Each name must match, letter for letter, the strings tested in isRequested, clearRequest,
    // itemIdentity and present; a row that isRequested does not know is never shown.
    static const QList<Row> table {
        { "transactionConfig", Kind::item, true, material, true },
        { "accountConfig", Kind::item, true, material, true },
        { "objectiveConfig", Kind::item, false, material, true },
        { "aiAlert", Kind::alert, false, "alert", true },
        { "addAccount", Kind::flag, true, material, true },
        { "accountToEdit", Kind::item, true, material, true },
        { "accountForDiscrepancy", Kind::item, true, material, true },
        { "camera", Kind::flag, false, full, true },
        { "alertsModal", Kind::flag, false, "plain", true },
        { "photoLibrary", Kind::flag, false, full, true },
        { "documentPicker", Kind::flag, false, full, true },
        { "statementDocumentPicker", Kind::flag, false, full, true },
        // The reviews write through their own saves, which the home observes.
        { "ticketPreview", Kind::flag, false, material, true },
        { "statementPreview", Kind::flag, false, material, true },
        { "categoryDetail", Kind::item, false, "themed", false },
        // The capture choices and the analysis's error alert share the one-at-a-time rule.
        { "ticketOptions", Kind::flag, false, "plain", true },
        { "parsingError", Kind::alert, false, "alert", true },
        // A document of the other kind: how to go on with it.
        { "documentMismatch", Kind::alert, false, "alert", true },
        // The movement detail of a row, a stored movement or one of its occurrences; closing it recomputes.
        { "transactionDetail", Kind::item, false, material, true },
        { "occurrenceDetail", Kind::item, false, material, true },
        // The figures' explanations: the movements behind income or expense, the projected balance.
        { "movementsBreakdown", Kind::item, false, material, true },
        { "calculationExplanation", Kind::flag, false, material, true },
        // The Wallet purchases waiting for review (the header's banner, "OpenPendingWalletReviews").
        { "pendingWalletReviews", Kind::flag, true, material, true },
    };
    return table;
}

const DashboardSheetsController::Row* DashboardSheetsController::row(const QString& name)
{
    // The pointer refers to the static table, so it stays valid after the name that found it has
    // been cleared or removed. An unknown or empty name gives null.
    for (const Row& r : rows()) {
        if (name == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

AddAccountInputs DashboardSheetsController::accountEditorInputs(const AccountConfig& config)
{
    // accountToEdit is not filled in here; present() sets it only for the sheet that edits an
    // existing account.
    AddAccountInputs in;
    in.initialName = config.name;
    in.initialType = config.type;
    in.initialCreditLimit = config.creditLimit;
    in.initialBalance = config.initialBalance;
    in.initialIcon = config.icon;
    in.initialColorHex = config.colorHex;
    return in;
}

AddObjectiveInputs DashboardSheetsController::objectiveEditorInputs(const ObjectiveConfig& config)
{
    AddObjectiveInputs in;
    in.initialTitle = config.title;
    in.initialTargetAmount = config.targetAmount;
    in.initialDeadline = config.deadline;
    return in;
}

QString DashboardSheetsController::categoryDetailName(const CategoryExpenseData& data)
{
    // Expenses without a category still get a title, and a matching fallback colour below.
    return data.category ? data.category->name : QStringLiteral("Sin Categoría");
}

QString DashboardSheetsController::categoryDetailColor(const CategoryExpenseData& data)
{
    return data.category ? data.category->colorHex : QStringLiteral("#8E8E93");
}

DashboardSheetsController::DashboardSheetsController(QObject* parent)
    : DashboardSection(parent)
{
}

DashboardSheetsController::~DashboardSheetsController()
{
    // The screen's signals no longer reach this half-destroyed object.
    if (DashboardState* s = screen())
        disconnect(s, nullptr, this, nullptr);
    // The editor is also a child of this object, but dropping it here resets the screen's
    // unsaved-changes flag as well, which destroying the child alone would not do.
    dropEditor();
}

QString DashboardSheetsController::presentedStyle() const
{
    const Row* r = row(m_presented);
    // With nothing presented the name is empty, no row matches and the style is empty too.
    return r ? QString::fromLatin1(r->style) : QString();
}

QStringList DashboardSheetsController::presentedDetents() const
{
    // Only these two sheets can rest at half height; any other presented one is large, and none
    // presented gives an empty list.
    if (m_presented == QLatin1String("alertsModal") || m_presented == QLatin1String("ticketOptions"))
        return { QStringLiteral("medium"), QStringLiteral("large") };
    return m_presented.isEmpty() ? QStringList() : QStringList { QStringLiteral("large") };
}

void DashboardSheetsController::screenAttached(DashboardState* screen)
{
    // The assistant is a separate object from the screen, so its connections are kept in a list
    // and cut one by one when the screen changes.
    for (const QMetaObject::Connection& c : std::as_const(m_assistantConnections))
        disconnect(c);
    m_assistantConnections.clear();
    // The sheet goes without its close action: changing screens recomputes nothing, and the
    // request itself is not withdrawn.
    dismissPresented(false);
    if (!m_waiting.isEmpty()) {
        m_waiting.clear();
        emit waitingSheetsChanged();
    }
    if (screen) {
        // All three signals lead to the same pass, which works out for itself what changed.
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::presentationChanged, &DashboardState::stateChanged,
                 &DashboardState::sheetsDismissed })
            connect(screen, changed, this, &DashboardSheetsController::refresh);
        // The alert's texts have signals of their own, so a text that changes on the assistant is
        // picked up without waiting for a screen signal.
        DashboardAssistantController* assistant = screen->part<DashboardAssistantController>();
        m_assistantConnections = {
            connect(assistant, &DashboardAssistantController::aiAlertTitleChanged, this, &DashboardSheetsController::refresh),
            connect(assistant, &DashboardAssistantController::aiAlertMessageChanged, this, &DashboardSheetsController::refresh),
        };
    }
    // Run at once, so a request already set on the new screen is presented without waiting for its
    // next signal. With no screen nothing counts as requested.
    refresh();
}

bool DashboardSheetsController::isRequested(const QString& name) const
{
    // Reads the live state each time and keeps no copy, so the screen can withdraw a request
    // simply by clearing its flag or item. Without a screen, or for an unknown name, the answer is
    // false.
    const DashboardState* s = screen();
    if (!s)
        return false;
    if (name == QLatin1String("transactionConfig"))
        return s->presentation()->transactionConfig().has_value();
    if (name == QLatin1String("accountConfig"))
        return s->presentation()->accountConfig().has_value();
    if (name == QLatin1String("objectiveConfig"))
        return s->presentation()->objectiveConfig().has_value();
    if (name == QLatin1String("aiAlert"))
        return s->part<DashboardAssistantController>()->showingAIErrorAlert();
    if (name == QLatin1String("addAccount"))
        return s->presentation()->showingAddAccount();
    if (name == QLatin1String("accountToEdit"))
        return s->presentation()->accountToEdit() != nullptr;
    if (name == QLatin1String("accountForDiscrepancy"))
        return s->presentation()->accountForDiscrepancy() != nullptr;
    if (name == QLatin1String("camera"))
        return s->part<DashboardDocumentsController>()->showingCamera();
    if (name == QLatin1String("alertsModal"))
        return s->presentation()->showingAlertsModal();
    if (name == QLatin1String("photoLibrary"))
        return s->part<DashboardDocumentsController>()->showingPhotoLibrary();
    if (name == QLatin1String("documentPicker"))
        return s->part<DashboardDocumentsController>()->showingDocumentPicker();
    if (name == QLatin1String("statementDocumentPicker"))
        return s->part<DashboardDocumentsController>()->showingStatementDocumentPicker();
    if (name == QLatin1String("ticketPreview"))
        return s->part<DashboardDocumentsController>()->showingTicketPreview();
    if (name == QLatin1String("statementPreview"))
        return s->part<DashboardDocumentsController>()->showingStatementPreview();
    if (name == QLatin1String("categoryDetail"))
        return s->details()->selectedCategoryData().has_value();
    if (name == QLatin1String("ticketOptions"))
        return s->part<DashboardDocumentsController>()->showingTicketOptions();
    if (name == QLatin1String("pendingWalletReviews"))
        return s->presentation()->showingPendingWalletReviewsSheet();
    if (name == QLatin1String("parsingError"))
        return s->part<DashboardDocumentsController>()->showingParsingErrorAlert();
    if (name == QLatin1String("documentMismatch"))
        return s->part<DashboardDocumentsController>()->showingDocumentTypeMismatchAlert();
    if (name == QLatin1String("transactionDetail"))
        return s->details()->hasSelectedTransaction();
    if (name == QLatin1String("occurrenceDetail"))
        return s->details()->hasSelectedOccurrence();
    if (name == QLatin1String("movementsBreakdown"))
        return s->details()->breakdownSheetType().has_value();
    if (name == QLatin1String("calculationExplanation"))
        return s->presentation()->showingCalculationExplanation();
    return false;
}

QUuid DashboardSheetsController::itemIdentity(const QString& name) const
{
    // Tells one item from another shown in the same sheet, so refresh() can rebuild the editor
    // when the item is replaced. A sheet with no branch here gives a null id, which equals the
    // null id stored by present(), so it is not rebuilt while it stays requested.
    const DashboardState* s = screen();
    if (!s)
        return {};
    if (name == QLatin1String("transactionConfig") && s->presentation()->transactionConfig())
        return s->presentation()->transactionConfigId();
    if (name == QLatin1String("accountConfig") && s->presentation()->accountConfig())
        return s->presentation()->accountConfig()->id();
    if (name == QLatin1String("objectiveConfig") && s->presentation()->objectiveConfig())
        return s->presentation()->objectiveConfig()->id();
    if (name == QLatin1String("accountForDiscrepancy") && s->presentation()->accountForDiscrepancy())
        return s->presentation()->accountForDiscrepancy()->id;
    if (name == QLatin1String("categoryDetail") && s->details()->selectedCategoryData())
        return s->details()->selectedCategoryData()->id;
    if (name == QLatin1String("transactionDetail") && s->details()->selectedTransaction())
        return s->details()->selectedTransaction()->id;
    // An occurrence's id is text. A version 5 UUID is derived from its input, so the same
    // occurrence gives the same identity on every pass and another one gives a different identity.
    if (name == QLatin1String("occurrenceDetail") && s->details()->selectedVirtualTransactionForDetail())
        return QUuid::createUuidV5(QUuid(), s->details()->selectedVirtualTransactionForDetail()->id);
    // Derived from the kind of breakdown: switching the open sheet from one kind to another
    // changes the identity and rebuilds it.
    if (name == QLatin1String("movementsBreakdown") && s->details()->breakdownSheetType())
        return QUuid::createUuidV5(QUuid(), s->details()->breakdownSheetTypeRaw());
    return {};
}

void DashboardSheetsController::clearRequest(const QString& name)
{
    // The counterpart of isRequested: after this call the same name should no longer count as
    // requested. Both callers set m_refreshing first, because these setters can emit signals that
    // lead back to refresh(). Some requests end through their owner's own closing method rather
    // than a plain setter.
    DashboardState* s = screen();
    if (!s)
        return;
    if (name == QLatin1String("transactionConfig"))
        s->presentation()->setTransactionConfig(std::nullopt);
    else if (name == QLatin1String("accountConfig"))
        s->presentation()->setAccountConfig(std::nullopt);
    else if (name == QLatin1String("objectiveConfig"))
        s->presentation()->setObjectiveConfig(std::nullopt);
    else if (name == QLatin1String("aiAlert"))
        s->part<DashboardAssistantController>()->setShowingAIErrorAlert(false);
    else if (name == QLatin1String("addAccount"))
        s->presentation()->setShowingAddAccount(false);
    else if (name == QLatin1String("accountToEdit"))
        s->presentation()->setAccountToEdit(nullptr);
    else if (name == QLatin1String("accountForDiscrepancy"))
        s->presentation()->setAccountForDiscrepancy(nullptr);
    else if (name == QLatin1String("camera"))
        s->part<DashboardDocumentsController>()->setShowingCamera(false);
    else if (name == QLatin1String("alertsModal"))
        s->presentation()->setShowingAlertsModal(false);
    else if (name == QLatin1String("photoLibrary"))
        s->part<DashboardDocumentsController>()->setShowingPhotoLibrary(false);
    else if (name == QLatin1String("documentPicker"))
        s->part<DashboardDocumentsController>()->setShowingDocumentPicker(false);
    else if (name == QLatin1String("statementDocumentPicker"))
        s->part<DashboardDocumentsController>()->setShowingStatementDocumentPicker(false);
    else if (name == QLatin1String("ticketPreview"))
        s->part<DashboardDocumentsController>()->setShowingTicketPreview(false);
    else if (name == QLatin1String("statementPreview"))
        s->part<DashboardDocumentsController>()->setShowingStatementPreview(false);
    else if (name == QLatin1String("categoryDetail"))
        s->details()->setSelectedCategoryData(std::nullopt);
    else if (name == QLatin1String("ticketOptions"))
        s->part<DashboardDocumentsController>()->setShowingTicketOptions(false);
    else if (name == QLatin1String("pendingWalletReviews"))
        s->presentation()->setShowingPendingWalletReviewsSheet(false);
    else if (name == QLatin1String("parsingError"))
        s->part<DashboardDocumentsController>()->setShowingParsingErrorAlert(false);
    else if (name == QLatin1String("documentMismatch"))
        s->part<DashboardDocumentsController>()->cancelDocumentMismatch();
    else if (name == QLatin1String("transactionDetail"))
        s->details()->closeTransactionDetail();
    else if (name == QLatin1String("occurrenceDetail"))
        s->details()->closeOccurrenceDetail();
    else if (name == QLatin1String("movementsBreakdown"))
        s->details()->setBreakdownSheetType(std::nullopt);
    else if (name == QLatin1String("calculationExplanation"))
        s->presentation()->setShowingCalculationExplanation(false);
}

void DashboardSheetsController::refresh()
{
    // A signal raised by the work below comes back here and returns at once; otherwise a nested
    // pass could present a sheet while the outer one is still building its waiting list.
    if (m_refreshing)
        return;
    m_refreshing = true;
    DashboardState* s = screen();
    if (s) {
        // The titles and messages are updated before any presenting, so an alert that appears in
        // this pass already has its text.
        assign(m_alertTitle, s->part<DashboardAssistantController>()->aiAlertTitle(), &DashboardSheetsController::alertChanged);
        assign(m_alertMessage, s->part<DashboardAssistantController>()->aiAlertMessage(), &DashboardSheetsController::alertChanged);
        // A reading error without its own text still tells the person what happened.
        const QString parsingError = s->part<DashboardDocumentsController>()->parsingErrorMessage();
        const bool general = parsingError.isEmpty() && s->part<DashboardDocumentsController>()->showingParsingErrorAlert();
        assign(m_parsingErrorMessage, general ? loc("Ocurrió un error inesperado al analizar el documento.") : parsingError,
            &DashboardSheetsController::alertChanged);
    }

    // The presented one was closed by the screen itself, or its item was replaced.
    if (!m_presented.isEmpty()) {
        // The request is already gone in this case, so only the sheet and its editor remain to be
        // removed; the close action runs as it does for a sheet closed by the person.
        if (!isRequested(m_presented))
            dismissPresented(true);
        else if (itemIdentity(m_presented) != m_presentedIdentity)
            present(m_presented);
    }

    // Requests keep their turn. With "camera" already waiting and "aiAlert" newly requested, the
    // result is camera, then aiAlert, although aiAlert stands higher in the table. A waiting sheet
    // whose request was withdrawn drops out here.
    QStringList waiting;
    for (const QString& name : std::as_const(m_waiting)) {
        if (isRequested(name))
            waiting.append(name);
    }
    for (const Row& r : rows()) {
        const QString name = QString::fromLatin1(r.name);
        // The presented sheet is still requested while it is open, so it has to be excluded or it
        // would queue behind itself.
        if (name != m_presented && !waiting.contains(name) && isRequested(name))
            waiting.append(name);
    }
    // A sheet whose screen is not in this build cannot be shown; its request ends at once so
    // that it neither blocks the others nor keeps the screen's motion paused.
    bool cleared = false;
    // The index moves on only when nothing was removed, since removal shifts the next name into
    // the current place.
    for (qsizetype i = 0; i < waiting.size();) {
        const Row* r = row(waiting.at(i));
        if (r && !r->hasScreen) {
            cleared = true;
            logLine(QStringLiteral("Hoja sin pantalla: ") + waiting.at(i));
            // The request is withdrawn before the name leaves the list, because the name is read
            // from the list. Were it left standing, the next pass would queue the sheet again.
            clearRequest(waiting.at(i));
            waiting.removeAt(i);
            if (r->recomputesOnClose && s)
                s->calculateDerivedData();
        } else {
            ++i;
        }
    }
    // At most one sheet is taken per pass, and only when the place is free; the others stay in
    // line until it closes.
    if (m_presented.isEmpty() && !waiting.isEmpty())
        present(waiting.takeFirst());
    // The signal follows a real difference in names or order, so a pass that changes nothing is
    // silent.
    if (waiting != m_waiting) {
        m_waiting = waiting;
        emit waitingSheetsChanged();
    }
    // Sent once for all the requests withdrawn above, and while m_refreshing is still set, so this
    // object's own refresh() ignores it and other listeners learn of the change.
    if (cleared && s)
        s->notifyPresentationChanged();
    m_refreshing = false;
}

void DashboardSheetsController::present(const QString& name)
{
    // A replaced item comes here without a dismissal in between, so the previous editor has to be
    // dropped first.
    dropEditor();
    DashboardState* s = screen();
    ModelContext* context = s ? s->modelContext() : nullptr;
    m_presented = name;
    // Stored together with the name, because the next refresh() compares the two to notice a
    // replacement.
    m_presentedIdentity = itemIdentity(name);
    // Without a model context the sheet is still presented, but with no editor behind it.
    if (context) {
        // The configurations are read from their optionals without a test because refresh() calls
        // this only for names it found requested. A new call from elsewhere would have to check
        // isRequested first.
        if (name == QLatin1String("transactionConfig"))
            m_editor = new AddTransactionViewModel(*context, ServicesLookup::settings(this), *s->presentation()->transactionConfig(), this);
        else if (name == QLatin1String("accountConfig"))
            m_editor = new AddAccountViewModel(*context, accountEditorInputs(*s->presentation()->accountConfig()), this);
        else if (name == QLatin1String("objectiveConfig"))
            m_editor = new AddObjectiveViewModel(*context, ServicesLookup::settings(this), objectiveEditorInputs(*s->presentation()->objectiveConfig()), this);
        else if (name == QLatin1String("addAccount"))
            m_editor = new AddAccountViewModel(*context, AddAccountInputs {}, this);
        else if (name == QLatin1String("accountToEdit")) {
            // Editing uses the same view model as adding; only accountToEdit distinguishes them,
            // and the other inputs stay at their defaults.
            AddAccountInputs in;
            in.accountToEdit = s->presentation()->accountToEdit();
            m_editor = new AddAccountViewModel(*context, in, this);
        } else if (name == QLatin1String("accountForDiscrepancy") && s->presentation()->accountForDiscrepancy())
            m_editor = new BalanceDiscrepancyDetectorViewModel(s->engine(), *context, s->presentation()->accountForDiscrepancy(), this);
        else if (name == QLatin1String("transactionDetail") && s->details()->selectedTransaction())
            m_editor = new TransactionDetailViewModel(*context, s->details()->selectedTransaction(), std::nullopt, this);
        else if (name == QLatin1String("occurrenceDetail") && s->details()->selectedVirtualTransactionForDetail())
            m_editor = new TransactionDetailViewModel(*context, s->details()->selectedVirtualTransactionForDetail()->originalTransaction,
                s->details()->selectedVirtualTransactionForDetail(), this);
        else if (name == QLatin1String("alertsModal"))
            m_editor = new AlertsModalModel(*s, this);
        else if (name == QLatin1String("ticketPreview"))
            m_editor = new TicketPreviewViewModel(*context, s->part<DashboardDocumentsController>()->parsedTransactions(), s->part<DashboardDocumentsController>()->parsedStoreName(), this);
        else if (name == QLatin1String("pendingWalletReviews"))
            m_editor = new PendingWalletReviewsViewModel(*context, this);
        else if (name == QLatin1String("statementPreview")) {
            // Built in a local so that the account's name and the card flag can be set through the
            // concrete type before the editor is published.
            auto* statement = new StatementPreviewViewModel(*context, s->part<DashboardDocumentsController>()->parsedStatementItems(),
                s->part<DashboardDocumentsController>()->statementTotalCargos(), s->part<DashboardDocumentsController>()->statementTotalAbonos(), this);
            statement->setStatementAccount(s->part<DashboardDocumentsController>()->statementAccountName(), s->part<DashboardDocumentsController>()->isCardStatement());
            m_editor = statement;
        } else if (name == QLatin1String("calculationExplanation"))
            m_editor = new CalculationExplanationViewModel(CalculationExplanationViewModel::inputsFrom(*s), this);
        else if (name == QLatin1String("movementsBreakdown") && s->details()->breakdownSheetType()) {
            auto* breakdown = new DashboardMovementsBreakdownSheetViewModel(*context,
                DashboardMovementsBreakdownSheetViewModel::inputsFrom(*s, *s->details()->breakdownSheetType()), this);
            // The services and the link to the screen are set before presentedSheetChanged, so the
            // sheet does not appear with a half-prepared model.
            breakdown->setServices(s->services());
            breakdown->followScreen(*s);
            m_editor = breakdown;
        }
    }
    if (m_editor) {
        // The editor closes itself after saving or cancelling.
        const QMetaObject* meta = m_editor->metaObject();
        // The editors are of different classes, so their properties are looked up by name. If a
        // class has no such property the index is -1, the QMetaProperty is invalid,
        // hasNotifySignal() is false and no connection is made.
        const QMetaProperty dismissed = meta->property(meta->indexOfProperty("isDismissed"));
        // The string must match the method's normalized signature, and the method must be known to
        // the meta-object system. Renaming it compiles without complaint but gives -1 here, and
        // editors would no longer close their sheet.
        const int slot = metaObject()->indexOfMethod("editorStateChanged()");
        if (dismissed.hasNotifySignal())
            connect(m_editor, dismissed.notifySignal(), this, metaObject()->method(slot));
        // Only later changes are reported through this connection; the flag starts as false
        // because dropEditor() reset it above.
        const QMetaProperty unsaved = meta->property(meta->indexOfProperty("hasUnsavedChanges"));
        if (unsaved.hasNotifySignal())
            connect(m_editor, unsaved.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfMethod("editorFormChanged()")));
    }
    // Emitted last, so a listener that reads the editor in response finds it built and connected.
    emit presentedSheetChanged();
}

void DashboardSheetsController::editorFormChanged()
{
    DashboardState* s = screen();
    // No editor, or one without this property, counts as having nothing unsaved, since an invalid
    // QVariant converts to false.
    const bool unsaved = m_editor && m_editor->property("hasUnsavedChanges").toBool();
    if (!s || s->presentation()->editorHasUnsavedChanges() == unsaved)
        return;
    s->presentation()->setEditorHasUnsavedChanges(unsaved);
}

void DashboardSheetsController::editorStateChanged()
{
    // The notify signal says only that the property changed, so the value is read back and the
    // sheet closes only on true.
    if (m_editor && m_editor->property("isDismissed").toBool())
        closePresented();
}

void DashboardSheetsController::dismissPresented(bool runCloseAction)
{
    if (m_presented.isEmpty())
        return;
    // The row is found before the name is cleared, since the recompute decision below still needs
    // it.
    const Row* r = row(m_presented);
    // Name, identity and editor are all cleared before the signal, so listeners see a consistent
    // empty state.
    m_presented.clear();
    m_presentedIdentity = QUuid();
    dropEditor();
    emit presentedSheetChanged();
    // The recompute waits until the sheet is gone, and is skipped for rows that do not ask for it.
    if (runCloseAction && r && r->recomputesOnClose && screen())
        screen()->calculateDerivedData();
}

void DashboardSheetsController::closePresented()
{
    if (m_presented.isEmpty())
        return;
    // A copy, because dismissPresented() empties m_presented.
    const QString name = m_presented;
    // Held while the request is withdrawn. Without it a signal from clearRequest() would start
    // refresh(), which would find the request gone, dismiss the sheet itself and perhaps present
    // the next one, which the dismissal below would then close.
    m_refreshing = true;
    clearRequest(name);
    dismissPresented(true);
    m_refreshing = false;
    // The guard is off by now, so this notification already starts a pass that can present the
    // next waiting sheet. The direct call that follows covers the case without a screen and
    // otherwise finds nothing left to do.
    if (screen())
        screen()->notifyPresentationChanged();
    refresh();
}

void DashboardSheetsController::chooseTicketSource(const QString& source)
{
    DashboardState* s = screen();
    // A choice counts only while the options are on show, so a repeated tap that arrives after
    // they closed is ignored.
    if (!s || m_presented != QLatin1String("ticketOptions"))
        return;
    static const QStringList pickers { QStringLiteral("camera"), QStringLiteral("photoLibrary"),
        QStringLiteral("documentPicker"), QStringLiteral("statementDocumentPicker") };
    // An unknown source leaves the options open, because this test comes before they are closed.
    if (!pickers.contains(source))
        return;
    // The options close first, so the picker is the next presentation.
    closePresented();
    s->part<DashboardDocumentsController>()->openPicker(source);
}

void DashboardSheetsController::dropEditor()
{
    // Deletion is deferred because the editor may be the one emitting the signal that led here,
    // through editorStateChanged() and closePresented(); deleting it directly would destroy it
    // inside its own call.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    // Reset even when there was no editor, so the screen does not go on reporting unsaved changes
    // for a form that no longer exists.
    if (DashboardState* s = screen())
        s->presentation()->setEditorHasUnsavedChanges(false);
}

#include "moc_DashboardSheetsController.cpp"
