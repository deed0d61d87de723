import QtQuick 2.15
import "SettingsFiles.js" as Files

// A list of settings items, one control each by the item's type, stacked; under them the error text of the
// column's own item, and over everything a busy veil while that item waits.
Item {
    // Not "column": delegates of list models see their column number under that name.
    id: settingsColumn
    objectName: "settingsColumn"

    // The items to show (a list of settings items).
    property var model: []
    // The item the column stands for (a Column item, or the section's none): its enabled state, error and waiting.
    property var item: null
    property int spacing: 10
    property bool useBusyIndicator: true
    // Inside a side-by-side row only the simple kinds are shown.
    property bool sideBySide: false

    readonly property int count: repeater.count
    // Room each side for the focus border of switches and links.
    readonly property int focusMargin: 3

    enabled: item ? item.enabled : true
    implicitHeight: content.height

    function fileFor(type) {
        return Files.fileFor(type, sideBySide)
    }

    Column {
        id: content
        width: settingsColumn.width
        spacing: settingsColumn.spacing

        Repeater {
            id: repeater
            model: settingsColumn.model

            delegate: Loader {
                id: loader
                objectName: "settingsControlLoader"
                readonly property int itemType: modelData ? modelData.type : -1
                readonly property bool widened: itemType === 0 || itemType === 7 || itemType === 14

                x: widened ? -settingsColumn.focusMargin : 0
                width: content.width + (widened ? 2 * settingsColumn.focusMargin : 0)
                visible: status === Loader.Ready && item !== null && item.shown !== false

                Component.onCompleted: {
                    var file = settingsColumn.fileFor(itemType)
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
                        item.spacing = settingsColumn.spacing
                    }
                }
            }
        }

        SettingsErrorLabel {
            item: settingsColumn.item
            width: content.width
        }
    }

    SettingsBusyIndicator {
        anchors.fill: content
        running: settingsColumn.useBusyIndicator && settingsColumn.item !== null && settingsColumn.item.waiting
                 && repeater.count > 0
    }
}
