import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The pending presence requests: a heading and one row per requester with Accept and Decline. The window is as
// tall as its rows: it learns the row height and the height of everything else from here.
Rectangle {
    id: root

    readonly property int rowHeight: 50
    readonly property int topMargin: 3
    readonly property int headingHeight: 20
    readonly property int headingSpacing: 4
    readonly property int bottomMargin: 3

    width: 450
    height: 80
    color: dornStyle.whiteBackground

    Component.onCompleted: {
        rootWindow.itemHeight = rowHeight
        rootWindow.heightExtraSpacing = topMargin + headingHeight + headingSpacing + bottomMargin
    }

    Velloro.TextLabel {
        id: heading
        objectName: "heading"
        anchors.top: parent.top
        anchors.topMargin: root.topMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: root.headingHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 12
        color: dornStyle.darkText
        text: (requests.count > 1
               ? qsTr("The following users want to share presence information with you:")
               : qsTr("The following user wants to share presence information with you:"))
              + rootWindow.languageChangeProperty
    }

    ListView {
        id: requests
        objectName: "requests"
        anchors.top: heading.bottom
        anchors.topMargin: root.headingSpacing
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomMargin
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        interactive: contentHeight > height
        model: rootWindow.model

        delegate: Rectangle {
            id: row
            property QtObject requester: model.contact
            width: requests.width
            height: root.rowHeight
            color: index % 2 ? dornStyle.lightBackground : dornStyle.whiteBackground

            Rectangle {
                id: initials
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 16
                color: dornStyle.mediumText
                Text {
                    anchors.centerIn: parent
                    font.family: dornStyle.fontFamily
                    font.pixelSize: 13
                    font.bold: true
                    color: dornStyle.whiteText
                    text: row.requester && row.requester.name ? row.requester.name.charAt(0).toUpperCase() : "?"
                }
            }

            Column {
                anchors.left: initials.right
                anchors.leftMargin: 10
                anchors.right: buttons.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Velloro.TextLabel {
                    objectName: "requesterName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.bold: true
                    color: dornStyle.darkText
                    textFormat: Text.PlainText
                    text: row.requester ? row.requester.name : ""
                }
                Velloro.TextLabel {
                    objectName: "requesterAddress"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: dornStyle.listSecondLineText
                    textFormat: Text.PlainText
                    text: row.requester ? row.requester.jid : ""
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Velloro.TextButton {
                    objectName: "acceptButton"
                    width: Math.max(implicitWidth, 70)
                    height: 26
                    text: qsTr("Accept") + rootWindow.languageChangeProperty
                    onClicked: rootWindow.add(row.requester)
                }
                Velloro.TextButton {
                    objectName: "declineButton"
                    width: Math.max(implicitWidth, 70)
                    height: 26
                    color: dornStyle.declineButton
                    text: qsTr("Decline") + rootWindow.languageChangeProperty
                    onClicked: rootWindow.decline(row.requester)
                }
            }
        }
    }
}
