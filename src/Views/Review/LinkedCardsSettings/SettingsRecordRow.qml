pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// One card link or merchant rule: the badge, the title and its second line (linked record,
// or the warning or placeholder), the disclosure mark; swiped left, "Eliminar" and, for a
// linked card, "Desvincular".
SwipeDelegate {
    id: row
    property string badgeIcon
    property string badgeColor
    property string title
    // The linked record's name and colour; empty for none.
    property string linkedName
    property string linkedColor
    // Shown instead while nothing is linked.
    property string missingText
    property bool missingIsWarning: false
    property bool showsUnlink: false
    property bool dark: Styling.darkAppearance
    signal deleteRequested()
    signal unlinkRequested()

    readonly property color badge: Styling.color(badgeColor)
    readonly property color orange: Styling.warningColor

    padding: 12
    topPadding: 8
    bottomPadding: 8
    background: Rectangle {
        radius: 14
        color: row.down ? (row.dark ? "#2C2C2E" : "#E5E5EA") : (row.dark ? "#1C1C1E" : "white")
    }
    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            implicitWidth: 42
            implicitHeight: 42
            radius: 21
            color: Styling.colorWithOpacity(row.badge, 0.18)
            AppIconView {
                anchors.centerIn: parent
                icon: row.badgeIcon
                symbolSize: 18
                color: row.badge
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "recordTitle"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Styling.foregroundColor
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            RowLayout {
                spacing: 5
                visible: row.linkedName !== ""
                Rectangle {
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: Styling.color(row.linkedColor)
                }
                Text {
                    Layout.fillWidth: true
                    text: row.linkedName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Styling.secondaryTextColor
                    font.pixelSize: 13
                }
            }
            RowLayout {
                spacing: 4
                visible: row.linkedName === ""
                AppIconView {
                    visible: row.missingIsWarning
                    icon: "exclamationmark.triangle.fill"
                    symbolSize: 11
                    color: row.orange
                }
                Text {
                    objectName: "recordMissingText"
                    text: row.missingText
                    textFormat: Text.PlainText
                    color: row.missingIsWarning ? row.orange : Styling.secondaryTextColor
                    font.pixelSize: 12
                    font.weight: row.missingIsWarning ? Font.Medium : Font.Normal
                }
            }
        }
        AppIconView {
            icon: "chevron.right"
            symbolSize: 13
            color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.6)
        }
    }
    swipe.right: Row {
        // Made while swiped; the row may go first when its record does.
        x: row.width - width
        height: row.height
        Rectangle {
            objectName: "unlinkAction"
            visible: row.showsUnlink
            width: 96
            height: parent.height
            color: row.orange
            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Desvincular")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            SwipeDelegate.onClicked: {
                row.swipe.close()
                row.unlinkRequested()
            }
        }
        Rectangle {
            objectName: "deleteAction"
            width: 88
            height: parent.height
            color: Styling.destructiveColor
            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Eliminar")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            SwipeDelegate.onClicked: {
                row.swipe.close()
                row.deleteRequested()
            }
        }
    }
}
