pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// The row under the form: the colour button and the card or loan date button, or the strip of
// colours while it is open; then the toggle chips.
RowLayout {
    id: root
    // Null while the sheet closing lets go of the editor.
    required property AddAccountViewModel viewModel
    readonly property AccountPresentationController presentation: viewModel ? viewModel.presentation : null
    property color foreground: "white"
    property color accountColor: Styling.positiveColor
    readonly property bool stripOpen: presentation !== null && presentation.isColorPickerExpanded
    spacing: 8

    function chipTint(chip) {
        switch (chip.tint) {
        case "orange":
            return Styling.colorWithOpacity(Styling.warningColor, chip.tintOpacity)
        case "purple":
            return Styling.colorWithOpacity("#AF52DE", chip.tintOpacity)
        }
        return Styling.colorWithOpacity(root.accountColor, chip.tintOpacity)
    }

    // The colour strip.
    ListView {
        id: strip
        objectName: "colorPaletteStrip"
        visible: root.stripOpen
        Layout.fillWidth: true
        Layout.preferredHeight: 38
        orientation: ListView.Horizontal
        spacing: 8
        leftMargin: 10
        rightMargin: 10
        clip: true
        model: Styling.colorPresets
        delegate: Item {
            id: swatch
            required property var modelData
            required property int index
            readonly property bool selected: root.viewModel !== null && root.viewModel.identity.selectedSwatch === swatch.index
            objectName: "swatch_" + index
            width: 38
            height: 38
            Rectangle {
                anchors.centerIn: parent
                width: 28
                height: 28
                radius: 14
                color: Styling.color(swatch.modelData.hex)
            }
            Rectangle {
                objectName: "swatchRing"
                anchors.centerIn: parent
                visible: swatch.selected
                width: 34
                height: 34
                radius: 17
                color: "transparent"
                border.width: 2.5
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (root.presentation) root.presentation.pickSwatch(swatch.modelData.hex)
            }
        }
    }

    // The colour button and the date buttons. Short of room (a chip showing its label for a
    // moment), a date button shows its icon alone rather than a cut date, so the row never grows
    // past the window.
    Row {
        id: dateButtons
        visible: !root.stripOpen
        // Its width in full, from its buttons' widths in full.
        readonly property real fullWidth: 38 + (cardDatesButton.visible ? 8 + cardDatesButton.fullWidth : 0)
                                           + (loanStartDateButton.visible ? 8 + loanStartDateButton.fullWidth : 0)
        Layout.fillWidth: true
        Layout.minimumWidth: 38
        Layout.preferredWidth: fullWidth
        Layout.maximumWidth: fullWidth
        clip: true
        spacing: 8
        Item {
            objectName: "colorSwatchButton"
            width: 38
            height: 38
            GlassSurface {
                anchors.fill: parent
                glassType: "clear"
                interactive: true
                shape: "capsule"
            }
            Rectangle {
                anchors.centerIn: parent
                width: 26
                height: 26
                radius: 13
                color: root.accountColor
                border.width: 1.5
                border.color: Qt.rgba(1, 1, 1, 0.7)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (root.presentation) root.presentation.openColorStrip()
            }
        }
        AccountGlassChip {
            id: cardDatesButton
            objectName: "cardDatesButton"
            // The icon (13), the spacing (5) and the whole text, in whole pixels as the layout
            // hands them out.
            readonly property real fullWidth: Math.max(chipHeight, 2 * horizontalPadding + 18 + Math.ceil(cardDatesText.implicitWidth))
            readonly property bool fits: dateButtons.width - 46 >= fullWidth
            width: fits ? fullWidth : chipHeight
            visible: root.presentation !== null && root.presentation.detailsKind === "card"
            onTapped: if (root.presentation) root.presentation.showingCreditDaysPicker = true
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: "calendar"
                symbolSize: 13
                color: root.accountColor
            }
            Text {
                id: cardDatesText
                objectName: "cardDatesText"
                visible: cardDatesButton.fits
                text: root.viewModel ? root.viewModel.cardCycle.cardDatesText : ""
                font.pixelSize: 14
                font.weight: Font.Medium
                color: root.foreground
            }
        }
        AccountGlassChip {
            id: loanStartDateButton
            objectName: "loanStartDateButton"
            readonly property real fullWidth: Math.max(chipHeight, 2 * horizontalPadding + 18 + Math.ceil(loanStartText.implicitWidth))
            readonly property bool fits: dateButtons.width - 46 >= fullWidth
            width: fits ? fullWidth : chipHeight
            visible: root.presentation !== null && root.presentation.detailsKind === "loan"
            onTapped: if (root.presentation) root.presentation.showingLoanDatePicker = true
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: "calendar"
                symbolSize: 13
                color: root.accountColor
            }
            Text {
                id: loanStartText
                objectName: "loanStartText"
                visible: loanStartDateButton.fits
                text: root.viewModel ? root.viewModel.terms.loanStartText : ""
                font.pixelSize: 13
                font.bold: true
                color: root.foreground
            }
        }
    }

    Item {
        visible: !root.stripOpen
        Layout.fillWidth: true
        Layout.minimumWidth: 4
    }

    // The toggle chips.
    Row {
        objectName: "toggleChips"
        spacing: 8
        Repeater {
            model: root.presentation ? root.presentation.chips : []
            delegate: AccountGlassChip {
                id: chip
                required property var modelData
                objectName: "chip_" + chip.modelData.name
                glassType: chip.modelData.on ? "regular" : "clear"
                tinted: chip.modelData.on
                tint: root.chipTint(chip.modelData)
                horizontalPadding: chip.modelData.expanded ? 10 : 0
                onTapped: if (root.presentation) root.presentation.toggleChip(chip.modelData.name)
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: chip.modelData.symbol
                    symbolSize: chip.modelData.name === "cashback" ? 14 : 15
                    color: chip.modelData.on ? "white" : root.foreground
                }
                Text {
                    objectName: "chipLabel"
                    visible: chip.modelData.expanded
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.label
                    font.pixelSize: 12
                    font.bold: true
                    color: chip.modelData.on ? "white" : root.foreground
                }
            }
        }
    }
}
