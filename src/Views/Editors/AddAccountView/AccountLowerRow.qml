import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// qmllint disable unqualified
// (Delegates reach the root id through their context.)

// The row under the form: the colour button and the card or loan date button, or the strip of
// colours while it is open; then the toggle chips.
RowLayout {
    id: root
    property var viewModel: null
    readonly property var vm: viewModel
    property color foreground: "white"
    property color accountColor: Styling.positiveColor
    readonly property bool stripOpen: vm !== null && vm.presentation.isColorPickerExpanded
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
            readonly property bool selected: root.vm !== null && root.vm.identity.selectedSwatch === index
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
                onClicked: root.vm.presentation.pickSwatch(swatch.modelData.hex)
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
                onClicked: root.vm.presentation.openColorStrip()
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
            visible: root.vm !== null && root.vm.presentation.detailsKind === "card"
            onTapped: root.vm.presentation.showingCreditDaysPicker = true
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
                text: root.vm ? root.vm.cardCycle.cardDatesText : ""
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
            visible: root.vm !== null && root.vm.presentation.detailsKind === "loan"
            onTapped: root.vm.presentation.showingLoanDatePicker = true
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
                text: root.vm ? root.vm.terms.loanStartText : ""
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
            model: root.vm ? root.vm.presentation.chips : []
            delegate: AccountGlassChip {
                id: chip
                required property var modelData
                objectName: "chip_" + modelData.name
                glassType: modelData.on ? "regular" : "clear"
                tinted: modelData.on
                tint: root.chipTint(modelData)
                horizontalPadding: modelData.expanded ? 10 : 0
                onTapped: root.vm.presentation.toggleChip(modelData.name)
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
