import QtQuick 2.15
import QtQuick.Layouts 1.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The window of one communication: who it is with and what goes on (header), the call with its controls, the chat's
// messages and the share, each part shown while the session has it (state flags 2 call, 1 chat, 4 share).
Velloro.Window {
    id: root
    objectName: "communicationsWindowRoot"
    // Menus: the window's menu bar.
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0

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

    // Sends what the user typed into the chat; text of blanks only stays where it is.
    function sendTypedMessage() {
        var text = messageInput.text
        if (!root.chat || text.trim() === "")
            return
        root.chat.sendMessage(text)
        messageInput.text = ""
    }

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
                width: parent.width - (unreadBadge.visible ? unreadBadge.width + 8 : 0)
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
        // Messages that came while the chat was not looked at.
        Rectangle {
            id: unreadBadge
            objectName: "unreadBadge"
            visible: rootWindow.newMessageCount > 0
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            anchors.topMargin: 10
            width: Math.max(20, unreadText.implicitWidth + 10)
            height: 20
            radius: 10
            color: dornStyle.declineButton
            Velloro.TextLabel {
                id: unreadText
                anchors.centerIn: parent
                font.pixelSize: 11
                font.bold: true
                color: dornStyle.whiteText
                text: rootWindow.newMessageCount
            }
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
                Velloro.TextLabel {
                    objectName: "callDuration"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: callClock.startedAt > 0
                    font.pixelSize: 13
                    color: "#c9ced4"
                    text: callClock.text
                }
            }

            // How long the call has been connected: counted from the first time it was in progress.
            Item {
                id: callClock
                property double startedAt: 0
                property int seconds: 0
                readonly property int callState: root.call ? root.call.state : 0
                readonly property string text: {
                    var h = Math.floor(seconds / 3600)
                    var m = Math.floor((seconds % 3600) / 60)
                    var s = seconds % 60
                    var mm = (m < 10 ? "0" : "") + m
                    var ss = (s < 10 ? "0" : "") + s
                    return h > 0 ? h + ":" + mm + ":" + ss : mm + ":" + ss
                }
                function follow() {
                    if (!root.call || callState === Call.NotInACall) {
                        startedAt = 0
                        seconds = 0
                    } else if (startedAt === 0 && callState === Call.InACall) {
                        startedAt = Date.now()
                        seconds = 0
                    }
                }
                onCallStateChanged: follow()
                Component.onCompleted: follow()
                Timer {
                    interval: 1000
                    repeat: true
                    running: callClock.startedAt > 0
                    onTriggered: callClock.seconds = Math.floor((Date.now() - callClock.startedAt) / 1000)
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
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: typingNotice.top
                anchors.margins: 10
                clip: true
                spacing: 8
                // The chat's rows in time order: messages, information lines and file transfers.
                model: rootWindow.messageModel
                onCountChanged: positionViewAtEnd()
                delegate: Item {
                    id: row
                    readonly property int kind: model.itemType
                    // Chat rows count 1 as incoming; file transfers count 0 as incoming.
                    readonly property bool incoming: kind === 2 ? model.direction === 0 : model.direction === 1
                    width: messages.width
                    height: kind === 3 ? 0 : kind === 1 ? info.height + 4 : bubble.height + sender.height + 2
                    visible: kind !== 3

                    Velloro.TextLabel {
                        id: info
                        objectName: "chatInfoLine"
                        visible: row.kind === 1
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: 11
                        font.italic: true
                        color: dornStyle.darkText
                        textFormat: Text.PlainText
                        text: row.kind === 1 ? (model.display || "") : ""
                    }
                    Velloro.TextLabel {
                        id: sender
                        visible: row.kind === 0 || row.kind === 2
                        anchors.left: row.incoming ? parent.left : undefined
                        anchors.right: row.incoming ? undefined : parent.right
                        font.pixelSize: 11
                        color: dornStyle.darkText
                        textFormat: Text.StyledText
                        text: (model.sender || "") + "  " + Qt.formatTime(model.timestamp, "hh:mm")
                    }
                    Rectangle {
                        id: bubble
                        visible: row.kind === 0 || row.kind === 2
                        anchors.top: sender.bottom
                        anchors.topMargin: 2
                        anchors.left: row.incoming ? parent.left : undefined
                        anchors.right: row.incoming ? undefined : parent.right
                        width: Math.min(body.implicitWidth + 16, messages.width * 0.8)
                        height: body.paintedHeight + 12
                        radius: 6
                        color: row.incoming ? dornStyle.lightDivider : "#fde3c4"
                        Velloro.TextLabel {
                            id: body
                            objectName: "chatMessageText"
                            anchors.fill: parent
                            anchors.margins: 6
                            wrapMode: Text.Wrap
                            // Message rows come as display HTML made from escaped text; transfers as plain text.
                            textFormat: row.kind === 0 ? Text.RichText : Text.PlainText
                            font.pixelSize: 13
                            color: dornStyle.blackText
                            text: row.kind === 2 ? qsTr("File: %1").arg(model.display || "") + rootWindow.languageChangeProperty
                                                 : (model.display || "")
                            onLinkActivated: Qt.openUrlExternally(link)
                        }
                    }
                }
            }

            // Who is typing now.
            Velloro.TextLabel {
                id: typingNotice
                objectName: "chatTypingNotice"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: chatInput.top
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                height: 18
                font.pixelSize: 11
                font.italic: true
                color: dornStyle.darkText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: {
                    var model = rootWindow.messageModel
                    return model && model.sourceModel ? model.sourceModel.typingNotification : ""
                }
            }

            // The message being written: Enter sends it, Shift+Enter starts a new line.
            Rectangle {
                id: chatInput
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 64
                color: dornStyle.lightDivider
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 1
                    color: dornStyle.mediumDivider
                }
                Velloro.BackgroundTextEdit {
                    id: messageInput
                    objectName: "chatInput"
                    anchors.left: parent.left
                    anchors.right: sendButton.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    fontSize: 13
                    enabled: root.hasChat
                    emptyText: qsTr("Type a message") + rootWindow.languageChangeProperty
                    maxMessageLength: {
                        var model = rootWindow.messageModel
                        return model && model.sourceModel ? model.sourceModel.maxMessageLength : 0
                    }
                    Keys.onReturnPressed: {
                        if (event.modifiers & Qt.ShiftModifier) {
                            event.accepted = false
                            return
                        }
                        root.sendTypedMessage()
                    }
                    Keys.onEnterPressed: root.sendTypedMessage()
                }
                Velloro.TextButton {
                    id: sendButton
                    objectName: "chatSendButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 70
                    height: 30
                    radius: 5
                    font.pixelSize: 13
                    text: qsTr("Send") + rootWindow.languageChangeProperty
                    enabled: root.hasChat && messageInput.text.trim() !== ""
                    onClicked: root.sendTypedMessage()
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

    // Menus: the options menu, at the right of the header.
    OptionsMenuButton {
        anchors.right: header.right
        anchors.rightMargin: 12
        anchors.bottom: header.bottom
        anchors.bottomMargin: 6
        z: 1
    }
}
