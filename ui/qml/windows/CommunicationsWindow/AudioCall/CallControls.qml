import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The call's buttons: mute, hold, the dial pad and end. Each follows the call's state as the simulated or real
// media engine reports it.
Row {
    id: controls
    objectName: "callControls"

    property var session: null
    readonly property var call: session ? session.call : null
    readonly property int callState: call ? call.state : 0
    readonly property bool onHold: callState === Call.OnHold || callState === Call.OnHoldBoth
    readonly property int buttonWidth: 72

    spacing: 6

    Velloro.TextButton {
        objectName: "callMuteButton"
        anchors.verticalCenter: parent.verticalCenter
        width: controls.buttonWidth
        height: 25
        radius: 4
        font.pixelSize: 12
        color: controls.call && controls.call.microphoneMuted ? dornStyle.activeBackground : "#4a5058"
        text: (controls.call && controls.call.microphoneMuted ? qsTr("Unmute") : qsTr("Mute")) + rootWindow.languageChangeProperty
        enabled: controls.call !== null && (controls.callState === Call.InACall || controls.onHold)
        onClicked: controls.call.microphoneMuted ? controls.call.unmuteMicrophone() : controls.call.muteMicrophone()
    }
    Velloro.TextButton {
        objectName: "callHoldButton"
        anchors.verticalCenter: parent.verticalCenter
        width: controls.buttonWidth
        height: 25
        radius: 4
        font.pixelSize: 12
        color: controls.onHold ? dornStyle.activeBackground : "#4a5058"
        text: (controls.onHold ? qsTr("Resume") : qsTr("Hold")) + rootWindow.languageChangeProperty
        enabled: controls.call !== null && (controls.callState === Call.InACall || controls.onHold)
        onClicked: controls.call.toggleHold()
    }
    Velloro.TextButton {
        objectName: "callDialpadButton"
        anchors.verticalCenter: parent.verticalCenter
        width: controls.buttonWidth
        height: 25
        radius: 4
        font.pixelSize: 12
        color: rootWindow.dialpadVisible ? dornStyle.activeBackground : "#4a5058"
        text: qsTr("Keypad") + rootWindow.languageChangeProperty
        enabled: controls.call !== null && controls.callState !== Call.NotInACall
        onClicked: rootWindow.dialpadVisible = !rootWindow.dialpadVisible
    }
    // The user's screen, shared into the communication (the selector comes first); once the session shares, the
    // share's own strip takes over.
    Velloro.TextButton {
        objectName: "callShareButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: controls.session !== null && controls.session.glintHandler !== null
                 && (controls.session.state & CommunicationSession.Webcollab) === 0
        width: 96
        height: 25
        radius: 4
        font.pixelSize: 12
        color: "#4a5058"
        text: qsTr("Share Screen") + rootWindow.languageChangeProperty
        onClicked: rootWindow.openGlintTargetSelector()
    }
    Velloro.TextButton {
        objectName: "callEndButton"
        anchors.verticalCenter: parent.verticalCenter
        width: controls.buttonWidth
        height: 25
        radius: 4
        font.pixelSize: 12
        color: dornStyle.declineButton
        text: qsTr("End") + rootWindow.languageChangeProperty
        // The call alone goes when the communication has more to it; otherwise the communication ends.
        onClicked: {
            var state = controls.session ? controls.session.state : 0
            if ((state & (CommunicationSession.Chat | CommunicationSession.Webcollab)) !== 0)
                controls.call.close()
            else if (controls.session)
                controls.session.close()
        }
    }
}
