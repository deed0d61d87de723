import QtQuick 2.3
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2

Rectangle {
    id: root
    objectName: "styleView"
    width: 420
    height: 600
    color: "white"

    property alias currentIndex: colors.currentIndex
    property int colorRevision: 0

    Connections {
        target: dornStyle
        function onColorsChanged() { root.colorRevision++ }
    }

    function move(step) {
        var count = colors.count
        if (count > 0)
            colors.currentIndex = (colors.currentIndex + step + count) % count
    }
    function isMoveKey(event) {
        return event.key === Qt.Key_Tab || event.key === Qt.Key_Enter || event.key === Qt.Key_Return
            || event.key === Qt.Key_Down || event.key === Qt.Key_Backtab || event.key === Qt.Key_Up
    }
    function moveStep(event) {
        return (event.key === Qt.Key_Backtab || event.key === Qt.Key_Up) ? -1 : 1
    }

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4

        ListView {
            id: colors
            objectName: "colorList"
            width: parent.width
            height: parent.height - buttons.height - fontRow.height - 12
            clip: true
            model: dornStyle.colorNames
            currentIndex: 0
            delegate: Row {
                spacing: 6
                height: 20
                property string colorName: modelData
                property string colorValue: root.colorRevision >= 0 ? String(dornStyle.getColor(colorName)) : ""
                Text { width: 220; text: colorName; font.bold: /^group[0-9]_/.test(colorName); elide: Text.ElideRight }
                Rectangle { width: 50; height: 16; color: colorValue; border.width: 1 }
                TextField {
                    width: 60
                    text: colorValue
                    focus: index === colors.currentIndex
                    onActiveFocusChanged: if (activeFocus) colors.currentIndex = index
                    Keys.onPressed: {
                        if (root.isMoveKey(event)) {
                            if (text !== colorValue)
                                dornStyle.setColor(colorName, text)
                            root.move(root.moveStep(event))
                            event.accepted = true
                        }
                    }
                }
            }
        }

        Row {
            id: fontRow
            objectName: "fontRow"
            visible: fontSelectorVisible
            height: visible ? 24 : 0
            spacing: 6
            Text { text: "Font name"; font.bold: true }
            TextField {
                width: 200
                text: dornStyle.fontFamily
                Keys.onPressed: {
                    if (root.isMoveKey(event)) {
                        dornStyle.fontFamily = text
                        event.accepted = true
                    }
                }
            }
        }

        Row {
            id: buttons
            spacing: 4
            Button { text: "Randomize all"; onClicked: dornStyle.randomizeAll() }
            Button { text: "Invert all"; onClicked: dornStyle.invertAll() }
            Button { text: "Defaults"; onClicked: dornStyle.setDefaults() }
            Button { text: "Import"; onClicked: importDialog.active = true }
            Button { text: "Export"; onClicked: exportDialog.active = true }
        }
    }

    // The name the export suggests: the font travels with the colours while the font row is shown.
    readonly property string exportName: fontSelectorVisible ? "style.csv" : "colors.csv"

    Loader {
        id: importDialog
        active: false
        sourceComponent: FileDialog {
            visible: true
            selectExisting: true
            nameFilters: ["*.csv"]
            onAccepted: { rootWindow.importCsv(fileUrl); importDialog.active = false }
            onRejected: importDialog.active = false
        }
    }
    Loader {
        id: exportDialog
        active: false
        sourceComponent: FileDialog {
            visible: true
            selectExisting: false
            nameFilters: ["*.csv"]
            folder: shortcuts.documents
            Component.onCompleted: selectFile(root.exportName)
            onAccepted: { rootWindow.exportCsv(fileUrl, fontSelectorVisible); exportDialog.active = false }
            onRejected: exportDialog.active = false
        }
    }
}
