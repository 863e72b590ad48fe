import QtQuick
import QtQuick.Window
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

// Components here are handed to loaders in other files, so they cannot be bound to this file
// (pragma ComponentBehavior: Bound); they reach this file's ids through its context.
// qmllint disable unqualified

// The one window: the tab view (rebuilt whenever the app language changes), the launch
// splash and the privacy cover above it, or the store error screen.
Window {
    id: window
    title: "Cofrelo"
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    color: Styling.windowBackgroundColor
    visible: true

    readonly property string languageIdentity: CofreloApp.languageIdentity
    onLanguageIdentityChanged: {
        if (rootLayer.active) {
            rootLayer.active = false
            rootLayer.active = true
        }
    }

    Loader {
        id: rootLayer
        objectName: "rootLayer"
        anchors.fill: parent
        active: CofreloApp.storeAvailable
        sourceComponent: MainTabView {
            rootComponents: [dashboardRoot, recurringRoot, objectivesRoot, assistantRoot, settingsRoot]
        }
        onLoaded: CofreloApp.rootAppeared()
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

    // Tab 3: the assistant's conversation.
    Component {
        id: assistantRoot
        AssistantChatTab {}
    }

    // Tab 4: settings; for now the data rows (backup, restore, cloud status, reset).
    Component {
        id: settingsRoot
        BackupSettingsRoot {
            viewModel: BackupSettingsRootModel {}
            accountsPage: accountsScreen
            categoriesPage: categoriesScreen
        }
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

    Loader {
        anchors.fill: parent
        active: !CofreloApp.storeAvailable && CofreloApp.storeErrorText !== ""
        sourceComponent: StoreErrorView {
            filePath: CofreloApp.storeFilePath
            errorText: CofreloApp.storeErrorText
        }
    }

    Loader {
        id: launchSplash
        objectName: "launchSplash"
        anchors.fill: parent
        z: 999
        property bool shown: CofreloApp.isShowingSplash
        active: shown || opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
        sourceComponent: SplashScreenView {
            autoDismiss: true
            isShowing: CofreloApp.isShowingSplash
            onDismissRequested: CofreloApp.isShowingSplash = false
        }
    }

    Loader {
        id: privacyCover
        objectName: "privacyCover"
        anchors.fill: parent
        z: 999
        property bool shown: CofreloApp.privacyCoverShown
        active: shown || opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        sourceComponent: SplashScreenView {
            autoDismiss: false
            isShowing: CofreloApp.privacyCoverShown
            onDismissRequested: CofreloApp.dismissPrivacyCover()
        }
    }

    Component.onCompleted: CofreloApp.attachWindow(window)

    Connections {
        target: CofreloApp
        function onActivationRequested() {
            window.show()
            window.raise()
            window.requestActivate()
        }
    }
}
