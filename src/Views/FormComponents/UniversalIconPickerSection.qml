import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (The inline components reach the root id through their context.)
// The icon section that follows "preferEmojisAsIcons": the emoji section or the catalogue
// section, with the icon converted to suit the one shown.
Item {
    id: root
    property string icon
    property string themeColorHex: Styling.themeColorHex
    property string context: "general"
    property string fallbackSymbol: "tag.fill"
    signal iconEdited(string icon)

    readonly property UniversalIconPickerSectionModel model: UniversalIconPickerSectionModel {
        icon: root.icon
        context: root.context
        fallbackSymbol: root.fallbackSymbol
        onIconEdited: icon => root.iconEdited(icon)
    }

    implicitWidth: 360
    implicitHeight: loader.implicitHeight
    Component.onCompleted: model.appear()

    Loader {
        id: loader
        width: parent.width
        sourceComponent: root.model.preferEmojisAsIcons ? emojiSection : catalogSection
    }

    Component {
        id: emojiSection
        EmojiIconPickerSection {
            objectName: "emojiSection"
            icon: root.icon
            themeColorHex: root.themeColorHex
            fallbackSymbol: root.fallbackSymbol
            onIconEdited: icon => root.iconEdited(icon)
        }
    }

    Component {
        id: catalogSection
        CatalogIconPickerSection {
            objectName: "catalogSection"
            icon: root.icon
            themeColorHex: root.themeColorHex
            context: root.context
            onIconEdited: icon => root.iconEdited(icon)
        }
    }
}
