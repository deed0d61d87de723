import QtQuick 2.15
import Velloro 2.0

// A switch (its label in 12 pixels) and, while it is on, its child items in a column under it. One busy veil lies
// over the whole while the item waits.
Item {
    id: control
    objectName: "settingsSwitchWithColumn"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData

    implicitHeight: content.height
    enabled: modelData.enabled

    Column {
        id: content
        width: parent.width
        spacing: 5

        SettingsSwitch {
            id: toggle
            width: parent.width
            labelPixelSize: 12
        }

        SettingsColumn {
            id: childColumn
            objectName: "settingsSwitchChildren"
            // Aligned with the switch's label, inside the focus margin.
            x: 3
            width: parent.width - 6
            visible: control.settingsItem.on && count > 0
            spacing: 5
            useBusyIndicator: false
            model: control.settingsItem.childItems
            item: control.settingsItem
        }

        SettingsErrorLabel {
            x: 3
            width: parent.width - 6
            // The column shows the error while it is open.
            item: childColumn.visible ? null : control.settingsItem
        }
    }

    SettingsBusyIndicator {
        anchors.fill: content
        running: control.settingsItem.waiting
    }
}
