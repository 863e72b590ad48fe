pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A tab's root screen in its own navigation stack; its reset notification brings the stack
// back to the root. Tabs whose screens are not built yet show their title only.
StackView {
    id: stack
    property string title
    property string resetNotification
    // The tab's own root screen, once its subsystem provides one: a component, or the URL (as
    // text) of a file that is compiled only when the tab is built.
    property var rootComponent: null

    initialItem: rootComponent ? rootComponent : titleOnly

    Component {
        id: titleOnly
        Item {
            Text {
                objectName: "tabRootTitle"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: 20
                anchors.topMargin: 24
                text: stack.title
                font.pixelSize: 32
                font.weight: Font.Bold
                color: Styling.foregroundColor
            }
        }
    }

    NotificationObserver {
        name: stack.resetNotification
        onPosted: {
            if (stack.depth > 1)
                stack.pop(null)
        }
    }
}
