import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The user's own strip at the top of the main window: picture, name and availability. A click on the availability
// opens the availability menu; the arrow folds the status text away.
Rectangle {
    id: strip

    property QtObject contact: rootWindow.ownContact
    readonly property QtObject presence: contact ? contact.presence : null
    readonly property int presenceState: presence ? presence.internalPresence : 0
    readonly property bool expanded: rootWindow.ownPresenceExpanded

    implicitHeight: (expanded && statusLine.text !== "" ? 72 : 58) + (locationLine.visible ? 14 : 0)
    color: dornStyle.darkBackground

    Image {
        id: avatar
        objectName: "ownAvatar"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        sourceSize.width: 40
        sourceSize.height: 40
        source: strip.presence ? strip.presence.avatarId : ""
        fillMode: Image.PreserveAspectFit
    }
    // The own presence flag: a right click opens the menu of the own contact.
    MouseArea {
        anchors.fill: avatar
        acceptedButtons: Qt.RightButton
        onClicked: if (menuHandler) menuHandler.showOwnContactMenu(rootWindow.xmppConnected || rootWindow.offlineMode)
    }
    PresenceIndicator {
        anchors.right: avatar.right
        anchors.bottom: avatar.bottom
        anchors.rightMargin: -2
        anchors.bottomMargin: -2
        width: 13
        height: 13
        own: true
        presenceState: strip.presenceState
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: expander.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Velloro.TextLabel {
            objectName: "ownName"
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: 14
            font.bold: true
            color: dornStyle.whiteText
            textFormat: Text.PlainText
            text: strip.contact ? strip.contact.name : ""
        }
        Row {
            spacing: 4
            Velloro.TextLabel {
                id: availability
                objectName: "ownAvailability"
                font.pixelSize: 12
                color: dornStyle.lightText
                text: presenceHelper ? presenceHelper.availabilityText(strip.presenceState) + rootWindow.languageChangeProperty
                                     : ""
                MouseArea {
                    objectName: "ownAvailabilityMouse"
                    anchors.fill: parent
                    enabled: presenceHelper !== null
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    // Without the chat connection (and outside offline mode) the availability cannot be published.
                    onContainsMouseChanged: {
                        if (containsMouse && !rootWindow.xmppConnected && !rootWindow.offlineMode)
                            availabilityToolTip.showToolTip(qsTr("Presence disabled due to connectivity issues"))
                        else
                            availabilityToolTip.hideToolTip()
                    }
                    onClicked: {
                        if (mouse.button === Qt.RightButton) {
                            if (menuHandler && rootWindow.xmppConnected)
                                menuHandler.showOwnContactMenu(false)
                            return
                        }
                        var corner = availability.mapToItem(null, 0, availability.height)
                        rootWindow.openMenu(presenceHelper.availabilityMenu, Qt.point(corner.x, corner.y), false)
                    }
                }
            }
            ToolTip {
                id: availabilityToolTip
                objectName: "ownAvailabilityToolTip"
            }
            Text {
                visible: availability.text !== ""
                anchors.verticalCenter: availability.verticalCenter
                font.pixelSize: 8
                color: dornStyle.lightText
                text: "\u25BC"
            }
        }
        Velloro.TextLabel {
            id: statusLine
            objectName: "ownStatus"
            width: parent.width
            visible: strip.expanded && text !== ""
            elide: Text.ElideRight
            font.pixelSize: 11
            font.italic: true
            color: dornStyle.lightText
            textFormat: Text.PlainText
            text: strip.presence ? strip.presence.statusText : ""
        }
        // The published location; a click opens "My Location" while the chat connection is up.
        Velloro.TextLabel {
            id: locationLine
            objectName: "ownLocation"
            width: parent.width
            readonly property string published: presenceHelper ? presenceHelper.ownLocationText : ""
            visible: presenceHelper !== null
            elide: Text.ElideRight
            font.pixelSize: 11
            font.italic: published === ""
            color: dornStyle.lightText
            textFormat: Text.PlainText
            text: published !== "" ? published : qsTr("Set location") + rootWindow.languageChangeProperty
            MouseArea {
                anchors.fill: parent
                enabled: rootWindow.xmppConnected
                cursorShape: Qt.PointingHandCursor
                onClicked: presenceHelper.showLocationPublish()
            }
        }
    }

    Text {
        id: expander
        objectName: "ownPresenceExpander"
        visible: strip.presence !== null && strip.presence.statusText !== ""
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 10
        color: dornStyle.lightText
        text: strip.expanded ? "\u25B2" : "\u25BC"
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: rootWindow.ownPresenceExpanded = !rootWindow.ownPresenceExpanded
        }
    }
}
