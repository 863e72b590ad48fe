import QtQuick
import QtQuick.Templates as T
// Qt's own module names each of its dialogs once per style.
// qmllint disable import
import QtQuick.Dialogs.quickimpl as DialogsQuickImpl
// qmllint enable import
import Cofrelo.Components

// The folder path of AppFileDialogPanel: an up button, then a flat button per folder with a
// chevron between them; Ctrl+L turns it into a field for a typed path.
DialogsQuickImpl.FolderBreadcrumbBar {
    id: bar
    property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "white" : Styling.primaryTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + (upButton ? upButton.implicitWidth + upButtonSpacing : 0)
                            + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding, 36)
    upButtonSpacing: 8

    contentItem: ListView {
        currentIndex: bar.currentIndex
        model: bar.contentModel
        orientation: ListView.Horizontal
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 0
        interactive: false
        clip: true
        // The folder the dialog is in stays in view: a long path is shown up to its end.
        onContentWidthChanged: positionViewAtEnd()
        onWidthChanged: positionViewAtEnd()
        onCountChanged: positionViewAtEnd()
    }
    buttonDelegate: AppButton {
        required property int index
        required property string folderName
        text: folderName
        flat: true
        leftPadding: 8
        rightPadding: 8
        implicitHeight: 36
    }
    separatorDelegate: AppIconView {
        icon: "chevron.right"
        symbolSize: 10
        width: 10
        height: 36
        color: Styling.secondaryTextColor
    }
    upButton: T.ToolButton {
        id: up
        x: bar.leftPadding
        y: bar.topPadding
        implicitWidth: 36
        implicitHeight: 36
        focusPolicy: Qt.TabFocus
        contentItem: AppIconView {
            icon: "arrow.up"
            symbolSize: 16
            color: bar.textColor
        }
        background: Rectangle {
            radius: Styling.controlRadius
            color: up.down ? Styling.darker(Styling.controlFillColor(bar.dark), 0.08) : Styling.controlFillColor(bar.dark)
            border.width: up.visualFocus ? Styling.focusRingWidth : 0
            border.color: Styling.focusRingColor(bar.dark)
        }
    }
    textField: AppTextField {
        text: (bar.dialog as DialogsQuickImpl.FileDialogImpl)?.selectedFile ?? ""
    }
}
