import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The frame every notification pop-up shares: the avatar of the caller, the group or the guest on the left, a close
// button at the top right, and the kind's own content (the `content` item's children) to the right of the avatar.
Rectangle {
    id: frame

    readonly property var session: rootWindow.session
    readonly property int notificationType: rootWindow.type
    readonly property var contact: session ? session.contact : null
    readonly property bool hasPresence: contact !== null && contact !== undefined && contact.presence !== null
                                        && contact.presence !== undefined
    readonly property bool isGuest: notificationType === CommsNotification.GuestNotification
    readonly property bool isGroup: session ? session.isGroup : false
    readonly property bool showAvatar: hasPresence || isGuest || isGroup
    readonly property int headerSize: 15
    readonly property int secondRowSize: 12
    readonly property int avatarSpacing: 10
    readonly property int avatarSize: 80
    readonly property int avatarMargin: 10
    // Where the kind's content starts.
    readonly property int contentLeft: showAvatar ? avatarMargin + avatarSize + avatarSpacing : avatarMargin
    default property alias content: contentArea.data

    signal notificationClicked()

    function showTooltip(text) {
        tooltip.showToolTip(text, 500)
    }
    function hideTooltip() {
        tooltip.hideToolTip()
    }

    implicitWidth: showAvatar ? 350 : 270
    implicitHeight: 100
    width: implicitWidth
    height: implicitHeight
    color: dornStyle.toasterBackground
    border.width: 2
    border.color: dornStyle.lightDivider

    MouseArea {
        id: clickArea
        objectName: "notificationClickArea"
        anchors.fill: parent
        enabled: frame.notificationType === CommsNotification.ChatNotification
                 || frame.notificationType === CommsNotification.FiletransferNotification
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: frame.notificationClicked()
    }

    Rectangle {
        id: avatarFrame
        objectName: "notificationAvatar"
        visible: frame.showAvatar
        x: frame.avatarMargin
        width: frame.avatarSize
        height: frame.avatarSize
        anchors.bottom: parent.bottom
        anchors.bottomMargin: frame.avatarMargin
        color: dornStyle.whiteBackground
        border.width: 1
        border.color: dornStyle.mediumDivider

        Image {
            anchors.fill: parent
            anchors.margins: 1
            fillMode: Image.PreserveAspectCrop
            smooth: true
            source: {
                if (frame.isGuest)
                    return "qrc:/presence/avatar.png"
                if (frame.hasPresence)
                    return frame.contact.presence.avatarId + (frame.contact.presence.applyCallAvatar ? "/call" : "")
                if (!frame.isGroup)
                    return ""
                return frame.session && frame.session.isVuDevo ? "qrc:/presence/avatar_vudevo.png"
                                                               : "qrc:/presence/avatar_group.png"
            }
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.leftMargin: frame.contentLeft
        anchors.rightMargin: frame.avatarMargin
    }

    Velloro.Button {
        id: closeButton
        objectName: "notificationCloseButton"
        width: 8
        height: 8
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 5
        anchors.rightMargin: 5
        image_base: "qrc:/windows/Notifications/reply_ignore"
        extension: "svg"
        onClicked: {
            if (frame.notificationType === CommsNotification.CallNotification)
                rootWindow.callNotificationIgnored()
            else if (frame.notificationType === CommsNotification.GuestNotification)
                rootWindow.close()
            else
                rootWindow.chatNotificationIgnored()
        }
        onEntered: frame.showTooltip(qsTr("Close") + rootWindow.languageChangeProperty)
        onExited: frame.hideTooltip()
    }

    ToolTip {
        id: tooltip
    }
}
