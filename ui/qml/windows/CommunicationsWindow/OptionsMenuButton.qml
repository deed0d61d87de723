import QtQuick 2.15

// The button of the window's options menu (hold, transfer, conference, park, recording, own video, the contact's
// actions, ...): three dots, pressed while the menu is open.
Rectangle {
    id: button
    objectName: "optionsMenuButton"

    readonly property bool menuOpen: typeof rootWindow !== "undefined" && rootWindow.optionsMenuVisible

    width: 32
    height: 28
    radius: 4
    color: menuOpen || mouseArea.pressed ? dornStyle.activeBackground
                                         : mouseArea.containsMouse ? dornStyle.hoverBackground : "transparent"
    border.width: mouseArea.containsMouse || menuOpen ? 1 : 0
    border.color: dornStyle.mediumDivider

    Row {
        anchors.centerIn: parent
        spacing: 3
        Repeater {
            model: 3
            Rectangle {
                width: 4
                height: 4
                radius: 2
                color: dornStyle.darkText
            }
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: rootWindow.showOptionsMenu()
    }
}
