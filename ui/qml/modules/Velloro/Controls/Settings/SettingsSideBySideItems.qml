import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import "SettingsFiles.js" as Files

// The item's description over its child items in one row, each taking its width ratio of the row; the row is as
// high as its tallest child. The item's error and busy state cover the whole.
Item {
    id: control
    objectName: "settingsSideBySideItems"

    readonly property var settingsItem: modelData
    readonly property int spacing: 10
    readonly property int childCount: modelData.childItems.length

    implicitHeight: content.height

    Column {
        id: content
        width: parent.width
        spacing: 4

        Velloro.TextLabel {
            width: parent.width
            visible: text.length > 0
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: dornStyle.settingsFeatureText
            text: control.settingsItem.description
        }

        Row {
            id: childRow
            objectName: "settingsSideBySideRow"
            width: parent.width
            spacing: control.spacing

            Repeater {
                id: repeater
                model: control.settingsItem.childItems
                delegate: Loader {
                    readonly property int itemType: modelData ? modelData.type : -1
                    width: Math.max(0, (childRow.width - childRow.spacing * (control.childCount - 1))
                                       * modelData.widthRatio)
                    y: item ? Math.max(0, (childRow.height - item.height) / 2) : 0
                    visible: status === Loader.Ready && item !== null && item.shown !== false
                    Component.onCompleted: {
                        var file = Files.fileFor(itemType, true)
                        if (file.length === 0) {
                            console.log("no file for type: " + itemType)
                            return
                        }
                        console.log("type: " + itemType)
                        source = file
                    }
                    onLoaded: {
                        if (itemType === 13) {
                            item.model = Qt.binding(function() { return modelData ? modelData.childItems : [] })
                            item.item = modelData
                        }
                    }
                }
            }
        }

        SettingsErrorLabel {
            width: parent.width
            item: control.settingsItem
        }
    }

    SettingsBusyIndicator {
        anchors.fill: content
        running: control.settingsItem.waiting
    }
}
