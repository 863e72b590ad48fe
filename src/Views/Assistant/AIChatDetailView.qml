import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Objectives
import Cofrelo.TransactionDetail

// The forms of a row are components of the row's delegate, created by its loader; Qt 6.4
// refuses bound components there, so they reach the delegate's properties through its context.
// qmllint disable unqualified
import Cofrelo.Assistant

// One conversation: the title, the messages (newest 30, more when the top row comes into
// view), the welcome or the analysis placeholder of an empty conversation, the typing row,
// the copied toast, the discard-edit alert, the preview sheets and the share dialog.
Item {
    id: root
    objectName: "aiChatDetailView"
    property AIChatDetailViewModel viewModel: null
    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : Styling.themeColorHex, dark)
    property string pendingShareText

    function share(text) {
        root.pendingShareText = text
        shareDialog.show()
    }

    onVisibleChanged: {
        if (!viewModel)
            return
        if (visible)
            viewModel.appeared()
        else
            viewModel.disappeared()
    }
    Component.onCompleted: {
        if (viewModel && visible)
            viewModel.appeared()
    }

    ThemeBackground {
        anchors.fill: parent
    }

    ListView {
        id: list
        objectName: "chatMessageList"
        anchors.fill: parent
        topMargin: 68
        bottomMargin: 80
        spacing: 16
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.viewModel ? root.viewModel.messages : null
        visible: count > 0

        header: Item {
            width: list.width
            height: older.visible ? 40 : 0
            Row {
                id: older
                objectName: "olderMessagesRow"
                anchors.centerIn: parent
                spacing: 8
                visible: root.viewModel !== null && root.viewModel.hasOlderMessages
                BusyIndicator {
                    width: 16
                    height: 16
                    running: older.visible
                }
                Text {
                    text: LocalizationManager.loc("Cargando mensajes anteriores...")
                    font.pixelSize: 11
                    color: Styling.secondaryTextColor
                }
            }
        }

        delegate: Item {
            id: row
            required property string messageId
            required property string kind
            required property string text
            required property string richText
            required property var segments
            required property var references
            required property string copyText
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
                    onEditRequested: root.viewModel.startEditing(row.messageId)
                    onCopyRequested: root.viewModel.copyToClipboard(row.text)
                    onShareRequested: root.share(row.text)
                }
            }
            Component {
                id: errorCard
                Item {
                    implicitHeight: card.implicitHeight
                    ChatErrorCard {
                        id: card
                        x: 16
                        width: parent.width - 32
                        title: row.errorTitle
                        symbol: row.errorSymbol
                        messageText: row.text
                        isTyping: root.viewModel.isTyping
                        appThemeColor: root.viewModel.appThemeColor
                        onRetryRequested: root.viewModel.retryMessage(row.messageId)
                    }
                }
            }
            Component {
                id: reply
                ChatReplyView {
                    segments: row.segments
                    references: row.references
                    themeColor: root.themeColor
                    noticeOpen: root.viewModel.activeDisclaimerMessageId === row.messageId
                    onLinkActivated: link => root.viewModel.openLink(link)
                    onTransactionSelected: id => root.viewModel.selectPreviewTransaction(id)
                    onTransactionDeleteRequested: id => root.viewModel.movementDeletion.request(id)
                    onObjectiveSelected: id => root.viewModel.selectPreviewObjective(id)
                    onObjectiveEditRequested: id => root.viewModel.selectPreviewObjectiveToEdit(id)
                    onCopyRequested: root.viewModel.copyToClipboard(row.copyText)
                    onShareRequested: root.share(row.copyText)
                    onNoticeToggled: root.viewModel.toggleDisclaimer(row.messageId)
                    onNoticeDismissed: root.viewModel.disclaimerDismissed(row.messageId)
                    onPromptInspectionRequested: root.viewModel.inspectPromptForMessage(row.messageId)
                }
            }
        }

        footer: Item {
            width: list.width
            height: typingRow.visible ? 40 : 0
            TypingIndicator {
                id: typingRow
                objectName: "typingRow"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel !== null && root.viewModel.isTyping
                userPrompt: root.viewModel ? root.viewModel.typingPrompt : ""
                maximumTextWidth: list.width - 24 - 60
            }
        }

        // The row for earlier messages came into view as the user scrolled up.
        onContentYChanged: {
            if (moving && root.viewModel && root.viewModel.hasOlderMessages && contentY <= originY - topMargin + 4)
                root.viewModel.loadOlderMessages()
        }
        // A conversation opens at its newest message, and stays there while its rows take their
        // height (a reply's cards and proposals lay out after it), until the person scrolls away.
        property bool followsEnd: true
        onMovementStarted: followsEnd = false
        onMovementEnded: followsEnd = atYEnd
        onContentHeightChanged: if (followsEnd && !moving) scrollTimer.restart()
        onHeightChanged: if (followsEnd && !moving) scrollTimer.restart()
        Component.onCompleted: scrollTimer.restart()
        TapHandler {
            onTapped: root.viewModel.listTapped()
        }
    }

    Connections {
        target: root.viewModel
        function onScrollToBottomRequested() {
            list.followsEnd = true
            scrollTimer.restart()
        }
    }
    // Scrolls once the list has laid out its new rows.
    Timer {
        id: scrollTimer
        interval: 0
        onTriggered: list.positionViewAtEnd()
    }

    // The welcome of an empty conversation: greeting, who answers, and four suggestions.
    Flickable {
        objectName: "chatWelcome"
        anchors.fill: parent
        anchors.topMargin: 100
        contentHeight: welcomeColumn.height + 24 + 60
        clip: true
        visible: root.viewModel === null || root.viewModel.showsWelcome
        AIChatWelcomeSuggestionsView {
            id: welcomeColumn
            y: 24
            width: parent.width
            greeting: root.viewModel ? root.viewModel.greeting : ""
            suggestions: root.viewModel ? root.viewModel.welcomeSuggestions : []
            accent: root.accent
            dark: root.dark
            onSelectPrompt: prompt => root.viewModel.sendMessage(prompt)
        }
    }

    // A reply is being written for a conversation with nothing to show yet.
    Column {
        objectName: "analysisPlaceholder"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 100 + 56
        width: parent.width - 56
        spacing: 20
        visible: root.viewModel !== null && root.viewModel.showsAnalysisPlaceholder
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            radius: 42
            color: Styling.colorWithOpacity(root.accent, 0.15)
            AppIconView {
                anchors.centerIn: parent
                icon: "sparkles"
                defaultIcon: "sparkles"
                symbolSize: 38
                color: root.accent
                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    running: root.visible
                    NumberAnimation { to: 0.4; duration: 700 }
                    NumberAnimation { to: 1; duration: 700 }
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocalizationManager.loc("Analizando situación financiera...")
            font.pixelSize: 24
            font.weight: Font.Bold
            color: root.dark ? "white" : "black"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocalizationManager.loc("Preparando soluciones y hoja de ruta para tu alerta de riesgo.")
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Styling.secondaryTextColor
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }
    }

    // The title over a fade that lets touches through.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 132
        enabled: false
        gradient: Gradient {
            GradientStop { position: 0; color: Styling.colorWithOpacity(root.dark ? "black" : "white", 0.96) }
            GradientStop { position: 0.4; color: Styling.colorWithOpacity(root.dark ? "black" : "white", 0.92) }
            GradientStop { position: 0.7; color: Styling.colorWithOpacity(root.dark ? "black" : "white", 0.65) }
            GradientStop { position: 1; color: "transparent" }
        }
        Rectangle {
            id: themeFade
            anchors.fill: parent
            readonly property real k: root.dark ? 0.35 : 0.25
            gradient: Gradient {
                GradientStop { position: 0; color: Styling.colorWithOpacity(root.themeColor, themeFade.k) }
                GradientStop { position: 0.4; color: Styling.colorWithOpacity(root.themeColor, 0.85 * themeFade.k) }
                GradientStop { position: 0.7; color: Styling.colorWithOpacity(root.themeColor, 0.4 * themeFade.k) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Text {
            objectName: "chatTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 18
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.viewModel ? root.viewModel.title : ""
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Styling.foregroundColor
        }
    }

    // "Texto copiado".
    Rectangle {
        objectName: "copiedToast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 74
        z: 100
        width: toastRow.implicitWidth + 32
        height: toastRow.implicitHeight + 20
        radius: height / 2
        color: root.dark ? "#2C2C2E" : "white"
        opacity: root.viewModel !== null && root.viewModel.showCopiedToast ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Row {
            id: toastRow
            anchors.centerIn: parent
            spacing: 8
            AppIconView {
                icon: "checkmark.circle.fill"
                symbolSize: 16
                color: root.themeColor
            }
            Text {
                text: LocalizationManager.loc("Texto copiado")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Styling.foregroundColor
            }
        }
    }

    AppAlert {
        id: discardAlert
        objectName: "discardEditAlert"
        shown: root.viewModel !== null && root.viewModel.showDiscardEditAlert
        closePolicy: Popup.NoAutoClose
        title: LocalizationManager.loc("¿Descartar cambios?")
        message: LocalizationManager.loc("¿Estás seguro de que deseas descartar los cambios realizados en este mensaje?")
        buttons: [
            { "name": "discardEditButton", "text": LocalizationManager.loc("Descartar cambios"), "destructive": true, "action": () => root.viewModel.cancelEditing() },
            { "name": "continueEditingButton", "text": LocalizationManager.loc("Continuar editando"), "action": () => root.viewModel.continueEditing() }
        ]
    }

    // What a reply's cards open: the movement's detail, an objective's contributions or its
    // editor; and the question before deleting a movement.
    SheetPresenter {
        id: detailSheet
        objectName: "transactionDetailSheet"
        anchors.fill: parent
        coversWindow: true
        z: 10
        detents: ["large"]
        surfaceStyle: "plain"
        presented: root.viewModel !== null && root.viewModel.transactionDetail !== null
        onCloseRequested: root.viewModel.closePreviewSheets()
        contentComponent: Component {
            TransactionDetailView {
                viewModel: root.viewModel.transactionDetail as TransactionDetailViewModel
                width: detailSheet.width
                height: detailSheet.sheetHeight - 14
            }
        }
    }
    Loader {
        objectName: "objectiveContributionsSheet"
        anchors.fill: parent
        z: 10
        active: root.viewModel !== null && root.viewModel.objectiveContributions !== null
        sourceComponent: UpdateObjectiveProgressView {
            viewModel: root.viewModel.objectiveContributions
            onCloseRequested: root.viewModel.closePreviewSheets()
        }
    }
    Loader {
        objectName: "objectiveEditorSheet"
        anchors.fill: parent
        z: 10
        active: root.viewModel !== null && root.viewModel.objectiveEditor !== null
        sourceComponent: AddObjectiveView {
            viewModel: root.viewModel.objectiveEditor
            presentingDark: root.dark
        }
    }
    DetailAlert {
        objectName: "previewDeleteConfirmation"
        title: LocalizationManager.loc("¿Eliminar este movimiento?")
        message: root.viewModel ? root.viewModel.movementDeletion.confirmationMessage : ""
        shown: root.viewModel !== null && root.viewModel.movementDeletion.showingConfirmation
        buttons: [
            { text: LocalizationManager.loc("Eliminar Movimiento"), destructive: true, action: () => root.viewModel.movementDeletion.confirm() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.viewModel.movementDeletion.cancel() },
        ]
        onDismissed: root.viewModel.movementDeletion.cancel()
    }

    // "Prompt & Contexto IA" of a reply.
    SheetPresenter {
        id: promptSheet
        objectName: "promptDebugPresenter"
        anchors.fill: parent
        coversWindow: true
        z: 20
        presented: root.viewModel !== null && root.viewModel.promptDebugSheet !== null
        onCloseRequested: root.viewModel.closePromptDebugSheet()
        contentComponent: Component {
            PromptDebugSheet {
                sheet: root.viewModel.promptDebugSheet
                width: promptSheet.width
                height: promptSheet.sheetHeight - 14
                onCloseRequested: root.viewModel.closePromptDebugSheet()
            }
        }
    }

    AppFileDialog {
        id: shareDialog
        fileMode: FileDialog.SaveFile
        nameFilters: [LocalizationManager.loc("Texto") + " (*.txt)"]
        defaultSuffix: "txt"
        onChosen: file => root.viewModel.saveSharedText(file, root.pendingShareText)
    }

    Text {
        objectName: "chatError"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 120
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: text !== ""
        text: !root.viewModel ? "" : root.viewModel.errorMessage !== "" ? root.viewModel.errorMessage
                                                                          : root.viewModel.movementDeletion.errorMessage
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: Styling.destructiveColor
        TapHandler {
            onTapped: {
                root.viewModel.clearError()
                root.viewModel.movementDeletion.clearError()
            }
        }
    }
}
