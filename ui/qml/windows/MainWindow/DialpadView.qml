import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The dial pad: the number being dialled, the twelve keys and the call button. Typing works as well as the keys;
// Enter calls. The last number dialled is offered again.
Item {
    id: root

    property alias number: numberInput.text

    function press(key) {
        numberInput.insert(numberInput.cursorPosition, key)
        numberInput.forceActiveFocus()
    }

    Connections {
        target: rootWindow
        function onDialpadText(text) { numberInput.text = text }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 240)
        spacing: 12

        Rectangle {
            width: parent.width
            height: 36
            radius: 3
            color: dornStyle.whiteBackground
            border.color: numberInput.activeFocus ? dornStyle.activeIndicator : dornStyle.contactListDivider
            TextInput {
                id: numberInput
                objectName: "dialpadNumber"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 30
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: 18
                color: dornStyle.darkText
                clip: true
                validator: RegExpValidator { regExp: /[0-9+*#,() .\-]*/ }
                onAccepted: rootWindow.callDialpadNumber(text)
            }
            Text {
                objectName: "dialpadBackspace"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: numberInput.text.length > 0
                font.pixelSize: 16
                color: dornStyle.mediumText
                text: "\u232B"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: numberInput.remove(numberInput.text.length - 1, numberInput.text.length)
                }
            }
        }

        Grid {
            id: keys
            columns: 3
            spacing: 8
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: [["1", ""], ["2", "ABC"], ["3", "DEF"], ["4", "GHI"], ["5", "JKL"], ["6", "MNO"],
                        ["7", "PQRS"], ["8", "TUV"], ["9", "WXYZ"], ["*", ""], ["0", "+"], ["#", ""]]
                delegate: Rectangle {
                    objectName: "dialpadKey"
                    width: 64
                    height: 44
                    radius: 4
                    color: keyMouse.pressed ? dornStyle.lightActiveBackground
                                            : keyMouse.containsMouse ? dornStyle.hoverBackground : dornStyle.lightBackground
                    Column {
                        anchors.centerIn: parent
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.pixelSize: 17
                            color: dornStyle.darkText
                            text: modelData[0]
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.pixelSize: 8
                            color: dornStyle.mediumText
                            text: modelData[1]
                        }
                    }
                    MouseArea {
                        id: keyMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.press(modelData[0])
                        // Holding 0 gives the international prefix.
                        onPressAndHold: if (modelData[0] === "0") root.press("+")
                    }
                }
            }
        }

        Rectangle {
            objectName: "dialpadCall"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 208
            height: 36
            radius: 18
            opacity: numberInput.text.length > 0 ? 1.0 : 0.5
            color: callMouse.containsMouse ? "#2f9447" : "#3aa655"
            Velloro.TextLabel {
                anchors.centerIn: parent
                font.pixelSize: 13
                font.bold: true
                color: dornStyle.whiteText
                text: "\u260E  " + qsTr("Call") + rootWindow.languageChangeProperty
            }
            MouseArea {
                id: callMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: rootWindow.callDialpadNumber(numberInput.text)
            }
        }
    }
}
