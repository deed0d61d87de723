import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The add-ins that wait for the user's answer: each row with a button that folds its details, the add-in's name and
// the buttons "Enable" and "Disable"; the details are the vendor, the description and the version. Rows alternate
// their tint.
Rectangle {
    id: root
    width: 360
    height: 200
    color: dornStyle.whiteBackground

    ListView {
        id: list
        objectName: "addinsList"
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.addinsModel

        delegate: Rectangle {
            id: row
            objectName: "addinRow"
            property bool folded: false
            property QtObject addin: model.connector !== undefined ? model.connector : null
            width: list.width
            height: details.y + (details.visible ? details.height : 0) + 10
            color: index % 2 ? dornStyle.lightBackground : dornStyle.whiteBackground

            Rectangle {
                id: foldButton
                objectName: "foldButton"
                x: 10
                anchors.verticalCenter: enableButton.verticalCenter
                width: 18
                height: 18
                radius: 2
                color: foldMouse.containsMouse ? dornStyle.hoverBackground : dornStyle.whiteBackground
                border.width: 1
                border.color: dornStyle.mediumDivider
                Text {
                    anchors.centerIn: parent
                    font.family: dornStyle.fontFamily
                    font.pixelSize: 13
                    font.bold: true
                    color: dornStyle.mediumText
                    text: row.folded ? "+" : "\u2212"
                }
                MouseArea {
                    id: foldMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: row.folded = !row.folded
                }
            }

            Velloro.TextLabel {
                objectName: "addinName"
                anchors.left: foldButton.right
                anchors.leftMargin: 8
                anchors.right: enableButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: enableButton.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: 13
                font.bold: true
                color: dornStyle.darkText
                textFormat: Text.PlainText
                text: row.addin ? row.addin.name : ""
            }

            Velloro.TextButton {
                id: enableButton
                objectName: "enableButton"
                anchors.right: disableButton.left
                anchors.rightMargin: 6
                y: 8
                width: Math.max(implicitWidth, 64)
                height: 24
                text: qsTr("Enable") + rootWindow.languageChangeProperty
                onClicked: if (row.addin) row.addin.setState(ConnectorData.Accepted)
            }
            Velloro.TextButton {
                id: disableButton
                objectName: "disableButton"
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 8
                width: Math.max(implicitWidth, 64)
                height: 24
                color: dornStyle.declineButton
                text: qsTr("Disable") + rootWindow.languageChangeProperty
                onClicked: if (row.addin) row.addin.setState(ConnectorData.Rejected)
            }

            Column {
                id: details
                objectName: "addinDetails"
                visible: !row.folded
                anchors.left: parent.left
                anchors.leftMargin: 36
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: enableButton.y + enableButton.height + 6
                spacing: 2

                Velloro.TextLabel {
                    objectName: "addinVendor"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: dornStyle.mediumText
                    textFormat: Text.PlainText
                    text: qsTr("Vendor Name: %1").arg(row.addin ? row.addin.vendor : "") + rootWindow.languageChangeProperty
                }
                Velloro.TextLabel {
                    objectName: "addinDescription"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: dornStyle.mediumText
                    textFormat: Text.PlainText
                    text: qsTr("Description: %1").arg(row.addin ? row.addin.description : "")
                          + rootWindow.languageChangeProperty
                }
                Velloro.TextLabel {
                    objectName: "addinVersion"
                    width: parent.width
                    font.pixelSize: 11
                    color: dornStyle.mediumText
                    textFormat: Text.PlainText
                    text: qsTr("Version: %1").arg(row.addin ? row.addin.version : "") + rootWindow.languageChangeProperty
                }
            }
        }
    }

    Velloro.ScrollBar {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
