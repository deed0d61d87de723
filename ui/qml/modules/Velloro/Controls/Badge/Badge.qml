import QtQuick 2.3
import "../Text"

// A small count badge, drawn (default) or taken from the main window's badge pictures.
Item {
    id: badge

    property bool hasBorder: false
    property string badgeText: ""
    property bool useExtendedMargin: false
    property int badgeOpacity: 1
    property bool drawFromImage: false

    width: drawFromImage ? 18 : (hasBorder ? 16 : 15)
    height: drawFromImage ? 18 : (hasBorder ? 14 : 13)
    opacity: badgeOpacity
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Rectangle {
        id: plate
        objectName: "badgePlate"
        visible: !drawFromImage
        anchors.fill: parent
        radius: 0.4 * width
        color: hasBorder ? dornStyle.infoBadge : dornStyle.infoBadgeActive
        border.width: hasBorder ? 1 : 0
        border.color: dornStyle.infoBadgeActive
    }

    Image {
        id: picture
        objectName: "badgeImage"
        visible: drawFromImage
        anchors.fill: parent
        sourceSize.width: 18
        sourceSize.height: 18
        source: drawFromImage ? (hasBorder ? "image://badge/infoBadge" : "image://badge/infoBadgeActive") : ""
    }

    TextLabel {
        id: label
        objectName: "badgeLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: drawFromImage ? 6 : (hasBorder ? 2 : 0)
        anchors.horizontalCenterOffset: (hasBorder || useExtendedMargin) ? 1 : 0
        text: badgeText
        font.pixelSize: drawFromImage ? 16 : 10
        font.bold: drawFromImage
        color: hasBorder ? dornStyle.infoBadgeText : dornStyle.infoBadgeActiveText
    }
}
