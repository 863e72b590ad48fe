pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Import

// The import screen over the whole window while the launcher presents it: the list of kinds
// and, pushed on its own stack, the column page of a kind; over both, the review of the
// records read while the run holds one. Escape leaves the review or the column page first,
// then closes the screen (which stops a run under way).
Popup {
    id: root
    objectName: "importScreenSheet"
    property ImportScreenLauncher launcher: null
    readonly property ImportMappingModel mapping: launcher ? launcher.mappingModel : null
    readonly property ImportRunController run: launcher ? launcher.runController : null

    modal: true
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape
    // Escape: back from the review or the column page, else the screen's Cancel.
    onClosed: {
        if (!root.launcher || !root.launcher.isPresented)
            return
        if (root.run && root.run.review) {
            root.run.closeReview()
            root.open()
        } else if (stack.depth > 1) {
            stack.pop()
            root.open()
        } else {
            root.launcher.runController.cancelAndClose()
        }
    }

    Connections {
        target: root.launcher
        function onIsPresentedChanged() {
            if (root.launcher.isPresented) {
                root.open()
            } else {
                stack.pop(null)
                root.close()
            }
        }
    }

    StackView {
        id: stack
        objectName: "importStack"
        anchors.fill: parent
        // Under the review, nothing of the list takes input.
        visible: !review.visible
        initialItem: ImportFieldMappingView {
            viewModel: root.mapping
            run: root.launcher ? root.launcher.runController : null
            onReviewRequested: kindId => stack.push(detailPage, { activeEntityId: kindId })
        }
    }

    // The review of the records read, over the list while the run holds one.
    ImportRecordReviewView {
        id: review
        anchors.fill: parent
        visible: root.run !== null && root.run.review !== null
        run: root.run
    }

    Component {
        id: detailPage
        ImportEntityMappingDetailView {
            mappingModel: root.mapping
            onDoneRequested: stack.pop()
        }
    }
}
