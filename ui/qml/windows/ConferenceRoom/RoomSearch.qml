import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// The directory search of the room: a name or number typed on the room's keyboard, the server directory's matches
// below, each with its join button (a meeting room is joined, anyone else is called).
Item {
    id: search
    property int fontLarge: 24
    property int fontMedium: 18
    property int fontSmall: 14
    property alias text: field.text

    function searchNow() {
        delay.stop()
        rootWindow.searchContacts(field.text.trim())
    }

    // A search a moment after the last key, so each key does not start one of its own.
    Timer {
        id: delay
        interval: 500
        onTriggered: search.searchNow()
    }

    Rectangle {
        id: fieldFrame
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: sizeHelper.getSize("fieldHeight")
        radius: 4
        color: dornStyle.conferenceRoomDialpadButtonNormal

        TextInput {
            id: field
            objectName: "roomSearchField"
            anchors.left: parent.left
            anchors.right: clear.left
            anchors.leftMargin: sizeHelper.getSize("spacing")
            anchors.rightMargin: sizeHelper.getSize("spacing")
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: search.fontMedium
            color: dornStyle.conferenceRoomWhiteText
            clip: true
            maximumLength: 256
            selectByMouse: true
            onTextChanged: delay.restart()
            Keys.onReturnPressed: search.searchNow()
            Keys.onEnterPressed: search.searchNow()
        }

        Velloro.TextLabel {
            anchors.left: field.left
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text === "" && !field.activeFocus
            font.pixelSize: search.fontMedium
            color: dornStyle.conferenceRoomRecentsLabel
            text: qsTr("Search the directory") + rootWindow.languageChangeProperty
        }

        Velloro.TextLabel {
            id: clear
            anchors.right: parent.right
            anchors.rightMargin: sizeHelper.getSize("spacing")
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text !== ""
            font.pixelSize: search.fontMedium
            color: dornStyle.conferenceRoomWhiteText
            text: "\u2715"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: {
                    field.text = ""
                    search.searchNow()
                }
            }
        }
    }

    Velloro.TextLabel {
        objectName: "roomSearchState"
        anchors.top: fieldFrame.bottom
        anchors.topMargin: sizeHelper.getSize("spacing") * 2
        anchors.horizontalCenter: parent.horizontalCenter
        visible: matches.count === 0 && field.text.trim() !== ""
        font.pixelSize: search.fontMedium
        color: dornStyle.conferenceRoomRecentsLabel
        text: (rootWindow.contactSearch && rootWindow.contactSearch.searching ? qsTr("Searching...")
                                                                              : qsTr("No matches found"))
              + rootWindow.languageChangeProperty
    }

    ListView {
        id: matches
        objectName: "roomSearchMatches"
        anchors.top: fieldFrame.bottom
        anchors.topMargin: sizeHelper.getSize("spacing")
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        spacing: sizeHelper.getSize("spacing") / 2
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.contactSearchModel

        delegate: Rectangle {
            objectName: "roomSearchMatch"
            width: matches.width
            height: sizeHelper.getSize("rowHeight")
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: dornStyle.conferenceRoomSliderColor

            Velloro.TextLabel {
                anchors.left: parent.left
                anchors.leftMargin: sizeHelper.getSize("spacing")
                anchors.right: joinButton.left
                anchors.rightMargin: sizeHelper.getSize("spacing")
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: search.fontMedium
                color: dornStyle.conferenceRoomWhiteText
                // Names from the directory are shown as they are, never as markup.
                textFormat: Text.PlainText
                text: model.display !== undefined ? model.display : ""
            }

            RoomButton {
                id: joinButton
                objectName: "roomSearchJoin"
                anchors.right: parent.right
                anchors.rightMargin: sizeHelper.getSize("spacing")
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Join") + rootWindow.languageChangeProperty
                onClicked: rootWindow.joinRoom(model.contact, true)
            }
        }
    }
}
