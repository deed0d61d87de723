import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The error banners: one line of 20 pixels per problem of the model, its title elided at the right, a "More" link
// while the problem has a description and a dismiss control where the problem may be dismissed. The column is as
// tall as its banners (nothing without problems).
Column {
    id: banners

    // The banners' list: roles display (title), statusTip (description) and allowIgnore.
    property var model: null

    Repeater {
        id: repeater
        model: banners.model

        delegate: Rectangle {
            id: banner
            objectName: "errorBanner"
            width: banners.width
            height: 20
            color: dornStyle.errorBgColor

            readonly property string title: model.display !== undefined ? model.display : ""
            readonly property string description: model.statusTip !== undefined ? model.statusTip : ""
            readonly property bool dismissable: model.allowIgnore === true

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: dornStyle.lightDivider
            }

            Velloro.TextLabel {
                id: titleLabel
                objectName: "errorBannerTitle"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: links.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: 11
                color: dornStyle.errorText
                text: banner.title
            }

            Row {
                id: links
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Velloro.TextLabel {
                    objectName: "errorBannerMore"
                    visible: banner.description.length > 0
                    font.pixelSize: 11
                    font.underline: moreMouse.containsMouse
                    color: dornStyle.highlightText
                    text: qsTr("More") + rootWindow.languageChangeProperty
                    MouseArea {
                        id: moreMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: banners.model.showExtendedInfo(index)
                    }
                }

                Velloro.TextLabel {
                    objectName: "errorBannerDismiss"
                    visible: banner.dismissable
                    font.pixelSize: 11
                    color: dismissMouse.containsMouse ? dornStyle.errorText : dornStyle.mediumText
                    text: "[X]"
                    MouseArea {
                        id: dismissMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: banners.model.infoIgnored(index)
                    }
                }
            }
        }
    }
}
