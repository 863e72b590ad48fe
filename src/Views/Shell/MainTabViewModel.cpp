/*
 * Keeps the selected tab, the set of built tab screens and the values QML draws the assistant
 * layer from. Taps, links, search results and board notifications all end in setSelectedTab, which
 * marks the screen built and tells the assistant input and the privacy manager. Work for the
 * screen behind a tab is posted on the board after a delay, since that screen may only just have
 * been asked for. The board and the assistant input must be set, by classBegin or the constructor
 * that takes them, before a tab is changed. Most assistant values are computed on each read, and
 * assistantChanged makes QML read them again.
 */
#include "Views/Shell/MainTabViewModel.h"

#include <algorithm>

#include <QTimer>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "App/ShellServices.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/DeepLinkRouter.h"
#include "Views/Shell/ShellLogging.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ChatSessionObject.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/Styling.h"

namespace {

using namespace ShellNotifications;

// An entry's place in the table is its tab index, so the order must match resetNotificationName
// and the tab numbers used by the handlers.
struct TabInfo {
    const char* symbol;
    const char* title;
};
// Titles are the roots' own headings; the tab bar shows only the symbols.
constexpr TabInfo tabInfo[MainTabViewModel::tabCount] = {
    { "house.fill", "Inicio" },
    { "arrow.2.squarepath", "Compromisos" },
    { "target", "Objetivos" },
    { "message.fill", "Asistente" },
    { "gearshape.fill", "Ajustes" },
};

// Posts on `board` after `delayMs`, in order; holds only the values, never the view, and is
// dropped only when the board goes first.
void postLater(NotificationCenter& board, int delayMs, const QList<Notification>& posts)
{
    if (posts.isEmpty())
        return;
    // The board is the timer's context object, which is what makes capturing it by reference
    // sound: Qt drops the call if the board is destroyed. The list is captured by value.
    QTimer::singleShot(delayMs, &board, [&board, posts] {
        for (const auto& n : posts)
            board.post(n);
    });
}

} // namespace

MainTabViewModel::MainTabViewModel(QObject* parent)
    : QObject(parent)
{
    // An appearance change is reported as a theme colour change because darkAppearance and
    // tabBarTint share that notify signal.
    Styling::followAppearance(*this, [this] { emit appThemeColorChanged(); });
}

// Runs from the settings handle, not from a constructor. Both signals are forwarded as they are,
// and the getters read the settings afresh, so no copy can go stale.
void MainTabViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &MainTabViewModel::appThemeColorChanged);
    connect(&settings, &AppSettings::hasCompletedOnboardingChanged, this, &MainTabViewModel::onboardingChanged);
}

// For callers that hold the board and the input themselves. It does the same wiring as classBegin,
// so an object should go through one of the two: a second pass would register every handler again.
MainTabViewModel::MainTabViewModel(NotificationCenter& board, AssistantInputState& input, QObject* parent)
    : MainTabViewModel(parent)
{
    observeBoard(board);
    followInput(input);
}

// The QML engine calls this after construction and before it sets properties. The lookups need the
// engine this object belongs to, which the constructor does not have yet.
void MainTabViewModel::classBegin()
{
    observeBoard(ServicesLookup::messageBoard(this));
    followInput(AreaServicesHandle<AssistantInputState>(this).get());
}

void MainTabViewModel::followInput(AssistantInputState& input)
{
    m_assistant = &input;
    connect(m_assistant, &AssistantInputState::stateChanged, this, &MainTabViewModel::assistantChanged);
}

void MainTabViewModel::observeBoard(NotificationCenter& board)
{
    // Must come first: observe() registers on m_board.
    m_board = &board;
    observe(openAccountFromWidget, &MainTabViewModel::onOpenAccountFromWidget);
    // For the names tied to onSelectHome this class only brings the home tab forward. An overview
    // link posts three of them in a row; once tab 0 is selected the rest change nothing here.
    observe(openAccountFromSpotlight, &MainTabViewModel::onSelectHome);
    observe(openObjectiveFromSpotlight, &MainTabViewModel::onOpenObjectiveFromSpotlight);
    observe(openAIChatSession, &MainTabViewModel::onOpenAIChatSession);
    observe(dismissAccountDetail, &MainTabViewModel::onSelectHome);
    observe(setAccountingBasis, &MainTabViewModel::onSelectHome);
    observe(resetSelectedAccount, &MainTabViewModel::onSelectHome);
    observe(switchToDashboardTab, &MainTabViewModel::onSelectHome);
    observe(showOnboarding, &MainTabViewModel::onShowOnboarding);
    observe(requestShowHomeTutorial, &MainTabViewModel::onRequestShowHomeTutorial);
    observe(applicationWillResignActive, &MainTabViewModel::onWillResignActive);
    observe(keyboardWillHide, &MainTabViewModel::onKeyboardWillHide);
}

MainTabViewModel::~MainTabViewModel() = default;

void MainTabViewModel::observe(const QString& name, void (MainTabViewModel::*handler)(const Notification&))
{
    // The handler captures this object, so the token is kept in m_observers for as long as the
    // object lives.
    m_observers.push_back(m_board->addObserver(name, [this, handler](const Notification& n) { (this->*handler)(n); }));
}

QString MainTabViewModel::resetNotificationName(int tab)
{
    switch (tab) {
    case 0: return resetDashboardToRoot;
    case 1: return resetRecurringToRoot;
    case 2: return resetObjectivesToRoot;
    case 3: return resetAIChatToRoot;
    case 4: return resetSettingsToRoot;
    // An empty name makes triggerTabResetToRoot post nothing.
    default: return {};
    }
}

// The property is CONSTANT, so QML does not read it again: titles keep the language in force at
// the first read, and a language change needs a new instance.
QVariantList MainTabViewModel::tabs() const
{
    QVariantList list;
    for (int i = 0; i < tabCount; ++i)
        list.append(QVariantMap {
            { QStringLiteral("index"), i },
            { QStringLiteral("symbol"), QString::fromLatin1(tabInfo[i].symbol) },
            { QStringLiteral("title"), loc(QString::fromUtf8(tabInfo[i].title)) },
            { QStringLiteral("resetNotification"), resetNotificationName(i) },
        });
    return list;
}

QVariantList MainTabViewModel::builtTabs() const
{
    QVariantList list;
    for (bool built : m_built)
        list.append(built);
    return list;
}

// Needs a tab from 0 to 4, as the index is not checked here. Flags only go from false to true, so
// a built screen stays built.
void MainTabViewModel::markBuilt(int tab)
{
    if (m_built[size_t(tab)])
        return;
    m_built[size_t(tab)] = true;
    emit builtTabsChanged();
}

void MainTabViewModel::buildRemainingTabs()
{
    if (std::all_of(m_built.begin(), m_built.end(), [](bool built) { return built; }))
        return;
    // Filling the array at once gives one builtTabsChanged for all the tabs, where markBuilt would
    // emit one for each.
    m_built.fill(true);
    emit builtTabsChanged();
}

bool MainTabViewModel::buildNextTab()
{
    // Takes the lowest index still false. With tabs 0 and 3 built, successive calls build 1, 2 and
    // 4, and the next returns false.
    const auto next = std::find(m_built.begin(), m_built.end(), false);
    if (next == m_built.end())
        return false;
    markBuilt(int(next - m_built.begin()));
    return true;
}

void MainTabViewModel::setSelectedTab(int tab)
{
    if (tab < 0 || tab >= tabCount || tab == m_selectedTab)
        return;
    // floatingChatShown() depends on the selected tab, so it is read before the change and
    // compared after it. Going from tab 0 to 3 with a floating chat open can turn it from true to
    // false without any change in the input state, and QML would miss that without the extra
    // signal.
    const bool floatingWasShown = floatingChatShown();
    m_selectedTab = tab;
    emit selectedTabChanged();
    markBuilt(tab);
    if (floatingWasShown != floatingChatShown())
        emit assistantChanged();
    tabChanged(tab);
    // A tab change is an interaction the tilt rule calibrates on.
    (m_privacy ? *m_privacy : ServicesLookup::of(this).privacy()).userDidInteract();
}

const ShellServices& MainTabViewModel::services() const
{
    return m_services ? *m_services : CofreloApp::of(this).services();
}

// Runs only when the selected tab really changes. On the assistant tab the floating session is
// cleared, or the chat would show again on leaving that tab.
void MainTabViewModel::tabChanged(int tab)
{
    m_assistant->setCurrentTab(tab);
    emit endEditingRequested();
    m_assistant->dismissKeyboard();
    if (tab == assistantTab)
        m_assistant->clearFloatingChatSession();
}

void MainTabViewModel::selectTab(int index)
{
    m_assistant->setCurrentTab(index);
    // A tap on the tab already shown means "back to its root", and must be caught here because
    // setSelectedTab ignores an equal index.
    if (index == m_selectedTab) {
        triggerTabResetToRoot(index);
        return;
    }
    if (index < 0 || index >= tabCount)
        return;
    setSelectedTab(index);
    updateScreenContextForTab(index);
}

void MainTabViewModel::triggerTabResetToRoot(int tab)
{
    services().lightImpact();
    const QString name = resetNotificationName(tab);
    if (!name.isEmpty())
        m_board->post(name);
}

// Covers tabs 3 and 4 only; for the others the context is left as it was.
void MainTabViewModel::updateScreenContextForTab(int tab)
{
    // Fixed texts handed to the assistant as they stand.
    if (tab == 3)
        m_assistant->updateScreenContext(QStringLiteral("Asistente Financiero IA"), 3,
            QStringLiteral("El usuario está en la sección del Asistente ") + AppIdentity::name() + QStringLiteral(" IA y lista de conversaciones."));
    else if (tab == 4)
        m_assistant->updateScreenContext(QStringLiteral("Ajustes y Configuración"), 4,
            QStringLiteral("El usuario está en los Ajustes y Configuración general de la aplicación (moneda base, criterios contables, tema visual y privacidad)."));
}

QString MainTabViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

bool MainTabViewModel::darkAppearance() const
{
    return Styling::isDark(this);
}

QColor MainTabViewModel::tabBarTint() const
{
    return adaptiveTabBarColor(appThemeColor(), darkAppearance() ? ColorScheme::dark : ColorScheme::light);
}

QColor adaptiveTabBarColor(const QString& hex, ColorScheme scheme)
{
    if (!HexColor::read(hex).usable())
        return QColor(scheme == ColorScheme::dark ? QStringLiteral("#D1D5DB") : QStringLiteral("#3E4C5E"));
    return HexColor::adaptiveThemeAccent(hex, scheme);
}

bool MainTabViewModel::hasCompletedOnboarding() const
{
    return m_settings.get().hasCompletedOnboarding();
}

void MainTabViewModel::setShowingOnboarding(bool showing)
{
    if (m_showingOnboarding == showing)
        return;
    m_showingOnboarding = showing;
    emit onboardingChanged();
}

void MainTabViewModel::completeOnboarding()
{
    // Stored before the cover closes, so that whoever hears onboardingChanged from the next call
    // already reads it as completed.
    m_settings.get().setHasCompletedOnboarding(true);
    setShowingOnboarding(false);
}

void MainTabViewModel::setFloatingChatDragOffset(double offset)
{
    if (m_dragOffset == offset)
        return;
    m_dragOffset = offset;
    emit dragChanged();
}

double MainTabViewModel::dragProgress() const
{
    // Written as a negation so that NaN gives 0 too, like zero and negative offsets. An offset of
    // 50 gives 50 / 200 = 0.25, hence a content opacity of 0.8375 and a chat dimmer of 0.45; from
    // 200 on, progress stays at 1.
    if (!(m_dragOffset > 0))
        return 0;
    return std::min(1.0, m_dragOffset / dismissThreshold);
}

bool MainTabViewModel::assistantLayerPresent() const
{
    return m_assistant->isKeyboardActive() || m_assistant->hasFloatingChat();
}

bool MainTabViewModel::floatingChatShown() const
{
    return m_assistant->hasFloatingChat() && !m_assistant->isInsideChat() && m_selectedTab != assistantTab;
}

// The order decides: a floating chat on show wins over typing, and inside a conversation nothing
// is dimmed even with the keyboard up.
QString MainTabViewModel::dimmer() const
{
    if (!assistantLayerPresent())
        return QStringLiteral("none");
    if (floatingChatShown())
        return QStringLiteral("chat");
    if (!m_assistant->isInsideChat())
        return QStringLiteral("typing");
    return QStringLiteral("none");
}

bool MainTabViewModel::compactAccessoryVisible() const
{
    return !m_assistant->isKeyboardActive();
}

bool MainTabViewModel::inputAboveTabBar() const
{
    // With the keyboard active the layer is present, so "none" can only mean that the user is
    // inside a chat.
    return m_assistant->isKeyboardActive() && dimmer() == QLatin1String("none");
}

double MainTabViewModel::inputStackOffset() const
{
    return m_assistant->isKeyboardDismissing() ? 80 : 0;
}

bool MainTabViewModel::handleIncomingUrl(const QString& link)
{
    QString rejection;
    const auto route = DeepLinkRouter::route(link, &rejection);
    if (!route) {
        qCWarning(lcShell).noquote() << QStringLiteral("Link ignored (") + rejection + QStringLiteral("): ") + link.left(200);
        return false;
    }
    // The tab is selected first, so its screen is marked built before the delay starts to run.
    setSelectedTab(route->tab);
    postLater(*m_board, route->delayMs, route->posts);
    return true;
}

bool MainTabViewModel::handleSearchResult(const QString& identifier)
{
    QString id = identifier;
    // The bare "acc_" must stay last: tried earlier, it would cut "acc_pay_<uuid>" to
    // "pay_<uuid>", 40 characters long, and the size check below would refuse it. An identifier
    // without a prefix goes on unchanged.
    for (const char* prefix : { "acc_pay_", "acc_cut_", "acc_lim_", "acc_" }) {
        if (id.startsWith(QLatin1String(prefix))) {
            id = id.mid(qsizetype(qstrlen(prefix)));
            break;
        }
    }
    // 36 characters is a UUID with hyphens and no braces; other lengths are refused before
    // parsing.
    const auto uuid = id.size() == 36 ? Text::parseUuid(id) : std::nullopt;
    if (!uuid) {
        qCWarning(lcShell).noquote() << QStringLiteral("Search result ignored: not an account identifier: ") + identifier.left(200);
        return false;
    }
    setSelectedTab(0);
    postLater(*m_board, 500, { { openAccountFromSpotlight, Text::uuidString(*uuid), {} } });
    return true;
}

void MainTabViewModel::appeared()
{
    ThemeColorPresets::migrateDefaultThemeColor(m_settings.get());
    if (!hasCompletedOnboarding())
        setShowingOnboarding(true);
    // A new instance already stands on tab 0, and setSelectedTab(0) would return early, so the
    // assistant is told the current tab here.
    m_assistant->setCurrentTab(m_selectedTab);
}

void MainTabViewModel::dismissAssistantKeyboard()
{
    emit endEditingRequested();
    m_assistant->dismissKeyboard();
}

void MainTabViewModel::typingDimmerDragged(double translationY)
{
    // Strictly greater: a drag of 15 does nothing, 16 dismisses, and upward drags are negative and
    // never do.
    if (translationY > typingDimmerDragDistance)
        dismissAssistantKeyboard();
}

void MainTabViewModel::closeFloatingChat()
{
    m_assistant->clearFloatingChatSession();
    m_assistant->dismissKeyboard();
    // Without this the next floating chat would open with the opacities of the last drag.
    setFloatingChatDragOffset(0);
    emit endEditingRequested();
}

void MainTabViewModel::expandFloatingChat()
{
    // Session and id are read before the clear below, since they are needed for the post at the
    // end.
    const QVariant session = m_assistant->floatingChatSession();
    const QUuid id = m_assistant->floatingChatSessionId();
    m_assistant->clearFloatingChatSession();
    m_assistant->dismissKeyboard();
    setFloatingChatDragOffset(0);
    setSelectedTab(assistantTab);
    if (!session.isValid())
        return;
    // Comes back to onOpenAIChatSession after 100 ms, which posts the selection 100 and 280 ms
    // later: about 200 and 380 ms after the tap.
    postLater(*m_board, 100, { { openAIChatSession, session, { { QStringLiteral("sessionId"), QVariant::fromValue(id) } } } });
}

void MainTabViewModel::handleKeyboardWillHide(const QVariantMap& userInfo)
{
    // While a floating chat is open, a keyboard hide neither clears the active flag nor starts the
    // leaving animation.
    if (m_assistant->hasFloatingChat())
        return;
    double seconds = defaultKeyboardAnimation;
    const QVariant duration = userInfo.value(keyboardAnimationDurationKey);
    // Only a double is taken; an integer or a missing value leaves the default of 0.25 s.
    if (duration.typeId() == QMetaType::Double)
        seconds = duration.toDouble();
    // Emitted before the flag drops, so QML has the duration when the bindings that depend on the
    // flag change.
    emit keyboardHideAnimated(seconds);
    m_assistant->setKeyboardActive(false);
}

void MainTabViewModel::onKeyboardWillHide(const Notification& n)
{
    handleKeyboardWillHide(n.userInfo);
}

void MainTabViewModel::onOpenAccountFromWidget(const Notification& n)
{
    setSelectedTab(0);
    QString id;
    // The object is preferred and "accountId" in userInfo is the fallback. If neither holds a
    // non-empty string, only the tab changes.
    if (n.object.typeId() == QMetaType::QString)
        id = n.object.toString();
    else if (n.userInfo.value(QStringLiteral("accountId")).typeId() == QMetaType::QString)
        id = n.userInfo.value(QStringLiteral("accountId")).toString();
    if (!id.isEmpty())
        postLater(*m_board, 250, { { selectAccountInDashboard, id, {} } });
}

void MainTabViewModel::onOpenObjectiveFromSpotlight(const Notification& n)
{
    setSelectedTab(2);
    // Without a string id the notification just shows the objectives tab.
    if (n.object.typeId() != QMetaType::QString)
        return;
    const QString id = n.object.toString();
    if (!id.isEmpty())
        postLater(*m_board, 500, { { selectObjectiveFromSpotlight, id, {} } });
}

void MainTabViewModel::onOpenAIChatSession(const Notification& n)
{
    setSelectedTab(assistantTab);
    const auto sessionId = chatSessionIdOf(n.object);
    const QVariant infoId = n.userInfo.value(QStringLiteral("sessionId"));
    std::optional<QUuid> id;
    if (infoId.typeId() == QMetaType::QUuid)
        id = infoId.toUuid();
    else if (sessionId)
        id = sessionId;
    Notification follow;
    // An object that yields a session id is passed on itself; failing that, a QUuid from userInfo
    // goes out under the other name. With neither, the tab change is all that happens.
    if (sessionId)
        follow = { selectAIChatSession, n.object, {} };
    else if (id)
        follow = { selectAIChatSessionId, QVariant::fromValue(*id), {} };
    else
        return;
    // The same selection is posted twice, so its receiver must accept a repeat.
    postLater(*m_board, 100, { follow });
    postLater(*m_board, 280, { follow });
}

void MainTabViewModel::onSelectHome(const Notification&)
{
    setSelectedTab(0);
}

void MainTabViewModel::onShowOnboarding(const Notification&)
{
    setShowingOnboarding(true);
}

void MainTabViewModel::onRequestShowHomeTutorial(const Notification&)
{
    setSelectedTab(0);
    postLater(*m_board, 500, { { startHomeTutorial, {}, {} } });
}

void MainTabViewModel::onWillResignActive(const Notification&)
{
    services().syncToWatch();
}

#include "moc_MainTabViewModel.cpp"
