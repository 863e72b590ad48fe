import QtQuick
import Cofrelo.Components

// The tinted background of a settings row.
DiagonalGradient {
    property string themeColorHex: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    readonly property var colors: Styling.settingsRowColors(themeColorHex, dark)
    startColor: colors[0]
    endColor: colors[1]
}
