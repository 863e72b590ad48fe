pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components

// The welcome card of an empty conversation: the badge, the greeting, who answers and its
// caveat, and the four suggested prompts; a tapped one is handed to selectPrompt.
Column {
    id: root
    objectName: "aiChatWelcomeSuggestionsView"
    property string greeting
    // Maps of icon, iconColor and prompt.
    property var suggestions: []
    property bool dark: Styling.darkAppearance
    property color accent: Styling.themeAccent(Styling.themeColorHex, dark)
    signal selectPrompt(string prompt)

    spacing: 28
    topPadding: 16
    bottomPadding: 16

    Column {
        x: 24
        width: parent.width - 48
        spacing: 10
        topPadding: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 68
            height: 68
            radius: 34
            color: Styling.colorWithOpacity(root.accent, 0.15)
            AppIconView {
                anchors.centerIn: parent
                icon: "sparkles"
                defaultIcon: "sparkles"
                symbolSize: 30
                color: root.accent
            }
        }
        Text {
            objectName: "welcomeGreeting"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.greeting
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.weight: Font.Bold
            color: root.dark ? "white" : "black"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocalizationManager.loc("Soy tu asesor financiero personal.\n¿En qué te puedo ayudar hoy?")
            textFormat: Text.PlainText
            lineHeight: 1.15
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Styling.secondaryTextColor
        }
        Text {
            width: parent.width
            topPadding: 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocalizationManager.loc("${applicationName} IA (Beta) puede cometer errores. Verifica la información importante.")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.6)
        }
    }

    Column {
        x: 20
        width: parent.width - 40
        spacing: 10
        Repeater {
            model: root.suggestions
            delegate: Item {
                id: suggestion
                required property var modelData
                required property int index
                objectName: "welcomeSuggestion" + index
                width: parent.width
                height: suggestionRow.height + 24
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: Styling.colorWithOpacity(Styling.fillColor(root.dark), root.dark ? 0.7 : 0.85)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, root.dark ? 0.08 : 0.2)
                }
                Row {
                    id: suggestionRow
                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 12
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        icon: suggestion.modelData.icon
                        defaultIcon: "sparkles"
                        symbolSize: 18
                        color: suggestion.modelData.iconColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24 - 20 - 24
                        text: suggestion.modelData.prompt
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: Styling.foregroundColor
                    }
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "arrow.up.circle.fill"
                        defaultIcon: "arrow.up.circle.fill"
                        symbolSize: 20
                        color: Styling.colorWithOpacity(root.accent, 0.85)
                    }
                }
                TapHandler {
                    onTapped: root.selectPrompt(suggestion.modelData.prompt)
                }
            }
        }
    }
}
