import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Assistant

// "Prompt & Contexto IA": what went to the model for one reply, a tab per text, each with its
// character count, selectable and copied as a whole.
Item {
    id: root
    objectName: "promptDebugSheet"
    property PromptDebugSheetModel sheet: null
    readonly property bool dark: Styling.darkAppearance
    signal closeRequested()

    // The top bar: "Cerrar", the title and the copy button.
    Item {
        id: bar
        width: parent.width
        height: 52
        Text {
            objectName: "promptDebugClose"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "Cerrar"
            font.pixelSize: 17
            color: Styling.linkColor
            ClosingTapHandler {
                onClosingTap: root.closeRequested()
            }
        }
        Text {
            anchors.centerIn: parent
            text: "Prompt & Contexto IA"
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Styling.foregroundColor
        }
        Row {
            objectName: "promptDebugCopy"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: root.sheet !== null && root.sheet.copied ? "checkmark" : "doc.on.doc"
                defaultIcon: "doc.on.doc"
                symbolSize: 14
                color: Styling.linkColor
            }
            Text {
                objectName: "promptDebugCopyLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.sheet !== null && root.sheet.copied ? "Copiado" : "Copiar"
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Styling.linkColor
            }
            TapHandler {
                onTapped: root.sheet.copy()
            }
        }
    }

    AppSegmentedControl {
        id: tabs
        objectName: "promptDebugTabs"
        x: 16
        y: bar.height + 10
        width: parent.width - 32
        options: [
            { value: 0, text: "Prompt Enviado" },
            { value: 1, text: "Sistema" },
            { value: 2, text: "Contexto & Tools" }
        ]
        current: root.sheet !== null ? root.sheet.selectedTab : 0
        onPicked: value => root.sheet.selectedTab = value
    }

    Flickable {
        id: scroller
        objectName: "promptDebugScroll"
        width: parent.width
        y: tabs.y + tabs.height + 10
        height: parent.height - y
        contentHeight: block.height + 32
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: block
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 6
            Item {
                width: parent.width
                height: blockTitle.implicitHeight
                Text {
                    id: blockTitle
                    objectName: "promptDebugBlockTitle"
                    width: parent.width - countText.implicitWidth - 8
                    elide: Text.ElideRight
                    text: root.sheet !== null ? root.sheet.blockTitle : ""
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: Styling.secondaryTextColor
                }
                Text {
                    id: countText
                    objectName: "promptDebugCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.sheet !== null ? root.sheet.characterCountText : ""
                    font.pixelSize: 11
                    color: Styling.secondaryTextColor
                }
            }
            Rectangle {
                width: parent.width
                height: body.implicitHeight + 24
                radius: 12
                color: Styling.cardColor(root.dark)
                TextEdit {
                    id: body
                    objectName: "promptDebugText"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: root.sheet !== null ? root.sheet.text : ""
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: Styling.foregroundColor
                }
            }
        }
    }
}
