import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import Velloro 2.0

Rectangle {
    id: root
    width: 360
    height: 200
    color: "#ffffff"

    ListView {
        id: list
        objectName: "addinsList"
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        model: rootWindow.addinsModel
        delegate: Rectangle {
            id: row
            property bool folded: false
            property QtObject addin: model.connector
            width: list.width
            height: column.implicitHeight + 8
            color: index % 2 ? "#f1f4f7" : "#ffffff"

            ColumnLayout {
                id: column
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    Button {
                        text: row.folded ? "+" : "-"
                        implicitWidth: 24
                        onClicked: row.folded = !row.folded
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.addin ? row.addin.name : ""
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Button {
                        text: qsTr("Enable") + rootWindow.languageChangeProperty
                        onClicked: if (row.addin) row.addin.state = 1
                    }
                    Button {
                        text: qsTr("Disable") + rootWindow.languageChangeProperty
                        onClicked: if (row.addin) row.addin.state = 2
                    }
                }
                Text {
                    visible: !row.folded
                    text: qsTr("Vendor Name: %1").arg(row.addin ? row.addin.vendor : "") + rootWindow.languageChangeProperty
                }
                Text {
                    visible: !row.folded
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Description: %1").arg(row.addin ? row.addin.description : "") + rootWindow.languageChangeProperty
                }
                Text {
                    visible: !row.folded
                    text: qsTr("Version: %1").arg(row.addin ? row.addin.version : "") + rootWindow.languageChangeProperty
                }
            }
        }
    }
}
