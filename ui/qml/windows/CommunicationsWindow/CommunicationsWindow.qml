import QtQuick 2.15
import QtQuick.Layouts 1.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The window of one communication: who it is with and what goes on (header), the call with its controls, the chat's
// messages and the share, each part shown while the session has it (state flags 2 call, 1 chat, 4 share).
Rectangle {
    id: root
    objectName: "communicationsWindowRoot"

    readonly property var session: rootWindow.session
    readonly property int state_: session ? session.state : 0
    readonly property var call: session ? session.call : null
    readonly property var chat: session ? session.chat : null
    readonly property var contact: session ? session.contact : null
    readonly property bool hasCall: (state_ & CommunicationSession.Call) !== 0 && call !== null
    readonly property bool hasChat: (state_ & CommunicationSession.Chat) !== 0 && chat !== null
    readonly property bool hasShare: (state_ & CommunicationSession.Webcollab) !== 0
    readonly property bool isGroup: (state_ & CommunicationSession.Group) !== 0 || (session ? session.isGroup : false)
    readonly property bool hasPresence: contact !== null && contact !== undefined && contact.presence !== null
                                        && contact.presence !== undefined

    color: dornStyle.whiteBackground

    // ---- header ---------------------------------------------------------------------------------------------
    Rectangle {
        id: header
        objectName: "commsHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64
        color: dornStyle.lightDivider

        Rectangle {
            id: headerAvatar
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: dornStyle.whiteBackground
            border.width: 1
            border.color: dornStyle.mediumDivider
            clip: true
            Image {
                id: headerAvatarImage
                anchors.fill: parent
                anchors.margins: 1
                fillMode: Image.PreserveAspectCrop
                smooth: true
                source: root.isGroup ? (root.session && root.session.isVuDevo ? "qrc:/presence/avatar_vudevo.png"
                                                                             : "qrc:/presence/avatar_group.png")
                                     : root.hasPresence ? root.contact.presence.avatarId : "qrc:/presence/avatar.png"
            }
        }
        Column {
            anchors.left: headerAvatar.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Velloro.TextLabel {
                objectName: "commsTitle"
                width: parent.width
                font.pixelSize: 16
                font.bold: true
                color: dornStyle.darkText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: rootWindow.windowTitle2
            }
            Velloro.TextLabel {
                objectName: "commsStatus"
                width: parent.width
                font.pixelSize: 12
                color: dornStyle.darkText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: {
                    root.state_
                    root.call ? root.call.state : 0
                    return commsSessionUiHelper ? commsSessionUiHelper.getCommunicationStatusTip(root.session) : ""
                }
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: dornStyle.mediumDivider
        }
    }

    ColumnLayout {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 0

        // ---- the share ------------------------------------------------------------------------------------
        Rectangle {
            id: sharePart
            objectName: "sharePart"
            visible: root.hasShare
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            color: dornStyle.darkBackground
            Velloro.TextLabel {
                anchors.centerIn: parent
                font.pixelSize: 13
                color: dornStyle.whiteText
                text: qsTr("Screen sharing is on in this communication") + rootWindow.languageChangeProperty
            }
        }

        // ---- the call -------------------------------------------------------------------------------------
        Rectangle {
            id: callPart
            objectName: "callPart"
            visible: root.hasCall
            Layout.fillWidth: true
            Layout.preferredHeight: root.hasChat ? 150 : -1
            Layout.fillHeight: !root.hasChat
            color: "#2f3338"

            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -24
                spacing: 6
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: callPart.height > 240
                    width: 96
                    height: 96
                    radius: 48
                    color: "#4a5058"
                    clip: true
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                        source: headerAvatarImage.source
                    }
                }
                Velloro.TextLabel {
                    objectName: "callName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, callPart.width - 40)
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 18
                    color: dornStyle.whiteText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: root.call && root.call.callerName !== "" ? root.call.callerName
                                                                   : root.contact ? root.contact.displayName : ""
                }
                Velloro.TextLabel {
                    objectName: "callState"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 13
                    color: "#c9ced4"
                    text: root.call && commsSessionUiHelper ? commsSessionUiHelper.getCallStateText(root.call.state) : ""
                }
            }

            Row {
                id: callControls
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                spacing: 10

                Velloro.TextButton {
                    objectName: "callMuteButton"
                    width: 84
                    height: 30
                    radius: 5
                    font.pixelSize: 13
                    color: root.call && root.call.microphoneMuted ? dornStyle.activeBackground : "#4a5058"
                    text: (root.call && root.call.microphoneMuted ? qsTr("Unmute") : qsTr("Mute"))
                          + rootWindow.languageChangeProperty
                    enabled: root.call !== null && root.call.state === Call.InACall
                    onClicked: root.call.microphoneMuted ? root.call.unmuteMicrophone() : root.call.muteMicrophone()
                }
                Velloro.TextButton {
                    objectName: "callHoldButton"
                    width: 84
                    height: 30
                    radius: 5
                    font.pixelSize: 13
                    color: root.call && root.call.state === Call.OnHold ? dornStyle.activeBackground : "#4a5058"
                    text: (root.call && root.call.state === Call.OnHold ? qsTr("Resume") : qsTr("Hold"))
                          + rootWindow.languageChangeProperty
                    enabled: root.call !== null && (root.call.state === Call.InACall || root.call.state === Call.OnHold)
                    onClicked: root.call.toggleHold()
                }
                Velloro.TextButton {
                    objectName: "callDialpadButton"
                    width: 84
                    height: 30
                    radius: 5
                    font.pixelSize: 13
                    color: rootWindow.dialpadVisible ? dornStyle.activeBackground : "#4a5058"
                    text: qsTr("Keypad") + rootWindow.languageChangeProperty
                    enabled: root.call !== null && root.call.state !== Call.NotInACall
                    onClicked: rootWindow.dialpadVisible = !rootWindow.dialpadVisible
                }
                Velloro.TextButton {
                    objectName: "callEndButton"
                    width: 84
                    height: 30
                    radius: 5
                    font.pixelSize: 13
                    color: dornStyle.declineButton
                    text: qsTr("End") + rootWindow.languageChangeProperty
                    // The call alone goes when the communication has more to it; otherwise the communication ends.
                    onClicked: {
                        if (root.hasChat || root.hasShare)
                            root.call.close()
                        else if (root.session)
                            root.session.close()
                    }
                }
            }
        }

        // ---- the chat -------------------------------------------------------------------------------------
        Rectangle {
            id: chatPart
            objectName: "chatPart"
            visible: root.hasChat
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: dornStyle.whiteBackground

            ListView {
                id: messages
                objectName: "chatMessages"
                anchors.fill: parent
                anchors.margins: 10
                clip: true
                spacing: 8
                model: root.chat ? root.chat.chatModel : null
                onCountChanged: positionViewAtEnd()
                delegate: Item {
                    readonly property bool incoming: model.direction === 1
                    width: messages.width
                    height: bubble.height + sender.height + 2
                    Velloro.TextLabel {
                        id: sender
                        anchors.left: incoming ? parent.left : undefined
                        anchors.right: incoming ? undefined : parent.right
                        font.pixelSize: 11
                        color: dornStyle.darkText
                        text: (incoming ? (root.contact ? root.contact.displayName : model.sender)
                                        : qsTr("Me") + rootWindow.languageChangeProperty)
                              + "  " + Qt.formatTime(model.timestamp, "hh:mm")
                    }
                    Rectangle {
                        id: bubble
                        anchors.top: sender.bottom
                        anchors.topMargin: 2
                        anchors.left: incoming ? parent.left : undefined
                        anchors.right: incoming ? undefined : parent.right
                        width: Math.min(body.implicitWidth + 16, messages.width * 0.8)
                        height: body.paintedHeight + 12
                        radius: 6
                        color: incoming ? dornStyle.lightDivider : "#fde3c4"
                        Velloro.TextLabel {
                            id: body
                            anchors.fill: parent
                            anchors.margins: 6
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: dornStyle.blackText
                            text: model.display
                        }
                    }
                }
            }
        }

        // A session with nothing going on yet (being set up).
        Item {
            visible: !root.hasCall && !root.hasChat
            Layout.fillWidth: true
            Layout.fillHeight: true
            Velloro.TextLabel {
                anchors.centerIn: parent
                font.pixelSize: 13
                color: dornStyle.darkText
                text: qsTr("Connecting...") + rootWindow.languageChangeProperty
            }
        }
    }
}
