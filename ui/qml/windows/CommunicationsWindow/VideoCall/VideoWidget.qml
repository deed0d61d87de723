import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The video of a call: the other side's picture over the whole area (kept in its shape) and the user's own
// picture in a corner while own video is shown. The media engine paints into the two items through the session
// texts helper, which attaches them when the widget shows and when the call connects, and detaches them when it
// hides.
Rectangle {
    id: videoWidget
    objectName: "videoPart"

    property var session: null
    property bool notification: false
    // The user's own picture in the corner.
    property bool showLocalVideo: true
    readonly property var call: session ? session.call : null
    readonly property int callState: call ? call.state : 0
    // Who is on the other side: an incoming call's caller, else the contact, else the window's title.
    readonly property string partyName: {
        var contact = session ? session.contact : null
        if (call && call.incoming && call.callerName !== "")
            return call.callerName
        if (contact && contact.displayName)
            return contact.displayName
        if (call && call.callerName !== "")
            return call.callerName
        return rootWindow.windowTitle2
    }

    signal doubleClicked()

    color: "#15171a"

    function attachRenderers() {
        if (!commsSessionUiHelper || !call)
            return
        var shown = videoWidget.visible
        commsSessionUiHelper.setVideoRenderer(false, shown ? remoteVideo : null, call)
        commsSessionUiHelper.setVideoRenderer(true, shown && showLocalVideo ? localVideo : null, call)
    }

    Component.onCompleted: attachRenderers()
    onVisibleChanged: attachRenderers()
    onShowLocalVideoChanged: attachRenderers()
    onCallChanged: attachRenderers()
    onCallStateChanged: {
        if (callState === Call.InACall)
            attachRenderers()
    }

    Video {
        id: remoteVideo
        objectName: "remoteVideo"
        readonly property real shape: videoAspectRatio > 0 ? videoAspectRatio : 16 / 9
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * shape)
        height: width / shape
        visible: videoAspectRatio > 0
    }

    // Until the first picture arrives: who the call is with and what it does.
    Column {
        anchors.centerIn: parent
        visible: !remoteVideo.visible
        spacing: 6
        Velloro.TextLabel {
            objectName: "videoWaitingName"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 16
            color: dornStyle.whiteText
            textFormat: Text.PlainText
            text: videoWidget.partyName
        }
        Velloro.TextLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 12
            color: "#c9ced4"
            text: qsTr("Waiting for video...") + rootWindow.languageChangeProperty
        }
    }

    // The other side's name over the picture.
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        visible: remoteVideo.visible && nameLabel.text !== ""
        width: nameLabel.implicitWidth + 14
        height: 22
        radius: 3
        color: "#99000000"
        Velloro.TextLabel {
            id: nameLabel
            anchors.centerIn: parent
            font.pixelSize: 12
            color: dornStyle.whiteText
            textFormat: Text.PlainText
            text: videoWidget.partyName
        }
    }

    Rectangle {
        id: localFrame
        objectName: "localVideoFrame"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        visible: videoWidget.showLocalVideo
        width: Math.max(96, Math.min(200, parent.width / 4))
        height: width / (localVideo.videoAspectRatio > 0 ? localVideo.videoAspectRatio : 16 / 9)
        color: "#2f3338"
        border.width: 1
        border.color: "#6b727b"
        Video {
            id: localVideo
            objectName: "localVideo"
            anchors.fill: parent
            anchors.margins: 1
        }
        Velloro.TextLabel {
            anchors.centerIn: parent
            visible: localVideo.videoAspectRatio <= 0
            font.pixelSize: 11
            color: "#c9ced4"
            text: qsTr("You") + rootWindow.languageChangeProperty
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onDoubleClicked: videoWidget.doubleClicked()
    }
}
