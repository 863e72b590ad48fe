import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Settings

// The appearance screen, a page of its host's StackView: the theme colour strip with "Ver
// Todos" (the catalogue sheet), and the card tilt switch. The strip keeps the chosen colour
// centred. The catalogue is handed to the presenter's loader, so this file's components are
// not bound; they reach its ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "appearanceSettingsView"
    property AppearanceSettingsViewModel viewModel: AppearanceSettingsViewModel {}
    readonly property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.secondaryTextColor
    readonly property StackView stack: StackView.view as StackView

    function centreStrip(animated: bool) {
        const index = root.viewModel ? root.viewModel.selectedIndex : -1
        if (index < 0)
            return
        const item = stripRow.children[index]
        if (!item)
            return
        const target = Math.max(0, Math.min(strip.contentWidth - strip.width, stripRow.x + item.x + item.width / 2 - strip.width / 2))
        if (animated) {
            stripScroll.to = target
            stripScroll.restart()
        } else {
            strip.contentX = target
        }
    }

    Keys.onEscapePressed: event => {
        if (root.stack !== null && root.stack.depth > 1) {
            root.stack.pop()
            event.accepted = true
        }
    }
    Component.onCompleted: forceActiveFocus()

    // Centres the strip once the layout has settled (a colour change animates the scroll).
    Timer {
        id: recentre
        property bool animated: false
        interval: 0
        onTriggered: root.centreStrip(animated)
    }
    function scheduleCentring(animated: bool) {
        recentre.animated = animated
        recentre.restart()
    }
    Connections {
        target: root.viewModel
        function onAppThemeColorChanged() {
            root.scheduleCentring(true)
        }
    }

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        Item {
            objectName: "appearanceBack"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.stack !== null && root.stack.depth > 1
            width: 44
            height: 44
            GlassSurface {
                anchors.centerIn: parent
                width: 32
                height: 32
                glassType: "clear"
                interactive: true
                shape: "circle"
            }
            Image {
                anchors.centerIn: parent
                source: Styling.symbolSource("chevron.left", root.primary)
                sourceSize.width: 14
                sourceSize.height: 14
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.stack.pop()
            }
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Personalización y Apariencia")
            textFormat: Text.PlainText
            font.pixelSize: 17
            // A long title shrinks in a narrow window before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            font.weight: Font.DemiBold
            color: root.primary
            elide: Text.ElideRight
        }
    }

    Flickable {
        id: page
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: content
            x: 16
            width: page.width - 32
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                Text {
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("Color del Tema")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondary
                }
                Text {
                    objectName: "showAllColors"
                    text: LocalizationManager.loc("Ver Todos")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Styling.color(root.viewModel ? root.viewModel.appThemeColor : "#34C759")
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.viewModel.showingAllColors = true
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: strip.height
                radius: 12
                color: "transparent"
                clip: true
                SettingsRowBackground {
                    anchors.fill: parent
                    themeColorHex: root.viewModel ? root.viewModel.appThemeColor : "#34C759"
                }
                Flickable {
                    id: strip
                    objectName: "colorStrip"
                    width: parent.width
                    height: stripRow.implicitHeight + 24
                    contentWidth: stripRow.implicitWidth + 32
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    onWidthChanged: root.scheduleCentring(false)
                    onContentWidthChanged: root.scheduleCentring(false)
                    WheelHandler {
                        orientation: Qt.Vertical
                        property: "contentX"
                        rotationScale: -0.5
                        target: strip
                    }
                    NumberAnimation {
                        id: stripScroll
                        target: strip
                        property: "contentX"
                        duration: 250
                        easing.type: Easing.InOutQuad
                    }
                    Row {
                        id: stripRow
                        x: 16
                        y: 12
                        spacing: 14
                        Repeater {
                            model: root.viewModel ? root.viewModel.swatches : []
                            delegate: ThemeColorSwatch {
                                required property var modelData
                                required property int index
                                objectName: "swatch_" + modelData.hex.toUpperCase()
                                name: modelData.name
                                hex: modelData.hex
                                selected: modelData.selected
                                onChosen: root.viewModel.chooseColor(modelData.hex)
                            }
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Personaliza el color de acento principal de toda la aplicación.")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
                wrapMode: Text.WordWrap
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: LocalizationManager.loc("Efectos Visuales")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: root.secondary
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tiltRow.implicitHeight + 16
                radius: 12
                color: "transparent"
                clip: true
                SettingsRowBackground {
                    anchors.fill: parent
                    themeColorHex: root.viewModel ? root.viewModel.appThemeColor : "#34C759"
                }
                RowLayout {
                    id: tiltRow
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 10
                    Image {
                        source: Styling.symbolSource("gyroscope", root.dark ? "white" : "black")
                        sourceSize.width: 18
                        sourceSize.height: 18
                    }
                    Text {
                        Layout.fillWidth: true
                        // Grows into the room the switch leaves; its unwrapped width is no claim.
                        Layout.preferredWidth: 1
                        text: LocalizationManager.loc("Efecto de Inclinación en Tarjetas")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: root.primary
                        wrapMode: Text.WordWrap
                    }
                    AppSwitch {
                        objectName: "tiltSwitch"
                        checked: root.viewModel ? root.viewModel.enableCardTiltEffect : true
                        onToggled: root.viewModel.enableCardTiltEffect = checked
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Añade una inclinación dinámica con efecto 3D al interactuar con tus tarjetas de cuentas.")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
                wrapMode: Text.WordWrap
            }
        }
    }

    SheetPresenter {
        id: catalogue
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        objectName: "themeColorsPresenter"
        anchors.fill: parent
        z: 10
        detents: ["medium", "large"]
        presented: root.viewModel !== null && root.viewModel.showingAllColors
        onCloseRequested: root.viewModel.showingAllColors = false
        contentComponent: Component {
            ThemeColorsSheetView {
                viewModel: root.viewModel
                width: catalogue.width
                height: catalogue.sheetHeight - 14
                onDoneRequested: root.viewModel.showingAllColors = false
            }
        }
    }
}
