import QtQuick
import QtQuick.Layouts
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// Twelve glass keys that edit an amount text: the screen hands in `text` and takes each new
// text from `edited`. The key rules live in C++ (FormSupport.applyPadKey).
ColumnLayout {
    id: root
    property string text
    // Shorter keys fit the pad in a short window.
    property real keyHeight: 56
    signal edited(string text)

    spacing: 8

    function press(key) {
        const written = FormSupport.applyPadKey(root.text, key)
        if (written !== undefined)
            root.edited(written)
    }

    Repeater {
        model: [["7", "8", "9"], ["4", "5", "6"], ["1", "2", "3"], ["decimal", "0", "delete"]]
        delegate: RowLayout {
            id: padRow
            required property var modelData
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: padRow.modelData
                delegate: GlassOvalButton {
                    required property string modelData
                    objectName: "padKey_" + modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.keyHeight
                    title: modelData === "decimal" ? FormSupport.decimalSeparator : modelData === "delete" ? "" : modelData
                    icon: modelData === "delete" ? "delete.backward.fill" : ""
                    onPressed: root.press(modelData)
                }
            }
        }
    }
}
