import QtQuick
import QtQuick.Layouts

// The cards' footer: a figure at the leading edge and one at the trailing edge.
RowLayout {
    id: footer
    property string leading
    property string trailing
    property color textColor
    Layout.fillWidth: true
    Text {
        objectName: "footerLeading"
        Layout.fillWidth: true
        text: footer.leading
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Medium
        color: footer.textColor
        elide: Text.ElideRight
    }
    Text {
        objectName: "footerTrailing"
        text: footer.trailing
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: footer.textColor
    }
}
