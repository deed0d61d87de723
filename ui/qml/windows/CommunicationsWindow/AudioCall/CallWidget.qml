import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The audio call: the other party's picture and name, what the call is doing and how long it has been connected.
// The call's buttons are in the window's footer, where they stay whatever else the window shows.
Rectangle {
    id: callWidget
    objectName: "callPart"

    property var session: null
    // A notice strip is shown above: the panel gives it room.
    property bool notification: false
    readonly property var call: session ? session.call : null
    readonly property var contact: session ? session.contact : null
    readonly property bool group: session ? ((session.state & CommunicationSession.Group) !== 0 || session.isGroup) : false
    readonly property string pictureSource: {
        if (group)
            return session.isVuDevo ? "qrc:/presence/avatar_vudevo.png" : "qrc:/presence/avatar_group.png"
        if (contact && contact.presence && contact.presence.avatarId)
            return contact.presence.avatarId
        return "qrc:/presence/avatar.png"
    }

    color: "#2f3338"

    Column {
        anchors.centerIn: parent
        spacing: 6
        width: parent.width - 40

        Rectangle {
            objectName: "callPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: callWidget.height > 200
            width: callWidget.height > 300 ? 112 : 72
            height: width
            radius: width / 2
            color: "#4a5058"
            border.width: 2
            border.color: callWidget.call && callWidget.call.state === Call.InACall ? "#5cb85c" : "#6b727b"
            clip: true
            Image {
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectCrop
                smooth: true
                sourceSize.width: 224
                sourceSize.height: 224
                source: callWidget.pictureSource
            }
        }
        Velloro.TextLabel {
            objectName: "callName"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            color: dornStyle.whiteText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            // An incoming call names its caller as the network told; otherwise the contact called.
            text: {
                var call = callWidget.call
                if (call && call.incoming && call.callerName !== "")
                    return call.callerName
                if (callWidget.contact && callWidget.contact.displayName)
                    return callWidget.contact.displayName
                return call && call.callerName !== "" ? call.callerName : rootWindow.windowTitle2
            }
        }
        Velloro.TextLabel {
            objectName: "callState"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 13
            color: "#c9ced4"
            text: callWidget.call && commsSessionUiHelper ? commsSessionUiHelper.getCallStateText(callWidget.call.state) : ""
        }
        Velloro.TextLabel {
            objectName: "callDuration"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: duration.running
            font.pixelSize: 13
            color: "#c9ced4"
            text: duration.text
        }
        Velloro.TextLabel {
            objectName: "callMutedNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: callWidget.call !== null && callWidget.call.microphoneMuted
            font.pixelSize: 12
            color: "#f0ad4e"
            text: qsTr("Your microphone is muted") + rootWindow.languageChangeProperty
        }
    }

    CallDuration {
        id: duration
        call: callWidget.call
    }
}
