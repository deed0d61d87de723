import QtQuick 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// Files dropped anywhere on the window are offered to the session (the window refuses what cannot be sent and
// says why); while files hover over the window a plate tells what a drop will do. `chooseFile()` lets the user
// pick a file to send in the chat.
DropArea {
    id: area
    objectName: "fileDropArea"

    // The session may take files: it has a chat.
    readonly property bool accepting: rootWindow.session !== null && rootWindow.session.chat !== null

    function chooseFile() {
        if (area.accepting)
            fileDialog.open()
    }

    keys: ["text/uri-list"]
    enabled: accepting
    onEntered: drag.accepted = drag.hasUrls
    onDropped: {
        if (!drop.hasUrls)
            return
        rootWindow.handleDroppedFiles(drop.urls)
        drop.acceptProposedAction()
    }

    Rectangle {
        objectName: "fileDropPlate"
        anchors.fill: parent
        visible: area.containsDrag
        color: "#66f78f1e"
        border.width: 3
        border.color: dornStyle.activeBackground
        Velloro.TextLabel {
            anchors.centerIn: parent
            font.pixelSize: 16
            font.bold: true
            color: dornStyle.blackText
            text: qsTr("Drop files to send them") + rootWindow.languageChangeProperty
        }
    }

    Dialogs.FileDialog {
        id: fileDialog
        title: qsTr("Select File to Send...") + rootWindow.languageChangeProperty
        folder: rootWindow.getHomePath()
        selectMultiple: false
        onAccepted: rootWindow.fileSelected(fileUrl)
    }
}
