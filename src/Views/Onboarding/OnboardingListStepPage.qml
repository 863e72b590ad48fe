import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Onboarding

// The delegates and the sheet's editor are created by the repeater and the sheet's loader from
// components the step pages hand in, so they reach this file's ids through its context.
// qmllint disable unqualified

// The page the budgets and objectives steps share: a badge, a title and a text, then the
// invitation card while the list is empty, or the count, "Agregar otro" and one card per
// record; both buttons open the step's editor in a sheet. The accent is fixed per step.
Item {
    id: root
    property OnboardingListStepModel viewModel: null
    // The start of every item name here ("budgetStep" gives "budgetStepCreate"), so that the
    // two steps' items stay apart.
    property string names
    property color accent
    property string badgeSymbol
    property string title
    property string description
    property string emptySymbol
    property string emptyTitle
    property string emptyText
    property string createLabel
    // Shown in the invitation card above its button (the objectives step's suggestion tags).
    property Component emptyExtra: null
    // One per row of viewModel.rows; it gets the row's roles as required properties.
    property Component rowDelegate: null
    // The editor inside the sheet; it reads `root.viewModel.editor`.
    property Component editorComponent: null
    // Space the host keeps free at the bottom (its own continue button).
    property real bottomInset: 120
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.colorWithOpacity(Styling.cardColor(dark), dark ? 0.6 : 0.8)
    readonly property color outlineColor: Styling.colorWithOpacity(primaryColor, 0.06)
    readonly property bool hasRecords: viewModel !== null && viewModel.count > 0
    // The editor's sheet, for the editor's size.
    readonly property alias sheet: editorSheet

    Flickable {
        id: scroll
        objectName: root.names + "Scroll"
        anchors.fill: parent
        // Below the cover's header, so that scrolled content never slides under it.
        anchors.topMargin: 64
        contentWidth: width
        contentHeight: content.implicitHeight + root.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: scroll.width
            spacing: 24

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 80
                    implicitHeight: 80
                    radius: 40
                    color: Styling.colorWithOpacity(root.accent, 0.18)
                    Image {
                        anchors.centerIn: parent
                        source: Styling.symbolSource(root.badgeSymbol, root.accent)
                        sourceSize.width: 36
                        sourceSize.height: 36
                    }
                }
                Text {
                    objectName: "listStepTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: root.title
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
                    text: root.description
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 15
                    color: root.secondaryColor
                }
            }

            Rectangle {
                objectName: root.names + "EmptyCard"
                visible: !root.hasRecords
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                implicitHeight: emptyColumn.implicitHeight + 40
                radius: 20
                color: root.cardColor
                border.width: 1
                border.color: root.outlineColor
                ColumnLayout {
                    id: emptyColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 20
                    spacing: 18
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        source: Styling.symbolSource(root.emptySymbol, Styling.colorWithOpacity(root.secondaryColor, 0.6))
                        sourceSize.width: 48
                        sourceSize.height: 48
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            Layout.fillWidth: true
                            text: root.emptyTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 17
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            text: root.emptyText
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 13
                            color: root.secondaryColor
                        }
                    }
                    Loader {
                        Layout.alignment: Qt.AlignHCenter
                        active: root.emptyExtra !== null
                        visible: active
                        sourceComponent: root.emptyExtra
                    }
                    AbstractButton {
                        id: createButton
                        objectName: root.names + "Create"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.bottomMargin: 4
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 12
                        bottomPadding: 12
                        onClicked: root.viewModel.addTapped()
                        background: Rectangle {
                            radius: 14
                            color: root.accent
                            border.width: createButton.visualFocus ? 2 : 0
                            border.color: "white"
                        }
                        contentItem: Row {
                            spacing: 8
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: Styling.symbolSource("plus.circle.fill", "white")
                                sourceSize.width: 16
                                sourceSize.height: 16
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.createLabel
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: "white"
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: root.names + "Records"
                visible: root.hasRecords
                Layout.fillWidth: true
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 22
                    Layout.rightMargin: 22
                    Text {
                        objectName: root.names + "Count"
                        Layout.fillWidth: true
                        text: root.viewModel ? root.viewModel.countTitle : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: root.secondaryColor
                    }
                    AbstractButton {
                        id: addAnother
                        objectName: root.names + "AddAnother"
                        onClicked: root.viewModel.addTapped()
                        padding: 4
                        background: Rectangle {
                            radius: 6
                            color: "transparent"
                            border.width: addAnother.visualFocus ? 1 : 0
                            border.color: root.accent
                        }
                        contentItem: Row {
                            spacing: 4
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: Styling.symbolSource("plus", root.accent)
                                sourceSize.width: 13
                                sourceSize.height: 13
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: LocalizationManager.loc("Agregar otro")
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: root.accent
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 10
                    Repeater {
                        objectName: root.names + "Rows"
                        model: root.viewModel ? root.viewModel.rows : null
                        delegate: root.rowDelegate
                    }
                }
            }
        }
    }

    SheetPresenter {
        id: editorSheet
        objectName: root.names + "Sheet"
        // Hidden until first shown, so that sizing the page does not slide an empty sheet by.
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        anchors.fill: parent
        coversWindow: true
        presented: root.viewModel !== null && root.viewModel.editor !== null
        cornerRadius: root.viewModel ? root.viewModel.sheetCornerRadius : 32
        onCloseRequested: root.viewModel.closeSheet()
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        contentComponent: root.editorComponent
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.viewModel !== null && root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.closeSheet()
    }
}
