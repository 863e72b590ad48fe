#pragma once

#include <array>
#include <vector>

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"
#include "UI/HexColor.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class AssistantInputState;
class PrivacyManager;
struct ShellServices;

// The root tab view: five icon-only tabs (0 home, 1 recurring commitments, 2 objectives,
// 3 assistant chats, 4 settings), the reset of a tab to its root, the routing of links,
// search results and in-process notifications to a tab, and the state of the assistant
// layer drawn above the tabs. A new instance starts on tab 0 (a language change makes one).
class MainTabViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool isHomeTabActive READ isHomeTabActive NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList builtTabs READ builtTabs NOTIFY builtTabsChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool darkAppearance READ darkAppearance NOTIFY appThemeColorChanged)
    Q_PROPERTY(QColor tabBarTint READ tabBarTint NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding NOTIFY onboardingChanged)
    Q_PROPERTY(bool showingOnboarding READ showingOnboarding WRITE setShowingOnboarding NOTIFY onboardingChanged)
    Q_PROPERTY(double floatingChatDragOffset READ floatingChatDragOffset WRITE setFloatingChatDragOffset NOTIFY dragChanged)
    Q_PROPERTY(double dragProgress READ dragProgress NOTIFY dragChanged)
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY dragChanged)
    Q_PROPERTY(double chatDimmerOpacity READ chatDimmerOpacity NOTIFY dragChanged)
    Q_PROPERTY(bool assistantLayerPresent READ assistantLayerPresent NOTIFY assistantChanged)
    Q_PROPERTY(bool floatingChatShown READ floatingChatShown NOTIFY assistantChanged)
    Q_PROPERTY(QString dimmer READ dimmer NOTIFY assistantChanged)
    Q_PROPERTY(bool compactAccessoryVisible READ compactAccessoryVisible NOTIFY assistantChanged)
    Q_PROPERTY(double inputStackOffset READ inputStackOffset NOTIFY assistantChanged)
    Q_PROPERTY(bool inputAboveTabBar READ inputAboveTabBar NOTIFY assistantChanged)
public:
    static constexpr int tabCount = 5;
    static constexpr int assistantTab = 3;
    static constexpr double dismissThreshold = 200;
    static constexpr double typingDimmerDragDistance = 15;
    static constexpr double defaultKeyboardAnimation = 0.25;

    // Created by QML: observes the message board and follows the assistant input of the QML engine
    // that made it.
    explicit MainTabViewModel(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    MainTabViewModel(NotificationCenter& board, AssistantInputState& input, QObject* parent = nullptr);
    ~MainTabViewModel() override;

    // The services this tab view calls; those of its QML engine's app object unless set (tests set their own,
    // which must outlive this object).
    void setServices(const ShellServices* services) { m_services = services; }
    // The privacy manager a tab change calibrates; the one of its QML engine's services when none
    // is handed.
    void setPrivacy(PrivacyManager* privacy) { m_privacy = privacy; }

    static QString resetNotificationName(int tab);

    int selectedTab() const { return m_selectedTab; }
    // A direct assignment (router, notification handlers, expand): no reset post and no
    // screen context, but the tab-change handler runs when the value changes.
    void setSelectedTab(int tab);
    bool isHomeTabActive() const { return m_selectedTab == 0; }
    QVariantList tabs() const;

    // Whether each tab's root screen is built (a bool per tab): the selected tab's at once, a
    // tab's when it is first selected, every tab's after buildRemainingTabs().
    QVariantList builtTabs() const;
    // Every tab not built yet, at once (a rebuilt tab view).
    void buildRemainingTabs();
    // The first tab not built yet; false when every tab was built already. The launch builds
    // them one a frame once the splash has gone.
    bool buildNextTab();

    QString appThemeColor() const;
    // The appearance the screens draw for (the styling toolkit's choice).
    bool darkAppearance() const;
    QColor tabBarTint() const;

    bool hasCompletedOnboarding() const;
    bool showingOnboarding() const { return m_showingOnboarding; }
    void setShowingOnboarding(bool showing);

    double floatingChatDragOffset() const { return m_dragOffset; }
    void setFloatingChatDragOffset(double offset);
    double dragProgress() const;
    double contentOpacity() const { return 1.0 - 0.65 * dragProgress(); }
    double chatDimmerOpacity() const { return 0.6 * (1.0 - dragProgress()); }

    bool assistantLayerPresent() const;
    bool floatingChatShown() const;
    // "chat", "typing" or "none".
    QString dimmer() const;
    bool compactAccessoryVisible() const;
    double inputStackOffset() const;
    // The raised input inside a conversation, where no dimmer covers the tab bar: it takes the
    // bar's accessory place, above the tab buttons, so that they stay where they are drawn.
    bool inputAboveTabBar() const;

    // A tap on a tab item (the tab view's selection binding).
    Q_INVOKABLE void selectTab(int index);
    void triggerTabResetToRoot(int tab);
    void updateScreenContextForTab(int tab);

    // The deep-link router. False (and nothing changes) for a link that does not hold.
    Q_INVOKABLE bool handleIncomingUrl(const QString& link);
    // A tapped result of the system search, by its item identifier.
    Q_INVOKABLE bool handleSearchResult(const QString& identifier);

    // Each time the tab view comes on screen.
    Q_INVOKABLE void appeared();
    // The onboarding cover's end: marks it completed and closes the cover.
    Q_INVOKABLE void completeOnboarding();

    // The dimmers' keyboard-dismiss action, and the typing dimmer's drag.
    Q_INVOKABLE void dismissAssistantKeyboard();
    Q_INVOKABLE void typingDimmerDragged(double translationY);
    // The floating chat's close and expand actions.
    Q_INVOKABLE void closeFloatingChat();
    Q_INVOKABLE void expandFloatingChat();
    // The system keyboard is going down; `userInfo` may carry the animation duration.
    void handleKeyboardWillHide(const QVariantMap& userInfo);

signals:
    void selectedTabChanged();
    void builtTabsChanged();
    void appThemeColorChanged();
    void onboardingChanged();
    void dragChanged();
    void assistantChanged();
    // Text editing must end wherever it is in progress.
    void endEditingRequested();
    // isKeyboardActive went false after a keyboard hide; the layer leaves over `seconds`.
    void keyboardHideAnimated(double seconds);

private:
    void followInput(AssistantInputState& input);
    const ShellServices& services() const;
    void tabChanged(int tab);
    void markBuilt(int tab);
    void observeBoard(NotificationCenter& board);
    void observe(const QString& name, void (MainTabViewModel::*handler)(const Notification&));
    void onOpenAccountFromWidget(const Notification& n);
    void onOpenObjectiveFromSpotlight(const Notification& n);
    void onOpenAIChatSession(const Notification& n);
    void onSelectHome(const Notification& n);
    void onShowOnboarding(const Notification& n);
    void onRequestShowHomeTutorial(const Notification& n);
    void onWillResignActive(const Notification& n);
    void onKeyboardWillHide(const Notification& n);
    void followSettings(AppSettings& settings);

    // The settings handed to it or a parent, else its QML engine's, followed from their first read.
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    AssistantInputState* m_assistant = nullptr;
    const ShellServices* m_services = nullptr;
    PrivacyManager* m_privacy = nullptr;
    int m_selectedTab = 0;
    std::array<bool, tabCount> m_built { true, false, false, false, false };
    bool m_showingOnboarding = false;
    double m_dragOffset = 0;
    NotificationCenter* m_board = nullptr;
    std::vector<ObserverToken> m_observers;
};

// The tab bar's tint: the theme accent for the appearance; a fixed grey for text that is not
// a hex colour of 3, 6 or 8 digits.
QColor adaptiveTabBarColor(const QString& hex, ColorScheme scheme);
