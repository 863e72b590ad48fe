pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// A small sheet that takes a name and one record to assign it to: "Guardar" (only with a
// trimmed name and a choice) reports both (`saved`), "Cancelar" reports `cancelled`. It
// writes nothing and shows the page's message when the save was refused.
Item {
    id: root
    property string title
    property string nameHeader
    property string placeholder
    property string choiceHeader
    property string choiceTitle
    // {id, name, ...}.
    property var options: []
    property string message
    // Decides when "Guardar" is on.
    property LinkedCardsSettingsViewModel viewModel: null
    property color themeColor: Styling.surfaceThemeColor
    property string chosenId
    readonly property string chosenName: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].id === chosenId)
                return options[i].name
        return ""
    }
    readonly property bool canSave: viewModel !== null && viewModel.canSave(nameField.text, chosenId)
    readonly property bool dark: Styling.darkAppearance
    signal saved(string name, string id)
    signal cancelled()

    function save() {
        if (root.canSave)
            root.saved(nameField.text, root.chosenId)
    }

    implicitWidth: 390
    implicitHeight: 420

    Keys.onEscapePressed: root.cancelled()
    Component.onCompleted: nameField.forceActiveFocus()

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        Text {
            objectName: "sheetCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            color: root.themeColor
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.cancelled() }
        }
        Text {
            anchors.centerIn: parent
            text: root.title
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "sheetSaveButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Guardar")
            textFormat: Text.PlainText
            color: root.canSave ? root.themeColor : Styling.secondaryTextColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
            ClosingTapHandler {
                enabled: root.canSave
                onClosingTap: root.save()
            }
        }
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 8
        Text {
            text: root.nameHeader
            textFormat: Text.PlainText
            color: Styling.secondaryTextColor
            font.pixelSize: 13
        }
        AppTextField {
            id: nameField
            objectName: "sheetNameField"
            Layout.fillWidth: true
            placeholderText: root.placeholder
            inputMethodHints: Qt.ImhNoAutoUppercase
            onAccepted: root.save()
        }
        Text {
            Layout.topMargin: 12
            text: root.choiceHeader
            textFormat: Text.PlainText
            color: Styling.secondaryTextColor
            font.pixelSize: 13
        }
        Rectangle {
            id: choice
            objectName: "sheetChoiceButton"
            Layout.fillWidth: true
            implicitHeight: 48
            radius: 12
            color: Styling.cardColor(root.dark)
            activeFocusOnTab: true
            border.width: activeFocus ? 2 : 0
            border.color: Styling.focusRingColor(root.dark)
            Keys.onReturnPressed: choiceMenu.open()
            Keys.onSpacePressed: choiceMenu.open()
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                Text {
                    text: root.choiceTitle
                    textFormat: Text.PlainText
                    color: Styling.foregroundColor
                    font.pixelSize: 15
                }
                Text {
                    objectName: "sheetChoiceName"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.chosenName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Styling.secondaryTextColor
                    font.pixelSize: 15
                }
                AppIconView {
                    icon: "chevron.up.chevron.down"
                    symbolSize: 12
                    color: Styling.secondaryTextColor
                }
            }
            TapHandler { onTapped: choiceMenu.open() }
            AppMenu {
                id: choiceMenu
                objectName: "sheetChoiceMenu"
                y: choice.height
                onClosed: choice.forceActiveFocus()
                AppMenuEntries {
                    menu: choiceMenu
                    model: root.options
                    delegate: AppMenuItem {
                        required property var modelData
                        objectName: "choice_" + modelData.name
                        text: modelData.name
                        checkable: true
                        checked: modelData.id === root.chosenId
                        onTriggered: root.chosenId = modelData.id
                    }
                }
            }
        }
        Text {
            objectName: "sheetMessage"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Styling.warningColor
            font.pixelSize: 13
        }
    }
}
