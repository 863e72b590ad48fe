import QtQuick
import Cofrelo.Components

// Conversations exist but the search matches none of them.
Column {
    id: root
    property string message
    property bool dark: Styling.darkAppearance
    property color accent: Styling.themeAccent(Styling.themeColorHex, dark)

    spacing: 16
    topPadding: 60

    AppIconView {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: "magnifyingglass"
        defaultIcon: "magnifyingglass"
        symbolSize: 44
        color: Styling.colorWithOpacity(root.accent, 0.8)
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("Sin resultados")
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: root.dark ? "white" : Styling.foregroundColor
    }
    Text {
        objectName: "emptySearchMessage"
        x: 40
        width: parent.width - 80
        horizontalAlignment: Text.AlignHCenter
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: root.dark ? Styling.colorWithOpacity("white", 0.7) : Styling.secondaryTextColor
    }
}
