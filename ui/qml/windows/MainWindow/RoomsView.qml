import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The chat rooms of the chat server, by name. A click selects a room, a right click (or the menu key) opens its
// menu (join, edit, delete).
Item {
    id: root

    readonly property alias count: list.count

    ListView {
        id: list
        objectName: "roomList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: typeof chatRoomsFilter !== "undefined" ? chatRoomsFilter : null
        currentIndex: -1
        highlightFollowsCurrentItem: false

        function openMenu(row) {
            if (menuHandler && row >= 0 && chatRoomsFilter)
                menuHandler.showChatRoomMenu(chatRoomsFilter.roomJid(row), currentItem ? currentItem.name : "")
        }

        Keys.onPressed: {
            if (event.key === Qt.Key_Menu) {
                openMenu(currentIndex)
                event.accepted = true
            }
        }

        delegate: Rectangle {
            id: row
            objectName: "roomRow"
            readonly property string name: model.roomName
            width: list.width
            height: 40
            color: row.ListView.isCurrentItem ? dornStyle.lightActiveBackground
                                              : roomMouse.containsMouse ? dornStyle.hoverBackground : "transparent"
            Rectangle {
                id: badge
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 4
                color: model.owned ? "#2f7fc1" : "#7a8793"
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 12
                    font.bold: true
                    color: dornStyle.whiteText
                    text: row.name.length > 0 ? row.name.charAt(0).toUpperCase() : "#"
                }
            }
            Column {
                anchors.left: badge.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Velloro.TextLabel {
                    objectName: "roomName"
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: dornStyle.darkText
                    text: row.name
                }
                Velloro.TextLabel {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: dornStyle.listSecondLineText
                    text: model.roomJid
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 46
                anchors.right: parent.right
                height: 1
                color: dornStyle.contactListDivider
            }
            MouseArea {
                id: roomMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: {
                    list.forceActiveFocus()
                    list.currentIndex = index
                    rootWindow.roomsSelectionChanged(index)
                }
                onClicked: {
                    if (mouse.button === Qt.RightButton)
                        list.openMenu(index)
                }
                onDoubleClicked: list.openMenu(index)
            }
        }
    }

    Velloro.TextLabel {
        objectName: "noRooms"
        anchors.centerIn: parent
        visible: list.count === 0
        font.pixelSize: 12
        color: dornStyle.mediumText
        text: qsTr("No chat rooms") + rootWindow.languageChangeProperty
    }

    Velloro.ScrollBar {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
