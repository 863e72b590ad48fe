import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Shell
import Cofrelo.Assistant

// Components here are handed to loaders in other files, so they cannot be bound to this file
// (pragma ComponentBehavior: Bound); they reach this file's ids through its context.
// qmllint disable unqualified

// The root of the window: five icon-only tabs, each a root screen with its own stack; the
// assistant layer (dimmer, floating chat, raised input bar) above the tabs; the onboarding
// cover. All decisions live in MainTabViewModel.
Item {
    id: root
    property alias model: tabModel
    // Filled in by the screens' own subsystems (a component or a file's URL per tab); a tab
    // without one shows its title.
    property var rootComponents: [null, null, null, null, null]
    property Component compactAccessoryComponent: null
    property Component floatingChatComponent: null
    property Component inputBarComponent: null
    property Component onboardingComponent: onboardingPlaceholder
    // Set once the home tab's root screen is on its stack.
    property bool homePlaced: false
    // The input method, held loosely typed: its declared QML type does not list hide().
    readonly property var inputMethod: Qt.inputMethod

    MainTabViewModel { id: tabModel }

    Connections {
        target: tabModel
        function onEndEditingRequested() {
            root.inputMethod.hide()
            root.forceActiveFocus()
        }
    }

    StackLayout {
        id: pages
        objectName: "tabPages"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: tabBar.top
        // A page's content ends above the bars: nothing of it is drawn behind them, except a
        // home tutorial's dimmer, which covers the bars too.
        clip: !TabBarVisibility.behindTutorial
        currentIndex: tabModel.selectedTab

        // A tab's root is built when the tab is first shown; the others come in the background
        // once the home screen is drawn, and at once when the tab is picked while they load.
        // Every page has the size of the one shown (the layout sizes only that one): a tab built
        // while hidden is then built at the size it is shown at, and its first visit lays out
        // nothing again.
        Repeater {
            model: tabModel.tabs
            Loader {
                id: tabLoader
                required property var modelData
                width: pages.width
                height: pages.height
                active: tabModel.builtTabs[modelData.index]
                asynchronous: tabModel.selectedTab !== modelData.index
                sourceComponent: TabRootView {
                    objectName: "tabRoot" + tabLoader.modelData.index
                    title: tabLoader.modelData.title
                    resetNotification: tabLoader.modelData.resetNotification
                    rootComponent: root.rootComponents[tabLoader.modelData.index] || null
                    // A tab built in the background, and the home screen during the launch (beneath
                    // the splash, which must still answer a tap), are built across frames.
                    incubateRoot: tabLoader.asynchronous || CofreloApp.launchPending
                    // The tab shown (the home under the splash) waits for nothing it could do
                    // meanwhile: its file is loaded at once.
                    loadRootInBackground: tabLoader.asynchronous
                    sizedSoon: true
                    onRootPlacedChanged: {
                        if (rootPlaced && tabLoader.modelData.index === 0)
                            root.homePlaced = true
                    }
                }
            }
        }
    }

    Column {
        id: tabBar
        objectName: "tabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Slid out of view while a conversation is being edited; behind the home tutorial.
        enabled: TabBarVisibility.touchEnabled
        z: TabBarVisibility.behindTutorial ? -10 : 0
        readonly property real slideDistance: TabBarVisibility.slideDistance(tabBar.height, 0)
        transform: Translate {
            id: tabBarShift
            y: TabBarVisibility.hidden ? tabBar.slideDistance : 0
        }
        Component.onCompleted: TabBarVisibility.setBarAttached(true)
        Component.onDestruction: TabBarVisibility.setBarAttached(false)
        Connections {
            target: TabBarVisibility
            function onMoveRequested() {
                tabBarSpring.stop()
                const target = TabBarVisibility.hidden ? tabBar.slideDistance : 0
                const slideUp = TabBarVisibility.motion !== TabBarVisibility.Motion.Visibility
                if (TabBarVisibility.motion === TabBarVisibility.Motion.SlideUpFromBelow)
                    tabBarShift.y = tabBar.slideDistance
                if (!TabBarVisibility.animated) {
                    tabBarShift.y = Qt.binding(() => TabBarVisibility.hidden ? tabBar.slideDistance : 0)
                    return
                }
                tabBarSpring.delay = slideUp ? 50 : 0
                tabBarSpring.duration = slideUp ? 380 : 350
                tabBarSpring.to = target
                tabBarSpring.start()
            }
        }
        // The springs: damping 0.86 settles without overshoot, so an ease-out of the same length.
        SequentialAnimation {
            id: tabBarSpring
            property int delay: 0
            property int duration: 350
            property real to: 0
            PauseAnimation { duration: tabBarSpring.delay }
            NumberAnimation {
                target: tabBarShift
                property: "y"
                to: tabBarSpring.to
                duration: tabBarSpring.duration
                easing.type: Easing.OutCubic
            }
            // Back on its binding, so a later resize keeps the bar where it belongs.
            ScriptAction {
                script: tabBarShift.y = Qt.binding(() => TabBarVisibility.hidden ? tabBar.slideDistance : 0)
            }
        }

        // Kept while the input is raised, so that it still hears a command finish; its place
        // stays too, and the raised input takes it above the tab buttons.
        Loader {
            objectName: "compactAccessory"
            width: parent.width
            active: root.compactAccessoryComponent !== null
            visible: tabModel.compactAccessoryVisible || tabModel.inputAboveTabBar
            opacity: tabModel.compactAccessoryVisible ? 1 : 0
            enabled: tabModel.compactAccessoryVisible
            sourceComponent: root.compactAccessoryComponent
        }

        Row {
            id: tabButtons
            width: parent.width
            height: 56

            Repeater {
                model: tabModel.tabs
                TabBarButton {
                    required property var modelData
                    objectName: "tabButton" + modelData.index
                    width: tabBar.width / 5
                    height: 56
                    symbol: modelData.symbol
                    selected: tabModel.selectedTab === modelData.index
                    tint: tabModel.tabBarTint
                    onTapped: tabModel.selectTab(modelData.index)
                }
            }
        }
    }

    // The assistant layer: present while the raised input is in use or a conversation floats.
    Rectangle {
        id: dimmer
        objectName: "assistantDimmer"
        anchors.fill: parent
        z: 998
        color: "black"
        visible: opacity > 0
        opacity: !tabModel.assistantLayerPresent ? 0
               : tabModel.dimmer === "chat" ? tabModel.chatDimmerOpacity
               : tabModel.dimmer === "typing" ? 0.25 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        MouseArea {
            anchors.fill: parent
            enabled: dimmer.visible
            property real startY: 0
            onPressed: mouse => startY = mouse.y
            onPositionChanged: mouse => {
                if (tabModel.dimmer === "typing" && Math.abs(mouse.y - startY) >= 10)
                    tabModel.typingDimmerDragged(mouse.y - startY)
            }
            // Outside a floating conversation a click closes it; otherwise it ends the typing.
            onClicked: tabModel.dimmer === "chat" ? tabModel.closeFloatingChat() : tabModel.dismissAssistantKeyboard()
        }
    }

    Item {
        id: inputStack
        objectName: "assistantInputStack"
        anchors.left: parent.left
        anchors.right: parent.right
        height: parent.height
        y: tabModel.inputStackOffset + (tabModel.assistantLayerPresent ? 0 : 120)
        z: 999
        visible: opacity > 0
        opacity: tabModel.assistantLayerPresent ? 1 : 0
        Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.InQuad } }
        Behavior on opacity { NumberAnimation { duration: 250 } }

        Loader {
            objectName: "floatingChatHost"
            anchors.fill: parent
            active: tabModel.floatingChatShown && root.floatingChatComponent !== null
            sourceComponent: root.floatingChatComponent
            opacity: tabModel.contentOpacity
            transform: Translate { y: tabModel.floatingChatDragOffset }
        }

        Loader {
            objectName: "inputBarHost"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            // Above the tab buttons while they show: a click on one reaches it, not the field.
            anchors.bottomMargin: 8 + (tabModel.inputAboveTabBar && !TabBarVisibility.hidden ? tabButtons.height : 0)
            active: root.inputBarComponent !== null
            sourceComponent: root.inputBarComponent
            opacity: tabModel.contentOpacity
            transform: Translate { y: tabModel.floatingChatDragOffset }
        }
    }

    Loader {
        id: onboardingCover
        objectName: "onboardingCover"
        anchors.fill: parent
        z: 1000
        active: tabModel.showingOnboarding
        sourceComponent: root.onboardingComponent
    }

    Component {
        id: onboardingPlaceholder
        Rectangle {
            color: Styling.windowBackgroundColor
            MouseArea { anchors.fill: parent }
            Column {
                anchors.centerIn: parent
                spacing: 24
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizationManager.loc("Bienvenido a Cofrelo")
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    color: Styling.foregroundColor
                }
                Rectangle {
                    objectName: "onboardingStart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 50
                    radius: 25
                    color: tabModel.tabBarTint
                    Text {
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("Comenzar")
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: tabModel.completeOnboarding()
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        CofreloApp.attachTabView(tabModel)
        tabModel.appeared()
    }
}
