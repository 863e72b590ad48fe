import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// One settings row: the symbol in the icon colour, the title, an optional value text and a
// trailing symbol ("chevron.right" by default; none for a plain row). The whole row takes
// clicks, Enter and Space.
AbstractButton {
    id: row
    property string symbol
    property string value
    property string trailingSymbol: "chevron.right"
    property real trailingSize: 13
    readonly property bool dark: Styling.darkAppearance
    readonly property color iconColor: dark ? "white" : "black"

    Layout.fillWidth: true
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 4 + 8
    bottomPadding: 4 + 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    // The title's one-line width, for the room a value may take.
    TextMetrics {
        id: titleMetrics
        font.pixelSize: 16
        text: row.text
    }

    background: SettingsRowBackground {
        opacity: row.down ? 0.6 : (row.hovered && row.enabled ? 0.85 : 1)
    }
    contentItem: RowLayout {
        spacing: 12
        Image {
            source: Styling.symbolSource(row.symbol, row.iconColor)
            sourceSize.width: 18
            sourceSize.height: 18
        }
        Text {
            Layout.fillWidth: true
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: Styling.foregroundColor
        }
        Text {
            objectName: row.objectName + "Value"
            visible: row.value !== ""
            // Half the row, or what a short title leaves; a longer value wraps between words.
            Layout.maximumWidth: Math.max(row.availableWidth * 0.5,
                row.availableWidth - 18 - titleMetrics.advanceWidth - (row.trailingSymbol !== "" ? row.trailingSize + 12 : 0) - 24)
            text: row.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15
            color: Styling.secondaryTextColor
        }
        Image {
            visible: row.trailingSymbol !== ""
            source: Styling.symbolSource(row.trailingSymbol, Styling.colorWithOpacity(row.iconColor, 0.3))
            sourceSize.width: row.trailingSize
            sourceSize.height: row.trailingSize
        }
    }
}
