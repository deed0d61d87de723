import QtQuick 2.3
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import QtQuick.Layouts 1.3
import "XmppFilters.js" as Filters

Rectangle {
    id: root
    objectName: "xmppDebugConsole"
    // The console opens at least 800 × 600 and large enough for all it holds, the traffic list at its full height;
    // later the window's size decides and the traffic list takes what the other controls leave.
    implicitWidth: Math.max(800, content.implicitWidth + 2 * content.anchors.margins)
    implicitHeight: Math.max(600, content.implicitHeight + 2 * content.anchors.margins)
    width: implicitWidth
    height: implicitHeight
    color: "white"
    focus: true

    signal sendData(string data)
    signal receiveData(string data)

    property alias trafficModel: traffic
    property alias inputText: input.text
    property var enabledRules: ({ privateStorage: privateBox.checked, vcard: vcardBox.checked,
                                  disco: discoBox.checked, pubsub: pubsubBox.checked })

    function addTraffic(type, text) {
        var dropped = Filters.droppedText(type, text, enabledRules)
        if (dropped !== "") {
            type = Filters.Information
            text = dropped
        }
        var shown = (type === Filters.Received || type === Filters.Sent) ? qmlHelper.formatXmlToTree(text) : text
        traffic.append({ "type": type, "text": text, "row": Filters.prefix(type) + " " + shown })
        list.positionViewAtEnd()
    }

    // The text and the shown row of an entry of the traffic list.
    function trafficText(index) { return traffic.get(index).text }
    function trafficRow(index) { return traffic.get(index).row }

    Connections {
        target: rootWindow
        function onTrafficUpdate(message_type, text) { root.addTraffic(message_type, text) }
    }

    Keys.onPressed: {
        if ((event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier)) {
            if (event.key === Qt.Key_C) { traffic.clear(); event.accepted = true }
            else if (event.key === Qt.Key_T) { list.positionViewAtBeginning(); event.accepted = true }
            else if (event.key === Qt.Key_B) { list.positionViewAtEnd(); event.accepted = true }
            else if (event.key === Qt.Key_W) { rootWindow.close(); event.accepted = true }
        }
    }

    ListModel { id: traffic }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        Text { text: qsTr("Debug Console") + languageChangeProperty; font.bold: true; font.pointSize: 16 }

        ListView {
            id: list
            objectName: "trafficList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 400
            Layout.minimumHeight: 40
            clip: true
            model: traffic
            delegate: Rectangle {
                width: list.width
                height: rowText.implicitHeight + 2
                color: ListView.isCurrentItem ? "blue" : "white"
                Text {
                    id: rowText
                    width: parent.width
                    text: model.row
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    color: parent.ListView.isCurrentItem ? "white" : Filters.color(model.type)
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: {
                        if (mouse.button === Qt.RightButton)
                            input.text = model.text
                        else
                            list.currentIndex = index
                    }
                }
            }
        }

        TextArea {
            id: input
            objectName: "input"
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            Layout.minimumHeight: 80
            wrapMode: TextEdit.Wrap
        }

        // Four equal parts: the same preferred width for each, all stretched.
        RowLayout {
            objectName: "buttonRow"
            Layout.fillWidth: true
            spacing: 0
            Button { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTr("Send") + languageChangeProperty; onClicked: root.sendData(input.text) }
            Button { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTr("Receive") + languageChangeProperty; onClicked: root.receiveData(input.text) }
            Button { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTr("Run script") + languageChangeProperty; onClicked: scriptDialog.active = true }
            Button { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTr("Close") + languageChangeProperty; onClicked: rootWindow.close() }
        }

        // The boxes in reading order, three to a row.
        GridLayout {
            objectName: "boxes"
            columns: 3
            columnSpacing: 16
            rowSpacing: 4
            CheckBox { id: vcardBox; objectName: "vcardBox"; checked: true; text: qsTr("Don't show vcard stanzas") + languageChangeProperty }
            CheckBox { id: privateBox; objectName: "privateBox"; checked: true; text: qsTr("Don't show private storage stanzas") + languageChangeProperty }
            CheckBox { id: discoBox; objectName: "discoBox"; checked: true; text: qsTr("Don't show disco-info stanzas") + languageChangeProperty }
            CheckBox { id: pubsubBox; objectName: "pubsubBox"; checked: true; text: qsTr("Don't show pubsub stanzas") + languageChangeProperty }
            CheckBox {
                objectName: "topMostBox"
                checked: true
                text: qsTr("Keep window top most") + languageChangeProperty
                onClicked: rootWindow.setAlwaysOnTop(checked)
            }
        }
    }

    Loader {
        id: scriptDialog
        active: false
        sourceComponent: FileDialog {
            title: qsTr("Run script") + languageChangeProperty
            visible: true
            selectExisting: true
            onAccepted: { rootWindow.runScript(fileUrl); scriptDialog.active = false }
            onRejected: scriptDialog.active = false
        }
    }
}
