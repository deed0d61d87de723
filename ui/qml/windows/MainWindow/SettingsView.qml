import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The preferences of the session: one entry per page of the settings model, the open page marked.
Rectangle {
    id: view
    color: dornStyle.settingsMenuBackground

    Rectangle {
        id: header
        width: parent.width
        height: 36
        color: dornStyle.settingsMenuHeaderBackground
        Velloro.TextLabel {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 14
            font.bold: true
            color: dornStyle.settingsMenuHeaderText
            text: qsTr("Preferences") + rootWindow.languageChangeProperty
        }
    }

    ListView {
        id: pages
        objectName: "settingsPages"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.settingsModel

        delegate: Rectangle {
            id: page
            objectName: "settingsPage"
            width: pages.width
            height: 38
            color: model.active ? dornStyle.settingsMenuHoverBackground
                                : pageMouse.containsMouse ? dornStyle.settingsMenuHoverBackground : "transparent"

            Rectangle {
                visible: model.active
                width: 3
                height: parent.height
                color: dornStyle.activeIndicator
            }
            Velloro.TextLabel {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: 12
                font.bold: model.active
                color: model.active ? dornStyle.settingsMenuActiveText : dornStyle.settingsMenuText
                text: model.title
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: dornStyle.settingsMenuBackgroundStroke
            }
            MouseArea {
                id: pageMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: rootWindow.settingsModel.activatePage(model.type)
            }
        }
    }
}
