import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Recurring

// The search and filter row: the filter button, then a glass search field bound to the
// screen's search text. Every copy of the row shares that text and the filters.
Item {
    id: root
    objectName: "recurringSearchRow"
    property RecurringTransactionsViewModel viewModel: null
    // The screen's search focus: the frame binds it here and hears searchFocusEdited.
    property bool searchFocused: false
    signal searchFocusEdited(bool focused)

    implicitHeight: 44
    implicitWidth: 358

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        RecurringFilterMenu {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            viewModel: root.viewModel
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 44

            GlassSurface {
                anchors.fill: parent
                glassType: "regular"
                shape: "rect"
                cornerRadius: 22
            }

            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                AppIconView {
                    Layout.alignment: Qt.AlignVCenter
                    opacity: 0.6
                    icon: "magnifyingglass"
                    defaultIcon: "magnifyingglass"
                    symbolSize: 16
                    color: Styling.foregroundColor
                }
                SharedFocusTextField {
                    id: field
                    objectName: "recurringSearchField"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    placeholderText: LocalizationManager.loc("Buscar movimiento")
                    placeholderTextColor: Styling.colorWithOpacity(Styling.foregroundColor, 0.45)
                    text: root.viewModel ? root.viewModel.searchText : ""
                    color: Styling.foregroundColor
                    font.pixelSize: 17
                    inputMethodHints: Qt.ImhNoPredictiveText
                    background: null
                    padding: 0
                    onTextEdited: if (root.viewModel) root.viewModel.searchText = text
                    sharedFocus: root.searchFocused
                    onSharedFocusEdited: focused => root.searchFocusEdited(focused)
                }
                AppIconView {
                    objectName: "recurringSearchClear"
                    Layout.alignment: Qt.AlignVCenter
                    visible: field.text.length > 0
                    opacity: 0.6
                    icon: "xmark.circle.fill"
                    defaultIcon: "xmark.circle.fill"
                    symbolSize: 16
                    color: Styling.foregroundColor
                    // Empties the text; a field with the keyboard keeps it.
                    TapHandler { onTapped: root.viewModel.searchText = "" }
                }
            }
        }
    }
}
