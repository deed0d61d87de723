import QtQuick 2.3
import Velloro.Controls 2.0 as Velloro

// The text of a tool tip on a dark, slightly transparent plate, sized by the text.
Item {
    id: root
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4

    Rectangle {
        anchors.fill: parent
        color: dornStyle.blackBackground
        opacity: 0.8
    }

    Velloro.TextLabel {
        id: label
        objectName: "toolTipLabel"
        anchors.centerIn: parent
        text: rootView.text
        textFormat: Text.PlainText
        font.family: dornStyle.fontFamily
        font.pixelSize: 11
        color: dornStyle.whiteText
    }
}
