import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The panel over the call where the user picks whom to add to the call, whom to transfer it to or where to park
// it: a search over the contacts (or a number typed in) and the matches to choose from. The window's panel
// switches decide which of the three it is; closing it closes all three.
Rectangle {
    id: panel
    objectName: "callTargetPanel"

    // "add", "transfer" or "park": what choosing a target does.
    readonly property string mode: rootWindow.addParticipantsVisible ? "add"
                                 : rootWindow.callTransferVisible ? "transfer"
                                 : rootWindow.callParkVisible ? "park" : ""
    readonly property string typed: searchField.text.trim()

    visible: mode !== ""
    color: "#f2262a2f"

    function title() {
        if (mode === "add")
            return qsTr("Add to the Call")
        if (mode === "transfer")
            return qsTr("Transfer the Call")
        return qsTr("Park the Call")
    }
    function actionText() {
        if (mode === "add")
            return qsTr("Add")
        if (mode === "transfer")
            return qsTr("Transfer")
        return qsTr("Park")
    }
    // Carries the panel's command out for a contact (id, address) or for what was typed (contact id -1).
    function choose(contactId, address) {
        if (mode === "add")
            rootWindow.addParticipantClicked(address, contactId)
        else if (mode === "transfer")
            rootWindow.transferCallTo(address)
        else if (mode === "park")
            rootWindow.parkCallAt(address)
        rootWindow.closeContactList()
    }

    onModeChanged: {
        searchField.text = ""
        if (mode !== "")
            searchField.forceActiveFocus()
    }

    MouseArea {
        // Clicks do not fall through to the call below.
        anchors.fill: parent
    }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        Item {
            width: parent.width
            height: 24
            Velloro.TextLabel {
                objectName: "callTargetTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 15
                font.bold: true
                color: dornStyle.whiteText
                text: panel.title() + rootWindow.languageChangeProperty
            }
            Velloro.TextButton {
                objectName: "callTargetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                radius: 12
                color: "#4a5058"
                font.pixelSize: 13
                text: "\u2715"
                onClicked: rootWindow.closeContactList()
            }
        }
        Row {
            width: parent.width
            spacing: 8
            Velloro.TextField {
                id: searchField
                objectName: "callTargetSearch"
                width: parent.width - goButton.width - 8
                height: 28
                placeholderText: (panel.mode === "park" ? qsTr("Number to park at, or empty for your own line")
                                                        : qsTr("Name or number"))
                                 + rootWindow.languageChangeProperty
                onTextChanged: rootWindow.searchTextChanged(text)
                Keys.onReturnPressed: goButton.go()
                Keys.onEnterPressed: goButton.go()
                Keys.onEscapePressed: rootWindow.closeContactList()
            }
            // What was typed, as a number or address.
            Velloro.TextButton {
                id: goButton
                objectName: "callTargetGo"
                width: 84
                height: 28
                radius: 4
                font.pixelSize: 12
                enabled: panel.typed !== "" || panel.mode === "park"
                text: panel.actionText() + rootWindow.languageChangeProperty
                function go() {
                    if (enabled)
                        panel.choose(-1, panel.typed)
                }
                onClicked: go()
            }
        }
    }

    ListView {
        id: matches
        objectName: "callTargetMatches"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        // The matches show once something is typed: the whole contact list is no target list.
        model: panel.typed !== "" ? rootWindow.contactModel : null
        spacing: 2
        delegate: Rectangle {
            id: match
            readonly property var person: model.contact
            readonly property string address: person ? person.callAddress : ""
            width: matches.width
            height: 38
            radius: 4
            color: matchMouse.containsMouse ? "#3d4249" : "transparent"
            Image {
                id: matchPicture
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                sourceSize.width: 26
                sourceSize.height: 26
                source: match.person && match.person.presence ? match.person.presence.avatarId + "/small" : ""
            }
            Column {
                anchors.left: matchPicture.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Velloro.TextLabel {
                    objectName: "callTargetName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: dornStyle.whiteText
                    textFormat: Text.PlainText
                    text: match.person ? match.person.displayName : ""
                }
                Velloro.TextLabel {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: "#aab0b7"
                    textFormat: Text.PlainText
                    text: match.address
                }
            }
            MouseArea {
                id: matchMouse
                objectName: "callTargetMatch"
                anchors.fill: parent
                hoverEnabled: true
                enabled: match.address !== "" || panel.mode === "add"
                onClicked: panel.choose(match.person ? match.person.id : -1, match.address)
            }
        }
        Velloro.TextLabel {
            anchors.centerIn: parent
            visible: panel.typed !== "" && matches.count === 0
            font.pixelSize: 12
            color: "#aab0b7"
            text: qsTr("No contact matches. Use the number as typed.") + rootWindow.languageChangeProperty
        }
    }
}
