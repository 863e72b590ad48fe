import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (Delegates reach the root id through their context.)

// The details card: one line per fact of the movement, as the view-model lists them; a long
// press on the category line offers "Editar categoría".
ColumnLayout {
    id: root
    objectName: "detailsCard"
    property var viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : "#34C759")
    readonly property color primaryColor: dark ? "white" : Styling.primaryTextColor
    readonly property color secondaryColor: Styling.secondaryTextColor

    function roleColor(role) {
        switch (role) {
        case "secondary":
            return root.secondaryColor
        case "theme":
            return root.themeColor
        case "cyan":
            return root.dark ? "#64D2FF" : "#32ADE6"
        case "blue":
            return root.dark ? "#0A84FF" : "#007AFF"
        case "teal":
            return root.dark ? "#40C8E0" : "#30B0C7"
        case "orange":
            return root.dark ? "#FF9F0A" : "#FF9500"
        case "red":
            return root.dark ? "#FF453A" : "#FF3B30"
        case "green":
            return root.dark ? "#30D158" : "#34C759"
        case "purple":
            return root.dark ? "#BF5AF2" : "#AF52DE"
        case "yellow":
            return root.dark ? "#FFD60A" : "#FFCC00"
        }
        return Styling.color(role)
    }

    spacing: 16

    Repeater {
        model: root.viewModel ? root.viewModel.details.detailRows : []
        delegate: ColumnLayout {
            id: line
            required property var modelData
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 16

            Rectangle {
                Layout.fillWidth: true
                visible: line.modelData.divider
                implicitHeight: 1
                color: Styling.colorWithOpacity(root.secondaryColor, root.dark ? 0.3 : 0.6)
            }

            RowLayout {
                objectName: "detailRow_" + line.modelData.id
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                spacing: 8

                AppIconView {
                    Layout.preferredWidth: 24
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 3
                    icon: line.modelData.icon
                    defaultIcon: "circle.fill"
                    emojiSize: 16
                    symbolSize: 17
                    color: root.roleColor(line.modelData.color)
                }
                Text {
                    objectName: "detailLabel_" + line.modelData.id
                    Layout.minimumWidth: implicitWidth
                    // Level with the value's first line, also when a long value wraps.
                    Layout.alignment: Qt.AlignTop
                    text: line.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    color: root.secondaryColor
                }
                Text {
                    objectName: "detailValue_" + line.modelData.id
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.alignment: Qt.AlignTop
                    text: line.modelData.value
                    textFormat: Text.PlainText
                    // Beside its label on one line: it shrinks a little first, and wraps only
                    // past that.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 13
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: 17
                    font.weight: Font.Medium
                    color: line.modelData.valueStyle === "muted" ? root.secondaryColor : root.primaryColor
                }
                Text {
                    visible: line.modelData.valueStyle === "account"
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 4
                    text: "(" + line.modelData.currencyCode + ")"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.secondaryColor
                }
            }

            // The category line's context menu (long press, or a secondary click).
            TapHandler {
                enabled: line.modelData.hasCategoryMenu
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onLongPressed: categoryMenu.popup()
                onTapped: (point, button) => {
                    if (button === Qt.RightButton)
                        categoryMenu.popup()
                }
            }
            AppMenu {
                id: categoryMenu
                objectName: "categoryMenu"
                AppMenuItem {
                    objectName: "editCategoryItem"
                    text: LocalizationManager.loc("Editar categoría")
                    icon.source: Styling.symbolSource("pencil", root.primaryColor)
                    onTriggered: root.viewModel.details.editCategory()
                }
            }
        }
    }
}
