import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's text field: the control font and colours on a rounded fill, the focus ring while
// it has the keyboard, and a placeholder that stays until something is typed (also while the
// field has the focus, whatever its alignment) and shrinks rather than cut a long text. Forms that draw the field over their own card
// give it an empty background.
T.TextField {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color accent: Styling.surfaceThemeColor
    readonly property bool placeholderShown: placeholder.visible

    // A fitted field takes the width it is given: its type follows that width, not the reverse.
    implicitWidth: fittedPixelSize > 0 ? implicitBackgroundWidth + leftInset + rightInset + leftPadding + rightPadding
                 : Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            placeholderText ? placeholder.implicitWidth + leftPadding + rightPadding : 0)
                   || contentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    // A title-sized field: with `fittedPixelSize` set, its type is that size while the text fits
    // and shrinks to fit it, down to `fittedMinimumPixelSize`, rather than scroll the text's start
    // out of sight; past that it scrolls as any field does.
    property real fittedPixelSize: 0
    property real fittedMinimumPixelSize: Math.max(14, Math.round(fittedPixelSize * 0.5))

    padding: 8
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: fittedPixelSize > 0
        ? Math.max(fittedMinimumPixelSize, Math.min(fittedPixelSize,
            Math.floor(fittedPixelSize * (width - leftPadding - rightPadding - 4) / Math.max(1, fullText.advanceWidth))))
        : Styling.controlFontSize
    color: (control.dark ? "white" : Styling.primaryTextColor)
    placeholderTextColor: Styling.secondaryTextColor
    selectionColor: Styling.colorWithOpacity(accent, 0.4)
    selectedTextColor: color
    verticalAlignment: TextInput.AlignVCenter

    // The text at the full title size.
    TextMetrics {
        id: fullText
        font.family: control.font.family
        font.weight: control.font.weight
        font.pixelSize: Math.max(1, control.fittedPixelSize)
        text: control.fittedPixelSize > 0 ? control.text + control.preeditText : ""
    }

    Text {
        id: placeholder
        objectName: "placeholder"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        visible: control.length === 0 && control.preeditText === ""
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        horizontalAlignment: control.effectiveHorizontalAlignment
        verticalAlignment: control.verticalAlignment
        fontSizeMode: Text.HorizontalFit
        // Down to 60 % of the size; large type (a form's title) further, to 12 px at least.
        minimumPixelSize: Math.min(Math.round(control.font.pixelSize * 0.6), Math.max(12, Math.round(control.font.pixelSize * 0.45)))
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        radius: Styling.controlRadius
        color: Styling.controlFillColor(control.dark)
        border.width: control.activeFocus ? Styling.focusRingWidth : 0
        border.color: Styling.focusRingColor(control.dark)
    }
}
