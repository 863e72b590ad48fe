import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Categories

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// The category editor: a background washed with the category colour, the header (close,
// type pills, options menu), the icon preview over the emoji keyboard, the name, the colour
// strip and the save button; the delete confirmation and the failed-save alert.
Item {
    id: root
    objectName: "addCategoryView"
    property AddCategoryViewModel viewModel: null
    // A sheet host lets the background reach its own top edge and corners.
    property real backgroundOverhang: 0
    property real backgroundRadius: 0
    signal closeRequested()

    readonly property bool contentDark: viewModel !== null && viewModel.effectiveForegroundScheme === "dark"
    readonly property color categoryColor: Styling.color(viewModel ? viewModel.colorHex : "#FF9F0A")
    readonly property color primary: contentDark ? "white" : "black"
    readonly property real sidePadding: Styling.sheetHorizontalPadding(root.width, root.height)
    // The input method, held loosely typed: its declared QML type does not list hide().
    readonly property var inputMethod: Qt.inputMethod

    width: 390
    height: 410

    Binding { target: root.viewModel; property: "darkAppearance"; value: Styling.darkAppearance; when: root.viewModel !== null }

    Connections {
        target: root.viewModel
        function onIsNameFocusedChanged() {
            if (!root.viewModel.isNameFocused && nameField.activeFocus) {
                nameField.focus = false
                root.inputMethod.hide()
            }
        }
    }

    // Background: the grouped background (black in dark appearance) under a colour wash.
    Rectangle {
        objectName: "formBackground"
        anchors.fill: parent
        anchors.topMargin: -root.backgroundOverhang
        radius: root.backgroundRadius
        color: root.contentDark ? "black" : Styling.groupedBackgroundColor
        Rectangle {
            anchors.fill: parent
            radius: root.backgroundRadius
            color: root.categoryColor
            opacity: Styling.darkAppearance ? 0.18 : 0.10
            Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        }
    }

    Rectangle {
        objectName: "sheetGrabber"
        visible: root.backgroundOverhang > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6 - root.backgroundOverhang
        width: 36
        height: 5
        radius: 2.5
        color: Styling.colorWithOpacity(root.primary, 0.25)
    }

    // A tap that no control takes lets go of the name field.
    MouseArea {
        objectName: "editorBackground"
        anchors.fill: parent
        onClicked: root.viewModel.backgroundTapped()
    }

    component CircleGlassButton: Item {
        id: circle
        property string icon
        signal clicked()
        // Implicit: the header row lays it out by these.
        implicitWidth: 38
        implicitHeight: 38
        GlassSurface {
            anchors.fill: parent
            glassType: "clear"
            interactive: true
            shape: "circle"
            dark: root.contentDark
        }
        AppIconView {
            anchors.centerIn: parent
            icon: circle.icon
            defaultIcon: circle.icon
            symbolSize: 14
            color: root.primary
        }
        TapHandler { onTapped: circle.clicked() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: close, the type pills centred, the options menu (or a spacer).
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Styling.sheetTopPadding(root.width, root.height)
            Layout.leftMargin: root.sidePadding
            Layout.rightMargin: root.sidePadding
            CircleGlassButton {
                objectName: "closeButton"
                icon: "xmark"
                onClicked: root.closeRequested()
            }
            Item { Layout.fillWidth: true }
            CategoryTypeSelector {
                selection: root.viewModel ? root.viewModel.type : ""
                foreground: root.primary
                dark: root.contentDark
                onSelected: type => root.viewModel.type = type
            }
            Item { Layout.fillWidth: true }
            CircleGlassButton {
                objectName: "optionsButton"
                visible: root.viewModel !== null && root.viewModel.isEditing
                icon: "ellipsis"
                onClicked: optionsMenu.popup()
                AppMenu {
                    id: optionsMenu
                    AppMenuItem {
                        objectName: "deleteCategoryItem"
                        text: LocalizationManager.loc("Eliminar Categoría")
                        destructive: true
                        onTriggered: root.viewModel.requestDelete()
                    }
                }
            }
            Item {
                visible: root.viewModel === null || !root.viewModel.isEditing
                implicitWidth: 38
                implicitHeight: 38
            }
        }

        Item { Layout.fillHeight: true }

        // Identity: the icon preview and the name.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 16

            Item {
                objectName: "iconPreview"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 88
                implicitHeight: 88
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
                Rectangle {
                    anchors.fill: parent
                    radius: 44
                    color: Styling.colorWithOpacity(root.categoryColor, 0.2)
                    border.width: 2
                    border.color: Styling.colorWithOpacity(root.categoryColor, 0.35)
                }
                AppIconView {
                    objectName: "previewIcon"
                    anchors.centerIn: parent
                    icon: root.viewModel ? root.viewModel.icon : ""
                    defaultIcon: root.viewModel ? root.viewModel.defaultIcon : "🛒"
                    emojiSize: 44
                    symbolSize: 40
                    color: root.categoryColor
                }
                Rectangle {
                    x: parent.width - width + 4
                    y: -4
                    width: 28
                    height: 28
                    radius: 14
                    color: "white"
                    AppIconView {
                        anchors.centerIn: parent
                        icon: "pencil"
                        defaultIcon: "pencil"
                        symbolSize: 13
                        color: "black"
                    }
                }
                TapHandler { onTapped: root.viewModel.iconTapped() }
            }

            AppTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                topPadding: 4
                bottomPadding: 4
                horizontalAlignment: Text.AlignHCenter
                placeholderText: LocalizationManager.loc("Nombre de la categoría")
                placeholderTextColor: Styling.colorWithOpacity(root.primary, 0.3)
                text: root.viewModel ? root.viewModel.name : ""
                fittedPixelSize: 32
                font.bold: true
                color: root.primary
                selectionColor: root.categoryColor
                background: Item {}
                EnterKey.type: Qt.EnterKeyDone
                onTextEdited: root.viewModel.name = text
                onActiveFocusChanged: if (root.viewModel) root.viewModel.isNameFocused = activeFocus
                onAccepted: if (root.viewModel.canSave) root.viewModel.save()
            }
        }

        Item { Layout.fillHeight: true }

        // Bottom: the colour strip and the save button.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 12

            ListView {
                objectName: "colorPalette"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                orientation: ListView.Horizontal
                spacing: 10
                leftMargin: 20
                rightMargin: 20
                clip: true
                model: root.viewModel ? root.viewModel.palette : []
                delegate: Item {
                    id: swatch
                    required property var modelData
                    objectName: "swatch_" + modelData.hex
                    width: 40
                    height: 44
                    Rectangle {
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        radius: 15
                        color: Styling.color(swatch.modelData.hex)
                    }
                    Rectangle {
                        objectName: "swatchRing"
                        anchors.centerIn: parent
                        visible: swatch.modelData.selected
                        width: 36
                        height: 36
                        radius: 18
                        color: "transparent"
                        border.width: 2.5
                        border.color: "white"
                    }
                    TapHandler { onTapped: root.viewModel.pickColor(swatch.modelData.hex) }
                }
            }

            Item {
                id: saveButton
                objectName: "saveButton"
                readonly property bool enabledState: root.viewModel !== null && root.viewModel.canSave
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.preferredHeight: 48
                opacity: enabledState ? 1 : 0.45
                GlassSurface {
                    anchors.fill: parent
                    glassType: saveButton.enabledState ? "regular" : "clear"
                    interactive: true
                    tinted: saveButton.enabledState
                    tint: Styling.colorWithOpacity(root.categoryColor, 0.85)
                    dark: root.contentDark
                }
                Rectangle {
                    anchors.fill: parent
                    visible: saveButton.enabledState
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.categoryColor, 0.85)
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "checkmark"; defaultIcon: "checkmark"; symbolSize: 15; color: "white" }
                    Text {
                        objectName: "saveButtonText"
                        text: root.viewModel ? root.viewModel.saveButtonText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: "white"
                    }
                }
                ClosingTapHandler {
                    enabled: saveButton.enabledState
                    onClosingTap: root.viewModel.save()
                }
            }
        }
    }

    AppAlert {
        id: deleteDialog
        objectName: "deleteCategoryConfirmation"
        shown: root.viewModel !== null && root.viewModel.showingDeleteConfirmation
        title: root.viewModel ? root.viewModel.deleteConfirmationTitle : ""
        message: root.viewModel ? root.viewModel.deleteConfirmationMessage : ""
        onDismissed: root.viewModel.cancelDelete()
        buttons: [
            { "name": "confirmDeleteButton", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }

    AppAlert {
        id: errorDialog
        objectName: "categoryError"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: if (root.viewModel) root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }
}
