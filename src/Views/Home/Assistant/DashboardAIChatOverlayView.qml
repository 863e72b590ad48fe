import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The home screen's floating answer card: a header with the conversation's title, "Ver en
// chats" and a close button; the reply (or a loading row) in a bounded, scrolling area; an
// input bar with dictation for a follow-up; and a one-line disclaimer. Enter sends
// (Shift+Enter breaks the line); Escape closes the card.
AssistantFloatingCard {
    id: root
    objectName: "dashboardAIChatOverlay"
    property DashboardAssistantController assistant: null
    readonly property DashboardAIChatOverlayModel model: cardModel

    implicitHeight: column.implicitHeight
    Keys.onEscapePressed: cardModel.close()

    DashboardAIChatOverlayModel {
        id: cardModel
        assistant: root.assistant
        onIsInputFocusedChanged: if (isInputFocused) field.forceActiveFocus()
    }

    Column {
        id: column
        width: parent.width

        // Header.
        Item {
            width: parent.width
            height: 28 + 24
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2
                spacing: 8
                AssistantSparkleBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    accent: root.accent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    Row {
                        spacing: 6
                        Text {
                            objectName: "dashboardAIChatTitle"
                            width: Math.min(implicitWidth, root.width - 16 - 28 - 8 - 40 - chatsButton.width - 20 - 24)
                            text: cardModel.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: root.ink
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: proText.implicitWidth + 10
                            height: proText.implicitHeight + 4
                            radius: height / 2
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0.0; color: Styling.goldStart }
                                GradientStop { position: 1.0; color: Styling.goldEnd }
                            }
                            Text {
                                id: proText
                                anchors.centerIn: parent
                                text: LocalizationManager.loc("PRO")
                                font.pixelSize: 9
                                font.weight: Font.Black
                                color: "black"
                            }
                        }
                    }
                    Text {
                        text: LocalizationManager.loc("Respuesta de IA")
                        font.pixelSize: 11
                        color: root.dark ? Qt.rgba(1, 1, 1, 0.6) : Styling.secondaryTextColor
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2
                spacing: 10
                Rectangle {
                    id: chatsButton
                    objectName: "dashboardAIChatOpenInChats"
                    anchors.verticalCenter: parent.verticalCenter
                    width: chatsRow.implicitWidth + 20
                    height: chatsRow.implicitHeight + 10
                    radius: height / 2
                    color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15)
                    border.width: 0.8
                    border.color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.3)
                    Row {
                        id: chatsRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "bubble.left.and.bubble.right.fill"
                            defaultIcon: "bubble.left.and.bubble.right.fill"
                            symbolSize: 11
                            color: root.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: LocalizationManager.loc("Ver en chats")
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: root.accent
                        }
                    }
                    ClosingTapHandler { onClosingTap: cardModel.openInChats() }
                }
                AssistantCloseButton {
                    objectName: "dashboardAIChatClose"
                    anchors.verticalCenter: parent.verticalCenter
                    dark: root.dark
                    onTapped: cardModel.close()
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.12) }

        // The reply, or the loading row; 100 to 260 high.
        Item {
            objectName: "dashboardAIChatContent"
            width: parent.width
            height: Math.max(100, Math.min(260, answer.implicitHeight + 28))
            Row {
                objectName: "dashboardAIChatLoading"
                visible: cardModel.isLoading
                anchors.centerIn: parent
                spacing: 6
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    running: cardModel.isLoading
                    width: 24
                    height: 24
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Analizando tus finanzas...")
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.8)
                }
            }
            ScrollView {
                id: answerScroll
                visible: !cardModel.isLoading
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                contentWidth: availableWidth
                ScrollBar.vertical.policy: answer.implicitHeight > answerScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                TextEdit {
                    id: answer
                    objectName: "dashboardAIChatAnswer"
                    width: answerScroll.availableWidth
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.RichText
                    text: cardModel.answerRichText(cardModel.responseText,
                        root.dark ? "#F2F2F2" : Styling.primaryTextColor.toString())
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.12) }

        // The input bar: microphone, field of one to three lines, send.
        Item {
            width: parent.width
            height: bar.height + 14
            Row {
                id: bar
                x: 12
                y: 10
                width: parent.width - 24
                height: Math.max(34, fieldScroll.height)
                spacing: 8
                Rectangle {
                    objectName: "dashboardAIChatMicButton"
                    width: 34
                    height: 34
                    radius: 17
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: cardModel.isDictationAvailable ? 1 : 0.45
                    color: cardModel.isDictating ? Qt.rgba(1, 0.23, 0.19, 0.2)
                        : (root.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.06))
                    AppIconView {
                        anchors.centerIn: parent
                        icon: cardModel.isDictating ? "waveform.circle.fill" : "mic.fill"
                        defaultIcon: "mic.fill"
                        symbolSize: 15
                        color: cardModel.isDictating ? Styling.destructiveColor : root.ink
                    }
                    TapHandler { onTapped: cardModel.toggleDictation() }
                    HoverHandler { id: micHover }
                    ToolTip.visible: micHover.hovered && !cardModel.isDictationAvailable
                    ToolTip.text: cardModel.dictationUnavailableMessage
                }
                Rectangle {
                    width: bar.width - 34 - 32 - bar.spacing * 2
                    height: fieldScroll.height
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 16
                    color: root.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.04)
                    ScrollView {
                        id: fieldScroll
                        width: parent.width
                        height: Math.min(field.implicitHeight, 3 * 18 + 14)
                        TextArea {
                            id: field
                            objectName: "dashboardAIChatField"
                            wrapMode: TextEdit.Wrap
                            leftPadding: 10
                            rightPadding: 10
                            topPadding: 7
                            bottomPadding: 7
                            font.pixelSize: 14
                            color: root.ink
                            placeholderText: LocalizationManager.loc("Pregunta o responde aquí...")
                            placeholderTextColor: root.dark ? Qt.rgba(1, 1, 1, 0.45) : Qt.rgba(0, 0, 0, 0.35)
                            background: null
                            text: cardModel.inputText
                            onTextChanged: if (cardModel.inputText !== text) cardModel.inputText = text
                            onActiveFocusChanged: cardModel.isInputFocused = activeFocus
                            Keys.onReturnPressed: event => {
                                if (event.modifiers & Qt.ShiftModifier) {
                                    event.accepted = false
                                    return
                                }
                                if (cardModel.canSend)
                                    cardModel.submitMessage()
                            }
                            Keys.onEnterPressed: if (cardModel.canSend) cardModel.submitMessage()
                            Keys.onEscapePressed: cardModel.close()
                        }
                    }
                }
                Rectangle {
                    objectName: "dashboardAIChatSendButton"
                    width: 32
                    height: 32
                    radius: 16
                    anchors.verticalCenter: parent.verticalCenter
                    color: cardModel.canSend ? root.accent : Qt.rgba(0.56, 0.56, 0.58, 0.3)
                    Behavior on color { ColorAnimation { duration: 250 } }
                    AppIconView {
                        anchors.centerIn: parent
                        icon: "arrow.up"
                        defaultIcon: "arrow.up"
                        symbolSize: 14
                        color: cardModel.canSend ? Styling.contrastText(root.themeColor, root.dark) : "white"
                    }
                    TapHandler {
                        enabled: cardModel.canSend
                        onTapped: cardModel.submitMessage()
                    }
                }
            }
        }

        Text {
            objectName: "dashboardAIChatDisclaimer"
            width: parent.width - 28
            x: 14
            bottomPadding: 8
            text: LocalizationManager.loc("${applicationName} IA (Beta) puede cometer errores. Verifica la información importante.")
            font.pixelSize: 9
            color: Qt.rgba(Styling.secondaryTextColor.r, Styling.secondaryTextColor.g, Styling.secondaryTextColor.b, 0.5)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
