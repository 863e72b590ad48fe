import QtQuick
import QtQuick.Controls

// A number field over the view-model's text of the number: while edited it keeps what is
// typed, otherwise it shows the number as the view-model writes it.
TextField {
    id: field
    property string boundText
    property color accountColor: "transparent"
    signal edited(string text)
    Binding on text {
        value: field.boundText
        when: !field.activeFocus
        restoreMode: Binding.RestoreNone
    }
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    selectionColor: accountColor
    background: null
    font.bold: true
    leftPadding: 0
    rightPadding: 0
    onTextEdited: field.edited(text)
}
