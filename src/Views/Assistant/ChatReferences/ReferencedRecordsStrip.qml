import QtQuick
import Cofrelo.Components

// A card is a component of its entry's loader; Qt 6.4 refuses bound components there, so it
// reaches the entry through its context.
// qmllint disable unqualified

// The records a reply names and does not show in its text, under it: the movements under
// "Movimientos encontrados", then the objectives under "Objetivos relacionados".
Column {
    id: root
    objectName: "referencedRecordsStrip"
    // ReferencePreviewCards::stripSections.
    property var sections: []
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    signal transactionSelected(string recordId)
    signal transactionDeleteRequested(string recordId)
    signal objectiveSelected(string recordId)
    signal objectiveEditRequested(string recordId)

    topPadding: 4
    bottomPadding: 4
    spacing: 10

    Repeater {
        model: root.sections
        delegate: Column {
            id: section
            required property var modelData
            width: root.width
            spacing: 10
            Row {
                objectName: "stripHeader"
                topPadding: 2
                spacing: 6
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: section.modelData.symbol
                    defaultIcon: section.modelData.symbol
                    symbolSize: 13
                    color: root.themeColor
                }
                Text {
                    text: section.modelData.title
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: Styling.secondaryTextColor
                }
            }
            Repeater {
                model: section.modelData.cards
                delegate: Loader {
                    id: entry
                    required property var modelData
                    width: section.width
                    sourceComponent: modelData.kind === "transaction" ? transactionCard : objectiveCard
                    Component {
                        id: transactionCard
                        TransactionPreviewCard {
                            card: entry.modelData
                            onOpened: root.transactionSelected(entry.modelData.recordId)
                            onDeleteRequested: root.transactionDeleteRequested(entry.modelData.recordId)
                        }
                    }
                    Component {
                        id: objectiveCard
                        ObjectivePreviewCard {
                            card: entry.modelData
                            onContributeRequested: root.objectiveSelected(entry.modelData.recordId)
                            onEditRequested: root.objectiveEditRequested(entry.modelData.recordId)
                        }
                    }
                }
            }
        }
    }
}
