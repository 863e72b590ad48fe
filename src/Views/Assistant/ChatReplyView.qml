import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The forms of a row are components of the row's delegate, created by its loader; Qt 6.4
// refuses bound components there, so they reach the delegate's properties through its context.
// qmllint disable unqualified

// An assistant reply, without a bubble: its parts in order (prose, quotes, proposal blocks,
// movement and objective cards, dividers), the strip of the further records it refers to, and the copy,
// share and AI notice buttons.
Item {
    id: root
    property var segments: []
    property var references: []
    property bool noticeOpen: false
    property color themeColor: Styling.defaultThemeColor
    // The copy, share, notice and prompt buttons under the reply.
    property bool showsActions: true
    readonly property bool dark: Styling.darkAppearance
    signal linkActivated(string link)
    signal transactionSelected(string recordId)
    signal transactionDeleteRequested(string recordId)
    signal objectiveSelected(string recordId)
    signal objectiveEditRequested(string recordId)
    signal copyRequested()
    signal shareRequested()
    signal noticeToggled()
    signal noticeDismissed()
    signal promptInspectionRequested()

    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 10

        Repeater {
            model: root.segments
            delegate: Loader {
                id: part
                required property var modelData
                width: column.width
                sourceComponent: modelData.kind === "text" ? prose
                               : modelData.kind === "quote" ? quote
                               : modelData.kind === "proposal" ? proposal
                               : modelData.kind === "divider" ? divider
                               : card

                Component {
                    id: prose
                    TextEdit {
                        objectName: "replyText"
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.RichText
                        text: part.modelData.richText
                        onLinkActivated: link => root.linkActivated(link)
                    }
                }
                Component {
                    id: quote
                    QuoteCallout {
                        richText: part.modelData.richText
                        onLinkActivated: link => root.linkActivated(link)
                    }
                }
                Component {
                    id: proposal
                    AIProposalsBlockView {
                        viewModel: part.modelData.block
                        themeColor: root.themeColor
                    }
                }
                Component {
                    id: divider
                    Item {
                        implicitHeight: 9
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Styling.foregroundColor
                            opacity: root.dark ? 0.25 : 0.4
                        }
                    }
                }
                Component {
                    id: card
                    Item {
                        implicitHeight: inlineCard.implicitHeight + 4
                        Loader {
                            id: inlineCard
                            y: 2
                            width: parent.width
                            sourceComponent: part.modelData.kind === "transaction" ? inlineTransaction : inlineObjective
                        }
                        Component {
                            id: inlineTransaction
                            TransactionPreviewCard {
                                card: part.modelData
                                onOpened: root.transactionSelected(part.modelData.recordId)
                                onDeleteRequested: root.transactionDeleteRequested(part.modelData.recordId)
                            }
                        }
                        Component {
                            id: inlineObjective
                            ObjectivePreviewCard {
                                card: part.modelData
                                onContributeRequested: root.objectiveSelected(part.modelData.recordId)
                                onEditRequested: root.objectiveEditRequested(part.modelData.recordId)
                            }
                        }
                    }
                }
            }
        }

        ReferencedRecordsStrip {
            width: column.width
            visible: root.references.length > 0
            sections: root.references
            onTransactionSelected: id => root.transactionSelected(id)
            onTransactionDeleteRequested: id => root.transactionDeleteRequested(id)
            onObjectiveSelected: id => root.objectiveSelected(id)
            onObjectiveEditRequested: id => root.objectiveEditRequested(id)
        }

        Row {
            objectName: "replyActions"
            visible: root.showsActions
            spacing: 12
            Repeater {
                model: [
                    { symbol: "doc.on.doc", action: "copy" },
                    { symbol: "square.and.arrow.up", action: "share" },
                    { symbol: "info.circle", action: "notice" },
                    { symbol: "doc.text", action: "prompt" }
                ]
                delegate: Item {
                    id: action
                    required property var modelData
                    objectName: "replyAction_" + modelData.action
                    width: 22
                    height: 22
                    AppIconView {
                        anchors.centerIn: parent
                        icon: action.modelData.symbol
                        defaultIcon: action.modelData.symbol
                        symbolSize: 14
                        color: action.modelData.action === "notice" && root.noticeOpen
                               ? root.themeColor : Styling.colorWithOpacity(Styling.secondaryTextColor, 0.8)
                    }
                    TapHandler {
                        onTapped: {
                            if (action.modelData.action === "copy")
                                root.copyRequested()
                            else if (action.modelData.action === "share")
                                root.shareRequested()
                            else if (action.modelData.action === "prompt")
                                root.promptInspectionRequested()
                            else
                                root.noticeToggled()
                        }
                    }
                    HoverHandler {
                        id: actionHover
                    }
                    ToolTip.visible: action.modelData.action === "prompt" && actionHover.hovered
                    ToolTip.text: "Prompt & Contexto IA"
                }
            }
        }
    }

    Popup {
        objectName: "aiNotice"
        visible: root.noticeOpen
        x: 16
        y: column.height + 6
        width: Math.min(330, root.width - 36)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.noticeDismissed()
        background: Rectangle {
            radius: 16
            color: root.dark ? "#2C2C2E" : "white"
            border.color: Styling.colorWithOpacity(Styling.foregroundColor, 0.1)
        }
        Column {
            padding: 20
            topPadding: 22
            bottomPadding: 22
            spacing: 10
            Row {
                spacing: 8
                AppIconView {
                    icon: "exclamationmark.triangle.fill"
                    symbolSize: 16
                    color: "orange"
                }
                Text {
                    text: LocalizationManager.loc("Aviso de Inteligencia Artificial")
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Styling.foregroundColor
                }
                Rectangle {
                    width: beta.implicitWidth + 12
                    height: beta.implicitHeight + 4
                    radius: height / 2
                    color: Styling.colorWithOpacity("orange", 0.18)
                    Text {
                        id: beta
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("BETA")
                        font.pixelSize: 9
                        font.weight: Font.Black
                        color: "orange"
                    }
                }
            }
            Text {
                width: Math.min(330, root.width - 36) - 40
                text: LocalizationManager.loc("Esta función se encuentra en fase Beta experimental. La IA puede cometer errores. Se recomienda validar los datos, cálculos y decisiones financieras importantes.")
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font.pixelSize: 13
                color: Styling.secondaryTextColor
            }
        }
    }
}
