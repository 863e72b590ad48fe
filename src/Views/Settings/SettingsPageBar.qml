import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The top of a settings page: the title, and the back chevron in a clear glass circle while
// the page was pushed on a stack that can go back.
Item {
    id: bar
    property string title
    property bool showsBack: false
    property string backObjectName: "settingsBack"
    readonly property color primary: Styling.foregroundColor
    signal backRequested()

    height: 56

    AbstractButton {
        objectName: bar.backObjectName
        visible: bar.showsBack
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        onClicked: bar.backRequested()
        background: GlassSurface {
            anchors.centerIn: parent
            width: 32
            height: 32
            glassType: "clear"
            interactive: true
            shape: "circle"
        }
        contentItem: Item {
            Image {
                anchors.centerIn: parent
                source: Styling.symbolSource("chevron.left", bar.primary)
                sourceSize.width: 14
                sourceSize.height: 14
            }
        }
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        text: bar.title
        textFormat: Text.PlainText
        font.pixelSize: 17
        // A long title shrinks in a narrow window before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        font.weight: Font.DemiBold
        color: bar.primary
        elide: Text.ElideRight
    }
}
