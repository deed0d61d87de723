import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// "Auto-accepted in ..." while the call will be answered by itself, with a thin line under it.
Item {
    id: counter

    property var call: null
    readonly property int remaining: call ? call.answerAfterRemainingTime : -1

    visible: remaining > -1
    height: visible ? 30 : 0

    Velloro.TextLabel {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 13
        color: dornStyle.toasterText
        elide: Text.ElideRight
        text: qsTr("Auto-accepted in %1").arg(qmlHelper.formatDurationinMsecs(Math.max(counter.remaining, 0)))
              + rootWindow.languageChangeProperty
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: dornStyle.lightDivider
    }
}
