import QtQuick 2.3

// A level from 0 to 100: a 103 x 13 frame with a bar as wide as the value; a click sets the value.
Row {
    id: level
    spacing: 4
    property string label
    property int value: 0
    signal valueClicked(int value)

    Text { text: level.label }
    Rectangle {
        width: 103
        height: 13
        border.width: 1
        Rectangle { x: 1; y: 1; height: 11; width: Math.max(0, Math.min(level.value, 101)); color: "green" }
        MouseArea {
            anchors.fill: parent
            onClicked: if (mouse.x >= 0 && mouse.x <= 100) level.valueClicked(Math.round(mouse.x))
        }
    }
}
