/*
 * Supplies the home screen's action buttons with the simulation flag, the bell count and the
 * entries of the add menu, and carries out what is chosen. The flag and the count are stored and
 * updated by refresh, while the menu is built anew on each read. A chosen entry comes back as its
 * action text, which chooseMenuEntry tries as a movement type, then as a document picker, then as
 * account creation. Sheets are opened by setting a value on the presentation and then notifying
 * the screen.
 */
#include "Views/Home/Controls/DashboardActionsController.h"

#include <QVariantMap>

#include "Language/LocalizationManager.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The kind key tells the menu's reader how to treat a map: an item and a submenu carry a title and
// an icon, a separator has nothing but its kind.
QVariantMap entry(const QString& action, const QString& title, const QString& icon)
{
    return { { QStringLiteral("kind"), QStringLiteral("item") }, { QStringLiteral("action"), action },
        { QStringLiteral("title"), title }, { QStringLiteral("icon"), icon } };
}

QVariantMap separator()
{
    return { { QStringLiteral("kind"), QStringLiteral("separator") } };
}

} // namespace

DashboardActionsController::DashboardActionsController(QObject* parent)
    : DashboardSection(parent)
{
    // No list is stored, so the signal is enough: the next read builds the titles again through
    // loc.
    ServicesLookup::followLanguage(*this, [this] { emit menuEntriesChanged(); });
}

void DashboardActionsController::screenAttached(DashboardState* screen)
{
    if (screen) {
        connect(&screen->simulation(), &SimulationEnvironment::changed, this, &DashboardActionsController::refresh);
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::figuresChanged, &DashboardState::stateChanged })
            connect(screen, changed, this, &DashboardActionsController::refresh);
    }
    // Also runs when the screen is null, which turns the simulation flag off and sets the count to
    // 0.
    refresh();
}

void DashboardActionsController::refresh()
{
    DashboardState* s = screen();
    assign(m_simulationActive, s && s->simulation().isSimulationActive(), &DashboardActionsController::simulationActiveChanged);
    // A store change's recompute lists the bell's confirmations: the badge follows its figures.
    if (!s || !s->bellAwaitsRecompute())
        assign(m_bellCount, s ? s->bellCount() : 0, &DashboardActionsController::bellCountChanged);
}

DashboardAssistantController* DashboardActionsController::assistant() const
{
    // Looked up on each call and not kept, so the answer follows the screen attached at that
    // moment and is null without one.
    return screen() ? screen()->part<DashboardAssistantController>() : nullptr;
}

QVariantList DashboardActionsController::menuEntries() const
{
    const QVariantList ticket {
        entry(QStringLiteral("camera"), loc("Tomar Foto"), QStringLiteral("camera")),
        entry(QStringLiteral("photoLibrary"), loc("Elegir de Galería"), QStringLiteral("photo.on.rectangle")),
        entry(QStringLiteral("documentPicker"), loc("Elegir Archivo"), QStringLiteral("folder")),
    };
    QVariantMap scan = entry(QString(), loc("Escanear Ticket"), QStringLiteral("doc.viewfinder"));
    // insert replaces the value already under a key, so the "item" set by entry becomes "submenu".
    // The action stays empty because the choices are the nested items, each with its own action.
    scan.insert(QStringLiteral("kind"), QStringLiteral("submenu"));
    scan.insert(QStringLiteral("items"), ticket);
    return {
        entry(QStringLiteral("expense"), loc("Gasto"), QStringLiteral("minus.circle")),
        entry(QStringLiteral("income"), loc("Ingreso"), QStringLiteral("plus.circle")),
        entry(QStringLiteral("transfer"), loc("Transferencia"), QStringLiteral("arrow.left.arrow.right")),
        separator(),
        scan,
        entry(QStringLiteral("statementDocumentPicker"), loc("Cargar Estado de Cuenta"), QStringLiteral("doc.text")),
        separator(),
        entry(QStringLiteral("addAccount"), loc("Crear Cuenta"), QStringLiteral("creditcard.badge.plus")),
    };
}

void DashboardActionsController::openAlerts()
{
    if (!screen())
        return;
    // The flag is set before the notification, so a listener already finds it when it looks.
    screen()->presentation()->setShowingAlertsModal(true);
    screen()->notifyPresentationChanged();
}

void DashboardActionsController::openSimulation()
{
    if (!screen())
        return;
    screen()->presentation()->setShowSimulationSheet(true);
    screen()->notifyPresentationChanged();
}

void DashboardActionsController::chooseMenuEntry(const QString& action)
{
    DashboardState* s = screen();
    if (!s)
        return;
    // Stays empty for any text other than the three movement actions, which sends the choice on to
    // the pickers below. Example: "income" opens a prefilled movement and returns, while "camera"
    // goes on to openPicker.
    std::optional<TransactionType> type;
    if (action == QLatin1String("expense"))
        type = TransactionType::expense;
    else if (action == QLatin1String("income"))
        type = TransactionType::income;
    else if (action == QLatin1String("transfer"))
        type = TransactionType::transfer;
    if (type) {
        // A fresh prefill (new sheet) from the account on screen; no destination.
        TransactionConfig prefill;
        prefill.type = *type;
        // May be null, as when no single account is in front; the prefill then has no origin
        // account.
        prefill.originAccount = s->activeDashboardAccount();
        s->presentation()->setTransactionConfig(prefill);
        s->notifyPresentationChanged();
        return;
    }
    // The documents part is offered every remaining action and returns true for one it takes.
    // "addAccount" is tested only after it declines, and a text that matches nothing ends here
    // without effect.
    if (s->part<DashboardDocumentsController>()->openPicker(action))
        return;
    if (action == QLatin1String("addAccount")) {
        s->presentation()->setShowingAddAccount(true);
        s->notifyPresentationChanged();
    }
}

#include "moc_DashboardActionsController.cpp"
