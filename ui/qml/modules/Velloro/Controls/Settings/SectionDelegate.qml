import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// One section of a preferences page: its header (no line when it has none), the controls of its items and a
// divider. When the section is activated it takes the focus and tells the panel to bring it into view.
FocusScope {
    id: delegate
    objectName: "settingsSection"

    property var section: modelData
    // A section whose items are all empty columns (a group still waiting for its content) takes no room.
    readonly property bool hasContent: {
        var items = delegate.section ? delegate.section.items : []
        for (var i = 0; i < items.length; ++i) {
            if (items[i].type !== SettingsItemType.Column || items[i].childItems.length > 0)
                return true
        }
        return false
    }

    signal activated

    visible: hasContent
    implicitHeight: hasContent ? content.height : 0

    Column {
        id: content
        width: parent.width

        Velloro.TextLabel {
            id: header
            objectName: "settingsSectionHeader"
            width: parent.width
            height: text.length > 0 ? implicitHeight : 0
            visible: text.length > 0
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            font.bold: true
            color: dornStyle.settingsHeaderText
            text: delegate.section ? delegate.section.header : ""
        }
        Item {
            width: 1
            height: 10
        }
        SettingsColumn {
            id: items
            objectName: "settingsSectionItems"
            width: parent.width
            spacing: 10
            model: delegate.section ? delegate.section.items : []
        }
        Item {
            width: 1
            height: 10
        }
        Rectangle {
            width: parent.width
            height: 1
            color: dornStyle.settingsDivider
        }
    }

    Connections {
        target: delegate.section
        function onActivated() {
            var next = delegate.nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus()
            delegate.activated()
        }
    }
}
