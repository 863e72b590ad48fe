import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
// Qt's own module names each of its dialogs once per style.
// qmllint disable import
import QtQuick.Dialogs.quickimpl as DialogsQuickImpl
// qmllint enable import
import Qt.labs.folderlistmodel
import Cofrelo.Components

// The window a file dialog shows when the platform has none of its own, drawn with the app's
// controls: the folder path and its up button, the file list, the name field (saving), the
// filter box and the buttons, each label over its field and the buttons on a row of their own.
// FileDialogChoice makes every file dialog of the engine load this file instead of Qt's.
DialogsQuickImpl.FileDialogImpl {
    id: control
    property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "white" : Styling.primaryTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    leftPadding: 20
    rightPadding: 20
    font.pixelSize: Styling.controlFontSize

    standardButtons: T.Dialog.Open | T.Dialog.Cancel

    DialogsQuickImpl.FileDialogImpl.buttonBox: buttonBox
    DialogsQuickImpl.FileDialogImpl.nameFiltersComboBox: nameFiltersComboBox
    DialogsQuickImpl.FileDialogImpl.fileDialogListView: fileDialogListView
    DialogsQuickImpl.FileDialogImpl.breadcrumbBar: breadcrumbBar
    DialogsQuickImpl.FileDialogImpl.fileNameLabel: fileNameLabel
    DialogsQuickImpl.FileDialogImpl.fileNameTextField: fileNameTextField

    background: Rectangle {
        implicitWidth: 600
        implicitHeight: 400
        radius: Styling.controlRadius + 4
        color: Styling.controlSurfaceColor(control.dark)
        border.width: 0.5
        border.color: Styling.separatorColor(control.dark)
    }

    header: Item {
        implicitWidth: headerColumn.implicitWidth + 40
        implicitHeight: headerColumn.implicitHeight + 32

        ColumnLayout {
            id: headerColumn
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 12

            Text {
                objectName: "dialogTitleBarLabel"
                Layout.fillWidth: true
                text: control.title
                visible: control.title.length > 0
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Styling.controlFontSize
                font.weight: Font.DemiBold
                color: control.textColor
            }

            AppFileDialogBreadcrumbs {
                id: breadcrumbBar
                Layout.fillWidth: true
                dialog: control
                dark: control.dark
                KeyNavigation.tab: fileDialogListView
            }
        }
    }

    contentItem: ListView {
        id: fileDialogListView
        objectName: "fileDialogListView"
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: T.ScrollBar {
            id: scrollBar
            implicitWidth: 6
            padding: 1
            contentItem: Rectangle {
                radius: 3
                color: Styling.secondaryTextColor
                opacity: scrollBar.active ? 0.6 : 0
            }
        }

        model: FolderListModel {
            folder: control.currentFolder
            nameFilters: control.selectedNameFilter.globs
            showDirsFirst: true
            sortCaseSensitive: false
        }
        delegate: DialogsQuickImpl.FileDialogDelegate {
            id: row
            required property int index
            required property string fileName
            required property url fileUrl
            required property int fileSize
            required property date fileModified
            required property bool fileIsDir

            objectName: "fileDialogDelegate" + index
            width: ListView.view.width
            readonly property int detailPixelSize: Math.round(font.pixelSize * 0.8)
            implicitHeight: Math.max(44, implicitContentHeight + 8)
            leftPadding: 12
            rightPadding: 12
            spacing: 8
            highlighted: ListView.isCurrentItem
            dialog: control
            file: fileUrl
            font.pixelSize: Styling.controlFontSize
            icon.width: 16
            icon.height: 16
            icon.color: highlighted ? Styling.contrastText(Styling.themeColorHex, control.dark) : control.textColor
            KeyNavigation.backtab: breadcrumbBar
            KeyNavigation.tab: nameFiltersComboBox

            contentItem: Row {
                spacing: row.spacing

                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: row.fileIsDir ? "folder.fill" : "doc.text"
                    symbolSize: row.icon.width
                    color: row.icon.color
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - row.icon.width - row.spacing

                    Text {
                        width: parent.width
                        text: row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: row.font
                        color: row.icon.color
                    }
                    // The size, and the date at the right.
                    Item {
                        width: parent.width
                        implicitHeight: childrenRect.height
                        visible: !row.fileIsDir

                        Text {
                            text: Qt.locale().formattedDataSize(row.fileSize)
                            textFormat: Text.PlainText
                            font.pixelSize: row.detailPixelSize
                            color: row.icon.color
                            opacity: 0.75
                        }
                        Text {
                            anchors.right: parent.right
                            text: row.fileModified.toLocaleString(Qt.locale(), Locale.ShortFormat)
                            textFormat: Text.PlainText
                            font.pixelSize: row.detailPixelSize
                            color: row.icon.color
                            opacity: 0.75
                        }
                    }
                }
            }

            background: Rectangle {
                implicitHeight: 44
                radius: Styling.controlRadius
                visible: row.down || row.highlighted || row.visualFocus || row.hovered
                color: row.highlighted ? Styling.surfaceThemeColor
                                       : Styling.controlFillColor(control.dark)
                border.width: row.visualFocus ? Styling.focusRingWidth : 0
                border.color: Styling.focusRingColor(control.dark)
            }
        }
    }

    footer: Item {
        implicitWidth: footerColumn.implicitWidth + 40
        implicitHeight: footerColumn.implicitHeight + 28

        ColumnLayout {
            id: footerColumn
            x: 20
            y: 12
            width: parent.width - 40
            spacing: 6

            T.Label {
                id: fileNameLabel
                text: qsTranslate("FileDialog", "File name")
                visible: false
                font.pixelSize: Styling.controlFontSize - 2
                color: Styling.secondaryTextColor
            }
            AppTextField {
                id: fileNameTextField
                objectName: "fileNameTextField"
                text: control.fileName
                visible: false
                Layout.fillWidth: true
                Layout.bottomMargin: 6
            }
            T.Label {
                text: qsTranslate("FileDialog", "Filter")
                font.pixelSize: Styling.controlFontSize - 2
                color: Styling.secondaryTextColor
            }
            AppComboBox {
                id: nameFiltersComboBox
                objectName: "nameFiltersComboBox"
                model: control.nameFilters
                Layout.fillWidth: true
                // A long filter with its patterns wraps rather than lose them.
                contentItem: Text {
                    text: nameFiltersComboBox.displayText
                    textFormat: Text.PlainText
                    font: nameFiltersComboBox.font
                    color: nameFiltersComboBox.textColor
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                }
            }
            T.DialogButtonBox {
                id: buttonBox
                standardButtons: control.standardButtons
                spacing: 12
                alignment: Qt.AlignRight
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 10
                implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                        contentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                         contentHeight + topPadding + bottomPadding)

                delegate: AppButton {
                    // The accepting button (role 0, AcceptRole) in the theme colour.
                    highlighted: T.DialogButtonBox.buttonRole === 0
                }
                contentItem: ListView {
                    implicitWidth: contentWidth
                    implicitHeight: 40
                    model: buttonBox.contentModel
                    spacing: buttonBox.spacing
                    orientation: ListView.Horizontal
                    boundsBehavior: Flickable.StopAtBounds
                    snapMode: ListView.SnapToItem
                }
            }
        }
    }

    T.Overlay.modal: Rectangle {
        color: Styling.colorWithOpacity("black", 0.4)
    }
    T.Overlay.modeless: Rectangle {
        color: Styling.colorWithOpacity("black", 0.12)
    }
}
