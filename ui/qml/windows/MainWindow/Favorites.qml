import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The favourite contacts above the contact list: picture, presence and name each; a double click calls or chats as
// the call buttons would, a right click opens the contact's menu.
Rectangle {
    id: root

    readonly property alias count: strip.count

    visible: strip.count > 0
    height: visible ? title.height + strip.height + 1 : 0
    color: dornStyle.whiteBackground

    Rectangle {
        id: title
        width: parent.width
        height: 22
        color: dornStyle.lightBackground
        Velloro.TextLabel {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 11
            font.bold: true
            color: dornStyle.mediumText
            text: qsTr("Favorites") + rootWindow.languageChangeProperty
        }
    }

    ListView {
        id: strip
        objectName: "favoritesList"
        anchors.top: title.bottom
        width: parent.width
        height: 62
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: typeof favoriteModel !== "undefined" ? favoriteModel : null

        delegate: Item {
            id: favorite
            objectName: "favorite"
            property QtObject contact: model.contact
            readonly property QtObject presence: contact ? contact.presence : null
            width: 64
            height: strip.height
            Image {
                id: picture
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 5
                width: 32
                height: 32
                sourceSize.width: 32
                sourceSize.height: 32
                source: favorite.presence ? favorite.presence.avatarId + "/small" : ""
            }
            PresenceIndicator {
                anchors.right: picture.right
                anchors.bottom: picture.bottom
                anchors.rightMargin: -2
                anchors.bottomMargin: -2
                width: 11
                height: 11
                presenceState: favorite.presence ? favorite.presence.internalPresence : 0
            }
            Velloro.TextLabel {
                anchors.top: picture.bottom
                anchors.topMargin: 3
                width: parent.width - 4
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: dornStyle.darkText
                text: favorite.contact ? favorite.contact.name : ""
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: rootWindow.selectContact(favorite.contact)
                onClicked: if (mouse.button === Qt.RightButton && menuHandler) menuHandler.showPopupMenu()
                onDoubleClicked: rootWindow.triggerSelectionDefaultAction()
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: dornStyle.contactListDivider
    }
}
