import QtQuick 2.3
import QtQuick.Controls 1.4
import "CallDebugProperties.js" as Props

// The frame both call statistics scenes share: the last error on top, then the boxes in columns of at least
// 400 pixels. F5 reads the statistics again.
FocusScope {
    id: frame
    width: 400
    height: 600
    focus: true

    property var boxes: []
    readonly property int columns: Math.floor(width / 400) + 1
    readonly property int spacing: 10
    readonly property real columnWidth: (width - (columns - 1) * spacing) / columns

    Keys.onPressed: {
        if (event.key === Qt.Key_F5) {
            if (debugInfo)
                debugInfo.init()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: "white" }

    Text {
        id: errorLine
        objectName: "lastError"
        width: parent.width
        wrapMode: Text.Wrap
        text: debugInfo ? debugInfo.lastError : ""
    }

    Flickable {
        anchors.top: errorLine.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: grid.height
        clip: true

        Grid {
            id: grid
            objectName: "boxGrid"
            columns: frame.columns
            spacing: frame.spacing
            Repeater {
                model: frame.boxes
                delegate: Rectangle {
                    id: boxRect
                    property var box: modelData
                    width: frame.columnWidth
                    height: boxColumn.height + 10
                    border.width: 1
                    Column {
                        id: boxColumn
                        x: 5; y: 5
                        width: parent.width - 10
                        Text { text: box.title; font.bold: true; font.pixelSize: 14 }
                        Repeater {
                            model: box.rows
                            delegate: Loader {
                                property var row: modelData
                                width: boxColumn.width
                                sourceComponent: row.kind === "number" ? numberRow
                                                : row.kind === "toggle" ? toggleRow
                                                : row.kind === "level" ? levelRow
                                                : row.kind === "note" ? noteRow : valueRow
                            }
                        }
                    }
                }
            }
        }
    }

    function valueOf(name) {
        if (!debugInfo || name === "")
            return ""
        var value = debugInfo[name]
        return value === undefined || value === null ? "" : String(value)
    }

    Component {
        id: valueRow
        Text {
            objectName: "row_" + row.name
            width: parent ? parent.width : 0
            wrapMode: Text.Wrap
            text: row.label + " : " + frame.valueOf(row.name)
            MouseArea {
                id: hover
                anchors.fill: parent
                hoverEnabled: row.tip !== undefined
            }
            Rectangle {
                visible: hover.containsMouse && row.tip !== undefined
                z: 10
                x: 20; y: parent.height
                width: tipText.width + 8; height: tipText.height + 8
                color: "lightyellow"; border.width: 1
                Text { id: tipText; x: 4; y: 4; text: row.tip !== undefined ? row.tip : "" }
            }
        }
    }
    Component {
        id: noteRow
        Text { width: parent ? parent.width : 0; wrapMode: Text.Wrap; text: row.label; font.italic: true }
    }
    Component {
        id: toggleRow
        CheckBox {
            objectName: "toggle_" + row.name
            text: row.label
            checked: debugInfo ? !!debugInfo[row.name] : false
            enabled: !!debugInfo
            onClicked: if (debugInfo) debugInfo[row.name] = !debugInfo[row.name]
        }
    }
    Component {
        id: levelRow
        CallDebugLevelBar {
            label: row.label
            value: debugInfo ? Number(debugInfo[row.name]) || 0 : 0
            onValueClicked: if (debugInfo) debugInfo[row.name] = value
        }
    }
    Component {
        id: numberRow
        CallDebugNumberField {
            objectName: "number_" + row.name
            label: row.label
            onApplied: {
                if (debugInfo)
                    debugInfo[row.name] = Number(text)
                clear()
            }
        }
    }
}
