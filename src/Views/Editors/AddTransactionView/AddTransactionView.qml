pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import QtQuick.Templates as T
import Cofrelo.Categories
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.FormComponents

// The movement editor: a themed background behind one column of seven sections, with every
// sheet and alert bound to a flag of the view-model. Layout only: the rules live in C++.
Page {
    id: root
    required property AddTransactionViewModel viewModel
    readonly property TransactionEditorChips chips: viewModel.chips
    readonly property TransactionEditorMenus menus: viewModel.menus
    readonly property TransactionEditorPickers pickers: viewModel.pickers
    readonly property bool dark: Styling.darkAppearance
    readonly property string themeHex: Styling.themeColorHex
    readonly property color theme: Styling.surfaceColor(themeHex)
    readonly property color accent: Styling.themeAccent(themeHex, dark)
    readonly property color fg: Styling.foregroundColor
    readonly property color secondaryFg: Styling.secondaryTextColor
    readonly property real sheetTopPadding: Styling.sheetTopPadding(width, height)
    readonly property real sheetSidePadding: Styling.sheetHorizontalPadding(width, height)
    readonly property bool isTransfer: viewModel.isTransfer
    width: 390
    height: 844

    Component.onCompleted: viewModel.onAppear()
    Component.onDestruction: if (root.viewModel) root.viewModel.onDisappear()

    // --- Background: base, radial theme glow from the top edge, light theme wash ---
    background: null
    Rectangle {
        id: backdrop
        anchors.fill: parent
        z: -1
        color: root.dark ? Qt.rgba(0.03, 0.03, 0.03, 1) : "white"
        Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: backdrop.width / 2
                    centerY: 0
                    centerRadius: 550
                    focalX: backdrop.width / 2
                    focalY: 0
                    focalRadius: 20
                    GradientStop { position: 0.0; color: Styling.colorWithOpacity(root.theme, root.dark ? 0.18 : 0.15) }
                    GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.theme, root.dark ? 0.06 : 0.05) }
                    GradientStop { position: 1.0; color: backdrop.color }
                }
                startX: 0; startY: 0
                PathLine { x: backdrop.width; y: 0 }
                PathLine { x: backdrop.width; y: backdrop.height }
                PathLine { x: 0; y: backdrop.height }
                PathLine { x: 0; y: 0 }
            }
        }
        Rectangle {
            anchors.fill: parent
            color: Styling.colorWithOpacity(root.theme, root.dark ? 0.04 : 0.02)
        }
    }

    // --- Small shared pieces ---
    component GlassCircleButton: AbstractButton {
        id: circle
        property string symbol
        property real size: 38
        implicitWidth: size
        implicitHeight: size
        background: GlassSurface { glassType: "clear"; shape: "circle"; interactive: true }
        contentItem: Item {
            AppIconView {
                anchors.centerIn: parent
                icon: circle.symbol
                symbolSize: circle.size * 0.37
                color: Styling.foregroundColor
            }
        }
    }

    component Pill: AbstractButton {
        id: pill
        // Reached by Tab; a click leaves the keys where they were (typed digits go on into the
        // amount after an account is chosen).
        focusPolicy: Qt.TabFocus
        property var chipData: ({ name: "", icon: "", colorHex: "" })
        property string fallbackIcon: "creditcard.fill"
        implicitHeight: 36
        // In whole pixels, as the row hands them out: a fraction short shrinks the name.
        implicitWidth: Math.ceil(implicitContentWidth) + leftPadding + rightPadding
        horizontalPadding: 14
        verticalPadding: 0
        // The name takes the room the row has: whole on one line, else on two lines and
        // smaller, down to the width that still holds it at the smallest size; only a row
        // short of that cuts it.
        Layout.fillWidth: true
        Layout.minimumWidth: Math.min(implicitWidth, Math.ceil(implicitWidth - fullName.advanceWidth(chipData.name)
            + twoLineWidth(chipData.name)) + 1)
        Layout.maximumWidth: implicitWidth
        readonly property int nameSize: 14
        readonly property int smallestNameSize: 11
        FontMetrics {
            id: fullName
            font.pixelSize: pill.nameSize
            font.weight: Font.DemiBold
        }
        FontMetrics {
            id: smallestName
            font.pixelSize: pill.smallestNameSize
            font.weight: Font.DemiBold
        }
        // The width of `name` broken between two of its words where its longer line is shortest.
        function twoLineWidth(name) {
            const words = name.split(" ")
            let best = smallestName.advanceWidth(name)
            for (let at = 1; at < words.length; ++at)
                best = Math.min(best, Math.max(smallestName.advanceWidth(words.slice(0, at).join(" ")),
                                               smallestName.advanceWidth(words.slice(at).join(" "))))
            return best
        }
        background: GlassSurface {
            glassType: "regular"; tinted: true; interactive: true
            tint: Styling.colorWithOpacity(Styling.surfaceColor(pill.chipData.colorHex), 0.75)
        }
        contentItem: RowLayout {
            spacing: 8
            AppIconView { icon: pill.chipData.icon; defaultIcon: pill.fallbackIcon; symbolSize: 13; color: "white" }
            Label {
                objectName: "pillName"
                text: pill.chipData.name
                font.pixelSize: pill.nameSize
                font.weight: Font.DemiBold
                color: Styling.foregroundColor
                wrapMode: Text.WordWrap
                // The pill's height holds two lines down to the smallest size. Fit shrinks a
                // wrapped text only while its lines overflow that height: a line cap would
                // hide the overflow and leave the name cut at a larger size.
                fontSizeMode: Text.Fit
                minimumPixelSize: pill.smallestNameSize
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    // A toolbar chip's face: plain glass while off, filled with the accent while on, so the two
    // read apart at rest; its text and symbol then take the accent's contrast colour.
    component ChipFace: Item {
        property bool on
        GlassSurface {
            anchors.fill: parent
            visible: !parent.on
            glassType: "clear"
            interactive: true
        }
        Rectangle {
            anchors.fill: parent
            visible: parent.on
            radius: height / 2
            color: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance)
        }
    }

    component ToolbarChip: AbstractButton {
        id: chip
        property string symbol
        property string label
        property bool active
        property bool expanded
        readonly property color activeText: Styling.contrastText(Styling.themeColorHex, Styling.darkAppearance)
        // Its width with the label shown, whether or not it shows now.
        required property TransactionEditorChips chips
        readonly property real openWidth: chips.expandedChipWidth(words.advanceWidth)
        implicitHeight: 38
        implicitWidth: expanded ? openWidth : 38
        Behavior on implicitWidth { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        TextMetrics {
            id: words
            font.pixelSize: 12
            font.bold: true
            text: chip.label
        }
        background: ChipFace { on: chip.active }
        contentItem: Item {
            clip: true
            implicitWidth: children[0].implicitWidth
            RowLayout {
                anchors.centerIn: parent
                spacing: 5
                AppIconView {
                    objectName: chip.objectName + "Icon"
                    icon: chip.symbol
                    symbolSize: 15
                    color: chip.active ? chip.activeText : Styling.foregroundColor
                }
                Label {
                    objectName: chip.objectName + "Label"
                    visible: chip.expanded
                    text: chip.label
                    font.pixelSize: 12
                    font.bold: true
                    color: chip.active ? chip.activeText : Styling.foregroundColor
                }
            }
        }
    }

    // A panel row's words: they take the room the row's control leaves and wrap in it, so the
    // control alone sets how wide the row must be.
    component RowCaption: Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        color: Styling.foregroundColor
    }

    component FrequencyMenu: AbstractButton {
        id: freq
        property string title
        property var items: []
        property color tint: Styling.foregroundColor
        signal chosen(int index)
        implicitHeight: 30
        implicitWidth: implicitContentWidth
        contentItem: RowLayout {
            spacing: 5
            Label { text: freq.title; font.pixelSize: 14; font.weight: Font.Medium; color: freq.tint }
            AppIconView { icon: "chevron.up.chevron.down"; symbolSize: 10; color: Styling.secondaryTextColor }
        }
        background: null
        onClicked: freqMenu.open()
        AppMenu {
            id: freqMenu
            objectName: freq.objectName + "Menu"
            AppMenuEntries {
                menu: freqMenu
                model: freq.items
                delegate: AppMenuItem {
                    required property var modelData
                    required property int index
                    text: modelData.title
                    checkable: true
                    checked: modelData.checked
                    onTriggered: freq.chosen(index)
                }
            }
        }
    }

    // --- The column ---
    // The form scrolls in a short sheet; the toolbar with "Guardar" stays at the bottom.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetFormScroll {
            id: formScroll
            objectName: "editorFormScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            formHeight: formColumn.implicitHeight

            ColumnLayout {
                id: formColumn
                width: formScroll.width
                height: formScroll.laidOutHeight
                spacing: 0

                // 1. Header bar; in a narrow sheet the type selector goes on a line of its own
                // under the two buttons (a transfer's selector is the widest).
                RowLayout {
                    id: headerBar
                    // Measured against the sheet's room, not the row's own width (which a selector
                    // too wide for it would stretch).
                    readonly property bool selectorFits: root.width - 2 * root.sheetSidePadding - closeButton.width
                        - moreButton.width - 4 * spacing >= typeSelector.implicitWidth
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sheetSidePadding
                    Layout.rightMargin: root.sheetSidePadding
                    Layout.topMargin: root.sheetTopPadding
                    GlassCircleButton {
                        id: closeButton
                        objectName: "closeButton"
                        symbol: "xmark"
                        onClicked: root.viewModel.dismiss()
                    }
                    Item { Layout.fillWidth: true }
                    Item {
                        id: headerSelectorSlot
                        visible: headerBar.selectorFits
                        implicitWidth: typeSelector.implicitWidth
                        implicitHeight: typeSelector.implicitHeight
                    }
                    Item { Layout.fillWidth: true }
                    // Its one entry deletes a stored movement: a new one shows the room alone.
                    Item {
                        implicitWidth: moreButton.implicitWidth
                        implicitHeight: moreButton.implicitHeight
                        GlassCircleButton {
                            id: moreButton
                            objectName: "moreButton"
                            visible: root.viewModel.isEditing
                            symbol: "ellipsis"
                            onClicked: moreMenu.open()
                            AppMenu {
                                id: moreMenu
                                objectName: "moreMenu"
                                y: parent.height
                                AppMenuItem {
                                    objectName: "deleteMenuItem"
                                    text: LocalizationManager.loc("Eliminar Movimiento")
                                    destructive: true
                                    onTriggered: root.viewModel.requestDelete()
                                }
                            }
                        }
                    }
                }
                Item {
                    id: lineSelectorSlot
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    visible: !headerBar.selectorFits
                    implicitWidth: typeSelector.implicitWidth
                    implicitHeight: typeSelector.implicitHeight
                }
                TransactionTypeSelector {
                    id: typeSelector
                    objectName: "typeSelector"
                    parent: headerBar.selectorFits ? headerSelectorSlot : lineSelectorSlot
                    selection: root.viewModel.type
                    onSelected: type => root.viewModel.type = type
                }

                // 2. Account row
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sheetSidePadding
                    Layout.rightMargin: root.sheetSidePadding
                    Layout.topMargin: 10
                    spacing: 8
                    Pill {
                        objectName: "originPill"
                        chipData: root.pickers.originPill
                        fallbackIcon: "creditcard.fill"
                        onClicked: root.pickers.openAccountSheet()
                    }
                    AppIconView {
                        visible: root.isTransfer
                        icon: "arrow.right"
                        symbolSize: 12
                        color: root.secondaryFg
                    }
                    Pill {
                        objectName: "destinationPill"
                        visible: root.isTransfer
                        chipData: root.pickers.destinationPill
                        fallbackIcon: "arrow.down.right.circle.fill"
                        onClicked: root.pickers.openDestinationSheet()
                    }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        id: currencyChip
                        objectName: "currencyChip"
                        readonly property color tone: root.pickers.currencyChipEnabled ? root.fg : root.secondaryFg
                        enabled: root.pickers.currencyChipEnabled
                        // As the day chip.
                        focusPolicy: Qt.TabFocus
                        implicitHeight: 34
                        implicitWidth: implicitContentWidth + 24
                        onClicked: {
                            titleField.focus = false
                            root.pickers.openCurrencyPicker()
                        }
                        background: GlassSurface { glassType: "regular"; interactive: true }
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            RowLayout {
                                anchors.centerIn: parent
                                spacing: 4
                                Label { text: root.pickers.currencySymbol; font.pixelSize: 14; font.bold: true; color: currencyChip.tone }
                                Label { text: root.viewModel.transactionCurrency; font.pixelSize: 13; font.weight: Font.DemiBold; color: currencyChip.tone }
                                AppIconView {
                                    visible: root.pickers.currencyChipEnabled
                                    icon: "chevron.down"
                                    symbolSize: 9
                                    color: currencyChip.tone
                                }
                            }
                        }
                    }
                }

                // 3. Conversion line
                Item {
                    objectName: "conversionLine"
                    visible: root.pickers.showsConversionLine
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    implicitWidth: conversionRow.implicitWidth + 24
                    implicitHeight: conversionRow.implicitHeight + 8
                    GlassSurface { anchors.fill: parent; glassType: "clear" }
                    RowLayout {
                        id: conversionRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIconView { icon: "arrow.triangle.2.circlepath"; symbolSize: 11; color: root.secondaryFg }
                        Label {
                            objectName: "conversionText"
                            text: root.pickers.conversionText
                            font.pixelSize: 11
                            font.bold: true
                            color: root.secondaryFg
                        }
                    }
                }

                // 4. Flexible space
                Item { Layout.fillHeight: true; Layout.minimumHeight: 8 }

                // 5. Amount and description, in the sheet's side margins (a narrow window's
                // description hint needs them all)
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sheetSidePadding
                    Layout.rightMargin: root.sheetSidePadding
                    spacing: 8
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: amountRow.implicitHeight
                        RowLayout {
                            id: amountRow
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, parent.width)
                            spacing: 4
                            readonly property real size: root.viewModel.isTitleFocused ? 42 : 56
                            readonly property color tone: root.dark ? Qt.rgba(0.96, 0.96, 0.96, 1) : Qt.rgba(0.12, 0.12, 0.12, 1)
                            Label { text: root.pickers.amountSign; font.pixelSize: amountRow.size; font.bold: true; color: amountRow.tone }
                            Label { text: root.pickers.currencySymbol; font.pixelSize: amountRow.size; font.bold: true; color: amountRow.tone }
                            Label {
                                objectName: "amountText"
                                Layout.fillWidth: true
                                text: root.pickers.amountText
                                font.pixelSize: amountRow.size
                                font.bold: true
                                color: amountRow.tone
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: amountRow.size * 0.4
                                maximumLineCount: 1
                            }
                        }
                        AmountKeyInput {
                            objectName: "amountInput"
                            anchors.fill: parent
                            text: root.viewModel.amountString
                            active: !root.viewModel.isTitleFocused && root.viewModel.activeSubmenu === ""
                            tint: root.accent
                            onEdited: text => root.viewModel.amountString = text
                            onTapped: root.viewModel.tapAmount()
                            onAccepted: root.viewModel.evaluateDateChangeAndSave()
                        }
                    }
                    AppTextField {
                        id: titleField
                        objectName: "titleField"
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.rightMargin: 4
                        horizontalAlignment: TextInput.AlignHCenter
                        font.pixelSize: 30
                        font.weight: Font.DemiBold
                        color: root.fg
                        background: null
                        placeholderText: LocalizationManager.loc("Descripción (ej. Supermercado, Cine)")
                        text: root.viewModel.title
                        onTextEdited: root.viewModel.title = text
                        onActiveFocusChanged: root.viewModel.isTitleFocused = activeFocus
                        onAccepted: focus = false
                        Connections {
                            target: root.viewModel
                            function onFormChanged() {
                                if (!root.viewModel.isTitleFocused && titleField.activeFocus)
                                    titleField.focus = false
                            }
                        }
                    }
                }

                // 6. Flexible space
                Item { Layout.fillHeight: true; Layout.minimumHeight: 8 }

                // 7. Lower card: the category and date row and the submenu
                // Category and date row
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sheetSidePadding
                    Layout.rightMargin: root.sheetSidePadding
                    AbstractButton {
                        id: categoryChip
                        objectName: "categoryChip"
                        // {name, icon, colorHex}
                        readonly property var chip: root.pickers.categoryChip
                        visible: root.pickers.showsCategoryChip
                        // As the day chip.
                        focusPolicy: Qt.TabFocus
                        implicitHeight: 38
                        implicitWidth: implicitContentWidth + 28
                        onClicked: {
                            titleField.focus = false
                            root.pickers.openCategorySheet()
                        }
                        background: GlassSurface {
                            glassType: "regular"; tinted: true; interactive: true
                            tint: Styling.colorWithOpacity(Styling.surfaceColor(categoryChip.chip.colorHex), 0.75)
                        }
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            RowLayout {
                                anchors.centerIn: parent
                                spacing: 8
                                AppIconView { icon: categoryChip.chip.icon; defaultIcon: "tray.fill"; symbolSize: 14; color: "white" }
                                Label {
                                    text: categoryChip.chip.name
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: root.fg
                                    elide: Text.ElideRight
                                    Layout.maximumWidth: 150
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        id: dateChip
                        objectName: "dateChip"
                        readonly property bool open: root.viewModel.activeSubmenu === "date"
                        // Reached by Tab; a press leaves the description its keys. Taken on the
                        // press, they would bring the pad back and move the chip from under the
                        // pointer, so the release would miss it.
                        focusPolicy: Qt.TabFocus
                        implicitHeight: 38
                        implicitWidth: implicitContentWidth + 28
                        onClicked: {
                            titleField.focus = false
                            root.viewModel.toggleSubmenuNamed("date")
                        }
                        background: GlassSurface {
                            glassType: dateChip.open ? "regular" : "clear"
                            tinted: dateChip.open
                            interactive: true
                            tint: Styling.colorWithOpacity(root.theme, 0.8)
                        }
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            RowLayout {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIconView { icon: "calendar"; symbolSize: 15; color: dateChip.open ? "white" : root.fg }
                                Label {
                                    objectName: "dateChipText"
                                    text: root.menus.dateChipText
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: dateChip.open ? "white" : root.fg
                                }
                            }
                        }
                    }
                }

                // Submenu area (absent while the description has the keyboard); its whole height,
                // the form scrolls instead.
                Item {
                    id: submenuArea
                    objectName: "submenuArea"
                    visible: !root.viewModel.isTitleFocused
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.leftMargin: root.sheetSidePadding
                    Layout.rightMargin: root.sheetSidePadding
                    implicitHeight: visible ? submenuLoader.implicitHeight : 0
                    BoundLoader {
                        id: submenuLoader
                        width: parent.width
                        sourceComponent: root.viewModel.activeSubmenu === "date" ? dateSubmenu
                                       : root.viewModel.activeSubmenu === "recurring" ? recurrenceSubmenu
                                       : root.viewModel.activeSubmenu === "installments" ? installmentSubmenu
                                       : numberPad
                        onLoaded: {
                            submenuLoader.item.opacity = 1
                            submenuShown.restart()
                        }
                    }
                    // A submenu opened in a short sheet comes into view once laid out.
                    Timer {
                        id: submenuShown
                        interval: 0
                        onTriggered: if (root.viewModel.activeSubmenu !== "") formScroll.bringIntoView(submenuArea)
                    }
                }
            }
        }

        // The toolbar row and the error line under it.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8

            // Toolbar row: chips and Save. A chip shows its label only where the sheet has room
            // for it, measured against the sheet's width, never the row's own (a label the row
            // cannot hold would stretch the row, and with it the whole sheet, to make its room).
            RowLayout {
                id: toolbarRow
                // Beside "Guardar" and the gap before it.
                readonly property real chipRoom: root.width - 2 * root.sheetSidePadding - saveButton.implicitWidth - 2 * spacing
                Layout.fillWidth: true
                Layout.leftMargin: root.sheetSidePadding
                Layout.rightMargin: root.sheetSidePadding
                RowLayout {
                    id: chipGroup
                    objectName: "chipGroup"
                    // What is left for labels once every chip shows its symbol.
                    readonly property int chipCount: 2 + (installmentChip.visible ? 1 : 0) + (cashbackChip.visible ? 1 : 0)
                    readonly property real labelRoom: toolbarRow.chipRoom - chipCount * 38 - (chipCount - 1) * spacing
                    // The room a chip's label takes while shown.
                    function labelWidth(chip) { return chip.openWidth - 38 }
                    readonly property real labelsShown: (recurringChip.expanded ? labelWidth(recurringChip) : 0)
                        + (installmentChip.expanded ? labelWidth(installmentChip) : 0)
                        + (cashbackChip.expanded ? labelWidth(cashbackChip) : 0)
                    visible: root.chips.showsChips
                    spacing: 8
                    ToolbarChip {
                        id: recurringChip
                        chips: root.chips
                        objectName: "recurringChip"
                        symbol: root.chips.recurringIcon
                        label: root.chips.recurringLabel
                        active: root.chips.recurringActive
                        expanded: root.chips.recurringExpanded && chipGroup.labelWidth(recurringChip) <= chipGroup.labelRoom
                        onClicked: {
                            titleField.focus = false
                            root.chips.tapRecurring()
                        }
                    }
                    ToolbarChip {
                        id: installmentChip
                        chips: root.chips
                        objectName: "installmentChip"
                        visible: root.chips.showsInstallmentChip
                        symbol: "calendar"
                        label: LocalizationManager.loc("A plazos")
                        active: root.chips.installmentsActive
                        expanded: root.chips.installmentsExpanded && chipGroup.labelWidth(installmentChip) <= chipGroup.labelRoom
                        onClicked: {
                            titleField.focus = false
                            root.chips.tapInstallments()
                        }
                    }
                    ToolbarChip {
                        id: cashbackChip
                        chips: root.chips
                        objectName: "cashbackChip"
                        visible: root.chips.showsCashbackChip
                        symbol: "dollarsign.circle"
                        label: LocalizationManager.loc("Cashback")
                        active: root.chips.cashbackActive
                        expanded: root.chips.cashbackExpanded && chipGroup.labelWidth(cashbackChip) <= chipGroup.labelRoom
                        onClicked: root.chips.tapCashback()
                    }
                    ToolbarChip {
                        id: reminderChip
                        chips: root.chips
                        objectName: "reminderChip"
                        symbol: root.chips.reminderIcon
                        label: root.chips.reminderLabel
                        active: root.chips.reminderActive
                        enabled: root.viewModel.remindersApply
                        // Its words show while the room left beside the other chips' labels holds them.
                        expanded: root.chips.reminderExpanded
                            && chipGroup.labelWidth(reminderChip) <= chipGroup.labelRoom - chipGroup.labelsShown
                        onClicked: root.chips.tapReminder()
                    }
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    id: saveButton
                    objectName: "saveButton"
                    enabled: root.viewModel.canSave
                    implicitHeight: 56
                    implicitWidth: implicitContentWidth + 48
                    // In a window too narrow for every chip's symbol beside it, it gives up padding.
                    Layout.fillWidth: true
                    Layout.minimumWidth: implicitContentWidth + 24
                    Layout.maximumWidth: implicitWidth
                    onClicked: root.viewModel.evaluateDateChangeAndSave()
                    // Enabled, the button is filled with the accent, so it never reads as off.
                    background: Item {
                        GlassSurface {
                            anchors.fill: parent
                            visible: !saveButton.enabled
                            glassType: "clear"
                            interactive: true
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: saveButton.enabled
                            radius: height / 2
                            color: root.accent
                            opacity: saveButton.down ? 0.8 : 1
                        }
                    }
                    contentItem: Item {
                        implicitWidth: children[0].implicitWidth
                        Label {
                            anchors.centerIn: parent
                            text: LocalizationManager.loc("Guardar")
                            font.pixelSize: 17
                            font.bold: true
                            color: saveButton.enabled ? Styling.contrastText(root.themeHex, root.dark)
                                                      : Styling.colorWithOpacity(root.secondaryFg, 0.4)
                        }
                    }
                }
            }

            Label {
                objectName: "errorLabel"
                Layout.fillWidth: true
                Layout.leftMargin: root.sheetSidePadding
                Layout.rightMargin: root.sheetSidePadding
                visible: text.length > 0
                text: root.viewModel.errorMessage.length > 0 ? root.viewModel.errorMessage : root.viewModel.endDateProblem
                color: Styling.destructiveColor
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // Cashback line, floating over the bottom of the lower card
    Item {
        objectName: "cashbackLine"
        visible: root.chips.showCashbackToast
        z: 100
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        width: Math.min(cashbackRow.implicitWidth + 32, root.width - 32)
        height: cashbackRow.implicitHeight + 18
        GlassSurface { anchors.fill: parent; glassType: "regular"; tinted: true; tint: Qt.rgba(0.2, 0.78, 0.35, 0.18) }
        RowLayout {
            id: cashbackRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: 6
            AppIconView { icon: "sparkles"; symbolSize: 13; color: Styling.positiveColor }
            Label {
                Layout.fillWidth: true
                text: root.chips.cashbackLineText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.fg
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    // --- Submenu contents ---
    Component {
        id: numberPad
        CustomNumberPad {
            objectName: "numberPad"
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            text: root.viewModel.amountString
            onEdited: text => root.viewModel.amountString = text
        }
    }

    Component {
        id: dateSubmenu
        Item {
            objectName: "dateSubmenu"
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            implicitHeight: dateColumn.implicitHeight + 20
            GlassSurface { anchors.fill: parent; glassType: "regular"; shape: "rect"; cornerRadius: 26 }
            ColumnLayout {
                id: dateColumn
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10
                DayPicker {
                    Layout.fillWidth: true
                    parts: root.menus.dateParts
                    tint: Styling.colorWithOpacity(root.accent, 0.85)
                    onPicked: (year, month, day) => root.menus.pickDay(year, month, day)
                }
                Rectangle {
                    visible: !root.isTransfer
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Styling.colorWithOpacity(root.secondaryFg, 0.5)
                }
                AppSwitch {
                    objectName: "reminderSwitch"
                    visible: !root.isTransfer
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.bottomMargin: 4
                    text: LocalizationManager.loc("Recordatorio de Pago")
                    enabled: root.viewModel.remindersApply
                    checked: root.viewModel.hasReminders
                    onToggled: root.viewModel.hasReminders = checked
                }
            }
        }
    }

    Component {
        id: recurrenceSubmenu
        Item {
            id: recurrenceCard
            objectName: "recurrenceSubmenu"
            readonly property color tint: root.menus.recurringKind === "variable" ? "#30B0C7" : Styling.warningColor
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            implicitHeight: recurrenceColumn.implicitHeight + 32
            GlassSurface { anchors.fill: parent; glassType: "regular"; shape: "rect"; cornerRadius: 26 }
            ColumnLayout {
                id: recurrenceColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 14
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: root.menus.recurrenceTitle; font.bold: true; font.pixelSize: 17 }
                    GlassCircleButton { objectName: "recurrenceCloseButton"; symbol: "xmark"; size: 28; onClicked: root.viewModel.toggleSubmenuNamed("recurring") }
                }
                AppSegmentedControl {
                    objectName: "kindPicker"
                    Layout.fillWidth: true
                    textColor: root.fg
                    options: [
                        { "value": "fixed", "text": LocalizationManager.loc("Fijo") },
                        { "value": "variable", "text": LocalizationManager.loc("Variable") }
                    ]
                    current: root.menus.recurringKind
                    onPicked: value => root.menus.recurringKind = value
                }
                Label {
                    visible: root.menus.recurringKind === "variable"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: root.secondaryFg
                    text: LocalizationManager.loc("Estimación mensual que se ajusta automáticamente con tus movimientos reales.")
                }
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Frecuencia") }
                    FrequencyMenu {
                        objectName: "recurrenceFrequency"
                        title: root.menus.recurrenceFrequencyTitle
                        items: root.menus.recurrenceFrequencyItems
                        tint: recurrenceCard.tint
                        onChosen: index => root.menus.chooseRecurrenceFrequency(index)
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: LocalizationManager.loc("Configuración Avanzada")
                    font.pixelSize: 11
                    font.bold: true
                    color: root.secondaryFg
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    AppSwitch {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Tiene fecha de finalización")
                        checked: root.menus.hasEndDate
                        onToggled: root.menus.hasEndDate = checked
                    }
                    RowLayout {
                        visible: root.menus.hasEndDate
                        Layout.fillWidth: true
                        RowCaption { text: LocalizationManager.loc("Finaliza el") }
                        GlassNavButton {
                            objectName: "endDateButton"
                            text: root.menus.endDateText
                            color: root.fg
                            onClicked: endDatePopup.open()
                        }
                    }
                    ColumnLayout {
                        visible: root.menus.recurringKind === "fixed"
                        Layout.fillWidth: true
                        spacing: 4
                        AppSwitch {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Requiere confirmación manual")
                            checked: root.menus.requiresManualConfirmation
                            onToggled: root.menus.requiresManualConfirmation = checked
                        }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            font.pixelSize: 11
                            color: root.secondaryFg
                            text: LocalizationManager.loc("Al activarlo, te pedirá confirmar el pago antes de aplicarlo. Si lo desactivas, se registrará en automático en la fecha programada.")
                        }
                    }
                }
                GlassNavButton {
                    objectName: "disableRecurrenceButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Desactivar recurrencia")
                    color: Styling.destructiveColor
                    onClicked: root.menus.disableRecurrence()
                }
            }
        }
    }

    Component {
        id: installmentSubmenu
        Item {
            objectName: "installmentSubmenu"
            opacity: 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            implicitHeight: installmentColumn.implicitHeight + 32
            GlassSurface { anchors.fill: parent; glassType: "regular"; shape: "rect"; cornerRadius: 26 }
            ColumnLayout {
                id: installmentColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 14
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Compra a Plazos"); font.bold: true; font.pixelSize: 17 }
                    GlassCircleButton { symbol: "xmark"; size: 28; onClicked: root.viewModel.toggleSubmenuNamed("installments") }
                }
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Total de cuotas") }
                    Label { text: root.menus.installmentCountText; color: root.secondaryFg }
                    AppSpinBox {
                        objectName: "installmentStepper"
                        from: 1
                        to: 120
                        value: root.menus.installmentsCount
                        onValueModified: root.menus.installmentsCount = value
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Frecuencia") }
                    FrequencyMenu {
                        objectName: "installmentFrequency"
                        title: root.menus.installmentFrequencyTitle
                        items: root.menus.installmentFrequencyItems
                        tint: "#AF52DE"
                        onChosen: index => root.menus.chooseInstallmentFrequency(index)
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Styling.colorWithOpacity(root.secondaryFg, 0.4) }
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Pago estimado"); color: root.secondaryFg }
                    Label { objectName: "estimatedPayment"; text: root.menus.estimatedPaymentText; font.bold: true; color: "#AF52DE" }
                }
                RowLayout {
                    Layout.fillWidth: true
                    RowCaption { text: LocalizationManager.loc("Último pago"); color: root.secondaryFg }
                    Label { objectName: "lastPayment"; text: root.menus.lastPaymentText; font.weight: Font.Medium; color: root.fg }
                }
                GlassNavButton {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Desactivar compra a plazos")
                    color: Styling.destructiveColor
                    onClicked: root.menus.disableInstallments()
                }
            }
        }
    }

    // --- Sheets and alerts, each opened and closed by its flag ---
    // The editor's lists float in its middle.
    // Each takes the keys while open: the arrows move through its list and Enter or Space picks.
    component CentredFlagPopup: FlagPopup {
        anchors.centerIn: parent
        width: parent ? parent.width - 32 : 358
        focus: true
        padding: 12
        // The menus' surface, as every list the app opens over a screen.
        background: Rectangle {
            radius: Styling.controlRadius + 6
            color: Styling.controlSurfaceColor(Styling.darkAppearance)
            border.width: 0.5
            border.color: Styling.separatorColor(Styling.darkAppearance)
        }
    }

    // A list's title, at the top of its popup.
    component ChoiceTitle: Text {
        Layout.leftMargin: 6
        Layout.bottomMargin: 4
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Styling.foregroundColor
    }

    component ChoiceList: ListView {
        id: choices
        signal chosen(int row)
        signal held(int row)
        clip: true
        focus: true
        keyNavigationEnabled: true
        implicitHeight: Math.min(contentHeight, 420)
        delegate: T.ItemDelegate {
            id: choiceRow
            required property var modelData
            required property int index
            width: choices.width
            implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
            padding: 8
            leftPadding: 10
            rightPadding: 10
            font.pixelSize: Styling.controlFontSize
            background: Rectangle {
                radius: Styling.controlRadius
                color: choiceRow.down ? Styling.colorWithOpacity(Styling.foregroundColor, 0.12)
                     : (choiceRow.highlighted || choiceRow.hovered) ? Styling.colorWithOpacity(Styling.foregroundColor, 0.07) : "transparent"
            }
            // The row's name, for the keys' focus and assistive tools (the label below draws it).
            text: choiceRow.modelData.name
            focus: ListView.isCurrentItem
            highlighted: activeFocus
            onClicked: choices.chosen(index)
            onPressAndHold: choices.held(index)
            Keys.onReturnPressed: choices.chosen(index)
            Keys.onEnterPressed: choices.chosen(index)
            contentItem: RowLayout {
                spacing: 10
                AppIconView {
                    icon: choiceRow.modelData.icon !== undefined ? choiceRow.modelData.icon : ""
                    defaultIcon: "tag.fill"
                    color: Styling.surfaceColor(choiceRow.modelData.colorHex !== undefined ? choiceRow.modelData.colorHex : "")
                }
                Text {
                    Layout.fillWidth: true
                    text: choiceRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: choiceRow.font
                    color: Styling.foregroundColor
                }
                Text {
                    visible: choiceRow.modelData.currencyCode !== undefined
                    text: visible ? choiceRow.modelData.currencyCode : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: Styling.secondaryTextColor
                }
            }
        }
    }

    CentredFlagPopup {
        objectName: "accountSheet"
        shown: root.pickers.showingAccountSheet
        onDismissedByUser: root.pickers.closeSheets()
        ColumnLayout {
            anchors.fill: parent
            ChoiceTitle { text: LocalizationManager.loc("Cuenta") }
            ChoiceList {
                Layout.fillWidth: true
                model: root.pickers.accountOptions
                onChosen: row => root.viewModel.pickOriginAccount(root.pickers.accountOptions[row].id)
            }
        }
    }

    CentredFlagPopup {
        objectName: "destinationSheet"
        shown: root.pickers.showingDestAccountSheet
        onDismissedByUser: root.pickers.closeSheets()
        ColumnLayout {
            anchors.fill: parent
            ChoiceTitle { text: LocalizationManager.loc("Cuenta Destino") }
            ChoiceList {
                Layout.fillWidth: true
                model: root.pickers.destinationOptions
                onChosen: row => root.viewModel.pickDestinationAccount(root.pickers.destinationOptions[row].id)
            }
        }
    }

    // The category list steps aside while the category editor is up.
    CentredFlagPopup {
        objectName: "categorySheet"
        shown: root.pickers.showingCategorySheet && !categoryEditorSheet.presented
        onDismissedByUser: root.pickers.closeSheets()
        ColumnLayout {
            anchors.fill: parent
            ChoiceTitle { text: LocalizationManager.loc("Categoría") }
            ChoiceList {
                id: categoryChoices
                property string heldId: ""
                Layout.fillWidth: true
                model: root.pickers.categoryOptions
                onChosen: row => root.viewModel.pickCategory(root.pickers.categoryOptions[row].id)
                onHeld: row => {
                    heldId = root.pickers.categoryOptions[row].id
                    categoryMenu.popup()
                }
                AppMenu {
                    id: categoryMenu
                    AppMenuItem {
                        objectName: "editCategoryItem"
                        text: LocalizationManager.loc("Editar categoría")
                        onTriggered: root.pickers.editCategory(categoryChoices.heldId)
                    }
                }
            }
            GlassNavButton {
                objectName: "newCategoryButton"
                Layout.fillWidth: true
                color: root.fg
                text: LocalizationManager.loc("Nueva Categoría")
                onClicked: root.pickers.openNewCategory()
            }
        }
    }

    // The category editor: a new category of the form's type, or `categoryToEdit`.
    AddCategorySheet {
        id: categoryEditorSheet
        objectName: "categoryEditorSheet"
        presented: root.pickers.showingAddCategorySheet || root.pickers.categoryToEdit.length > 0
        categoryId: root.pickers.categoryToEdit
        initialType: root.pickers.newCategoryType
        onSaved: id => root.viewModel.categoryEditorSaved(id)
        onDeleted: id => root.viewModel.categoryEditorDeleted(id)
        onClosed: root.pickers.closeCategoryEditor()
    }

    CentredFlagPopup {
        objectName: "currencySheet"
        shown: root.pickers.showingCurrencyPicker
        height: root.height - 80
        padding: 0
        onDismissedByUser: root.pickers.closeSheets()
        CurrencyPickerView {
            anchors.fill: parent
            selectedCurrencyCode: root.viewModel.transactionCurrency
            onChosen: code => root.pickers.chooseCurrency(code)
            onDismissed: root.pickers.closeSheets()
        }
    }

    CustomRecurrenceSheet {
        objectName: "customFrequencySheet"
        presented: root.menus.showingCustomFrequencySheet || root.menus.showingCustomInstallmentSheet
        frequency: root.menus.customSheetFrequency
        onSaved: frequency => root.menus.applyCustomFrequency(frequency)
        onDismissed: root.menus.cancelCustomFrequency()
    }

    Popup {
        id: endDatePopup
        objectName: "endDatePopup"
        modal: true
        anchors.centerIn: parent
        width: root.width - 32
        DayPicker {
            width: parent.width
            parts: root.menus.endDateParts
            onPicked: (year, month, day) => {
                root.menus.pickEndDay(year, month, day)
                endDatePopup.close()
            }
        }
    }

    // The editor's alerts: the app's alert, shown while its flag is up; closing one without a
    // choice (Escape, a press outside) is the same as its "Cancelar".
    AppAlert {
        objectName: "recurringConflictAlert"
        shown: root.chips.showingRecurringConflictAlert
        title: LocalizationManager.loc("¿Cambiar a movimiento recurrente?")
        message: LocalizationManager.loc("Actualmente este movimiento está configurado a plazos. Al cambiar a recurrente, se reemplazará dicha configuración.")
        onDismissed: root.chips.dismissConflictAlerts()
        buttons: [
            { "text": LocalizationManager.loc("Cambiar"), "destructive": true, "action": () => root.viewModel.switchToRecurring() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.chips.dismissConflictAlerts() }
        ]
    }

    AppAlert {
        objectName: "installmentsConflictAlert"
        shown: root.chips.showingInstallmentsConflictAlert
        title: LocalizationManager.loc("¿Cambiar a compra a plazos?")
        message: LocalizationManager.loc("Actualmente este movimiento está configurado como recurrente. Al diferir a plazos, se reemplazará dicha configuración.")
        onDismissed: root.chips.dismissConflictAlerts()
        buttons: [
            { "text": LocalizationManager.loc("Cambiar"), "destructive": true, "action": () => root.viewModel.switchToInstallments() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.chips.dismissConflictAlerts() }
        ]
    }

    AppAlert {
        objectName: "dateChangeDialog"
        shown: root.viewModel.showingBackwardAlert || root.viewModel.showingSameMonthAlert || root.viewModel.showingForwardAlert
        title: root.viewModel.showingForwardAlert ? LocalizationManager.loc("Modificar fecha de inicio")
             : root.viewModel.showingBackwardAlert ? LocalizationManager.loc("Cambio de Fecha")
             : LocalizationManager.loc("Trasladar Movimientos")
        message: root.viewModel.showingForwardAlert
                 ? LocalizationManager.loc("Cambiar la fecha de inicio hacia adelante afectará la suma actual de tus finanzas si decides eliminar los pagos anteriores. ¿Deseas eliminar los pagos anteriores o mantenerlos intactos y continuar los pagos desde la nueva fecha?")
                 : root.viewModel.showingBackwardAlert
                 ? LocalizationManager.loc("Se crearán nuevos pagos pendientes para los meses anteriores. Los pagos ya realizados se mantendrán pagados pero se trasladarán a los nuevos días de pago.")
                 : LocalizationManager.loc("Se trasladarán las fechas de los movimientos ya realizados al nuevo día, respetando su estado de pagado.")
        // Esc or closing never runs the shift.
        onDismissed: root.viewModel.cancelDateChange()
        buttons: root.viewModel.showingForwardAlert
            ? [
                { "text": LocalizationManager.loc("Eliminar pagos anteriores"), "action": () => root.viewModel.deletePreviousPaymentsAndSave() },
                { "text": LocalizationManager.loc("Mantener pagos anteriores"), "action": () => root.viewModel.keepPreviousPaymentsAndSave() },
                { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDateChange() }
            ]
            : [
                { "text": LocalizationManager.loc("Aceptar"), "action": () => root.viewModel.acceptDateChangeAlert() },
                { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDateChange() }
            ]
    }

    AppAlert {
        objectName: "deleteConfirmation"
        shown: root.viewModel.showingDeleteConfirmation
        title: LocalizationManager.loc("¿Eliminar este movimiento?")
        message: root.viewModel.deleteConfirmationMessage
        onDismissed: root.viewModel.cancelDelete()
        buttons: [
            { "name": "confirmDeleteButton", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }
}
