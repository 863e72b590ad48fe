pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Objectives

// The objective editor, plain: header (close, title, options, currency chip), the goal card
// (icon, name, amount, saved badge) and the input panel (deadline panel or amount field,
// the emoji grid, the palette or the deadline chip and colour button, and the save button).
// Which input is up is decided by the view-model; this file only reflects it.
Item {
    id: root
    objectName: "addObjectiveView"
    property AddObjectiveViewModel viewModel: null
    // The colour scheme of the screen that presents the editor.
    property bool presentingDark: Styling.darkAppearance

    readonly property color objectiveColor: Styling.color(viewModel ? viewModel.colorHex : "#34C759")
    // The content's scheme, which the background and the text both follow.
    readonly property bool contentDark: viewModel ? viewModel.effectiveForegroundDark : presentingDark
    readonly property color primary: contentDark ? "white" : Styling.primaryTextColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property color tint: presentingDark ? "white" : "black"

    width: 390
    height: 844

    Binding {
        target: root.viewModel
        when: root.viewModel !== null
        property: "presentingDark"
        value: root.presentingDark
    }

    Component.onCompleted: if (viewModel) viewModel.appear()

    // The input method, held loosely typed: its declared QML type does not list hide().
    readonly property var inputMethod: Qt.inputMethod

    Connections {
        target: root.viewModel
        function onModesChanged() { root.followFocus() }
        function onEndEditingRequested() {
            nameField.focus = false
            root.inputMethod.hide()
        }
    }

    // The name field's focus follows the view-model's flag.
    function followFocus() {
        if (!viewModel)
            return
        if (viewModel.isTitleFocused && !nameField.activeFocus)
            nameField.forceActiveFocus()
        else if (!viewModel.isTitleFocused && nameField.activeFocus)
            nameField.focus = false
    }

    // Background: black or the grouped colour, washed with the objective colour.
    Rectangle {
        objectName: "editorBackdrop"
        anchors.fill: parent
        color: root.contentDark ? "black" : Styling.groupedBackgroundColor
        Rectangle {
            objectName: "editorWash"
            anchors.fill: parent
            color: Styling.colorWithOpacity(root.objectiveColor, root.contentDark ? 0.18 : 0.1)
            Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        }
    }

    MouseArea {
        objectName: "editorBackground"
        anchors.fill: parent
        onClicked: root.viewModel.backgroundTapped()
    }

    // Header row.
    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: 38

        Rectangle {
            id: closeButton
            objectName: "closeButton"
            width: 38
            height: 38
            radius: 19
            color: Styling.colorWithOpacity(root.primary, 0.1)
            AppIconView { anchors.centerIn: parent; icon: "xmark"; defaultIcon: "xmark"; symbolSize: 14; color: root.primary }
            ClosingTapHandler { onClosingTap: root.viewModel.dismiss() }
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
            font.pixelSize: 17
            font.bold: true
            color: root.primary
        }

        Row {
            id: trailing
            anchors.right: parent.right
            spacing: 12

            Rectangle {
                objectName: "optionsButton"
                visible: root.viewModel !== null && root.viewModel.isEditing
                width: 38
                height: 38
                radius: 19
                color: Styling.colorWithOpacity(root.primary, 0.1)
                AppIconView { anchors.centerIn: parent; icon: "ellipsis"; defaultIcon: "ellipsis"; symbolSize: 14; color: root.primary }
                TapHandler { onTapped: optionsMenu.popup() }
                AppMenu {
                    id: optionsMenu
                    AppMenuItem {
                        objectName: "deleteObjectiveItem"
                        text: LocalizationManager.loc("Eliminar Objetivo")
                        destructive: true
                        onTriggered: root.viewModel.showingDeleteAlert = true
                    }
                }
            }

            Rectangle {
                objectName: "currencyChip"
                width: chipRow.implicitWidth + 24
                height: 38
                radius: 19
                color: Styling.colorWithOpacity(root.primary, 0.12)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: root.viewModel ? root.viewModel.currencySymbol : ""; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: root.primary }
                    Text { text: root.viewModel ? root.viewModel.currencyCode : ""; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.primary }
                    AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "chevron.down"; defaultIcon: "chevron.down"; symbolSize: 9; color: root.primary }
                }
                TapHandler { onTapped: root.viewModel.currencyChipTapped() }
            }
        }
    }

    // The goal card and the input panel under it (deadline panel, amount pad or emoji grid),
    // between the header and the bottom bar; in a short sheet they scroll, the bar stays.
    SheetFormScroll {
        id: formScroll
        objectName: "editorFormScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: bottomBar.top
        formHeight: goalColumn.implicitHeight + 24 + panel.implicitHeight + 8

        Item {
            width: formScroll.width
            height: formScroll.laidOutHeight

            // Goal card, centred between the header and the input panel.
            Item {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: panel.top

                Column {
                    id: goalColumn
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 12

                    Item {
                        objectName: "iconButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 88
                        height: 88
                        Rectangle {
                            anchors.fill: parent
                            radius: 44
                            color: Styling.colorWithOpacity(root.objectiveColor, 0.2)
                            border.width: 2
                            border.color: Styling.colorWithOpacity(root.objectiveColor, 0.35)
                        }
                        AppIconView {
                            anchors.centerIn: parent
                            icon: root.viewModel ? root.viewModel.icon : ""
                            defaultIcon: "target"
                            emojiSize: 44
                            symbolSize: 40
                            color: root.objectiveColor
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

                    AppTextField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        placeholderText: LocalizationManager.loc("Nombre del objetivo")
                        placeholderTextColor: root.secondary
                        text: root.viewModel ? root.viewModel.title : ""
                        fittedPixelSize: 34
                        fittedMinimumPixelSize: 18
                        font.bold: true
                        color: root.primary
                        selectionColor: root.objectiveColor
                        background: Item {}
                        onTextEdited: root.viewModel.title = text
                        onActiveFocusChanged: if (root.viewModel) root.viewModel.isTitleFocused = activeFocus
                        onAccepted: root.viewModel.returnKeyPressed()
                    }

                    Item {
                        objectName: "amountDisplay"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: amountRow.implicitWidth
                        height: amountRow.implicitHeight
                        Row {
                            id: amountRow
                            spacing: 4
                            readonly property color shade: root.viewModel && root.viewModel.activeKeyboard === "number" ? root.objectiveColor : root.secondary
                            Text { text: root.viewModel ? root.viewModel.currencySymbol : ""; textFormat: Text.PlainText; font.pixelSize: 26; font.bold: true; color: parent.shade }
                            Text { objectName: "amountText"; text: root.viewModel ? root.viewModel.displayAmount : ""; textFormat: Text.PlainText; font.pixelSize: 26; font.bold: true; color: parent.shade }
                        }
                        AmountKeyInput {
                            objectName: "amountInput"
                            anchors.fill: parent
                            text: root.viewModel ? root.viewModel.targetAmountString : ""
                            active: root.viewModel !== null && root.viewModel.showsNumberPad
                            tint: root.objectiveColor
                            onEdited: text => root.viewModel.targetAmountString = text
                            onTapped: root.viewModel.amountTapped()
                            onAccepted: if (root.viewModel.canSave) root.viewModel.saveObjective()
                        }
                    }

                    Rectangle {
                        objectName: "savedBadge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: root.viewModel !== null && root.viewModel.savedAmountText !== ""
                        width: savedText.implicitWidth + 24
                        height: savedText.implicitHeight + 8
                        radius: height / 2
                        color: Styling.colorWithOpacity(root.primary, 0.08)
                        Text {
                            id: savedText
                            anchors.centerIn: parent
                            text: root.viewModel ? root.viewModel.savedAmountText : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.bold: true
                            color: root.secondary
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

            // Input panel: the slot (deadline panel, amount field or emoji grid) over the bottom bar.
            Column {
                id: panel
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                spacing: 8

                Rectangle {
                    objectName: "deadlinePanel"
                    visible: root.viewModel !== null && root.viewModel.isShowingDatePicker
                    x: 16
                    width: parent.width - 32
                    height: deadlineColumn.implicitHeight + 28
                    radius: 26
                    color: Styling.colorWithOpacity(root.primary, 0.08)

                    Column {
                        id: deadlineColumn
                        x: 14
                        y: 14
                        width: parent.width - 28
                        spacing: 12

                        Item {
                            width: parent.width
                            height: 32
                            AppSwitch {
                                objectName: "deadlineToggle"
                                dark: root.contentDark
                                textColor: root.primary
                                accent: root.objectiveColor
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                text: LocalizationManager.loc("Fecha límite")
                                checked: root.viewModel !== null && root.viewModel.hasDeadline
                                onToggled: root.viewModel.hasDeadline = checked
                            }
                            Rectangle {
                                objectName: "panelCloseButton"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 28
                                height: 28
                                radius: 14
                                color: Styling.colorWithOpacity(root.primary, 0.1)
                                AppIconView { anchors.centerIn: parent; icon: "xmark"; defaultIcon: "xmark"; symbolSize: 11; color: root.primary }
                                ClosingTapHandler { onClosingTap: root.viewModel.panelCloseTapped() }
                            }
                        }

                        DeadlineCalendar {
                            objectName: "deadlineCalendar"
                            visible: root.viewModel !== null && root.viewModel.hasDeadline
                            width: parent.width
                            parts: root.viewModel ? root.viewModel.deadlineParts : ({ year: 2026, month: 1, day: 1 })
                            accent: root.objectiveColor
                            textColor: root.primary
                            choosable: (year, month, day) => root.viewModel === null || root.viewModel.isDeadlineDayChoosable(year, month, day)
                            onDayPicked: (year, month, day) => root.viewModel.pickDeadlineDay(year, month, day)
                        }
                    }
                }

                CustomNumberPad {
                    objectName: "numberPad"
                    visible: root.viewModel !== null && root.viewModel.showsNumberPad
                    x: 16
                    width: parent.width - 32
                    text: root.viewModel ? root.viewModel.targetAmountString : ""
                    onEdited: text => root.viewModel.targetAmountString = text
                }

                EmojiKeyboardInputView {
                    objectName: "emojiKeyboardInput"
                    opacity: 0.01
                    isPresented: root.viewModel !== null && root.viewModel.isEmojiKeyboardPresented
                    dismissOnSelection: false
                    onEmojiSelected: emoji => root.viewModel.pickEmoji(emoji)
                    onPresentedEdited: presented => root.viewModel.isEmojiKeyboardPresented = presented
                }

            }
        }
    }

    // The bottom bar with "Crear" / "Guardar", always on screen.
    Item {
        id: bottomBar
        objectName: "objectiveBottomBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        x: 16
        width: parent.width - 32
        height: 38

        ListView {
            objectName: "colorPalette"
            visible: root.viewModel !== null && root.viewModel.isColorPickerExpanded
            anchors.left: parent.left
            anchors.right: saveButton.left
            anchors.rightMargin: 4
            height: 38
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: root.viewModel ? root.viewModel.palette : []
            delegate: Item {
                required property var modelData
                width: 38
                height: 38
                Rectangle {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    radius: 14
                    color: Styling.color(parent.modelData.hex)
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: parent.modelData.selected
                    width: 34
                    height: 34
                    radius: 17
                    color: "transparent"
                    border.width: 2.5
                    border.color: "white"
                }
                TapHandler { onTapped: root.viewModel.swatchTapped(parent.modelData.hex) }
            }
        }

        Row {
            visible: root.viewModel !== null && !root.viewModel.isColorPickerExpanded
            spacing: 8

            Rectangle {
                id: deadlineChip
                objectName: "deadlineChip"
                readonly property bool active: root.viewModel !== null && (root.viewModel.hasDeadline || root.viewModel.isShowingDatePicker)
                width: deadlineChipRow.implicitWidth + 28
                height: 38
                radius: 19
                color: active ? Styling.colorWithOpacity(root.objectiveColor, 0.8) : Styling.colorWithOpacity(root.primary, 0.1)
                Row {
                    id: deadlineChipRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "calendar"; defaultIcon: "calendar"; symbolSize: 14; color: deadlineChip.active ? "white" : root.primary }
                    Text {
                        objectName: "deadlineChipText"
                        text: root.viewModel ? root.viewModel.deadlineChipText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: deadlineChip.active ? "white" : root.primary
                    }
                }
                TapHandler { onTapped: root.viewModel.deadlineChipTapped() }
            }

            Rectangle {
                objectName: "colorButton"
                width: 38
                height: 38
                radius: 19
                color: Styling.colorWithOpacity(root.primary, 0.1)
                Rectangle {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    color: root.objectiveColor
                    border.width: 1.5
                    border.color: Styling.colorWithOpacity("white", 0.7)
                }
                TapHandler { onTapped: root.viewModel.colorButtonTapped() }
            }
        }

        Rectangle {
            id: saveButton
            objectName: "saveButton"
            readonly property bool enabledState: root.viewModel !== null && root.viewModel.canSave
            anchors.right: parent.right
            width: saveRow.implicitWidth + 32
            height: 38
            radius: 19
            opacity: enabledState ? 1 : 0.45
            color: Styling.colorWithOpacity(root.objectiveColor, 0.85)
            Row {
                id: saveRow
                anchors.centerIn: parent
                spacing: 6
                AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "checkmark"; defaultIcon: "checkmark"; symbolSize: 15; color: "white" }
                Text { text: root.viewModel ? root.viewModel.saveButtonText : ""; textFormat: Text.PlainText; font.pixelSize: 13; font.bold: true; color: "white" }
            }
            ClosingTapHandler {
                enabled: saveButton.enabledState
                onClosingTap: root.viewModel.saveObjective()
            }
        }
    }

    // The currency picker: a pick sets only this objective's currency.
    CurrencyPickerView {
        objectName: "currencySheet"
        visible: root.viewModel !== null && root.viewModel.showingCurrencyPicker
        anchors.fill: parent
        z: 5
        selectedCurrencyCode: root.viewModel ? root.viewModel.currencyCode : ""
        onChosen: code => root.viewModel.pickCurrency(code)
        onDismissed: root.viewModel.showingCurrencyPicker = false
    }

    AppAlert {
        objectName: "editorDeleteAlert"
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: LocalizationManager.loc("Eliminar Objetivo")
        message: root.viewModel ? root.viewModel.deleteAlertMessage : ""
        onClosed: if (root.viewModel) root.viewModel.showingDeleteAlert = false
        buttons: [
            { "text": LocalizationManager.loc("Eliminar"), "destructive": true, "action": () => root.viewModel.deleteObjective() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.showingDeleteAlert = false }
        ]
    }
}
