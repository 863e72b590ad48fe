import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Simulation

// The sheet's and picker's contents are components handed to the presenters' loaders;
// they reach this file's ids through its context.
// qmllint disable unqualified

// The card payment simulation over the home screen: month header, one row per card, the
// rate note and the confirm bar on a sheet that asks before discarding changes.
Item {
    id: root
    // The home screen whose month, cards and simulation the sheet takes.
    property FinanceDashboardViewModel screen: null
    // Made here for the home screen; tests hand in one of their own.
    property PaymentSimulationSheetModel model: PaymentSimulationSheetModel {}
    readonly property bool dark: Styling.darkAppearance
    readonly property color theme: Styling.color(Styling.themeColorHex)
    readonly property color ink: dark ? "white" : "black"
    objectName: "paymentSimulationSheet"

    onScreenChanged: if (screen !== null) model.screen = screen
    Component.onCompleted: if (screen !== null) model.screen = screen
    // The host hides the sheet on its screen's flag; without a screen, this item goes.
    Connections {
        target: root.model
        function onCloseRequested() { root.closed() }
    }
    signal closed()

    SheetPresenter {
        id: presenter
        objectName: "simulationPresenter"
        anchors.fill: parent
        presented: true
        detents: ["large", "medium"]
        surfaceStyle: "plain"
        interactiveDismissEnabled: !root.model.hasUserMadeChangesInSession
        onCloseRequested: root.model.close()
        onAttemptedDismiss: root.model.showingDiscardAlert = true
        contentComponent: Component {
            Item {
                width: presenter.width
                height: presenter.sheetHeight - 14
                Component.onCompleted: root.model.appear()

                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: Styling.colorWithOpacity(root.theme, root.dark ? 0.08 : 0.12) }
                        GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.theme, root.dark ? 0.02 : 0.03) }
                        GradientStop { position: 1; color: root.dark ? "black" : "white" }
                    }
                }

                Item {
                    id: toolbar
                    width: parent.width
                    height: 44
                    Text {
                        objectName: "closeSimulation"
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: "✕"
                        font.pixelSize: 16
                        font.bold: true
                        color: root.ink
                        ClosingTapHandler { onClosingTap: root.model.close() }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("Simulación de Pagos")
                        font.pixelSize: 17
                        font.bold: true
                        color: root.ink
                    }
                    Text {
                        objectName: "confirmToolbar"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: LocalizationManager.loc("Confirmar")
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: root.ink
                        TapHandler { onTapped: root.model.applyChanges() }
                    }
                }

                DragObserver {
                    objectName: "contentSwipe"
                    y: toolbar.height
                    width: parent.width
                    height: parent.height - toolbar.height - bar.height
                    minimumDistance: 20
                    onEnded: root.model.handleHorizontalSwipe(translation.x, translation.y, predictedEndTranslation.x)

                    Flickable {
                        anchors.fill: parent
                        contentHeight: column.height + 90
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        Column {
                            id: column
                            width: parent.width
                            spacing: 16
                            SimulationMonthHeader {
                                width: column.width
                                model: root.model
                            }
                            Column {
                                x: 16
                                width: column.width - 32
                                spacing: 20
                                Row {
                                    width: parent.width
                                    spacing: 8
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: LocalizationManager.loc("Tarjetas de Crédito").toUpperCase()
                                        font.pixelSize: 13
                                        font.bold: true
                                        font.letterSpacing: 0.8
                                        color: root.dark ? Qt.rgba(1, 1, 1, 0.45) : Qt.rgba(0, 0, 0, 0.4)
                                    }
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: count.implicitWidth + 14
                                        height: count.implicitHeight + 4
                                        radius: height / 2
                                        color: Styling.colorWithOpacity(root.theme, 0.12)
                                        Text {
                                            id: count
                                            objectName: "cardCount"
                                            anchors.centerIn: parent
                                            text: String(root.model.cardCount)
                                            font.pixelSize: 12
                                            font.bold: true
                                            color: root.theme
                                        }
                                    }
                                }
                                Rectangle {
                                    objectName: "resetMonthButton"
                                    visible: root.model.hasModifications
                                    x: parent.width - width
                                    width: resetText.implicitWidth + 20
                                    height: resetText.implicitHeight + 10
                                    radius: height / 2
                                    color: Styling.colorWithOpacity("orange", root.dark ? 0.16 : 0.10)
                                    border.color: Styling.colorWithOpacity("orange", 0.35)
                                    Text {
                                        id: resetText
                                        anchors.centerIn: parent
                                        text: "⟲ " + LocalizationManager.loc("Restablecer")
                                        font.pixelSize: 11
                                        font.bold: true
                                        color: "orange"
                                    }
                                    TapHandler { onTapped: root.model.resetDraft() }
                                }
                                Column {
                                    objectName: "emptyCards"
                                    visible: root.model.cardCount === 0
                                    width: parent.width
                                    topPadding: 32
                                    bottomPadding: 32
                                    spacing: 8
                                    Text {
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        text: LocalizationManager.loc("Sin Tarjetas Configuradas")
                                        font.pixelSize: 20
                                        font.bold: true
                                        color: root.ink
                                    }
                                    Text {
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.WordWrap
                                        text: LocalizationManager.loc("No se encontraron tarjetas de crédito con fecha de pago asignada.")
                                        font.pixelSize: 15
                                        color: root.ink
                                        opacity: 0.7
                                    }
                                }
                                Column {
                                    width: parent.width
                                    spacing: 14
                                    Repeater {
                                        model: root.model.cardIds
                                        delegate: SimulationCardRow {
                                            required property string modelData
                                            width: parent.width
                                            cardId: modelData
                                            sheet: root.model
                                        }
                                    }
                                }
                                Row {
                                    x: 8
                                    width: parent.width - 16
                                    spacing: 7
                                    Text {
                                        text: "✦"
                                        font.pixelSize: 12
                                        color: Styling.colorWithOpacity(root.theme, 0.8)
                                    }
                                    Text {
                                        objectName: "interestNote"
                                        width: parent.width - 20
                                        wrapMode: Text.WordWrap
                                        text: root.model.interestRateNote
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: root.dark ? Qt.rgba(1, 1, 1, 0.45) : Qt.rgba(0, 0, 0, 0.45)
                                    }
                                }
                            }
                        }
                    }
                }

                SimulationConfirmBar {
                    id: bar
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    width: parent.width
                    model: root.model
                }
            }
        }
    }

    Loader {
        objectName: "monthPickerSlot"
        anchors.fill: parent
        active: root.model.showingMonthPicker
        sourceComponent: SheetPresenter {
            id: pickerPresenter
            objectName: "monthPickerPresenter"
            presented: true
            detents: ["medium"]
            surfaceStyle: "plain"
            onCloseRequested: root.model.showingMonthPicker = false
            contentComponent: Component {
                SimulationMonthPicker {
                    width: pickerPresenter.width
                    model: root.model
                }
            }
        }
    }

    AppAlert {
        id: discardAlert
        objectName: "discardAlert"
        shown: root.model.showingDiscardAlert
        closePolicy: Popup.NoAutoClose
        title: LocalizationManager.loc("¿Descartar cambios?")
        message: LocalizationManager.loc("Tienes cambios sin guardar en la simulación. Si cierras ahora, se perderán.")
        buttons: [
            { "name": "discardChanges", "text": LocalizationManager.loc("Descartar cambios"), "destructive": true, "action": () => root.model.discardChanges() },
            { "name": "keepEditing", "text": LocalizationManager.loc("Seguir editando"), "action": () => root.model.keepEditing() }
        ]
    }
}
