import QtQuick 2.3
import QtQuick.Controls 1.4

Rectangle {
    id: root
    width: 480
    height: 140
    color: "white"

    function typeName(type) {
        return type === 0 ? "SIP" : type === 2 ? "Vexa" : type === 1 ? "XMPP" : qsTr("Other") + languageChangeProperty
    }
    function stateName(state) {
        var names = [qsTr("None"), qsTr("Initialized"), qsTr("Connecting"), qsTr("Connected"), qsTr("Disconnecting"),
                     qsTr("Reconnecting")]
        return (state >= 0 && state < names.length ? names[state] : qsTr("Unknown")) + languageChangeProperty
    }

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4
        Text { objectName: "countLabel"; text: qsTr("Sessions: ") + languageChangeProperty + sessions.count }
        ListView {
            id: sessions
            objectName: "sessionList"
            width: parent.width
            height: parent.height - 24
            model: sessionModel
            delegate: Row {
                property var sub: model.subSession
                spacing: 8
                height: 24
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Type: ") + languageChangeProperty + root.typeName(sub ? sub.type : -1) }
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("State: ") + languageChangeProperty + root.stateName(sub ? sub.state : -1) }
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("CurrentHost: ") + languageChangeProperty + (sub ? sub.currentHost : "") }
                Button {
                    objectName: "toggle" + index
                    height: 20
                    property bool running: sub && (sub.state === 3 || sub.state === 2)
                    text: (running ? qsTr("Stop") : qsTr("Start")) + languageChangeProperty
                    onClicked: running ? sub.stop() : sub.start()
                }
            }
        }
    }
}
