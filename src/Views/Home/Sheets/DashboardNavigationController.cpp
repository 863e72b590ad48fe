/*
 * Turns notifications, application state and the screen's own signals into changes on the attached
 * screen, and re-emits its changes as the signals the toolbar, destinations and sheets bind to.
 * Attaching a screen registers the receivers and records a baseline of three flags. Later changes
 * to those flags queue one check, which compares them with the baseline and reacts to gained
 * search focus or to the last pushed screen closing. Receivers that open a detail first dismiss to
 * the home screen, then open it through the replaceable scheduler and look the object up again
 * when the step runs.
 */
#include "Views/Home/Sheets/DashboardNavigationController.h"

#include <cmath>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "Engine/Cards/CardStatement.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AppLinkParser.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardState.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// A text object, or a text user-info entry under `key` when the object is absent or not text.
std::optional<QString> textPayload(const Notification& notification, const QString& key)
{
    if (notification.object.typeId() == QMetaType::QString)
        return notification.object.toString();
    // An object of another type does not end the search: the user-info entry is still tried, and
    // it too must be text.
    const QVariant value = notification.userInfo.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<QUuid> uuidOf(const QString& text)
{
    // 36 characters is the hyphenated form without braces; the 38-character braced form is refused
    // here before any parsing.
    if (text.size() != 36)
        return std::nullopt;
    return Text::parseUuid(text);
}

bool isNumber(const QVariant& value)
{
    // Text is not converted, so a timestamp sent as "1700000000" is not a number here, and neither
    // is a bool.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

DashboardNavigationController::DashboardNavigationController(QObject* parent)
    : DashboardSection(parent)
{
    // Passing `this` as the timer's context drops a pending step when the controller is destroyed,
    // so the steps may capture it.
    m_scheduler = [this](int ms, std::function<void()> step) { QTimer::singleShot(ms, this, std::move(step)); };

    // Without a GUI application the cast gives null and m_appState stays at its active default.
    // With one, the real state is read before connecting, so the first change is compared with
    // what the application was actually in.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appState = QGuiApplication::applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &DashboardNavigationController::applicationStateChanged);
    }
}

DashboardNavigationController::~DashboardNavigationController() = default;

void DashboardNavigationController::setScheduler(Scheduler scheduler)
{
    // Affects steps scheduled from now on; those already given to the previous scheduler stay
    // there. An empty function must not be passed, since later() calls it unchecked.
    m_scheduler = std::move(scheduler);
}

void DashboardNavigationController::later(int milliseconds, std::function<void()> step)
{
    m_scheduler(milliseconds, std::move(step));
}

void DashboardNavigationController::screenAttached(DashboardState* screen)
{
    m_checkQueued = false;
    // The baseline is taken from the screen being attached, so a flag that is already on does not
    // count as a change. A check still queued from an earlier screen may run after this, but it
    // then compares against this new baseline.
    m_seen = seen();
    m_tokens.clear();
    // Detaching leaves m_board as it was, which lets executeAssistantCommand still post its
    // finished notification while no screen is attached, provided the board itself exists.
    if (!screen)
        return;
    // The notifications that steer the screen come through its message board.
    m_board = &screen->messageBoard();
    NotificationCenter& center = *m_board;
    m_tokens.push_back(center.addObserver(ShellNotifications::openBudgetsFromWidget, [this](const Notification&) { openBudgets(); }));
    m_tokens.push_back(center.addObserver(ShellNotifications::openTDCPaymentBreakdown, [this](const Notification& n) { openPaymentBreakdown(n); }));
    m_tokens.push_back(center.addObserver(ShellNotifications::openTransactionDetail, [this](const Notification& n) { openTransactionDetail(n); }));
    m_tokens.push_back(center.addObserver(ShellNotifications::executeAIAssistantCommand, [this](const Notification& n) { executeAssistantCommand(n); }));
    m_tokens.push_back(center.addObserver(ShellNotifications::sendFloatingChatMessage,
        [this](const Notification& n) { sendFloatingChatMessage(n); }));
    connect(screen, &DashboardState::stateChanged, this, [this] {
        emit toolbarChanged();
        emit editorBackdropChanged();
    });
    connect(screen->frame(), &DashboardFrameState::horizontalChanged, this, &DashboardNavigationController::toolbarChanged);
    connect(screen->frame(), &DashboardFrameState::showExpandedCardsChanged, this, &DashboardNavigationController::accountViewChanged);
    connect(screen, &DashboardState::carouselChanged, this, &DashboardNavigationController::accountViewChanged);
    connect(screen, &DashboardState::recomputed, this, &DashboardNavigationController::accountViewChanged);
    // One signal stands for every presentation flag, so all the properties derived from those
    // flags are announced together, whichever one moved.
    connect(screen, &DashboardState::presentationChanged, this, [this] {
        emit destinationsChanged();
        emit simulationSheetChanged();
        emit editorBackdropChanged();
        queueObserverCheck();
    });
    // Budgets have a change signal of their own, which is why setShowingBudgets does not call
    // notifyPresentationChanged as the other setters do.
    connect(screen->presentation(), &DashboardPresentationController::showingBudgetsChanged, this, [this] {
        emit destinationsChanged();
        queueObserverCheck();
    });
    connect(screen, &DashboardState::periodChanged, this, &DashboardNavigationController::destinationsChanged);
    connect(screen->search(), &DashboardSearchState::searchFocusedChanged, this, &DashboardNavigationController::queueObserverCheck);
}

// --- Toolbar ---

QString DashboardNavigationController::toolbarTitle() const
{
    if (!screen())
        return {};
    // Expanded cards win over a sticky header when both hold.
    if (screen()->frame()->showExpandedCards())
        return loc(QStringLiteral("Cuentas"));
    if (screen()->frame()->isHeaderSticky())
        return loc(QStringLiteral("Movimientos"));
    return {};
}

bool DashboardNavigationController::showsMainToolbar() const
{
    return screen() && !screen()->frame()->showExpandedCards();
}

bool DashboardNavigationController::showsExpandedCardsButtons() const
{
    return screen() && screen()->frame()->showExpandedCards();
}

bool DashboardNavigationController::isHorizontal() const
{
    return screen() && screen()->frame()->isHorizontal();
}

bool DashboardNavigationController::showsAccountView() const
{
    return screen() && screen()->showsAccountView();
}

void DashboardNavigationController::collapseCards()
{
    if (screen())
        screen()->showAllAccounts();
}

void DashboardNavigationController::addAccount()
{
    if (!screen())
        return;
    screen()->presentation()->setShowingAddAccount(true);
    screen()->notifyPresentationChanged();
}

void DashboardNavigationController::containerMeasured(double width, double height)
{
    // A non-finite size leaves the orientation as it is, and the frame is written only when the
    // orientation differs, for example when 800 by 600 becomes 600 by 800.
    if (!screen() || !std::isfinite(width) || !std::isfinite(height))
        return;
    const bool landscape = width > height;
    if (isHorizontal() != landscape)
        screen()->frame()->setHorizontal(landscape);
}

// --- Destinations and sheets ---

bool DashboardNavigationController::showingCategoryExpenses() const
{
    return screen() && screen()->presentation()->showingCategoryExpenses();
}

void DashboardNavigationController::setShowingCategoryExpenses(bool showing)
{
    // Writing the value already held stops here, so a binding that writes back what it just read
    // does not cause another round of notifications.
    if (!screen() || screen()->presentation()->showingCategoryExpenses() == showing)
        return;
    screen()->presentation()->setShowingCategoryExpenses(showing);
    screen()->notifyPresentationChanged();
}

bool DashboardNavigationController::showingBudgets() const
{
    return screen() && screen()->presentation()->showingBudgets();
}

void DashboardNavigationController::setShowingBudgets(bool showing)
{
    if (screen())
        screen()->presentation()->setShowingBudgets(showing);
}

bool DashboardNavigationController::showSimulationSheet() const
{
    return screen() && screen()->presentation()->showSimulationSheet();
}

void DashboardNavigationController::setShowSimulationSheet(bool showing)
{
    if (!screen() || screen()->presentation()->showSimulationSheet() == showing)
        return;
    screen()->presentation()->setShowSimulationSheet(showing);
    screen()->notifyPresentationChanged();
}

bool DashboardNavigationController::showsEditorBackdrop() const
{
    return screen() && screen()->presentation()->transactionConfig().has_value();
}

double DashboardNavigationController::selectedMonthSeconds() const
{
    return screen() ? screen()->selectedMonthSeconds() : 0;
}

QList<FinanceAccount*> DashboardNavigationController::simulationCards() const
{
    return screen() ? DashboardDerived::simulationCards(screen()->allAccounts()) : QList<FinanceAccount*> {};
}

// --- Observers ---

DashboardNavigationController::Seen DashboardNavigationController::seen() const
{
    // Without a screen every flag reads false.
    Seen s;
    if (!screen())
        return s;
    s.searchFocused = screen()->search()->isSearchFocused();
    s.categoryExpenses = screen()->presentation()->showingCategoryExpenses();
    s.budgets = screen()->presentation()->showingBudgets();
    return s;
}

void DashboardNavigationController::queueObserverCheck()
{
    // Several changes made in one go share a single check. The check is queued rather than direct,
    // so it sees the flags after the whole change and not halfway through it.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(this, [this] { checkObservers(); }, Qt::QueuedConnection);
}

void DashboardNavigationController::checkObservers()
{
    // The mark is cleared before the reactions run, because those reactions can change the same
    // flags and must be able to queue a further check.
    m_checkQueued = false;
    if (!screen())
        return;
    const Seen now = seen();
    const Seen old = m_seen;
    // Stored before the reactions for the same reason: a check they cause has to compare against
    // this state and not the older one.
    m_seen = now;
    if (now.searchFocused != old.searchFocused && now.searchFocused)
        searchFocusGained();
    // Home is reached only when neither pushed screen remains. If both closed since the last
    // check, the first branch alone runs, so the return is reported once.
    if (now.categoryExpenses != old.categoryExpenses && !now.categoryExpenses && !now.budgets)
        returnedToHome();
    else if (now.budgets != old.budgets && !now.budgets && !now.categoryExpenses)
        returnedToHome();
}

void DashboardNavigationController::searchFocusGained()
{
    DashboardState* s = screen();
    // The search works on the movements' list, so the cards' lists close; the white section is
    // expanded only in portrait. The focus is then set a second time after
    // searchFocusReassertDelayMs.
    s->frame()->setShowExpandedCards(false);
    if (!s->frame()->isWhiteSectionExpanded() && !isHorizontal())
        s->frame()->setWhiteSectionExpanded(true);
    later(searchFocusReassertDelayMs, [this] {
        // Only while the search is still on: a search cancelled meanwhile stays closed.
        if (screen() && screen()->search()->isSearchActive())
            screen()->search()->setSearchFocused(true);
    });
}

void DashboardNavigationController::returnedToHome()
{
    // Only checkObservers calls this, after it has tested the screen. The context is refreshed
    // before the signal, so whoever handles returnedHome already finds the new description.
    DashboardScreenContext::updateDashboardScreenContext(screen()->assistantInput(), *screen());
    emit returnedHome();
}

void DashboardNavigationController::setAIInputFocused(bool focused)
{
    // An unchanged value returns before stateChanged is emitted, which matters because that signal
    // makes the toolbar and the backdrop re-evaluate.
    if (!screen() || screen()->part<DashboardAssistantController>()->isAIInputFocused() == focused)
        return;
    DashboardAssistantController* assistant = screen()->part<DashboardAssistantController>();
    assistant->setAIInputFocused(focused);
    // Losing the focus also switches the rainbow off and closes the keyboard input if it is still
    // showing; gaining it touches neither.
    if (!focused) {
        assistant->setKeyboardRainbowVisible(false);
        if (assistant->showingAIKeyboardInput())
            assistant->dismissAIKeyboard();
    }
    emit screen()->stateChanged();
}

// --- Receivers ---

void DashboardNavigationController::applicationStateChanged(Qt::ApplicationState state)
{
    // Only the step out of the active state counts. Going active, inactive, suspended dismisses
    // the keyboard once, at the first step; going from inactive to hidden does nothing.
    const bool resigning = m_appState == Qt::ApplicationActive && state != Qt::ApplicationActive;
    m_appState = state;
    if (!resigning || !screen())
        return;
    screen()->part<DashboardAssistantController>()->setKeyboardRainbowVisible(false);
    screen()->part<DashboardAssistantController>()->dismissAIKeyboard();
    emit screen()->stateChanged();
}

void DashboardNavigationController::openBudgets()
{
    if (!screen())
        return;
    // Closing one and opening the other happen before the queued check runs. It finds
    // categoryExpenses gone from true to false but budgets true, so this is not taken for a return
    // to home.
    setShowingCategoryExpenses(false);
    screen()->presentation()->setShowingBudgets(true);
}

void DashboardNavigationController::openPaymentBreakdown(const Notification& notification)
{
    DashboardState* s = screen();
    if (!s)
        return;
    // The dismissal comes before the payload is examined, so a notification with a missing or
    // unknown account still leaves the person on the home screen.
    s->dismissToHomeDashboard();
    const QVariant idValue = notification.userInfo.value(QStringLiteral("accountId"));
    if (idValue.typeId() != QMetaType::QString)
        return;
    const auto id = uuidOf(idValue.toString());
    if (!id)
        return;
    FinanceAccount* card = nullptr;
    for (FinanceAccount* account : s->allAccounts()) {
        if (account->id == *id) {
            card = account;
            break;
        }
    }
    // Only a credit card has a statement.
    if (!card || card->type() != AccountType::credit)
        return;
    // The month shown on the screen is the default when the notification carries no numeric date.
    Date month = s->selectedMonth();
    // A date that is not a number counts as absent; a number outside the links' window opens nothing.
    if (const QVariant dateValue = notification.userInfo.value(QStringLiteral("dateTimestamp")); isNumber(dateValue)) {
        const double seconds = dateValue.toDouble();
        if (!std::isfinite(seconds) || seconds < 0 || seconds > AppLinkParser::latestLinkDate)
            return;
        month = Date::fromTimeIntervalSince1970(seconds);
    }
    // Computed now, with the simulation as it stands at this moment; the delayed step opens this
    // copy and does not recalculate.
    const TDCPaymentBreakdown breakdown
        = CardStatement::getCreditCardCutoffBreakdown(card, s->allTransactions(), month, false, &s->simulation());
    // The delayed step only compares the captured account pointer with the current accounts; it
    // does not read through it first.
    later(detailOpenDelayMs, [this, breakdown] {
        // The card may have been deleted meanwhile: then nothing opens.
        if (screen() && screen()->allAccounts().contains(breakdown.account))
            screen()->details()->setSelectedTDCPaymentBreakdown(breakdown);
    });
}

void DashboardNavigationController::openTransactionDetail(const Notification& notification)
{
    DashboardState* s = screen();
    if (!s)
        return;
    s->dismissToHomeDashboard();
    const auto text = textPayload(notification, QStringLiteral("id"));
    if (!text)
        return;
    const auto id = uuidOf(*text);
    if (!id)
        return;
    // Stored movements are searched before occurrences, so an id that belongs to a stored movement
    // opens that movement and not one of its repetitions. The text has to be a valid UUID for
    // either search to start.
    for (FinanceTransaction* movement : s->allTransactions()) {
        if (movement->id == *id) {
            later(detailOpenDelayMs, [this, movement] {
                if (screen() && screen()->allTransactions().contains(movement))
                    screen()->details()->setSelectedTransaction(movement);
            });
            return;
        }
    }
    // The first match ends the search. The occurrence is captured by value, and the step opens it
    // only if its original movement is still among the stored ones.
    for (const VirtualTransaction& occurrence : s->virtualTransactions()) {
        if (occurrence.id == *text || (occurrence.originalTransaction && occurrence.originalTransaction->id == *id)) {
            later(detailOpenDelayMs, [this, occurrence] {
                if (screen() && screen()->allTransactions().contains(occurrence.originalTransaction))
                    screen()->details()->selectOccurrenceForDetail(occurrence);
            });
            return;
        }
    }
}

void DashboardNavigationController::executeAssistantCommand(const Notification& notification)
{
    // The board the screen last attached gave; none before any, so nothing to answer on.
    const QPointer<NotificationCenter> board = m_board;
    if (!board)
        return;
    // Anything but text becomes an empty string, so it takes the same path as a blank command.
    const QString text = notification.object.typeId() == QMetaType::QString ? notification.object.toString() : QString();
    // An ignored command is still answered, so a sender waiting for the finished notification is
    // not left hanging.
    if (Text::trimmed(text).isEmpty() || !screen()) {
        board->post(ShellNotifications::aiAssistantCommandFinished);
        return;
    }
    // The command may finish after the screen or its board has gone, so the callback holds both
    // weakly. The finished notification needs only the board and is posted before the screen is
    // tested.
    QPointer<DashboardState> target = screen();
    target->commandRouter().handleVoiceCommand(*target, text, [target, board] {
        if (!board)
            return;
        board->post(ShellNotifications::aiAssistantCommandFinished);
        if (!target)
            return;
        // The tab changes only when the screen now has something to show for the command: one of
        // the three editors or the budgets.
        if (target->presentation()->transactionConfig() || target->presentation()->accountConfig() || target->presentation()->objectiveConfig() || target->presentation()->showingBudgets())
            board->post(ShellNotifications::switchToDashboardTab);
    });
}

void DashboardNavigationController::sendFloatingChatMessage(const Notification& notification)
{
    // Unlike an assistant command, a message ignored here is answered with no notification.
    if (!screen() || notification.object.typeId() != QMetaType::QString)
        return;
    const QString text = notification.object.toString();
    if (Text::trimmed(text).isEmpty())
        return;
    // The text is passed on untrimmed; trimming served only to detect a blank message.
    screen()->commandRouter().handleFloatingChatFollowUp(*screen(), text);
}

#include "moc_DashboardNavigationController.cpp"
