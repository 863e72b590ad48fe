import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import
import Cofrelo.Onboarding

// Components here are handed to loaders (the seams for the screens that come later), so they
// cannot be bound to this file (pragma ComponentBehavior: Bound).
// qmllint disable unqualified

// The start-choice page: a header, the badge of the last import or restore, three option
// cards (start from zero, a CSV file, a backup) and "Continuar"; the two pickers, the review
// and preview sheets, the processing overlay and the one alert ride on it.
Item {
    id: root
    property OnboardingStep2ImportViewModel viewModel: OnboardingStep2ImportViewModel {}
    // The review of the analysed movements; its view-model comes as `reviewModel`.
    property Component reviewSheetComponent: defaultReview
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"

    component OptionCard: AbstractButton {
        id: card
        property var entry
        readonly property bool selected: entry.selected
        readonly property color accent: entry.accent === "theme" ? root.themeColor : entry.accent
        Layout.fillWidth: true
        padding: 16
        background: Rectangle {
            radius: 18
            color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.6 : 0.8)
            border.width: card.selected ? 2 : 1
            border.color: card.selected ? Styling.colorWithOpacity(root.themeColor, 0.6) : Styling.colorWithOpacity(root.primaryColor, 0.06)
        }
        contentItem: ColumnLayout {
            spacing: 12
            RowLayout {
                spacing: 14
                Rectangle {
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 12
                    color: Styling.colorWithOpacity(card.accent, 0.18)
                    Image {
                        anchors.centerIn: parent
                        source: Styling.symbolSource(card.entry.icon, card.accent)
                        sourceSize.width: 20
                        sourceSize.height: 20
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        Layout.fillWidth: true
                        text: card.entry.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: root.primaryColor
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.entry.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 13
                        color: root.secondaryColor
                    }
                }
                Item {
                    implicitWidth: 22
                    implicitHeight: 22
                    Image {
                        anchors.fill: parent
                        visible: card.selected
                        source: Styling.symbolSource("checkmark.circle.fill", root.themeColor)
                        sourceSize.width: 22
                        sourceSize.height: 22
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: !card.selected
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: Styling.colorWithOpacity(root.secondaryColor, 0.4)
                    }
                }
            }
            RowLayout {
                Layout.topMargin: 4
                Text {
                    objectName: "cardAction" + card.entry.choice
                    text: card.entry.actionLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: card.selected ? root.themeColor : root.secondaryColor
                }
                Item { Layout.fillWidth: true }
                Image {
                    source: Styling.symbolSource("chevron.right", card.selected ? root.themeColor : Styling.colorWithOpacity(root.secondaryColor, 0.5))
                    sourceSize.width: 12
                    sourceSize.height: 12
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "startChoiceScroll"
        anchors.fill: parent
        anchors.bottomMargin: continueButton.height + 32
        contentWidth: width
        contentHeight: content.implicitHeight + 64 + 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        ColumnLayout {
            id: content
            y: 64
            width: scroller.width
            spacing: 24

            Item { implicitHeight: 16 }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 80
                    implicitHeight: 80
                    radius: 40
                    color: Styling.colorWithOpacity(root.themeColor, 0.18)
                    Image {
                        anchors.centerIn: parent
                        source: Styling.symbolSource("square.and.arrow.down.on.square.fill", root.themeColor)
                        sourceSize.width: 36
                        sourceSize.height: 36
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: LocalizationManager.loc("¿Tienes datos previos?")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 28
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    text: LocalizationManager.loc("Puedes importar tus movimientos de otra app o archivo (CSV, JSON o XML), o comenzar totalmente desde cero.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 15
                    color: root.secondaryColor
                }
            }

            Rectangle {
                objectName: "importedBadge"
                visible: root.viewModel.hasBadge
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: scroller.width - 40
                implicitWidth: badgeRow.implicitWidth + 32
                implicitHeight: badgeRow.implicitHeight + 24
                radius: 14
                color: Styling.colorWithOpacity(Styling.positiveColor, 0.15)
                RowLayout {
                    id: badgeRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 32)
                    spacing: 10
                    Image {
                        source: Styling.symbolSource("checkmark.circle.fill", Styling.positiveColor)
                        sourceSize.width: 20
                        sourceSize.height: 20
                    }
                    Text {
                        objectName: "importedBadgeText"
                        Layout.fillWidth: true
                        text: root.viewModel.importedSummaryBadge
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: root.primaryColor
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 14
                Repeater {
                    model: root.viewModel.cards
                    OptionCard {
                        required property var modelData
                        required property int index
                        objectName: "optionCard" + index
                        entry: modelData
                        onClicked: {
                            if (index === 0)
                                root.viewModel.chooseStartFresh()
                            else if (index === 1)
                                root.viewModel.chooseCSVFile()
                            else
                                root.viewModel.chooseBackupFile()
                        }
                    }
                }
            }

            Item { implicitHeight: 24 }
        }
    }

    OnboardingContinueButton {
        id: continueButton
        objectName: "startChoiceContinue"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        label: LocalizationManager.loc("Continuar")
        onClicked: root.viewModel.continueOnboarding()
    }

    AppFileDialog {
        id: csvDialog
        objectName: "csvFileDialog"
        title: LocalizationManager.loc("Seleccionar archivo CSV")
        fileMode: FileDialog.OpenFile
        nameFilters: root.viewModel.csvNameFilters
        startFolder: root.viewModel.startFolder
        onChosen: file => root.viewModel.handleCSVSelection(file)
        onRejected: root.viewModel.showingCSVImporter = false
    }
    AppFileDialog {
        id: backupDialog
        objectName: "backupFileDialog"
        title: LocalizationManager.loc("Seleccionar archivo de respaldo")
        fileMode: FileDialog.OpenFile
        nameFilters: root.viewModel.backupNameFilters
        startFolder: root.viewModel.startFolder
        onChosen: file => root.viewModel.handleBackupSelection(file)
        onRejected: root.viewModel.showingBackupImporter = false
    }
    Connections {
        target: root.viewModel
        function onShowingCSVImporterChanged() {
            if (root.viewModel.showingCSVImporter)
                csvDialog.show()
        }
        function onShowingBackupImporterChanged() {
            if (root.viewModel.showingBackupImporter)
                backupDialog.show()
        }
    }

    Popup {
        objectName: "reviewPopup"
        parent: Overlay.overlay
        modal: true
        visible: root.viewModel.showingCSVReviewSheet
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        // Escape closes the review, which stops a run under way.
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            if (root.viewModel.showingCSVReviewSheet && root.viewModel.reviewSheet)
                root.viewModel.reviewSheet.close()
        }
        contentItem: Loader {
            property ImportReviewViewModel reviewModel: root.viewModel.reviewSheet
            sourceComponent: root.reviewSheetComponent
        }
    }
    Component {
        id: defaultReview
        ImportReviewView {
            viewModel: root.viewModel.reviewSheet
        }
    }

    OnboardingRestoreSheet {
        parent: Overlay.overlay
        flow: root.viewModel.restore
    }

    OnboardingProcessingOverlay {
        parent: Overlay.overlay
        anchors.fill: parent
        cardStyle: "material"
        shown: root.viewModel.isProcessingCSV
        statusText: root.viewModel.processingStatusText
    }

    OnboardingAlert {
        objectName: "startChoiceAlert"
        parent: Overlay.overlay
        presented: root.viewModel.alert.presented
        titleText: root.viewModel.alert.title
        messageText: root.viewModel.alert.message
        onDismissed: root.viewModel.alert.dismiss()
    }
}
