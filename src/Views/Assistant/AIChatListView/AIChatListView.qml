pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Assistant

// The assistant tab's root: the conversations (search, order, rename, delete, a new chat)
// on a stack that shows a stored conversation or a new chat over them, and the input under
// both.
Item {
    id: root
    objectName: "aiChatListView"
    property AIChatListViewModel viewModel: AIChatListViewModel {}
    readonly property bool dark: Styling.darkAppearance
    readonly property color tint: root.viewModel ? root.viewModel.toolbarIconColor : Styling.foregroundColor

    // A delete rebuilds the rows, so it waits until the row's own event is over.
    function deleteWhenIdle(sessionId: string) {
        deleteTimer.sessionId = sessionId
        deleteTimer.restart()
    }

    Timer {
        id: deleteTimer
        property string sessionId
        interval: 0
        onTriggered: root.viewModel.deleteSession(sessionId)
    }

    function syncStack() {
        const vm = root.viewModel
        // The chat that leaves goes first, so that the one that comes is the one shown.
        if (stack.depth > 1)
            stack.pop(null, StackView.Immediate)
        if (vm.navigation === AIChatListViewModel.List) {
            listPage.forceActiveFocus()
            return
        }
        stack.push(chatPage, { "chat": vm.chatViewModel }, StackView.Immediate)
    }

    Connections {
        target: root.viewModel
        function onNavigationChanged() { root.syncStack() }
    }

    StackView {
        id: stack
        objectName: "chatListStack"
        anchors.fill: parent
        initialItem: listPage
    }

    Item {
        id: listPage
        objectName: "chatListPage"

        ThemeBackground {
            anchors.fill: parent
            dark: root.dark
        }

        Item {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 56

            Item {
                id: sortButton
                objectName: "chatSortButton"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                AppIconView {
                    anchors.centerIn: parent
                    icon: "line.3.horizontal.decrease.circle"
                    defaultIcon: "line.3.horizontal.decrease.circle"
                    symbolSize: 20
                    color: root.tint
                }
                TapHandler {
                    onTapped: sortMenu.popup(sortButton, 0, sortButton.height)
                }
            }

            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Chats")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Styling.foregroundColor
            }

            Item {
                objectName: "newChatButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                AppIconView {
                    anchors.centerIn: parent
                    icon: "square.and.pencil"
                    defaultIcon: "square.and.pencil"
                    symbolSize: 20
                    color: root.tint
                }
                TapHandler {
                    onTapped: root.viewModel.openNewChat()
                }
            }
        }

        AppMenu {
            id: sortMenu
            objectName: "chatSortMenu"
            AppMenuItem {
                enabled: false
                text: LocalizationManager.loc("Ordenar por")
            }
            AppMenuItem {
                objectName: "sortOption0"
                readonly property var option: root.viewModel.sortOptions[0]
                text: option.title
                icon.source: Styling.symbolSource(option.icon, root.tint)
                onTriggered: root.viewModel.setSortOption(option.raw)
            }
            AppMenuItem {
                objectName: "sortOption1"
                readonly property var option: root.viewModel.sortOptions[1]
                text: option.title
                icon.source: Styling.symbolSource(option.icon, root.tint)
                onTriggered: root.viewModel.setSortOption(option.raw)
            }
        }

        AppSearchField {
            id: search
            objectName: "chatSearchField"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: bar.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            placeholderText: LocalizationManager.loc("Buscar chats o mensajes...")
            text: root.viewModel.searchText
            onTextEdited: root.viewModel.searchText = text
            Keys.onEscapePressed: event => {
                if (text === "") {
                    event.accepted = false
                    return
                }
                root.viewModel.searchText = ""
            }
        }

        ListView {
            id: list
            objectName: "chatList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: search.bottom
            anchors.bottom: parent.bottom
            anchors.topMargin: 8
            bottomMargin: 80
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            visible: root.viewModel.content === AIChatListViewModel.List
            model: root.viewModel.sessions

            delegate: SwipeDelegate {
                id: rowItem
                required property string sessionId
                required property string title
                required property string excerpt
                required property string excerptIcon
                required property string dateLine
                objectName: "chatRow_" + sessionId
                width: list.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 6
                bottomPadding: 6
                // Reached with Tab (and the arrow keys of the list); Enter or Space opens it.
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: true
                Keys.onReturnPressed: root.viewModel.openSession(sessionId)
                Keys.onEnterPressed: root.viewModel.openSession(sessionId)
                background: Item {
                    // Around the row's card.
                    Rectangle {
                        objectName: "chatRowFocusFrame"
                        anchors.fill: parent
                        anchors.leftMargin: rowItem.leftPadding - 3
                        anchors.rightMargin: rowItem.rightPadding - 3
                        anchors.topMargin: rowItem.topPadding - 3
                        anchors.bottomMargin: rowItem.bottomPadding - 3
                        color: "transparent"
                        radius: 15
                        border.width: 2
                        border.color: Styling.focusRingColor(root.dark)
                        visible: rowItem.visualFocus
                    }
                }
                contentItem: ChatListRow {
                    title: rowItem.title
                    excerpt: rowItem.excerpt
                    excerptIcon: rowItem.excerptIcon
                    dateLine: rowItem.dateLine
                    dark: root.dark
                }
                onClicked: root.viewModel.openSession(sessionId)
                onPressAndHold: rowMenu.popup()
                // Takes the right button, so that it opens the menu and not the chat.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: rowMenu.popup()
                }
                swipe.onCompleted: root.deleteWhenIdle(sessionId)
                swipe.right: Rectangle {
                    objectName: "chatSwipeDelete"
                    width: 88
                    height: rowItem.height - 12
                    x: rowItem.width - width - 16
                    y: 6
                    radius: 16
                    color: Styling.destructiveColor
                    Column {
                        anchors.centerIn: parent
                        spacing: 4
                        AppIconView {
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon: "trash"
                            defaultIcon: "trash"
                            symbolSize: 18
                            color: "white"
                        }
                        Text {
                            text: LocalizationManager.loc("Eliminar")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: "white"
                        }
                    }
                    TapHandler {
                        onTapped: root.deleteWhenIdle(rowItem.sessionId)
                    }
                }

                AppMenu {
                    id: rowMenu
                    objectName: "chatRowMenu"
                    AppMenuItem {
                        objectName: "chatRenameItem"
                        text: LocalizationManager.loc("Renombrar")
                        icon.source: Styling.symbolSource("pencil", root.tint)
                        onTriggered: root.viewModel.startRename(rowItem.sessionId)
                    }
                    AppMenuItem {
                        objectName: "chatDeleteItem"
                        destructive: true
                        text: LocalizationManager.loc("Eliminar")
                        icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
                        onTriggered: root.deleteWhenIdle(rowItem.sessionId)
                    }
                }
            }
        }

        // Below the search field, centred above the bars; in a short window it scrolls there
        // rather than run over the header.
        Flickable {
            id: emptyArea
            // What the tab bar and the assistant input cover at the bottom.
            readonly property real barsHeight: 120
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: search.bottom
            anchors.bottom: parent.bottom
            visible: root.viewModel.content === AIChatListViewModel.Empty
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, emptyState.height + 16 + barsHeight)
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            ChatListEmptyState {
                id: emptyState
                objectName: "chatListEmptyState"
                width: emptyArea.width
                y: Math.max(16, (emptyArea.height - emptyArea.barsHeight - height) / 2)
                dark: root.dark
                onNewChatRequested: root.viewModel.openNewChat()
            }
        }

        ChatListEmptySearchState {
            objectName: "chatListEmptySearch"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: search.bottom
            visible: root.viewModel.content === AIChatListViewModel.EmptySearch
            message: root.viewModel.emptySearchMessage
            dark: root.dark
        }
    }

    Component {
        id: chatPage
        Item {
            id: page
            objectName: "chatPage"
            property AIChatDetailViewModel chat: null

            AIChatDetailView {
                anchors.fill: parent
                viewModel: page.chat
            }

            Item {
                objectName: "chatBackButton"
                x: 8
                y: 6
                width: 44
                height: 44
                AppIconView {
                    anchors.centerIn: parent
                    icon: "chevron.left"
                    defaultIcon: "chevron.left"
                    symbolSize: 20
                    color: Styling.foregroundColor
                }
                ClosingTapHandler {
                    onClosingTap: root.viewModel.closeChat()
                }
            }

            // The chat ends its edit here with no way back but the button or the tab bar.
            Connections {
                target: page.chat
                function onEditingChanged() {
                    if (page.chat && !page.chat.isEditing)
                        TabBarVisibility.slideUpIfNeeded("AIChatListView", true)
                }
                // A question taken back (a stopped reply) or a message being edited goes to
                // the raised input, which then opens.
                function onCurrentMessageChanged() {
                    if (!page.chat || page.chat.currentMessage === "")
                        return
                    AssistantInputState.promptText = page.chat.currentMessage
                    AssistantInputState.activateKeyboard()
                }
            }
        }
    }

    AppAlert {
        id: renameAlert
        objectName: "renameChatAlert"
        shown: root.viewModel.showingRenameAlert
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Renombrar Chat")
        defaultButton: 1
        onOpened: if (renameAlert.body) renameAlert.body.forceActiveFocus()
        onClosed: if (root.viewModel.showingRenameAlert) root.viewModel.cancelRename()
        body: AppTextField {
            objectName: "renameChatField"
            width: parent ? parent.width : 0
            placeholderText: LocalizationManager.loc("Nombre del chat")
            text: root.viewModel.newSessionName
            onTextEdited: root.viewModel.newSessionName = text
            onAccepted: root.viewModel.saveRename()
        }
        buttons: [
            { "name": "renameChatCancel", "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelRename() },
            { "name": "renameChatSave", "text": LocalizationManager.loc("Guardar"), "action": () => root.viewModel.saveRename() }
        ]
    }

    AppAlert {
        objectName: "chatListErrorAlert"
        shown: root.viewModel.errorMessage.length > 0
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error")
        message: root.viewModel.errorMessage
        onClosed: root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => root.viewModel.clearError() }]
    }
}
