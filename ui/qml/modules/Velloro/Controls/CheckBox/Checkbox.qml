import QtQuick 2.3
import "../Text"

// A check box drawn from two pictures with a label to its right. Disabled, picture and label take
// disabledOpacity (0 hides them unless a scene sets another value).
Rectangle {
    id: checkbox

    property bool checked: false
    property alias label: labelItem.text
    property int fontSize: 12
    property string imgSourse: "qrc:/controls/CheckBox/checkbox_0.png"
    property string imgSourseChecked: "qrc:/controls/CheckBox/checkbox_1.png"
    property bool enabled: true
    property bool textWrapping: false
    property real disabledOpacity: 0

    signal clicked

    width: 16 + labelItem.paintedWidth + 2
    height: 16
    color: dornStyle.transparentBackground
    border.width: 0

    function toggle() {
        checked = !checked
        clicked()
    }

    Image {
        id: picture
        width: 16
        height: 16
        source: checkbox.checked ? imgSourseChecked : imgSourse
        opacity: checkbox.enabled ? 1.0 : disabledOpacity
    }

    TextLabel {
        id: labelItem
        anchors.left: picture.right
        anchors.leftMargin: 2
        anchors.verticalCenter: picture.verticalCenter
        font.pixelSize: fontSize
        font.family: dornStyle.fontFamily
        wrapMode: textWrapping ? Text.WordWrap : Text.NoWrap
        opacity: checkbox.enabled ? 1.0 : disabledOpacity
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!checkbox.enabled)
                return
            checkbox.toggle()
            checkbox.forceActiveFocus()
        }
    }

    Keys.onSpacePressed: {
        if (checkbox.enabled)
            checkbox.toggle()
    }
}
