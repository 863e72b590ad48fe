import QtQuick
import Cofrelo.Components
import Cofrelo.Objectives

// The history page: the contributions newest first (tap or "Modificar" edits, a swipe or
// "Eliminar" asks to delete), or the empty state; buttons and a downward swipe at the top of
// the list lead back to the add page.
DragObserver {
    id: root
    objectName: "contributionHistoryPage"
    property UpdateObjectiveProgressViewModel viewModel: null
    property real availableHeight: height
    property real bottomInset: 0
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property bool isEmpty: viewModel === null || viewModel.entryCount === 0
    readonly property var summary: viewModel ? viewModel.summary : ({})

    minimumDistance: 15
    onEnded: {
        if (root.isEmpty)
            root.viewModel.emptyHistoryDragEnded(translation.y)
        else
            root.viewModel.historyDragEnded(translation.x, translation.y)
    }

    Column {
        objectName: "emptyHistory"
        visible: root.isEmpty
        anchors.fill: parent
        spacing: 12

        Item { width: 1; height: 172 }
        Item { width: 1; height: Math.max(0, (parent.height - 172 - emptyContent.height - backButton.height - Math.max(24, root.bottomInset) - 36) / 2) }
        Column {
            id: emptyContent
            width: parent.width
            spacing: 12
            AppIconView {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "clock.arrow.circlepath"
                defaultIcon: "clock"
                symbolSize: 40
                color: Styling.colorWithOpacity(root.secondary, 0.6)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: LocalizationManager.loc("Aún no has registrado aportaciones")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.primary
            }
            Text {
                width: parent.width - 64
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: LocalizationManager.loc("Usa el teclado en la página anterior para registrar tu primera aportación a este objetivo.")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
            }
        }
        Item { width: 1; height: Math.max(0, (parent.height - 172 - emptyContent.height - backButton.height - Math.max(24, root.bottomInset) - 36) / 2) }
        ContributionCapsule {
            id: backButton
            objectName: "emptyHistoryBack"
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "chevron.up"
            text: LocalizationManager.loc("Volver a añadir aportación")
            iconSize: 13
            textSize: 14
            horizontalPadding: 16
            verticalPadding: 10
            labelColor: root.accent
            onClicked: root.viewModel.returnToAddPage()
        }
    }

    Flickable {
        id: list
        objectName: "historyList"
        visible: !root.isEmpty
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        // Bounces also when the rows fit.
        interactive: true
        onContentYChanged: if (root.viewModel) root.viewModel.listScrollOffsetY = contentY - originY

        Column {
            id: rows
            width: list.width

            Item { width: 1; height: 172 }

            Item {
                width: parent.width
                height: 36 + 8
                ContributionCapsule {
                    objectName: "historyBack"
                    x: 16
                    height: 36
                    icon: "chevron.down"
                    text: LocalizationManager.loc("Añadir aportación")
                    iconSize: 12
                    textSize: 13
                    labelColor: root.accent
                    onClicked: root.viewModel.returnToAddPage()
                }
                Text {
                    objectName: "historyCount"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    y: 18 - height / 2
                    text: root.summary.countText ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.bold: true
                    color: root.secondary
                }
            }

            Text {
                x: 16
                topPadding: 8
                bottomPadding: 4
                text: LocalizationManager.loc("Historial de Aportaciones")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.primary
            }

            Repeater {
                objectName: "historyRows"
                model: root.viewModel ? root.viewModel.entries : []
                // qmllint disable unqualified
                delegate: ContributionRow {
                    width: rows.width
                    viewModel: root.viewModel
                    accent: root.accent
                    dark: root.dark
                }
                // qmllint enable unqualified
            }

            Item {
                objectName: "historySwipeHint"
                width: parent.width
                height: hintRow.implicitHeight + 24 + Math.max(16, root.bottomInset)
                Row {
                    id: hintRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    spacing: 4
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "chevron.compact.down"
                        defaultIcon: "chevron.down"
                        symbolSize: 11
                        color: Styling.colorWithOpacity(root.secondary, 0.65)
                    }
                    Text {
                        text: LocalizationManager.loc("Desliza hacia abajo para volver al teclado")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Styling.colorWithOpacity(root.secondary, 0.65)
                    }
                }
                TapHandler { onTapped: root.viewModel.returnToAddPage() }
            }
        }
    }
}
