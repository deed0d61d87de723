import QtQuick 2.15

// Three dots lighting up in turn while a picture loads.
Row {
    id: dots
    property color color: "white"
    property bool running: visible
    property int lit: 0
    spacing: 4

    Timer {
        interval: 250
        repeat: true
        running: dots.running
        onTriggered: dots.lit = (dots.lit + 1) % 3
    }

    Repeater {
        model: 3
        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: dots.color
            opacity: index === dots.lit ? 1.0 : 0.35
        }
    }
}
