pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Settings

// "Privacidad y Seguridad", pushed from the settings list: the app-switcher cover, and hiding
// amounts by proximity or by tilt. This computer has no such sensors: those two switches are
// disabled (while off) with a note saying so.
Item {
    id: root
    objectName: "privacySettingsView"
    property PrivacySettingsViewModel viewModel: PrivacySettingsViewModel {}
    readonly property StackView stack: StackView.view as StackView

    Keys.onEscapePressed: event => {
        if (root.stack !== null && root.stack.depth > 1) {
            root.stack.pop()
            event.accepted = true
        }
    }
    Component.onCompleted: forceActiveFocus()

    ThemeBackground {
        anchors.fill: parent
    }

    SettingsPageBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 2
        title: LocalizationManager.loc("Privacidad y Seguridad")
        showsBack: root.stack !== null && root.stack.depth > 1
        backObjectName: "privacyBack"
        onBackRequested: root.stack.pop()
    }

    Flickable {
        id: list
        objectName: "privacyScroll"
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 8
            width: list.width - 32
            spacing: 24

            SettingsSection {
                footer: LocalizationManager.loc("Muestra la pantalla de inicio al entrar a la multitarea para proteger tu información.")
                PrivacySwitchRow {
                    objectName: "splashRow"
                    symbol: "shield.lefthalf.filled"
                    text: LocalizationManager.loc("Pantalla de inicio en multitarea")
                    on: root.viewModel.privacySplashOnMultitask
                    onFlipped: on => root.viewModel.privacySplashOnMultitask = on
                }
            }
            SettingsSection {
                footer: LocalizationManager.loc("Acerca tu mano al sensor de proximidad para ocultar los valores monetarios. Acércala de nuevo para mostrarlos.")
                    + (root.viewModel.hasMotionSensors ? "" : "\n" + LocalizationManager.loc("Este equipo no tiene sensor de proximidad."))
                PrivacySwitchRow {
                    objectName: "proximityRow"
                    enabled: root.viewModel.proximitySwitchEnabled
                    symbol: "hand.raised.fill"
                    text: LocalizationManager.loc("Ocultar montos por proximidad")
                    on: root.viewModel.privacyProximityEnabled
                    onFlipped: on => root.viewModel.privacyProximityEnabled = on
                }
            }
            SettingsSection {
                footer: LocalizationManager.loc("Oculta los valores al girar el teléfono fuera de tu vista, adaptándose si estás de lado o boca arriba.")
                    + (root.viewModel.hasMotionSensors ? "" : "\n" + LocalizationManager.loc("Este equipo no tiene sensor de movimiento."))
                PrivacySwitchRow {
                    objectName: "tiltRow"
                    enabled: root.viewModel.tiltSwitchEnabled
                    symbol: "arrow.turn.right.up"
                    text: LocalizationManager.loc("Ocultar al girar fuera de visión")
                    on: root.viewModel.privacyTiltAngleEnabled
                    onFlipped: on => root.viewModel.privacyTiltAngleEnabled = on
                }
            }
        }
    }

    SwipeBackArea {}
}
