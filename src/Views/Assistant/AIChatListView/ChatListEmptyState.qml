import QtQuick
import Cofrelo.Components

// No conversation stored yet: an invitation and the "Nuevo Chat" button.
Column {
    id: root
    property bool dark: Styling.darkAppearance
    property color accent: Styling.themeAccent(Styling.themeColorHex, dark)
    signal newChatRequested()

    spacing: 20

    AppIconView {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: "message.fill"
        defaultIcon: "message.fill"
        symbolSize: 60
        color: Styling.colorWithOpacity(root.accent, 0.8)
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("Tu Asesor Financiero")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 22
        font.weight: Font.Bold
        color: root.dark ? "white" : Styling.foregroundColor
    }
    Text {
        x: 32
        width: parent.width - 64
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("Inicia un nuevo chat para recibir consejos personalizados sobre tus finanzas, basados en tus ingresos, gastos y proyecciones reales.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 17
        color: root.dark ? Styling.colorWithOpacity("white", 0.7) : Styling.secondaryTextColor
    }
    Item {
        width: parent.width
        height: button.height + 16
        Rectangle {
            id: button
            objectName: "emptyNewChatButton"
            x: 40
            y: 16
            width: parent.width - 80
            height: label.implicitHeight + 24
            radius: 16
            color: root.accent
            Text {
                id: label
                anchors.centerIn: parent
                text: LocalizationManager.loc("Nuevo Chat")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Styling.contrastText(Styling.themeColorHex, root.dark)
            }
            TapHandler {
                onTapped: root.newChatRequested()
            }
        }
    }
}
