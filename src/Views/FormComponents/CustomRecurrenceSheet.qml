import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// "Frecuencia personalizada": every 1..30 days, weeks, months or years on two wheels. Shown
// while `presented`; opening loads `frequency` (a stored frequency text); "Guardar" hands the
// new text to `saved` when the wheels moved, then `dismissed` closes it either way.
Popup {
    id: root
    property bool presented: false
    property string frequency
    signal saved(string frequency)
    signal dismissed()

    readonly property CustomRecurrenceSheetModel model: CustomRecurrenceSheetModel {}

    modal: true
    parent: Overlay.overlay
    width: parent ? parent.width : 390
    height: 350
    y: parent ? parent.height - height : 0
    padding: 0
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onAboutToShow: {
        model.load(frequency)
        countWheel.currentIndex = model.count - 1
        unitWheel.currentIndex = model.unit
    }
    onAboutToHide: if (presented) root.dismissed()

    background: Rectangle {
        radius: 20
        color: Styling.colorWithOpacity(Styling.windowBackgroundColor, 0.92)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 20
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            GlassNavButton {
                objectName: "recurrenceCancelButton"
                text: LocalizationManager.loc("Cancelar")
                onClicked: root.dismissed()
            }
            Label {
                objectName: "recurrenceTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: LocalizationManager.loc("Frecuencia personalizada")
                font.bold: true
                // Between the two buttons of the smallest window the title takes two lines.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            GlassNavButton {
                objectName: "recurrenceSaveButton"
                text: LocalizationManager.loc("Guardar")
                isProminent: true
                onClicked: {
                    const written = root.model.savedFrequency()
                    if (written !== "")
                        root.saved(written)
                    root.dismissed()
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            implicitHeight: summary.implicitHeight + 32
            GlassSurface {
                anchors.fill: parent
                shape: "rect"
                cornerRadius: 18
            }
            ColumnLayout {
                id: summary
                anchors.centerIn: parent
                spacing: 6
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Repetir cada:")
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    color: Styling.secondaryTextColor
                }
                Label {
                    objectName: "summaryText"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.model.summaryText
                    font.pixelSize: 20
                    font.bold: true
                    color: Styling.foregroundColor
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 0
            WheelPicker {
                id: countWheel
                objectName: "countWheel"
                Accessible.name: LocalizationManager.loc("Número")
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                model: 30
                countsFromOne: true
                onCurrentIndexChanged: if (root.opened) root.model.count = currentIndex + 1
            }
            WheelPicker {
                id: unitWheel
                objectName: "unitWheel"
                Accessible.name: LocalizationManager.loc("Unidad")
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                wrap: false
                model: root.model.unitNames
                onCurrentIndexChanged: if (root.opened) root.model.unit = currentIndex
            }
        }
        Item { Layout.fillHeight: true }
    }
}
