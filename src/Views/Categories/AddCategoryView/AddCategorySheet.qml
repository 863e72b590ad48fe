import QtQuick
import Cofrelo.Components
import Cofrelo.Categories

// qmllint disable unqualified
// (The sheet's content reaches this file's ids through its context.)
// The category editor as a sheet over its opener: 410 points high, full height while the name
// or the emoji keyboard has the focus. The opener sets `categoryId` (empty for a new
// category) and `initialType` before raising `presented`, and hears back through `saved`,
// `deleted` and `closed`; it lowers `presented` on each of them.
SheetPresenter {
    id: root
    objectName: "addCategorySheet"
    property string categoryId: ""
    property string initialType: ""
    readonly property AddCategoryViewModel editor: AddCategoryViewModel {
        onSaved: id => root.saved(id)
        onDeleted: id => root.deleted(id)
    }
    signal saved(string categoryId)
    signal deleted(string categoryId)
    signal closed()

    anchors.fill: parent
    z: 10
    detents: ["height:410", "large"]
    cornerRadius: 55
    selectedDetent: presented ? editor.selectedDetent : ""
    onDetentDragged: name => root.editor.selectedDetent = name
    // The opener's flags and ids change together; the editor starts over once they settle.
    Timer {
        id: reload
        interval: 0
        onTriggered: if (root.presented) root.editor.open(root.categoryId, root.initialType)
    }
    onPresentedChanged: if (presented) reload.restart()
    onCategoryIdChanged: if (presented) reload.restart()
    onCloseRequested: root.closed()
    contentComponent: Component {
        AddCategoryView {
            viewModel: root.editor
            width: root.width
            height: root.sheetHeight - 14
            backgroundOverhang: 14
            backgroundRadius: Styling.adaptSheetCornerRadius(55, root.width, root.height)
            onCloseRequested: root.closed()
        }
    }
}
