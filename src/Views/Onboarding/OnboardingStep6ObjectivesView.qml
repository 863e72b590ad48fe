import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Objectives
import Cofrelo.Onboarding

// The row delegates, the tags and the sheet's editor are created by the shared page, so they
// reach this file's ids through its context.
// qmllint disable unqualified

// The objectives page of the onboarding: the invitation with three suggestions, or the
// objectives set so far with their progress; both buttons open a new, empty objective editor.
OnboardingListStepPage {
    id: page
    readonly property OnboardingStep6ObjectivesViewModel objectives: OnboardingStep6ObjectivesViewModel {}
    viewModel: objectives
    names: "objectiveStep"
    accent: "#AF52DE"
    badgeSymbol: "target"
    title: LocalizationManager.loc("Tus Metas y Objetivos")
    description: LocalizationManager.loc("¿Ahorras para unas vacaciones, fondo de emergencia o dar el enganche de una casa? Fija tus metas para mantener la motivación.")
    emptySymbol: "flag.checkered"
    emptyTitle: LocalizationManager.loc("Aún no has fijado objetivos")
    emptyText: LocalizationManager.loc("Asignar dinero a metas específicas te ayuda a evitar gastar en impulsos y alcanzar tus sueños financieros más rápido.")
    createLabel: LocalizationManager.loc("Crear Objetivo de Ahorro")

    // Examples, written as text: nothing here to press.
    emptyExtra: Component {
        Text {
            objectName: "objectiveSuggestionTags"
            topPadding: 4
            bottomPadding: 4
            text: LocalizationManager.loc("Por ejemplo:") + " " + page.objectives.suggestionTags.join(" · ")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            font.weight: Font.Medium
            color: page.secondaryColor
        }
    }

    rowDelegate: Component {
        Rectangle {
            id: row
            required property string title
            required property string icon
            required property string colorHex
            required property string percentText
            required property string targetText
            required property double progress
            required property int index
            readonly property color tint: Styling.color(colorHex)
            objectName: "objectiveStepRow" + index
            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 28
            radius: 16
            color: page.cardColor
            border.width: 1
            border.color: page.outlineColor
            ColumnLayout {
                id: rowContent
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        implicitWidth: 42
                        implicitHeight: 42
                        radius: 12
                        color: Styling.colorWithOpacity(row.tint, 0.2)
                        AppIconView {
                            anchors.centerIn: parent
                            icon: row.icon
                            defaultIcon: "target"
                            emojiSize: 18
                            symbolSize: 18
                            color: row.tint
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: page.primaryColor
                        }
                        Text {
                            objectName: "objectiveStepRowPercent"
                            Layout.fillWidth: true
                            text: row.percentText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: row.tint
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Text {
                            objectName: "objectiveStepRowTarget"
                            Layout.alignment: Qt.AlignRight
                            text: row.targetText
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: page.primaryColor
                        }
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: LocalizationManager.loc("Meta")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: page.secondaryColor
                        }
                    }
                }
                Rectangle {
                    id: track
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: Styling.colorWithOpacity(page.primaryColor, 0.08)
                    Rectangle {
                        objectName: "objectiveStepRowFill"
                        anchors.left: parent.left
                        height: 6
                        radius: 3
                        width: page.objectives.fillWidth(track.width, row.progress)
                        color: row.tint
                    }
                }
            }
        }
    }

    editorComponent: Component {
        AddObjectiveView {
            viewModel: page.viewModel.editor
            width: page.sheet.width
            height: page.sheet.sheetHeight - 14
        }
    }
}
