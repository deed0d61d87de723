import QtQuick 2.3
import "../Text"

// A button showing a text on a coloured plate; hovering, pressing or being active shows the hover plate.
Rectangle {
    id: button

    property color hoverColor: dornStyle.hoverButton
    property alias label: labelItem
    property alias text: labelItem.text
    property alias font: labelItem.font
    property bool buttonControlsActive: true
    property bool clicking: false
    property bool acceptRightClick: false
    property bool hover: false
    property bool active: false
    property bool enabled: true
    property bool clickedActive: false
    property bool activable: false
    property real posX: 0
    property real posY: 0

    signal clicked(variant mouse)
    signal doubleClicked
    signal entered
    signal exited
    signal positionChanged
    signal pressAndHold

    color: dornStyle.defaultButton
    implicitWidth: rootWindow.calcTextWidth(labelItem.text, labelItem.font) + 20
    implicitHeight: labelItem.implicitHeight + 10
    opacity: enabled ? 1.0 : 0.7

    onEnabledChanged: {
        if (!enabled) {
            hover = false
            clicking = false
        }
    }
    onActiveChanged: clickedActive = active

    Rectangle {
        id: hoverPlate
        anchors.fill: parent
        radius: button.radius
        color: hoverColor
        visible: hover || clicking || active || clickedActive
    }

    TextLabel {
        id: labelItem
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: dornStyle.whiteText
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: acceptRightClick ? (Qt.LeftButton | Qt.RightButton) : Qt.LeftButton
        onEntered: {
            if (button.enabled)
                button.hover = true
            button.entered()
        }
        onExited: {
            button.hover = false
            button.exited()
        }
        onPositionChanged: {
            button.posX = mouse.x
            button.posY = mouse.y
            button.positionChanged()
        }
        onPressed: {
            if (button.enabled)
                button.clicking = true
        }
        onReleased: {
            if (button.enabled)
                button.clicking = false
        }
        onCanceled: button.clicking = false
        onPressAndHold: {
            if (button.enabled)
                button.pressAndHold()
        }
        onDoubleClicked: {
            if (button.enabled)
                button.doubleClicked()
        }
        onClicked: {
            if (!button.enabled)
                return
            if (activable) {
                clickedActive = !clickedActive
                if (buttonControlsActive)
                    active = clickedActive
            }
            button.clicked(mouse)
        }
    }
}
