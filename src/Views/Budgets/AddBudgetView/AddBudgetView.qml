pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Budgets

// The budget editor: header (close, title, delete menu, base-currency button), the icon with
// the emoji keyboard, the limit, the category name with its suggestions and the month's
// spending, then the keypad and the bottom bar (colour dot or preset strip, save button).
// Which control is up is decided by the view-model; this file only reflects it.
Item {
    id: root
    objectName: "addBudgetView"
    property AddBudgetViewModel viewModel: null

    readonly property color budgetColor: Styling.color(viewModel ? viewModel.colorHex : "#FF9F0A")
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property var spring: Styling.spring(0.35, 0.8)
    // A short window: a smaller icon and keypad; what does not fit between the header and the
    // keypad scrolls there, never over them.
    readonly property bool compact: height < 600

    width: 390
    height: 844

    // Each editor the screen opens comes on screen once.
    Component.onCompleted: if (viewModel) viewModel.appear()
    onViewModelChanged: if (viewModel) viewModel.appear()

    // The input method, held loosely typed: its declared QML type does not list hide().
    readonly property var inputMethod: Qt.inputMethod

    Connections {
        target: root.viewModel
        function onModesChanged() {
            if (!root.viewModel.isNameFocused && nameField.activeFocus) {
                nameField.focus = false
                root.inputMethod.hide()
            }
        }
    }

    // A tap that no control takes closes the colour strip and the keyboard.
    MouseArea {
        objectName: "editorBackground"
        anchors.fill: parent
        onClicked: root.viewModel.backgroundTapped()
    }

    component CircleGlassButton: Item {
        id: circle
        property string icon
        property color tint: Styling.foregroundColor
        signal clicked()
        width: 38
        height: 38
        GlassSurface {
            anchors.fill: parent
            glassType: "clear"
            interactive: true
            shape: "circle"
        }
        AppIconView {
            anchors.centerIn: parent
            icon: circle.icon
            defaultIcon: circle.icon
            symbolSize: 14
            color: circle.tint
        }
        TapHandler { onTapped: circle.clicked() }
    }

    // Header row.
    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: Styling.sheetTopPadding(root.width, root.height)
        anchors.leftMargin: Styling.sheetHorizontalPadding(root.width, root.height)
        anchors.rightMargin: Styling.sheetHorizontalPadding(root.width, root.height)
        height: 38

        CircleGlassButton {
            id: closeButton
            objectName: "closeButton"
            icon: "xmark"
            onClicked: root.viewModel.dismiss()
        }
        Text {
            objectName: "editorTitle"
            anchors.left: closeButton.right
            anchors.leftMargin: 12
            anchors.right: trailing.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel ? root.viewModel.screenTitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 17
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13
            font.bold: true
            color: root.primary
        }
        Row {
            id: trailing
            anchors.right: parent.right
            spacing: 12
            CircleGlassButton {
                objectName: "optionsButton"
                visible: root.viewModel !== null && root.viewModel.isEditing
                icon: "ellipsis"
                onClicked: optionsMenu.popup()
                AppMenu {
                    id: optionsMenu
                    AppMenuItem {
                        objectName: "deleteBudgetItem"
                        text: LocalizationManager.loc("Eliminar Presupuesto")
                        destructive: true
                        onTriggered: root.viewModel.showingDeleteAlert = true
                    }
                }
            }
            Item {
                objectName: "currencyButton"
                width: currencyRow.implicitWidth + 24
                height: 38
                GlassSurface {
                    anchors.fill: parent
                    interactive: true
                }
                Row {
                    id: currencyRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: root.viewModel ? root.viewModel.currencySymbol : ""; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: root.primary }
                    Text { objectName: "currencyCode"; text: root.viewModel ? root.viewModel.baseCurrencyCode : ""; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.primary }
                    AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "chevron.down"; defaultIcon: "chevron.down"; symbolSize: 9; color: root.primary }
                }
                TapHandler { onTapped: root.viewModel.currencyTapped() }
            }
        }
    }

    // Middle block, centred between the header and the bottom block; scrolls when taller.
    Flickable {
        id: middle
        objectName: "editorMiddle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: bottomBlock.top
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, middleColumn.height)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: contentHeight > height

        Column {
            id: middleColumn
            x: 20
            y: Math.max(0, (middle.height - height) / 2)
            width: middle.width - 40
            spacing: root.compact ? 8 : 12

            // Icon above the limit; side by side in a short window.
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: root.compact ? 2 : 1
                spacing: 12
                horizontalItemAlignment: Grid.AlignHCenter
                verticalItemAlignment: Grid.AlignVCenter

                Item {
                    id: iconButton
                    objectName: "iconButton"
                    width: root.compact ? 56 : 88
                    height: width
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: Styling.colorWithOpacity(root.budgetColor, 0.2)
                        border.width: 2
                        border.color: Styling.colorWithOpacity(root.budgetColor, 0.35)
                    }
                    AppIconView {
                        anchors.centerIn: parent
                        icon: root.viewModel ? root.viewModel.icon : ""
                        defaultIcon: "chart.pie.fill"
                        emojiSize: root.compact ? 30 : 44
                        symbolSize: root.compact ? 27 : 40
                        color: root.budgetColor
                    }
                    Rectangle {
                        x: parent.width - 24
                        y: -4
                        width: 28
                        height: 28
                        radius: 14
                        color: "white"
                        AppIconView { anchors.centerIn: parent; icon: "pencil"; defaultIcon: "pencil"; symbolSize: 13; color: "black" }
                    }
                    TapHandler { onTapped: root.viewModel.iconTapped() }
                }

                Column {
                    id: limitDisplay
                    objectName: "limitDisplay"
                    width: root.compact ? Math.max(amountDisplay.width, limitLabel.implicitWidth) : middleColumn.width
                    spacing: 4
                    Item {
                        id: amountDisplay
                        objectName: "amountDisplay"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: amountRow.implicitWidth
                        height: amountRow.implicitHeight
                        Row {
                            id: amountRow
                            spacing: 4
                            Text {
                                id: symbolText
                                text: root.viewModel ? root.viewModel.currencySymbol : ""
                                textFormat: Text.PlainText
                                font.pixelSize: root.compact ? 36 : 44
                                font.bold: true
                                color: root.budgetColor
                            }
                            Text {
                                objectName: "amountText"
                                width: Math.min(implicitWidth, root.width - 60 - symbolText.width - (root.compact ? iconButton.width + 12 : 0))
                                text: root.viewModel ? root.viewModel.displayAmount : "0"
                                textFormat: Text.PlainText
                                font.pixelSize: root.compact ? 36 : 44
                                font.bold: true
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 18
                                maximumLineCount: 1
                                color: root.budgetColor
                            }
                        }
                        AmountKeyInput {
                            objectName: "amountInput"
                            anchors.fill: parent
                            text: root.viewModel ? root.viewModel.amountString : ""
                            active: root.viewModel !== null && !root.viewModel.isNameFocused
                            tint: root.budgetColor
                            onEdited: text => root.viewModel.amountString = text
                            onAccepted: if (root.viewModel.canSave) root.viewModel.saveBudget()
                        }
                    }
                    Text {
                        id: limitLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: LocalizationManager.loc("Límite mensual")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.secondary
                    }
                    TapHandler { onTapped: root.viewModel.limitTapped() }
                }
            }

            AppTextField {
                id: nameField
                objectName: "nameField"
                x: 24
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                placeholderText: LocalizationManager.loc("Nombre del presupuesto")
                placeholderTextColor: root.secondary
                text: root.viewModel ? root.viewModel.name : ""
                font.pixelSize: 24
                font.bold: true
                color: root.primary
                selectionColor: root.budgetColor
                background: Item {}
                EnterKey.type: Qt.EnterKeyDone
                onTextEdited: root.viewModel.name = text
                onActiveFocusChanged: if (root.viewModel) root.viewModel.isNameFocused = activeFocus
                onAccepted: root.viewModel.returnKeyPressed()
            }

            Item {
                objectName: "spentLine"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.viewModel !== null && root.viewModel.spentText !== ""
                width: spentLabel.implicitWidth + 24
                height: spentLabel.implicitHeight + 8
                GlassSurface {
                    anchors.fill: parent
                    glassType: "clear"
                }
                Text {
                    id: spentLabel
                    anchors.centerIn: parent
                    text: root.viewModel ? root.viewModel.spentText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.secondary
                }
            }

            ListView {
                objectName: "suggestions"
                visible: opacity > 0
                opacity: root.viewModel !== null && root.viewModel.showsSuggestions ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                width: parent.width + 40
                x: -20
                height: 34
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 20
                rightMargin: 20
                clip: true
                model: root.viewModel ? root.viewModel.suggestions : []
                delegate: Item {
                    id: chip
                    required property var modelData
                    width: chipRow.implicitWidth + 24
                    height: 34
                    GlassSurface {
                        anchors.fill: parent
                        interactive: true
                    }
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: chip.modelData.icon
                            defaultIcon: "tag.fill"
                            symbolSize: 12
                            color: Styling.color(chip.modelData.colorHex)
                        }
                        Text {
                            text: chip.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: root.primary
                        }
                    }
                    TapHandler { onTapped: root.viewModel.suggestionTapped(chip.modelData.id) }
                }
            }

            Text {
                objectName: "editorError"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.viewModel ? root.viewModel.errorMessage : ""
                textFormat: Text.PlainText
                color: Styling.destructiveColor
            }
        }
    }

    EmojiKeyboardInputView {
        objectName: "emojiKeyboardInput"
        width: 1
        height: 1
        opacity: 0.01
        isPresented: root.viewModel !== null && root.viewModel.isEmojiKeyboardPresented
        dismissOnSelection: false
        onEmojiSelected: emoji => root.viewModel.pickEmoji(emoji)
        onPresentedEdited: presented => root.viewModel.isEmojiKeyboardPresented = presented
    }

    // Bottom block: the keypad while the name is not focused, then the bottom bar.
    Column {
        id: bottomBlock
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 8

        CustomNumberPad {
            objectName: "numberPad"
            visible: root.viewModel !== null && !root.viewModel.isNameFocused
            x: 16
            width: parent.width - 32
            keyHeight: root.compact ? 30 : 56
            spacing: root.compact ? 6 : 8
            text: root.viewModel ? root.viewModel.amountString : ""
            onEdited: text => root.viewModel.amountString = text
        }

        Item {
            id: bottomBar
            x: 16
            width: parent.width - 32
            height: 38

            Item {
                objectName: "colorDot"
                visible: root.viewModel !== null && !root.viewModel.isColorPickerExpanded
                width: 38
                height: 38
                GlassSurface {
                    anchors.fill: parent
                    glassType: "clear"
                    interactive: true
                    shape: "circle"
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    color: root.budgetColor
                    border.width: 1.5
                    border.color: Styling.colorWithOpacity("white", 0.7)
                }
                TapHandler { onTapped: root.viewModel.colorDotTapped() }
            }

            ListView {
                objectName: "colorPalette"
                visible: root.viewModel !== null && root.viewModel.isColorPickerExpanded
                anchors.left: parent.left
                anchors.right: saveButton.left
                anchors.rightMargin: 4
                height: 38
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 10
                rightMargin: 10
                clip: true
                model: root.viewModel ? root.viewModel.palette : []
                delegate: Item {
                    id: swatch
                    required property var modelData
                    width: 38
                    height: 38
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: 14
                        color: Styling.color(swatch.modelData.hex)
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        visible: swatch.modelData.selected
                        width: 34
                        height: 34
                        radius: 17
                        color: "transparent"
                        border.width: 2.5
                        border.color: "white"
                    }
                    TapHandler { onTapped: root.viewModel.presetTapped(swatch.modelData.hex) }
                }
            }

            Item {
                id: saveButton
                objectName: "saveButton"
                readonly property bool enabledState: root.viewModel !== null && root.viewModel.canSave
                anchors.right: parent.right
                width: saveRow.implicitWidth + 32
                height: 38
                opacity: enabledState ? 1 : 0.45
                GlassSurface {
                    anchors.fill: parent
                    interactive: true
                    tinted: true
                    tint: Styling.colorWithOpacity(root.budgetColor, 0.85)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.budgetColor, 0.85)
                }
                Row {
                    id: saveRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "checkmark"; defaultIcon: "checkmark"; symbolSize: 15; color: "white" }
                    Text { text: root.viewModel ? root.viewModel.saveButtonText : ""; textFormat: Text.PlainText; font.pixelSize: 13; font.bold: true; color: "white" }
                }
                ClosingTapHandler {
                    enabled: saveButton.enabledState
                    onClosingTap: root.viewModel.saveBudget()
                }
            }
        }
    }

    // The app-wide base currency: a choice writes the preferences itself.
    CurrencyPickerView {
        objectName: "currencySheet"
        visible: root.viewModel !== null && root.viewModel.showingCurrencyPicker
        anchors.fill: parent
        z: 5
        selectedCurrencyCode: root.viewModel ? root.viewModel.baseCurrencyCode : ""
        showAutomaticOption: true
        hasAutomaticFlag: true
        isAutomatic: root.viewModel !== null && root.viewModel.isCurrencyAutomatic
        onDismissed: root.viewModel.showingCurrencyPicker = false
    }

    AppAlert {
        objectName: "editorDeleteAlert"
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: LocalizationManager.loc("Eliminar Presupuesto")
        message: LocalizationManager.loc("¿Estás seguro de que deseas eliminar este presupuesto? Esta acción no se puede deshacer.")
        onClosed: if (root.viewModel) root.viewModel.showingDeleteAlert = false
        buttons: [
            { "name": "deleteConfirm", "text": LocalizationManager.loc("Eliminar"), "destructive": true, "action": () => root.viewModel.deleteBudget() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.showingDeleteAlert = false }
        ]
    }
}
