import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The tools on the running call, above its main controls: hand the call over (transfer, or complete the transfer of
// a consultation call), park it, add people, record it, play a sound file into it, its security level and its
// media statistics. Each tool is usable in the call states the call allows it in; its state comes back from the
// call (recording, level).
Item {
    id: bar
    objectName: "callToolsBar"

    property var call: null
    readonly property int callState: call ? call.state : Call.NotInACall
    // Answered (in a call or on hold): the call can be handed over, parked or grown.
    readonly property bool usable: callState === Call.InACall || callState === Call.OnHold
    readonly property int recordingState: call ? call.recordingState : 0
    readonly property var session: rootWindow.session
    readonly property int recordMode: session ? session.callRecordMode : 0
    readonly property bool canInvite: session !== null && session.allowedToInvite && !session.isVuDevo

    // A narrow window gets narrower tools.
    readonly property bool compact: width < 600

    implicitHeight: 30

    // The panels over the call go with it.
    onCallStateChanged: {
        if (callState === Call.NotInACall)
            rootWindow.closeContactList()
    }
    implicitWidth: tools.implicitWidth

    component ToolButton: Velloro.TextButton {
        width: bar.compact ? implicitWidth : Math.max(64, implicitWidth)
        height: 26
        radius: 4
        font.pixelSize: bar.compact ? 11 : 12
        color: active ? dornStyle.activeBackground : "#3d4249"
        opacity: enabled ? 1.0 : 0.45
    }

    Row {
        id: tools
        anchors.centerIn: parent
        spacing: bar.compact ? 3 : 6

        ToolButton {
            objectName: "callTransferToolButton"
            visible: !rootWindow.callTransferButtonVisible
            text: qsTr("Transfer") + rootWindow.languageChangeProperty
            enabled: bar.usable && !(bar.session && bar.session.isGroup)
            active: rootWindow.callTransferVisible
            onClicked: rootWindow.callTransferVisible ? rootWindow.closeContactList() : rootWindow.transferCallTriggered()
        }
        // A consultation call hands the first call over to the party of this one.
        ToolButton {
            objectName: "completeTransferButton"
            visible: rootWindow.callTransferButtonVisible
            color: dornStyle.replyButton
            text: qsTr("Complete Transfer") + rootWindow.languageChangeProperty
            onClicked: rootWindow.transferToFirstCall()
        }
        ToolButton {
            objectName: "callParkToolButton"
            text: qsTr("Park") + rootWindow.languageChangeProperty
            enabled: bar.usable
            active: rootWindow.callParkVisible
            onClicked: rootWindow.callParkVisible ? rootWindow.closeContactList() : rootWindow.callParkTriggered()
        }
        ToolButton {
            objectName: "addParticipantToolButton"
            text: qsTr("Add") + rootWindow.languageChangeProperty
            enabled: bar.usable && bar.canInvite
            active: rootWindow.addParticipantsVisible
            onClicked: rootWindow.addParticipantsVisible ? rootWindow.closeContactList()
                                                         : rootWindow.addParticipantsTriggered()
        }
        ToolButton {
            objectName: "callRecordToolButton"
            visible: bar.recordMode >= 3 && bar.recordMode <= 5
            enabled: bar.callState === Call.InACall
            active: bar.recordingState === 1
            text: (bar.recordingState === 1 ? qsTr("Pause Rec.")
                                            : bar.recordingState === 2 ? qsTr("Resume Rec.") : qsTr("Record"))
                  + rootWindow.languageChangeProperty
            onClicked: rootWindow.toggleCallRecording()
        }
        ToolButton {
            objectName: "callRecordStopToolButton"
            visible: bar.recordMode === 5 && bar.recordingState > 0
            enabled: bar.callState === Call.InACall
            text: qsTr("Stop Rec.") + rootWindow.languageChangeProperty
            onClicked: rootWindow.stopCallRecording()
        }
        ToolButton {
            objectName: "playSoundToolButton"
            text: qsTr("Sound...") + rootWindow.languageChangeProperty
            enabled: bar.callState === Call.InACall
            onClicked: rootWindow.insertFileIntoCall("")
        }
        // The security level of the call, where the service has levels.
        Controls.ComboBox {
            id: classification
            objectName: "callClassificationBox"
            visible: count > 0
            width: bar.compact ? 92 : 110
            height: 26
            model: callClassificationsModel
            textRole: "display"
            enabled: bar.callState === Call.InACall
            // The level the call has now, as the service's list marks it.
            function followCurrent() {
                var levels = callClassificationsModel
                if (!levels)
                    return
                for (var i = 0; i < levels.rowCount(); ++i) {
                    if (levels.data(levels.index(i, 0), 350) === true) {
                        currentIndex = i
                        return
                    }
                }
            }
            Connections {
                target: callClassificationsModel
                ignoreUnknownSignals: true
                function onDataChanged() { classification.followCurrent() }
            }
            Component.onCompleted: followCurrent()
            onActivated: rootWindow.setCallClassification(textAt(index))
        }
        ToolButton {
            objectName: "callDebugToolButton"
            width: 30
            text: "i"
            font.bold: true
            visible: bar.call !== null && bar.call.type !== Call.Vexa && bar.call.type !== Call.VexaConference
            enabled: bar.callState !== Call.NotInACall
            onClicked: rootWindow.showCallDebugInfoWindow()
        }
    }
}
