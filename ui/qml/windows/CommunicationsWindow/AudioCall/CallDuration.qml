import QtQuick 2.15
import Velloro 2.0

// How long a call has been connected, as "mm:ss" or "h:mm:ss": counted from the first time it was in progress,
// kept while it is on hold, gone when the call ends.
Item {
    id: clock

    property var call: null
    property double startedAt: 0
    property int seconds: 0
    readonly property bool running: startedAt > 0
    readonly property int callState: call ? call.state : 0
    readonly property string text: {
        var h = Math.floor(seconds / 3600)
        var m = Math.floor((seconds % 3600) / 60)
        var s = seconds % 60
        var mm = (m < 10 ? "0" : "") + m
        var ss = (s < 10 ? "0" : "") + s
        return h > 0 ? h + ":" + mm + ":" + ss : mm + ":" + ss
    }

    function follow() {
        if (!call || callState === Call.NotInACall || callState === Call.Disconnected) {
            startedAt = 0
            seconds = 0
        } else if (startedAt === 0 && callState === Call.InACall) {
            startedAt = Date.now()
            seconds = 0
        }
    }
    onCallStateChanged: follow()
    onCallChanged: {
        startedAt = 0
        follow()
    }
    Component.onCompleted: follow()

    Timer {
        interval: 1000
        repeat: true
        running: clock.running
        onTriggered: clock.seconds = Math.floor((Date.now() - clock.startedAt) / 1000)
    }
}
