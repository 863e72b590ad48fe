import QtQuick
import Cofrelo.Components
import Cofrelo.Objectives
import Cofrelo.TransactionDetail

// The forms of a row are components of the row's delegate, created by its loader; Qt 6.4
// refuses bound components there, so they reach the delegate's properties through its context.
// qmllint disable unqualified
import Cofrelo.Assistant

// The floating conversation over the current screen: expand and close buttons, then a glass
// panel with the messages and, while the reply is written, the thinking row. A downward drag
// that starts with the list at its top pulls the panel away; the tab view moves and fades it
// by the displacement it is asked for, and closes or expands it.
Item {
    id: root
    objectName: "floatingChatOverlay"
    property FloatingAIChatOverlayViewModel viewModel: FloatingAIChatOverlayViewModel {}
    // The tab view's displacement of the panel.
    property real dragOffset: 0
    signal offsetRequested(real offset)
    signal springBackRequested()
    signal expandRequested()
    signal closeRequested()
    readonly property color accent: Styling.themeAccent(viewModel.appThemeColor, Styling.darkAppearance)
    readonly property color themeColor: Styling.surfaceColor(viewModel.appThemeColor)

    // The whole rectangle takes presses and the wheel: nothing reaches the screen behind. A
    // click beside the conversation panel closes the conversation, as one on the dimmed
    // screen does.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => wheel.accepted = true
        onClicked: mouse => {
            const at = mapToItem(panel, mouse.x, mouse.y)
            if (at.x < 0 || at.y < 0 || at.x > panel.width || at.y > panel.height)
                root.closeRequested()
        }
    }

    DismissDragTracker {
        id: tracker
        onOffsetRequested: offset => root.offsetRequested(offset)
        onSpringBackRequested: root.springBackRequested()
        onCloseRequested: root.closeRequested()
    }

    DragHandler {
        id: dismissDrag
        objectName: "floatingChatDismissDrag"
        target: null
        dragThreshold: 8
        enabled: list.contentY - list.originY <= 2 || tracker.isDraggingToDismiss
        onTranslationChanged: tracker.changed(translation.x, translation.y, list.contentY - list.originY)
        onActiveChanged: {
            if (!active)
                tracker.ended(root.dragOffset)
        }
    }

    Column {
        anchors.fill: parent
        spacing: 8

        Row {
            id: header
            anchors.right: parent.right
            anchors.rightMargin: 16
            topPadding: 6
            bottomPadding: 2
            spacing: 12
            Repeater {
                model: [
                    { action: "expand", symbol: "arrow.up.left.and.arrow.down.right", fallback: "arrow.up.left.and.arrow.down.right" },
                    { action: "close", symbol: "xmark", fallback: "xmark" }
                ]
                delegate: Item {
                    id: headerButton
                    required property var modelData
                    objectName: "floatingChat_" + modelData.action
                    width: 44
                    height: 44
                    GlassSurface {
                        anchors.fill: parent
                        shape: "capsule"
                    }
                    AppIconView {
                        anchors.centerIn: parent
                        icon: headerButton.modelData.symbol
                        defaultIcon: headerButton.modelData.fallback
                        symbolSize: 15
                        color: Styling.foregroundColor
                    }
                    TapHandler {
                        onTapped: {
                            if (headerButton.modelData.action === "expand")
                                root.expandRequested()
                            else
                                root.closeRequested()
                        }
                    }
                }
            }
        }

        Item {
            id: panel
            objectName: "floatingChatPanel"
            width: parent.width - 28
            x: 14
            height: parent.height - header.height - parent.spacing - 68

            // The glass over a fill that keeps the conversation readable above any screen.
            Rectangle {
                anchors.fill: parent
                radius: 28
                color: Styling.cardColor(Styling.darkAppearance)
                opacity: 0.88
            }
            GlassSurface {
                anchors.fill: parent
                shape: "rounded"
                cornerRadius: 28
            }

            ListView {
                id: list
                objectName: "floatingChatList"
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                spacing: 16
                interactive: !tracker.isDraggingToDismiss
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.rows

                delegate: Item {
                    id: row
                    required property string messageId
                    required property string kind
                    required property string text
                    required property string richText
                    required property var segments
                    required property var references
                    required property string errorTitle
                    required property string errorSymbol
                    width: list.width
                    height: loader.height

                    Loader {
                        id: loader
                        width: parent.width
                        sourceComponent: row.kind === "user" ? userBubble : row.kind === "error" ? errorCard : reply
                    }
                    Component {
                        id: userBubble
                        ChatUserBubble {
                            richText: row.richText
                            fill: root.accent
                        }
                    }
                    Component {
                        id: errorCard
                        ChatErrorCard {
                            title: row.errorTitle
                            symbol: row.errorSymbol
                            messageText: row.text
                            isTyping: root.viewModel.isGenerating
                            appThemeColor: root.viewModel.appThemeColor
                        }
                    }
                    Component {
                        id: reply
                        ChatReplyView {
                            segments: row.segments
                            references: row.references
                            themeColor: root.themeColor
                            showsActions: false
                            onLinkActivated: link => root.viewModel.openLink(link)
                            onTransactionSelected: id => root.viewModel.selectTransaction(id)
                            onObjectiveSelected: id => root.viewModel.selectObjective(id)
                            onObjectiveEditRequested: id => root.viewModel.editObjective(id)
                        }
                    }
                }

                footer: Item {
                    objectName: "thinking_bubble"
                    width: list.width
                    height: root.viewModel.showsThinkingRow ? 40 : 0
                    TypingIndicator {
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.viewModel.showsThinkingRow
                        userPrompt: root.viewModel.thinkingPrompt
                        maximumTextWidth: list.width - 60
                    }
                }

                function showEnd() {
                    list.positionViewAtEnd()
                }
            }
        }
    }

    // To the newest row a moment after coming on screen, and after each new row.
    Connections {
        target: root.viewModel
        function onScrollToEndRequested() { scrollLater.restart() }
    }
    Timer {
        id: scrollLater
        interval: 100
        running: true
        onTriggered: list.showEnd()
    }

    // The movement, an objective's contributions and the objective editor, opened from cards.
    SheetPresenter {
        id: sheets
        objectName: "floatingChatSheet"
        anchors.fill: parent
        coversWindow: true
        z: 20
        cornerRadius: root.viewModel.sheet === "transaction" ? -1 : 32
        presented: root.viewModel.sheet !== ""
        onCloseRequested: root.viewModel.closeSheet()
        contentComponent: Component {
            Loader {
                width: sheets.width
                height: sheets.sheetHeight - 14
                sourceComponent: root.viewModel.sheet === "transaction" ? transactionSheet
                               : root.viewModel.sheet === "contribute" ? contributionSheet
                               : root.viewModel.sheet === "editObjective" ? objectiveSheet : null
            }
        }
    }
    Component {
        id: transactionSheet
        TransactionDetailView {
            viewModel: root.viewModel.transactionDetail
        }
    }
    Component {
        id: contributionSheet
        UpdateObjectiveProgressView {
            viewModel: root.viewModel.contributions
            onCloseRequested: root.viewModel.closeSheet()
        }
    }
    Component {
        id: objectiveSheet
        AddObjectiveView {
            viewModel: root.viewModel.objectiveEditor
            presentingDark: Styling.darkAppearance
        }
    }
}
