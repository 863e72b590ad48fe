import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Onboarding

// The delegates and the sheet's editor are created by repeaters and the sheet's loader, so they
// reach this file's ids through its context (pragma ComponentBehavior: Bound would keep the
// loader from creating them).
// qmllint disable unqualified

// The recurring page of the onboarding: header, the success banner, the suggested templates,
// the registered commitments, "Agregar Movimiento Fijo" and the finish button; a template or
// the add button opens a new movement editor sheet as a fixed monthly movement.
Item {
    id: root
    property OnboardingStep5RecurringViewModel viewModel: OnboardingStep5RecurringViewModel {}
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color green: Styling.positiveColor
    readonly property color red: Styling.destructiveColor

    Flickable {
        id: scroll
        objectName: "recurringStepScroll"
        anchors.fill: parent
        // Below the cover's header, so that scrolled content never slides under it.
        anchors.topMargin: 64
        contentWidth: width
        contentHeight: content.implicitHeight + 120
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: scroll.width
            spacing: 22

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    text: LocalizationManager.loc("Que ningún cobro te vuelva a agarrar en curva")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 21
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: LocalizationManager.loc("Registra al menos un ingreso esperado (como tu nómina) y un pago fijo del mes (renta, gimnasio, streaming o meses sin intereses). ${applicationName} los proyectará automáticamente para avisarte cuánto dinero te quedará libre.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    color: root.secondaryColor
                }
            }

            Rectangle {
                objectName: "recurringSuccessBanner"
                visible: root.viewModel.hasCommitments
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                implicitHeight: bannerRow.implicitHeight + 20
                radius: 14
                color: Styling.colorWithOpacity(root.green, 0.12)
                border.width: 1
                border.color: Styling.colorWithOpacity(root.green, 0.25)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    anchors.topMargin: 10
                    anchors.bottomMargin: 10
                    spacing: 8
                    Image {
                        source: Styling.symbolSource("sparkles", root.green)
                        sourceSize.width: 14
                        sourceSize.height: 14
                    }
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("¡Listo! ${applicationName} ya está calculando tu proyección de este mes")
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 12
                        font.bold: true
                        color: root.green
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Plantillas Sugeridas").toUpperCase()
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: root.secondaryColor
                }
                FlowLayout {
                    objectName: "recurringTemplates"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    lineSpacing: 8
                    Repeater {
                        model: root.viewModel.templates
                        OnboardingChip {
                            required property var modelData
                            required property int index
                            objectName: "templateChip" + index
                            label: modelData.title
                            emoji: modelData.emoji
                            onClicked: root.viewModel.tapTemplate(index)
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    objectName: "commitmentsTitle"
                    visible: root.viewModel.hasCommitments
                    Layout.leftMargin: 22
                    Layout.rightMargin: 22
                    text: root.viewModel.countTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: root.secondaryColor
                }
                ColumnLayout {
                    visible: root.viewModel.hasCommitments
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    Repeater {
                        model: root.viewModel.commitments
                        Rectangle {
                            id: row
                            required property var modelData
                            required property int index
                            readonly property color tint: modelData.isIncome ? root.green : root.red
                            objectName: "commitmentRow" + index
                            Layout.fillWidth: true
                            implicitHeight: rowContent.implicitHeight + 20
                            radius: 14
                            color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.6 : 0.8)
                            border.width: 1
                            border.color: Styling.colorWithOpacity(root.primaryColor, 0.06)
                            RowLayout {
                                id: rowContent
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                anchors.topMargin: 10
                                anchors.bottomMargin: 10
                                spacing: 12
                                Rectangle {
                                    implicitWidth: 36
                                    implicitHeight: 36
                                    radius: 10
                                    color: Styling.colorWithOpacity(row.tint, 0.18)
                                    AppIconView {
                                        anchors.centerIn: parent
                                        icon: row.modelData.icon
                                        defaultIcon: row.modelData.fallbackIcon
                                        emojiSize: 16
                                        symbolSize: 16
                                        color: row.tint
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 14
                                        font.bold: true
                                        color: root.primaryColor
                                    }
                                    RowLayout {
                                        spacing: 6
                                        Rectangle {
                                            implicitWidth: frequency.implicitWidth + 12
                                            implicitHeight: frequency.implicitHeight + 4
                                            radius: height / 2
                                            color: Styling.colorWithOpacity(root.primaryColor, 0.08)
                                            Text {
                                                id: frequency
                                                anchors.centerIn: parent
                                                text: row.modelData.frequencyText
                                                textFormat: Text.PlainText
                                                font.pixelSize: 10
                                                font.weight: Font.DemiBold
                                                color: root.primaryColor
                                            }
                                        }
                                        Text {
                                            visible: row.modelData.categoryName !== ""
                                            Layout.fillWidth: true
                                            text: row.modelData.categoryName
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font.pixelSize: 11
                                            font.weight: Font.Medium
                                            color: root.secondaryColor
                                        }
                                    }
                                }
                                Text {
                                    objectName: "commitmentAmount"
                                    text: row.modelData.amountText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    font.bold: true
                                    color: row.tint
                                }
                            }
                        }
                    }
                }

                AbstractButton {
                    id: addButton
                    objectName: "addFixedMovement"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    padding: 14
                    onClicked: root.viewModel.addFixedMovement()
                    background: Rectangle {
                        radius: 16
                        color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.6 : 0.8)
                        border.width: 1
                        border.color: Styling.colorWithOpacity(root.themeColor, addButton.visualFocus ? 0.8 : 0.3)
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        Image {
                            source: Styling.symbolSource("plus.circle.fill", root.themeColor)
                            sourceSize.width: 18
                            sourceSize.height: 18
                        }
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Agregar Movimiento Fijo")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                        }
                        Image {
                            source: Styling.symbolSource("chevron.right", root.secondaryColor)
                            sourceSize.width: 12
                            sourceSize.height: 12
                        }
                    }
                }
            }
        }
    }

    OnboardingContinueButton {
        objectName: "recurringFinish"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        label: LocalizationManager.loc("Ver mi diagnóstico financiero")
        onClicked: root.viewModel.finishTapped()
    }

    SheetPresenter {
        id: movementSheet
        objectName: "onboardingMovementSheet"
        // Hidden until first shown, so that sizing the page does not slide an empty sheet by.
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        anchors.fill: parent
        coversWindow: true
        presented: root.viewModel.movementEditor !== null
        cornerRadius: root.viewModel.sheetCornerRadius
        onCloseRequested: root.viewModel.closeMovementSheet()
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        contentComponent: Component {
            AddTransactionView {
                viewModel: root.viewModel.movementEditor
                width: movementSheet.width
                height: movementSheet.sheetHeight - 14
                background: null
            }
        }
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.closeMovementSheet()
    }
}
