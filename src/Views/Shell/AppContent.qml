import QtQuick
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Shell
import Cofrelo.Recurring
import Cofrelo.Objectives
import Cofrelo.Assistant
import Cofrelo.Backup
import Cofrelo.Simulation
import Cofrelo.Accounts
import Cofrelo.AccountDetail
import Cofrelo.Categories
import Cofrelo.Onboarding
import Cofrelo.Review
import Cofrelo.Settings

// Components here are handed to loaders in other files, so they cannot be bound to this file
// (pragma ComponentBehavior: Bound); they reach this file's ids through its context.
// qmllint disable unqualified

// The window's content over the open store: the tab view and each tab's root screen. A file of
// its own, so that the window and its splash come up before the screens' modules are loaded.
MainTabView {
    id: content
    rootComponents: [dashboardRoot, recurringRoot, objectivesRoot, assistantRoot, settingsRoot]
    onboardingComponent: onboarding
    compactAccessoryComponent: assistantAccessory
    floatingChatComponent: floatingChat
    inputBarComponent: elevatedInput

    // The assistant bar over the tab bar on every tab; compact while the home screen asks.
    Component {
        id: assistantAccessory
        Item {
            implicitHeight: accessoryBar.height + 6
            TabBarAIAccessoryBar {
                id: accessoryBar
                x: 16
                width: parent.width - 32
                isInline: AssistantInputState.isForceInline
            }
        }
    }
    // The raised input in which a prompt is typed.
    Component {
        id: elevatedInput
        ElevatedAIInputBar {}
    }
    // The floating conversation; the tab view moves and fades it by its drag.
    Component {
        id: floatingChat
        FloatingAIChatOverlayView {
            dragOffset: content.model.floatingChatDragOffset
            onOffsetRequested: offset => {
                floatingChatSpring.stop()
                content.model.floatingChatDragOffset = offset
            }
            onSpringBackRequested: floatingChatSpring.start()
            onExpandRequested: content.model.expandFloatingChat()
            onCloseRequested: content.model.closeFloatingChat()
        }
    }
    NumberAnimation {
        id: floatingChatSpring
        target: content.model
        property: "floatingChatDragOffset"
        to: 0
        duration: 350
        easing.type: Easing.OutBack
        easing.overshoot: 0.6
    }

    // The first-run cover; it closes only when the person finishes or skips it.
    Component {
        id: onboarding
        OnboardingCarouselView {
            onFinished: content.model.completeOnboarding()
        }
    }

    // Tab 0: the home screen over the app's main context.
    Component {
        id: dashboardRoot
        FinanceDashboardView {
            id: dashboard
            viewModel: FinanceDashboardViewModel {
                onRecomputed: CofreloApp.homeFiguresApplied()
            }
            isTabActive: AssistantInputState.currentTab === 0
            simulationSheetComponent: Component { PaymentSimulationSheet { screen: dashboard.viewModel } }
        }
    }

    // Tab 1: the recurring commitments.
    Component {
        id: recurringRoot
        RecurringTransactionsView {
            viewModel: RecurringTransactionsViewModel {}
        }
    }

    // Tab 2: the savings objectives.
    Component {
        id: objectivesRoot
        ObjectivesListView {
            viewModel: ObjectivesListViewModel {}
        }
    }

    // Tab 3: the assistant's conversations.
    Component {
        id: assistantRoot
        AIChatListView {}
    }

    // Tab 4: the settings list, in its own stack.
    Component {
        id: settingsRoot
        FinanceSettingsView {
            accountsPage: accountsScreen
            categoriesPage: categoriesScreen
            appearancePage: appearanceScreen
            dataBackupPage: dataBackupScreen
            linkedCardsPage: walletSettingsScreen
            morePage: moreScreen
        }
    }

    // "Más" (from settings): the categories and, again, the settings list.
    Component {
        id: moreScreen
        MoreView {
            categoriesPage: categoriesScreen
            settingsPage: settingsFromMore
        }
    }
    Component {
        id: settingsFromMore
        FinanceSettingsView {
            accountsPage: accountsScreen
            categoriesPage: categoriesScreen
            appearancePage: appearanceScreen
            dataBackupPage: dataBackupScreen
            linkedCardsPage: walletSettingsScreen
        }
    }

    // The Wallet card links and merchant rules (from settings).
    Component {
        id: walletSettingsScreen
        LinkedCardsSettingsView {}
    }

    // "Datos y Respaldo" (from settings).
    Component {
        id: dataBackupScreen
        DataBackupSettingsView {}
    }

    // The appearance screen (from settings).
    Component {
        id: appearanceScreen
        AppearanceSettingsView {}
    }

    // The accounts screen (from settings) and, from its rows, one account's month.
    Component {
        id: accountsScreen
        AccountsListView {
            accountDetailPage: accountMonthScreen
        }
    }
    // The categories screen (from settings).
    Component {
        id: categoriesScreen
        CategoriesListView {}
    }
    Component {
        id: accountMonthScreen
        AccountDetailView {
            property real selectedMonthSeconds: 0
            month: selectedMonthSeconds
        }
    }
}
