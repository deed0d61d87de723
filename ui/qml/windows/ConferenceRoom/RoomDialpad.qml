import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// The dial pad: the number typed so far, the twelve keys and the call buttons. The number goes into the window's
// dial-pad contact, whose call or video call the window's actions place.
Item {
    id: dialpad
    property int fontLarge: 24
    property int fontMedium: 18
    property string number: ""

    function call(video) {
        if (number === "" || !rootWindow.contactForDialpad || !rootWindow.actionsProvider)
            return
        rootWindow.onDialpadViewEntered()
        rootWindow.contactForDialpad.setField(20, number)
        rootWindow.actionsProvider.triggerAction(video ? 6 : 4)
        number = ""
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        spacing: sizeHelper.getSize("spacing")

        Rectangle {
            width: keys.width
            height: sizeHelper.getSize("fieldHeight")
            radius: 4
            color: dornStyle.conferenceRoomDialpadButtonNormal
            Velloro.TextLabel {
                objectName: "dialedNumber"
                anchors.centerIn: parent
                font.pixelSize: dialpad.fontLarge
                color: dornStyle.conferenceRoomWhiteText
                text: dialpad.number
            }
            Velloro.TextLabel {
                anchors.right: parent.right
                anchors.rightMargin: sizeHelper.getSize("spacing")
                anchors.verticalCenter: parent.verticalCenter
                visible: dialpad.number !== ""
                font.pixelSize: dialpad.fontMedium
                color: dornStyle.conferenceRoomWhiteText
                text: "\u232b"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    onClicked: dialpad.number = dialpad.number.slice(0, -1)
                }
            }
        }

        Grid {
            id: keys
            columns: 3
            spacing: sizeHelper.getSize("spacing") / 2
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
                delegate: Rectangle {
                    objectName: "dialpadKey"
                    width: sizeHelper.getSize("dialpadKey") * 1.4
                    height: sizeHelper.getSize("dialpadKey") * 0.7
                    radius: 4
                    color: keyMouse.pressed ? dornStyle.conferenceRoomButtonPressed : dornStyle.conferenceRoomDialpadButtonNormal
                    Velloro.TextLabel {
                        anchors.centerIn: parent
                        font.pixelSize: dialpad.fontLarge
                        color: dornStyle.conferenceRoomWhiteText
                        text: modelData
                    }
                    MouseArea {
                        id: keyMouse
                        anchors.fill: parent
                        onClicked: dialpad.number += modelData
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: sizeHelper.getSize("spacing")
            RoomButton {
                objectName: "dialpadCall"
                enabled: dialpad.number !== ""
                text: qsTr("Call") + rootWindow.languageChangeProperty
                onClicked: dialpad.call(false)
            }
            RoomButton {
                objectName: "dialpadVideoCall"
                enabled: dialpad.number !== ""
                active: true
                text: qsTr("Video call") + rootWindow.languageChangeProperty
                onClicked: dialpad.call(true)
            }
        }
    }
}
