pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// "Wallet y Atajos": the card links or the merchant rules (a segment each), the guide
// to the shortcut below either, "plus" to add, and the four sheets. Layout only; the lists,
// texts and store work are the view-model's.
Item {
    id: root
    objectName: "linkedCardsSettingsView"
    property LinkedCardsSettingsViewModel viewModel: LinkedCardsSettingsViewModel {}
    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.themeAccent(viewModel ? viewModel.appThemeColor : Styling.themeColorHex, dark)
    readonly property StackView stack: StackView.view as StackView
    readonly property bool cardsShown: viewModel === null || viewModel.selectedTab === 0

    implicitWidth: 390
    implicitHeight: 844

    Keys.onEscapePressed: event => {
        if (root.stack !== null && root.stack.depth > 1) {
            root.stack.pop()
            event.accepted = true
        }
    }
    Component.onCompleted: forceActiveFocus()

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        Item {
            objectName: "linkedCardsBack"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.stack !== null && root.stack.depth > 1
            width: 44
            height: 44
            GlassSurface {
                anchors.centerIn: parent
                width: 32
                height: 32
                glassType: "clear"
                interactive: true
                shape: "circle"
            }
            AppIconView {
                anchors.centerIn: parent
                icon: "chevron.left"
                symbolSize: 14
                color: Styling.foregroundColor
            }
            ClosingTapHandler { onClosingTap: root.stack.pop() }
        }
        Text {
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Wallet y Atajos")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Styling.foregroundColor
            elide: Text.ElideRight
        }
        Rectangle {
            id: plus
            objectName: "linkedCardsAddButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: "transparent"
            activeFocusOnTab: true
            border.width: activeFocus ? 2 : 0
            border.color: Styling.focusRingColor(root.dark)
            Keys.onReturnPressed: root.viewModel.add()
            Keys.onSpacePressed: root.viewModel.add()
            AppIconView {
                anchors.centerIn: parent
                icon: "plus"
                symbolSize: 16
                color: root.themeColor
            }
            TapHandler { onTapped: root.viewModel.add() }
        }
    }

    AppSegmentedControl {
        id: segments
        objectName: "linkedCardsSegments"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        options: [
            { value: 0, text: LocalizationManager.loc("Tarjetas"), objectName: "segmentCards" },
            { value: 1, text: LocalizationManager.loc("Categorías"), objectName: "segmentRules" }
        ]
        current: root.cardsShown ? 0 : 1
        onPicked: value => root.viewModel.selectedTab = value
    }

    component SectionText: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Styling.secondaryTextColor
        font.pixelSize: 13
    }

    component EmptyRow: Rectangle {
        id: empty
        property string icon
        property string title
        property string explanation
        Layout.fillWidth: true
        implicitHeight: emptyColumn.implicitHeight + 40
        radius: 14
        color: Styling.cardColor(root.dark)
        ColumnLayout {
            id: emptyColumn
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 12
            AppIconView {
                Layout.alignment: Qt.AlignHCenter
                icon: empty.icon
                symbolSize: 38
                color: Styling.secondaryTextColor
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: empty.title
                textFormat: Text.PlainText
                color: Styling.foregroundColor
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: empty.explanation
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Styling.secondaryTextColor
                font.pixelSize: 12
            }
        }
    }

    Flickable {
        id: list
        objectName: "linkedCardsList"
        anchors.top: segments.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 120
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: list.forceActiveFocus()
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            width: list.width - 32
            spacing: 8

            SectionText {
                text: root.cardsShown ? LocalizationManager.loc("Tarjetas del atajo") : LocalizationManager.loc("Reglas de Categorización")
            }
            EmptyRow {
                objectName: "cardsEmptyRow"
                visible: root.cardsShown && root.viewModel !== null && root.viewModel.mappingRows.length === 0
                icon: "creditcard.and.123"
                title: LocalizationManager.loc("Sin tarjetas vinculadas")
                explanation: LocalizationManager.loc("Cuando registres una compra con el atajo de ${applicationName}, las tarjetas detectadas se listarán aquí para que las vincules con un toque a tus cuentas.")
            }
            EmptyRow {
                objectName: "rulesEmptyRow"
                visible: !root.cardsShown && root.viewModel !== null && root.viewModel.ruleRows.length === 0
                icon: "tag.fill"
                title: LocalizationManager.loc("Sin reglas de categorías")
                explanation: LocalizationManager.loc("Guarda reglas para asignar los comercios o palabras clave de las compras del atajo a tus categorías de gastos automáticamente.")
            }
            Repeater {
                model: root.cardsShown && root.viewModel ? root.viewModel.mappingRows : []
                delegate: SettingsRecordRow {
                    required property var modelData
                    required property int index
                    objectName: "cardRow" + index
                    Layout.fillWidth: true
                    badgeIcon: modelData.badgeIcon
                    badgeColor: modelData.badgeColor
                    title: modelData.title
                    linkedName: modelData.accountName
                    linkedColor: modelData.accountColor
                    missingText: LocalizationManager.loc("Pendiente de vincular")
                    missingIsWarning: true
                    showsUnlink: modelData.linked
                    onClicked: root.viewModel.editMapping(modelData.id)
                    onDeleteRequested: root.viewModel.deleteMapping(modelData.id)
                    onUnlinkRequested: root.viewModel.unlinkMapping(modelData.id)
                }
            }
            Repeater {
                model: !root.cardsShown && root.viewModel ? root.viewModel.ruleRows : []
                delegate: SettingsRecordRow {
                    required property var modelData
                    required property int index
                    objectName: "ruleRow" + index
                    Layout.fillWidth: true
                    badgeIcon: modelData.badgeIcon
                    badgeColor: modelData.badgeColor
                    title: modelData.title
                    linkedName: modelData.categoryName
                    linkedColor: modelData.categoryColor
                    missingText: LocalizationManager.loc("Sin categoría")
                    onClicked: root.viewModel.editRule(modelData.id)
                    onDeleteRequested: root.viewModel.deleteRule(modelData.id)
                }
            }
            SectionText {
                text: root.cardsShown
                    ? LocalizationManager.loc("Asocia el nombre de tarjeta que envía el atajo con tu cuenta correspondiente de ${applicationName} para imputar gastos automáticamente.")
                    : LocalizationManager.loc("Cuando una compra capturada con el atajo contenga este nombre o palabra clave, se asignará a la categoría elegida.")
                font.pixelSize: 12
            }

            SectionText {
                Layout.topMargin: 16
                text: LocalizationManager.loc("Guía de Configuración")
            }
            Rectangle {
                objectName: "instructionsSection"
                Layout.fillWidth: true
                implicitHeight: guide.implicitHeight + 24
                radius: 14
                color: Styling.cardColor(root.dark)
                ColumnLayout {
                    id: guide
                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 14
                    RowLayout {
                        id: guideLabel
                        objectName: "instructionsToggle"
                        Layout.fillWidth: true
                        spacing: 12
                        activeFocusOnTab: true
                        Keys.onReturnPressed: root.viewModel.isShowingInstructions = !root.viewModel.isShowingInstructions
                        Keys.onSpacePressed: root.viewModel.isShowingInstructions = !root.viewModel.isShowingInstructions
                        AppIconView {
                            icon: "questionmark.circle.fill"
                            symbolSize: 20
                            color: root.themeColor
                        }
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("¿Cómo usar el atajo en esta computadora?")
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Styling.foregroundColor
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        AppIconView {
                            icon: root.viewModel && root.viewModel.isShowingInstructions ? "chevron.down" : "chevron.right"
                            symbolSize: 13
                            color: root.themeColor
                        }
                        TapHandler { onTapped: root.viewModel.isShowingInstructions = !root.viewModel.isShowingInstructions }
                    }
                    Repeater {
                        model: root.viewModel && root.viewModel.isShowingInstructions ? root.viewModel.instructionSteps : []
                        delegate: RowLayout {
                            id: step
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 24
                                implicitHeight: 24
                                radius: 12
                                color: Styling.colorWithOpacity(root.themeColor, 0.18)
                                Text {
                                    anchors.centerIn: parent
                                    text: step.modelData.number
                                    textFormat: Text.PlainText
                                    color: root.themeColor
                                    font.pixelSize: 12
                                    font.bold: true
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3
                                Text {
                                    Layout.fillWidth: true
                                    text: step.modelData.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    color: Styling.foregroundColor
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: step.modelData.desc
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    color: Styling.secondaryTextColor
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                    // No Shortcuts app here: the command the shortcut runs, to copy.
                    Rectangle {
                        objectName: "shortcutCommand"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        visible: root.viewModel !== null && root.viewModel.isShowingInstructions
                        implicitHeight: commandRow.implicitHeight + 20
                        radius: 12
                        color: root.themeColor
                        RowLayout {
                            id: commandRow
                            x: 12
                            width: parent.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: root.viewModel ? root.viewModel.shortcutCommand : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.WrapAnywhere
                                color: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : Styling.themeColorHex, root.dark)
                                font.family: "monospace"
                                font.pixelSize: 12
                                font.bold: true
                            }
                            Rectangle {
                                objectName: "copyShortcutCommand"
                                implicitWidth: copyText.implicitWidth + 16
                                implicitHeight: 28
                                radius: 8
                                color: Qt.rgba(1, 1, 1, 0.25)
                                activeFocusOnTab: true
                                Keys.onReturnPressed: root.viewModel.copyShortcutCommand()
                                Text {
                                    id: copyText
                                    anchors.centerIn: parent
                                    text: LocalizationManager.loc("Copiar")
                                    textFormat: Text.PlainText
                                    color: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : Styling.themeColorHex, root.dark)
                                    font.pixelSize: 12
                                    font.bold: true
                                }
                                TapHandler { onTapped: root.viewModel.copyShortcutCommand() }
                            }
                        }
                    }
                }
            }
        }
    }

    ReviewAlert {
        objectName: "linkedCardsErrorAlert"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== "" && !root.viewModel.showingAddRuleSheet && !root.viewModel.showingAddCardSheet
        title: LocalizationManager.loc("Error")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        cancelText: LocalizationManager.loc("Entendido")
        onDismissed: root.viewModel.dismissError()
    }

    LinkedCardsSheets {
        anchors.fill: parent
        viewModel: root.viewModel
        themeColor: root.themeColor
    }
}
