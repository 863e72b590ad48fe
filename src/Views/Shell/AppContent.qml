import QtQuick
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Shell
import Cofrelo.Assistant

// Components here are handed to loaders in other files, so they cannot be bound to this file
// (pragma ComponentBehavior: Bound); they reach this file's ids through its context.
// qmllint disable unqualified

// The window's content over the open store: the tab view and each tab's root screen. A file of
// its own, so that the window and its splash come up before the screens' modules are loaded.
MainTabView {
    id: content
    // The other tabs by their files' URLs: their screens' QML is compiled when the tab is built,
    // not with this file.
    rootComponents: [dashboardRoot, String(Qt.resolvedUrl("RecurringTabRoot.qml")), String(Qt.resolvedUrl("ObjectivesTabRoot.qml")),
        String(Qt.resolvedUrl("AssistantTabRoot.qml")), String(Qt.resolvedUrl("SettingsTabRoot.qml"))]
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
        Loader {
            id: onboardingLoader
            source: "OnboardingCover.qml"
            Connections {
                target: onboardingLoader.item
                function onFinished() { content.model.completeOnboarding() }
            }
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
            // Behind the onboarding's cover the home is not on show (its first tour waits).
            isTabActive: AssistantInputState.currentTab === 0 && !content.model.showingOnboarding
            holdOffscreenParts: CofreloApp.launchPending
            simulationSheetComponent: Component {
                Loader {
                    Component.onCompleted: setSource("DashboardSimulationSheet.qml", { "screen": dashboard.viewModel })
                }
            }
        }
    }
}
