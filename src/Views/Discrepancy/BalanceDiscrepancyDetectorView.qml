pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Discrepancy

// The balance discrepancy detector sheet: the account, the app's figure beside the field for
// the bank's, then the verdict, the candidate movements and the direct adjustment. Layout
// only; every figure, text and action is the view-model's.
Item {
    id: root
    objectName: "balanceDiscrepancyDetectorView"
    property BalanceDiscrepancyDetectorViewModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property color accent: Styling.color(viewModel ? viewModel.accentColor : Styling.themeColorHex)
    readonly property color green: Styling.positiveColor
    readonly property color red: Styling.destructiveColor
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.secondaryTextColor
    readonly property bool enabledActions: viewModel !== null && viewModel.actionsEnabled

    implicitWidth: 390
    implicitHeight: 844

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    // Navigation bar: Cancel, the inline title and Save.
    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Detector de Desfases")
            textFormat: Text.PlainText
            color: root.primary
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "cancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            color: root.secondary
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.viewModel.cancel() }
        }
        Item {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(saveText.implicitWidth, 24)
            height: 32
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: root.viewModel !== null && root.viewModel.isProcessing
                running: visible
            }
            Text {
                id: saveText
                objectName: "saveButton"
                anchors.centerIn: parent
                visible: root.viewModel !== null && !root.viewModel.isProcessing
                readonly property bool active: root.viewModel !== null && root.viewModel.canSaveOrAdjust && root.enabledActions
                text: LocalizationManager.loc("Guardar")
                textFormat: Text.PlainText
                color: active ? root.themeColor : root.secondary
                font.pixelSize: 17
                font.bold: true
                TapHandler {
                    enabled: saveText.active
                    onTapped: root.viewModel.handlePrimaryAction()
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "discrepancyScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.bottom: parent.bottom
        visible: root.viewModel !== null
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: realField.focus = false

        ColumnLayout {
            id: column
            x: 16
            y: 20
            width: scroller.width - 32
            spacing: 20

            // Account identity.
            Item {
                objectName: "accountIdentityCard"
                Layout.fillWidth: true
                implicitHeight: identity.implicitHeight + 32
                DiscrepancyCard {
                    anchors.fill: parent
                    radius: 20
                    themeColor: root.themeColor
                }
                RowLayout {
                    id: identity
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52
                        radius: 26
                        color: Styling.colorWithOpacity(root.accent, root.dark ? 0.25 : 0.15)
                        AppIconView {
                            anchors.centerIn: parent
                            icon: root.viewModel ? root.viewModel.accountIcon : ""
                            defaultIcon: root.viewModel ? root.viewModel.accountDefaultIcon : "dollarsign.circle.fill"
                            emojiSize: 26
                            symbolSize: 24
                            color: Styling.color(root.viewModel ? root.viewModel.iconForeground : Styling.themeColorHex)
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 4
                        Flow {
                            width: parent.width
                            spacing: 6
                            Text {
                                objectName: "accountName"
                                width: Math.min(implicitWidth, parent.width)
                                text: root.viewModel ? root.viewModel.accountName : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: root.primary
                                font.pixelSize: 20
                                font.bold: true
                            }
                            Rectangle {
                                width: codeText.implicitWidth + 12
                                height: codeText.implicitHeight + 4
                                radius: height / 2
                                color: Styling.colorWithOpacity(root.secondary, 0.18)
                                Text {
                                    id: codeText
                                    anchors.centerIn: parent
                                    text: root.viewModel ? root.viewModel.currencyCode : ""
                                    textFormat: Text.PlainText
                                    color: root.primary
                                    font.pixelSize: 10
                                    font.bold: true
                                }
                            }
                        }
                        Text {
                            text: root.viewModel ? root.viewModel.accountTypeName : ""
                            textFormat: Text.PlainText
                            color: root.secondary
                            font.pixelSize: 15
                        }
                    }
                }
            }

            // The app's figure and the field for the bank's.
            Item {
                objectName: "valueComparisonCard"
                Layout.fillWidth: true
                implicitHeight: comparison.implicitHeight + 36
                DiscrepancyCard {
                    anchors.fill: parent
                    radius: 22
                    themeColor: root.themeColor
                }
                ColumnLayout {
                    id: comparison
                    x: 18
                    y: 18
                    width: parent.width - 36
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        Column {
                            Layout.fillWidth: true
                            spacing: 3
                            Text {
                                text: LocalizationManager.loc(root.viewModel && root.viewModel.isLiability
                                    ? "Deuda registrada en App" : "Saldo registrado en App")
                                textFormat: Text.PlainText
                                color: root.secondary
                                font.pixelSize: 12
                            }
                            Text {
                                objectName: "appValueText"
                                text: root.viewModel ? root.viewModel.currentAppValueText : ""
                                textFormat: Text.PlainText
                                color: root.viewModel && root.viewModel.appValueIsAlert ? root.red : root.primary
                                font.pixelSize: 24
                                font.bold: true
                            }
                        }
                        AppIconView {
                            icon: "app.badge.checkmark"
                            symbolSize: 24
                            color: root.secondary
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: Styling.colorWithOpacity(root.dark ? "white" : "black", root.dark ? 0.12 : 0.06)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            text: LocalizationManager.loc(root.viewModel && root.viewModel.isLiability
                                ? "Deuda real (según tu banco):" : "Saldo real (según tu cartera o banco):")
                            textFormat: Text.PlainText
                            color: root.primary
                            font.pixelSize: 15
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: fieldRow.implicitHeight + 24
                            radius: 14
                            color: root.dark ? Styling.color("#18181A") : Styling.colorWithOpacity(root.primary, 0.05)
                            border.width: 1.5
                            border.color: Styling.colorWithOpacity(root.accent, 0.45)
                            RowLayout {
                                id: fieldRow
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 10
                                Text {
                                    text: root.viewModel ? root.viewModel.currencySymbol : ""
                                    textFormat: Text.PlainText
                                    color: root.secondary
                                    font.pixelSize: 22
                                    font.bold: true
                                }
                                TextField {
                                    id: realField
                                    objectName: "realValueField"
                                    Layout.fillWidth: true
                                    placeholderText: "0.00"
                                    text: root.viewModel ? root.viewModel.realValueString : ""
                                    onTextEdited: root.viewModel.realValueString = text
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    color: root.primary
                                    font.pixelSize: 28
                                    font.bold: true
                                    background: null
                                    padding: 0
                                }
                                AppIconView {
                                    objectName: "clearButton"
                                    visible: root.viewModel !== null && root.viewModel.realValueString.length > 0
                                    icon: "xmark.circle.fill"
                                    symbolSize: 20
                                    color: root.secondary
                                    TapHandler { onTapped: root.viewModel.clearRealValue() }
                                }
                            }
                        }
                        Row {
                            Layout.topMargin: 4
                            spacing: 8
                            Rectangle {
                                objectName: "zeroDebtButton"
                                visible: root.viewModel !== null && root.viewModel.isLiability
                                width: zeroRow.implicitWidth + 20
                                height: zeroRow.implicitHeight + 10
                                radius: height / 2
                                color: Styling.colorWithOpacity(root.green, 0.15)
                                Row {
                                    id: zeroRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    AppIconView {
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: "checkmark.circle"
                                        symbolSize: 12
                                        color: root.green
                                    }
                                    Text {
                                        text: LocalizationManager.loc("Deuda en $0")
                                        textFormat: Text.PlainText
                                        color: root.green
                                        font.pixelSize: 12
                                        font.bold: true
                                    }
                                }
                                TapHandler { onTapped: root.viewModel.fillZeroDebt() }
                            }
                            Rectangle {
                                objectName: "copyButton"
                                width: copyText.implicitWidth + 20
                                height: copyText.implicitHeight + 10
                                radius: height / 2
                                color: Styling.colorWithOpacity(root.secondary, 0.12)
                                Text {
                                    id: copyText
                                    anchors.centerIn: parent
                                    text: LocalizationManager.loc("Copiar de la app")
                                    textFormat: Text.PlainText
                                    color: root.secondary
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                }
                                TapHandler { onTapped: root.viewModel.copyFromApp() }
                            }
                        }
                    }
                }
            }

            // Balanced.
            Rectangle {
                objectName: "perfectlyBalancedCard"
                visible: root.viewModel !== null && root.viewModel.isBalanced
                Layout.fillWidth: true
                implicitHeight: balancedRow.implicitHeight + 32
                radius: 18
                color: Styling.colorWithOpacity(root.green, 0.12)
                border.width: 1
                border.color: Styling.colorWithOpacity(root.green, 0.3)
                RowLayout {
                    id: balancedRow
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 14
                    AppIconView {
                        icon: "checkmark.circle.fill"
                        symbolSize: 32
                        color: root.green
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: LocalizationManager.loc("¡Cuenta Cuadrada!")
                            textFormat: Text.PlainText
                            color: root.green
                            font.pixelSize: 17
                            font.bold: true
                        }
                        Text {
                            width: parent.width
                            text: LocalizationManager.loc("El saldo de la app coincide exactamente con la realidad. No existe ningún desfase.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: root.secondary
                            font.pixelSize: 12
                        }
                    }
                }
            }

            // Diagnosis.
            Item {
                objectName: "discrepancyDiagnosisCard"
                readonly property bool shown: root.viewModel !== null && root.viewModel.hasDiscrepancy && !root.viewModel.isBalanced
                visible: shown
                Layout.fillWidth: true
                implicitHeight: diagnosisColumn.implicitHeight + 32
                DiscrepancyCard {
                    anchors.fill: parent
                    radius: 20
                    themeColor: root.themeColor
                }
                ColumnLayout {
                    id: diagnosisColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    readonly property var diagnosis: root.viewModel ? root.viewModel.diagnosis : ({})
                    readonly property color pillColor: diagnosis.negative ? root.red : root.green
                    RowLayout {
                        Layout.fillWidth: true
                        Row {
                            spacing: 8
                            AppIconView {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "exclamationmark.triangle.fill"
                                symbolSize: 16
                                color: Styling.warningColor
                            }
                            Text {
                                text: LocalizationManager.loc("Desfase Detectado")
                                textFormat: Text.PlainText
                                color: root.primary
                                font.pixelSize: 15
                                font.bold: true
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Rectangle {
                            width: pillText.implicitWidth + 20
                            height: pillText.implicitHeight + 8
                            radius: height / 2
                            color: Styling.colorWithOpacity(diagnosisColumn.pillColor, 0.12)
                            Text {
                                id: pillText
                                objectName: "discrepancyPill"
                                anchors.centerIn: parent
                                text: diagnosisColumn.diagnosis.pillText ?? ""
                                textFormat: Text.PlainText
                                color: diagnosisColumn.pillColor
                                font.pixelSize: 18
                                font.bold: true
                            }
                        }
                    }
                    Text {
                        objectName: "diagnosisMessage"
                        Layout.fillWidth: true
                        text: diagnosisColumn.diagnosis.message ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: root.secondary
                        font.pixelSize: 13
                    }
                }
            }

            // Candidate movements.
            Item {
                objectName: "matchingCandidatesSection"
                visible: diagnosisCardShown.value && root.viewModel.hasMatchingCandidates
                Layout.fillWidth: true
                implicitHeight: candidates.implicitHeight
                QtObject {
                    id: diagnosisCardShown
                    readonly property bool value: root.viewModel !== null && root.viewModel.hasDiscrepancy && !root.viewModel.isBalanced
                }
                ColumnLayout {
                    id: candidates
                    width: parent.width
                    spacing: 14
                    readonly property var matching: root.viewModel ? root.viewModel.matchingBlock : ({})
                    readonly property var other: root.viewModel ? root.viewModel.otherBlock : ({})
                    readonly property bool expanded: root.viewModel !== null && root.viewModel.showAllOtherCandidates
                    RowLayout {
                        spacing: 8
                        AppIconView {
                            icon: "sparkles"
                            symbolSize: 16
                            color: root.accent
                        }
                        Text {
                            text: LocalizationManager.loc("Diagnóstico en Base de Datos")
                            textFormat: Text.PlainText
                            color: root.primary
                            font.pixelSize: 17
                            font.bold: true
                        }
                    }

                    // The exact or combined match.
                    Rectangle {
                        objectName: "matchingBlock"
                        visible: (candidates.matching.rows ?? []).length > 0
                        Layout.fillWidth: true
                        implicitHeight: matchColumn.implicitHeight + 32
                        radius: 20
                        color: Styling.colorWithOpacity(root.green, 0.08)
                        border.width: 1
                        border.color: Styling.colorWithOpacity(root.green, 0.25)
                        ColumnLayout {
                            id: matchColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 10
                            RowLayout {
                                spacing: 6
                                AppIconView {
                                    icon: "target"
                                    symbolSize: 15
                                    color: root.green
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: candidates.matching.heading ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: root.green
                                    font.pixelSize: 15
                                    font.bold: true
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: LocalizationManager.loc("Estos movimientos sin confirmar cuadran con tu desfase. Confírmalos para sincronizar tu cuenta con movimientos reales.")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: root.secondary
                                font.pixelSize: 12
                            }
                            Repeater {
                                model: candidates.matching.rows ?? []
                                delegate: DiscrepancyCandidateRow {
                                    required property var modelData
                                    required property int index
                                    objectName: "matchingRow" + index
                                    Layout.fillWidth: true
                                    row: modelData
                                    dark: root.dark
                                    onToggled: root.viewModel.toggleCandidate(modelData.id)
                                }
                            }
                            Rectangle {
                                objectName: "confirmMatchingButton"
                                Layout.fillWidth: true
                                Layout.topMargin: 4
                                implicitHeight: matchButton.implicitHeight + 28
                                radius: 16
                                color: root.green
                                opacity: root.enabledActions ? 1 : 0.5
                                Row {
                                    id: matchButton
                                    anchors.centerIn: parent
                                    spacing: 8
                                    AppIconView {
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: "checkmark.circle.fill"
                                        symbolSize: 16
                                        color: "white"
                                    }
                                    Text {
                                        text: candidates.matching.buttonText ?? ""
                                        textFormat: Text.PlainText
                                        color: "white"
                                        font.pixelSize: 15
                                        font.bold: true
                                    }
                                }
                                ClosingTapHandler {
                                    enabled: root.enabledActions
                                    onClosingTap: root.viewModel.confirmMatching()
                                }
                            }
                        }
                    }

                    // The other unconfirmed movements.
                    Item {
                        objectName: "otherBlock"
                        visible: (candidates.other.rows ?? []).length > 0
                        Layout.fillWidth: true
                        implicitHeight: otherColumn.implicitHeight + 32
                        DiscrepancyCard {
                            anchors.fill: parent
                            radius: 20
                            themeColor: root.themeColor
                        }
                        ColumnLayout {
                            id: otherColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 10
                            RowLayout {
                                objectName: "otherToggle"
                                Layout.fillWidth: true
                                Text {
                                    Layout.fillWidth: true
                                    text: candidates.other.toggleText ?? ""
                                    textFormat: Text.PlainText
                                    color: root.primary
                                    font.pixelSize: 15
                                    font.bold: true
                                }
                                AppIconView {
                                    icon: candidates.expanded ? "chevron.up" : "chevron.down"
                                    symbolSize: 12
                                    color: root.secondary
                                }
                                TapHandler { onTapped: root.viewModel.toggleOtherCandidates() }
                            }
                            Text {
                                visible: candidates.expanded
                                Layout.fillWidth: true
                                text: LocalizationManager.loc("Revisa si alguna de estas compras o cobros ya se reflejó en tu banco:")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: root.secondary
                                font.pixelSize: 12
                            }
                            Repeater {
                                model: candidates.expanded ? (candidates.other.rows ?? []) : []
                                delegate: DiscrepancyCandidateRow {
                                    required property var modelData
                                    required property int index
                                    objectName: "otherRow" + index
                                    Layout.fillWidth: true
                                    row: modelData
                                    dark: root.dark
                                    onToggled: root.viewModel.toggleCandidate(modelData.id)
                                }
                            }
                            Rectangle {
                                id: confirmOtherButton
                                objectName: "confirmOtherButton"
                                visible: candidates.expanded && (candidates.other.buttonText ?? "").length > 0
                                Layout.fillWidth: true
                                Layout.topMargin: 4
                                implicitHeight: otherButton.implicitHeight + 24
                                radius: 14
                                color: root.accent
                                opacity: root.enabledActions ? 1 : 0.5
                                readonly property color content: root.viewModel && root.viewModel.accountColorIsLight ? "black" : "white"
                                Row {
                                    id: otherButton
                                    anchors.centerIn: parent
                                    spacing: 8
                                    AppIconView {
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: "checkmark.circle.fill"
                                        symbolSize: 16
                                        color: confirmOtherButton.content
                                    }
                                    Text {
                                        text: candidates.other.buttonText ?? ""
                                        textFormat: Text.PlainText
                                        color: confirmOtherButton.content
                                        font.pixelSize: 15
                                        font.bold: true
                                    }
                                }
                                ClosingTapHandler {
                                    enabled: root.enabledActions
                                    onClosingTap: root.viewModel.confirmOther()
                                }
                            }
                        }
                    }
                }
            }

            // Direct adjustment.
            Item {
                objectName: "directAdjustmentSection"
                visible: diagnosisCardShown.value
                Layout.fillWidth: true
                implicitHeight: adjustColumn.implicitHeight + 36
                DiscrepancyCard {
                    anchors.fill: parent
                    radius: 22
                    themeColor: root.themeColor
                }
                ColumnLayout {
                    id: adjustColumn
                    x: 18
                    y: 18
                    width: parent.width - 36
                    spacing: 12
                    readonly property var diagnosis: root.viewModel ? root.viewModel.diagnosis : ({})
                    RowLayout {
                        spacing: 8
                        AppIconView {
                            icon: "slider.horizontal.2.square"
                            symbolSize: 18
                            color: root.accent
                        }
                        Text {
                            text: LocalizationManager.loc("Ajuste Directo de Saldo")
                            textFormat: Text.PlainText
                            color: root.primary
                            font.pixelSize: 17
                            font.bold: true
                        }
                    }
                    Text {
                        objectName: "adjustmentExplanation"
                        Layout.fillWidth: true
                        text: adjustColumn.diagnosis.explanation ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.2
                        color: root.secondary
                        font.pixelSize: 13
                    }
                    Rectangle {
                        id: adjustButton
                        objectName: "adjustButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        implicitHeight: adjustRow.implicitHeight + 28
                        radius: 16
                        color: root.accent
                        opacity: root.enabledActions ? 1 : 0.5
                        readonly property color content: root.viewModel && root.viewModel.accountColorIsLight ? "black" : "white"
                        Row {
                            id: adjustRow
                            anchors.centerIn: parent
                            spacing: 8
                            AppIconView {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "arrow.triangle.swap"
                                symbolSize: 16
                                color: adjustButton.content
                            }
                            Text {
                                text: LocalizationManager.loc("Ajustar saldo automáticamente")
                                textFormat: Text.PlainText
                                color: adjustButton.content
                                font.pixelSize: 16
                                font.bold: true
                            }
                        }
                        TapHandler {
                            enabled: root.enabledActions
                            onTapped: root.viewModel.applyDirectAdjustment(adjustColumn.diagnosis.target)
                        }
                    }
                }
            }
        }
    }

    // Success toast, 24 points above the bottom.
    Rectangle {
        id: toast
        objectName: "successToast"
        readonly property bool shown: root.viewModel !== null && root.viewModel.showSuccessBanner
        anchors.horizontalCenter: parent.horizontalCenter
        y: shown ? parent.height - height - 24 : parent.height + 10
        opacity: shown ? 1 : 0
        width: Math.min(toastRow.implicitWidth + 40, parent.width - 32)
        height: toastRow.implicitHeight + 28
        radius: height / 2
        color: Styling.colorWithOpacity("black", 0.85)
        Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 300 } }
        RowLayout {
            id: toastRow
            x: 20
            y: 14
            width: toast.width - 40
            spacing: 12
            AppIconView {
                icon: "checkmark.circle.fill"
                symbolSize: 22
                color: root.green
            }
            Text {
                Layout.fillWidth: true
                Layout.maximumWidth: root.width - 32 - 40 - 34
                text: root.viewModel ? root.viewModel.successMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 15
                font.bold: true
            }
        }
    }

    AppAlert {
        id: deletionAlert
        objectName: "deletionAlert"
        shown: root.viewModel !== null && root.viewModel.pendingDeletionMessage.length > 0
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("¿Eliminar movimientos?")
        message: root.viewModel ? root.viewModel.pendingDeletionMessage : ""
        defaultButton: 1
        onClosed: if (root.viewModel && root.viewModel.pendingDeletionMessage.length > 0) root.viewModel.cancelPendingDeletion()
        buttons: [
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelPendingDeletion() },
            { "name": "deletionConfirmButton", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmPendingDeletion() }
        ]
    }

    AppAlert {
        id: errorAlert
        objectName: "errorAlert"
        shown: root.viewModel !== null && root.viewModel.errorMessage.length > 0
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("No se pudo guardar")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: if (root.viewModel) root.viewModel.dismissError()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => {} }]
    }
}
